#include "measurements/CTTrackReader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <span>

#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

// Lines of the parameter file.
static constexpr int32_t kLineSelect = 0;
static constexpr int32_t kLineDate = 1;
static constexpr int32_t kLineTimeBeg = 2;
static constexpr int32_t kLineTimeEnd = 3;
static constexpr int32_t kLineSailNo = 4;
static constexpr int32_t kLinePolar = 5;
static constexpr int32_t kLineHelm = 6;
static constexpr int32_t kLineIndexColor = 7;
static constexpr int32_t kLineBoatNo = 8;
static constexpr int32_t kLineFirstName = 9;
static constexpr int32_t kLineUnits = 19;
static constexpr int32_t kLineDigits = 20;
static constexpr int32_t kLineHeader = 21;
/// The identity rewrite needs the lines up to the boat number.
static constexpr int32_t kIdentityLines = 9;

static constexpr const char* kDateFormat = "dd.mm.yyyy";
static constexpr const char* kTimeFormat = "hh.nn.ss";
/// Older files of a track that the migration deletes unread.
static constexpr const char* kObsoleteExts[] = {".trk", ".tbd"};
/// What a 3-character packed field holds (`TStringTools::PackInteger`).
static constexpr int32_t kPackedMin = -99;
static constexpr int32_t kPackedMax = 999;

TTrackReader::TTrackReader(TToolFactory& toolFactory)
    : TMapReaderTools(toolFactory), Lines(std::make_unique<TStringList>()) {}

TTrackReader::~TTrackReader() = default;

// ----- Parameter file ---------------------------------------------------------------------------

// A line break inside a value would move every later line of the file.
static const std::string& SingleLine(const std::string& value, const char* field) {
  if (value.find_first_of("\r\n") != std::string::npos)
    throw EConvertError(std::string(field) + " \"" + value + "\" holds a line break");
  return value;
}

// Ten 3-character fields; a missing value is written as 0 and a wider one is refused, because
// the reader takes every field as the next three characters.
static std::string PackedLine(const TListInteger& values, const char* field,
                              const TStringTools& stringTools) {
  std::string line;
  for (size_t i = 0; i < TrackExtraValues; ++i) {
    const int32_t value = i < values.size() ? values[i] : 0;
    if (value < kPackedMin || value > kPackedMax)
      throw EConvertError(std::string(field) + " value " + IntToStr(value) + " does not fit " +
                          "its 3-character field");
    line += stringTools.PackInteger(value);
  }
  return line;
}

static TListInteger UnpackedLine(std::string line, const TStringTools& stringTools) {
  TListInteger values;
  for (size_t i = 0; i < TrackExtraValues; ++i) values.push_back(stringTools.UnpackInteger(line));
  return values;
}

void TTrackReader::SaveTrackParameter(const TTrack& track) {
  WriteParameterFile(track, ParameterLines(track));
}

// The parameter file names the track in every list: written after the point file, it never
// stands beside points that are not there yet, should the program be stopped between the two.
void TTrackReader::SaveTrack(const TTrack& track) {
  const TStringList lines = ParameterLines(track);
  SaveTrackData(track);
  WriteParameterFile(track, lines);
}

void TTrackReader::WriteParameterFile(const TTrack& track, const TStringList& lines) {
  Lines->Clear();
  Lines->AddStrings(lines);
  Lines->SaveToFile(track.FileNameParm);
}

TStringList TTrackReader::ParameterLines(const TTrack& track) const {
  const TStringTools& text = *ToolFactory.StringTools;
  const std::string units = PackedLine(track.ListUnits, "unit", text);
  const std::string digits = PackedLine(track.ListDigits, "digits", text);
  const std::string header = PackedLine(track.ListHeader, "header", text);
  TStringList lines;
  lines.Add(BoolToStr(track.Select));
  lines.Add(FormatDateTime(kDateFormat, track.Date));
  lines.Add(FormatDateTime(kTimeFormat, track.TimeBeg));
  lines.Add(FormatDateTime(kTimeFormat, track.TimeEnd));
  lines.Add(SingleLine(track.SailNo, "sail number"));
  lines.Add(SingleLine(track.Polar, "class"));
  lines.Add(SingleLine(track.Helm, "helm"));
  lines.Add(IntToStr(track.IndexColor));
  lines.Add(IntToStr(track.BoatNo));
  for (size_t i = 0; i < TrackExtraValues; ++i)
    lines.Add(i < track.ListNames.size() ? SingleLine(track.ListNames[i], "value name") : "");
  lines.Add(units);
  lines.Add(digits);
  lines.Add(header);
  return lines;
}

