// The settings file kept beside each chart and open-water area.
#include "data/CTFileTools.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "core/CTConstants.h"
#include "data/CTCube2D.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

// Rows of a routing block that a file without "ROUTING" resets: the wind and current set-up
// up to the current field's display switches, and the time pattern with both AdjustTime lines.
// The drawing switches and routing methods in between keep their values.
static constexpr size_t kRoutingSetUpRows = 15;
static constexpr size_t kRoutingPatternRow = 25;
// Rows of "SETTINGS" that a file without it resets: the two boat sizes and the boundary set.
static constexpr size_t kBoatSizeRows = 2;
static constexpr size_t kBoundaryRow = 7;
static constexpr size_t kBoundaryRows = 3;
static constexpr int32_t kBoats = static_cast<int32_t>(BoatCount);

// The settings file of the chosen chart; none when no chart is chosen, so that nothing ever
// reads or writes a file called ".mst".
static std::optional<std::string> MapSettingsFileName(const TFileTools& tools,
                                                      const TDataFactory& dataFactory) {
  const std::string& mapName = dataFactory.InterfaceMap.MapFileName;
  if (!IsValidPathName(mapName) || dataFactory.InterfaceMap.GetChartName().empty()) {
    return std::nullopt;
  }
  return tools.GetFileNameMapSettings(tools.GetMapPath(dataFactory), mapName);
}

static std::array<TSettingsBoat, BoatCount> Boats(TDataFactory& dataFactory) {
  return {TSettingsBoat{dataFactory, 0, ""}, TSettingsBoat{dataFactory, 1, ""},
          TSettingsBoat{dataFactory, 2, ""}, TSettingsBoat{dataFactory, 3, ""}};
}

// The polar lists in the order of their lines: "POLARSORC" holds the first, "POLARSHIR" the
// other two.
static std::array<TListPolars*, 3> PolarLists(TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  return {&routing.ListPolarsORC, &routing.ListPolarsHIRP, &routing.ListPolarsHIRS};
}

static void WritePolarSection(TSettingsFile& file, const std::string& section,
                              std::initializer_list<TListPolars*> lists) {
  file.StartSection(section);
  for (TListPolars* list : lists) {
    for (int32_t boat = 0; boat < kBoats; ++boat) {
      file.WriteRows(MapSettingsPolarFields(), list->Items(boat));
    }
  }
}

// A GRIB field that a boat has applied and the chart settings keep for the next start.
struct TKeptGRIB {
  const char* Section;
  TSettingsTable<TSettingsBoat> (*Fields)();
  TListBoatCube2D TInterfaceRouting::*Cubes;
  TListBoatString TInterfaceRouting::*FileNames;
};

static const TKeptGRIB kKeptGRIB[] = {
    {"GRIBWIND", MapSettingsGRIBWindFields, &TInterfaceRouting::GRIBWindCube,
     &TInterfaceRouting::GRIBWindFileName},
    {"GRIBCURRENT", MapSettingsGRIBCurrentFields, &TInterfaceRouting::GRIBCurrentCube,
     &TInterfaceRouting::GRIBCurrentFileName},
};

// Only a GRIB field that is applied and is the boat's wind (current) is one to take up again at
// the next start; a file merely named in the dialog is not.
static std::string AppliedGRIBFile(const TKeptGRIB& kept, const TInterfaceRouting& routing,
                                   int32_t boat) {
  const auto b = static_cast<size_t>(boat);
  const TCube2D& cube = *(routing.*kept.Cubes)[b];
  if (!cube.GetIsApplied() || !cube.GetIsActive()) return TInterfaceRouting::kNoFile;
  return (routing.*kept.FileNames)[b];
}

static void WriteGRIBSections(TSettingsFile& file, TDataFactory& dataFactory) {
  for (const TKeptGRIB& kept : kKeptGRIB) {
    file.StartSection(kept.Section);
    for (TSettingsBoat& boat : Boats(dataFactory)) {
      boat.GRIBFile = AppliedGRIBFile(kept, dataFactory.InterfaceRouting, boat.Boat);
      file.WriteRows(kept.Fields(), boat);
    }
  }
}

