#pragma once
// What the tests read back from a PDF a print wrote, with the poppler tools as oracle.
#include <optional>
#include <string>

#include "tests/support/TestSupport.h"

namespace testsupport {

/// The number of pages pdfinfo finds in the file; nullopt when it cannot read it.
inline std::optional<int> PdfPages(const std::string& file) {
  const auto info = RunTool("pdfinfo '" + file + "'");
  if (!info) return std::nullopt;
  const size_t at = info->find("Pages:");
  if (at == std::string::npos) return std::nullopt;
  return std::stoi(info->substr(at + 6));
}

/// The text pdftotext reads from the file, laid out as on the page; empty when it cannot read it.
inline std::string PdfText(const std::string& file) {
  return RunTool("pdftotext -layout '" + file + "' -").value_or("");
}

}  // namespace testsupport
