#pragma once
// Instrument logs into the program's measurements: NMEA 0183 logs (sentences ZDA, MWD, GLL,
// GGA) into measured wind, and CSV logs whose first line names the columns into measured wind,
// measured current, boat tracks and boat data. Every parse goes through the sample list
// ListNMEAData, which the conversions then turn into records.
//
// Units of the results: positions in minutes of arc, speeds in knots, directions in degrees,
// date-times as read (UTC or local time, as each sample's IsUTC says).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/CTStringTools.h"
#include "core/CTTypes.h"
#include "measurements/CTNMEAReaderConst.h"
#include "measurements/CTNMEAReaderSkip.h"
#include "measurements/CTNMEAReaderSplit.h"
#include "platform/rtl/Classes.h"

class TProgressBar;
class TToolFactory;

/// Whether a log is read whole (an import) or while its logger still writes it (a hot file).
enum class TLogGrowth { Whole, Growing };

/// The reader of instrument logs. Each parse starts by clearing the samples, the message and the
/// count of skipped lines; a reader serves one job at a time. A log's own contents never raise:
/// a line or sentence that cannot be read, however short or damaged, is skipped (and counted
/// where said); only an accountID that is no unsigned number raises EConvertError.
class TNMEAReader {
 public:
  /// Keeps both and sets the progress bar's maximum to 30 (through the UI toolbox; nil allowed).
  TNMEAReader(TProgressBar* progressBar, TToolFactory& toolFactory);
  ~TNMEAReader();
  TNMEAReader(const TNMEAReader&) = delete;
  TNMEAReader& operator=(const TNMEAReader&) = delete;

  /// Column delimiter of the CSV being read ("," or ";").
  char Delimiter = ',';
  /// Message of the last header check, or why the log gave no line to read; empty when every
  /// group was found.
  std::string NMEAMessage;
  /// Per found header word, the column that holds it (-1 when absent).
  TListInteger IndexParm;
  /// The samples of the last parse.
  TListNMEAData ListNMEAData;
  TProgressBar* ProgressBar;
  TToolFactory& ToolFactory;
  /// Data lines of the last parse that could not be read: skipped, and the rest still read.
  int32_t SkippedLines = 0;
  /// The file lines the last parse skipped, in order, each with its reason.
  std::vector<TSkippedLine> SkippedFileLines;

  /// The last message.
  std::string GetNMEAMessage() const { return NMEAMessage; }
  /// The data lines the last parse skipped because they could not be read.
  int32_t GetSkippedLines() const { return SkippedLines; }
  /// What a user needs to know about the last parse's lost lines (SkippedLinesNote of its
  /// SkippedFileLines); empty when none was skipped.
  std::string SkippedLinesNote() const;
  /// What an import says of the last parse: the header check's message and the skipped lines,
  /// joined by "; "; empty when all was read.
  std::string ReadNote() const;

  /// 1 + the position of the first header cell equal to a keyword of row parm of CsvKeywordTable
  /// (keywords tried in order); 0 when none matches or parm is no row.
  static int32_t GetAutoIndex(int32_t parm, const TStrings& header);
  /// The same; index := the position of the matched keyword in its row, or the number of
  /// keywords tried when none matched.
  static int32_t GetAutoIndex(int32_t parm, const TStrings& header, int32_t& index);
  /// ";" when the first line of a log holds more semicolons than commas, else ",".
  static char GetDelimiter(std::string_view firstLine);
  /// header := the cells of the file's first line that holds more than blanks (the header the
  /// parse takes), upper-cased, split at its delimiter only (blanks kept, double-quoted cells
  /// without their quotes); strict delimiting on. NMEAMessage names a file without a line below
  /// its header (NoDataLineText), as the parse would; else it is empty. False, with an empty
  /// header, for a file without such a line. EFOpenError for a missing file.
  bool GetHeader(const std::string& folder, const std::string& fileName, TStringList& header);