static void WriteMapSettings(TSettingsFile& file, TDataFactory& dataFactory) {
  file.WriteSection("MAP", MapSettingsMapFields(), dataFactory);
  file.WriteSection("ROUTING", MapSettingsRoutingFields(), dataFactory);
  for (TSettingsBoat& boat : Boats(dataFactory)) {
    file.WriteRows(MapSettingsRoutingBoatFields(), boat);
  }
  file.WriteSection("COURSEAREA", MapSettingsCourseAreaFields(), dataFactory);
  file.WriteSection("SETTINGS", MapSettingsSettingsFields(), dataFactory);
  const auto lists = PolarLists(dataFactory);
  WritePolarSection(file, "POLARSORC", {lists[0]});
  WritePolarSection(file, "POLARSHIR", {lists[1], lists[2]});
  WriteGRIBSections(file, dataFactory);
}

void TFileTools::SaveSettingsMap(TDataFactory& dataFactory) {
  const std::optional<std::string> fileName = MapSettingsFileName(*this, dataFactory);
  if (!fileName) return;
  TSettingsFile file(DataFile, StringTools, *fileName, DebugOutput, &KeptSections);
  if (!file.Read()) return;
  WriteMapSettings(file, dataFactory);
  file.Write();
}

// A current scale the buttons never leave is drawn at the nearest one they reach. Said, and the
// stored line kept until the user scales the arrows: written at a save as the scale drawn, it
// read as the user's.
static void LimitScaleCurrent(TSettingsFile& file, TInterfaceMap& map) {
  const float stored = map.MapScaleCurrent;
  if (!(map.MapScaleCurrent <= TInterfaceMap::kMaxScaleCurrent)) {
    map.MapScaleCurrent = TInterfaceMap::kMaxScaleCurrent;
  }
  map.MapScaleCurrent = std::max(map.MapScaleCurrent, TInterfaceMap::kMinScaleCurrent);
  if (map.MapScaleCurrent == stored) return;
  const auto text = [](float value) { return FloatToStrF(value, ffFixed, 18, 2); };
  const int32_t line = SettingsLineOf(MapSettingsMapFields(), "MapScaleCurrent");
  file.Report(
      ExtractFileName(file.FileName) + " [MAP] line " + IntToStr(line) + " (MapScaleCurrent): " +
          text(stored) + " is no current scale (" + text(TInterfaceMap::kMinScaleCurrent) + " to " +
          text(TInterfaceMap::kMaxScaleCurrent) + "); " + text(map.MapScaleCurrent) + " is used",
      "MAP", line);
  file.NoteKept("MAP");
}

static void LoadMapSection(TSettingsFile& file, TDataFactory& dataFactory) {
  TInterfaceMap& map = dataFactory.InterfaceMap;
  if (!file.LoadSection("MAP", MapSettingsMapFields(), dataFactory)) {
    map.MapZoom = 1.0f;
    map.MapZoomSpeedIndex = 6;
    map.MapScaleCurrent = 1.0f;
    return;
  }
  LimitScaleCurrent(file, map);
}

// A stored wind below the routing's minimum (0: none set) is no usable set-up: the boat starts
// from 12 knots at 45 degrees on the 2000 grid instead. One above what the static wind takes, a
// number past any wind, is sailed at the highest it takes: said, and the stored line kept until
// the user sets the wind, for written at a save as the wind sailed it would read as the user's.
static void SetUpTrueWind(TSettingsFile& file, TInterfaceRouting& routing, size_t boat) {
  const float stored = routing.TrueWindSpeed[boat];
  if (stored < MinRoutingWindSpeed) {
    routing.TrueWindSpeed[boat] = 12.0f;
    routing.TrueWindAngle[boat] = 45.0f;
    routing.TrueWindGrid[boat] = 13;
  } else if (!(stored <= MaxStaticWindSpeed)) {
    routing.TrueWindSpeed[boat] = MaxStaticWindSpeed;
    const auto text = [](float value) { return FloatToStrF(value, ffFixed, 18, 2); };
    const TSettingsTable<TSettingsBoat> block = MapSettingsRoutingBoatFields();
    const auto line =
        static_cast<int32_t>(MapSettingsRoutingFields().size() + boat * block.size()) +
        SettingsLineOf(block, "TrueWindSpeed");
    file.Report(ExtractFileName(file.FileName) + " [ROUTING] line " + IntToStr(line) +
                    " (TrueWindSpeed, boat " + IntToStr(static_cast<int32_t>(boat) + 1) + "): " +
                    text(stored) + " is no static wind (" + text(MinRoutingWindSpeed) + " to " +
                    text(MaxStaticWindSpeed) + " kts); " + text(MaxStaticWindSpeed) + " is used",
                "ROUTING", line);
    file.NoteKept("ROUTING");
  }
  routing.TrueWind[boat].Betrag = routing.TrueWindSpeed[boat];
  routing.TrueWind[boat].Winkel = static_cast<long double>(routing.TrueWindAngle[boat]) *
                                  std::numbers::pi_v<long double> / 180.0L;
}

