#include "measurements/CTPackageMeasurement.h"

// This file holds the following of the live sensors: the current buoy's hot file and hot
// folder and the wind log's hot file.
#include "core/CTFileLines.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsGridViews.h"
#include "data/CTToolFactory.h"
#include "measurements/CTDrogueReader.h"
#include "measurements/CTNMEAReaderSkip.h"
#include "measurements/CTRivuletReader.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/IOUtils.h"

// The hot file in its folder; empty (a file that does not exist) when none is named. A name
// that would lead out of the folder raises EArgumentException.
static std::string HotFilePath(const std::string& folder, const std::string& file) {
  return file.empty() ? std::string() : CombinePath(folder, file);
}

std::string TPackageMeasurement::HotFileFault(const std::string& folder, const std::string& file) {
  const std::string noData = std::string(MessageNoData) + ": ";
  if (file.empty()) return noData + MessageNoHotFile;
  const std::string path = HotFilePath(folder, file);
  if (DirectoryExists(path)) return noData + file + MessageHotFileFolder;
  if (!FileExists(path)) return noData + file + MessageHotFileMissing;
  if (FileSize(path) == 0) return noData + file + MessageHotFileEmpty;
  return {};
}

// Why the chosen buoy's hot file gave no measurement; empty without a buoy.
static std::string BuoyNoDataMessage(const TInterfaceMeasured& measured) {
  const std::string* folder = nullptr;
  const std::string* file = nullptr;
  switch (CurrentSensorOf(measured.SensorCurrent).value_or(TCurrentSensor::None)) {
    case TCurrentSensor::Rivulet:
      folder = &measured.HotFolderRivulet;
      file = &measured.HotFileRivulet;
      break;
    case TCurrentSensor::Drogue:
      folder = &measured.HotFolderDrogue;
      file = &measured.HotFileDrogue;
      break;
    case TCurrentSensor::None:
      return {};
  }
  const std::string fault = TPackageMeasurement::HotFileFault(*folder, *file);
  if (!fault.empty()) return fault;
  return std::string(TPackageMeasurement::MessageNoData) + ": " + *file +
         TPackageMeasurement::MessageNoBuoyMeasurement;
}

bool TPackageMeasurement::ReadBuoyFolder(const TInterfaceMeasured& measured, TListMeasured& list) {
  switch (CurrentSensorOf(measured.SensorCurrent).value_or(TCurrentSensor::None)) {
    case TCurrentSensor::Rivulet:
      return RivuletReader->LoadCurrentHotFolder(measured.HotFolderRivulet, measured.HotFileRivulet,
                                                 list);
    case TCurrentSensor::Drogue:
      return DrogueReader->LoadCurrentHotFolder(measured.HotFolderDrogue, measured.HotFileDrogue,
                                                list);
    case TCurrentSensor::None:
      return false;
  }
  return false;
}

bool TPackageMeasurement::ReadBuoyFile(const TInterfaceMeasured& measured, TListMeasured& list) {
  switch (CurrentSensorOf(measured.SensorCurrent).value_or(TCurrentSensor::None)) {
    case TCurrentSensor::Rivulet:
      return RivuletReader->LoadCurrentFile(
          HotFilePath(measured.HotFolderRivulet, measured.HotFileRivulet), list);
    case TCurrentSensor::Drogue:
      return DrogueReader->LoadCurrentFile(
          HotFilePath(measured.HotFolderDrogue, measured.HotFileDrogue), list);
    case TCurrentSensor::None:
      return false;
  }
  return false;
}

const std::vector<int64_t>& TPackageMeasurement::BuoySkippedFileLines(
    const TInterfaceMeasured& measured) const {
  static const std::vector<int64_t> none;
  switch (CurrentSensorOf(measured.SensorCurrent).value_or(TCurrentSensor::None)) {
    case TCurrentSensor::Rivulet:
      return RivuletReader->GetSkippedFileLines();
    case TCurrentSensor::Drogue:
      return DrogueReader->GetSkippedFileLines();
    case TCurrentSensor::None:
      break;
  }
  return none;
}

void TPackageMeasurement::StoreBuoyMeasurements(TListMeasured& list, TDataFactory& dataFactory) {
  SetTimeToHWInListMeasured(list, dataFactory);
  SaveCurrentLocked(list, dataFactory.InterfaceMeasured.MeasuredCurrentChanged, dataFactory);
}

void TPackageMeasurement::ReadHotFolderCurrent(TDataFactory& dataFactory) {
  std::lock_guard lock(Lock);
  TListMeasured list;
  if (!ReadBuoyFolder(dataFactory.InterfaceMeasured, list)) return;
  DEP_SetRegionsInListMeasured(list, dataFactory.InterfaceMap);
  StoreBuoyMeasurements(list, dataFactory);
}

void TPackageMeasurement::CutGrid(const TObjectList* controls, int32_t gridPosition) const {
  TFormTools& formTools = *ToolFactory.FormTools;
  ClrGridDataThreadSafe(formTools, controls, gridPosition);
  SetGridRowCountThreadSafe(formTools, controls, gridPosition, 1);
}

