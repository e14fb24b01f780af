#include "dialogs/CTEditLimit.h"

#include <algorithm>
#include <utility>

#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "data/CTFormToolsEdit.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/SysUtils.h"

void TEditLimitNotes::Add(std::string outside, std::string used) {
  notes_.push_back({std::move(outside), std::move(used)});
}

std::string TEditLimitNotes::Joined(bool withUsed) const {
  std::string text;
  for (const TNote& note : notes_) {
    text += (text.empty() ? "" : "; ") + note.Outside + (withUsed ? ": " + note.Used : "");
  }
  return text;
}

// A number past the range is named with the text as typed and the limit used: a key filter
// drops a decimal comma, so "12,5" arrives as 125, and a value the user did not mean must not
// be taken without a word.
std::optional<float> GetEditLimited(TFormTools& tools, const TStringTools& texts, TEdit* edit,
                                    const TEditLimit& limit, TEditLimitNotes& notes) {
  if (edit == nullptr) return std::nullopt;
  const std::string typed = Trim(edit->Text());
  const auto min = static_cast<float>(limit.Min);
  const auto max = static_cast<float>(limit.Max);
  bool outside = false;
  const std::optional<float> kept = GetEditKept(
      tools, edit,
      [&outside, min, max](float number) {
        outside = !(number >= min && number <= max);
        return std::clamp(number, min, max);
      },
      [&texts](float value) { return texts.Format(value, 0); });
  if (!kept || !outside) return kept;
  const std::string unit = " " + limit.Unit;
  notes.Add(limit.Name + " " + typed + " is outside " + std::to_string(limit.Min) + " .. " +
                std::to_string(limit.Max) + unit,
            texts.Format(*kept, 0) + unit + " used");
  return kept;
}

void TakeWholeTurnAsNorth(TFormTools& tools, TEdit* edit) {
  const std::optional<float> typed = GetEditNumber(tools, edit);
  if (typed && *typed == FullCircleDeg<float>) SetEdit(tools, edit, "0");
}