// Gives the former polar file names of the boats (empty when the file has none).
static std::array<std::string, BoatCount> LoadRoutingSection(TSettingsFile& file,
                                                             TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  for (size_t boat = 0; boat < BoatCount; ++boat) routing.RunRouting[boat] = boat == 0;
  std::array<TSettingsBoat, BoatCount> boats = Boats(dataFactory);
  const TSettingsTable<TSettingsBoat> boatFields = MapSettingsRoutingBoatFields();
  if (std::optional<TSectionReader> reader = file.FindSection("ROUTING")) {
    const TStagedRows<TDataFactory> head = reader->Read(MapSettingsRoutingFields(), dataFactory);
    std::vector<TStagedRows<TSettingsBoat>> blocks;
    for (TSettingsBoat& boat : boats) blocks.push_back(reader->Read(boatFields, boat));
    head.Apply();
    for (const TStagedRows<TSettingsBoat>& block : blocks) block.Apply();
    reader->NameUnreadLines();
  } else {
    routing.TimeStepIndex = 2;
    routing.IndexTimeStepBoats = 5;
    for (TSettingsBoat& boat : boats) {
      ApplySettingsDefaults(boatFields.first(kRoutingSetUpRows), boat);
      ApplySettingsDefaults(boatFields.subspan(kRoutingPatternRow), boat);
    }
  }
  std::array<std::string, BoatCount> formerPolarNames;
  for (size_t boat = 0; boat < BoatCount; ++boat) {
    SetUpTrueWind(file, routing, boat);
    formerPolarNames[boat] = boats[boat].FormerPolarName;
  }
  return formerPolarNames;
}

// Older files named a boat's polar file in its routing block, e.g. "Dinghy_abc.pol": the "_" and
// the three characters after it were a suffix of the file, not part of the polar's name.
static void ActivateFormerPolar(TDataFactory& dataFactory, int32_t boat, std::string name) {
  const size_t underscore = name.find('_');
  if (underscore != std::string::npos && underscore > 0) {
    const size_t rest = std::min(underscore + 4, name.size());
    name = name.substr(0, underscore) + name.substr(rest);
  }
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  TListPolars* list = nullptr;
  if (name.ends_with(PolarExtensions[0])) list = &routing.ListPolarsORC;
  if (!list && name.ends_with(PolarExtensions[1])) list = &routing.ListPolarsHIRP;
  if (!list) return;
  TPolars& polars = list->Items(boat);
  polars.IsActive = true;
  polars.AName = ChangeFileExt(name, "");
  const TListString& ownerKeys = dataFactory.InterfaceCloudMain.OwnerKey;
  if (!ownerKeys.empty()) polars.AOwnerKey = ownerKeys.front();
}

static void LoadPolarSection(TSettingsFile& file, const std::string& section,
                             std::initializer_list<TListPolars*> lists) {
  std::optional<TSectionReader> reader = file.FindSection(section);
  if (!reader) return;
  std::vector<TStagedRows<TPolars>> tables;
  for (TListPolars* list : lists) {
    for (int32_t boat = 0; boat < kBoats; ++boat) {
      tables.push_back(reader->Read(MapSettingsPolarFields(), list->Items(boat)));
    }
  }
  for (const TStagedRows<TPolars>& table : tables) table.Apply();
  reader->NameUnreadLines();
}

static void LoadPolars(TSettingsFile& file, TDataFactory& dataFactory,
                       const std::array<std::string, BoatCount>& formerPolarNames) {
  const auto lists = PolarLists(dataFactory);
  for (TListPolars* list : lists) {
    for (int32_t boat = 0; boat < kBoats; ++boat) {
      ApplySettingsDefaults(MapSettingsPolarFields(), list->Items(boat));
    }
  }
  for (size_t boat = 0; boat < BoatCount; ++boat) {
    if (formerPolarNames[boat].empty()) continue;
    ActivateFormerPolar(dataFactory, static_cast<int32_t>(boat), formerPolarNames[boat]);
  }
  LoadPolarSection(file, "POLARSORC", {lists[0]});
  LoadPolarSection(file, "POLARSHIR", {lists[1], lists[2]});
}