// The status stays until the next read; it is recorded as a message all the same, so that what
// was shown can be told after a later read replaced it.
void TPackageMeasurement::ShowHotFileMessage(const TObjectList* controls,
                                             const std::string& message) const {
  TFormTools& formTools = *ToolFactory.FormTools;
  TEdit* edit = formTools.GetEdit(controls, MessagePosition);
  if (edit == nullptr) return;
  SetEditThreadSafe(formTools, controls, MessagePosition, message);
  formTools.Run(TExecutionMode::W, [edit, &message] { edit->NoteMessage(message); });
}

void TPackageMeasurement::ReadHotFileCurrent(const TObjectList* controls, int32_t gridPosition,
                                             TDataFactory& dataFactory) {
  std::lock_guard lock(Lock);
  TListMeasured list;
  // The buoys' readers answer true for any file there, also one without a measurement.
  const bool read = ReadBuoyFile(dataFactory.InterfaceMeasured, list);
  // They name the lines that gave no measurement, not why.
  const std::string skipped =
      read ? SkippedLinesNote(BuoySkippedFileLines(dataFactory.InterfaceMeasured)) : "";
  if (!read || list.empty()) {
    CutGrid(controls, gridPosition);
    const std::string message = BuoyNoDataMessage(dataFactory.InterfaceMeasured);
    if (!message.empty()) ShowHotFileMessage(controls, JoinNotes(message, skipped));
    return;
  }
  DEP_SetRegionsInListMeasured(list, dataFactory.InterfaceMap);
  const TInterfaceSystem& system = dataFactory.InterfaceSystem;
  SetGridAsListMeasuredThreadSafe(*ToolFactory.FormTools, 0, controls, gridPosition,
                                  system.IndexUnit, system.IndexDefAngle, list,
                                  dataFactory.InterfaceMap.MapListRegions);
  StoreBuoyMeasurements(list, dataFactory);
  ShowHotFileMessage(controls, skipped.empty() ? std::string(MessageDataComplete)
                                               : std::string(MessageDataComplete) + ": " + skipped);
}

void TPackageMeasurement::ReadHotFileWind(const TObjectList* controls, int32_t gridPosition,
                                          TDataFactory& dataFactory) {
  std::lock_guard lock(Lock);
  TInterfaceMeasured& measured = dataFactory.InterfaceMeasured;
  const std::string& accountID = dataFactory.InterfaceSystem.AccountID;
  TListMeasuredWind list;
  bool read = false;
  std::string fault;
  switch (WindSensorOf(measured.SensorWind).value_or(TWindSensor::None)) {
    case TWindSensor::Expedition:
      read = NMEAReader->ParseWindCsv(
          accountID, HotFilePath(measured.HotFolderExpedition, measured.HotFileExpedition),
          measured.MeasuredWindLine, list, TLogGrowth::Growing);
      fault = HotFileFault(measured.HotFolderExpedition, measured.HotFileExpedition);
      break;
    case TWindSensor::NMEA0183: {
      // The counter restarts at 1, the line after a CSV log's header; an NMEA log has no header,
      // and its first line (often the first cycle's ZDA) is line 0.
      int64_t line = measured.MeasuredWindLine - 1;
      read = NMEAReader->ParseWindNMEA(
          accountID, HotFilePath(measured.HotFolderNMEA0183, measured.HotFileNMEA0183), line, list,
          TLogGrowth::Growing);
      measured.MeasuredWindLine = line + 1;
      fault = HotFileFault(measured.HotFolderNMEA0183, measured.HotFileNMEA0183);
      break;
    }
    case TWindSensor::None:  // no wind log chosen: nothing to follow and nothing to report
      CutGrid(controls, gridPosition);
      return;
  }
  std::string message = MessageDataComplete;
  const bool hasData = read && !list.empty();
  if (hasData) {
    const TInterfaceMap& map = dataFactory.InterfaceMap;
    const TInterfaceTime& time = dataFactory.InterfaceTime;
    SetFinalizeListMeasuredWind(list, message, time.DateTimeLOC, map.MapArea, time.TimeZone,
                                map.MapDeviation);
    // Stored without a fault: the line must not go on saying what the read before said (a read
    // that ended inside a cycle said "No data read").
    if (message.empty()) message = MessageDataComplete;
    SetGridAsListWind(*ToolFactory.FormTools, controls, gridPosition, list);
    SaveWindNoRegionLocked(list, dataFactory);
  } else {
    CutGrid(controls, gridPosition);
  }
  // New lines that gave no wind, or lines thrown away, must not pass for a log without news:
  // the message says why (the sentences a record lacked, the header) and what was skipped.
  std::string notes = hasData ? std::string() : NMEAReader->GetNMEAMessage();
  const std::string skipped = NMEAReader->SkippedLinesNote();
  if (!skipped.empty()) notes += (notes.empty() ? "" : "; ") + skipped;
  if (!notes.empty()) {
    if (!hasData) message = MessageNoData;
    if (message.empty()) message = MessageDataComplete;
    message += ": " + notes;
  }
  // A log that is not there, not chosen, a folder or empty has no news to be complete about.
  if (!hasData && !fault.empty()) message = fault;
  if (!message.empty()) ShowHotFileMessage(controls, message);
}
