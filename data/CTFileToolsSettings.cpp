// The main settings file, the feature switches and the print manager's choices.
#include "data/CTFileTools.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

static TSettingsDateParts DateParts(TDateTime dateTime) {
  uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milliSecond = 0;
  DecodeDateTime(dateTime, year, month, day, hour, minute, second, milliSecond);
  return {year, month, day, hour, minute, second};
}

// Year to minute: what every writer of "DATE" has written (the seconds came later).
constexpr size_t kDateYearToMinute = 5;

// "DATE" holds the parts of one value: it is taken whole or not at all, so a missing or
// malformed part, an impossible combination or a year outside the valid ones leaves the shown
// time at its start value, which then stands in for the file's date (SaveSettings keeps the
// section for the user to mend).
static void LoadDate(TSettingsFile& file, TInterfaceTime& time) {
  time.DateTimeGMTStandIn.reset();
  std::optional<TSectionReader> reader = file.FindSection("DATE", TSectionCost::Whole);
  if (!reader) return;
  TSettingsDateParts parts;
  reader->Read(SettingsDateFields(), parts, kDateYearToMinute).Apply();
  TDateTime dateTime = 0.0;
  if (!reader->Failed() && !TryEncodeDateTime(parts.Year, parts.Month, parts.Day, parts.Hour,
                                              parts.Minute, parts.Second, 0, dateTime)) {
    reader->Fail("year " + IntToStr(parts.Year) + ", month " + IntToStr(parts.Month) + ", day " +
                     IntToStr(parts.Day) + ", " + IntToStr(parts.Hour) + " h " +
                     IntToStr(parts.Minute) + " min " + IntToStr(parts.Second) +
                     " s is no date-time",
                 1);
  }
  if (!reader->Failed() && !TDateTools::GetDateTimeValid(dateTime)) {
    reader->Fail("year " + IntToStr(parts.Year) + " is " + TDateTools::OutsideValidYears(), 1);
  }
  if (reader->Failed()) {
    time.DateTimeGMTStandIn = time.DateTimeGMT;
    return;
  }
  reader->NameUnreadLines();
  time.DateTimeGMT = dateTime;
}

// A date the user never chose must not replace the one the file holds, however damaged.
static bool KeepsStoredDate(const TInterfaceTime& time) {
  return time.DateTimeGMTStandIn && *time.DateTimeGMTStandIn == time.DateTimeGMT;
}

// Writes "DATE" (its first rowCount lines) unless the file's section is to be kept; true when
// written.
static bool WriteDate(TSettingsFile& file, const TInterfaceTime& time, size_t rowCount) {
  if (KeepsStoredDate(time)) return false;
  TSettingsDateParts parts = DateParts(time.DateTimeGMT);
  file.WriteSection("DATE", SettingsDateFields(), parts, rowCount);
  return true;
}

// Whether one of the first `rows` lines of a section body is empty.
static bool HasEmptyLine(const TTextLines& body, size_t rows) {
  const int32_t lines = std::min(body.Count(), static_cast<int32_t>(rows));
  for (int32_t line = 0; line < lines; ++line) {
    if (body[line].empty()) return true;
  }
  return false;
}

// The four hot folders: the default folders under the root unless the file names others, and
// all four made on disk.
static void LoadHotFolders(TSettingsFile& file, const TFileTools& tools,
                           TDataFactory& dataFactory) {
  TInterfaceMeasured& measured = dataFactory.InterfaceMeasured;
  measured.HotFolderRivulet = tools.GetRootPath("Rivulet");
  measured.HotFolderDrogue = tools.GetRootPath("Drogue");
  measured.HotFolderExpedition = tools.GetRootPath("Expedition");
  measured.HotFolderNMEA0183 = tools.GetRootPath("NMEA0183");
  // An empty line means the default folder under the root, wherever the root is: a save that
  // wrote the folder in its place stored one the user never chose.
  if (file.LoadSection("HOTFOLDER", SettingsHotFolderFields(), dataFactory) &&
      HasEmptyLine(file.DataFile.ListSection, SettingsHotFolderFields().size())) {
    file.NoteKept("HOTFOLDER");
  }
  for (const std::string* folder : {&measured.HotFolderRivulet, &measured.HotFolderDrogue,
                                    &measured.HotFolderExpedition, &measured.HotFolderNMEA0183}) {
    if (!ForceDirectories(*folder)) file.Report("the hot folder " + *folder + " cannot be made");
  }
}

