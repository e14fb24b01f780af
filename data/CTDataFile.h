#pragma once
// The program's own sectioned text file: "[name]" header lines, then one value per line in a fixed
// order without keys. Every settings file, course file and measured-current file goes through it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CTFileLines.h"
#include "core/CTStringTools.h"
#include "core/CTTypes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

/// Reads and writes one sectioned text file at a time. Not shared between threads: every user
/// (and every worker) owns its instance.
class TDataFile {
 public:
  TDataFile();
  TDataFile(const TDataFile&) = delete;
  TDataFile& operator=(const TDataFile&) = delete;

  // ---- Loading and saving (full paths) -------------------------------------------------------

  /// Empties List and ListLines and loads the file into List. A missing file with a non-empty
  /// file-name part counts as loaded and empty; it is not created. False on any error (lists
  /// stay empty). Always sets Mode to 0.
  bool Read(const std::string& fileName);
  /// Empties ListLines and loads the file into it; a missing file gives an empty list and True.
  /// False on a load error.
  bool ReadLines(const std::string& fileName);
  /// Saves List through an atomic write, its lines ended as those of the file Read loaded last.
  /// Throws EFOpenError or EWriteError; the old file stays.
  void Write(const std::string& fileName);
  /// Saves List as Write does, but without a line end behind the last line: a file cut off inside
  /// its last line stays cut there.
  void WriteCut(const std::string& fileName);
  /// Saves ListLines the same way.
  void WriteLines(const std::string& fileName);
  /// Empties List and ListLines; Write then ends lines with "\n".
  void Clear();
  /// Throws CutFileError of the file's last line when that line has no line end: every writer
  /// ends each line with one, so the file was cut off inside it and its last value is only the
  /// front of one. A file that cannot be read is left to the readers, whose results say so.
  static void RefuseCutFile(const std::string& fileName);
  /// The EConvertError of a file cut off inside its line `line` (from 1).
  static EConvertError CutFileError(const std::string& fileName, int32_t line);
  /// Line index of List; empty when index is not below the line count (or negative).
  std::string ReadString(int32_t index) const;
  /// Number of lines of List.
  int32_t GetCountList() const;
  /// Line index of List; throws EListError when out of range.
  std::string GetListValue(int32_t index) const;

  // ---- Sections ------------------------------------------------------------------------------

  /// Reads the file (a missing one as Read takes it) and takes the body of "[section]" (header
  /// found ignoring letter case, first one counts) into ListSection; resets the read cursor.
  /// False when not found. List and ListLines are left empty and Mode 0: the file is not loaded
  /// into List, whose string a line made a file of empty lines cost 32 bytes a byte.
  bool ReadSection(const std::string& fileName, const std::string& section);
  /// Names of all header lines in file order: the text between "[" and the first "]" (or the end
  /// of a line that has no "]"). Empty when the file cannot be loaded.
  void ReadSections(const std::string& fileName, TStringList& sections);
  /// ReadSections, then per name in that order what ReadSection of the name would do, calling
  /// read(index, name) for each name found, but with the file loaded once and each header found
  /// at once: a file of many sections takes time in step with its size, not its square. What
  /// read throws goes through. Gives the number of header lines (read is not called for one
  /// whose "[name]" is found nowhere, such as a header without "]"); nothing when the file
  /// cannot be loaded.
  std::optional<int32_t> ReadEachSection(
      const std::string& fileName,
      const std::function<void(int32_t index, const std::string& name)>& read);
  /// An EConvertError for line sectionLine (from 1) of the section last found by ReadSection or
  /// ReadEachSection, naming the file and the section as the settings loaders do:
  /// "<file name> [<section>] line <n>: <what>".
  EConvertError SectionLineError(int32_t sectionLine, const std::string& what) const;
  /// What read() gives; an EConvertError of it becomes SectionLineError of its message and of
  /// sectionLine, or without one of the line the cursor of the section readers passed last (the
  /// damaged one).
  template <class TRead>
  auto ReadSectionLines(TRead&& read, std::optional<int32_t> sectionLine = std::nullopt) {
    try {
      return read();
    } catch (const EConvertError& error) {
      throw SectionLineError(sectionLine.value_or(std::max(IndexSection, 1)), error.Message());
    }
  }
  /// Throws the SectionLineError of the first of count lines missing from the section found
  /// last ("missing (the section ends after line 2)"); nothing when it holds count lines.
  void RequireSectionLines(int32_t count) const;
  /// The same for the section behind the last header line of the file ReadEachSection read last,
  /// counted in the file: the file's end took the lines it lacks.
  void RequireLastSectionLines(int32_t count) const;
  /// Throws an EConvertError naming the file and the first header line that gave no section
  /// (LooseHeader); nothing when every header gave its section.
  void RefuseLooseHeader(const std::string& fileName) const;
  /// The body lines of "[section]" in List (its first header, letter case ignored); nothing when
  /// List has no such header.
  std::optional<std::vector<std::string>> SectionBody(const std::string& section) const;
  /// Removes "[section]" and its body from List; nothing when List has no such header.
  void RemoveSection(const std::string& section);
  /// Moves "[section]" and its body behind every other line of List; nothing when List has no
  /// such header.
  void MoveSectionToEnd(const std::string& section);
  /// WriteSection(section), then lines as its body.
  void WriteSectionBody(const std::string& section, const std::vector<std::string>& lines);
  /// Prepares the loaded List for writing the body of section value: an existing body is removed
  /// and the following writes go to its place; a new section is appended at the end.
  void WriteSection(const std::string& value);

