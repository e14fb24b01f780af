#pragma once
// Field tables of the settings files: one row per line of a section, walked by both the writer
// and the reader so that the two cannot drift, and the staged reading that lets a malformed
// line cost no more than the rest of its section.
#include <atomic>
#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/CTStringTools.h"
#include "core/CTTypes.h"
#include "data/CTDataFile.h"
#include "data/CTDataFactory.h"
#include "platform/rtl/Types.h"

/// How one row is written as text and read back (encodings of the sectioned data file).
enum class TSettingsKind {
  Text,  ///< the line as it stands
  TextNotEmpty,  ///< text; an empty line counts as a missing one
  Boolean,  ///< "-1" / "0"
  Integer,  ///< decimal integer
  Single,  ///< millionths of the value
  Date,  ///< short date of FormatSettings
  Time,  ///< long time of FormatSettings
  DateTime,  ///< short date and long time
  SecondsOfDay,  ///< seconds of the day as "hh:mm:ss"
  IntegerList,  ///< integers joined by ";"; the default gives the element count
  InvertedFlag,  ///< a Single line: 0 for true, 1 for false; read as (value = 0)
  Polar,  ///< two Single lines: magnitude, then direction
  BestCourse,  ///< a count line, then seven lines per course point
  ListBoats,  ///< a count line, then five lines per boat
};

/// One decoded value of a row; the alternative follows the kind (TDateTime for the three date
/// kinds, uint32_t for SecondsOfDay, bool for InvertedFlag).
using TSettingsValue = std::variant<std::string, bool, int32_t, float, TDateTime, uint32_t,
                                    TListInteger, TPolar, TBestCourse, TListBoats>;

/// Where a row lives in its target: a function giving the field. std::monostate marks a
/// constant line, which the writer fills from the row's default and the reader drops.
template <class TTarget>
using TSettingsAccess =
    std::variant<std::monostate, std::string& (*)(TTarget&), bool& (*)(TTarget&),
                 int32_t& (*)(TTarget&), float& (*)(TTarget&), TDateTime& (*)(TTarget&),
                 uint32_t& (*)(TTarget&), TListInteger& (*)(TTarget&), TPolar& (*)(TTarget&),
                 TBestCourse& (*)(TTarget&), TListBoats& (*)(TTarget&),
                 std::atomic<bool>& (*)(TTarget&)>;

/// One line of a section.
template <class TTarget>
struct TSettingsField {
  /// Name of the field (or of the constant) for messages and tests.
  std::string_view Name;
  TSettingsKind Kind;
  TSettingsAccess<TTarget> Access;
  /// The value of a missing line; for a constant, the value written. Empty: a missing line keeps
  /// what the target holds (the section's code has set it before reading).
  std::optional<TSettingsValue> Default;
};

template <class TTarget>
using TSettingsTable = std::span<const TSettingsField<TTarget>>;

/// Where a problem of a settings load stands: the file and its line there (from 1; 0 for the
/// file as a whole). A problem of no line of the file (a hot folder that cannot be made) has
/// the line kAfterEveryLine.
struct TSettingsPlace {
  static constexpr int32_t kAfterEveryLine = INT32_MAX;
  std::string File;
  int32_t Line = kAfterEveryLine;
};

/// What a settings load met: empty when every section read cleanly, else one text per damaged
/// line (file, section, line, what was found), per section that could not be read whole and per
/// hot folder that could not be made, the problems of each file in the order of its lines.
struct TSettingsLoadResult {
  std::vector<std::string> Problems;
  /// Where the problem of the same index stands. Problems a caller appends on its own have none
  /// (they stay behind the others).
  std::vector<std::optional<TSettingsPlace>> Places;
  bool IsClean() const { return Problems.empty(); }
  /// The problems as one line of a message edit, joined by " - ".
  std::string Text() const;
  /// Puts problem among those of its file by its line (after those of the same line), behind
  /// every other problem when its file has none yet.
  void Insert(const std::string& problem, const TSettingsPlace& place);
  /// Adds the problems of a later load that are not said yet, each at its place.
  void Add(const TSettingsLoadResult& later);
};

// ---- Targets of the tables that do not address the state hub directly --------------------------

/// The date-time of the "DATE" section taken apart.
struct TSettingsDateParts {
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
  int32_t Hour = 0;
  int32_t Minute = 0;
  int32_t Second = 0;
};

/// The texts of a course-layout section of the chart settings file.
struct TSettingsCourseLayout {
  /// The packed course parameters.
  std::string Parameters;
  /// The mark numbers, three digits each.
  std::string WayPoints;
  /// The packed mark positions.
  std::string Marks;
};

