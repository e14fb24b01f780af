#include "tests/fuzz/FuzzTarget.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "data/CTToolFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "measurements/CTMeasuredValues.h"

namespace fuzz {

static std::map<std::string, TFuzzRun>& TargetTable() {
  static std::map<std::string, TFuzzRun> targets;
  return targets;
}

bool Register(const char* name, TFuzzRun run) {
  if (!TargetTable().emplace(name, run).second)
    throw std::logic_error("two fuzz targets named " + std::string(name));
  return true;
}

const std::map<std::string, TFuzzRun>& Targets() { return TargetTable(); }

// The documents folder is set before the tool factory looks for it; the folder is left behind
// on purpose (a fuzzing run ends by a signal as often as by a return). The base folder is made
// when missing: a fresh build tree replays its inputs before any other test made it.
static std::string MakeHome() {
  const char* base = std::getenv("GYB_FUZZ_TMP");
  const std::string folder = base && *base ? base : "/tmp";
  std::filesystem::create_directories(folder);
  std::string pattern = folder + "/gyb-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("no temporary folder for the fuzz data root");
  setenv("HOME", pattern.c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (pattern + "/Documents").c_str(), 1);
  return pattern;
}

TToolFactory& Tools() {
  static const std::string home = MakeHome();
  static const std::unique_ptr<TToolFactory> tools = [] {
    auto made = std::make_unique<TToolFactory>(nullptr, nullptr);
    made->FormTools->UnlockUI();
    return made;
  }();
  return *tools;
}

std::string WriteDataFile(const std::string& folder, const std::string& name,
                          std::string_view bytes) {
  const std::filesystem::path dir =
      std::filesystem::path(Tools().FileTools->GetRootPath()) / folder;
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

uint8_t TakeByte(std::string_view& bytes) {
  if (bytes.empty()) return 0;
  const uint8_t value = static_cast<uint8_t>(bytes.front());
  bytes.remove_prefix(1);
  return value;
}

bool IsSoundWind(const TMeasuredWind& record) {
  return IsCalendarDateTime(record.DateTime) && std::isfinite(record.Position.Lat) &&
         std::isfinite(record.Position.Lon) && std::isfinite(record.Speed) &&
         std::isfinite(record.Dir);
}

}  // namespace fuzz