  /// Loads the file, removes "[section]" and its body when found and saves the file. Nothing
  /// when the file cannot be loaded or has no such section; a save error is raised.
  void DeleteSection(const std::string& fileName, const std::string& section);
  /// Copies "[section]" of file A into file B (replacing a section of that name or appended).
  /// Nothing when A lacks the section or B cannot be loaded; a save error is raised.
  void CopySection(const std::string& fileNameA, const std::string& fileNameB,
                   const std::string& section);
  /// Header lines longer than two characters without their first and last character.
  void GetListSections(const std::string& fileName, TStringList& listSections);

  // ---- Section readers: the next body line, or fault when none is left. The cursor advances in
  // both cases. Bad text throws EConvertError after the cursor has moved past the line. --------

  std::string ReadSectionString(const std::string& fault);
  /// "0" false, any other integer true, "True"/"False".
  bool ReadSectionBoolean(bool fault);
  int32_t ReadSectionInteger(int32_t fault);
  /// The line is millionths of the value.
  float ReadSectionSingle(float fault);
  /// The short date format of FormatSettings.
  TDateTime ReadSectionDate(TDateTime fault);
  /// The long time format of FormatSettings.
  TDateTime ReadSectionTime(TDateTime fault);
  /// Short date, optionally a blank and the long time.
  TDateTime ReadSectionDateTime(TDateTime fault);
  /// Two Single lines, Lon then Lat (minutes of arc); 0 for a missing one.
  TMinutes ReadSectionMinutes();
  /// Two Single lines, Betrag then Winkel (radians); 0 for a missing one.
  TPolar ReadSectionPolar();
  /// The next line split at ";" (an empty or missing line counts as fault). The result has as
  /// many elements as fault has values; values of the line beyond that are dropped.
  void ReadSectionArrayInteger(std::vector<int32_t>& arrayInteger, const std::string& fault);
  /// Line index of List (not of the section) as a 64-bit integer; 0 when index is beyond the end.
  int64_t ReadInt64(int32_t index) const;

  // ---- Value writers: one line each at the write position (see Mode) -------------------------

  void WriteString(const std::string& value);
  /// Replaces line index of List; throws EListError when out of range.
  void WriteString(int32_t index, const std::string& value);
  /// "-1" or "0".
  void WriteBoolean(bool value);
  void WriteInteger(int32_t value);
  /// Decimal integer at the write position.
  void WriteInt64(int64_t value);
  /// Value times 1,000,000 rounded half away from zero, as plain decimal digits.
  void WriteSingle(float value);
  /// Two Single lines: Lon, then Lat.
  void WriteMinutes(const TMinutes& value);
  /// Two Single lines: Betrag, then Winkel, each narrowed to single precision.
  void WritePolar(const TPolar& value);
  void WriteDate(TDateTime value);
  void WriteTime(TDateTime value);
  /// Short date, a blank and the long time; the time is left out at exactly midnight.
  void WriteDateTime(TDateTime value);
  /// All values on one line joined by ";".
  void WriteArrayInteger(const std::vector<int32_t>& arrayInteger);

  // ---- Single lines of List (loaded by Read, saved by Write) ---------------------------------