/// One boat of the hub: the per-boat blocks of the chart and print settings.
struct TSettingsBoat {
  TDataFactory& Factory;
  int32_t Boat;
  /// Line 17 of a routing block: the boat's polar file name of older files. New files always
  /// carry it empty, so a writer's target leaves it empty.
  std::string FormerPolarName;
  /// Line 1 of the boat's routing results in the print snapshot: its number of legs.
  int32_t LegCount = 0;
  /// The first line of a boat in the chart settings' "GRIBWIND" and "GRIBCURRENT" sections: the
  /// GRIB file the boat's wind (current) comes from, "not available" when its wind (current) is
  /// no applied GRIB field.
  std::string GRIBFile{};
};

// ---- Writing and staged reading ----------------------------------------------------------------

/// The value a row stands for: its field's value, or the value of a constant.
template <class TTarget>
TSettingsValue SettingsFieldValue(const TSettingsField<TTarget>& field, TTarget& target);
/// Stores value into the row's field (nothing for a constant). Throws std::bad_variant_access
/// when value is not of the field's type.
template <class TTarget>
void SetSettingsFieldValue(const TSettingsField<TTarget>& field, const TSettingsValue& value,
                           TTarget& target);

/// Stores the default of every row that has one (constants and rows that keep the target's
/// value are skipped): what a missing section gives where its loader says so.
template <class TTarget>
void ApplySettingsDefaults(TSettingsTable<TTarget> fields, TTarget& target);

/// The line (from 1) of field in its section's table.
template <class TTarget>
int32_t SettingsLineOf(TSettingsTable<TTarget> fields, std::string_view field) {
  for (size_t row = 0; row < fields.size(); ++row) {
    if (fields[row].Name == field) return static_cast<int32_t>(row + 1);
  }
  assert(false && "the field is a line of the table");
  return 0;
}

/// The decoded values of one table, kept apart from the state until Apply.
template <class TTarget>
struct TStagedRows {
  TSettingsTable<TTarget> Fields;
  TTarget* Target;
  std::vector<TSettingsValue> Values;
  /// Stores every value into its field (constants are skipped).
  void Apply() const;
};

class TSettingsFile;

/// What a malformed line costs its section, as the file's problem says.
enum class TSectionCost {
  /// The line takes its default and the lines behind it are read: a bad value in a line of its
  /// own moves nothing behind it. A file cut off inside the section, a missing line or a value
  /// whose lines cannot be counted leaves the lines behind out of place: those take their
  /// defaults.
  LineDefault,
  /// Nothing of the section is taken: its rows are the parts of one value.
  Whole,
};

/// Reads one section found by TSettingsFile::FindSection, row by row. A line that is not valid
/// text for its kind takes its row's default and is reported; reading goes on behind it. A
/// file cut off inside the section, a required line that is missing or a problem the caller
/// fails the section with ends it: every later row of every table read through this reader
/// takes its default.
class TSectionReader {
 public:
  /// isCutOff: the file is cut off behind the section's header, which the file names once; the
  /// section is ended from its first row.
  TSectionReader(TSettingsFile& file, std::string section,
                 TSectionCost cost = TSectionCost::LineDefault, bool isCutOff = false);

  /// The next rows of the section for fields, decoded but not yet stored in target. Each of the
  /// first requiredRows rows must have its line: a missing one is malformed.
  template <class TTarget>
  TStagedRows<TTarget> Read(TSettingsTable<TTarget> fields, TTarget& target,
                            size_t requiredRows = 0);
  /// Ends the section with a problem single lines cannot show (an impossible date), said at its
  /// line sectionLine (from 1), or at the last line read when none is given.
  void Fail(const std::string& what, std::optional<int32_t> sectionLine = std::nullopt);
  /// After the last rows of the section: names its lines past them that are not empty (the
  /// body of a section whose header went, say), which no row has read, and keeps its lines.
  void NameUnreadLines();
  /// Whether the section was ended (a cut file, a missing line, Fail) or, with the cost Whole,
  /// a malformed line made it lose every row.
  bool Failed() const { return IsFailed; }

 private:
  /// Ends the section with problem what at its line sectionLine, tail said behind what it costs.
  /// keepsStoredLines: its stored lines are worth keeping.
  void Stop(const std::string& what, int32_t sectionLine, bool keepsStoredLines,
            std::string_view tail = {});
  /// Names line sectionLine, which takes its default, and keeps the section's stored lines.
  void TakeDefault(const std::string& what, int32_t sectionLine);
  /// The section holds no line for the next of its rows, which take their defaults.
  void LackLine();

  TSettingsFile& File;
  std::string Section;
  TSectionCost Cost;
  bool IsFailed = false;
  bool IsShort = false;
};

