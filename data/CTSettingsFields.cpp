#include "data/CTSettingsFields.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

// ---- Encoding of one row -----------------------------------------------------------------------

static bool HasSectionLine(const TDataFile& dataFile) {
  return dataFile.IndexSection >= 0 && dataFile.IndexSection < dataFile.ListSection.Count();
}

static std::string JoinIntegers(const TListInteger& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ';';
    text += IntToStr(values[i]);
  }
  return text;
}

static void WriteValue(TDataFile& dataFile, const TStringTools& stringTools, TSettingsKind kind,
                       const TSettingsValue& value) {
  switch (kind) {
    case TSettingsKind::Text:
    case TSettingsKind::TextNotEmpty:
      dataFile.WriteString(std::get<std::string>(value));
      return;
    case TSettingsKind::Boolean:
      dataFile.WriteBoolean(std::get<bool>(value));
      return;
    case TSettingsKind::Integer:
      dataFile.WriteInteger(std::get<int32_t>(value));
      return;
    case TSettingsKind::Single:
      dataFile.WriteSingle(std::get<float>(value));
      return;
    case TSettingsKind::Date:
      dataFile.WriteDate(std::get<TDateTime>(value));
      return;
    case TSettingsKind::Time:
      dataFile.WriteTime(std::get<TDateTime>(value));
      return;
    case TSettingsKind::DateTime:
      dataFile.WriteDateTime(std::get<TDateTime>(value));
      return;
    case TSettingsKind::SecondsOfDay:
      dataFile.WriteString(stringTools.ToTimesBySec(std::get<uint32_t>(value)));
      return;
    case TSettingsKind::IntegerList:
      dataFile.WriteArrayInteger(std::get<TListInteger>(value));
      return;
    case TSettingsKind::InvertedFlag:
      dataFile.WriteSingle(std::get<bool>(value) ? 0.0f : 1.0f);
      return;
    case TSettingsKind::Polar:
      dataFile.WritePolar(std::get<TPolar>(value));
      return;
    case TSettingsKind::BestCourse:
      dataFile.WriteBestCourse(std::get<TBestCourse>(value));
      return;
    case TSettingsKind::ListBoats:
      dataFile.WriteListBoats(std::get<TListBoats>(value));
      return;
  }
}

// "hh:mm:ss" read as seconds of the day. The parser adds up the parts as they stand: "25:00:00"
// was a strip window from 25:00 with nothing in it, "11:75:00" another time than the one
// written; only a time of day that reads back as written is one. A line cut within it ("11:00:")
// is named whole, not by the part the parser stopped at.
static uint32_t ReadSecondsOfDay(const TStringTools& stringTools, const std::string& line) {
  const EConvertError noTime("'" + line + "' is no time of day");
  uint32_t seconds = 0;
  try {
    seconds = stringTools.ParseTimeAsSec(line);
  } catch (const EConvertError&) {
    throw noTime;
  }
  if (seconds >= 24 * SecondsPerHour<uint32_t> || stringTools.ToTimesBySec(seconds) != line) {
    throw noTime;
  }
  return seconds;
}

// The next section line decoded as kind, or fault when the section has no line left. Throws the
// conversion error of the data file's readers for bad text.
static TSettingsValue ReadValue(TDataFile& dataFile, const TStringTools& stringTools,
                                TSettingsKind kind, const TSettingsValue& fault) {
  switch (kind) {
    case TSettingsKind::Text:
      return dataFile.ReadSectionString(std::get<std::string>(fault));
    case TSettingsKind::TextNotEmpty: {
      std::string line = dataFile.ReadSectionString("");
      if (line.empty()) return fault;
      return line;
    }
    case TSettingsKind::Boolean:
      return dataFile.ReadSectionBoolean(std::get<bool>(fault));
    case TSettingsKind::Integer:
      return dataFile.ReadSectionInteger(std::get<int32_t>(fault));
    case TSettingsKind::Single:
      return dataFile.ReadSectionSingle(std::get<float>(fault));
    case TSettingsKind::Date:
      return dataFile.ReadSectionDate(std::get<TDateTime>(fault));
    case TSettingsKind::Time:
      return dataFile.ReadSectionTime(std::get<TDateTime>(fault));
    case TSettingsKind::DateTime:
      return dataFile.ReadSectionDateTime(std::get<TDateTime>(fault));
    case TSettingsKind::SecondsOfDay: {
      const bool present = HasSectionLine(dataFile);
      const std::string line = dataFile.ReadSectionString("");
      if (!present) return fault;
      return ReadSecondsOfDay(stringTools, line);
    }
    case TSettingsKind::IntegerList: {
      TListInteger values;
      dataFile.ReadSectionArrayInteger(values, JoinIntegers(std::get<TListInteger>(fault)));
      return values;
    }
    case TSettingsKind::InvertedFlag: {
      const float fallback = std::get<bool>(fault) ? 0.0f : 1.0f;
      return dataFile.ReadSectionSingle(fallback) == 0.0f;
    }
    case TSettingsKind::Polar:
      if (!HasSectionLine(dataFile)) return fault;
      return dataFile.ReadSectionPolar();
    case TSettingsKind::BestCourse: {
      if (!HasSectionLine(dataFile)) return fault;
      TBestCourse bestCourse;
      dataFile.ReadBestCourse(bestCourse);
      return bestCourse;
    }
    case TSettingsKind::ListBoats: {
      if (!HasSectionLine(dataFile)) return fault;
      TListBoats listBoats;
      dataFile.ReadListBoats(listBoats);
      return listBoats;
    }
  }
  assert(false && "every settings kind is handled above");
  return fault;
}

// ---- Access to the field of a row --------------------------------------------------------------

namespace {

// One visitor made of several lambdas, one per alternative.
template <class... TVisitors>
struct TOverloaded : TVisitors... {
  using TVisitors::operator()...;
};
// Spelt out for compilers without the deduction of aggregates (clang before 17, `make fuzz`).
template <class... TVisitors>
TOverloaded(TVisitors...) -> TOverloaded<TVisitors...>;

}  // namespace

template <class TTarget>
TSettingsValue SettingsFieldValue(const TSettingsField<TTarget>& field, TTarget& target) {
  return std::visit(TOverloaded{[&](std::monostate) { return *field.Default; },
                                [&](std::atomic<bool>& (*get)(TTarget&)) {
                                  return TSettingsValue(get(target).load());
                                },
                                [&](auto get) { return TSettingsValue(get(target)); }},
                    field.Access);
}

template <class TTarget>
void SetSettingsFieldValue(const TSettingsField<TTarget>& field, const TSettingsValue& value,
                           TTarget& target) {
  std::visit(TOverloaded{[](std::monostate) {},
                         [&](std::atomic<bool>& (*get)(TTarget&)) {
                           get(target).store(std::get<bool>(value));
                         },
                         [&](auto get) {
                           using TValue = std::remove_reference_t<decltype(get(target))>;
                           get(target) = std::get<TValue>(value);
                         }},
             field.Access);
}

// The value a missing line gives: the row's default, or what the field holds now.
template <class TTarget>
static TSettingsValue MissingValue(const TSettingsField<TTarget>& field, TTarget& target) {
  return field.Default ? *field.Default : SettingsFieldValue(field, target);
}

template <class TTarget>
void ApplySettingsDefaults(TSettingsTable<TTarget> fields, TTarget& target) {
  for (const TSettingsField<TTarget>& field : fields) {
    if (field.Default) SetSettingsFieldValue(field, *field.Default, target);
  }
}

template <class TTarget>
void TStagedRows<TTarget>::Apply() const {
  for (size_t row = 0; row < Fields.size(); ++row) {
    SetSettingsFieldValue(Fields[row], Values[row], *Target);
  }
}

// ---- Staged reading ----------------------------------------------------------------------------

TSectionReader::TSectionReader(TSettingsFile& file, std::string section, TSectionCost cost,
                               bool isCutOff)
    : File(file), Section(std::move(section)), Cost(cost), IsFailed(isCutOff) {}

// What a load of a file it could not read whole says once: the defaults shown in place of what
// it could not read are no settings of the user's, and the file keeps what it holds.
static const std::string kKeptFileText =
    ", and a save keeps the file as it stands until a setting is changed";
static const std::string kNotHeldText =
    "; the window shows defaults for what the file no longer holds";

static const char* CostText(TSectionCost cost) {
  switch (cost) {
    case TSectionCost::LineDefault:
      return "; the section keeps its defaults from there on";
    case TSectionCost::Whole:
      return "; nothing of the section is taken";
  }
  return "";
}