  /// Appends the wind of an NMEA 0183 log from line index line on (line restarts at 0 when the
  /// file has fewer lines) and leaves line at the file's line count; a growing log (a hot file)
  /// ending inside a line leaves that line for the next read, and a cycle the lines read left
  /// open is completed by the lines of the next read, as if read whole. Sentences with a wrong
  /// "*hh" check sum, fixes marked invalid and empty fields are skipped. True when wind was
  /// appended. A missing file sets line to 0, the beginning, and gives false. Lines read (or an empty file) that
  /// give no wind leave in NMEAMessage why, naming the file: which of ZDA, MWD and GLL or GGA
  /// it lacks and which sentences it has, or that they never gave a wind together.
  bool ParseWindNMEA(const std::string& accountID, const std::string& fileName, int64_t& line,
                     TListMeasuredWind& listMeasuredWind, TLogGrowth growth = TLogGrowth::Whole);
  /// Appends the wind of a keyword-header CSV log from line index line on (at least 1, the line
  /// after the header; back to 1 when the file became shorter) and leaves line at the file's line
  /// count. A growing log (a hot file) ending inside a line, the one being written, leaves that
  /// line for the next read: line stops before it. False with the message of the first missing
  /// header group, or of a file without a line below its header (NoDataLineText), or when
  /// nothing was appended. A missing file sets line to 1.
  bool ParseWindCsv(const std::string& accountID, const std::string& fileName, int64_t& line,
                    TListMeasuredWind& listMeasuredWind, TLogGrowth growth = TLogGrowth::Whole);
  /// Appends the currents of a keyword-header CSV log; samples with speed and direction both 0
  /// give none. False with the message of the first missing header group, or of a file without a
  /// line below its header (NoDataLineText), or when nothing was appended.
  ///
  /// The keyword-header CSV logs (wind, current, track) read their date and time columns alike:
  /// a time of day alone in an ISO 8601 column keeps the date of the date column, and a sample
  /// whose date-time lies outside the years the program shows (TDateTools::GetDateTimeValid; a
  /// log without a readable date would give 30.12.1899) is skipped and its file line noted.
  bool ParseCurrentCsv(const std::string& accountID, const std::string& fileName,
                       TListMeasured& listMeasured);
  /// Reads a keyword-header CSV track log of folder into the samples; true when it gave one.
  /// The messages as for ParseCurrentCsv; a boat's sample earlier than the one before it is left
  /// out of its track and its file line noted.
  bool ParseTrackCsv(const std::string& folder, const std::string& fileName);
  /// The distinct boat numbers of the samples, in order of first appearance.
  void ParseTrackListBoat(TListInteger& listBoat) const;
  /// The track of boat boatNo from the samples of the last ParseTrackCsv: one point per group of
  /// samples less than a second after the group's first, at that sample's time and the group's
  /// mean position, so that every point has a time the log holds; true when it has points. Its
  /// `Date` is the day of the boat's first sample and point times count in days from it, over
  /// midnight too.
  bool ParseTrackBoat(int32_t boatNo, TTrack& track);
  /// Reads a boat-data CSV of folder with the given columns: indexParmFix[k] is the column of
  /// row k of CsvKeywordTable, indexParmExt[i] that of extra value i (-1: none). Values without
  /// a column are 99999. Lines whose date-time, time, latitude or longitude cannot be read, that give
  /// a date without a time of day (neither in the date-time column nor in the time column), whose
  /// date-time is of no day the program names (TDateTools::GetDateTimeValid) or one of whose values is beyond single precision are
  /// skipped and counted. True when a sample was read; false for a missing file, and false with
  /// NMEAMessage naming the file for one without a line below its header.
  bool ParseBoatDataCsv(const std::string& folder, const std::string& fileName,
                        const TListInteger& indexParmFix, const TListInteger& indexParmExt);
  /// Notes the file lines of records of the last parse as skipped, dated outside the years the
  /// program shows, for records refused by a clock the log does not give (the local day of their
  /// chart region). records index the wind or current records the parse appended, the samples
  /// of a boat-data log (the points of ParseTrackBoatData), or the points of the track
  /// ParseTrackBoat made last (each with the lines of all the samples it joins).
  void SkipRecordsOutsideYears(const std::vector<std::size_t>& records);
  /// One point per boat-data sample, times in days from the first sample's day (the `Date`);
  /// true when the track has points.
  bool ParseTrackBoatData(TTrack& track, bool isUTC, bool isCurrFrom, bool isCurrMag) const;
  /// listMeasuredWind := one record per track point (no thinning, no zero test).
  /// EConvertError when accountID is no unsigned number.
  void ParseListMeasuredWind(const std::string& accountID, const TTrack& track,
                             TListMeasuredWind& listMeasuredWind);