// A missing section means the reader's own budget; a budget below zero is none at all.
static void LoadGRIB(TSettingsFile& file, TDataFactory& dataFactory) {
  ApplySettingsDefaults(SettingsGRIBFields(), dataFactory);
  std::optional<TSectionReader> reader = file.FindSection("GRIB");
  if (!reader) return;
  reader->Read(SettingsGRIBFields(), dataFactory).Apply();
  int32_t& budgetMB = dataFactory.InterfaceSystem.GRIBMemoryBudgetMB;
  if (budgetMB >= 0) return;
  reader->Fail("line 1 (GRIBMemoryBudgetMB): " + IntToStr(budgetMB) + " megabytes is no budget", 1);
  budgetMB = 0;
}

// A choice of "COMMON" and the names the program has for its codes.
struct TCommonChoice {
  std::string_view Field;
  int32_t TInterfaceSystem::*Index;
  std::span<const std::string_view> Names;
};

static const TCommonChoice kCommonChoices[] = {
    {"IndexUnit", &TInterfaceSystem::IndexUnit, SpeedUnitNames},
    {"IndexMagnetic", &TInterfaceSystem::IndexMagnetic, NorthReferenceNames},
    {"IndexDefAngle", &TInterfaceSystem::IndexDefAngle, DirectionConventionNames},
};

// The line of field in its section's table, counted from 1.
// A stored value the program cannot take is named at its line, and standIn takes its place in
// the state. The stored line stays as it stands until the user chooses that value
// (TSettingsFile::TakeLine): a save that only wrote what stood in lost a value the user may have
// set in a newer program, and the line was named no more while its box had shown a stand-in.
template <class TTarget>
static void RefuseStoredValue(TSettingsFile& file, const std::string& section,
                              TSettingsTable<TTarget> fields, std::string_view field,
                              const std::string& what, int32_t& value, int32_t standIn) {
  const int32_t line = SettingsLineOf(fields, field);
  file.Report(ExtractFileName(file.FileName) + " [" + section + "] line " + IntToStr(line) + " (" +
                  std::string(field) + "): " + IntToStr(value) + what,
              section, line);
  file.NoteKept(section);
  value = standIn;
}

// A stored code of field outside the choices its box offers (names, when the program has them,
// else only their count) is refused: the row's default stands in, as for a missing line, so that
// the box shows one choice for both.
template <class TTarget>
static void LimitChoice(TSettingsFile& file, const std::string& section,
                        TSettingsTable<TTarget> fields, std::string_view field, int32_t& code,
                        int32_t count, std::span<const std::string_view> names = {}) {
  if (code >= 0 && code < count) return;
  const int32_t standIn = std::get<int32_t>(*fields[SettingsLineOf(fields, field) - 1].Default);
  const std::string shown =
      names.empty() ? "" : " (\"" + std::string(names[static_cast<size_t>(standIn)]) + "\")";
  RefuseStoredValue(file, section, fields, field,
                    " is no choice of 0 to " + IntToStr(count - 1) + "; " + IntToStr(standIn) +
                        shown + " is used",
                    code, standIn);
}

// A code the program has no name for is no choice: a speed unit of 7 showed currents with no unit
// and plotted them at 0, and the choice's box showed nothing.
static void CheckCommonChoices(TSettingsFile& file, TInterfaceSystem& system) {
  for (const TCommonChoice& choice : kCommonChoices) {
    LimitChoice(file, "COMMON", SettingsCommonFields(), choice.Field, system.*choice.Index,
                static_cast<int32_t>(choice.Names.size()), choice.Names);
  }
}

// A series step of none or less never reached the series' end, and a boat past the fourth was
// routed out of bounds.
static void CheckPrintChoices(TSettingsFile& file, TInterfacePrinter& printer) {
  const TSettingsTable<TInterfacePrinter> fields = PrintManagerFields();
  LimitChoice(file, "SETTINGS", fields, "Interval", printer.Interval,
              TInterfacePrinter::kIntervalCount, PrintIntervalNames);
  LimitChoice(file, "SETTINGS", fields, "IndexBoat", printer.IndexBoat,
              static_cast<int32_t>(BoatCount));
  if (printer.IndexSingleLeg < 0) {
    RefuseStoredValue(file, "SETTINGS", fields, "IndexSingleLeg", " is no leg; 0 is used",
                      printer.IndexSingleLeg, 0);
  }
}