// "GybelineDefault.ini [COMMON] ": the front of a section's problem.
static std::string SectionText(const TSettingsFile& file, const std::string& section) {
  return ExtractFileName(file.FileName) + " [" + section + "] ";
}

void TSectionReader::Fail(const std::string& what, std::optional<int32_t> sectionLine) {
  Stop(what, sectionLine.value_or(std::max(File.DataFile.IndexSection, 1)), true);
}

void TSectionReader::Stop(const std::string& what, int32_t sectionLine, bool keepsStoredLines,
                          std::string_view tail) {
  if (IsFailed) return;
  IsFailed = true;
  File.Report(SectionText(File, Section) + what + CostText(Cost) + std::string(tail), Section,
              sectionLine);
  if (!keepsStoredLines || Cost != TSectionCost::LineDefault) return;
  File.NoteKept(Section);
}

// The line costs nothing behind it: like a stored choice the program refuses, it stays as stored,
// and named at each load, until the user changes its value (TSettingsFile::TakeLine). A change of
// another line of the section wrote the default in its place, which no later load named.
void TSectionReader::TakeDefault(const std::string& what, int32_t sectionLine) {
  File.Report(SectionText(File, Section) + what + "; the line takes its default", Section,
              sectionLine);
  File.NoteKept(Section);
}

// A missing line gives its row's default, as in an older file that predates it; a save keeps the
// section as short as it stands until the user sets a line it lacks: written whole, it passed the
// defaults for the user's at the next start.
void TSectionReader::LackLine() {
  if (IsShort) return;
  IsShort = true;
  File.NoteKept(Section);
}

void TSectionReader::NameUnreadLines() {
  const TDataFile& dataFile = File.DataFile;
  const int32_t lines = dataFile.ListSection.Count();
  const int32_t read = dataFile.IndexSection;
  if (IsFailed || read >= lines) return;
  int32_t last = lines;
  while (last > read && Trim(dataFile.ListSection[last - 1]).empty()) --last;
  if (last == read) return;
  const std::string unread = last == read + 1
                                 ? "line " + IntToStr(last) + " is"
                                 : "lines " + IntToStr(read + 1) + " to " + IntToStr(last) + " are";
  File.Report(SectionText(File, Section) + unread + " not read: the section has " + IntToStr(read) +
                  (read == 1 ? " line" : " lines"),
              Section, read + 1);
  File.NoteKept(Section);
}

// "line 3 (IndexUnit)": where a row's problem lies.
static std::string RowText(int32_t line, std::string_view field) {
  return "line " + IntToStr(line) + " (" + std::string(field) + ")";
}

// The lines a value of kind takes, where they do not depend on what the lines hold.
static std::optional<int32_t> FixedLineCount(TSettingsKind kind) {
  switch (kind) {
    case TSettingsKind::Text:
    case TSettingsKind::TextNotEmpty:
    case TSettingsKind::Boolean:
    case TSettingsKind::Integer:
    case TSettingsKind::Single:
    case TSettingsKind::Date:
    case TSettingsKind::Time:
    case TSettingsKind::DateTime:
    case TSettingsKind::SecondsOfDay:
    case TSettingsKind::IntegerList:
    case TSettingsKind::InvertedFlag:
      return 1;
    case TSettingsKind::Polar:
      return 2;
    case TSettingsKind::BestCourse:
    case TSettingsKind::ListBoats:
      return std::nullopt;  // a count line gives the rest
  }
  return std::nullopt;
}

template <class TTarget>
TStagedRows<TTarget> TSectionReader::Read(TSettingsTable<TTarget> fields, TTarget& target,
                                          size_t requiredRows) {
  TStagedRows<TTarget> staged{fields, &target, {}};
  staged.Values.reserve(fields.size());
  for (size_t row = 0; row < fields.size(); ++row) {
    const TSettingsField<TTarget>& field = fields[row];
    const TSettingsValue missing = MissingValue(field, target);
    TDataFile& dataFile = File.DataFile;
    const int32_t line = dataFile.IndexSection + 1;
    if (!IsFailed && !HasSectionLine(dataFile)) {
      if (row < requiredRows) Fail(RowText(line, field.Name) + " is missing", line);
      // Rows behind required ones are those a writer may leave out (the seconds of a date).
      if (requiredRows == 0) LackLine();
    }
    if (IsFailed) {
      staged.Values.push_back(missing);
      continue;
    }
    std::optional<TSettingsValue> value;
    std::string problem;
    try {
      value = ReadValue(dataFile, File.StringTools, field.Kind, missing);
    } catch (const Exception& error) {
      problem = error.Message();
    }
    // The cut line's text is only the front of its value, whether or not that reads as one: it
    // takes its default, and stays stored as it is until the user changes the section.
    const int32_t lines = dataFile.ListSection.Count();
    if (dataFile.SectionEndsCut && line <= lines && dataFile.IndexSection >= lines) {
      Stop(RowText(lines, field.Name) + ": the file is cut off inside this line", lines, true,
           kNotHeldText + kKeptFileText);
    } else if (!value) {
      // A bad value in lines of a known count moves nothing behind them: the reading goes on
      // there. Behind a count that cannot be read, no line is known to be in its place.
      const std::optional<int32_t> count = FixedLineCount(field.Kind);
      if (count && Cost == TSectionCost::LineDefault) {
        dataFile.IndexSection = std::min(line - 1 + *count, lines);
        TakeDefault(RowText(line, field.Name) + ": " + problem, line);
      } else {
        Stop(RowText(line, field.Name) + ": " + problem, line, true);
      }
    }
    staged.Values.push_back(value && !IsFailed ? *value : missing);
  }
  return staged;
}

TSettingsFile::TSettingsFile(TDataFile& dataFile, const TStringTools& stringTools,
                             std::string fileName, const TSettingsDebugOutput& debugOutput,
                             TKeptSections* kept)
    : DataFile(dataFile),
      StringTools(stringTools),
      FileName(std::move(fileName)),
      DebugOutput(debugOutput),
      Kept(kept) {}

std::map<std::string, TKeptSection>* TSettingsFile::KeptOfFile() const {
  if (!Kept) return nullptr;
  const auto kept = Kept->find(FileName);
  return kept == Kept->end() ? nullptr : &kept->second;
}

// The section the last line of file belongs to: the header "[name]" alone on its line that it is
// or that stands before it.
static std::optional<std::string> SectionOfLastLine(const TDataFile& file) {
  const auto isHeader = [](const std::string& line) { return !line.empty() && line[0] == '['; };
  for (int32_t line = file.GetCountList() - 1; line >= 0; --line) {
    const std::string text = file.ReadString(line);
    if (!isHeader(text)) continue;
    if (text.find(']') + 1 != text.size()) return std::nullopt;
    return text.substr(1, text.size() - 2);
  }
  return std::nullopt;
}

bool TSettingsFile::Read() {
  StoredSections.clear();
  CutLine.reset();
  CutSection.reset();
  IsCutWritten = false;
  if (!DataFile.Read(FileName)) return false;
  // A cut value would pass for a whole one with the line end a save gives it, and a header cut
  // off behind would no longer say that the file ends there: the section stays at the end of the
  // file, without a line end, until it is written anew. A cut line outside every section (a file
  // run together on one line) is no value, but all the file holds: kept.
  // A header on the last line, with its line end, is cut off behind just as well.
  const std::string last = DataFile.ReadString(DataFile.GetCountList() - 1);
  if (DataFile.LastLineCut) CutLine = last;
  if (DataFile.LastLineCut || (last.starts_with('[') && last.ends_with(']'))) {
    CutSection = SectionOfLastLine(DataFile);
  }
  const std::map<std::string, TKeptSection>* kept = KeptOfFile();
  if (!kept) return true;
  for (const auto& [section, standIn] : *kept) {
    if (std::optional<std::vector<std::string>> body = DataFile.SectionBody(section)) {
      StoredSections.emplace(section, std::move(*body));
    }
  }
  return true;
}

void TSettingsFile::StartSection(const std::string& section) {
  StartedSections.push_back(section);
  DataFile.WriteSection(section);
}

