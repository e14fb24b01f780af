#pragma once
// Message digests.
#include <string>
#include <string_view>

/// MD5 digests (through OpenSSL's libcrypto, opened at the first digest).
class THashMD5 {
 public:
  /// The MD5 digest of the bytes of text (UTF-8 for text) as 32 lower-case hexadecimal digits.
  static std::string GetHashString(std::string_view text);
};
