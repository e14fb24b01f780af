/*
 * The shapes' and glyph's setters store a value and call Changed; the image list keeps its own
 * bitmap copies and hands them out by checked index.
 */
#include "platform/fmx/Objects.h"

#include <string>

#include "platform/rtl/ListIndex.h"

TRectangle::TRectangle(TFmxObject* owner) : TControl(owner) {}

void TRectangle::SetFill(const TBrush& fill) {
  fill_ = fill;
  Changed();
}

void TRectangle::SetFillColor(TAlphaColor color) { SetFill(TBrush{TBrushKind::Solid, color}); }

void TRectangle::SetStroke(const TStrokeBrush& stroke) {
  stroke_ = stroke;
  Changed();
}

TText::TText(TFmxObject* owner) : TTextControl(owner) { SetHitTest(false); }

TImage::TImage(TFmxObject* owner) : TControl(owner) {}

void TImage::AccessibleValues(TAccessibleValues& values) const {
  // Appends, so values already in the list stay.
  values.insert(values.end(), shownValues_.begin(), shownValues_.end());
}

TImageList::TImageList(TFmxObject* owner) : TFmxObject(owner) {}

int TImageList::Add(const TBitmap& bitmap) {
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(bitmap);
  bitmaps_.push_back(std::move(copy));
  Changed();
  // The copy went in last, so its index is one below the count: 0 for the first picture.
  return Count() - 1;
}

const TBitmap& TImageList::Bitmap(int index) const {
  if (index < 0 || index >= Count()) {
    ThrowListIndexError(index);
  }
  return *bitmaps_[index];
}

TGlyph::TGlyph(TFmxObject* owner) : TControl(owner) {}

void TGlyph::SetImages(TImageList* images) {
  // Stores the pointer alone; the glyph does not own the list.
  images_ = images;
  Changed();
}

void TGlyph::SetImageIndex(int index) {
  imageIndex_ = index;
  Changed();
}