// The body written for a kept section: each line the state gives as after the load, as stored (a
// damaged one too: its default is no value of the user's). The lines the state gives otherwise
// are noted in taken: once written, they are the user's. cut: the stored line (from 0) the file
// is cut off inside, the last one; endsAsStored tells whether the body still ends as stored, with
// that line (or, for a section of no cut line, is the stored one). A section the file lacks has
// no stored line.
static std::vector<std::string> KeptBody(std::vector<std::string> written,
                                         const std::vector<std::string>& stored,
                                         const TKeptSection& kept, std::optional<size_t> cut,
                                         std::vector<size_t>& taken, bool& endsAsStored) {
  const std::vector<std::optional<std::string>>& standIn = kept.StandIn;
  const auto isUnchanged = [&](size_t line) {
    return line < standIn.size() && standIn[line] && written[line] == *standIn[line];
  };
  // A writer of more lines than the stand-in (a list that grew) sets them all.
  std::optional<size_t> lastSet;
  for (size_t line = 0; line < written.size(); ++line) {
    if (isUnchanged(line)) continue;
    if (line < standIn.size() && standIn[line]) taken.push_back(line);
    lastSet = line;
  }
  const bool isSetPastCut = cut && lastSet && *lastSet >= *cut;
  const bool keepsCut = cut && !isSetPastCut;
  endsAsStored = !lastSet || keepsCut;
  if (!lastSet) return stored;
  // The cut line's text is only the front of its value: with a line end behind it, it would pass
  // for a whole one.
  const size_t held = cut && isSetPastCut ? *cut : stored.size();
  for (size_t line = 0; line < written.size() && line < held; ++line) {
    if (isUnchanged(line)) written[line] = stored[line];
  }
  // Until the user sets a value the cut took, the section ends with the cut line as it stands:
  // no default shown in the place of what the file no longer holds is written as if stored.
  if (keepsCut) {
    written.resize(std::min(written.size(), *cut));
    written.insert(written.end(), stored.begin() + static_cast<std::ptrdiff_t>(written.size()),
                   stored.begin() + static_cast<std::ptrdiff_t>(*cut + 1));
    return written;
  }
  // The lines stored behind all the section holds, which no reader took, stay behind it: the
  // user's, named at the load. A section that now holds another number of lines (a list that
  // grew or shrank) has no place for them to stand.
  if (written.size() == standIn.size() && stored.size() > written.size()) {
    written.insert(written.end(), stored.begin() + static_cast<std::ptrdiff_t>(written.size()),
                   stored.end());
    return written;
  }
  // What the file does not hold stays unwritten behind the last line the user set, so that no
  // default passes for the user's at the next start, which names the end of the file where the
  // section ends it. A line in front of it that the file never held (or held only the front of)
  // and the user never set is written all the same, with the value in use: the lines carry no
  // keys, and without it the user's would stand in its place.
  written.resize(std::min(written.size(), std::max(held, *lastSet + 1)));
  return written;
}

std::vector<std::pair<TKeptSection*, std::vector<size_t>>> TSettingsFile::KeepStoredSections() {
  std::vector<std::pair<TKeptSection*, std::vector<size_t>>> taken;
  std::map<std::string, TKeptSection>* kept = KeptOfFile();
  if (!kept) return taken;
  for (const std::string& section : StartedSections) {
    // Written from the state, the section no longer ends where the file was cut off.
    const bool isCutSection = CutSection && SameText(section, *CutSection);
    if (isCutSection) IsCutWritten = true;
    const auto found = kept->find(section);
    if (found == kept->end()) continue;
    TKeptSection& keptSection = found->second;
    const auto stored = StoredSections.find(section);
    if (stored == StoredSections.end() && !keptSection.IsAbsent) continue;
    const std::vector<std::string> none;
    const std::vector<std::string>& storedBody =
        stored == StoredSections.end() ? none : stored->second;
    const std::optional<size_t> cut = isCutSection && CutLine && !storedBody.empty()
                                          ? std::optional(storedBody.size() - 1)
                                          : std::nullopt;
    bool endsAsStored = false;
    taken.push_back({&keptSection, {}});
    const std::vector<std::string> body =
        KeptBody(*DataFile.SectionBody(section), storedBody, keptSection, cut, taken.back().second,
                 endsAsStored);
    if (isCutSection) IsCutWritten = !endsAsStored;
    // An absent section the user set nothing of stays out of the file.
    if (stored == StoredSections.end() && body.empty()) {
      DataFile.RemoveSection(section);
      continue;
    }
    DataFile.WriteSectionBody(section, body);
  }
  return taken;
}

bool TSettingsFile::KeepCutSectionLast() {
  if (IsCutWritten) return false;
  DataFile.MoveSectionToEnd(*CutSection);
  return true;
}

void TSettingsFile::Write() {
  const std::vector<std::pair<TKeptSection*, std::vector<size_t>>> taken = KeepStoredSections();
  // The user's values took the place of the cut: the sections it took, left out, are still not
  // held, and the file ends with the last line the user set, ended as every line written is: a
  // value the user set is whole, even where it reads as the cut text did. A cut line outside
  // every section stays last, unended, while no section is added behind it.
  const bool isStillCut = CutSection && KeepCutSectionLast();
  const bool endsCut = CutLine && (CutSection ? isStillCut : !SectionOfLastLine(DataFile));
  if (endsCut) {
    DataFile.WriteCut(FileName);
  } else {
    DataFile.Write(FileName);
  }
  for (const auto& [keptSection, lines] : taken) {
    for (size_t line : lines) keptSection->StandIn[line].reset();
  }
}

// The names of the header lines of List, in order.
static std::vector<std::string> SectionNames(const TDataFile& file) {
  std::vector<std::string> names;
  for (int32_t line = 0; line < file.GetCountList(); ++line) {
    const std::string text = file.ReadString(line);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
      names.push_back(text.substr(1, text.size() - 2));
    }
  }
  return names;
}

// The last section of stored when it holds fewer lines than kept gives it: the file ends inside
// what its writer gives (cut off there, or the user set a value of a section it lacked), or
// nothing.
static std::optional<std::string> ShortLastSection(
    const TDataFile& stored, const std::map<std::string, TKeptSection>& kept) {
  const std::optional<std::string> last = SectionOfLastLine(stored);
  if (!last) return std::nullopt;
  const auto found = kept.find(*last);
  const size_t held = stored.SectionBody(*last)->size();
  // The lines behind the last header: none of a second one, which no reader took.
  const auto behind =
      static_cast<size_t>(stored.GetCountList() - 1 - stored.GetIndex("[" + *last + "]"));
  if (found == kept.end() || held != behind || found->second.StandIn.size() <= held) {
    return std::nullopt;
  }
  return last;
}

// "Havnholm.mst has no section '[ROUTING]': ...", for one section or several.
static std::string LackedText(const std::string& file, const std::vector<std::string>& sections) {
  std::string names;
  for (size_t i = 0; i < sections.size(); ++i) {
    names += (i == 0                     ? ""
              : i + 1 == sections.size() ? " and "
                                         : ", ") +
             ("'[" + sections[i] + "]'");
  }
  if (sections.size() == 1) {
    return file + " has no section " + names +
           ": its settings take their defaults, and a save leaves it out until one of them is "
           "changed";
  }
  return file + " has no sections " + names +
         ": their settings take their defaults, and a save leaves each out until one of its "
         "settings is changed";
}

void TSettingsFile::KeepDamagedSections(const std::function<void(TSettingsFile&)>& write,
                                        const std::vector<std::string>& mayLack) {
  if (!Kept) return;
  std::map<std::string, TKeptSection>& kept = (*Kept)[FileName];
  for (const std::string& section : FoundSections) kept.erase(section);
  TDataFile scratch;
  WriteStandIn(scratch, write);
  for (const std::string& section : DamagedSections) {
    if (std::optional<std::vector<std::string>> body = scratch.SectionBody(section)) {
      kept[section] = {{body->begin(), body->end()}};
    }
  }
  // No section the file lacks is written with the defaults shown in its place until the user
  // changes one of its settings: they passed for the user's at the next start. A missing file is
  // a first start, made with them. A file read whole says what it lacks; one that was not says
  // that already. One that ends, with its line end, inside its last section is what a save writes
  // into a file that lacked lines (an emptied one, or one cut off before): the lines the user set
  // and nothing behind them. Like an older file it lacks the rest without a word, the sections
  // behind too: named at each start, it told the user of the program's own writing. A file cut
  // off inside a line or behind a header is named where it is read.
  TDataFile stored;
  const bool readsStored = FileExists(FileName) && stored.Read(FileName);
  const bool isReadWhole = IsReadWhole && !ShortLastSection(stored, kept);
  std::vector<std::string> lacked;
  for (const std::string& section : SectionNames(scratch)) {
    const auto keptSection = kept.find(section);
    if (keptSection != kept.end() && keptSection->second.IsAbsent) kept.erase(keptSection);
    if (!readsStored || stored.SectionBody(section)) continue;
    if (isReadWhole && std::find(mayLack.begin(), mayLack.end(), section) != mayLack.end()) {
      continue;
    }
    const std::vector<std::string> body = *scratch.SectionBody(section);
    kept[section] = {{body.begin(), body.end()}, true};
    if (isReadWhole) lacked.push_back(section);
  }
  if (!lacked.empty()) Report(LackedText(ExtractFileName(FileName), lacked));
  if (kept.empty()) Kept->erase(FileName);
}

