/*
 * Turns window reports into text files that mirror what is on screen, touching the disk only when
 * something differs. The caller builds a report from the static helpers and keeps the last one
 * written per window, passing it back to each write or removal. The program's state text is
 * remembered here instead. Without a folder, writes and removals return at once.
 */
#include "platform/display/LayoutFiles.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

static constexpr const char* kLayoutFolderVariable = "GYB_DISPLAY_LAYOUT_DIR";

TLayoutFiles::TLayoutFiles() {
  if (const char* folder = std::getenv(kLayoutFolderVariable)) folder_ = folder;
}

std::string TLayoutFiles::Stem(const std::string& name, const std::string& caption) {
  if (!name.empty()) return name;
  std::string stem = caption;
  // "Save as?" becomes "Save_as_"; the cast matters because isalnum is undefined for negative char
  // values.
  for (char& c : stem)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return stem.empty() ? "Form" : stem;
}

void TLayoutFiles::Write(TWindowReport report, TWindowReport& last) const {
  if (folder_.empty()) return;
  // Removal also empties last, so both files are then written under the new stem even if their
  // contents are unchanged.
  if (report.Stem != last.Stem) Remove(last);
  const std::string path = IncludeTrailingPathDelimiter(folder_) + report.Stem;
  if (report.Layout != last.Layout || last.Stem.empty()) SaveBytes(path + ".layout", report.Layout);
  if (report.Values != last.Values || last.Stem.empty()) SaveBytes(path + ".values", report.Values);
  last = std::move(report);
}

void TLayoutFiles::Remove(TWindowReport& last) const {
  if (folder_.empty() || last.Stem.empty()) return;
  const std::string path = IncludeTrailingPathDelimiter(folder_) + last.Stem;
  DeleteFile(path + ".layout");
  DeleteFile(path + ".values");
  last = {};
}

void TLayoutFiles::WriteState(const TInputCounts& counts, bool idle) {
  if (folder_.empty()) return;
  std::string state = "events " + std::to_string(counts.Events) + "\nmoves " +
                      std::to_string(counts.Moves) + "\nidle " + (idle ? "1" : "0") + "\n";
  if (state == state_) return;
  state_ = std::move(state);
  SaveBytes(IncludeTrailingPathDelimiter(folder_) + "program.state", state_);
}

std::string TLayoutFiles::Line(const std::string& name, float left, float top, float right,
                               float bottom, bool enabled) {
  std::ostringstream out;
  // Default stream formatting keeps six significant digits and drops trailing zeros: 10.50 is
  // written as 10.5.
  out << name << ' ' << left << ' ' << top << ' ' << right << ' ' << bottom << ' '
      << (enabled ? 1 : 0) << '\n';
  return std::move(out).str();
}

std::string TLayoutFiles::ValueLine(const std::string& name, const std::string& property,
                                    const std::string& value) {
  std::string line = name + '\t' + property + '\t';
  for (const char c : value) {
    switch (c) {
      // Escaping the backslash too keeps a typed backslash followed by t distinct from a real tab.
      case '\\':
        line += "\\\\";
        break;
      case '\t':
        line += "\\t";
        break;
      case '\n':
        line += "\\n";
        break;
      default:
        line += c;
    }
  }
  return line + '\n';
}
