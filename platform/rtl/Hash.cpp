#include "platform/rtl/Hash.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SharedLibrary.h"

namespace {

// libcrypto is opened at the first digest, not at the start: its relocations were a third of
// the start's. Each function is taken with its own signature from evp.h.
#define GYB_CRYPTO_FUNCTION(name) GYB_LIBRARY_FUNCTION(Library, name)
struct TCryptoFunctions {
  static constexpr const char* kLibrary = "libcrypto.so.3";

  TSharedLibrary Library{kLibrary};
  decltype(&EVP_MD_CTX_new) ContextNew = GYB_CRYPTO_FUNCTION(EVP_MD_CTX_new);
  decltype(&EVP_MD_CTX_free) ContextFree = GYB_CRYPTO_FUNCTION(EVP_MD_CTX_free);
  decltype(&EVP_DigestInit_ex) DigestInit = GYB_CRYPTO_FUNCTION(EVP_DigestInit_ex);
  decltype(&EVP_DigestUpdate) DigestUpdate = GYB_CRYPTO_FUNCTION(EVP_DigestUpdate);
  decltype(&EVP_DigestFinal_ex) DigestFinal = GYB_CRYPTO_FUNCTION(EVP_DigestFinal_ex);
  decltype(&EVP_md5) Md5 = GYB_CRYPTO_FUNCTION(EVP_md5);
};
#undef GYB_CRYPTO_FUNCTION

constexpr const char* kDigestFailed = "MD5 digest failed";

// Loaded by the first digest of any thread; a library that could not be loaded is looked for
// again at the next digest, and each digest that finds none fails naming it.
const TCryptoFunctions& CryptoFunctions() {
  try {
    static const TCryptoFunctions functions;
    return functions;
  } catch (const ESharedLibraryError& error) {
    throw Exception(std::string(kDigestFailed) + ": " + error.what());
  }
}

}  // namespace

std::string THashMD5::GetHashString(std::string_view text) {
  const TCryptoFunctions& crypto = CryptoFunctions();
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(crypto.ContextNew(),
                                                                        crypto.ContextFree);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!context || crypto.DigestInit(context.get(), crypto.Md5(), nullptr) != 1 ||
      crypto.DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
      crypto.DigestFinal(context.get(), digest, &length) != 1) {
    throw Exception(kDigestFailed);
  }
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHexDigits[digest[i] >> 4];
    hex += kHexDigits[digest[i] & 0x0F];
  }
  return hex;
}
