/*
 * Converts text between UTF-8, Windows-1252 and UTF-16LE, and splits it into lines. Conversions
 * from UTF-8 read through NextCodePoint, and those to UTF-8 write through AppendUtf8, so a code
 * point is the common form in between. DecodeText picks the source encoding from a byte-order mark
 * or by validation. The functions share only constant tables, so calls need no order.
 */
#include "platform/rtl/Encoding.h"

#include <cstdint>
#include <optional>

static constexpr char32_t kReplacement = 0xFFFD;

// Code points of Windows-1252 bytes 0x80..0x9F; the rest of the code page equals Latin-1.
static constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The lead byte's high bits give the sequence length and each later byte carries six bits: U+20AC
// becomes E2 82 AC. Surrogates are not refused here, so callers must filter them.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<char32_t> NextCodePoint(std::string_view bytes, size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(bytes[at++]);
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t c = 0, minimum = 0;
  // C0 and C1 could only begin overlong forms, and F5 upwards only values past U+10FFFF, so none
  // of them is accepted as a lead byte.
  if (lead >= 0xC2 && lead <= 0xDF) length = 1, c = lead & 0x1F, minimum = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 2, c = lead & 0x0F, minimum = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 3, c = lead & 0x07, minimum = 0x10000;
  else return std::nullopt;
  // at already stands just past the lead byte and moves on only after success, so a failure
  // consumes one byte: a text cut off after E2 82 gives nullopt twice.
  if (at + length > bytes.size()) return std::nullopt;
  for (int i = 0; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(bytes[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // Some bad forms show only in the finished value: E0 80 80 gives 0, below the minimum 0x800, and
  // ED A0 80 gives the surrogate 0xD800.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  at += length;
  return c;
}

bool IsValidUtf8(std::string_view bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    if (!NextCodePoint(bytes, at)) return false;
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) {
    const unsigned char b = static_cast<unsigned char>(byte);
    AppendUtf8(out, (b >= 0x80 && b < 0xA0) ? kWindows1252High[b - 0x80] : char32_t{b});
  }
  return out;
}

static char Windows1252ByteOf(char32_t c) {
  // U+0080 to U+009F must go through the table, since bytes 0x80 to 0x9F mostly mean other
  // characters: U+20AC gives 0x80, while U+0080 is not in the table and gives "?".
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i) {
    if (kWindows1252High[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

std::string Utf8ToWindows1252(std::string_view text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) out += Windows1252ByteOf(NextCodePoint(text, at).value_or('?'));
  return out;
}

std::string Utf16LEToUtf8(std::string_view bytes) {
  std::string out;
  const size_t units = bytes.size() / 2;
  auto unit = [&](size_t i) -> char32_t {
    return static_cast<unsigned char>(bytes[2 * i]) |
           (static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  };
  for (size_t i = 0; i < units; ++i) {
    const char32_t first = unit(i);
    if (first < 0xD800 || first > 0xDFFF) {
      AppendUtf8(out, first);
      continue;
    }
    // Units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = U+1F600. After an unpaired unit the
    // next one is examined afresh, so it may still begin a pair.
    const bool paired =
        first < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF;
    if (!paired) {
      AppendUtf8(out, kReplacement);
      continue;
    }
    AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
    ++i;
  }
  return out;
}

static void AppendUtf16Unit(std::string& out, char32_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

std::string Utf8ToUtf16LE(std::string_view text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const char32_t c = NextCodePoint(text, at).value_or(kReplacement);
    if (c < 0x10000) {
      AppendUtf16Unit(out, c);
      continue;
    }
    // The offset above 0x10000 has 20 bits, ten for each half: U+1F600 leaves 0xF600, giving D83D
    // and DE00.
    AppendUtf16Unit(out, 0xD800 + ((c - 0x10000) >> 10));
    AppendUtf16Unit(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
  }
  return out;
}

std::string DecodeText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  else if (bytes.starts_with("\xFF\xFE")) return Utf16LEToUtf8(bytes.substr(2));
  // Validity is tested first because Windows1252ToUtf8 accepts any bytes and would turn valid
  // multi-byte UTF-8 into wrong characters.
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Windows1252ToUtf8(bytes);
}

// take(line) for each line of text, in order.
template <class TTake>
static void ForEachLine(std::string_view text, TTake take) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      take(text.substr(start));
      break;
    }
    take(text.substr(start, end - start));
    // CR LF counts as one break, so "a\r\n\r\nb" gives "a", "" and "b" without extra empty lines.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
}

std::vector<std::string> SplitLines(std::string_view text) {
  // Counted first: growing the list moved every line it held again, and a text of millions of
  // short lines spent most of its split on those moves and peaked at half again its list.
  size_t count = 0;
  ForEachLine(text, [&](std::string_view) { ++count; });
  std::vector<std::string> lines;
  lines.reserve(count);
  ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}
