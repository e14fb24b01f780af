#include "data/CTDataFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

static constexpr long double kSingleScale = 1000000.0L;

static bool IsUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

static bool IsHeaderLine(std::string_view line) { return !line.empty() && line[0] == '['; }

// The name ReadSections gives for a header line: up to the first "]", empty without one.
static std::string HeaderName(std::string_view line) {
  const size_t close = line.find(']');
  return close == std::string_view::npos ? std::string() : std::string(line.substr(1, close - 1));
}

// The last line of text, without its line end.
static std::string_view LastLine(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.ends_with('\r')) text.remove_suffix(1);
  const size_t lastBreak = text.find_last_of("\r\n");
  return text.substr(lastBreak == std::string_view::npos ? 0 : lastBreak + 1);
}

// Where the body that begins at text[begin] ends: at the next header line, or the text's end.
static size_t BodyEnd(std::string_view text, size_t begin) {
  for (size_t at = begin; at < text.size(); at = PastBreak(text, LineEnd(text, at))) {
    if (text[at] == '[') return at;
  }
  return text.size();
}

TDataFile::TDataFile() {
  ListLinesNoFlags.CaseSensitive = false;
  List.CaseSensitive = false;
  ListLines.CaseSensitive = false;
}

std::shared_ptr<const std::string> TDataFile::LoadText(const std::string& fileName) {
  Mode = 0;
  Clear();
  try {
    if (FileExists(fileName)) {
      return std::make_shared<const std::string>(DecodeText(LoadBytes(fileName)));
    }
    // A missing file reads as an empty one, and stays missing: only reading it (a dialog
    // listing its sections) once left empty files behind in the data folders. A folder of
    // that name is no file at all.
    if (!ExtractFileName(fileName).empty() && !DirectoryExists(fileName)) {
      return std::make_shared<const std::string>();
    }
  } catch (const std::exception&) {
  }
  return nullptr;
}

int32_t TDataFile::ForEachHeader(
    std::string_view text, const std::function<void(std::string_view, size_t, int32_t)>& take) {
  int32_t line = 0;
  for (size_t at = 0; at < text.size(); ++line) {
    const size_t end = LineEnd(text, at);
    const size_t next = std::min(PastBreak(text, end), text.size());
    if (text[at] == '[') take(text.substr(at, end - at), next, line);
    at = next;
  }
  return line;
}

// Every writer ends each line with a line end.
static bool EndsInsideALine(std::string_view text) {
  return !text.empty() && text.back() != '\n' && text.back() != '\r';
}

static constexpr std::string_view kCRLF = "\r\n";