  /// Whether a line equals value (letter case ignored).
  bool Exists(const std::string& value) const;
  /// Whether a line begins with the first count characters of value (letter case counts).
  bool Exists(const std::string& value, int32_t count) const;
  /// Index of the first line equal to value (letter case ignored); -1 when none.
  int32_t GetIndex(const std::string& value) const;
  /// GetIndex(flag + value).
  int32_t GetIndex(const std::string& value, const std::string& flag) const;
  /// Index of the first line beginning with flag and the first count characters of value.
  int32_t GetIndex(const std::string& value, const std::string& flag, int32_t count) const;
  /// Index of the first line beginning with the first count characters of value (letter case
  /// counts); -1 when none.
  int32_t GetIndex(const std::string& value, int32_t count) const;
  /// Removes line index; throws EListError when out of range.
  void Delete(int32_t index);
  /// Puts flag in front of line index unless it begins with it already.
  void Delete(int32_t index, const std::string& flag);
  /// Removes a leading flag from line index.
  void Recover(int32_t index, const std::string& flag);
  /// Line index becomes value; throws EListError when out of range.
  void Replace(int32_t index, const std::string& value);
  /// Removes every empty line.
  void DeleteBlank();
  /// Keeps only the first of the lines that begin with the same first count characters.
  void DeleteDubletts(int32_t count);
  /// Loads the file, drops every blank line and saves it when a line went.
  void ValidateMeasuredData(const std::string& fileName);

  // ---- Lists of records in a section ------------------------------------------------------------

  /// One line per event: EventTimeBase; the three begin and length times as "hh:nn:ss" with the
  /// time separator; EventType; EventSpeedLinear; EventAngleLinear; EventPeriod;
  /// EventSpeedPeriodic; EventAnglePeriodic. IsLoaded and IsEdited are not written.
  void WriteListWindEvent(const TPatternWind& patternWind);
  /// Replaces ListEvents by one event per line of the section (the cursor must stand at its first
  /// line). Throws EConvertError for a line without ten ";"-separated fields or with a bad field;
  /// patternWind is then unchanged.
  void ReadListWindEvent(TPatternWind& patternWind);
  /// Replaces ListAreas by one area per section line "Lat x 1000;Lon x 1000;Diameter;Name". Throws
  /// EConvertError for a line with fewer than four fields or a bad number; the group is then
  /// unchanged. The other members of the group are not touched.
  void ReadListCourseAreas(TTAreasGroup& areasGroup);
  /// The point count, then per point Lon, Lat, SailingAngle, AttackAngle, WindAngle (Single lines),
  /// TackSide (Integer) and SailingTime (Single).
  void WriteBestCourse(const TBestCourse& bestCourse);
  /// Reads what WriteBestCourse wrote; a missing value reads as 0 and the members that are not
  /// stored keep what the element held. Throws EConvertError for a bad line or a count that is
  /// negative or larger than the section; bestCourse is then unchanged.
  void ReadBestCourse(TBestCourse& bestCourse);
  /// The boat count, then per boat Lon, Lat, SailingAngle, AttackAngle (Single) and TackSide.
  void WriteListBoats(const TListBoats& listBoats);
  /// Reads what WriteListBoats wrote, as ReadBestCourse does.
  void ReadListBoats(TListBoats& listBoats);

  // ---- Merges of a line file with its cloud copy, and the coach-boat owner file -----------------

  /// Merges the local line file into its cloud copy (a missing copy counts as empty): a record
  /// whose key (its first 34 characters behind an optional "X") the copy lacks is appended, one
  /// that differs replaces the copy's line; either way published with its hide mark set to "0".
  /// Saves the copy when it changed and says so; false, nothing written, when a file cannot be
  /// loaded. A save error is raised.
  bool CopyLinesLocalToCloud(const std::string& fileNameLocal, const std::string& fileNameCloud);
  /// Merges the cloud copy into the local line file: records the local file lacks are appended, a
  /// deletion mark "X" of the copy is taken over; nothing else changes. Saves the local file when
  /// it changed and says so; false when a file cannot be loaded. A save error is raised.
  bool CopyLinesCloudToLocal(const std::string& fileNameCloud, const std::string& fileNameLocal);
  /// Reads the owner file (characters 1-11 the scrambled owner key, the rest the boat name or
  /// "unknown") into ownerKey and ownerValue; ownerIndex is the last entry whose key is the
  /// scrambled form of accountText, the user's plain 11-digit owner key (0 when none). A missing
  /// or unreadable file gives empty lists. Blank lines are no entries; a line that does not begin
  /// with 11 digits is none either, and its number (from 1) is among those returned.
  std::vector<int64_t> LoadCoachBoatIDs(const std::string& fileName, const std::string& accountText,
                                        int32_t& ownerIndex, TListString& ownerKey,
                                        TListString& ownerValue);
  /// Writes the owner file from ListLines: from its third line on, each line holds a four-character
  /// prefix, the plain 11-digit owner key and the name. False, the old file kept, when an entry is
  /// malformed or the file cannot be written.
  bool SaveCoachBoatIDs(const std::string& fileName);

  // ---- Second-list lines (ListLines only) ----------------------------------------------------

  /// Appends the data-file text of the vector to ListLines.
  void WriteData(const TPolar& value);
  /// Appends the geographic text of the position to ListLines.
  void WritePosition(const TMinutes& value);

