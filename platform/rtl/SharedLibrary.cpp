#include "platform/rtl/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

// dlerror's text already names the file; without one (no reason given) the name still stands.
static std::string LoaderReason() {
  const char* reason = dlerror();
  return reason ? reason : "no reason given";
}

// RTLD_NODELETE: a library's exit handlers and threads (those of the libraries it brings along
// too) may still run as the program ends, after its last object is gone; its code stays mapped
// for them.
TSharedLibrary::TSharedLibrary(std::string fileName)
    : FileName(std::move(fileName)),
      Handle(dlopen(FileName.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
  if (!Handle) throw ESharedLibraryError("cannot load " + FileName + ": " + LoaderReason());
}

TSharedLibrary::~TSharedLibrary() { dlclose(Handle); }

void* TSharedLibrary::Address(const char* name) const {
  dlerror();
  void* address = dlsym(Handle, name);
  if (!address) {
    throw ESharedLibraryError("cannot load " + FileName + ": it has no function " + name + " (" +
                              LoaderReason() + ")");
  }
  return address;
}
