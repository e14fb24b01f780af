#pragma once
// A shared library opened when a caller first needs it, not at the program's start: a library that
// only some actions use (and the libraries it needs in turn) costs the start nothing.
#include <string>

#include "platform/rtl/Exceptions.h"

/// A shared library that could not be opened, or that lacks a function asked of it. The message
/// names the library (and the function), as the loader gave its reason.
class ESharedLibraryError : public Exception {
  using Exception::Exception;
};

/// An opened shared library; it stays loaded while this object lives.
class TSharedLibrary {
 public:
  /// Opens the library by its file name (e.g. "libcurl.so.4"), searched as the loader searches
  /// for the program's own libraries. Throws ESharedLibraryError when it cannot be opened.
  explicit TSharedLibrary(std::string fileName);
  ~TSharedLibrary();
  TSharedLibrary(const TSharedLibrary&) = delete;
  TSharedLibrary& operator=(const TSharedLibrary&) = delete;

  /// The library's function name as a pointer of type TFunction (a function pointer type whose
  /// signature is the library's own). Throws ESharedLibraryError when the library has none.
  template <typename TFunction>
  TFunction Function(const char* name) const {
    return reinterpret_cast<TFunction>(Address(name));
  }

 private:
  void* Address(const char* name) const;

  std::string FileName;
  void* Handle;
};

// The library's function name, taken under its own name and with its own signature (that of the
// library's header): GYB_LIBRARY_FUNCTION(library, curl_easy_init).
#define GYB_LIBRARY_FUNCTION(library, name) (library).Function<decltype(&name)>(#name)
