// Replays saved inputs through the fuzz targets in the ordinary build: every file of
// <folder>/<target>/ goes through the target of that name. A folder named after no target is an
// error, so that a renamed target does not silently stop replaying its inputs.
//
// Usage: fuzz_replay <folder>...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

static std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int main(int argc, char** argv) {
  int inputs = 0;
  for (int a = 1; a < argc; ++a) {
    for (const fs::directory_entry& folder : fs::directory_iterator(argv[a])) {
      if (!folder.is_directory()) continue;
      const auto target = fuzz::Targets().find(folder.path().filename().string());
      if (target == fuzz::Targets().end()) {
        std::fprintf(stderr, "%s: no fuzz target of that name\n", folder.path().c_str());
        return 1;
      }
      for (const fs::directory_entry& input : fs::directory_iterator(folder.path())) {
        if (!input.is_regular_file()) continue;
        std::printf("%s\n", input.path().c_str());
        std::fflush(stdout);
        target->second(Contents(input.path()));
        ++inputs;
      }
    }
  }
  std::printf("%d inputs replayed through %zu targets\n", inputs, fuzz::Targets().size());
  return 0;
}