/// Sections of settings files whose stored lines the state does not give back as they stand: a
/// damaged line's default, the defaults behind a cut, an empty line the loader stood in for.
/// Per file and section, the lines the writer gave for the section right after the load. A save
/// writes a line the state still gives as it gave then (nothing the user changed) as the file
/// stored it: nothing stored is lost, and a change costs only its own lines. Once the user's, a
/// line is written from the state (nothing).
struct TKeptSection {
  std::vector<std::optional<std::string>> StandIn;
  /// The file held no such section when it was loaded: an older file's, or what a damage took. A
  /// save leaves it out while the state gives the stand-in, so that no default passes for the
  /// user's at the next start; a change of the user's writes it through the last line set.
  bool IsAbsent = false;
};
using TKeptSections = std::map<std::string, std::map<std::string, TKeptSection>>;

/// Debug output of the settings loaders: one line per problem.
using TSettingsDebugOutput = std::function<void(const std::string&)>;

/// One settings file saved or loaded through a data file (which the caller owns).
class TSettingsFile {
 public:
  /// kept, when given, holds the sections of the file that Read and Write keep as stored.
  TSettingsFile(TDataFile& dataFile, const TStringTools& stringTools, std::string fileName,
                const TSettingsDebugOutput& debugOutput, TKeptSections* kept = nullptr);

  /// Loads the file for rewriting some of its sections (a missing file is created empty). A last
  /// line without its line end is only the front of a value: Write ends the file with it again,
  /// without a line end, unless its section is written anew (with one it would pass for a whole
  /// value).
  bool Read();
  /// Starts from an empty file instead.
  void Clear() {
    DataFile.Clear();
    CutLine.reset();
    CutSection.reset();
    IsCutWritten = false;
  }
  /// Saves the lines; a failed save raises to the caller and leaves the old file. The lines of a
  /// kept section that the state gives as after its load are written as stored, and a kept absent
  /// section is left out. A last line Read found cut ends the file again, without a line end, while
  /// no value is written in its place; every line written ends with its line end.
  void Write();
  /// Starts section: its old body goes and the following rows take its place (a new section
  /// goes to the end of the file).
  void StartSection(const std::string& section);
  /// Writes the first rowCount rows of fields from target into the section being written.
  template <class TTarget>
  void WriteRows(TSettingsTable<TTarget> fields, TTarget& target, size_t rowCount = SIZE_MAX);
  /// StartSection, then every row of fields.
  template <class TTarget>
  void WriteSection(const std::string& section, TSettingsTable<TTarget> fields, TTarget& target,
                    size_t rowCount = SIZE_MAX) {
    StartSection(section);
    WriteRows(fields, target, rowCount);
  }
  /// A reader of section, or nothing when the file has no such section.
  std::optional<TSectionReader> FindSection(const std::string& section,
                                            TSectionCost cost = TSectionCost::LineDefault);
  /// Reads section through fields into target when the file has it, the values reaching target
  /// only after the whole section was decoded; false (target untouched) when it has not.
  template <class TTarget>
  bool LoadSection(const std::string& section, TSettingsTable<TTarget> fields, TTarget& target);
  /// Adds a problem to Result, at its line fileLine of the file, and to the debug output.
  void Report(const std::string& problem, int32_t fileLine = TSettingsPlace::kAfterEveryLine);
  /// Report at line sectionLine (from 1) of section, a section found by FindSection.
  void Report(const std::string& problem, const std::string& section, int32_t sectionLine);
  /// Notes that section keeps its stored lines at a save while the state gives them as after the
  /// load.
  void NoteKept(const std::string& section) { DamagedSections.push_back(section); }
  /// After a load: the sections found lose their kept lines, and each damaged one keeps what
  /// write gives for it from the loaded state (write fills a file as its saver does). A section
  /// write gives that the file lacks is kept absent, and named where the file was read whole,
  /// but for those of mayLack: sections a whole file may do without (written as the state gives
  /// them).
  void KeepDamagedSections(const std::function<void(TSettingsFile&)>& write,
                           const std::vector<std::string>& mayLack = {});
  /// After a load that kept damaged sections: what write gives for them now stands in for them.
  /// A dialog calls it with the state as it shows it: its own rules (one choice of a group, a
  /// choice it does not offer) are no change of the user's, and the next save keeps the stored
  /// lines. Nothing when the file keeps no section.
  void RenewStandIns(const std::function<void(TSettingsFile&)>& write);
  /// The user chose the value of line (from 0) of a kept section in its box: the next save
  /// writes it as the state gives it, even where that is what stood in for the stored line.
  /// Nothing when the file keeps no such section.
  void TakeLine(const std::string& section, size_t line);

  TDataFile& DataFile;
  const TStringTools& StringTools;
  std::string FileName;
  /// The problems met so far; the load operations return it.
  TSettingsLoadResult Result;

