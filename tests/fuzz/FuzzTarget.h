#pragma once
// The fuzz targets: one function per reader of outside bytes, fed arbitrary bytes. A target
// catches exactly the errors its reader's header promises; anything else leaving the reader (an
// undocumented exception, a crash, a sanitizer report) is a finding. The same target functions
// run under libFuzzer (`make fuzz`, clang) and, in the ordinary test build, replay every input
// that once broke a reader (the ctest "fuzz_replay").
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class TToolFactory;
struct TMeasuredWind;

namespace fuzz {

/// Runs one input through a reader.
using TFuzzRun = void (*)(std::string_view bytes);

/// Adds a target under name (the folder name of its corpus and of its saved inputs); gives true,
/// so that a target file registers itself with a namespace-scope constant.
bool Register(const char* name, TFuzzRun run);
/// Every registered target by name.
const std::map<std::string, TFuzzRun>& Targets();

/// A data root of its own in a temporary folder (HOME and the documents folder point there) and
/// one tool factory on it, made on first use and kept for the process.
TToolFactory& Tools();
/// Writes bytes to name in folder of the data root (created when missing) and gives the path.
std::string WriteDataFile(const std::string& folder, const std::string& name,
                          std::string_view bytes);

/// A small number read from the front of bytes (consumed), for targets that choose a variant.
uint8_t TakeByte(std::string_view& bytes);

/// What a wind reader may hand on, whatever it read: a date-time of the calendar and a finite
/// position, speed and direction.
bool IsSoundWind(const TMeasuredWind& record);

}  // namespace fuzz
