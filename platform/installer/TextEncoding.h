#pragma once
// Text encodings the installer meets: its texts are UTF-8; text files and decoded bytes that
// are not valid UTF-8 are taken as Windows-1252.
#include <string>
#include <string_view>

namespace ifw {

/// True when bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
/// Windows-1252 bytes as UTF-8; the five undefined bytes map to the C1 controls of their value.
std::string Windows1252ToUtf8(std::string_view bytes);
/// bytes as UTF-8 text: unchanged when they are valid UTF-8, else read as Windows-1252.
std::string DecodeText(std::string_view bytes);

}  // namespace ifw