// The window of a strip chart: its bounds and their fields' names.
struct TStripWindow {
  std::string_view From;
  std::string_view To;
  uint32_t TInterfaceAnalytics::*FromS;
  uint32_t TInterfaceAnalytics::*ToS;
};

static const TStripWindow kStripWindows[] = {
    {"StripWindFrom", "StripWindTo", &TInterfaceAnalytics::StripWindFrom,
     &TInterfaceAnalytics::StripWindTo},
    {"StripCurrentsFrom", "StripCurrentsTo", &TInterfaceAnalytics::StripCurrentsFrom,
     &TInterfaceAnalytics::StripCurrentsTo},
    {"StripJumbosFrom", "StripJumbosTo", &TInterfaceAnalytics::StripJumbosFrom,
     &TInterfaceAnalytics::StripJumbosTo},
    {"StripXJumbosFrom", "StripXJumbosTo", &TInterfaceAnalytics::StripXJumbosFrom,
     &TInterfaceAnalytics::StripXJumbosTo},
};

// A window that ends before it begins holds no time: its chart was drawn empty. The window's
// buttons never leave one behind; the default window stands in.
static void CheckStripWindows(TSettingsFile& file, const TStringTools& texts,
                              TInterfaceAnalytics& analytics) {
  const TSettingsTable<TDataFactory> fields = SettingsAnalyticsFields();
  for (const TStripWindow& window : kStripWindows) {
    uint32_t& from = analytics.*window.FromS;
    uint32_t& to = analytics.*window.ToS;
    if (from < to) continue;
    const int32_t fromLine = SettingsLineOf(fields, window.From);
    file.Report(ExtractFileName(file.FileName) + " [ANALYTICS] lines " + IntToStr(fromLine) +
                    " and " + IntToStr(SettingsLineOf(fields, window.To)) + " (" +
                    std::string(window.From) + ", " + std::string(window.To) +
                    "): " + texts.ToTimesBySec(from) + " to " + texts.ToTimesBySec(to) +
                    " is no window; " + texts.ToTimesBySec(TInterfaceAnalytics::kWindowFromS) +
                    " to " + texts.ToTimesBySec(TInterfaceAnalytics::kWindowToS) + " is used",
                "ANALYTICS", fromLine);
    from = TInterfaceAnalytics::kWindowFromS;
    to = TInterfaceAnalytics::kWindowToS;
  }
}

// The strip charts offer four time steps; anything else in the file means the first one.
static void LimitTimeStep(int32_t& timeStep) {
  if (timeStep < 0 || timeStep > 3) timeStep = 0;
}

std::string TFileTools::SaveSettingsOrReport(TSettingsWriter save, TDataFactory& dataFactory) {
  try {
    (this->*save)(dataFactory);
    return {};
  } catch (const EInOutError& error) {
    const std::string problem = std::string("Settings not saved: ") + error.what();
    if (DebugOutput) DebugOutput(problem);
    return problem;
  }
}

// The eight sections of the main settings file; true when "DATE" was written.
static bool WriteMainSettings(TSettingsFile& file, TDataFactory& dataFactory) {
  file.WriteSection("COMMON", SettingsCommonFields(), dataFactory);
  file.WriteSection("HOTFOLDER", SettingsHotFolderFields(), dataFactory);
  file.WriteSection("HOTFILES", SettingsHotFilesFields(), dataFactory);
  const bool dateWritten = WriteDate(file, dataFactory.InterfaceTime, SIZE_MAX);
  file.WriteSection("MEASUREMENTS", SettingsMeasurementsFields(), dataFactory);
  file.WriteSection("COURSE", SettingsCourseFields(), dataFactory);
  file.WriteSection("ANALYTICS", SettingsAnalyticsFields(), dataFactory);
  file.WriteSection("GRIB", SettingsGRIBFields(), dataFactory);
  return dateWritten;
}

static void KeepDamagedMainSettings(TSettingsFile& file, TDataFactory& dataFactory) {
  file.KeepDamagedSections(
      [&](TSettingsFile& standIn) { WriteMainSettings(standIn, dataFactory); });
}

void TFileTools::SaveSettings(TDataFactory& dataFactory) {
  TSettingsFile file(DataFile, StringTools, GetIniFileName(), DebugOutput, &KeptSections);
  if (!file.Read()) return;
  const bool dateWritten = WriteMainSettings(file, dataFactory);
  file.Write();
  // The file holds the shown date now: a later return to the stand-in's time is the user's own.
  if (dateWritten) dataFactory.InterfaceTime.DateTimeGMTStandIn.reset();
}

