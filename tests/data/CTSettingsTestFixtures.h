#pragma once
// Shared by the settings-file tests: a documents folder of its own, a fixed clock, and the
// hand-written value tables walked over the field tables.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/CTFileTools.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "tests/support/TestSupport.h"

namespace settingstest {

/// 2025-01-01 12:00:00 local: "today" and "now" of every settings test.
inline constexpr TDateTime kToday = 45658.0;
inline constexpr TDateTime kNoon = 0.5;

/// A documents folder of its own, the clock at kToday + kNoon, and the folder tree.
struct TSettingsHome {
  testsupport::TTempDir Home;
  testsupport::TScopedEnv HomeEnv{"HOME", Home.Path().string()};
  testsupport::TScopedEnv DocumentsEnv{"XDG_DOCUMENTS_DIR", Home.File("Documents")};
  TVirtualClock Clock{kToday + kNoon};
  TScopedClock ClockInForce{Clock};
  TFileTools Tools;
  std::vector<std::string> DebugLines;

  TSettingsHome() {
    Tools.DebugOutput = [this](const std::string& line) { DebugLines.push_back(line); };
  }
  std::string Root() const { return Home.File("Documents") + "/Gybeline/"; }
};

/// A field's value as stored by a test, and the value a load gives when its line is missing.
/// Both are written by hand from the file's description, not taken from the field tables.
struct TFieldCase {
  std::string_view Name;
  TSettingsValue Stored;
  TSettingsValue Default;
};

inline const TFieldCase* FindCase(std::span<const TFieldCase> cases, std::string_view name) {
  for (const TFieldCase& c : cases) {
    if (c.Name == name) return &c;
  }
  return nullptr;
}

inline bool IsConstant(const auto& field) {
  return std::holds_alternative<std::monostate>(field.Access);
}

/// Every row with a field has exactly one case, and every case a row.
template <class TTarget>
void ExpectCasesCoverTable(TSettingsTable<TTarget> fields, std::span<const TFieldCase> cases) {
  size_t rows = 0;
  for (const TSettingsField<TTarget>& field : fields) {
    if (IsConstant(field)) continue;
    ++rows;
    EXPECT_NE(FindCase(cases, field.Name), nullptr) << "no case for " << field.Name;
  }
  EXPECT_EQ(rows, cases.size());
}

/// A value made different for each boat, so that rows of two boats cannot be mixed up unseen.
inline TSettingsValue ForBoat(const TSettingsValue& value, int32_t boat) {
  if (boat == 0) return value;
  if (const bool* flag = std::get_if<bool>(&value)) return *flag != (boat % 2 == 1);
  if (const int32_t* number = std::get_if<int32_t>(&value)) return *number + 100 * boat;
  if (const float* single = std::get_if<float>(&value)) return *single + 4.0f * boat;
  if (const std::string* text = std::get_if<std::string>(&value)) {
    return text->empty() ? *text : *text + std::to_string(boat);
  }
  return value;
}

/// The Stored value (made different for each boat) or the Default value (the same for every
/// boat) of a case.
inline TSettingsValue CaseValue(const TFieldCase& c, bool stored, int32_t boat) {
  return stored ? ForBoat(c.Stored, boat) : c.Default;
}

/// Sets every field of the table to its Stored (or Default) value of the cases.
template <class TTarget>
void SetFields(TSettingsTable<TTarget> fields, std::span<const TFieldCase> cases, TTarget& target,
               bool stored, int32_t boat = 0) {
  for (const TSettingsField<TTarget>& field : fields) {
    const TFieldCase* c = FindCase(cases, field.Name);
    if (IsConstant(field) || !c) continue;
    SetSettingsFieldValue(field, CaseValue(*c, stored, boat), target);
  }
}

/// Expects every field of the table (but skip) to hold its Stored (or Default) value.
template <class TTarget>
void ExpectFields(TSettingsTable<TTarget> fields, std::span<const TFieldCase> cases,
                  TTarget& target, bool stored, int32_t boat = 0, std::string_view skip = {}) {
  for (const TSettingsField<TTarget>& field : fields) {
    const TFieldCase* c = FindCase(cases, field.Name);
    if (IsConstant(field) || !c || field.Name == skip) continue;
    const TSettingsValue expected = CaseValue(*c, stored, boat);
    const TSettingsValue actual = SettingsFieldValue(field, target);
    SCOPED_TRACE(testing::Message() << field.Name << " of boat " << boat);
    if (std::holds_alternative<TDateTime>(expected) && std::holds_alternative<TDateTime>(actual)) {
      EXPECT_NEAR(std::get<TDateTime>(actual), std::get<TDateTime>(expected), 1e-8);  // ~1 ms
      continue;
    }
    EXPECT_TRUE(actual == expected);
  }
}

/// The lines of a text file (LF line ends).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// What a load of a file it could not read whole says behind each kind of problem: the defaults
// shown and the file kept.
inline const std::string kFileKept =
    ", and a save keeps the file as it stands until a setting is changed";
inline const std::string kCutKept =
    "; the window shows defaults for what the file no longer holds" + kFileKept;

// What a load says of the sections a file read whole lacks, in the order its writer gives them.
inline std::string LackedNote(const std::string& file, const std::vector<std::string>& sections) {
  std::string names;
  for (size_t i = 0; i < sections.size(); ++i) {
    names += (i == 0                     ? ""
              : i + 1 == sections.size() ? " and "
                                         : ", ") +
             ("'[" + sections[i] + "]'");
  }
  return sections.size() == 1
             ? file + " has no section " + names +
                   ": its settings take their defaults, and a save leaves it out until one of "
                   "them is changed"
             : file + " has no sections " + names +
                   ": their settings take their defaults, and a save leaves each out until one "
                   "of its settings is changed";
}

// text without "[name]" and its body.
inline std::string WithoutSection(const std::string& text, const std::string& name) {
  const size_t header = text.find("[" + name + "]\n");
  const size_t next = text.find("\n[", header);
  return text.substr(0, header) + (next == std::string::npos ? "" : text.substr(next + 1));
}

}  // namespace settingstest
