// TNMEAReader: the samples of a parse turned into measured wind, measured current and tracks,
// and the boat-data files with their fixed columns.
#include "measurements/CTNMEAReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "core/CTAngles.h"
#include "core/CTDateTools.h"
#include "core/CTFileLines.h"
#include "core/CTTypeTools.h"
#include "data/CTFormToolsProgress.h"
#include "platform/rtl/ListIndex.h"
#include "data/CTToolFactory.h"
#include "measurements/CTMeasuredValues.h"
#include "measurements/CTNMEAReaderSplit.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The owner key of a record; an empty key (no account set) is owner 0.
uint64_t OwnerNumber(const std::string& accountID) {
  uint64_t owner = 0;
  if (accountID.empty()) return owner;
  const char* end = accountID.data() + accountID.size();
  const auto [stop, error] = std::from_chars(accountID.data(), end, owner);
  if (error != std::errc() || stop != end) {
    throw EConvertError("'" + accountID + "' is no owner key");
  }
  return owner;
}

uint32_t WindFlags(bool isUTC, bool isMagnetic) {
  return (isUTC ? 1u : 0u) | (isMagnetic ? 2u : 0u);
}

// Milliseconds from a to b, the resolution at which the logs count seconds.
int64_t MilliSecondsBetween(TDateTime a, TDateTime b) {
  return TDateTools::DateTimeToMSec(b) - TDateTools::DateTimeToMSec(a);
}

constexpr int64_t kOneSecondMs = 1000;

// The mean position of the samples from first to before end (at least one).
TMinutes MeanPosition(TListNMEAData::const_iterator first, TListNMEAData::const_iterator end) {
  double sumLon = 0.0, sumLat = 0.0;
  for (auto sample = first; sample != end; ++sample) {
    sumLon += sample->Position.Lon;
    sumLat += sample->Position.Lat;
  }
  const auto count = static_cast<double>(end - first);
  return {static_cast<float>(sumLon / count), static_cast<float>(sumLat / count)};
}

// A column the log lacks reads as no value; a direction it gives lies within one turn.
bool IsDirectionOrNone(float valueDeg) { return valueDeg == NoValue || IsCompassDeg(valueDeg); }

// An angle off the bow, to port or starboard, lies within a turn either way.
bool IsRelativeDirectionOrNone(float valueDeg) {
  return valueDeg == NoValue || std::fabs(valueDeg) <= FullCircleDeg<float>;
}

// A wind or current speed is no value or one from 0 up to below the no-value marker: a speed
// of -5 kts was stored as measured wind, and one past the marker as a wind the grids show blank.
bool IsSpeedOrNone(float valueKn) {
  return valueKn == NoValue || (valueKn >= 0.0f && valueKn < NoValue);
}

// Why a boat-data sample is none the track files can hold, nullopt for one they can: a place on
// the earth, finite numbers (a value beyond single precision reads as infinity), directions
// within a turn, wind and current speeds not below 0. The track reader refuses anything else.
// Its date is judged apart, so that a line of a day the program cannot show is named as such.
std::optional<TSkipReason> UnsoundBoatData(const TNMEAData& sample) {
  if (!TTypeTools::IsValidMinutes(sample.Position)) return TSkipReason::PositionOutOfRange;
  const float values[] = {sample.SOW, sample.HDG, sample.TWA, sample.AWA, sample.HEEL,
                          sample.RUD, sample.TWS, sample.TWD, sample.TCS, sample.TCD};
  const auto finite = [](float value) { return std::isfinite(value); };
  if (!std::all_of(std::begin(values), std::end(values), finite) ||
      !std::all_of(sample.XVAL.begin(), sample.XVAL.end(), finite)) {
    return TSkipReason::UnreadableNumber;
  }
  if (!IsDirectionOrNone(sample.HDG) || !IsDirectionOrNone(sample.TWD) ||
      !IsDirectionOrNone(sample.TCD) || !IsRelativeDirectionOrNone(sample.TWA) ||
      !IsRelativeDirectionOrNone(sample.AWA)) {
    return TSkipReason::DirectionOutOfRange;
  }
  if (!IsSpeedOrNone(sample.TWS) || !IsSpeedOrNone(sample.TCS)) return TSkipReason::SpeedOutOfRange;
  return std::nullopt;
}

}  // namespace

// ---- Wind and current --------------------------------------------------------------------------

