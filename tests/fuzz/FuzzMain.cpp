// libFuzzer's entry for a fuzz program built from one target file: the one registered target.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (fuzz::Targets().size() != 1) {
    std::fprintf(stderr, "a fuzz program holds exactly one target, this one %zu\n",
                 fuzz::Targets().size());
    std::abort();
  }
  fuzz::Tools();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Targets().begin()->second(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