void TSettingsFile::RenewStandIns(const std::function<void(TSettingsFile&)>& write) {
  std::map<std::string, TKeptSection>* kept = KeptOfFile();
  if (!kept) return;
  TDataFile scratch;
  WriteStandIn(scratch, write);
  for (auto& [section, keptSection] : *kept) {
    if (std::optional<std::vector<std::string>> body = scratch.SectionBody(section)) {
      keptSection.StandIn.assign(body->begin(), body->end());
    }
  }
}

void TSettingsFile::TakeLine(const std::string& section, size_t line) {
  std::map<std::string, TKeptSection>* kept = KeptOfFile();
  if (!kept) return;
  const auto found = kept->find(section);
  if (found == kept->end() || line >= found->second.StandIn.size()) return;
  found->second.StandIn[line].reset();
}

void TSettingsFile::WriteStandIn(TDataFile& scratch,
                                 const std::function<void(TSettingsFile&)>& write) const {
  TSettingsFile standIn(scratch, StringTools, FileName, DebugOutput);
  write(standIn);
}

template <class TTarget>
void TSettingsFile::WriteRows(TSettingsTable<TTarget> fields, TTarget& target, size_t rowCount) {
  for (size_t row = 0; row < fields.size() && row < rowCount; ++row) {
    WriteValue(DataFile, StringTools, fields[row].Kind, SettingsFieldValue(fields[row], target));
  }
}

// "line 4" or "lines 4 to 9".
static std::string LinesText(int32_t first, int32_t last) {
  return first == last ? "line " + IntToStr(first)
                       : "lines " + IntToStr(first) + " to " + IntToStr(last);
}

std::optional<TSectionReader> TSettingsFile::FindSection(const std::string& section,
                                                         TSectionCost cost) {
  const bool found = DataFile.ReadSection(FileName, section);
  // A file run together on one line holds no section the reader can find: without a word its
  // values would all give way to the defaults.
  const TDataFile::TLooseHeader& loose = DataFile.LooseHeader;
  const int32_t before = DataFile.LinesBeforeHeader;
  const std::string file = ExtractFileName(FileName);
  const TDataFile::TCutHeader& cutHeader = DataFile.CutHeader;
  // An emptied file holds no setting of the user's: the defaults shown in its place are none
  // either, and it stays empty until one is changed. A missing file is made with them.
  if (loose.Line != 0 || before != 0 || DataFile.CutLine != 0 || cutHeader.Line != 0 ||
      DataFile.IsBlankFile) {
    IsReadWhole = false;
  }
  if (DataFile.IsBlankFile && !IsLayoutReported) {
    IsLayoutReported = true;
    Report(file + " is empty: every setting takes its default" + kKeptFileText, 0);
  }
  if ((loose.Line != 0 || before != 0) && !IsLayoutReported) {
    IsLayoutReported = true;
    // A deleted first header leaves its lines in front of every section, read by nothing.
    if (before != 0) {
      Report(file +
                 (before == 1 ? " line 1 stands" : " lines 1 to " + IntToStr(before) + " stand") +
                 " before any section header and " + (before == 1 ? "is" : "are") +
                 " not read; the window shows defaults in " + (before == 1 ? "its" : "their") +
                 " place" + kKeptFileText,
             1);
    }
    if (loose.Line != 0) {
      Report(file + " line " + IntToStr(loose.Line) + ": '" + loose.Header +
                 "' is no section header of a line of its own; what stands on its line is not "
                 "read, the window shows defaults in its place" +
                 kKeptFileText,
             loose.Line);
    }
  }
  // A file cut off behind a header holds nothing of that section or any behind it: no reader
  // meets the cut, and every one of them gave its defaults without a word.
  if (cutHeader.Line != 0 && !IsCutReported) {
    IsCutReported = true;
    Report(file + " line " + IntToStr(cutHeader.Line) + ": the file is cut off behind '" +
               cutHeader.Header + "'" + kNotHeldText + kKeptFileText,
           cutHeader.Line);
  }
  if (!found) return std::nullopt;
  // The first header counts; a second one's lines were read by nothing and said by nothing. A
  // save rewrites only the first, so its lines stay where they are.
  const std::vector<TDataFile::TRepeatedSection>& repeats = DataFile.RepeatedSections;
  for (size_t repeat = 0; repeat < repeats.size(); ++repeat) {
    const std::string lines = LinesText(repeats[repeat].Line, repeats[repeat].LastLine);
    Report(file + " " + lines + ": '[" + section + "]' is given " +
               (repeat == 0 ? "a second time" : "once more") + " and is not read",
           repeats[repeat].Line);
  }
  FoundSections.push_back(section);
  HeaderLines[section] = DataFile.SectionHeaderLine;
  // What the file held behind the header is not there: the empty section is no user's choice,
  // and its rows take their defaults without a word of their own.
  const bool isCut = SameText(cutHeader.Header, "[" + section + "]");
  if (isCut) NoteKept(section);
  return TSectionReader(*this, section, cost, isCut);
}

template <class TTarget>
bool TSettingsFile::LoadSection(const std::string& section, TSettingsTable<TTarget> fields,
                                TTarget& target) {
  std::optional<TSectionReader> reader = FindSection(section);
  if (!reader) return false;
  reader->Read(fields, target).Apply();
  reader->NameUnreadLines();
  return true;
}

std::string TSettingsLoadResult::Text() const {
  std::string text;
  for (const std::string& problem : Problems) text += (text.empty() ? "" : " - ") + problem;
  return text;
}

void TSettingsLoadResult::Insert(const std::string& problem, const TSettingsPlace& place) {
  Places.resize(Problems.size());  // the problems a caller appended have no place
  size_t at = Problems.size();
  std::optional<size_t> behindSameFile;
  for (size_t i = 0; i < Places.size(); ++i) {
    if (!Places[i] || Places[i]->File != place.File) continue;
    if (Places[i]->Line > place.Line) {
      at = i;
      behindSameFile.reset();
      break;
    }
    behindSameFile = i + 1;
  }
  if (behindSameFile) at = *behindSameFile;
  Problems.insert(Problems.begin() + static_cast<std::ptrdiff_t>(at), problem);
  Places.insert(Places.begin() + static_cast<std::ptrdiff_t>(at), place);
}

// Several loads read one file: a problem of the whole file (a loose header) is said once.
void TSettingsLoadResult::Add(const TSettingsLoadResult& later) {
  for (size_t i = 0; i < later.Problems.size(); ++i) {
    const std::string& problem = later.Problems[i];
    if (std::find(Problems.begin(), Problems.end(), problem) != Problems.end()) continue;
    if (i < later.Places.size() && later.Places[i]) {
      Insert(problem, *later.Places[i]);
    } else {
      Problems.push_back(problem);
    }
  }
}

void TSettingsFile::Report(const std::string& problem, int32_t fileLine) {
  Result.Insert(problem, {FileName, fileLine});
  if (DebugOutput) DebugOutput(problem);
}

void TSettingsFile::Report(const std::string& problem, const std::string& section,
                           int32_t sectionLine) {
  const auto header = HeaderLines.find(section);
  Report(problem, header == HeaderLines.end() ? TSettingsPlace::kAfterEveryLine
                                              : header->second + sectionLine);
}

// ---- The tables --------------------------------------------------------------------------------

using K = TSettingsKind;
static const TSettingsValue kTrue = true;
static const TSettingsValue kFalse = false;
static const TSettingsValue kEmpty = std::string();
static TSettingsValue Text(const char* text) { return std::string(text); }
static TSettingsValue TimeOfDay(int hour) { return TDateTime(hour / 24.0); }
static constexpr std::nullopt_t kKeep = std::nullopt;
static constexpr std::monostate kConstant{};