void TNMEAReader::ParseListMeasuredWind(const std::string& accountID,
                                        TListMeasuredWind& listMeasuredWind) {
  const uint64_t owner = OwnerNumber(accountID);
  const int64_t count = Count(ListNMEAData);
  TDateTime lastAccepted = 0.0;
  for (int64_t i = 0; i < count; ++i) {
    StepProgress(i, count, 5);
    const TNMEAData& sample = ListNMEAData[static_cast<std::size_t>(i)];
    // A sample earlier than one taken (a log written newest first, a clock set back) is skipped
    // as a second one of the same second is, but it is no repeat: its wind was lost without a
    // word, a log written backwards giving its first record alone.
    if (sample.DateTime < lastAccepted) {
      NoteSkippedLine(sampleLines_[static_cast<std::size_t>(i)], TSkipReason::Earlier);
      continue;
    }
    if (MilliSecondsBetween(lastAccepted, sample.DateTime) < kOneSecondMs) continue;
    lastAccepted = sample.DateTime;
    if (sample.TWS == 0.0f && sample.TWD == 0.0f) {
      NoteSkippedLine(sampleLines_[static_cast<std::size_t>(i)], TSkipReason::NoSpeedNorDirection);
      continue;
    }
    TMeasuredWind record;
    record.Flags = WindFlags(sample.IsUTC, sample.IsMAGTWD);
    record.Region = 0;
    record.Owner = owner;
    record.DateTime = sample.DateTime;
    record.Position = sample.Position;
    record.Speed = sample.TWS;
    record.Dir = sample.TWD;
    listMeasuredWind.push_back(record);
    BeginRecord();
    recordLines_.push_back(sampleLines_[static_cast<std::size_t>(i)]);
  }
  std::ranges::sort(SkippedFileLines);
}

void TNMEAReader::ParseListMeasuredWind(const std::string& accountID, const TTrack& track,
                                        TListMeasuredWind& listMeasuredWind) {
  const uint64_t owner = OwnerNumber(accountID);
  listMeasuredWind.clear();
  const int64_t count = Count(track.ListPoints);
  for (int64_t i = 0; i < count; ++i) {
    StepProgress(i, count, 5);
    const TTrackPoint& point = track.ListPoints[static_cast<std::size_t>(i)];
    TMeasuredWind record;
    record.Flags = WindFlags(track.IsUTC, track.IsMAGTWD);
    record.Owner = owner;
    record.DateTime = track.Date + point.Time;
    record.Position = point.Minutes;
    record.Speed = point.TWS;
    record.Dir = point.TWD;
    listMeasuredWind.push_back(record);
  }
}

// No record tells a calm, or slack water, from a sample without that value: neither is stored,
// but the line is named, so that the counts add up to the file's lines.
void TNMEAReader::ParseListMeasured(const std::string& accountID, TListMeasured& listMeasured) {
  for (std::size_t at = 0; at < ListNMEAData.size(); ++at) {
    const TNMEAData& sample = ListNMEAData[at];
    if (sample.TCS == 0.0f && sample.TCD == 0.0f) {
      NoteSkippedLine(sampleLines_[at], TSkipReason::NoSpeedNorDirection);
      continue;
    }
    TMeasured measured;
    measured.IsUTC = sample.IsUTC;
    measured.IsMAG = sample.IsMAGTCD;
    measured.IsFROM = sample.IsFROMTCD;
    measured.Owner = accountID;
    measured.DateTime = sample.DateTime;
    measured.Position = sample.Position;
    measured.Speed = sample.TCS;
    measured.Dir = sample.TCD;
    SetNoWindRanges(measured);  // a current log has no wind columns
    listMeasured.push_back(measured);
    BeginRecord();
    recordLines_.push_back(sampleLines_[at]);
  }
  std::ranges::sort(SkippedFileLines);
}

// ---- Tracks from a CSV log ---------------------------------------------------------------------

void TNMEAReader::ParseTrackListBoat(TListInteger& listBoat) const {
  listBoat.clear();
  std::unordered_set<int32_t> seen;
  for (const TNMEAData& sample : ListNMEAData) {
    if (seen.insert(sample.BoatNo).second) listBoat.push_back(sample.BoatNo);
  }
}

