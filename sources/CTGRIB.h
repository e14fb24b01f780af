#pragma once
// GRIB edition 1 files of wind or current: the read into a field cube, the preview into a
// dialog grid, and the chart region the file's area belongs to.
#include <cstdint>
#include <optional>
#include <string>

#include "core/CTTypes.h"
#include "data/CTControlRegistry.h"
#include "sources/CTGRIBReader.h"

class TCube2D;
class TToolFactory;

/// Reads and previews GRIB files for one package (wind or current). One read at a time.
class TGRIB : public TGRIBReader {
 public:
  /// Entries of the calling dialog's control list.
  static constexpr int32_t EntryProgressPreview = 6;
  static constexpr int32_t EntryProgressRead = 8;
  static constexpr int32_t EntryMessage = 10;
  static constexpr int32_t EntryGrid = 11;
  /// Files above this size are read after a warning.
  static constexpr int64_t LargeFileBytes = 10240000;

  explicit TGRIB(TToolFactory* toolFactory);

  /// The progress step is worked out for this read.
  bool InitProgressBar = false;
  /// The region is worked out for this read.
  bool InitRegion = false;
  /// The matching chart or open-water file without extension, else "not available".
  std::string RegionName = NoRegion;
  /// Time-zone index of the matching region (0 when none matched).
  uint8_t TimeZone = 0;

  static constexpr const char* NoRegion = "not available";
  /// The region as a field read from the file keeps it: the matching chart's file name
  /// (RegionName and ".map"), else NoRegion.
  std::string RegionFileName() const;
  /// Follows the report of a preview whose file Apply refuses.
  static constexpr const char* NotApplicable = " - the file cannot be applied";

  /// Scans the file (Parm 1 wind, 2 current) without keeping data and writes the preview into
  /// column 1 of the grid entry: region, parameter, corners, spacing, times, "Preview". A file
  /// the read would find partial (IsPartial) shows no times: the message entry gives ReportText
  /// and NotApplicable.
  void PreviewGRIBFile(const TObjectList* UICustom, const std::string& FileName, int32_t Parm);
  /// Reads the file into a private cube and, when the file could be opened, hands it to
  /// Cube2D whole (the old content goes). False, Cube2D untouched and a message in the message
  /// entry, when the file cannot be opened or its fields would take more memory than such a
  /// file can carry or than MemoryBudgetBytes (DecodeRefusal; checked on the headers, before
  /// anything is decoded, and again on what the read gathers). Messages left out are reported
  /// in the message entry (ReportText) and kept in Report.
  bool ReadGRIBFile(const TObjectList* UICustom, const std::string& FileName, TCube2D& Cube2D,
                    int32_t Parm);
  /// The last read or preview left messages or fields out, stopped before the file's end or was
  /// refused (Report holds why): its fields are not the file's, and a GRIB source applies none
  /// of them.
  bool IsPartial() const { return !Report.empty(); }

  /// Column spacing in metres with no decimals and " m".
  std::string GetResolutionLon() const;
  std::string GetResolutionLat() const;
  /// "Wind" for 1, "Currents" for 2, "not found" otherwise.
  std::string GetParameter() const;
  /// The progress step of a read is worked out from the first message.
  void SetInitProgressBar(int32_t divisor);
  /// RegionName and TimeZone of the region of the grid's area among the charts of "Maps" and
  /// the open-water areas of "Openwaters" (MatchRegion over their headers); "not available"
  /// and zone 0 when none matches.
  void GetGRIBRegion();
  /// The first chart region whose centre lies inside the area, or which holds the area's
  /// south-west or north-east corner; else the first open-water region whose centre lies
  /// inside the area. Nothing when none matches.
  static std::optional<TRegions> MatchRegion(const TListRegions& regions, const TMinutes& P1,
                                             const TMinutes& P2);
  /// Once per read, after the grid is taken: GetGRIBRegion, and the grid's rows 0 (region) and
  /// 1 (parameter).
  void GetRegionName(const TObjectList* UICustom);
  /// Rows 2 to 5 of the grid: longitudes, latitudes and spacing of the area.
  void SetGridResolution(const TObjectList* UICustom);

 private:
  /// What one pass over the file's messages does.
  enum class TPass {
    Preview,  ///< headers only; the region and the grid rows are shown
    Measure,  ///< headers only, shown nowhere: what the fields would take once decoded
    Read  ///< whole messages, decoded; the region and the grid rows are shown
  };
  int64_t ProgressStep = 1;
  /// Size of the file being read.
  int64_t FileBytes = 0;
  /// The sections of one message after its indicator.
  TGRIBStep ReadMessage(const TObjectList* UICustom, TPass pass);
  /// The message loop of a read or preview. False when the file cannot be opened.
  bool ReadMessages(const TObjectList* UICustom, const std::string& FileName, int32_t Parm,
                    TPass pass);
  /// When the fields gathered cannot be decoded (DecodeRefusal): reports why in Report, and
  /// gives true.
  bool Refused();
  /// Shows ReportText followed by tail in the message entry, when anything was reported.
  void ShowReport(const TObjectList* UICustom, const std::string& tail = {}) const;
  /// Rows 6 to 9: first and last time in GMT and in the region's local time.
  void SetGridTimes(const TObjectList* UICustom, TDateTime first, TDateTime last);
  /// The cube's properties after a read.
  void SetCubeProperties(TCube2D& cube) const;
};
