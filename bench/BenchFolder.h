#pragma once
// The data root of a bench that reads and writes files: a private temporary folder, the home and
// documents folder of the tools made after it, removed at the program's end.
#include <stdlib.h>

#include <filesystem>
#include <string>

struct TBenchFolder {
  /// Makes /tmp/<stem>.XXXXXX and points HOME and XDG_DOCUMENTS_DIR into it.
  explicit TBenchFolder(const std::string& stem) {
    std::string pattern = "/tmp/" + stem + ".XXXXXX";
    Path = ::mkdtemp(pattern.data());
    setenv("HOME", Path.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (Path / "Documents").c_str(), 1);
  }
  ~TBenchFolder() { std::filesystem::remove_all(Path); }
  TBenchFolder(const TBenchFolder&) = delete;
  TBenchFolder& operator=(const TBenchFolder&) = delete;
  std::filesystem::path Path;
};