// The boats' GRIB files are only named here: the start-up applies them again.
static void LoadGRIBSection(TSettingsFile& file, const TKeptGRIB& kept, TDataFactory& dataFactory) {
  std::array<TSettingsBoat, BoatCount> boats = Boats(dataFactory);
  const TSettingsTable<TSettingsBoat> fields = kept.Fields();
  for (TSettingsBoat& boat : boats) ApplySettingsDefaults(fields, boat);
  if (std::optional<TSectionReader> reader = file.FindSection(kept.Section)) {
    std::vector<TStagedRows<TSettingsBoat>> lines;
    for (TSettingsBoat& boat : boats) lines.push_back(reader->Read(fields, boat));
    for (const TStagedRows<TSettingsBoat>& line : lines) line.Apply();
    reader->NameUnreadLines();
  }
  for (const TSettingsBoat& boat : boats) {
    (dataFactory.InterfaceRouting.*kept.FileNames)[static_cast<size_t>(boat.Boat)] = boat.GRIBFile;
  }
}

TSettingsLoadResult TFileTools::LoadSettingsMap(TDataFactory& dataFactory) {
  const std::optional<std::string> fileName = MapSettingsFileName(*this, dataFactory);
  if (!fileName) return {};
  TSettingsFile file(DataFile, StringTools, *fileName, DebugOutput, &KeptSections);
  LoadMapSection(file, dataFactory);
  const std::array<std::string, BoatCount> formerPolarNames = LoadRoutingSection(file, dataFactory);
  if (!file.LoadSection("COURSEAREA", MapSettingsCourseAreaFields(), dataFactory)) {
    ApplySettingsDefaults(MapSettingsCourseAreaFields(), dataFactory);
  }
  if (!file.LoadSection("SETTINGS", MapSettingsSettingsFields(), dataFactory)) {
    const TSettingsTable<TDataFactory> fields = MapSettingsSettingsFields();
    ApplySettingsDefaults(fields.first(kBoatSizeRows), dataFactory);
    ApplySettingsDefaults(fields.subspan(kBoundaryRow, kBoundaryRows), dataFactory);
  }
  LoadPolars(file, dataFactory, formerPolarNames);
  for (const TKeptGRIB& kept : kKeptGRIB) LoadGRIBSection(file, kept, dataFactory);
  file.KeepDamagedSections([&](TSettingsFile& standIn) { WriteMapSettings(standIn, dataFactory); });
  return file.Result;
}

static bool IsCourseLayout(int32_t courseType) {
  return courseType >= 0 && courseType < static_cast<int32_t>(CourseLayoutKeys.size());
}

static std::string CourseLayoutSection(int32_t courseType) {
  return std::string(CourseLayoutKeys[static_cast<size_t>(courseType)]);
}

// The course type and the layout of the shown course.
static void WriteCourseSettings(const TFileTools& tools, TSettingsFile& file,
                                TDataFactory& dataFactory) {
  file.WriteSection("COURSE", MapSettingsCourseTypeFields(), dataFactory);
  const int32_t courseType = dataFactory.InterfaceCourse.CourseType;
  if (!IsCourseLayout(courseType)) return;
  const TInterfaceMap& map = dataFactory.InterfaceMap;
  const TStringTools& texts = file.StringTools;
  TSettingsCourseLayout layout{
      tools.PackCourseData(dataFactory.InterfaceCourse),
      texts.SetPack3ListInteger(dataFactory.InterfaceCourse.CourseWayPoints),
      texts.PackListMinutes(map.MapCountMarks, map.MapListBuoys)};
  file.WriteSection(CourseLayoutSection(courseType), MapSettingsCourseLayoutFields(), layout);
}

// A file that holds the course type lacks the layouts the user never saved without damage: the
// layout of a type the user picks is written as laid out. Without the type, neither is the user's.
static std::vector<std::string> LayoutsItMayLack(const std::string& fileName,
                                                 const TDataFactory& dataFactory) {
  const int32_t courseType = dataFactory.InterfaceCourse.CourseType;
  TDataFile probe;
  if (!IsCourseLayout(courseType) || !probe.ReadSection(fileName, "COURSE")) return {};
  return {CourseLayoutSection(courseType)};
}

static void KeepDamagedCourseSettings(const TFileTools& tools, TSettingsFile& file,
                                      TDataFactory& dataFactory) {
  file.KeepDamagedSections(
      [&](TSettingsFile& standIn) { WriteCourseSettings(tools, standIn, dataFactory); },
      LayoutsItMayLack(file.FileName, dataFactory));
}

