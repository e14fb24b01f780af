/*
 * Decides whether bytes are UTF-8 and otherwise converts them from Windows-1252. Validation runs
 * first and covers the whole text, so a single malformed sequence makes all of it Windows-1252.
 * That conversion cannot fail, because each byte value has a code point.
 */
#include "platform/installer/TextEncoding.h"

#include <array>
#include <cstdint>

namespace ifw {

// Code points of the bytes 0x80 to 0x9F in Windows-1252; the undefined ones keep their value.
constexpr std::array<uint16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<uint8_t>(bytes[i]);
    size_t length = 0;
    uint32_t code = 0;
    if (lead < 0x80) { ++i; continue; }
    // The leads 0xC0 and 0xC1 are left out because they could only begin overlong forms, so
    // two-byte sequences need no later check for that.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; code = lead & 0x1Fu; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; code = lead & 0x0Fu; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; code = lead & 0x07u; }
    else return false;
    // A sequence cut off at the end is invalid; this also keeps the loop below within the bytes.
    if (i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<uint8_t>(bytes[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      code = (code << 6) | (next & 0x3Fu);
    }
    const uint32_t smallest = length == 3 ? 0x800u : 0x10000u;
    if (length > 2 && code < smallest) return false;      // overlong
    if (code >= 0xD800 && code <= 0xDFFF) return false;   // surrogate
    if (code > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

// Writes at most three bytes, so code must not exceed 0xFFFF; the largest one passed here is
// 0x2122. For example, 0xE9 becomes C3 A9.
static void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    // Outside 0x80 to 0x9F a Windows-1252 byte equals its code point, so only that range needs the
    // table.
    AppendUtf8(out, byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte);
  }
  return out;
}

std::string DecodeText(std::string_view bytes) {
  // Bytes valid in both encodings count as UTF-8: C3 A9 is read as one character, not two.
  return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

}  // namespace ifw