void TTrackReader::SaveTrackParameter(const TTrack& track, const std::string& sailNo,
                                      const std::string& polar, const std::string& helm) {
  Lines->Clear();
  SingleLine(sailNo, "sail number");
  SingleLine(polar, "class");
  SingleLine(helm, "helm");
  if (!IsValidPathName(ExtractFileName(track.FileNameParm))) return;
  Lines->LoadFromFile(track.FileNameParm);
  if (Lines->Count() < kIdentityLines) return;
  Lines->SetStrings(kLineSailNo, sailNo);
  Lines->SetStrings(kLinePolar, polar);
  Lines->SetStrings(kLineHelm, helm);
  Lines->SaveToFile(track.FileNameParm);
}

// Runs read for one line and names the line when its text cannot be converted.
template <class TRead>
static auto FromLine(int32_t line, TRead read) {
  try {
    return read();
  } catch (const EConvertError& error) {
    throw EConvertError("line " + IntToStr(line + 1) + ": " + error.what());
  }
}

void TTrackReader::ReadExtraValues(TTrack& track) const {
  const TStringTools& text = *ToolFactory.StringTools;
  for (size_t i = 0; i < TrackExtraValues; ++i)
    track.ListNames.push_back(ReadLine(*Lines, kLineFirstName + static_cast<int32_t>(i)));
  for (const auto& [line, list] :
       {std::pair{kLineUnits, &track.ListUnits}, std::pair{kLineDigits, &track.ListDigits},
        std::pair{kLineHeader, &track.ListHeader}}) {
    const TListInteger values = UnpackedLine(ReadLine(*Lines, line), text);
    list->insert(list->end(), values.begin(), values.end());
  }
}

void TTrackReader::ReadTrack(TTrack& track, bool allFields) const {
  const TStringTools& text = *ToolFactory.StringTools;
  const auto line = [this](int32_t index) { return ReadLine(*Lines, index); };
  // In line order, so that the first faulty line is the one reported.
  if (allFields) track.Select = FromLine(kLineSelect, [&] { return StrToBool(line(kLineSelect)); });
  track.Date = FromLine(kLineDate, [&] { return text.ParseDate(line(kLineDate)); });
  track.TimeBeg = FromLine(kLineTimeBeg, [&] { return text.ParseTime(line(kLineTimeBeg)); });
  track.TimeEnd = FromLine(kLineTimeEnd, [&] { return text.ParseTime(line(kLineTimeEnd)); });
  track.TimeBegSec = TDateTools::GetTimeAsSeconds(track.TimeBeg);
  track.TimeEndSec = TDateTools::GetTimeAsSeconds(track.TimeEnd);
  if (allFields) {
    track.SailNo = line(kLineSailNo);
    track.Polar = line(kLinePolar);
    track.Helm = line(kLineHelm);
    track.IndexColor = FromLine(kLineIndexColor, [&] { return StrToInt(line(kLineIndexColor)); });
  }
  // An import tells a stored track from another boat's of the same times and places by it.
  track.BoatNo = FromLine(kLineBoatNo, [&] { return StrToInt(line(kLineBoatNo)); });
  ReadExtraValues(track);
}

TListString TTrackReader::LoadTracks(TListTrack& listTrack, const std::string& prefix,
                                     bool allFields) {
  listTrack.clear();
  Lines->Clear();
  TListString problems;
  const TStringTools& text = *ToolFactory.StringTools;
  for (const std::string& fileName :
       ToolFactory.FileTools->GetListFile(TrackFolder, TrackParmExt)) {
    if (!text.ToLocation(fileName).starts_with(prefix)) continue;
    Lines->LoadFromFile(fileName);
    // Parsed into a record of its own: a malformed file adds nothing.
    TTrack track;
    track.FileNameParm = fileName;
    track.FileNameData = ChangeFileExt(fileName, std::string(".") + TrackDataExt);
    try {
      ReadTrack(track, allFields);
    } catch (const EConvertError& error) {
      problems.push_back(ExtractFileName(fileName) + ": " + error.what());
      continue;
    }
    listTrack.push_back(std::move(track));
  }
  return problems;
}

TListString TTrackReader::LoadListTrack(TListTrack& listTrack, const std::string& filter,
                                        TDate date) {
  return LoadTracks(listTrack, filter + ToolFactory.StringTools->ToDate(date), true);
}

TListString TTrackReader::LoadListTrack(TListTrack& listTrack) {
  return LoadTracks(listTrack, "", false);
}

void TTrackReader::CopyTrackParameter(TTrack& track) {
  Lines->LoadFromFile(track.FileNameParm);
  const std::string sailNo = ReadLine(*Lines, kLineSailNo);
  if (!sailNo.empty()) track.SailNo = sailNo;
  track.Polar = ReadLine(*Lines, kLinePolar);
  track.Helm = ReadLine(*Lines, kLineHelm);
}

