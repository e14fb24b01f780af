#include "shell/CTMapHeader.h"

#include <cmath>
#include <string>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"

namespace {

/// The widest read-out of a position: every digit of Liberation Sans is equally wide, and "W" is
/// the widest hemisphere letter.
constexpr const char* kWidestReadOut = "000:00.000W  000:00.000W";
/// px from the read-out's right end to the header's, where the magnetic mark stands.
constexpr float kReadOutRight = 24;
/// px kept between the title and the read-out: closer, they read as one text.
constexpr float kTitleGap = 12;

}  // namespace

void PlaceMapHeader(TExpander& chart, TTextControl& readOut, TControl& magnetic) {
  const float width = chart.Width();
  readOut.SetWidth(std::ceil(PlainTextWidth(kWidestReadOut, readOut.EffectiveFontSize())));
  const float left = width - readOut.Width() - kReadOutRight;
  magnetic.SetPosition({width - magnetic.Width(), magnetic.Position().Y});
  const float titleEnd =
      TPlainLook::TextInset + PlainTextWidth(chart.Text(), chart.EffectiveFontSize());
  const bool beside = titleEnd + kTitleGap <= left;
  TBounds padding = chart.Padding();
  padding.Top = beside ? 0 : readOut.Height();
  if (padding.Top != chart.Padding().Top) chart.SetPadding(padding);
  readOut.SetPosition({left, beside ? 0 : TExpander::HeaderHeight});
}
