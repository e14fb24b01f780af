// Bootpack's bundle data: the scrambled "Data" and the text fields of "TextData" in the bundle's
// "Contents/Resources". The first two bytes give the length of "Data"; the rest is "TextData".
#include <filesystem>

#include "installer/engine/InstallerConfiguration.h"
#include "installer/ui/BootpackWindow.h"
#include "platform/installer/SpecialFolders.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  const size_t dataHigh = fuzz::TakeByte(bytes);
  const size_t dataBytes = dataHigh * 256 + fuzz::TakeByte(bytes);
  const size_t split = std::min(dataBytes, bytes.size());
  const std::string resources = "Fuzz.app/Contents/Resources";
  fuzz::WriteDataFile(resources, "Data", bytes.substr(0, split));
  fuzz::WriteDataFile(resources, "TextData", bytes.substr(split));
  const std::string executable = fuzz::WriteDataFile("Fuzz.app/Contents/MacOS", "Fuzz", "");
  ifw::SetExecutablePathOverride(executable);
  bootpack::BootpackWindow window;
  bootpack::ReadData(window);
  ifw::SetExecutablePathOverride(std::nullopt);
}

const bool kRegistered = fuzz::Register("bundle", &Run);

}  // namespace