bool TDataFile::Read(const std::string& fileName) {
  LastLineCut = false;
  LineBreak = "\n";
  const std::shared_ptr<const std::string> text = LoadText(fileName);
  if (!text) return false;
  try {
    List.SetText(*text);
    LastLineCut = EndsInsideALine(*text);
    const size_t firstBreak = text->find('\n');
    if (firstBreak != std::string::npos && firstBreak > 0 && (*text)[firstBreak - 1] == '\r') {
      LineBreak = kCRLF;
    }
    return true;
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

std::string TDataFile::TextToWrite() const {
  std::string text = List.Text();
  if (LineBreak == "\n") return text;
  std::string ended;
  ended.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    if (c == '\n') {
      ended += LineBreak;
    } else {
      ended += c;
    }
  }
  return ended;
}

void TDataFile::Write(const std::string& fileName) { SaveBytes(fileName, TextToWrite()); }

void TDataFile::WriteCut(const std::string& fileName) {
  std::string text = TextToWrite();
  if (text.ends_with(LineBreak)) text.resize(text.size() - LineBreak.size());
  SaveBytes(fileName, text);
}

void TDataFile::WriteLines(const std::string& fileName) { ListLines.SaveToFile(fileName); }

void TDataFile::Clear() {
  LineBreak = "\n";
  List.Clear();
  ListLines.Clear();
}

void TDataFile::RefuseCutFile(const std::string& fileName) {
  std::string bytes;
  try {
    bytes = LoadBytes(fileName);
  } catch (const std::exception&) {
    return;
  }
  if (!EndsInsideALine(bytes)) return;
  throw CutFileError(fileName, TTextLines(DecodeText(bytes)).Count());
}

EConvertError TDataFile::CutFileError(const std::string& fileName, int32_t line) {
  return EConvertError(ExtractFileName(fileName) + " line " + IntToStr(line) +
                       ": the file is cut off inside this line");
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

void TDataFile::TakeSection(const std::string& fileName, const std::string& section) {
  IndexSection = 0;
  SectionFileName = ExtractFileName(fileName);
  SectionName = section;
}

// A header line as ReadSections shows it when it gives no section: up to its first "]", or the
// whole line where only blanks follow it ("[GRIB]" alone would name a header that is fine), at
// most kLooseHeaderShown characters and no broken character.
static std::string ShownHeader(std::string_view line) {
  const size_t close = line.find(']');
  const bool blanksBehind = close != line.npos && Trim(std::string(line.substr(close + 1))).empty();
  const std::string_view shown =
      close == line.npos || blanksBehind ? line : line.substr(0, close + 1);
  size_t cut = std::min(shown.size(), TDataFile::kLooseHeaderShown);
  while (cut < shown.size() && cut > 0 && IsUtf8Continuation(shown[cut])) --cut;
  return std::string(shown.substr(0, cut));
}

// The last line (from 1) that is not blank of the body that begins at text[begin], behind the
// header on line headerLine; headerLine itself for a blank body.
static int32_t LastFilledLine(std::string_view text, size_t begin, int32_t headerLine) {
  int32_t last = headerLine;
  int32_t line = headerLine;
  for (size_t at = begin; at < text.size() && text[at] != '[';
       at = PastBreak(text, LineEnd(text, at))) {
    ++line;
    if (!IsBlank(text.substr(at, LineEnd(text, at) - at))) last = line;
  }
  return last;
}

bool TDataFile::ReadSection(const std::string& fileName, const std::string& section) {
  ListSection.Clear();
  IndexSection = 0;
  SectionHeaderLine = 0;
  SectionEndsCut = false;
  LooseHeader = {};
  LinesBeforeHeader = 0;
  RepeatedSections.clear();
  IsBlankFile = false;
  CutLine = 0;
  CutHeader = {};
  const std::shared_ptr<const std::string> text = LoadText(fileName);
  if (!text) return false;
  // A missing file reads as an empty one too, but is no file the user has emptied.
  IsBlankFile = text->find_first_not_of(" \t\r\n") == std::string::npos && FileExists(fileName);
  const std::string wanted = "[" + section + "]";
  std::optional<size_t> body;
  std::optional<size_t> firstHeader;
  const int32_t lines =
      ForEachHeader(*text, [&](std::string_view line, size_t bodyBegin, int32_t at) {
        if (!firstHeader) {
          firstHeader = static_cast<size_t>(line.data() - text->data());
          LinesBeforeHeader = at;
        }
        if (body && SameText(line, wanted)) {
          RepeatedSections.push_back({at + 1, LastFilledLine(*text, bodyBegin, at + 1)});
        }
        if (!body && SameText(line, wanted)) {
          body = bodyBegin;
          SectionHeaderLine = at + 1;
        }
        // More than "[name]" on a header line, or no "]": no section of any name begins there.
        const size_t close = line.find(']');
        if (LooseHeader.Line == 0 && (close == line.npos || close + 1 != line.size())) {
          LooseHeader = {at + 1, ShownHeader(line)};
        }
      });
  if (EndsInsideALine(*text)) CutLine = lines;
  // Every writer gives each section its lines: a header alone on the file's last line, with or
  // without its line end, is where the file was cut off.
  const std::string_view last = LastLine(*text);
  if (IsHeaderLine(last) && last.find(']') + 1 == last.size()) {
    CutHeader = {lines, std::string(last)};
  }
  if (!firstHeader) LinesBeforeHeader = lines;
  if (Trim(text->substr(0, firstHeader.value_or(text->size()))).empty()) LinesBeforeHeader = 0;
  if (!body) return false;
  const size_t end = BodyEnd(*text, *body);
  ListSection = TTextLines(text, *body, end);
  SectionEndsCut = end == text->size() && end > *body && EndsInsideALine(*text);
  TakeSection(fileName, section);
  return true;
}

EConvertError TDataFile::SectionLineError(int32_t sectionLine, const std::string& what) const {
  return EConvertError(SectionFileName + " [" + SectionName + "] line " + IntToStr(sectionLine) +
                       ": " + what);
}

// Why line held + 1 of a section holding held lines is missing.
static std::string MissingLineText(int32_t held) {
  return held == 0 ? std::string("missing (the section is empty)")
                   : "missing (the section ends after line " + IntToStr(held) + ")";
}

void TDataFile::RequireSectionLines(int32_t count) const {
  const int32_t held = ListSection.Count();
  if (held < count) throw SectionLineError(held + 1, MissingLineText(held));
}

void TDataFile::RequireLastSectionLines(int32_t count) const {
  const int32_t held = FileEnd.LastSectionLines;
  if (held < count) throw SectionLineError(held + 1, MissingLineText(held));
}

// A header with more on its line (a file run together on one line) gives no section: its values
// would be lost without a word.
void TDataFile::RefuseLooseHeader(const std::string& fileName) const {
  if (LooseHeader.Line == 0) return;
  throw EConvertError(ExtractFileName(fileName) + " line " + IntToStr(LooseHeader.Line) + ": '" +
                      LooseHeader.Header + "' is no section header of a line of its own");
}

void TDataFile::ReadSections(const std::string& fileName, TStringList& sections) {
  sections.Clear();
  const std::shared_ptr<const std::string> text = LoadText(fileName);
  if (!text) return;
  ForEachHeader(*text,
                [&](std::string_view line, size_t, int32_t) { sections.Add(HeaderName(line)); });
}

std::optional<int32_t> TDataFile::ReadEachSection(
    const std::string& fileName, const std::function<void(int32_t, const std::string&)>& read) {
  FileEnd = {};
  LooseHeader = {};
  const std::shared_ptr<const std::string> text = LoadText(fileName);
  if (!text) return std::nullopt;
  // The first header line of each text, compared as ReadSection's search compares (SameText).
  // The headers are walked twice rather than listed: a file of millions of short header lines
  // made a list as long.
  std::unordered_map<std::string, size_t> firstBody;
  ForEachHeader(*text, [&](std::string_view line, size_t bodyBegin, int32_t) {
    firstBody.emplace(UpperCase(std::string(line)), bodyBegin);
  });
  // Each body is taken once and lent to read: a file naming one long section thousands of times
  // must not walk that body again for each (64 KB of such a file once took 15 s).
  std::unordered_map<size_t, TTextLines> bodies;
  TTextLines* last = nullptr;
  int32_t s = 0;
  int32_t lastHeader = -1;
  const int32_t lines = ForEachHeader(*text, [&](std::string_view line, size_t, int32_t at) {
    lastHeader = at;
    const int32_t index = s++;
    const std::string name = HeaderName(line);
    const auto header = firstBody.find(UpperCase("[" + name + "]"));
    if (header == firstBody.end()) {
      if (LooseHeader.Line == 0) LooseHeader = {at + 1, ShownHeader(line)};
      return;
    }
    auto [entry, isNew] = bodies.try_emplace(header->second);
    TTextLines& body = entry->second;
    if (isNew) body = TTextLines(text, header->second, BodyEnd(*text, header->second));
    std::swap(ListSection, body);
    TakeSection(fileName, name);
    read(index, name);  // what it throws leaves the section's body in ListSection
    std::swap(ListSection, body);
    last = &body;
  });
  // Moved, not copied: the bodies go with this call.
  if (last != nullptr) ListSection = std::move(*last);
  FileEnd = {lines, lines - lastHeader - 1};
  return s;
}

std::optional<std::vector<std::string>> TDataFile::SectionBody(const std::string& section) const {
  const int32_t header = FindHeader(section);
  if (header < 0) return std::nullopt;
  std::vector<std::string> body;
  const int32_t end = SectionEnd(header);
  body.reserve(static_cast<size_t>(end - header - 1));
  for (int32_t line = header + 1; line < end; ++line) body.push_back(List[line]);
  return body;
}

void TDataFile::RemoveSection(const std::string& section) {
  const int32_t header = FindHeader(section);
  if (header < 0) return;
  const int32_t end = SectionEnd(header);
  DeleteLines([&](int32_t i) { return i >= header && i < end; });
}

void TDataFile::MoveSectionToEnd(const std::string& section) {
  const int32_t header = FindHeader(section);
  if (header < 0) return;
  const int32_t end = SectionEnd(header);
  std::vector<std::string> block;
  for (int32_t line = header; line < end; ++line) block.push_back(List[line]);
  RemoveSection(section);
  for (const std::string& line : block) List.Add(line);
}

void TDataFile::WriteSectionBody(const std::string& section,
                                 const std::vector<std::string>& lines) {
  WriteSection(section);
  for (const std::string& line : lines) PutLine(line);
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

std::optional<std::string> TDataFile::NextSectionLine() {
  const int32_t line = IndexSection++;
  if (line < 0 || line >= ListSection.Count()) return std::nullopt;
  return ListSection[line];
}

std::string TDataFile::ReadSectionString(const std::string& fault) {
  const std::optional<std::string> line = NextSectionLine();
  return line ? *line : fault;
}

bool TDataFile::ReadSectionBoolean(bool fault) {
  const std::optional<std::string> line = NextSectionLine();
  return line ? StrToBool(*line) : fault;
}

int32_t TDataFile::ReadSectionInteger(int32_t fault) {
  const std::optional<std::string> line = NextSectionLine();
  return line ? StrToInt(*line) : fault;
}

float TDataFile::ReadSectionSingle(float fault) {
  const std::optional<std::string> line = NextSectionLine();
  if (!line) return fault;
  // One narrowing, after the division: narrowing the millionths first (600500000 is no Single)
  // and the quotient again would read 600.5 back as 600.49994.
  const auto value = static_cast<float>(static_cast<long double>(StrToFloat(*line)) / kSingleScale);
  // A value no Single holds ("2e222") would be stored as infinity and never written again.
  if (!std::isfinite(value)) throw EConvertError("'" + *line + "' is no Single value");
  return value;
}

TDateTime TDataFile::ReadSectionDate(TDateTime fault) {
  const std::optional<std::string> line = NextSectionLine();
  return line ? StrToDate(*line) : fault;
}

TDateTime TDataFile::ReadSectionTime(TDateTime fault) {
  const std::optional<std::string> line = NextSectionLine();
  return line ? StrToTime(*line) : fault;
}

TDateTime TDataFile::ReadSectionDateTime(TDateTime fault) {
  const std::optional<std::string> line = NextSectionLine();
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