 private:
  enum class THeaderKind { Wind, Current, Track };

  /// Clears the samples, the message and the skipped-line count.
  void BeginParse();
  /// The found words of the header check, or empty with NMEAMessage set.
  std::vector<std::string> GetHeaderParm(const THeaderColumns& columns, THeaderKind kind);
  /// Column of every found word in IndexParm; false when one has none.
  bool ParseHeader(std::string_view firstLine, const THeaderColumns& columns,
                   std::vector<std::string>& words);
  /// Reads the data lines from firstLine to before endLine into samples of a log of kind; header
  /// already checked.
  void ParseCsvLines(const TLogLines& lines, int64_t firstLine, int64_t endLine,
                     const std::vector<std::string>& words, std::size_t headerCells,
                     THeaderKind kind);
  /// The whole keyword-header parse of lines (those of fileName) from firstLine to before
  /// endLine; false when the header fails or no line lies below it.
  bool ParseCsv(const std::string& fileName, const TLogLines& lines, int64_t firstLine,
                int64_t endLine, THeaderKind kind);
  /// True when lines (those of fileName) hold a line below the header; else NMEAMessage says
  /// the file has none, naming it: nothing read would otherwise go unexplained.
  bool HasDataLine(const std::string& fileName, const TLogLines& lines);
  /// One more line skipped, at fileLine, for reason.
  void NoteSkippedLine(int64_t fileLine, TSkipReason reason);
  /// Starts the next record of the last parse; the file lines added to recordLines_ after it are
  /// its own.
  void BeginRecord();
  /// Forgets the records' lines, for a parse that gives new records.
  void ClearRecords();
  /// Keeps sample, read from the line at fileLine, unless it was refused (why it could not be
  /// read) or is dated outside the years the program shows; else notes the line skipped, and why.
  /// True when kept.
  bool KeepDatedSample(std::optional<TSkipReason> refused, const TNMEAData& sample,
                       int64_t fileLine);
  /// Why a data line of the CSV being read is refused before any of its values is taken (written
  /// with the other delimiter, holding more values than its headerCells name, or, being the last
  /// line and without a line break (endsInside), cut inside a value read); nullopt when its
  /// values are taken.
  std::optional<TSkipReason> RefusedCsvLine(std::string_view line, std::size_t headerCells,
                                            bool endsInside) const;
  /// sample := the pending texts read by the parsers of their values; why it cannot be stored
  /// (a text that cannot be read, a value out of range), nullopt when it can.
  std::optional<TSkipReason> ReadCsvSample(const std::vector<TCsvValue>& values,
                                           const std::vector<std::string>& pending,
                                           THeaderKind kind, TNMEAData& sample) const;
  /// Sets the value of one header word in sample; false when the text cannot be read or a number
  /// is beyond single precision.
  bool ParseValue(TCsvValue value, const std::string& text, TNMEAData& sample) const;
  /// Where a line of a log stands in its file: before its last line, its last line, or its last
  /// line with no line break behind it (the file ends inside it).
  enum class TLinePlace { Inside, Last, Open };
  struct TPendingNMEA;
  struct TSentencesSeen;
  /// One NMEA sentence at place into the pending texts (fields is scratch), its type into seen.
  /// Why its line is skipped; nullopt when it is taken, or ignored for giving nothing a record is
  /// made of. WrongCheckSum; SentencesRunTogether for a line of more than one sentence; CutAtEnd
  /// for the file's last line lacking the check sum the log's sentences before it carry, or, the
  /// file ending inside it, lacking a field or value its kind gives without a check sum to show
  /// it whole (the log was cut in it); CutShort for a sentence lacking the check sum the log gave
  /// its type; or why ReadSentence refused it.
  std::optional<TSkipReason> ParseSentence(std::string_view line, TLinePlace place,
                                           TPendingNMEA& pending,
                                           std::vector<std::string_view>& fields,
                                           TSentencesSeen& seen);
  /// The fields of a sentence of a kind read, as many as it needs, into the pending texts; why it
  /// is refused: no value where its kind must give one (MissingDateTime, MissingNumber,
  /// MissingPosition), an MWD cut in its speed (CutShort) or whose wind is no number or out of
  /// range.
  std::optional<TSkipReason> ReadSentence(std::string_view sentence,
                                          const std::vector<std::string_view>& fields,
                                          TPendingNMEA& pending) const;
  /// Whose the pending position is, by the time it gives of itself: the pending date and time's
  /// (or it gives none), an earlier cycle's (given before the ZDA, for another time: left behind
  /// by a cycle that never completed), or a later cycle's (given after the ZDA, for a later
  /// time: the ZDA's own cycle gave no position).
  enum class TPositionOf { Time, EarlierCycle, LaterCycle };
  /// Where an NMEA log gives a cycle's wind, which has no time of its own: before or after the
  /// cycle's ZDA, and before or after its position, as the log's first record shows it.
  struct TWindPlace {
    bool BeforeTime = false, BeforePosition = false;
  };
  TPositionOf PositionOf(const TPendingNMEA& pending) const;
  /// Why the lines read of fileName gave no wind record (the sentences it lacks).
  /// readOn: the lines were read on from a later line (a followed log), not the whole file.
  static std::string NoWindReason(const std::string& fileName, const TSentencesSeen& seen,
                                  bool readOn);
  /// The sample of complete pending texts; why it cannot be stored (a text that cannot be read, a
  /// value out of range or beyond single precision), nullopt when it can.
  std::optional<TSkipReason> ParseNMEASample(const TPendingNMEA& pending, TNMEAData& sample) const;
  /// Appends the wind of the samples, one per second at most; a sample earlier than one taken
  /// is skipped and its file line noted.
  void ParseListMeasuredWind(const std::string& accountID, TListMeasuredWind& listMeasuredWind);
  /// Appends the currents of the samples.
  void ParseListMeasured(const std::string& accountID, TListMeasured& listMeasured);
  /// One boat-data line into a sample; why it gives none (a date-time or position missing or
  /// unreadable, a date without a time of day, a number that cannot be read or is out of range),
  /// nullopt when it gives one.
  std::optional<TSkipReason> ParseBoatDataLine(std::string_view line,
                                               const TListInteger& indexParmFix,
                                               const TListInteger& indexParmExt,
                                               TNMEAData& sample) const;
  /// Steps the progress bar every (count div steps) items, at least every item.
  void StepProgress(int64_t index, int64_t count, int64_t steps) const;
  void SetProgressMax(float value) const;
  void ClearProgress() const;

  TStringTools StringTools;
  /// Per boat of the last ParseTrackCsv, the positions of its samples in ListNMEAData: a log of
  /// many boats gives each its track without a pass over every boat's samples.
  std::unordered_map<int32_t, std::vector<std::size_t>> samplesOfBoat_;
  /// The file line of each sample of ListNMEAData.
  std::vector<int64_t> sampleLines_;
  /// The file lines of each record the last parse gave (each wind or current record appended,
  /// each boat-data sample, or each point of the track ParseTrackBoat made last): record r's
  /// lines run from recordStarts_[r] to the next record's start.
  std::vector<int64_t> recordLines_;
  std::vector<std::size_t> recordStarts_;
  /// The NMEA log's cycle read last and not yet complete, and where the log gives its wind: a
  /// growing log is read on from a later line, which may lie inside a cycle (its ZDA and wind
  /// read, its position not yet written).
  std::unique_ptr<TPendingNMEA> pending_;
};
