#include "data/CTDataFile.h"

#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

static constexpr long double kSingleScale = 1000000.0L;

static bool IsHeaderLine(const std::string& line) { return !line.empty() && line[0] == '['; }

TDataFile::TDataFile() {
  ListLinesNoFlags.CaseSensitive = false;
  ListSection.CaseSensitive = false;
  List.CaseSensitive = false;
  ListLines.CaseSensitive = false;
}

bool TDataFile::Read(const std::string& fileName) {
  Mode = 0;
  Clear();
  try {
    if (FileExists(fileName)) {
      List.LoadFromFile(fileName);
      return true;
    }
    // A missing file reads as an empty one, and stays missing: only reading it (a dialog
    // listing its sections) once left empty files behind in the data folders. A folder of
    // that name is no file at all.
    return !ExtractFileName(fileName).empty() && !DirectoryExists(fileName);
  } catch (const std::exception&) {
    Clear();
    return false;
  }
}

bool TDataFile::ReadLines(const std::string& fileName) {
  ListLines.Clear();
  try {
    if (FileExists(fileName)) ListLines.LoadFromFile(fileName);
    return true;
  } catch (const std::exception&) {
    ListLines.Clear();
    return false;
  }
}

void TDataFile::Write(const std::string& fileName) { List.SaveToFile(fileName); }

void TDataFile::WriteLines(const std::string& fileName) { ListLines.SaveToFile(fileName); }

void TDataFile::Clear() {
  List.Clear();
  ListLines.Clear();
}

std::string TDataFile::ReadString(int32_t index) const {
  if (index < 0 || index >= List.Count()) return "";
  return List[index];
}

int32_t TDataFile::GetCountList() const { return List.Count(); }

std::string TDataFile::GetListValue(int32_t index) const { return List.Strings(index); }

int32_t TDataFile::FindHeader(const std::string& name) const {
  return List.IndexOf("[" + name + "]");
}

int32_t TDataFile::SectionEnd(int32_t header) const {
  int32_t end = header + 1;
  while (end < List.Count() && !IsHeaderLine(List[end])) ++end;
  return end;
}

int32_t TDataFile::DeleteLines(const std::function<bool(int32_t)>& drop) {
  TStringList kept;
  kept.CaseSensitive = List.CaseSensitive;
  for (int32_t i = 0; i < List.Count(); ++i) {
    if (!drop(i)) kept.Add(List[i]);
  }
  const int32_t removed = List.Count() - kept.Count();
  List = std::move(kept);
  return removed;
}

void TDataFile::TakeSection(int32_t header, const std::string& fileName,
                            const std::string& section) {
  ListSection.Clear();
  IndexSection = 0;
  for (int32_t i = header + 1; i < List.Count() && !IsHeaderLine(List[i]); ++i) {
    ListSection.Add(List[i]);
  }
  SectionFileName = ExtractFileName(fileName);
  SectionName = section;
}

bool TDataFile::ReadSection(const std::string& fileName, const std::string& section) {
  ListSection.Clear();
  IndexSection = 0;
  if (!Read(fileName)) return false;
  const int32_t header = FindHeader(section);
  if (header < 0) return false;
  TakeSection(header, fileName, section);
  return true;
}

EConvertError TDataFile::SectionLineError(int32_t sectionLine, const std::string& what) const {
  return EConvertError(SectionFileName + " [" + SectionName + "] line " + IntToStr(sectionLine) +
                       ": " + what);
}

void TDataFile::ReadSections(const std::string& fileName, TStringList& sections) {
  sections.Clear();
  if (Read(fileName)) ListHeaders(sections);
}

void TDataFile::ListHeaders(TStringList& sections) const {
  for (int32_t i = 0; i < List.Count(); ++i) {
    const std::string& line = List[i];
    if (!IsHeaderLine(line)) continue;
    const size_t close = line.find(']');
    sections.Add(close == std::string::npos ? std::string() : line.substr(1, close - 1));
  }
}

