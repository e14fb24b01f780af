// Writes the sample installer bundle "<folder>/Tool.app" around a bootpack program, for the
// display test and for trying the installer by hand:
//   make_bundle <folder> <bootpack program> [--applications]
// With --applications it installs into the Applications folder instead of a chosen folder.
// Prints the path of the bundle's executable; exit status 1 on failure.
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/installer/support/BundleWriter.h"

int main(int argc, char** argv) {
  const bool intoApplications = argc == 4 && std::string(argv[3]) == "--applications";
  if (argc != 3 && !intoApplications) {
    std::cerr << "usage: make_bundle <folder> <bootpack program> [--applications]\n";
    return 1;
  }
  namespace fs = std::filesystem;
  try {
    const fs::path folder = fs::absolute(argv[1]);
    const fs::path scratch = folder / "payload-source";
    fs::create_directories(scratch);
    const auto executable =
        bundlewriter::WriteSampleBundle(folder, argv[2], scratch, intoApplications);
    if (!executable) {
      std::cerr << "make_bundle: the payload could not be zipped (is zip installed?)\n";
      return 1;
    }
    fs::remove_all(scratch);
    std::cout << executable->string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "make_bundle: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