  /// The end of the file ReadEachSection read last: its lines, and those behind its last header
  /// line (all of them when it has none).
  struct TFileEnd {
    int32_t Lines = 0;
    int32_t LastSectionLines = 0;
  };
  TFileEnd FileEnd;
  /// The first header line of the file ReadSection or ReadEachSection read last that gave no
  /// section: more than "[name]" on its line (a file run together on one line), or no "]". Line
  /// (from 1) is 0 when every header gave its section; Header is the line up to its first "]" (the
  /// whole line where only blanks follow it), at most kLooseHeaderShown characters. ReadEachSection takes a header whose "[name]" stands on a
  /// line of its own elsewhere in the file for a section.
  struct TLooseHeader {
    int32_t Line = 0;
    std::string Header;
  };
  static constexpr size_t kLooseHeaderShown = 24;
  TLooseHeader LooseHeader;
  int32_t Mode = 0;  ///< 0: writes append to List; 1: writes insert at Index
  int32_t Index = 0;  ///< write position of mode 1 (0-based line of List)
  int32_t IndexSection = 0;  ///< read cursor: next line of ListSection
  /// The file line (from 1) of the header of the section ReadSection found last; 0 when none.
  int32_t SectionHeaderLine = 0;
  /// The lines before the first header line of the file ReadSection read last (all of them
  /// without one), when any of them is not blank; else 0. No section holds them.
  int32_t LinesBeforeHeader = 0;
  /// A later header of the section ReadSection found last, which the first one hides: its line
  /// and the last line of its body that is not blank (both from 1).
  struct TRepeatedSection {
    int32_t Line = 0;
    int32_t LastLine = 0;
  };
  std::vector<TRepeatedSection> RepeatedSections;
  /// Whether the file ReadSection read last is there and holds nothing but blanks.
  bool IsBlankFile = false;
  /// Whether the file Read loaded last ends inside its last line (no line end after it).
  bool LastLineCut = false;
  /// The line end of the file Read loaded last ("\r\n" when its first line ends so): a save
  /// without a change leaves such a file as it stands.
  std::string LineBreak = "\n";
  /// The line (from 1) that the file ReadSection read last ends inside (no line end after it);
  /// 0 when it ends with a line end or is empty.
  int32_t CutLine = 0;
  /// The last line of the file ReadSection read last when it is a whole header line, "[name]"
  /// alone, with or without its line end: the file is cut off behind it. Line (from 1) is 0 and
  /// Header empty when the file ends otherwise.
  struct TCutHeader {
    int32_t Line = 0;
    std::string Header;
  };
  TCutHeader CutHeader;
  /// Whether the body ReadSection found last ends the file and its last line has no line end:
  /// every writer ends each line with one, so that line is only the front of a value.
  bool SectionEndsCut = false;
  TStringList ListLinesNoFlags;  ///< scratch keys of the cloud merge
  TTextLines ListSection;  ///< body of the section found by the last ReadSection
  TStringList List;  ///< the whole file as loaded by Read and saved by Write
  TStringList ListLines;  ///< a second file beside the main one

 private:
  /// List's text, each line ended with LineBreak.
  std::string TextToWrite() const;
  /// The next body line, or nothing when the section is used up; advances the cursor.
  std::optional<std::string> NextSectionLine();
  /// The file's text as Read takes it (empty for a missing file it counts as loaded); nothing
  /// where Read fails. Empties List and ListLines and sets Mode to 0, as Read does.
  std::shared_ptr<const std::string> LoadText(const std::string& fileName);
  /// take(header line, where its body begins, its line index) for each header line of text, in
  /// order; gives the number of lines of text.
  static int32_t ForEachHeader(std::string_view text,
                               const std::function<void(std::string_view, size_t, int32_t)>& take);
  /// Writes one line at the write position.
  void PutLine(const std::string& line);
  /// Sets the section last found, for SectionLineError, with the cursor at its first line.
  void TakeSection(const std::string& fileName, const std::string& section);
  /// Index of the header "[name]" in List (letter case ignored); -1 when none.
  int32_t FindHeader(const std::string& name) const;
  /// Index of the first header line in List after line header; Count when none follows.
  int32_t SectionEnd(int32_t header) const;
  /// Removes the lines of List whose index drop holds true for, in one pass (line by line, a
  /// long file of lines to remove took quadratic time); gives how many were removed.
  int32_t DeleteLines(const std::function<bool(int32_t)>& drop);

  TStringTools StringTools;
  /// File and name of the section last found, for SectionLineError.
  std::string SectionFileName;
  std::string SectionName;
};