std::optional<int32_t> TDataFile::ReadEachSection(
    const std::string& fileName, const std::function<void(int32_t, const std::string&)>& read) {
  TStringList sections;
  if (!Read(fileName)) return std::nullopt;
  ListHeaders(sections);
  // The first header line of each text, compared as ReadSection's search compares (SameText).
  std::unordered_map<std::string, int32_t> firstHeader;
  for (int32_t i = 0; i < List.Count(); ++i) {
    if (IsHeaderLine(List[i])) firstHeader.emplace(UpperCase(List[i]), i);
  }
  // Each body is built once and lent to read: a file naming one long section thousands of times
  // must not copy that body again for each (64 KB of such a file once took 15 s).
  std::unordered_map<int32_t, TStringList> bodies;
  TStringList* last = nullptr;
  for (int32_t s = 0; s < sections.Count(); ++s) {
    const auto header = firstHeader.find(UpperCase("[" + sections[s] + "]"));
    if (header == firstHeader.end()) continue;
    auto [entry, isNew] = bodies.try_emplace(header->second);
    TStringList& body = entry->second;
    if (isNew) {
      body.CaseSensitive = ListSection.CaseSensitive;
      for (int32_t i = header->second + 1; i < List.Count() && !IsHeaderLine(List[i]); ++i) {
        body.Add(List[i]);
      }
    }
    std::swap(ListSection, body);
    IndexSection = 0;
    SectionFileName = ExtractFileName(fileName);
    SectionName = sections[s];
    read(s, sections[s]);  // what it throws leaves the section's body in ListSection
    std::swap(ListSection, body);
    last = &body;
  }
  // Moved, not copied: the bodies go with this call, and a copy of a long last body was a third
  // list of its lines.
  if (last != nullptr) ListSection = std::move(*last);
  return sections.Count();
}

void TDataFile::WriteSection(const std::string& value) {
  const int32_t header = FindHeader(value);
  if (header < 0) {
    List.Add("[" + value + "]");
    Mode = 0;
    return;
  }
  Index = header + 1;
  const int32_t end = SectionEnd(header);
  DeleteLines([&](int32_t i) { return i >= Index && i < end; });
  Mode = Index == List.Count() ? 0 : 1;
}

// ---- Section readers ---------------------------------------------------------------------------

const std::string* TDataFile::NextSectionLine() {
  const int32_t line = IndexSection++;
  if (line < 0 || line >= ListSection.Count()) return nullptr;
  return &ListSection[line];
}

std::string TDataFile::ReadSectionString(const std::string& fault) {
  const std::string* line = NextSectionLine();
  return line ? *line : fault;
}

bool TDataFile::ReadSectionBoolean(bool fault) {
  const std::string* line = NextSectionLine();
  return line ? StrToBool(*line) : fault;
}

int32_t TDataFile::ReadSectionInteger(int32_t fault) {
  const std::string* line = NextSectionLine();
  return line ? StrToInt(*line) : fault;
}

float TDataFile::ReadSectionSingle(float fault) {
  const std::string* line = NextSectionLine();
  if (!line) return fault;
  // One narrowing, after the division: narrowing the millionths first (600500000 is no Single)
  // and the quotient again would read 600.5 back as 600.49994.
  const auto value = static_cast<float>(static_cast<long double>(StrToFloat(*line)) / kSingleScale);
  // A value no Single holds ("2e222") would be stored as infinity and never written again.
  if (!std::isfinite(value)) throw EConvertError("'" + *line + "' is no Single value");
  return value;
}

TDateTime TDataFile::ReadSectionDate(TDateTime fault) {
  const std::string* line = NextSectionLine();
  return line ? StrToDate(*line) : fault;
}

TDateTime TDataFile::ReadSectionTime(TDateTime fault) {
  const std::string* line = NextSectionLine();
  return line ? StrToTime(*line) : fault;
}