void TFileTools::SaveSettingsDateTime(TDataFactory& dataFactory) {
  // Year to minute only: the simulator's time steps are whole minutes, and a later load reads
  // the seconds as 0.
  TSettingsFile file(DataFile, StringTools, GetIniFileName(), DebugOutput, &KeptSections);
  if (!file.Read()) return;
  TInterfaceTime& time = dataFactory.InterfaceTime;
  if (!WriteDate(file, time, kDateYearToMinute)) return;
  file.Write();
  time.DateTimeGMTStandIn.reset();
}

TSettingsLoadResult TFileTools::LoadSettings(TDataFactory& dataFactory) {
  TSettingsFile file(DataFile, StringTools, GetIniFileName(), DebugOutput, &KeptSections);
  dataFactory.InterfaceTime.DateTimeGMT = Date() + EncodeTime(11, 0, 0, 0);
  TInterfaceSystem& system = dataFactory.InterfaceSystem;
  system.IndexMagnetic = 0;
  system.IndexUnit = 0;
  system.IndexDefAngle = 0;
  if (file.LoadSection("COMMON", SettingsCommonFields(), dataFactory)) {
    CheckCommonChoices(file, system);
  }

  LoadHotFolders(file, *this, dataFactory);
  ApplySettingsDefaults(SettingsHotFilesFields(), dataFactory);
  file.LoadSection("HOTFILES", SettingsHotFilesFields(), dataFactory);

  LoadDate(file, dataFactory.InterfaceTime);

  if (!file.LoadSection("MEASUREMENTS", SettingsMeasurementsFields(), dataFactory)) {
    constexpr size_t kTwoLayoutLists = 2;
    ApplySettingsDefaults(SettingsMeasurementsFields().first(kTwoLayoutLists), dataFactory);
    dataFactory.InterfaceGPS.GPSBased = false;
  }
  file.LoadSection("COURSE", SettingsCourseFields(), dataFactory);
  if (file.LoadSection("ANALYTICS", SettingsAnalyticsFields(), dataFactory)) {
    LimitTimeStep(dataFactory.InterfaceAnalytics.StripWindTime);
    LimitTimeStep(dataFactory.InterfaceAnalytics.StripCurrentsTime);
    CheckStripWindows(file, StringTools, dataFactory.InterfaceAnalytics);
  }
  LoadGRIB(file, dataFactory);
  KeepDamagedMainSettings(file, dataFactory);
  return file.Result;
}

// The file's "DATE" is the shown time as last stored: not a time typed since, nor one the file
// could not take (a full disk, a read-only data folder). Read into the state, it put the wind,
// currents and routing back at that time while the window went on showing the new one.
TSettingsLoadResult TFileTools::LoadSettingsKeepingShownTime(TDataFactory& dataFactory) {
  TInterfaceTime& time = dataFactory.InterfaceTime;
  const TDateTime shownGMT = time.DateTimeGMT;
  const std::optional<TDateTime> standIn = time.DateTimeGMTStandIn;
  TSettingsLoadResult loaded = LoadSettings(dataFactory);
  time.DateTimeGMT = shownGMT;
  time.DateTimeGMTStandIn = standIn;
  return loaded;
}

TSettingsLoadResult TFileTools::LoadSettingsGRIB(TDataFactory& dataFactory) {
  TSettingsFile file(DataFile, StringTools, GetIniFileName(), DebugOutput, &KeptSections);
  LoadGRIB(file, dataFactory);
  KeepDamagedMainSettings(file, dataFactory);
  return file.Result;
}

std::string TFileTools::LoadSettingsMapName() {
  TSettingsFile file(DataFile, StringTools, GetIniFileName(), DebugOutput, &KeptSections);
  if (!file.FindSection("COMMON")) return "NOFILE";
  for (const TSettingsField<TDataFactory>& field : SettingsCommonFields()) {
    std::string line = DataFile.ReadSectionString("");
    if (field.Name == "MapFileName") return line;
  }
  assert(false && "the chart file name is a line of COMMON");
  return "";
}

void TFileTools::SaveLight(TDataFactory& dataFactory) {
  TSettingsFile file(DataFile, StringTools, GetLightFileName(), DebugOutput, &KeptSections);
  if (!file.Read()) return;
  file.WriteSection("SETTINGS", LightFields(), dataFactory);
  file.Write();
}