bool TNMEAReader::ParseTrackBoat(int32_t boatNo, TTrack& track) {
  track.IndexColor = -1;
  track.Select = true;
  track.BoatNo = boatNo;
  track.ListPoints.clear();
  ClearRecords();
  StepProgressBar(*ToolFactory.FormTools, ProgressBar);
  if (ListNMEAData.empty()) return false;
  track.IsUTC = ListNMEAData.front().IsUTC;
  const auto samples = samplesOfBoat_.find(boatNo);
  if (samples == samplesOfBoat_.end()) return false;
  TListNMEAData boat;
  boat.reserve(samples->second.size());
  for (const std::size_t at : samples->second) boat.push_back(ListNMEAData[at]);
  // The boat's own first day: times count from it, over midnight too (the import splits the
  // track by local day).
  track.Date = std::trunc(boat.front().DateTime);
  // One point per group of samples less than a second after the group's first: the log's own
  // time of that first sample, at the group's mean position. A gap in the log (lines refused
  // between two samples, a logger paused) is no sample, and the samples on either side of it
  // stay points of their own: joined, they stood as one point at a time between them, at a place
  // between them, that the log never held. A track log gives times and places only: every other
  // value of a point is not available.
  for (auto first = boat.begin(); first != boat.end();) {
    const auto end = std::find_if(first, boat.end(), [&](const TNMEAData& sample) {
      return MilliSecondsBetween(first->DateTime, sample.DateTime) >= kOneSecondMs;
    });
    TTypeTools::AddListTrackPoint(track.ListPoints, first->DateTime - track.Date,
                                  MeanPosition(first, end));
    BeginRecord();
    for (auto joined = first; joined != end; ++joined) {
      const auto sample = static_cast<std::size_t>(joined - boat.begin());
      recordLines_.push_back(sampleLines_[samples->second[sample]]);
    }
    first = end;
  }
  return !track.ListPoints.empty();
}

// ---- Boat data ---------------------------------------------------------------------------------

namespace {

// Whether a date-time text gives a time of day: a time behind its date ("2021-03-04T12:00:05",
// "04.03.2021 12:00", "20210304T1200") or a day number with its fraction. A date alone reads as
// its midnight.
bool GivesTimeOfDay(const std::string& text) {
  const std::string trimmed = Trim(text);
  if (trimmed.find(':') != std::string::npos) return true;
  const auto isDayNumberPart = [](char c) { return IsAsciiDigit(c) || c == '.' || c == ','; };
  if (std::ranges::all_of(trimmed, isDayNumberPart) &&
      std::ranges::count_if(trimmed, [](char c) { return c == '.' || c == ','; }) == 1) {
    return true;
  }
  constexpr std::size_t kLeastTimeDigits = 4;  // "hhmm"
  const std::size_t mark = trimmed.find_last_of("T ");
  if (mark == std::string::npos) return false;
  const std::string_view time = std::string_view(trimmed).substr(mark + 1);
  const auto digits = std::ranges::find_if_not(time, IsAsciiDigit) - time.begin();
  return static_cast<std::size_t>(digits) >= kLeastTimeDigits;
}

// The text of a column, empty for no column (-1) or a column the line lacks.
std::string ColumnText(const std::vector<std::string_view>& fields, const TListInteger& indices,
                       std::size_t k) {
  if (k >= indices.size() || !HasIndex(fields, indices[k])) return "";
  return std::string(fields[static_cast<std::size_t>(indices[k])]);
}

}  // namespace

std::optional<TSkipReason> TNMEAReader::ParseBoatDataLine(std::string_view line,
                                                          const TListInteger& indexParmFix,
                                                          const TListInteger& indexParmExt,
                                                          TNMEAData& sample) const {
  std::vector<std::string_view> fields;
  int32_t lastColumn = -1;
  for (const TListInteger* indices : {&indexParmFix, &indexParmExt}) {
    if (!indices->empty()) lastColumn = std::max(lastColumn, *std::ranges::max_element(*indices));
  }
  SplitFields(line, Delimiter, fields, static_cast<std::size_t>(lastColumn + 1));
  const auto text = [&](TCsvParameter p) {
    return ColumnText(fields, indexParmFix, static_cast<std::size_t>(p));
  };
  const std::string dateTime = text(TCsvParameter::DateTime);
  if (StringTools.ParseAnyDateTime(dateTime, sample.DateTime, sample.IsUTC)) {
    return IsBlank(dateTime) ? TSkipReason::MissingDateTime : TSkipReason::UnreadableDateTime;
  }
  const std::string time = text(TCsvParameter::Time);
  if (StringTools.ParseAnyTime(time, sample.DateTime)) return TSkipReason::UnreadableDateTime;
  for (const auto& [parameter, position] :
       {std::pair{TCsvParameter::Latitude, &sample.Position.Lat},
        std::pair{TCsvParameter::Longitude, &sample.Position.Lon}}) {
    const std::string written = text(parameter);
    if (!StringTools.ParseAnyPosition(written, *position)) continue;
    if (IsBlank(written)) return TSkipReason::MissingPosition;
    // A plain number the position reader refuses lies past the pole or the date line.
    return StringTools.ReadNumberCell(written) ? TSkipReason::PositionOutOfRange
                                               : TSkipReason::UnreadablePosition;
  }
  // A date alone with no time of day in the time column ("--:--:--" of a logger without a fix,
  // an empty cell, no column) put every such line at midnight.
  if (std::ranges::none_of(time, IsAsciiDigit) && !GivesTimeOfDay(dateTime)) {
    return TSkipReason::MissingDateTime;
  }
  // A cell without digits ("", "n/a", "--") is a value not measured; one that writes digits but
  // no number ("6.x1") is no value the log gave, and its line is refused as an unreadable place
  // is: stored, it passed for a value not measured without a word.
  bool noNumber = false;
  const auto cell = [&](const std::string& cellText) {
    const float value = StringTools.ParseAnySingle(cellText);
    noNumber = noNumber || (value == NoValue && std::ranges::any_of(cellText, IsAsciiDigit) &&
                            !StringTools.ReadNumberCell(cellText));
    return value;
  };
  const auto number = [&](TCsvParameter p) { return cell(text(p)); };
  sample.SOW = number(TCsvParameter::SOW);
  sample.HDG = number(TCsvParameter::HDG);
  sample.TWA = number(TCsvParameter::TWA);
  sample.AWA = number(TCsvParameter::AWA);
  sample.HEEL = std::fabs(number(TCsvParameter::Heel));
  sample.RUD = number(TCsvParameter::Rudder);
  sample.TWS = number(TCsvParameter::TWS);
  sample.TWD = number(TCsvParameter::TWD);
  sample.TCS = number(TCsvParameter::TCS);
  sample.TCD = number(TCsvParameter::TCD);
  for (std::size_t i = 0; i < sample.XVAL.size(); ++i) {
    sample.XVAL[i] = cell(ColumnText(fields, indexParmExt, i));
  }
  if (noNumber) return TSkipReason::UnreadableNumber;
  return UnsoundBoatData(sample);
}

