#pragma once
// Shapes and pictures: the rectangle, the text shape, the image with its bitmap, the image list
// and the glyph that shows one of its pictures.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/fmx/Controls.h"
#include "platform/fmx/Graphics.h"

/// A filled and outlined rectangle.
class TRectangle : public TControl {
 public:
  explicit TRectangle(TFmxObject* owner = nullptr);

  const TBrush& Fill() const { return fill_; }
  void SetFill(const TBrush& fill);
  /// Solid fill of the colour.
  void SetFillColor(TAlphaColor color);
  const TStrokeBrush& Stroke() const { return stroke_; }
  void SetStroke(const TStrokeBrush& stroke);

 private:
  TBrush fill_{TBrushKind::Solid, TAlphaColors::White};
  TStrokeBrush stroke_;
};

/// A text drawn as a shape; Color is its font colour.
class TText : public TTextControl {
 public:
  explicit TText(TFmxObject* owner = nullptr);

  TAlphaColor Color() const { return TextSettings().FontColor; }
  void SetColor(TAlphaColor color) { SetFontColor(color); }
};

/// A picture control. It owns its bitmap, which callers draw into and then ask to be repainted;
/// mouse events and OnPaint come from TControl.
class TImage : public TControl {
 public:
  explicit TImage(TFmxObject* owner = nullptr);

  /// The bitmap, for drawing into it (records the change, as the caller may change it).
  TBitmap& Bitmap() {
    Changed();
    return bitmap_;
  }
  const TBitmap& Bitmap() const { return bitmap_; }
  /// Values the program tells of what the picture shows (a chart its zoom), given with the
  /// image's values. Set as the picture is drawn: setting them notes no change to draw.
  void SetShownValues(TAccessibleValues values) { shownValues_ = std::move(values); }
  void AccessibleValues(TAccessibleValues& values) const override;

 private:
  TBitmap bitmap_;
  TAccessibleValues shownValues_;
};

/// A list of pictures addressed by index.
class TImageList : public TFmxObject {
 public:
  explicit TImageList(TFmxObject* owner = nullptr);

  int Count() const { return static_cast<int>(bitmaps_.size()); }
  /// Appends a copy of bitmap; returns its index.
  int Add(const TBitmap& bitmap);
  /// The picture at index; EListError outside 0..Count-1.
  const TBitmap& Bitmap(int index) const;

 private:
  std::vector<std::unique_ptr<TBitmap>> bitmaps_;
};

/// Shows picture ImageIndex of its image list (nothing for -1 or an index the list lacks).
class TGlyph : public TControl {
 public:
  explicit TGlyph(TFmxObject* owner = nullptr);

  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);

 private:
  TImageList* images_ = nullptr;
  int imageIndex_ = -1;
};
