#include "shell/CTStateIcons.h"

#include <functional>

#include "platform/fmx/Graphics.h"
#include "platform/fmx/Objects.h"
#include "platform/rtl/UITypes.h"

namespace {

constexpr int kIconSide = 16;
// The whole picture, one pixel in from its edges, so that a shape's edge is not cut off.
const TRectF kFace{1, 1, kIconSide - 1, kIconSide - 1};

using TIconDrawing = std::function<void(TCanvas&)>;

// Appends the picture draw makes on a clear square; an empty one for no drawing.
void AddIcon(TImageList& icons, const TIconDrawing& draw) {
  TBitmap icon(kIconSide, kIconSide);
  icon.Clear(TAlphaColors::Null);
  TCanvas& canvas = icon.Canvas();
  if (draw && canvas.BeginScene()) {
    draw(canvas);
    canvas.EndScene();
  }
  icons.Add(icon);
}

void Disc(TCanvas& canvas, TAlphaColor color) {
  canvas.Fill.Color = color;
  canvas.FillEllipse(kFace, 1.0f);
}

// A warning: a red disc with a white bar and dot, seen at a glance beside a source's name.
void Warning(TCanvas& canvas) {
  Disc(canvas, TAlphaColors::Red);
  canvas.Fill.Color = TAlphaColors::White;
  canvas.FillRect(TRectF{7, 3, 9, 10}, 0, 0, {}, 1.0f);
  canvas.FillRect(TRectF{7, 11, 9, 13}, 0, 0, {}, 1.0f);
}

void On(TCanvas& canvas) { Disc(canvas, TAlphaColors::Green); }

void PlayTriangle(TCanvas& canvas, TAlphaColor color) {
  canvas.Fill.Color = color;
  canvas.FillPolygon({{3, 2}, {14, 8}, {3, 14}, {3, 2}}, 1.0f);
}

void Playing(TCanvas& canvas) { PlayTriangle(canvas, TAlphaColors::Green); }

void Paused(TCanvas& canvas) {
  canvas.Fill.Color = TAlphaColors::Gray;
  canvas.FillRect(TRectF{3, 2, 7, 14}, 0, 0, {}, 1.0f);
  canvas.FillRect(TRectF{9, 2, 13, 14}, 0, 0, {}, 1.0f);
}

// Following the media player's clock: its play sign in another colour.
void Following(TCanvas& canvas) { PlayTriangle(canvas, TAlphaColors::Blue); }

// The drawing of the picture at index, none for an index no state uses.
TIconDrawing Drawing(int index) {
  switch (index) {
    case kIconWarning:
      return Warning;
    case kIconOn:
      return On;
    case kIconPlaying:
      return Playing;
    case kIconPaused:
      return Paused;
    case kIconFollowing:
      return Following;
    default:
      return nullptr;
  }
}

}  // namespace

void FillStateIcons(TImageList& icons) {
  for (int index = icons.Count(); index <= kIconFollowing; ++index) AddIcon(icons, Drawing(index));
}
