#pragma once
// Pictures from pixel strings: upper-case hex RGB, six digits a pixel, row by row from the top,
// in which a character followed by "[count]" stands for that character repeated count times.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/installer/Picture.h"

namespace bootpack {

/// The longest unpacked pixel text, in bytes.
inline constexpr int64_t kMaxPixelTextBytes = 50'000'000;

/// Unpacks the runs of text in place: 'A1[3]B' becomes 'A111B', 'AB[0]C' becomes 'AC'; a
/// text without "[" stays. Throws EConvertError for a "[" at the start, one without a closing
/// "]" or a count that is no decimal number, and ERangeError when the unpacked text would be
/// longer than kMaxPixelTextBytes; the text is unchanged then.
void ExpandPixelRuns(std::string& text);
/// count bytes, each the low eight bits of character; empty for a count of 0 or less.
std::string RepeatChar(char character, int64_t count);
/// The width × height picture of the pixel string, fully opaque; nullptr for an empty string.
/// Any failure (a size whose pixel text would exceed kMaxPixelTextBytes, checked before anything
/// is allocated; a malformed or short pixel text; no memory) shows the message of code 39 and
/// gives nullptr.
std::shared_ptr<ifw::TPicture> PictureFromPixelString(int32_t width, int32_t height,
                                                      const std::string& pixels);

}  // namespace bootpack