void TTrackReader::CopyTrackParameterX(TTrack& track) {
  CopyTrackParameter(track);
  ReadExtraValues(track);
}

// ----- Point file -------------------------------------------------------------------------------

void TTrackReader::SaveTrackData(const TTrack& track) {
  ToolFactory.FileTools->SaveFileInBuffer(track.FileNameData,
                                          ListTrackPointToBytes(track.ListPoints));
}

static std::span<const uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// The measured values of a sample, by the names the messages give them.
static constexpr std::pair<const char*, float TTrackPoint::*> kMeasuredValues[] = {
    {"Lon", nullptr},
    {"Lat", nullptr},
    {"SOW", &TTrackPoint::SOW},
    {"HDG", &TTrackPoint::HDG},
    {"TWA", &TTrackPoint::TWA},
    {"AWA", &TTrackPoint::AWA},
    {"HEEL", &TTrackPoint::HEEL},
    {"RUD", &TTrackPoint::RUD},
    {"TWS", &TTrackPoint::TWS},
    {"TWD", &TTrackPoint::TWD},
    {"TCS", &TTrackPoint::TCS},
    {"TCD", &TTrackPoint::TCD}};

static float MeasuredValue(const TTrackPoint& point, size_t index) {
  if (index == 0) return point.Minutes.Lon;
  if (index == 1) return point.Minutes.Lat;
  return point.*kMeasuredValues[index].second;
}

// The first value of the sample a reader of the track cannot use, named; empty when none. The
// time is a time of day: anything else (NaN, infinity, 1e60) is no time a sample can have.
static std::string FaultOf(const TTrackPoint& point) {
  if (!(point.Time >= 0.0 && point.Time <= 1.0))
    return "time " + FloatToStr(point.Time) + " is no time of day";
  for (size_t i = 0; i < std::size(kMeasuredValues); ++i) {
    if (!std::isfinite(MeasuredValue(point, i)))
      return std::string(kMeasuredValues[i].first) + " is no number";
  }
  for (size_t i = 0; i < point.XVAL.size(); ++i) {
    if (!std::isfinite(point.XVAL[i]))
      return "extra value " + IntToStr(static_cast<int32_t>(i + 1)) + " is no number";
  }
  return {};
}

void SortTrackPointsByTime(TListTrackPoint& points) {
  const auto isEarlier = [](const TTrackPoint& a, const TTrackPoint& b) { return a.Time < b.Time; };
  if (std::is_sorted(points.begin(), points.end(), isEarlier)) return;
  std::stable_sort(points.begin(), points.end(), isEarlier);
}

void TTrackReader::LoadTrackData(TTrack& track) {
  if (!FileExists(track.FileNameData)) return;
  TListTrackPoint points = ListTrackPointFromBytes(AsBytes(LoadBytes(track.FileNameData)));
  for (size_t i = 0; i < points.size(); ++i) {
    const std::string fault = FaultOf(points[i]);
    if (!fault.empty()) {
      throw EFileDamaged(ExtractFileName(track.FileNameData) + " is damaged: record " +
                         IntToStr(static_cast<int32_t>(i + 1)) + ": " + fault);
    }
  }
  // Every sample of a file out of time order is a sound sample (a logger that hands its fixes on
  // late, an import of an older program), but the boats, the cuts and the strip charts look a
  // time up by halving the samples: out of order, they showed the fix of another time.
  SortTrackPointsByTime(points);
  track.ListPoints = std::move(points);
}

// Copies part of the stored samples into the track, sample by sample; nothing when the point
// file holds another number of samples than the track (it then holds another track's points).
static void CopyFromPointFile(TTrackReader& reader, TTrack& track,
                              const std::function<void(const TTrackPoint&, TTrackPoint&)>& copy) {
  TTrack stored;
  stored.FileNameData = track.FileNameData;
  reader.LoadTrackData(stored);
  const TListTrackPoint& from = stored.ListPoints;
  if (from.size() != track.ListPoints.size()) return;
  for (size_t i = 0; i < from.size(); ++i) copy(from[i], track.ListPoints[i]);
}

void TTrackReader::CopyTrackData(TTrack& track) {
  CopyFromPointFile(*this, track, [](const TTrackPoint& from, TTrackPoint& to) {
    for (float TTrackPoint::*value : TrackPointValues) to.*value = from.*value;
  });
}

void TTrackReader::CopyTrackDataX(TTrack& track) {
  CopyFromPointFile(*this, track,
                    [](const TTrackPoint& from, TTrackPoint& to) { to.XVAL = from.XVAL; });
}