 private:
  /// The sections this file keeps, or nothing.
  std::map<std::string, TKeptSection>* KeptOfFile() const;
  /// Fills scratch as write fills a file (the bodies the state gives its sections).
  void WriteStandIn(TDataFile& scratch, const std::function<void(TSettingsFile&)>& write) const;
  /// Writes the kept sections as stored where the state gives them as after the load, leaves out
  /// the kept absent ones it gives so; gives the kept sections whose lines became the user's.
  std::vector<std::pair<TKeptSection*, std::vector<size_t>>> KeepStoredSections();
  /// Puts CutSection last again when it is still cut where Read found it; whether it is.
  bool KeepCutSectionLast();

  const TSettingsDebugOutput& DebugOutput;
  TKeptSections* Kept;
  /// Whether lines outside every section were said: once for all the sections of a load.
  bool IsLayoutReported = false;
  /// Whether a cut behind a header was said: once for a load.
  bool IsCutReported = false;
  /// Whether every line of the file belongs to a section and ends with a line end, as far as the
  /// sections found so far tell.
  bool IsReadWhole = true;
  /// The last line Read found cut (no line end behind it); nothing before a Read or after Clear.
  std::optional<std::string> CutLine;
  /// The section the file is cut off in: that line's ("[name]" alone, or a value of its body), or
  /// the one whose header ends the file with its line end.
  std::optional<std::string> CutSection;
  /// Whether CutSection was written so that it no longer ends where the file was cut off: the
  /// user set a value of it at or behind the cut, or its writer keeps no stored lines of it.
  bool IsCutWritten = false;
  std::vector<std::string> FoundSections;
  /// The file line of the header of each section found.
  std::map<std::string, int32_t> HeaderLines;
  /// The sections noted as kept.
  std::vector<std::string> DamagedSections;
  std::vector<std::string> StartedSections;
  /// The stored lines of the kept sections, as Read found them.
  std::map<std::string, std::vector<std::string>> StoredSections;
};

// ---- The tables --------------------------------------------------------------------------------

/// "GybelineDefault.ini".
TSettingsTable<TDataFactory> SettingsCommonFields();
TSettingsTable<TDataFactory> SettingsHotFolderFields();
TSettingsTable<TDataFactory> SettingsHotFilesFields();
TSettingsTable<TSettingsDateParts> SettingsDateFields();
TSettingsTable<TDataFactory> SettingsMeasurementsFields();
TSettingsTable<TDataFactory> SettingsCourseFields();
TSettingsTable<TDataFactory> SettingsAnalyticsFields();
/// The "GRIB" section: the GRIB memory budget.
TSettingsTable<TDataFactory> SettingsGRIBFields();
/// "GybelineLight.ini".
TSettingsTable<TDataFactory> LightFields();
/// "PrintManager.ini".
TSettingsTable<TInterfacePrinter> PrintManagerFields();

/// The settings file beside a chart.
TSettingsTable<TDataFactory> MapSettingsMapFields();
TSettingsTable<TDataFactory> MapSettingsRoutingFields();
TSettingsTable<TSettingsBoat> MapSettingsRoutingBoatFields();
TSettingsTable<TDataFactory> MapSettingsCourseAreaFields();
TSettingsTable<TDataFactory> MapSettingsSettingsFields();
/// The boat's line of the "GRIBWIND" section.
TSettingsTable<TSettingsBoat> MapSettingsGRIBWindFields();
/// The boat's lines of the "GRIBCURRENT" section: the file, then the time shift and the speed
/// change it was applied with.
TSettingsTable<TSettingsBoat> MapSettingsGRIBCurrentFields();
/// Three lines of one polar table (POLARSORC and POLARSHIR).
TSettingsTable<TPolars> MapSettingsPolarFields();
TSettingsTable<TDataFactory> MapSettingsCourseTypeFields();
/// The three lines of a course-layout section, as texts.
TSettingsTable<TSettingsCourseLayout> MapSettingsCourseLayoutFields();

/// "Printer.ini".
TSettingsTable<TDataFactory> PrinterDateTimeFields();
TSettingsTable<TDataFactory> PrinterMapFields();
TSettingsTable<TDataFactory> PrinterCourseFields();
TSettingsTable<TDataFactory> PrinterBoatFields();
TSettingsTable<TSettingsBoat> PrinterDisplayFields();
/// "LISTROUTING" of a boat: the number of legs, then RunRouting, then one leg block per leg.
TSettingsTable<TSettingsBoat> PrinterLegCountFields();
TSettingsTable<TSettingsBoat> PrinterRunRoutingFields();
TSettingsTable<TRoutingLeg> PrinterLegFields();
