#pragma once
// The lines of one printed routing sheet: texts and the logo, each placed at a row and a column
// of the page in layout units (see TPostPressTools).
#include <cstdint>
#include <string>

#include "data/CTCollection.h"

/// Font codes of a line: 14 point regular, 11 point regular, 24 point bold, 14 point bold and
/// 13 point bold.
namespace TPrintFont {
inline constexpr int32_t Detail = 0;
inline constexpr int32_t Small = 1;
inline constexpr int32_t Title = 2;
inline constexpr int32_t Heading = 3;
inline constexpr int32_t HeadingSmall = 4;
}  // namespace TPrintFont

/// Colour codes of a line.
namespace TPrintColor {
inline constexpr int32_t Black = 0;
inline constexpr int32_t Blue = 1;
inline constexpr int32_t Red = 2;
}  // namespace TPrintColor

/// One line of a sheet. A new line has every field zero or empty.
class TPrintLine {
 public:
  /// What the line is; the page tools draw these two kinds and skip any other value.
  static constexpr int32_t kText = 0;
  static constexpr int32_t kLogo = 2;

  int32_t Typ = 0;
  /// Top of the line, vertical layout units from the page top.
  int32_t Row = 0;
  /// Left edge of the line, horizontal layout units from the page's left edge.
  int32_t Col = 0;
  /// Font and colour codes of TPostPressTools.
  int32_t TextFont = 0;
  int32_t TextColor = 0;
  std::string Text;
  /// The resource name of a logo line's picture.
  std::string Bitmap;
};

/// The lines of a sheet in the order they are added and drawn.
class TListPrintLine : public TCollection<TPrintLine> {
 public:
  /// The composer's running row, vertical layout units; 0 in a fresh or emptied list.
  int32_t Row = 0;
};