TSettingsLoadResult TFileTools::LoadLight(TDataFactory& dataFactory) {
  TSettingsFile file(DataFile, StringTools, GetLightFileName(), DebugOutput, &KeptSections);
  file.LoadSection("SETTINGS", LightFields(), dataFactory);
  file.KeepDamagedSections([&](TSettingsFile& standIn) {
    standIn.WriteSection("SETTINGS", LightFields(), dataFactory);
  });
  return file.Result;
}

static void WritePrintManager(TSettingsFile& file, TInterfacePrinter& printer) {
  file.WriteSection("SETTINGS", PrintManagerFields(), printer);
}

void TFileTools::SaveSettingsPrintManager(TDataFactory& dataFactory) {
  TSettingsFile file(DataFile, StringTools, GetPrintManagerFileName(), DebugOutput, &KeptSections);
  // Its one section is rewritten in place: what else the file holds (a second "SETTINGS", lines
  // before the header) is no setting, but nothing to lose either. A file that cannot be read is
  // written from scratch.
  if (!file.Read()) file.Clear();
  WritePrintManager(file, dataFactory.InterfacePrinter);
  file.Write();
}

void TFileTools::KeepPrintManagerAsShown(TInterfacePrinter shown) {
  TSettingsFile file(DataFile, StringTools, GetPrintManagerFileName(), DebugOutput, &KeptSections);
  file.RenewStandIns([&](TSettingsFile& standIn) { WritePrintManager(standIn, shown); });
}

// The kept lines of section stay as they are but the line of field.
template <class TTarget>
static void TakeChoice(TSettingsFile& file, const std::string& section,
                       TSettingsTable<TTarget> fields, std::string_view field) {
  file.TakeLine(section, static_cast<size_t>(SettingsLineOf(fields, field) - 1));
}

void TFileTools::TakeSettingsChoice(std::string_view field) {
  TSettingsFile file(DataFile, StringTools, GetIniFileName(), DebugOutput, &KeptSections);
  TakeChoice(file, "COMMON", SettingsCommonFields(), field);
}

void TFileTools::TakePrintManagerChoice(std::string_view field) {
  TSettingsFile file(DataFile, StringTools, GetPrintManagerFileName(), DebugOutput, &KeptSections);
  TakeChoice(file, "SETTINGS", PrintManagerFields(), field);
}

TSettingsPlace TFileTools::SettingsPlace(const std::string& fileName, const std::string& section,
                                         int32_t sectionLine) {
  if (!DataFile.ReadSection(fileName, section)) return {fileName};
  return {fileName, DataFile.SectionHeaderLine + sectionLine};
}

TSettingsLoadResult TFileTools::LoadSettingsPrintManager(TDataFactory& dataFactory) {
  TSettingsFile file(DataFile, StringTools, GetPrintManagerFileName(), DebugOutput, &KeptSections);
  TInterfacePrinter printer = dataFactory.InterfacePrinter;
  printer.TimeSingleLOC = Time();
  printer.TimeStartLOC = printer.TimeSingleLOC;
  printer.TimeEndLOC = printer.TimeSingleLOC;
  if (std::optional<TSectionReader> reader = file.FindSection("SETTINGS")) {
    printer.DateLOC = Date();
    reader->Read(PrintManagerFields(), printer).Apply();
    CheckPrintChoices(file, printer);
  } else {
    // Without a file the print manager starts at the shown time, the race start the user has
    // set, not at the clock's, and prints no single leg.
    const TDateTime shown = dataFactory.InterfaceTime.DateTimeLOC;
    printer.DateLOC = std::floor(shown);
    ApplySettingsDefaults(PrintManagerFields(), printer);
    printer.TimeSingleLOC = shown - std::floor(shown);
    printer.TimeStartLOC = printer.TimeSingleLOC;
    printer.TimeEndLOC = printer.TimeSingleLOC;
    printer.PrintSingleLeg = false;
    printer.PrintAllLegs = false;
  }
  // A course of fewer legs than it had when the leg was chosen leaves its last leg.
  const int32_t lastLeg =
      static_cast<int32_t>(dataFactory.InterfaceCourse.CourseListLegs.size()) - 1;
  printer.IndexSingleLeg = std::min(printer.IndexSingleLeg, lastLeg);
  dataFactory.InterfacePrinter = printer;
  file.KeepDamagedSections([&](TSettingsFile& standIn) { WritePrintManager(standIn, printer); });
  return file.Result;
}