// The field `member` of a table's target, as the function a row keeps.
#define SETTINGS_FIELD(TTarget, member) \
  [](TTarget & t) -> auto& { return t.member; }
#define HUB(member) SETTINGS_FIELD(TDataFactory, member)

static const TSettingsField<TDataFactory> kCommon[] = {
    {"UserID", K::Text, HUB(InterfaceSystem.UserID), Text("XXX")},
    {"MapFileName", K::Text, HUB(InterfaceMap.MapFileName), kEmpty},
    {"IndexUnit", K::Integer, HUB(InterfaceSystem.IndexUnit), 0},
    {"IndexMagnetic", K::Integer, HUB(InterfaceSystem.IndexMagnetic), 0},
    {"IndexDefAngle", K::Integer, HUB(InterfaceSystem.IndexDefAngle), 0},
    {"constant", K::Boolean, kConstant, kFalse},
    {"SailNo", K::Text, HUB(InterfaceSystem.SailNo), kEmpty},
    {"Helm", K::Text, HUB(InterfaceSystem.Helm), kEmpty},
    {"Polar", K::Text, HUB(InterfaceSystem.Polar), kEmpty},
};

// A section of its own: the budget moves no line of the sections older files hold.
static const TSettingsField<TDataFactory> kGRIB[] = {
    {"GRIBMemoryBudgetMB", K::Integer, HUB(InterfaceSystem.GRIBMemoryBudgetMB), 0},
};

// The loader puts the default folders under the root in place first; an empty line keeps them.
static const TSettingsField<TDataFactory> kHotFolder[] = {
    {"HotFolderRivulet", K::TextNotEmpty, HUB(InterfaceMeasured.HotFolderRivulet), kKeep},
    {"HotFolderDrogue", K::TextNotEmpty, HUB(InterfaceMeasured.HotFolderDrogue), kKeep},
    {"HotFolderExpedition", K::TextNotEmpty, HUB(InterfaceMeasured.HotFolderExpedition), kKeep},
    {"HotFolderNMEA0183", K::TextNotEmpty, HUB(InterfaceMeasured.HotFolderNMEA0183), kKeep},
};

static const TSettingsField<TDataFactory> kHotFiles[] = {
    {"HotFileRivulet", K::Text, HUB(InterfaceMeasured.HotFileRivulet),
     Text("MeasurementLogFile.txt")},
    {"HotFileDrogue", K::Text, HUB(InterfaceMeasured.HotFileDrogue), Text("Drogue.WCT")},
    {"HotFileExpedition", K::Text, HUB(InterfaceMeasured.HotFileExpedition), kEmpty},
    {"HotFileNMEA0183", K::Text, HUB(InterfaceMeasured.HotFileNMEA0183), kEmpty},
};

// Year to minute are required (LoadDate), so only the seconds have a default.
#define DATE_PART(member) SETTINGS_FIELD(TSettingsDateParts, member)
static const TSettingsField<TSettingsDateParts> kDate[] = {
    {"Year", K::Integer, DATE_PART(Year), kKeep},
    {"Month", K::Integer, DATE_PART(Month), kKeep},
    {"Day", K::Integer, DATE_PART(Day), kKeep},
    {"Hour", K::Integer, DATE_PART(Hour), kKeep},
    {"Minute", K::Integer, DATE_PART(Minute), kKeep},
    {"constant", K::Boolean, kConstant, kFalse},
    {"Second", K::Integer, DATE_PART(Second), 0},
};