bool TNMEAReader::ParseBoatDataCsv(const std::string& folder, const std::string& fileName,
                                   const TListInteger& indexParmFix,
                                   const TListInteger& indexParmExt) {
  BeginParse();
  TLogLines lines;
  if (!lines.LoadFromFile(CombinePath(folder, fileName))) return false;
  if (!HasDataLine(fileName, lines)) return false;
  Delimiter = GetDelimiter(lines[0]);
  const int64_t count = lines.Count();
  const auto cells = [&](std::string_view line) { return std::ranges::count(line, Delimiter); };
  for (int64_t i = CsvHeaderLines; i < count; ++i) {
    StepProgress(i - CsvHeaderLines, count - CsvHeaderLines, 25);
    const std::string_view line = lines[i];
    if (StringTools.GetIsEmpty(std::string(line), Delimiter)) continue;
    // A file ending inside its last line, shorter than the line before it, was cut inside the
    // cell that line ends with: its last value is what was left of a number ("10.2" of "10.29").
    // A short line ended by its line break was written so: its cells not written are no value.
    if (i + 1 == count && lines.EndsInsideLine() && cells(line) < cells(lines[i - 1])) {
      NoteSkippedLine(lines.FileLine(i), TSkipReason::CutAtEnd);
      continue;
    }
    TNMEAData sample;
    KeepDatedSample(ParseBoatDataLine(line, indexParmFix, indexParmExt, sample), sample,
                    lines.FileLine(i));
  }
  for (const int64_t line : sampleLines_) {
    BeginRecord();
    recordLines_.push_back(line);
  }
  return !ListNMEAData.empty();
}

bool TNMEAReader::ParseTrackBoatData(TTrack& track, bool isUTC, bool isCurrFrom,
                                     bool isCurrMag) const {
  track.IndexColor = -1;
  track.Select = true;
  track.BoatNo = 0;
  track.IsUTC = isUTC;
  track.IsCURRFROM = isCurrFrom;
  track.IsCURRMAG = isCurrMag;
  track.IsMAGTWD = false;
  track.ListPoints.clear();
  if (ListNMEAData.empty()) return false;
  // Times count from the first sample's day, over midnight too (the import splits by day).
  track.Date = std::trunc(ListNMEAData.front().DateTime);
  for (const TNMEAData& sample : ListNMEAData) {
    TTrackPoint point;
    point.Time = sample.DateTime - track.Date;
    point.Minutes = sample.Position;
    point.SOW = sample.SOW;
    point.HDG = sample.HDG;
    point.TWA = sample.TWA;
    point.AWA = sample.AWA;
    point.HEEL = sample.HEEL;
    point.RUD = sample.RUD;
    point.TWS = sample.TWS;
    point.TWD = sample.TWD;
    point.TCS = sample.TCS;
    point.TCD = sample.TCD;
    point.XVAL = sample.XVAL;
    track.ListPoints.push_back(point);
  }
  return true;
}