// ---- Print snapshot -----------------------------------------------------------------------------

static std::string BoatSection(const char* name, int32_t boat) { return name + IntToStr(boat); }

static TListRoutingLeg& RoutingLegs(TDataFactory& dataFactory, int32_t boat) {
  return dataFactory.InterfaceRouting.ListBoatRoutingLeg.Items(boat).ListRoutingLeg;
}

void TFileTools::SaveSettingsPrinter(TDataFactory& dataFactory) {
  TSettingsFile file(DataFile, StringTools, GetPrinterFileName(), DebugOutput);
  file.Clear();
  file.WriteSection("DATETIME", PrinterDateTimeFields(), dataFactory);
  file.WriteSection("MAP", PrinterMapFields(), dataFactory);
  file.WriteSection("COURSE", PrinterCourseFields(), dataFactory);
  file.WriteSection("BOAT", PrinterBoatFields(), dataFactory);
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    TListRoutingLeg& legs = RoutingLegs(dataFactory, boat);
    TSettingsBoat target{dataFactory, boat, "", legs.Count()};
    file.WriteSection(BoatSection("DISPLAY", boat), PrinterDisplayFields(), target);
    file.WriteSection(BoatSection("LISTROUTING", boat), PrinterLegCountFields(), target);
    file.WriteRows(PrinterRunRoutingFields(), target);
    for (int32_t leg = 0; leg < legs.Count(); ++leg) file.WriteRows(PrinterLegFields(), legs[leg]);
  }
  file.Write();
}

// The routing results of one boat: the legs are decoded into new legs first and replace the
// boat's results only when the section has been read.
static void LoadRoutingList(TSettingsFile& file, TDataFactory& dataFactory, int32_t boat) {
  std::optional<TSectionReader> reader = file.FindSection(BoatSection("LISTROUTING", boat));
  if (!reader) return;
  TSettingsBoat target{dataFactory, boat, "", 0};
  reader->Read(PrinterLegCountFields(), target).Apply();
  // Every leg takes dozens of lines: a count beyond the section's lines is no leg count, and
  // would only make room for legs that are not there.
  if (target.LegCount < 0 || target.LegCount > file.DataFile.ListSection.Count()) {
    reader->Fail("line 1 (LegCount): " + IntToStr(target.LegCount) + " legs cannot be there", 1);
    target.LegCount = 0;
  }
  const TStagedRows<TSettingsBoat> runRouting = reader->Read(PrinterRunRoutingFields(), target);
  const TDateTime now = Now();
  std::vector<TRoutingLeg> legs(static_cast<size_t>(target.LegCount));
  std::vector<TStagedRows<TRoutingLeg>> stagedLegs;
  for (TRoutingLeg& leg : legs) {
    leg.StartTimeGMT = now;
    leg.StartTimeLOC = now;
    stagedLegs.push_back(reader->Read(PrinterLegFields(), leg));
  }
  runRouting.Apply();
  for (const TStagedRows<TRoutingLeg>& leg : stagedLegs) leg.Apply();
  dataFactory.InterfaceRouting.ListBoatRoutingLeg.AddRoutingLegs(boat, target.LegCount);
  TListRoutingLeg& boatLegs = RoutingLegs(dataFactory, boat);
  for (int32_t leg = 0; leg < target.LegCount; ++leg)
    boatLegs[leg] = legs[static_cast<size_t>(leg)];
}

TSettingsLoadResult TFileTools::LoadSettingsPrinter(TDataFactory& dataFactory) {
  TSettingsFile file(DataFile, StringTools, GetPrinterFileName(), DebugOutput);
  if (std::optional<TSectionReader> reader = file.FindSection("DATETIME")) {
    dataFactory.InterfaceTime.DateTimeLOC = Now();
    dataFactory.InterfaceTime.DateTimeGMT = dataFactory.InterfaceTime.DateTimeLOC;
    reader->Read(PrinterDateTimeFields(), dataFactory).Apply();
  }
  file.LoadSection("MAP", PrinterMapFields(), dataFactory);
  file.LoadSection("COURSE", PrinterCourseFields(), dataFactory);
  file.LoadSection("BOAT", PrinterBoatFields(), dataFactory);
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    TSettingsBoat target{dataFactory, boat, "", 0};
    file.LoadSection(BoatSection("DISPLAY", boat), PrinterDisplayFields(), target);
    LoadRoutingList(file, dataFactory, boat);
  }
  return file.Result;
}