void TFileTools::SaveSettingsCourse(TDataFactory& dataFactory) {
  const std::optional<std::string> fileName = MapSettingsFileName(*this, dataFactory);
  if (!fileName) return;
  TSettingsFile file(DataFile, StringTools, *fileName, DebugOutput, &KeptSections);
  if (!file.Read()) return;
  WriteCourseSettings(*this, file, dataFactory);
  file.Write();
}

TSettingsLoadResult TFileTools::LoadSettingsCourse(TDataFactory& dataFactory) {
  const std::optional<std::string> fileName = MapSettingsFileName(*this, dataFactory);
  if (!fileName) return {};
  TSettingsFile file(DataFile, StringTools, *fileName, DebugOutput, &KeptSections);
  TInterfaceCourse& course = dataFactory.InterfaceCourse;
  if (!IsCourseLayout(course.CourseType)) return file.Result;
  std::optional<TSectionReader> reader = file.FindSection(CourseLayoutSection(course.CourseType));
  if (!reader) {
    KeepDamagedCourseSettings(*this, file, dataFactory);
    return file.Result;
  }
  TSettingsCourseLayout layout;
  reader->Read(MapSettingsCourseLayoutFields(), layout).Apply();
  // The mark numbers and positions are decoded before anything changes; a line that does not
  // decode counts as missing, like every line after it.
  TListInteger wayPoints;
  TListTextItem buoys = dataFactory.InterfaceMap.MapListBuoys;
  try {
    wayPoints = StringTools.GetPack3ListInteger(layout.WayPoints, WayPointsRecord);
  } catch (const Exception& error) {
    reader->Fail("line 2 (WayPoints): " + error.Message());
    layout.Marks.clear();
  }
  try {
    StringTools.UnpackListMinutes(layout.Marks, buoys, MarkPositionsRecord);
  } catch (const Exception& error) {
    reader->Fail("line 3 (Marks): " + error.Message());
    buoys = dataFactory.InterfaceMap.MapListBuoys;
  }
  try {
    UnpackCourseData(course, layout.Parameters);
  } catch (const EConvertError& error) {
    reader->Fail("line 1 (Parameters): " + error.Message());  // the parameters stay as they were
  }
  course.CourseWayPoints = std::move(wayPoints);
  dataFactory.InterfaceMap.MapListBuoys = std::move(buoys);
  reader->NameUnreadLines();
  KeepDamagedCourseSettings(*this, file, dataFactory);
  return file.Result;
}

void TFileTools::KeepChartAsShown(TDataFactory& dataFactory, bool isZoomStandIn) {
  const std::optional<std::string> fileName = MapSettingsFileName(*this, dataFactory);
  if (!fileName) return;
  // Nothing else keeps a "MAP" that read cleanly: the first save wrote home's zoom over the
  // stored one, though the user had changed nothing.
  if (isZoomStandIn) KeptSections[*fileName].try_emplace("MAP");
  TSettingsFile file(DataFile, StringTools, *fileName, DebugOutput, &KeptSections);
  file.RenewStandIns([&](TSettingsFile& standIn) {
    WriteMapSettings(standIn, dataFactory);
    WriteCourseSettings(*this, standIn, dataFactory);
  });
}

TSettingsLoadResult TFileTools::LoadSettingsCourseType(TDataFactory& dataFactory) {
  const std::optional<std::string> fileName = MapSettingsFileName(*this, dataFactory);
  if (!fileName) return {};
  TSettingsFile file(DataFile, StringTools, *fileName, DebugOutput, &KeptSections);
  int32_t& courseType = dataFactory.InterfaceCourse.CourseType;
  std::optional<TSectionReader> reader = file.FindSection("COURSE");
  if (!reader) {
    ApplySettingsDefaults(MapSettingsCourseTypeFields(), dataFactory);
    KeepDamagedCourseSettings(*this, file, dataFactory);
    return file.Result;
  }
  reader->Read(MapSettingsCourseTypeFields(), dataFactory).Apply();
  if (!IsCourseLayout(courseType)) {
    // The type names the layout section to read next; an unknown one names none.
    reader->Fail("line 1 (CourseType): " + IntToStr(courseType) + " is no course layout");
    ApplySettingsDefaults(MapSettingsCourseTypeFields(), dataFactory);
  }
  reader->NameUnreadLines();
  KeepDamagedCourseSettings(*this, file, dataFactory);
  return file.Result;
}
