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
// for them. dlmopen into the program's own namespace is dlopen, but the loader searches the
// library path of its caller: called through the sanitizers' dlopen wrapper, the caller would be
// their runtime, not the program, and the program's own modules would not be found.
TSharedLibrary::TSharedLibrary(std::string fileName)
    : FileName(std::move(fileName)),
      Handle(dlmopen(LM_ID_BASE, FileName.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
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