void TTrackReader::CopyTrack(const TTrack& source, TTrack& target) const {
  target.Source = source.Source;
  target.Select = source.Select;
  target.BoatNo = source.BoatNo;
  target.IsUTC = source.IsUTC;
  target.IsMAGTWD = source.IsMAGTWD;
  target.IsCURRFROM = source.IsCURRFROM;
  target.IsCURRMAG = source.IsCURRMAG;
  target.Date = source.Date;
  target.FileNameParm = source.FileNameParm;
  target.FileNameData = source.FileNameData;
  target.TimeBeg = source.TimeBeg;
  target.TimeEnd = source.TimeEnd;
  target.TimeBegSec = source.TimeBegSec;
  target.TimeEndSec = source.TimeEndSec;
  target.TimeStart = source.TimeStart;
  target.SailNo = source.SailNo;
  target.Polar = source.Polar;
  target.Helm = source.Helm;
  target.ListPoints = source.ListPoints;
  target.ListNames = source.ListNames;
  target.ListUnits = source.ListUnits;
  target.ListDigits = source.ListDigits;
  target.ListHeader = source.ListHeader;
}

void TTrackReader::PrepareTrackData(TTrack& track, float deviationDeg) const {
  for (TTrackPoint& point : track.ListPoints) {
    if (point.TCD == NoValue) continue;  // a sample without a current direction keeps none
    if (track.IsCURRMAG) point.TCD = TMathTools::AddDeg(point.TCD, deviationDeg);
    if (!track.IsCURRFROM) point.TCD = TMathTools::AddDeg(point.TCD, 180.0f);
    if (point.TCD == 360.0f) point.TCD = 0.0f;
  }
}

// ----- Older point files ------------------------------------------------------------------------

void TTrackReader::DEP_LoadTrackData(const std::string& fileName,
                                     TListTrackPointDEP& listTrackPointDEP) {
  if (!FileExists(fileName)) return;
  listTrackPointDEP = ListTrackPointDEPFromBytes(AsBytes(LoadBytes(fileName)));
}

static TTrackPoint FromOldSample(const TTrackPointDEP& old) {
  TTrackPoint point;
  point.Time = old.Time;
  point.Minutes = old.Minutes;
  point.SOW = old.SOW;
  point.HDG = old.HDG;
  point.TWA = old.TWA;
  point.AWA = old.AWA;
  point.TWS = old.TWS;
  point.TWD = old.TWD;
  point.TCS = old.TCS;
  point.TCD = old.TCD;
  // The older files had no heel and rudder sensors.
  point.HEEL = NoValue;
  point.RUD = NoValue;
  return point;
}

// The samples of an older point file that the point file reader takes; the others (a time that
// is no time of day, a value that is no number) would make it refuse the whole new file, so they
// are left out and named in problems. False when any was left out.
static bool MigratedSamples(const TListTrackPointDEP& old, const std::string& fileName,
                            TListTrackPoint& points, TListString& problems) {
  points.clear();
  std::string firstFault;
  for (size_t i = 0; i < old.size(); ++i) {
    TTrackPoint point = FromOldSample(old[i]);
    const std::string fault = FaultOf(point);
    if (fault.empty()) {
      points.push_back(point);
    } else if (firstFault.empty()) {
      firstFault = "record " + IntToStr(static_cast<int32_t>(i + 1)) + ": " + fault;
    }
  }
  if (firstFault.empty()) return true;
  problems.push_back(fileName + ": " + IntToStr(static_cast<int32_t>(old.size() - points.size())) +
                     " of " + IntToStr(static_cast<int32_t>(old.size())) +
                     " samples left out (the first, " + firstFault + "); the file is kept");
  return false;
}

TListString TTrackReader::TrackMigration() {
  TListTrack tracks;
  TListString problems = LoadListTrack(tracks);
  const TFileTools& files = *ToolFactory.FileTools;
  for (TTrack& track : tracks) {
    if (FileExists(track.FileNameData)) continue;
    const std::string oldFile =
        ChangeFileExt(track.FileNameParm, std::string(".") + TrackDataDEPExt);
    TListTrackPointDEP old;
    DEP_LoadTrackData(oldFile, old);
    const bool whole = MigratedSamples(old, ExtractFileName(oldFile), track.ListPoints, problems);
    // Written even without samples, so that the next start does not migrate the track again.
    SaveTrackData(track);
    // An old file some of whose samples could not be taken stays, the only copy of their bytes.
    if (whole) files.GetDeleteFile(oldFile);
    for (const char* ext : kObsoleteExts)
      files.GetDeleteFile(ChangeFileExt(track.FileNameParm, ext));
  }
  return problems;
}
