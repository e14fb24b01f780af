#pragma once
// Text encodings. Inside the programs text is UTF-8; bytes from outside are converted once,
// where they enter. Text files are read as UTF-8 when they are valid UTF-8 and as Windows-1252
// otherwise, and are written as UTF-8 with LF line ends.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The code point that begins at bytes[at] (at < bytes.size()), moving at past it; nullopt, with
/// at moved by one byte, where a malformed sequence begins.
std::optional<char32_t> NextCodePoint(std::string_view bytes, size_t& at);
/// Appends code point c (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

/// True when bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

/// Windows-1252 bytes as UTF-8; the five bytes the code page leaves undefined become the C1
/// control characters of the same value, as Windows does.
std::string Windows1252ToUtf8(std::string_view bytes);
/// UTF-8 text as Windows-1252 bytes; characters the code page lacks, and malformed bytes,
/// become "?".
std::string Utf8ToWindows1252(std::string_view text);

/// UTF-16LE bytes as UTF-8; unpaired surrogates become U+FFFD and an odd last byte is dropped.
std::string Utf16LEToUtf8(std::string_view bytes);
/// UTF-8 text as UTF-16LE bytes (no byte-order mark); malformed bytes become U+FFFD.
std::string Utf8ToUtf16LE(std::string_view text);

/// The text of a text file's bytes: a UTF-8 byte-order mark is dropped and a UTF-16LE one
/// (FF FE) selects UTF-16LE; otherwise UTF-8 when valid, else Windows-1252.
std::string DecodeText(std::string_view bytes);
/// The lines of text, split at CR, LF and CR LF; a line break at the very end ends the last line
/// and starts no new one ("a\nb\n" and "a\r\nb" both give "a", "b"; "" gives no line).
std::vector<std::string> SplitLines(std::string_view text);