static const TSettingsField<TDataFactory> kMeasurements[] = {
    {"MeasuredCurrentDataOrder", K::IntegerList, HUB(InterfaceMeasured.MeasuredCurrentDataOrder),
     TListInteger{0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"MeasuredCurrentDataFormat", K::IntegerList, HUB(InterfaceMeasured.MeasuredCurrentDataFormat),
     TListInteger(11, 0)},
    {"GPSBased", K::Boolean, HUB(InterfaceGPS.GPSBased), kTrue},
    {"GPSMagnetic", K::Boolean, HUB(InterfaceGPS.GPSMagnetic), kTrue},
};

static const TSettingsField<TDataFactory> kCourse[] = {
    {"constant", K::Boolean, kConstant, kFalse},
};

static const TSettingsValue kWindowFrom = TInterfaceAnalytics::kWindowFromS;
static const TSettingsValue kWindowTo = TInterfaceAnalytics::kWindowToS;
static const TSettingsField<TDataFactory> kAnalytics[] = {
    {"StripWindActive", K::Boolean, HUB(InterfaceAnalytics.StripWindActive), kFalse},
    {"StripWindTime", K::Integer, HUB(InterfaceAnalytics.StripWindTime), 0},
    {"constant", K::Integer, kConstant, 0},
    {"constant", K::Integer, kConstant, 0},
    {"StripWindPositionIndex", K::Integer, HUB(InterfaceAnalytics.StripWindPositionIndex), 2},
    {"StripCurrentsActive", K::Boolean, HUB(InterfaceAnalytics.StripCurrentsActive), kFalse},
    {"StripCurrentsTime", K::Integer, HUB(InterfaceAnalytics.StripCurrentsTime), 0},
    {"constant", K::Integer, kConstant, 0},
    {"StripCurrentsFetchIndex", K::Integer, HUB(InterfaceAnalytics.StripCurrentsFetchIndex), 1},
    {"StripCurrentsPositionIndex", K::Integer, HUB(InterfaceAnalytics.StripCurrentsPositionIndex),
     2},
    {"StripPositionMouse.Lon", K::Single, HUB(InterfaceAnalytics.StripPositionMouse.Lon), 0.0f},
    {"StripPositionMouse.Lat", K::Single, HUB(InterfaceAnalytics.StripPositionMouse.Lat), 0.0f},
    {"StripWindFrom", K::SecondsOfDay, HUB(InterfaceAnalytics.StripWindFrom), kWindowFrom},
    {"StripWindTo", K::SecondsOfDay, HUB(InterfaceAnalytics.StripWindTo), kWindowTo},
    {"StripCurrentsFrom", K::SecondsOfDay, HUB(InterfaceAnalytics.StripCurrentsFrom), kWindowFrom},
    {"StripCurrentsTo", K::SecondsOfDay, HUB(InterfaceAnalytics.StripCurrentsTo), kWindowTo},
    {"StripJumbosActive", K::Boolean, HUB(InterfaceAnalytics.StripJumbosActive), kFalse},
    {"StripJumbosTime", K::Integer, HUB(InterfaceAnalytics.StripJumbosTime), 0},
    {"StripJumbosFrom", K::SecondsOfDay, HUB(InterfaceAnalytics.StripJumbosFrom), kWindowFrom},
    {"StripJumbosTo", K::SecondsOfDay, HUB(InterfaceAnalytics.StripJumbosTo), kWindowTo},
    {"StripXJumbosActive", K::Boolean, HUB(InterfaceAnalytics.StripXJumbosActive), kFalse},
    {"StripXJumbosTime", K::Integer, HUB(InterfaceAnalytics.StripXJumbosTime), 0},
    {"StripXJumbosFrom", K::SecondsOfDay, HUB(InterfaceAnalytics.StripXJumbosFrom), kWindowFrom},
    {"StripXJumbosTo", K::SecondsOfDay, HUB(InterfaceAnalytics.StripXJumbosTo), kWindowTo},
};

static const TSettingsField<TDataFactory> kLight[] = {
    {"MultiBoat", K::Boolean, HUB(InterfaceLight.MultiBoat), kTrue},
    {"EditPolars", K::Boolean, HUB(InterfaceLight.EditPolars), kTrue},
    {"Tracking", K::Boolean, HUB(InterfaceLight.Tracking), kTrue},
    {"CurrentsMeasurements", K::Boolean, HUB(InterfaceLight.CurrentsMeasurements), kTrue},
    {"WindMeasurements", K::Boolean, HUB(InterfaceLight.WindMeasurements), kTrue},
    {"GRIBWind", K::Boolean, HUB(InterfaceLight.GRIBWind), kTrue},
    {"WindPatterns", K::Boolean, HUB(InterfaceLight.WindPatterns), kTrue},
    {"GRIBCurrents", K::Boolean, HUB(InterfaceLight.GRIBCurrents), kTrue},
    {"ModelCurrents", K::Boolean, HUB(InterfaceLight.ModelCurrents), kTrue},
    {"SynthCurrents", K::Boolean, HUB(InterfaceLight.SynthCurrents), kTrue},
    {"RoutingMethod", K::Boolean, HUB(InterfaceLight.RoutingMethod), kTrue},
    {"MapSettings", K::Boolean, HUB(InterfaceLight.MapSettings), kTrue},
    {"TideTables", K::Boolean, HUB(InterfaceLight.TideTables), kTrue},
    {"StripCharts", K::Boolean, HUB(InterfaceLight.StripCharts), kTrue},
};

// The loader sets the date and the three times to today and the current time of day first.
#define PRINTER(member) SETTINGS_FIELD(TInterfacePrinter, member)
static const TSettingsField<TInterfacePrinter> kPrintManager[] = {
    {"DateLOC", K::Date, PRINTER(DateLOC), kKeep},
    {"TimeSingleLOC", K::Time, PRINTER(TimeSingleLOC), kKeep},
    {"TimeStartLOC", K::Time, PRINTER(TimeStartLOC), kKeep},
    {"TimeEndLOC", K::Time, PRINTER(TimeEndLOC), kKeep},
    {"Interval", K::Integer, PRINTER(Interval), 3},
    {"PrintSingle", K::Boolean, PRINTER(PrintSingle), kTrue},
    {"PrintSeries", K::Boolean, PRINTER(PrintSeries), kFalse},
    {"PrintBeatRun", K::Boolean, PRINTER(PrintBeatRun), kTrue},
    {"PrintSingleLeg", K::Boolean, PRINTER(PrintSingleLeg), kTrue},
    {"PrintAllLegs", K::Boolean, PRINTER(PrintAllLegs), kTrue},
    {"PrintRouting", K::Boolean, PRINTER(PrintRouting), kTrue},
    {"PrintMarks", K::Boolean, PRINTER(PrintMarks), kTrue},
    {"IndexBoat", K::Integer, PRINTER(IndexBoat), 0},
    {"IndexSingleLeg", K::Integer, PRINTER(IndexSingleLeg), 0},
};

#define COACH(member) HUB(InterfaceCoachBoat.member)
#define TRACKS(member) HUB(InterfaceTracks.member)
static const TSettingsField<TDataFactory> kMapSettingsMap[] = {
    {"MapZoom", K::Single, HUB(InterfaceMap.MapZoom), 1.0f},
    {"MapCenter.Lon", K::Single, HUB(InterfaceMap.MapCenter.Lon), 10801.0f},
    {"MapCenter.Lat", K::Single, HUB(InterfaceMap.MapCenter.Lat), 5401.0f},
    {"MapAreaOpenWaters.P1.Lon", K::Single, HUB(InterfaceMap.MapAreaOpenWaters.P1.Lon), 0.0f},
    {"MapAreaOpenWaters.P1.Lat", K::Single, HUB(InterfaceMap.MapAreaOpenWaters.P1.Lat), 0.0f},
    {"MapAreaOpenWaters.P2.Lon", K::Single, HUB(InterfaceMap.MapAreaOpenWaters.P2.Lon), 5.0f},
    {"MapAreaOpenWaters.P2.Lat", K::Single, HUB(InterfaceMap.MapAreaOpenWaters.P2.Lat), 3.0f},
    {"MapScaleCurrent", K::Single, HUB(InterfaceMap.MapScaleCurrent), 1.0f},
    {"DisplayCurrentVektors", K::Boolean, COACH(DisplayCurrentVektors), kFalse},
    {"DisplayCurrentTime", K::Boolean, COACH(DisplayCurrentTime), kFalse},
    {"DisplayCurrentDate", K::Boolean, COACH(DisplayCurrentDate), kFalse},
    {"DisplayCurrentAll", K::Boolean, COACH(DisplayCurrentAll), kTrue},
    {"DisplayCurrentDay", K::Boolean, COACH(DisplayCurrentDay), kFalse},
    {"DisplayCurrentDayTime", K::Boolean, COACH(DisplayCurrentDayTime), kFalse},
    {"DisplayCurrentHWTime", K::Boolean, COACH(DisplayCurrentHWTime), kFalse},
    {"IndexCurrentDayTime", K::Integer, COACH(IndexCurrentDayTime), 1},
    {"IndexCurrentHWTime", K::Integer, COACH(IndexCurrentHWTime), 1},
    {"DisplayCurrentSpeedLimit", K::Boolean, COACH(DisplayCurrentSpeedLimit), kFalse},
    {"IndexCurrentSpeedLimit", K::Integer, COACH(IndexCurrentSpeedLimit), 1},
    {"MapZoomSpeedIndex", K::Integer, HUB(InterfaceMap.MapZoomSpeedIndex), 6},
    {"DisplayWindBarbs", K::Boolean, COACH(DisplayWindBarbs), kTrue},
    {"DisplayCoachBoats", K::Boolean, COACH(DisplayCoachBoats), kTrue},
    {"DisplayWindFrom", K::Boolean, COACH(DisplayWindFrom), kFalse},
    {"DisplayCurrentValue", K::Boolean, COACH(DisplayCurrentValue), kFalse},
    {"IndexCurrentTWSFrom", K::Integer, COACH(IndexCurrentTWSFrom), 0},
    {"IndexCurrentTWSTo", K::Integer, COACH(IndexCurrentTWSTo), 3},
    {"IndexCurrentTWAFrom", K::Integer, COACH(IndexCurrentTWAFrom), 0},
    {"IndexCurrentTWATo", K::Integer, COACH(IndexCurrentTWATo), 71},
    {"DisplayCurrentTWS", K::Boolean, COACH(DisplayCurrentTWS), kFalse},
    {"DisplayCurrentTWA", K::Boolean, COACH(DisplayCurrentTWA), kFalse},
    {"FilterShowTracks", K::Boolean, TRACKS(FilterShowTracks), kFalse},
    {"FilterAllTracks", K::Boolean, TRACKS(FilterAllTracks), kTrue},
    {"FilterTracksOfClass", K::Boolean, TRACKS(FilterTracksOfClass), kFalse},
    {"FilterStartBox", K::Boolean, TRACKS(FilterStartBox), kFalse},
    {"FilterSyncStartBox", K::Boolean, TRACKS(FilterSyncStartBox), kFalse},
    {"FilterStartBoxIndex", K::Integer, TRACKS(FilterStartBoxIndex), 3},
    {"constant", K::Integer, kConstant, 0},
    {"FilterClass", K::Text, TRACKS(FilterClass), kEmpty},
    {"FilterCutTracksBefore", K::Boolean, TRACKS(FilterCutTracksBefore), kFalse},
    {"DisplayWindTo", K::Boolean, COACH(DisplayWindTo), kFalse},
    {"DisplayWindAvgIndex", K::Integer, COACH(DisplayWindAvgIndex), 0},
    {"DisplayTimeFrom", K::Time, COACH(DisplayTimeFrom), TimeOfDay(10)},
    {"DisplayTimeTo", K::Time, COACH(DisplayTimeTo), TimeOfDay(18)},
    {"constant", K::Boolean, kConstant, kTrue},
    {"FilterCutTracksAfter", K::Boolean, TRACKS(FilterCutTracksAfter), kFalse},
    {"FilterCutTracksBeforeTime", K::Time, TRACKS(FilterCutTracksBeforeTime), TimeOfDay(9)},
    {"FilterCutTracksAfterTime", K::Time, TRACKS(FilterCutTracksAfterTime), TimeOfDay(18)},
    {"constant", K::Integer, kConstant, 0},
};

static const TSettingsField<TDataFactory> kMapSettingsRouting[] = {
    {"IndexBoat", K::Integer, HUB(IndexBoat), 0},
    {"TimeStepIndex", K::Integer, HUB(InterfaceRouting.TimeStepIndex), 2},
    {"IndexTimeStepBoats", K::Integer, HUB(InterfaceRouting.IndexTimeStepBoats), 3},
};

#define BOAT_ROUTING(member) SETTINGS_FIELD(TSettingsBoat, Factory.InterfaceRouting.member[t.Boat])
#define WIND_FIELD(member) \
  SETTINGS_FIELD(TSettingsBoat, Factory.InterfaceCoachBoat.ListWindField.Items(t.Boat).member)
#define CURRENT_FIELD(member) \
  SETTINGS_FIELD(TSettingsBoat, Factory.InterfaceCoachBoat.ListCurrentField.Items(t.Boat).member)
// RunRouting's default depends on the boat: the loader sets it first and a missing line keeps it.
static const TSettingsField<TSettingsBoat> kMapSettingsRoutingBoat[] = {
    {"TrueWindSpeed", K::Single, BOAT_ROUTING(TrueWindSpeed), 12.0f},
    {"TrueWindAngle", K::Single, BOAT_ROUTING(TrueWindAngle), 45.0f},
    {"TrueWindGrid", K::Integer, BOAT_ROUTING(TrueWindGrid), 13},
    {"GRIBWindGrid", K::Integer, BOAT_ROUTING(GRIBWindGrid), 13},
    {"WindField.GridArea", K::Integer, WIND_FIELD(GridArea), 2},
    {"WindField.CenterArea", K::Integer, WIND_FIELD(CenterArea), 0},
    {"WindField.DimensionArea", K::Integer, WIND_FIELD(DimensionArea), 3},
    {"ModelCurrentGrid", K::Integer, BOAT_ROUTING(ModelCurrentGrid), 4},
    {"GRIBCurrentGrid", K::Integer, BOAT_ROUTING(GRIBCurrentGrid), 4},
    {"SynthCurrentGrid", K::Integer, BOAT_ROUTING(SynthCurrentGrid), 4},
    {"CurrentField.GridArea", K::Integer, CURRENT_FIELD(GridArea), 4},
    {"CurrentField.CenterArea", K::Integer, CURRENT_FIELD(CenterArea), 1},
    {"CurrentField.DimensionArea", K::Integer, CURRENT_FIELD(DimensionArea), 3},
    {"CurrentField.DisplayNumeric", K::Boolean, CURRENT_FIELD(DisplayNumeric), kFalse},
    {"CurrentField.DisplayMeasured", K::Boolean, CURRENT_FIELD(DisplayMeasured), kFalse},
    {"RunRouting", K::Boolean, BOAT_ROUTING(RunRouting), kKeep},
    {"FormerPolarName", K::Text, SETTINGS_FIELD(TSettingsBoat, FormerPolarName), kEmpty},
    {"DrawLaylines", K::Boolean, BOAT_ROUTING(DrawLaylines), kTrue},
    {"DrawSmallBoats", K::Boolean, BOAT_ROUTING(DrawSmallBoats), kTrue},
    {"DrawFinalTack", K::Boolean, BOAT_ROUTING(DrawFinalTack), kTrue},
    {"DrawAllLegs", K::Boolean, BOAT_ROUTING(DrawAllLegs), kFalse},
    {"DrawRouting", K::Boolean, BOAT_ROUTING(DrawRouting), kTrue},
    {"IndexMethodBeat", K::Integer, BOAT_ROUTING(IndexMethodBeat), 0},
    {"IndexMethodRun", K::Integer, BOAT_ROUTING(IndexMethodRun), 0},
    {"IndexMethodReach", K::Integer, BOAT_ROUTING(IndexMethodReach), 0},
    {"SynthCurrentTimePattern", K::Integer, BOAT_ROUTING(SynthCurrentTimePattern), 3},
    {"WindField.AdjustTime", K::InvertedFlag, WIND_FIELD(AdjustTime), kTrue},
    {"CurrentField.AdjustTime", K::InvertedFlag, CURRENT_FIELD(AdjustTime), kTrue},
};

static const TSettingsField<TSettingsBoat> kMapSettingsGRIBWind[] = {
    {"GRIBWindFile", K::Text, SETTINGS_FIELD(TSettingsBoat, GRIBFile),
     Text(TInterfaceRouting::kNoFile)},
};

static const TSettingsField<TSettingsBoat> kMapSettingsGRIBCurrent[] = {
    {"GRIBCurrentFile", K::Text, SETTINGS_FIELD(TSettingsBoat, GRIBFile),
     Text(TInterfaceRouting::kNoFile)},
    {"GRIBCurrentTimeShift", K::Integer, BOAT_ROUTING(GRIBCurrentTimeShift), 6},
    {"GRIBCurrentSpeedChange", K::Integer, BOAT_ROUTING(GRIBCurrentSpeedChange), 10},
};

static const TSettingsField<TDataFactory> kMapSettingsCourseArea[] = {
    {"AName", K::Text, HUB(InterfaceCourse.ListCourseArea.AName), kEmpty},
    {"AOwnerKey", K::Text, HUB(InterfaceCourse.ListCourseArea.AOwnerKey), kEmpty},
    {"ARegion", K::Text, HUB(InterfaceCourse.ListCourseArea.ARegion), kEmpty},
};

static const TSettingsField<TDataFactory> kMapSettingsSettings[] = {
    {"MapBoatSizeRouting", K::Integer, HUB(InterfaceMap.MapBoatSizeRouting), 2},
    {"MapBoatSizeTracks", K::Integer, HUB(InterfaceMap.MapBoatSizeTracks), 2},
    {"IndexMethodAccuracy", K::Integer, HUB(InterfaceRouting.IndexMethodAccuracy), 0},
    {"FilterTracksCurrents", K::Boolean, TRACKS(FilterTracksCurrents), kFalse},
    {"FilterTracksCurrentsIndex", K::Integer, TRACKS(FilterTracksCurrentsIndex), 2},
    {"IndexMethodWindShift", K::Integer, HUB(InterfaceRouting.IndexMethodWindShift), 0},
    {"FilterTracksBowLineIndex", K::Integer, TRACKS(FilterTracksBowLineIndex), 1},
    {"MapListBoundary.AName", K::Text, HUB(InterfaceMap.MapListBoundary.AName), kEmpty},
    {"MapListBoundary.AOwnerKey", K::Text, HUB(InterfaceMap.MapListBoundary.AOwnerKey), kEmpty},
    {"MapListBoundary.ARegion", K::Text, HUB(InterfaceMap.MapListBoundary.ARegion), kEmpty},
    {"FilterTracksBowLine", K::Boolean, TRACKS(FilterTracksBowLine), kFalse},
};

static const TSettingsField<TPolars> kMapSettingsPolar[] = {
    {"IsActive", K::Boolean, SETTINGS_FIELD(TPolars, IsActive), kFalse},
    {"AName", K::Text, SETTINGS_FIELD(TPolars, AName), kEmpty},
    {"AOwnerKey", K::Text, SETTINGS_FIELD(TPolars, AOwnerKey), kEmpty},
};

static const TSettingsField<TDataFactory> kMapSettingsCourseType[] = {
    {"CourseType", K::Integer, HUB(InterfaceCourse.CourseType), 1},
};

static const TSettingsField<TSettingsCourseLayout> kMapSettingsCourseLayout[] = {
    {"Parameters", K::Text, SETTINGS_FIELD(TSettingsCourseLayout, Parameters), kEmpty},
    {"WayPoints", K::Text, SETTINGS_FIELD(TSettingsCourseLayout, WayPoints), kEmpty},
    {"Marks", K::Text, SETTINGS_FIELD(TSettingsCourseLayout, Marks), kEmpty},
};

// The loader sets both to the current local date-time first.
static const TSettingsField<TDataFactory> kPrinterDateTime[] = {
    {"DateTimeLOC", K::DateTime, HUB(InterfaceTime.DateTimeLOC), kKeep},
    {"DateTimeGMT", K::DateTime, HUB(InterfaceTime.DateTimeGMT), kKeep},
};

static const TSettingsField<TDataFactory> kPrinterMap[] = {
    {"MapZoom", K::Single, HUB(InterfaceMap.MapZoom), 1.0f},
    {"MapCenter.Lon", K::Single, HUB(InterfaceMap.MapCenter.Lon), 10801.0f},
    {"MapCenter.Lat", K::Single, HUB(InterfaceMap.MapCenter.Lat), 5401.0f},
};

static const TSettingsField<TDataFactory> kPrinterCourse[] = {
    {"IndexLeg", K::Integer, HUB(IndexLeg), 0},
    {"IndexBoat", K::Integer, HUB(IndexBoat), 0},
    {"CourseType", K::Integer, HUB(InterfaceCourse.CourseType), 1},
    {"CourseIndexBias", K::Integer, HUB(InterfaceCourse.CourseIndexBias), 10},
    {"CourseMarksPreView", K::Text, HUB(InterfaceCourse.CourseMarksPreView), kEmpty},
    {"RoutingLegs", K::Integer, HUB(InterfaceRouting.RoutingLegs), 0},
};

static const TSettingsField<TDataFactory> kPrinterBoat[] = {
    {"RoutingIndexBoat", K::Integer, HUB(InterfaceRouting.IndexBoat), 0},
};

static const TSettingsField<TSettingsBoat> kPrinterDisplay[] = {
    {"DrawAllLegs", K::Boolean, BOAT_ROUTING(DrawAllLegs), kFalse},
    {"RoutingInTime", K::Boolean, BOAT_ROUTING(RoutingInTime), kFalse},
    {"RunRouting", K::Boolean, BOAT_ROUTING(RunRouting), kFalse},
    {"DrawRouting", K::Boolean, BOAT_ROUTING(DrawRouting), kFalse},
};

static const TSettingsField<TSettingsBoat> kPrinterLegCount[] = {
    {"LegCount", K::Integer, SETTINGS_FIELD(TSettingsBoat, LegCount), 0},
};

static const TSettingsField<TSettingsBoat> kPrinterRunRouting[] = {
    {"RunRouting", K::Boolean, BOAT_ROUTING(RunRouting), kFalse},
};

// The loader sets both start times of a new leg to the current local date-time first.
#define LEG(member) SETTINGS_FIELD(TRoutingLeg, member)
static const TSettingsValue kZeroPolar = TPolar{};
static const TSettingsValue kNoCourse = TBestCourse{};
static const TSettingsField<TRoutingLeg> kPrinterLeg[] = {
    {"Valid", K::Boolean, LEG(Valid), kFalse},
    {"TypeOfCourse", K::Integer, LEG(TypeOfCourse), 0},
    {"StartTimeGMT", K::DateTime, LEG(StartTimeGMT), kKeep},
    {"StartTimeLOC", K::DateTime, LEG(StartTimeLOC), kKeep},
    {"TimeBestCourse", K::Single, LEG(TimeBestCourse), 0.0f},
    {"TimeLayLineLeft", K::Single, LEG(TimeLayLineLeft), 0.0f},
    {"TimeLayLineRight", K::Single, LEG(TimeLayLineRight), 0.0f},
    {"BestCourse", K::BestCourse, LEG(BestCourse), kNoCourse},
    {"LayLineLeft", K::BestCourse, LEG(LayLineLeft), kNoCourse},
    {"LayLineRight", K::BestCourse, LEG(LayLineRight), kNoCourse},
    {"ListBoats", K::ListBoats, LEG(ListBoats), TListBoats{}},
    {"FinalPoint.Lon", K::Single, LEG(FinalPoint.Lon), 0.0f},
    {"FinalPoint.Lat", K::Single, LEG(FinalPoint.Lat), 0.0f},
    {"FinalTackPoint.Lon", K::Single, LEG(FinalTackPoint.Lon), 0.0f},
    {"FinalTackPoint.Lat", K::Single, LEG(FinalTackPoint.Lat), 0.0f},
    {"FinalTackCourse", K::Single, LEG(FinalTackCourse), 0.0f},
    {"VMGAvg", K::Single, LEG(VMGAvg), 0.0f},
    {"VMGMin", K::Single, LEG(VMGMin), 0.0f},
    {"VMGMax", K::Single, LEG(VMGMax), 0.0f},
    {"WindStart", K::Polar, LEG(WindStart), kZeroPolar},
    {"WindCenter", K::Polar, LEG(WindCenter), kZeroPolar},
    {"WindFinish", K::Polar, LEG(WindFinish), kZeroPolar},
    {"CurrentStart", K::Polar, LEG(CurrentStart), kZeroPolar},
    {"CurrentCenter", K::Polar, LEG(CurrentCenter), kZeroPolar},
    {"CurrentFinish", K::Polar, LEG(CurrentFinish), kZeroPolar},
    {"CurrentWindShiftStart", K::Single, LEG(CurrentWindShiftStart), 0.0f},
    {"CurrentWindShiftCenter", K::Single, LEG(CurrentWindShiftCenter), 0.0f},
    {"CurrentWindShiftFinish", K::Single, LEG(CurrentWindShiftFinish), 0.0f},
};

TSettingsTable<TDataFactory> SettingsCommonFields() { return kCommon; }
TSettingsTable<TDataFactory> SettingsHotFolderFields() { return kHotFolder; }
TSettingsTable<TDataFactory> SettingsHotFilesFields() { return kHotFiles; }
TSettingsTable<TSettingsDateParts> SettingsDateFields() { return kDate; }
TSettingsTable<TDataFactory> SettingsMeasurementsFields() { return kMeasurements; }
TSettingsTable<TDataFactory> SettingsCourseFields() { return kCourse; }
TSettingsTable<TDataFactory> SettingsAnalyticsFields() { return kAnalytics; }
TSettingsTable<TDataFactory> SettingsGRIBFields() { return kGRIB; }
TSettingsTable<TDataFactory> LightFields() { return kLight; }
TSettingsTable<TInterfacePrinter> PrintManagerFields() { return kPrintManager; }
TSettingsTable<TDataFactory> MapSettingsMapFields() { return kMapSettingsMap; }
TSettingsTable<TDataFactory> MapSettingsRoutingFields() { return kMapSettingsRouting; }
TSettingsTable<TSettingsBoat> MapSettingsRoutingBoatFields() { return kMapSettingsRoutingBoat; }
TSettingsTable<TDataFactory> MapSettingsCourseAreaFields() { return kMapSettingsCourseArea; }
TSettingsTable<TDataFactory> MapSettingsSettingsFields() { return kMapSettingsSettings; }
TSettingsTable<TSettingsBoat> MapSettingsGRIBWindFields() { return kMapSettingsGRIBWind; }
TSettingsTable<TSettingsBoat> MapSettingsGRIBCurrentFields() { return kMapSettingsGRIBCurrent; }
TSettingsTable<TPolars> MapSettingsPolarFields() { return kMapSettingsPolar; }
TSettingsTable<TDataFactory> MapSettingsCourseTypeFields() { return kMapSettingsCourseType; }
TSettingsTable<TSettingsCourseLayout> MapSettingsCourseLayoutFields() {
  return kMapSettingsCourseLayout;
}
TSettingsTable<TDataFactory> PrinterDateTimeFields() { return kPrinterDateTime; }
TSettingsTable<TDataFactory> PrinterMapFields() { return kPrinterMap; }
TSettingsTable<TDataFactory> PrinterCourseFields() { return kPrinterCourse; }
TSettingsTable<TDataFactory> PrinterBoatFields() { return kPrinterBoat; }
TSettingsTable<TSettingsBoat> PrinterDisplayFields() { return kPrinterDisplay; }
TSettingsTable<TSettingsBoat> PrinterLegCountFields() { return kPrinterLegCount; }
TSettingsTable<TSettingsBoat> PrinterRunRoutingFields() { return kPrinterRunRouting; }
TSettingsTable<TRoutingLeg> PrinterLegFields() { return kPrinterLeg; }

#undef LEG
#undef TRACKS
#undef COACH
#undef CURRENT_FIELD
#undef WIND_FIELD
#undef BOAT_ROUTING
#undef PRINTER
#undef DATE_PART
#undef HUB
#undef SETTINGS_FIELD

// ---- The targets the tables use ----------------------------------------------------------------

#define SETTINGS_TARGET(TTarget)                                                                 \
  template void ApplySettingsDefaults<TTarget>(TSettingsTable<TTarget>, TTarget&);               \
  template TSettingsValue SettingsFieldValue<TTarget>(const TSettingsField<TTarget>&, TTarget&); \
  template void SetSettingsFieldValue<TTarget>(const TSettingsField<TTarget>&,                   \
                                               const TSettingsValue&, TTarget&);                 \
  template struct TStagedRows<TTarget>;                                                          \
  template TStagedRows<TTarget> TSectionReader::Read<TTarget>(TSettingsTable<TTarget>, TTarget&, \
                                                              size_t);                           \
  template void TSettingsFile::WriteRows<TTarget>(TSettingsTable<TTarget>, TTarget&, size_t);    \
  template bool TSettingsFile::LoadSection<TTarget>(const std::string&, TSettingsTable<TTarget>, \
                                                    TTarget&);
SETTINGS_TARGET(TDataFactory)
SETTINGS_TARGET(TSettingsDateParts)
SETTINGS_TARGET(TInterfacePrinter)
SETTINGS_TARGET(TSettingsBoat)
SETTINGS_TARGET(TPolars)
SETTINGS_TARGET(TSettingsCourseLayout)
SETTINGS_TARGET(TRoutingLeg)
#undef SETTINGS_TARGET