TDateTime TDataFile::ReadSectionDateTime(TDateTime fault) {
  const std::string* line = NextSectionLine();
  return line ? StrToDateTime(*line) : fault;
}

TMinutes TDataFile::ReadSectionMinutes() {
  TMinutes minutes;
  minutes.Lon = ReadSectionSingle(0.0f);
  minutes.Lat = ReadSectionSingle(0.0f);
  return minutes;
}

TPolar TDataFile::ReadSectionPolar() {
  TPolar polar;
  polar.Betrag = ReadSectionSingle(0.0f);
  polar.Winkel = ReadSectionSingle(0.0f);
  return polar;
}

void TDataFile::ReadSectionArrayInteger(std::vector<int32_t>& arrayInteger,
                                        const std::string& fault) {
  std::string line = ReadSectionString(fault);
  if (line.empty()) line = fault;
  const TStringList values = SplitStrict(line, ';');
  const TStringList defaults = SplitStrict(fault, ';');
  std::vector<int32_t> result(static_cast<size_t>(defaults.Count()));
  for (int32_t i = 0; i < defaults.Count(); ++i) {
    result[static_cast<size_t>(i)] = StrToInt(i < values.Count() ? values[i] : defaults[i]);
  }
  arrayInteger = std::move(result);
}

int64_t TDataFile::ReadInt64(int32_t index) const {
  if (index < 0 || index >= List.Count()) return 0;
  return StrToInt64(List[index]);
}

// ---- Value writers -----------------------------------------------------------------------------

void TDataFile::PutLine(const std::string& line) {
  if (Mode == 0) {
    List.Add(line);
    return;
  }
  List.Insert(Index, line);
  ++Index;
}

void TDataFile::WriteString(const std::string& value) { PutLine(value); }

void TDataFile::WriteString(int32_t index, const std::string& value) {
  List.SetStrings(index, value);
}

void TDataFile::WriteBoolean(bool value) { PutLine(value ? "-1" : "0"); }

void TDataFile::WriteInteger(int32_t value) { PutLine(IntToStr(value)); }

void TDataFile::WriteInt64(int64_t value) { PutLine(IntToStr(value)); }

void TDataFile::WriteSingle(float value) {
  // A Single times 10^6 is exact in extended precision, so only the final rounding happens here.
  const long double millionths = std::roundl(static_cast<long double>(value) * kSingleScale);
  constexpr long double kInt64Limit = 9.2e18L;
  if (std::fabs(millionths) < kInt64Limit) {
    PutLine(IntToStr(static_cast<int64_t>(millionths)));
    return;
  }
  PutLine(FloatToStrF(millionths, ffFixed, 18, 0));
}

void TDataFile::WriteMinutes(const TMinutes& value) {
  WriteSingle(value.Lon);
  WriteSingle(value.Lat);
}

void TDataFile::WritePolar(const TPolar& value) {
  WriteSingle(static_cast<float>(value.Betrag));
  WriteSingle(static_cast<float>(value.Winkel));
}

void TDataFile::WriteDate(TDateTime value) { PutLine(DateToStr(value)); }

void TDataFile::WriteTime(TDateTime value) { PutLine(TimeToStr(value)); }

void TDataFile::WriteDateTime(TDateTime value) { PutLine(DateTimeToStr(value)); }

void TDataFile::WriteArrayInteger(const std::vector<int32_t>& arrayInteger) {
  std::string line;
  for (size_t i = 0; i < arrayInteger.size(); ++i) {
    if (i > 0) line += ';';
    line += IntToStr(arrayInteger[i]);
  }
  PutLine(line);
}

void TDataFile::WriteData(const TPolar& value) { ListLines.Add(StringTools.Format(value)); }

void TDataFile::WritePosition(const TMinutes& value) {
  ListLines.Add(StringTools.Format(value, 1));
}
