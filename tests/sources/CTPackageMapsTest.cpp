// The chart package: chart and open-water loads (every boat back to static wind and no current,
// the twelve open-water marks at their places), the mouse and zoom event codes on a loaded
// chart, and the wind and current fields: the switch table of every Build operation, a GRIB
// cube without positions refused, the synthetic calibration and the clearing of all current,
// and four boats' fixture sources at a shown time against vectors worked out by hand.
#include "sources/CTPackageMaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include "core/CTConstants.h"

#include "core/CTMathTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "sources/CTPackageTides.h"
#include "data/CTCubeTools.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "sources/CTModelCurrentReader.h"
#include "sources/CTPackageCurrent.h"
#include "tests/data/CTCubeTestFixtures.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sources/CTCurrentFixtures.h"
#include "tests/sources/CTGRIBTestRig.h"
#include "tests/sources/CTSourceFixtures.h"

namespace {

constexpr float kArcMinTol = 1e-3f;  // minutes of arc, about 2 m

struct TMapsRig {
  datatest::TTestDocuments documents;
  TDataFactory dataFactory{0};
  TToolFactory tools{nullptr, nullptr};
  TPackageTides tides{tools};
  TImage chartImage;
  TLabel positionLabel, windLabel, currentLabel;
  TListView resultsListView;
  std::unique_ptr<TPackageMaps> maps;
  TInterfaceMap& map = dataFactory.InterfaceMap;
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;

  TMapsRig() {
    tools.FormTools->UnlockUI();
    TControlRegistry& controls = dataFactory.UIControls;
    controls.assign(std::size(kUIControlsOrder), nullptr);  // every entry, none of them there
    controls[UIControlsIndex::Image_Map] = &chartImage;
    controls[UIControlsIndex::Label_Map] = &positionLabel;
    controls[UIControlsIndex::Label_Wind] = &windLabel;
    controls[UIControlsIndex::Label_Currents] = &currentLabel;
    controls[UIControlsIndex::ListView_Routing] = &resultsListView;
    sourcefixtures::WriteSourceFixtures(documents.Root());
    // The settings the rig saves hold a shown time of the program's years, read back in silence.
    dataFactory.InterfaceTime.DateTimeGMT = EncodeDateTime(2024, 6, 15, 12, 0, 0, 0);
    maps = std::make_unique<TPackageMaps>(tools, dataFactory, tides);
  }

  void Load(const std::string& fileName) {
    map.MapFileName = fileName;
    tools.FileTools->SaveSettings(dataFactory);  // the settings name the chart to load
    maps->LoadMapFromFile(dataFactory);
  }
  void View() {
    maps->InitScreenSize(800, 600, map);
    map.MapZoom = 1;
    maps->GetZoomeHome(dataFactory.InterfaceMap);
    map.MapZoom = 4;
    maps->GetDeviceProjection(dataFactory);
  }
  // Every source of every boat switched on, as a session with all of them used would leave it.
  void SwitchEverythingOn() {
    for (size_t b = 0; b < BoatCount; ++b) {
      routing.IndexWind[b] = 2;
      routing.IndexCurrent[b] = 5;
      for (TCube2D* cube : routing.GetCubes(static_cast<int32_t>(b))) {
        cube->SetIsLoaded(true);
        cube->SetIsApplied(true);
        cube->SetIsActive(true);
      }
      routing.TrackCurrent[b] = {true, true};
      for (TListSimulatorField* fields : {&dataFactory.InterfaceCoachBoat.ListWindField,
                                          &dataFactory.InterfaceCoachBoat.ListCurrentField}) {
        fields->Items(static_cast<int32_t>(b)).IsActive = true;
        fields->Items(static_cast<int32_t>(b)).IsApplied = true;
      }
    }
  }
  // IsActive of the boat's nine sources in the order T G W P M C F K S.
  std::array<bool, kFieldSourceCount> Active(int32_t boat) const {
    const size_t b = static_cast<size_t>(boat);
    const TInterfaceCoachBoat& coach = dataFactory.InterfaceCoachBoat;
    return {routing.TrueWindCube[b]->GetIsActive(),      routing.GRIBWindCube[b]->GetIsActive(),
            coach.ListWindField.Items(boat).IsActive,    routing.PatternWindCube[b]->GetIsActive(),
            routing.ModelCurrentCube[b]->GetIsActive(),  routing.GRIBCurrentCube[b]->GetIsActive(),
            coach.ListCurrentField.Items(boat).IsActive, routing.TrackCurrent[b].IsActive,
            routing.SynthCurrentCube[b]->GetIsActive()};
  }
  void SetActive(int32_t boat, const std::array<bool, kFieldSourceCount>& on) {
    const size_t b = static_cast<size_t>(boat);
    TInterfaceCoachBoat& coach = dataFactory.InterfaceCoachBoat;
    routing.TrueWindCube[b]->SetIsActive(on[0]);
    routing.GRIBWindCube[b]->SetIsActive(on[1]);
    coach.ListWindField.Items(boat).IsActive = on[2];
    routing.PatternWindCube[b]->SetIsActive(on[3]);
    routing.ModelCurrentCube[b]->SetIsActive(on[4]);
    routing.GRIBCurrentCube[b]->SetIsActive(on[5]);
    coach.ListCurrentField.Items(boat).IsActive = on[6];
    routing.TrackCurrent[b].IsActive = on[7];
    routing.SynthCurrentCube[b]->SetIsActive(on[8]);
  }

  void ExpectStaticWindAndNoCurrent() const {
    for (size_t b = 0; b < BoatCount; ++b) {
      SCOPED_TRACE(testing::Message() << "boat " << b);
      EXPECT_EQ(routing.IndexWind[b], 1);
      EXPECT_EQ(routing.IndexCurrent[b], 0);
      for (const TCube2D* cube :
           {routing.GRIBWindCube[b].get(), routing.ModelCurrentCube[b].get(),
            routing.GRIBCurrentCube[b].get(), routing.SynthCurrentCube[b].get()}) {
        EXPECT_FALSE(cube->GetIsLoaded());
        EXPECT_FALSE(cube->GetIsApplied());
        EXPECT_FALSE(cube->GetIsActive());
      }
      EXPECT_FALSE(routing.PatternWindCube[b]->GetIsLoaded());
      EXPECT_TRUE(routing.TrueWindCube[b]->GetIsActive()) << "the static wind keeps its state";
      EXPECT_EQ(routing.TrackCurrent[b], TTrackCurrent{});
      const int32_t boat = static_cast<int32_t>(b);
      EXPECT_FALSE(dataFactory.InterfaceCoachBoat.ListWindField.Items(boat).IsActive);
      EXPECT_FALSE(dataFactory.InterfaceCoachBoat.ListCurrentField.Items(boat).IsApplied);
    }
  }
};

// ---- Loading --------------------------------------------------------------------------------

struct TMarkPlace {
  const char* Name;
  int32_t Bullit;
  float DLon, DLat;  // from the centre of the area, minutes of arc
};
// Kattegat.mop spans 660'..720' E and 3360'..3420' N: its centre is (690', 3390').
const TMarkPlace kOpenWaterMarks[12] = {
    {"Course Center", 32, 0, 0},          {"Startline Boat", 28, -0.3f, -0.1f},
    {"Startline Center", 27, -0.3f, 0},   {"Startline Pin", 26, -0.3f, 0.1f},
    {"Finishline Boat", 31, 0.3f, -0.1f}, {"Finishline Center", 30, 0.3f, 0},
    {"Finishline Pin", 29, 0.3f, 0.1f},   {"Outer Center", 33, 0.3f, 0.1f},
    {"1-Movable Mark", 13, 0, -0.3f},     {"2-Movable Mark", 13, 0, -0.1f},
    {"3-Movable Mark", 13, 0, 0.1f},      {"4-Movable Mark", 13, 0, 0.3f},
};

TEST(CTPackageMaps, AnOpenWaterAreaGetsItsTwelveMarksAroundItsCentre) {
  TMapsRig rig;
  rig.map.MapFileName = "Kattegat.mop";
  ASSERT_TRUE(rig.maps->LoadOpenWaters(rig.dataFactory));
  EXPECT_EQ(rig.map.MapCountMarks, 12);
  EXPECT_EQ(rig.maps->CountMovableMarks, 12);
  EXPECT_EQ(rig.map.MapAreaOpenWaters.PC, (TMinutes{690, 3390}));
  EXPECT_EQ(rig.dataFactory.InterfaceTime.TimeZone, 1);
  EXPECT_FLOAT_EQ(rig.map.MapDeviation, 3.125f);
  EXPECT_EQ(rig.map.MapTideTable, "Havnholm_2021.tid");
  ASSERT_EQ(rig.map.MapListBuoys.size(), 12u);
  ASSERT_EQ(rig.map.MapListBuoysNames.Count(), 12);
  EXPECT_EQ(rig.maps->ListPosAsPix.size(), 12u);
  for (int32_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const TTextItem& mark = rig.map.MapListBuoys[static_cast<size_t>(i)];
    EXPECT_EQ(mark.Name, kOpenWaterMarks[i].Name);
    EXPECT_EQ(rig.map.MapListBuoysNames[i], kOpenWaterMarks[i].Name);
    EXPECT_EQ(mark.Bullit, kOpenWaterMarks[i].Bullit);
    EXPECT_EQ(mark.Color, 0xFFFFFFFFu);
    EXPECT_NEAR(mark.Position.Lon, 690 + kOpenWaterMarks[i].DLon, kArcMinTol);
    EXPECT_NEAR(mark.Position.Lat, 3390 + kOpenWaterMarks[i].DLat, kArcMinTol);
  }
}

// An area whose zone is no zone is not loaded: the shown zone and local time stay as they were
// (the conversion to local time would fail on it), and nothing throws out of the chart load.
TEST(CTPackageMaps, AnOpenWaterAreaWithAnImpossibleZoneLoadsNothing) {
  for (const int32_t zone : {11, 256}) {
    SCOPED_TRACE(zone);
    TMapsRig rig;
    TOpenWaters area = sourcefixtures::KattegatArea();
    area.TimeZone = zone;
    testsupport::WriteAll(rig.documents.Root() + "Openwaters/Wrong.mop",
                          sourcefixtures::OpenWatersBytes(area));
    TInterfaceTime& time = rig.dataFactory.InterfaceTime;
    time.TimeZone = 4;
    time.DateTimeLOC = 1234.5;
    rig.map.MapFileName = "Wrong.mop";
    EXPECT_FALSE(rig.maps->LoadOpenWaters(rig.dataFactory));
    EXPECT_EQ(time.TimeZone, 4);
    EXPECT_EQ(time.DateTimeLOC, 1234.5);
    rig.Load("Wrong.mop");
    EXPECT_FALSE(rig.map.MapLoaded);
  }
}

// The whole load then lays the course out from its settings: the marks stay inside the area.
TEST(CTPackageMaps, AnOpenWaterLoadResetsTheSourcesAndKeepsTheCourseInTheArea) {
  TMapsRig rig;
  rig.SwitchEverythingOn();
  rig.Load("Kattegat.mop");
  ASSERT_TRUE(rig.map.MapLoaded);
  rig.ExpectStaticWindAndNoCurrent();
  ASSERT_EQ(rig.map.MapListBuoys.size(), 12u);
  for (const TTextItem& mark : rig.map.MapListBuoys) {
    EXPECT_TRUE(TMathTools::GetInSquare(mark.Position, {660, 3360}, {720, 3420})) << mark.Name;
  }
}

TEST(CTPackageMaps, AMarkOutsideTheAreaPutsTheCourseBackToItsDefaults) {
  TMapsRig rig;
  rig.Load("Kattegat.mop");
  ASSERT_TRUE(rig.map.MapLoaded);
  rig.map.MapListBuoys[5].Position = {650, 3390};  // west of the area
  rig.map.MapZoom = 3;
  rig.maps->CheckCourseOpenWaters(rig.dataFactory);
  EXPECT_EQ(rig.map.MapZoom, 0.0f);
  EXPECT_EQ(rig.map.MapCenter, (TMinutes{690, 3390}));
  EXPECT_NEAR(rig.map.MapListBuoys[5].Position.Lon, 690.3f, kArcMinTol);
}

// The sample's simple beat/run course, its lower mark "4" typed 0.1' (185 m) further south: the
// axis turns by some degrees and the leg grows from 1992 m to 2001 m. The chart settings keep
// the marks to a millionth of a minute, finer than their 32-bit floats (a step of 2^-12' =
// 0.45 m at 3310' and of 2^-14' = 0.07 m east-west at 619'), so the text read back gives the
// very floats that were written. Loaded again, the chart shows the marks exactly where they were
// left, not laid out anew from the whole metres and degrees of the settings with the pixels per
// metre of the chart's southern edge (which brought the 2001 m leg back 1993 m long).
TEST(CTPackageMaps, ACourseEditedOnTheChartComesBackWithTheChart) {
  TMapsRig rig;
  std::filesystem::copy(
      std::string(GYB_FIXTURES_DIR) + "/../../sample/", rig.documents.Root(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  rig.maps->InitScreenSize(1100, 700, rig.map);
  rig.Load("Havnholm.map");
  ASSERT_TRUE(rig.map.MapLoaded);
  ASSERT_EQ(rig.dataFactory.InterfaceCourse.CourseType, CourseSimpleBeatRun);
  TMinutes typed = rig.map.MapListBuoys[11].Position;
  typed.Lat -= 0.1f;
  ASSERT_TRUE(rig.maps->GetSettingsByMarkPositions(11, typed, rig.dataFactory));
  EXPECT_EQ(rig.map.MapListBuoys[11].Position, typed);
  const TListTextItem edited = rig.map.MapListBuoys;
  rig.maps->LoadMapFromFile(rig.dataFactory);
  ASSERT_TRUE(rig.map.MapLoaded);
  for (size_t i = 0; i < edited.size(); ++i) {
    EXPECT_EQ(rig.map.MapListBuoys[i].Position, edited[i].Position) << "mark " << i;
  }
}

TEST(CTPackageMaps, AChartLoadResetsTheSourcesWhateverItLoads) {
  for (const char* fileName : {"Havnholm.map", "Kattegat.txt", "Missing.map"}) {
    SCOPED_TRACE(fileName);
    TMapsRig rig;
    rig.SwitchEverythingOn();
    rig.Load(fileName);
    EXPECT_EQ(rig.map.MapLoaded, std::string(fileName) == "Havnholm.map");
    rig.ExpectStaticWindAndNoCurrent();
  }
}

// The settings at the start name a chart or area that is gone or damaged: the window showed an
// empty chart under its name, with the last chart's zone and declination, without a word (a
// damaged chart's error reached only the program's output).
TEST(CTPackageMaps, AChartOrAreaThatCannotBeLoadedIsNamedInTheRoutingLine) {
  const struct {
    const char* File;
    std::string Bytes;  ///< none: the file is not written
    const char* Said;
  } cases[] = {
      {"Missing.map", "", "Missing.map: no chart of this name in Maps"},
      {"Empty.map", "-", "Empty.map is damaged: 29 bytes needed at byte 0, 1 bytes left"},
      {"Missing.mop", "", "Missing.mop: no open-water area of this name in Openwaters"},
      {"Cut.mop", "-", "Cut.mop is damaged: 28 bytes needed at byte 0, 1 bytes left"},
      {"Kattegat.txt", "", "Kattegat.txt: no chart of this name in Maps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    TMapsRig rig;
    TEdit routingMessage;
    rig.dataFactory.UIControls[UIControlsIndex::Edit_Routing] = &routingMessage;
    if (!c.Bytes.empty()) {
      const bool chart = std::string(c.File).ends_with(".map");
      testsupport::WriteAll(rig.documents.Root() + (chart ? "Maps/" : "Openwaters/") + c.File,
                            c.Bytes);
    }
    rig.Load(c.File);
    EXPECT_FALSE(rig.map.MapLoaded);
    EXPECT_EQ(routingMessage.Text(), c.Said);
  }
}

// The shown time at an edge of the years, then a chart or area of a zone whose local time of it
// lies outside them (a GMT of 22:30 on 31.12.2099 is 2100 in Japan; one of 00:30 on 01.01.1991 is
// still 1990 on the Pacific coast): that local time was shown and stored. The chart loads, the
// shown time is held at the edge with its GMT, and the routing line says which day was refused;
// a zone that keeps the time within the years loads in silence.
TEST(CTPackageMaps, AZoneWhoseLocalTimeLeavesTheYearsHoldsTheShownTimeAtTheirEdge) {
  const std::string outside = " is outside the years 1991 to 2099";
  const struct TCase {
    const char* File;
    int32_t Zone;
    TDateTime GMT;
    TDateTime LOC, HeldGMT;
    std::string Said;
  } cases[] = {
      {"East.map", 5, EncodeDateTime(2099, 12, 31, 22, 30, 0, 0),
       EncodeDateTime(2099, 12, 31, 23, 59, 0, 0), EncodeDateTime(2099, 12, 31, 14, 59, 0, 0),
       "Error: 01.01.2100 local" + outside},
      {"East.mop", 5, EncodeDateTime(2099, 12, 31, 22, 30, 0, 0),
       EncodeDateTime(2099, 12, 31, 23, 59, 0, 0), EncodeDateTime(2099, 12, 31, 14, 59, 0, 0),
       "Error: 01.01.2100 local" + outside},
      {"West.map", 4, EncodeDateTime(1991, 1, 1, 0, 30, 0, 0), EncodeDate(1991, 1, 1),
       EncodeDateTime(1991, 1, 1, 8, 0, 0, 0), "Error: 31.12.1990 local" + outside},
      {"West.mop", 4, EncodeDateTime(1991, 1, 1, 0, 30, 0, 0), EncodeDate(1991, 1, 1),
       EncodeDateTime(1991, 1, 1, 8, 0, 0, 0), "Error: 31.12.1990 local" + outside},
      {"East.map", 5, EncodeDateTime(2099, 12, 31, 14, 59, 0, 0),
       EncodeDateTime(2099, 12, 31, 23, 59, 0, 0), EncodeDateTime(2099, 12, 31, 14, 59, 0, 0), ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.File) + " " + DateTimeToStr(c.GMT));
    TMapsRig rig;
    TEdit routingMessage;
    rig.dataFactory.UIControls[UIControlsIndex::Edit_Routing] = &routingMessage;
    const std::string name(c.File);
    if (name.ends_with(".map")) {
      sourcefixtures::TChartFile chart = sourcefixtures::BayChart();
      chart.TimeZone = static_cast<uint8_t>(c.Zone);
      testsupport::WriteAll(rig.documents.Root() + "Maps/" + name,
                            sourcefixtures::ChartBytes(chart));
    } else {
      TOpenWaters area = sourcefixtures::KattegatArea();
      area.TimeZone = c.Zone;
      testsupport::WriteAll(rig.documents.Root() + "Openwaters/" + name,
                            sourcefixtures::OpenWatersBytes(area));
    }
    TInterfaceTime& time = rig.dataFactory.InterfaceTime;
    time.DateTimeGMT = c.GMT;
    rig.Load(c.File);
    ASSERT_TRUE(rig.map.MapLoaded);
    EXPECT_EQ(time.TimeZone, c.Zone);
    EXPECT_EQ(time.DateTimeLOC, c.LOC) << DateTimeToStr(time.DateTimeLOC);
    EXPECT_EQ(time.DateTimeGMT, c.HeldGMT) << DateTimeToStr(time.DateTimeGMT);
    EXPECT_EQ(rig.maps->ShownTimeHeld, c.Said);
    EXPECT_EQ(routingMessage.Text(), c.Said);
  }
}

// A full disk or a read-only data folder: the settings written back during the load cannot
// replace the chart's settings file. The chart (and an open-water area) still loads, and the
// failure is said in the routing's message line and the debug output.
TEST(CTPackageMaps, AChartWhoseSettingsCannotBeWrittenStillLoadsAndSaysSo) {
  const std::string problem = "Settings not saved: No space left on device";
  for (const char* fileName : {"Havnholm.map", "Kattegat.mop"}) {
    SCOPED_TRACE(fileName);
    TMapsRig rig;
    rig.Load(fileName);  // the chart's settings file is there
    rig.tools.FileTools->SaveSettingsMap(rig.dataFactory);  // whole, as a quit leaves it
    const std::string settings = rig.tools.FileTools->GetFileNameMapSettings(
        rig.tools.FileTools->GetMapPath(rig.dataFactory), fileName);
    const std::string before = testsupport::ReadAll(settings);
    TEdit routingMessage;
    rig.dataFactory.UIControls[UIControlsIndex::Edit_Routing] = &routingMessage;
    std::vector<std::string> debugLines;
    rig.tools.FileTools->DebugOutput = [&](const std::string& line) { debugLines.push_back(line); };
    rig.map.MapLoaded = false;
    SetBeforeRenameHook([](const std::string& target) {
      if (target.ends_with(".mst")) throw EWriteError("No space left on device");
    });
    rig.maps->LoadMapFromFile(rig.dataFactory);
    SetBeforeRenameHook(nullptr);
    EXPECT_TRUE(rig.map.MapLoaded);
    EXPECT_EQ(routingMessage.Text(), problem);
    EXPECT_EQ(debugLines, std::vector<std::string>{problem});
    EXPECT_EQ(testsupport::ReadAll(settings), before);
  }
}

// A chart settings file damaged in one line still opens the chart, at the line's defaults, and
// the routing's message line names the file, section and line, after any problem of the main
// settings.
// text with the body of section replaced by body.
void ReplaceSectionBody(std::string& text, const std::string& section, const std::string& body) {
  const std::string header = "[" + section + "]\n";
  const size_t begin = text.find(header);
  ASSERT_NE(begin, std::string::npos);
  const size_t next = text.find("\n[", begin + header.size());
  text.replace(begin + header.size(),
               next == std::string::npos ? std::string::npos : next + 1 - begin - header.size(),
               body);
}

TEST(CTPackageMaps, ADamagedChartSettingsFileIsSaid) {
  const std::string keeps = "; the section keeps its defaults from there on";
  const std::string takes = "; the line takes its default";
  const std::string home =
      "; the chart opens at home, and the line stays as stored until the zoom is changed";
  struct TCase {
    const char* Why;
    const char* Section;  // the section whose body the case replaces
    const char* Body;
    bool DamagedMain;  // the main settings' unit line holds letters too
    std::string Said;
    bool OpensAtHome = false;  // the zoom shown is home's though no problem names it
  };
  const TCase cases[] = {
      {"letters for the zoom", "MAP", "1x\n", false,
       "Havnholm.mst [MAP] line 1 (MapZoom): '1x' is not a valid floating point value" + takes},
      {"an unknown course type", "COURSE", "9\n", false,
       "Havnholm.mst [COURSE] line 1 (CourseType): 9 is no course layout" + keeps},
      {"a routing block cut", "ROUTING", "0\n2\n3\n12000000\nx\n", false,
       "Havnholm.mst [ROUTING] line 5 (TrueWindAngle): 'x' is not a valid floating point value" +
           takes},
      {"a zoom of a billion", "MAP", "1000000000000000\n", false,
       "Havnholm.mst [MAP] line 1 (MapZoom): 1000000000.0 is no zoom of the chart (1.0 to "
       "{largest})" +
           home},
      {"a zoom below 0", "MAP", "-5000000\n", false,
       "Havnholm.mst [MAP] line 1 (MapZoom): -5.0 is no zoom of the chart (1.0 to {largest})" +
           home},
      {"a zoom between 0 and home", "MAP", "500000\n", false,
       "Havnholm.mst [MAP] line 1 (MapZoom): 0.5 is no zoom of the chart (1.0 to {largest})" +
           home},
      // What the program stores for a chart at home: opened at the zoom home shows.
      {"the zoom stored for home", "MAP", "0\n", false, "", true},
      {"both files", "MAP", "\n", true,
       "GybelineDefault.ini [COMMON] line 3 (IndexUnit): 'kts' is not a valid integer value" +
           takes +
           " - Havnholm.mst [MAP] line 1 (MapZoom): '' is not a valid floating point value" +
           takes},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TMapsRig rig;
    rig.maps->InitScreenSize(1100, 700, rig.map);  // the chart's largest zoom is known
    rig.Load("Havnholm.map");
    rig.tools.FileTools->SaveSettingsMap(rig.dataFactory);  // the whole chart settings file
    const std::string settings = rig.tools.FileTools->GetFileNameMapSettings(
        rig.tools.FileTools->GetMapPath(rig.dataFactory), "Havnholm.map");
    std::string text = testsupport::ReadAll(settings);
    ReplaceSectionBody(text, c.Section, c.Body);
    testsupport::WriteAll(settings, text);
    if (c.DamagedMain) {
      const std::string ini = rig.tools.FileTools->GetIniFileName();
      std::string main = testsupport::ReadAll(ini);
      main.replace(main.find("Havnholm.map\n") + 13, 1, "kts");
      testsupport::WriteAll(ini, main);
    }
    TEdit routingMessage;
    rig.dataFactory.UIControls[UIControlsIndex::Edit_Routing] = &routingMessage;
    rig.maps->LoadMapFromFile(rig.dataFactory);
    EXPECT_TRUE(rig.map.MapLoaded);
    std::string said = c.Said;
    const size_t largest = said.find("{largest}");
    if (largest != std::string::npos) {
      said.replace(largest, 9, FloatToStrF(rig.map.MapZoomMax, ffFixed, 18, 1));
    }
    if (largest != std::string::npos || c.OpensAtHome) {
      EXPECT_EQ(rig.map.MapZoom, 1.0f);
    }
    EXPECT_EQ(routingMessage.Text(), said);
  }
}

// A stored zoom far past the chart's is said at its line, in the file's order with the problems
// of the file's later lines: it came after all of them.
TEST(CTPackageMaps, AStoredZoomPastTheChartIsSaidInTheOrderOfTheFile) {
  TMapsRig rig;
  rig.maps->InitScreenSize(1100, 700, rig.map);  // the chart's largest zoom is known
  rig.Load("Havnholm.map");
  TFileTools& files = *rig.tools.FileTools;
  files.SaveSettingsMap(rig.dataFactory);  // the whole chart settings file
  const std::string settings =
      files.GetFileNameMapSettings(files.GetMapPath(rig.dataFactory), "Havnholm.map");
  std::string text = testsupport::ReadAll(settings);
  ReplaceSectionBody(text, "MAP", "1000000000000000\n");
  ReplaceSectionBody(text, "ROUTING", "0\n2\n3\n12000000\nx\n");
  testsupport::WriteAll(settings, text);
  TEdit routingMessage;
  rig.dataFactory.UIControls[UIControlsIndex::Edit_Routing] = &routingMessage;
  rig.maps->LoadMapFromFile(rig.dataFactory);
  EXPECT_EQ(routingMessage.Text(),
            "Havnholm.mst [MAP] line 1 (MapZoom): 1000000000.0 is no zoom of the chart (1.0 to " +
                FloatToStrF(rig.map.MapZoomMax, ffFixed, 18, 1) +
                "); the chart opens at home, and the line stays as stored until the zoom is "
                "changed - Havnholm.mst [ROUTING] line 5 (TrueWindAngle): 'x' "
                "is not a valid floating point value; the line takes its default");
}

// The whole chart settings file of Havnholm, as a load and a quit leave it, and its path.
std::string WholeChartSettings(TMapsRig& rig) {
  rig.maps->InitScreenSize(1100, 700, rig.map);  // the chart's largest zoom is known
  rig.Load("Havnholm.map");
  TFileTools& files = *rig.tools.FileTools;
  files.SaveSettingsMap(rig.dataFactory);
  return files.GetFileNameMapSettings(files.GetMapPath(rig.dataFactory), "Havnholm.map");
}

// text without section, which stands behind all the others instead, holding body.
std::string WithSectionLast(const std::string& text, const std::string& section,
                            const std::string& body) {
  const std::string header = "[" + section + "]\n";
  std::string moved = text;
  const size_t begin = moved.find(header);
  const size_t next = moved.find("\n[", begin);
  moved.erase(begin, next == std::string::npos ? std::string::npos : next + 1 - begin);
  return moved + header + body;
}

// text with line (from 1) of section holding value.
std::string WithLine(const std::string& text, const std::string& section, int line,
                     const std::string& value) {
  std::string changed = text;
  size_t begin = changed.find("[" + section + "]\n") + section.size() + 3;
  for (int skipped = 1; skipped < line; ++skipped) begin = changed.find('\n', begin) + 1;
  return changed.replace(begin, changed.find('\n', begin) - begin, value);
}

// A view the chart opens at in place of the stored one (home for a zoom it cannot show or for the
// 0 stored for home, the chart's middle for a centre cut off) is no change of the user's: the
// quit keeps the file as it stands. A zoom past the chart in a clean "MAP" was written as home's.
TEST(CTPackageMaps, AViewOpenedInPlaceOfTheStoredOneIsNoChangeOfTheUsers) {
  struct TCase {
    const char* Why;
    std::string (*Damage)(const std::string& whole);
  };
  const TCase cases[] = {
      {"cut inside the centre's line",
       [](const std::string& w) { return WithSectionLast(w, "MAP", "12753290\n618"); }},
      {"a zoom past the chart and letters in line 20",
       [](const std::string& w) {
         return WithLine(WithLine(w, "MAP", 20, "six"), "MAP", 1, "500000000");
       }},
      {"a zoom past the chart, the rest of its section clean",
       [](const std::string& w) { return WithLine(w, "MAP", 1, "500000000"); }},
      {"a zoom below home", [](const std::string& w) { return WithLine(w, "MAP", 1, "500000"); }},
      {"the zoom stored for home", [](const std::string& w) { return WithLine(w, "MAP", 1, "0"); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TMapsRig rig;
    const std::string settings = WholeChartSettings(rig);
    const std::string damaged = c.Damage(testsupport::ReadAll(settings));
    testsupport::WriteAll(settings, damaged);
    rig.maps->LoadMapFromFile(rig.dataFactory);
    ASSERT_TRUE(rig.map.MapLoaded);
    rig.tools.FileTools->SaveSettingsMap(rig.dataFactory);
    rig.tools.FileTools->SaveSettingsCourse(rig.dataFactory);
    EXPECT_EQ(testsupport::ReadAll(settings), damaged);
  }
}

// A Single line as the settings files store it.
std::string Millionths(float value) {
  return IntToStr(static_cast<int64_t>(std::roundl(static_cast<long double>(value) * 1e6L)));
}

// text with the view of map in the lines of "MAP": the zoom, then the centre.
std::string WithView(const std::string& text, const TInterfaceMap& map, bool withZoom) {
  const std::string centred = WithLine(WithLine(text, "MAP", 2, Millionths(map.MapCenter.Lon)),
                                       "MAP", 3, Millionths(map.MapCenter.Lat));
  return withZoom ? WithLine(centred, "MAP", 1, Millionths(map.MapZoom)) : centred;
}

// The zoom stored in place of home's stays while the zoom does: a pan writes only the centre,
// "In" writes the zoom it steps to.
TEST(CTPackageMaps, AStoredZoomTheChartDoesNotShowGoesWithAChangeOfTheZoom) {
  for (const char* stored : {"500000000", "0"}) {
    SCOPED_TRACE(stored);
    TMapsRig rig;
    const std::string settings = WholeChartSettings(rig);
    const std::string whole = WithLine(testsupport::ReadAll(settings), "MAP", 1, stored);
    testsupport::WriteAll(settings, whole);
    rig.maps->LoadMapFromFile(rig.dataFactory);
    ASSERT_EQ(rig.map.MapZoom, 1.0f);
    rig.map.MapCenter.Lat += 0.01f;  // a pan
    TFileTools& files = *rig.tools.FileTools;
    files.SaveSettingsMap(rig.dataFactory);
    EXPECT_EQ(testsupport::ReadAll(settings), WithView(whole, rig.map, false));
    rig.maps->GestureZoom(static_cast<int32_t>(TZoomCode::In), 1, rig.dataFactory);
    ASSERT_GT(rig.map.MapZoom, 1.0f);
    files.SaveSettingsMap(rig.dataFactory);
    EXPECT_EQ(testsupport::ReadAll(settings), WithView(whole, rig.map, true));
  }
}

// A chart settings file without a "MAP" the program can read stores no centre: the chart opens
// at its middle, never at the centre of the chart shown before; a save of another value of the
// view (the zoom) leaves the centre unstored, so that the chart opens at its middle again.
TEST(CTPackageMaps, AChartWithoutAStoredViewStoresTheCentreItShows) {
  TMapsRig rig;
  const std::string settings = WholeChartSettings(rig);
  const std::string whole = testsupport::ReadAll(settings);
  std::string noCentre = whole;
  ReplaceSectionBody(noCentre, "MAP", "1000000\n10801000000\n5401000000\n");
  testsupport::WriteAll(settings, noCentre);
  rig.maps->LoadMapFromFile(rig.dataFactory);
  const TMinutes middle = rig.map.MapCenter;
  ASSERT_NE(middle.Lon, 10801.0f);

  std::string oneLine = whole;
  std::erase(oneLine, '\n');
  for (const std::string& damaged : {oneLine, WithSectionLast(whole, "MAP", "")}) {
    testsupport::WriteAll(settings, damaged);
    rig.map.MapCenter = {0.0f, 0.0f};  // the state's own, or another chart's
    rig.maps->LoadMapFromFile(rig.dataFactory);
    EXPECT_EQ(rig.map.MapCenter.Lon, middle.Lon);
    EXPECT_EQ(rig.map.MapCenter.Lat, middle.Lat);
    rig.map.MapZoom = 2.0f;  // one zoom In
    rig.tools.FileTools->SaveSettingsMap(rig.dataFactory);
    rig.map.MapCenter = {0.0f, 0.0f};
    rig.maps->LoadMapFromFile(rig.dataFactory);
    EXPECT_EQ(rig.map.MapCenter.Lon, middle.Lon);
    EXPECT_EQ(rig.map.MapCenter.Lat, middle.Lat);
  }
}

TEST(CTPackageMaps, RegionsListChartsThenOpenWaters) {
  TMapsRig rig;
  rig.map.MapListRegions.resize(5);
  rig.maps->LoadRegions(rig.dataFactory.InterfaceMap);
  ASSERT_EQ(rig.map.MapListRegions.size(), 3u);  // Bay, Havnholm, then Kattegat
  EXPECT_EQ(rig.map.MapListRegions.back().Source, TMapReader::RegionSourceOpenWaters);
}

// ---- Mouse and zoom codes --------------------------------------------------------------------

// The chain operations that the mouse and zoom codes lead to, recorded instead of run.
class TRecordingMaps : public TPackageMaps {
 public:
  using TPackageMaps::TPackageMaps;
  std::vector<std::string> Calls;
  bool ZoomChanges = true;  ///< what the zoom steps answer

  void MouseSingleClickLeft(TDataFactory&, float X, float Y) override {
    RecordAt("MouseSingleClickLeft", X, Y);
  }
  void MouseSingleClickRight(TDataFactory&, float X, float Y) override {
    RecordAt("MouseSingleClickRight", X, Y);
  }
  void MouseUp() override { Calls.push_back("MouseUp"); }
  void MouseMove(TDataFactory&, float X, float Y) override { RecordAt("MouseMove", X, Y); }
  void MouseDoubleClick(TDataFactory&) override { Calls.push_back("MouseDoubleClick"); }
  bool ZoomIn(int32_t divisor, TDataFactory&) override {
    return Zoom("ZoomIn(" + std::to_string(divisor) + ")");
  }
  bool ZoomOut(int32_t divisor, TDataFactory&) override {
    return Zoom("ZoomOut(" + std::to_string(divisor) + ")");
  }
  bool ZoomHome(TDataFactory&) override { return Zoom("ZoomHome"); }
  bool ZoomCourse(TDataFactory&) override { return Zoom("ZoomCourse"); }
  void SetDoubleClickMovableMarkOff(TDataFactory&) override {
    Calls.push_back("SetDoubleClickMovableMarkOff");
  }
  void SetDoubleClickBoundaryOff(TDataFactory&) override {
    Calls.push_back("SetDoubleClickBoundaryOff");
  }
  void GetDeviceProjection(TDataFactory&) override { Calls.push_back("GetDeviceProjection"); }
  void DrawAllOnOffScreen(TDataFactory&) override { Calls.push_back("DrawAllOnOffScreen"); }
  void CopyOffScreenToDisplay(TDataFactory&) override { Calls.push_back("CopyOffScreenToDisplay"); }

  /// The calls of one step, then a fresh record.
  std::vector<std::string> Take() { return std::exchange(Calls, {}); }

 private:
  void RecordAt(const std::string& name, float X, float Y) {
    std::ostringstream call;
    call << name << "(" << X << ", " << Y << ")";
    Calls.push_back(call.str());
  }
  bool Zoom(const std::string& call) {
    Calls.push_back(call);
    return ZoomChanges;
  }
};

using TCalls = std::vector<std::string>;
const TCalls kRedraw = {"DrawAllOnOffScreen", "CopyOffScreenToDisplay"};
const TCalls kProjectAndRedraw = {"GetDeviceProjection", "DrawAllOnOffScreen",
                                  "CopyOffScreenToDisplay"};

TCalls Then(TCalls first, const TCalls& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct TRecordingRig : TMapsRig {
  TRecordingMaps recorder{tools, dataFactory, tides};
};

TEST(CTPackageMaps, EveryMouseCodeLeadsToItsChainOperation) {
  const struct {
    int32_t Code;
    TCalls Calls;
  } cases[] = {
      {1, {"MouseSingleClickLeft(400.5, 300.25)"}},
      {2, {"MouseSingleClickRight(400.5, 300.25)"}},
      {3, {"MouseUp"}},
      {4, {"MouseMove(400.5, 300.25)"}},
      {5, {"MouseDoubleClick"}},
      {0, {}},
      {6, {}},
      {-1, {}},
  };
  TRecordingRig rig;
  for (const auto& c : cases) {
    rig.recorder.GestureDblClick = false;
    rig.recorder.GestureMap(c.Code, 400.5f, 300.25f, rig.dataFactory);
    EXPECT_EQ(rig.recorder.Take(), c.Calls) << "code " << c.Code;
  }
}

// The system sends a move right after a double click: that one move must not start a drag.
TEST(CTPackageMaps, TheMoveRightAfterADoubleClickIsDropped) {
  TRecordingRig rig;
  const struct {
    int32_t Code;
    TCalls Calls;
  } steps[] = {
      {5, {"MouseDoubleClick"}}, {4, {}},          {4, {"MouseMove(10, 20)"}},
      {5, {"MouseDoubleClick"}}, {3, {"MouseUp"}}, {4, {}},
  };
  for (const auto& step : steps) {
    rig.recorder.GestureMap(step.Code, 10, 20, rig.dataFactory);
    EXPECT_EQ(rig.recorder.Take(), step.Calls) << "code " << step.Code;
  }
}

TEST(CTPackageMaps, EveryZoomCodeLeadsToItsStepThenProjectionAndRedraw) {
  const struct {
    int32_t Code;
    TCalls Step;
  } cases[] = {
      {0, {"ZoomHome"}}, {1, {"ZoomIn(1)"}}, {2, {"ZoomOut(1)"}}, {3, {}}, {4, {"ZoomCourse"}},
  };
  TRecordingRig rig;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.Code);
    rig.recorder.ZoomChanges = true;
    rig.recorder.GestureZoom(c.Code, 7, rig.dataFactory);
    EXPECT_EQ(rig.recorder.Take(), Then(c.Step, kProjectAndRedraw));
    if (c.Step.empty()) continue;  // the redraw code has no step that could leave the view
    rig.recorder.ZoomChanges = false;
    rig.recorder.GestureZoom(c.Code, 7, rig.dataFactory);
    EXPECT_EQ(rig.recorder.Take(), c.Step) << "an unchanged view is neither projected nor drawn";
  }
  for (const int32_t code : {5, -1, 99}) {
    rig.recorder.GestureZoom(code, 7, rig.dataFactory);
    EXPECT_EQ(rig.recorder.Take(), TCalls{}) << "code " << code;
  }
}

// An edit started by a double click ends with the redraw of its own; a zoom ends it first.
TEST(CTPackageMaps, GestureOffEndsTheEditOfItsSource) {
  const struct {
    bool EditOn;
    int32_t Source;
    TCalls Calls;
  } cases[] = {
      {false, 1, {}},
      {false, 2, {}},
      {true, 1, Then({"SetDoubleClickMovableMarkOff"}, kRedraw)},
      {true, 2, Then({"SetDoubleClickBoundaryOff"}, kRedraw)},
      {true, 0, kRedraw},
  };
  TRecordingRig rig;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "edit " << c.EditOn << " source " << c.Source);
    rig.recorder.MouseDoubleClickOn = c.EditOn;
    rig.recorder.GestureSource = c.Source;
    rig.recorder.GestureOff(rig.dataFactory);
    EXPECT_EQ(rig.recorder.Take(), c.Calls);
    rig.recorder.GestureZoom(3, 0, rig.dataFactory);
    EXPECT_EQ(rig.recorder.Take(), Then(c.Calls, kProjectAndRedraw));
  }
}

// ---- Wind and current fields -------------------------------------------------------------------

// The switch table: per operation, IsActive of T G W P M C F K S afterwards; -1 untouched.
struct TSwitchCase {
  TFieldSource Source;
  std::array<int, kFieldSourceCount> After;
};
const TSwitchCase kSwitchCases[] = {
    {TFieldSource::TrueWind, {1, 0, 0, 0, -1, -1, -1, -1, -1}},
    {TFieldSource::GRIBWind, {0, 1, 0, 0, -1, -1, -1, -1, -1}},
    {TFieldSource::SimulatorWind, {0, 0, 1, 0, -1, -1, -1, -1, -1}},
    {TFieldSource::PatternWind, {0, 0, 0, 1, -1, -1, -1, -1, -1}},
    {TFieldSource::ModelCurrent, {-1, -1, -1, -1, 1, 0, 0, 0, 0}},
    {TFieldSource::GRIBCurrent, {-1, -1, -1, -1, 0, 1, 0, 0, 0}},
    {TFieldSource::SimulatorCurrent, {-1, -1, -1, -1, 0, 0, 1, 0, 0}},
    {TFieldSource::TrackCurrent, {-1, -1, -1, -1, 0, 0, 0, 1, 0}},
    {TFieldSource::SynthCurrent, {-1, -1, -1, -1, 0, 0, 0, 0, 1}},
};

TEST(CTPackageMaps, EveryBuildMakesExactlyItsSourceActive) {
  TMapsRig rig;
  for (const TSwitchCase& c : kSwitchCases) {
    for (const bool before : {false, true}) {  // untouched columns must keep either value
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.Source) << " from " << before);
      std::array<bool, kFieldSourceCount> start;
      start.fill(before);
      rig.SetActive(2, start);
      rig.SetActive(1, start);
      rig.maps->SetSourceActive(c.Source, 2, rig.dataFactory);
      const auto after = rig.Active(2);
      for (size_t k = 0; k < kFieldSourceCount; ++k) {
        EXPECT_EQ(after[k], c.After[k] == -1 ? before : c.After[k] == 1) << "column " << k;
      }
      EXPECT_EQ(rig.Active(1), start) << "another boat is not touched";
    }
  }
}

TEST(CTPackageMaps, TheBuildOperationsUseTheTable) {
  TMapsRig rig;
  rig.Load("Havnholm.map");
  rig.View();
  rig.dataFactory.IndexBoat = 1;
  rig.SwitchEverythingOn();
  rig.maps->BuildSimulatorWindCube(rig.dataFactory);
  rig.maps->BuildTrackCurrentCube(1, rig.dataFactory);
  EXPECT_EQ(rig.Active(1), (std::array<bool, kFieldSourceCount>{false, false, true, false, false,
                                                                false, false, true, false}));
  rig.maps->BuildTrueWindCube(1, rig.dataFactory);
  EXPECT_TRUE(rig.routing.TrueWindCube[1]->GetIsActive());
  EXPECT_FALSE(rig.routing.PatternWindCube[1]->GetIsApplied());
  EXPECT_EQ(rig.routing.TrueWindCube[1]->GetRegion(), "Havnholm.map");
}

TEST(CTPackageMaps, AGRIBCubeWithoutPositionsIsRefusedAndTheBoatKeepsItsWind) {
  TMapsRig rig;
  rig.Load("Havnholm.map");
  rig.View();
  rig.maps->BuildTrueWindCube(0, rig.dataFactory);
  rig.routing.GRIBWindDataCube[0]->SetGridType(3);
  EXPECT_FALSE(rig.maps->BuildGRIBWindCube(nullptr, rig.dataFactory.IndexBoat, rig.dataFactory));
  EXPECT_TRUE(rig.routing.TrueWindCube[0]->GetIsActive());
  EXPECT_FALSE(rig.routing.GRIBWindCube[0]->GetIsActive());
}

TEST(CTPackageMaps, CopyTrueWindGoesToTheOtherBoatsOnly) {
  TMapsRig rig;
  rig.Load("Havnholm.map");
  rig.View();
  rig.dataFactory.IndexBoat = 2;
  rig.routing.IndexWind = {3, 4, 2, 2};
  rig.routing.TrueWind[2] = {12.0f, 1.5f};
  rig.routing.TrueWindSpeed[2] = 12.0f;
  rig.maps->CopyTrueWindCube(rig.dataFactory);
  EXPECT_EQ(rig.routing.IndexWind, (TListBoatInteger{1, 1, 2, 1}));
  for (const size_t b : {0u, 1u, 3u}) {
    EXPECT_EQ(rig.routing.TrueWind[b], rig.routing.TrueWind[2]) << b;
    EXPECT_TRUE(rig.routing.TrueWindCube[b]->GetIsActive()) << b;
  }
}

TEST(CTPackageMaps, SyntheticCalibrationRunsFromHalfToOneAndAHalfAndNinetyDegreesEachWay) {
  TMapsRig rig;
  const struct {
    int32_t Speed, Angle;
    float Factor, TurnDeg;
  } cases[] = {
      {0, 0, -0.5f, -90.0f}, {10, 18, 0.0f, 0.0f}, {20, 36, 0.5f, 90.0f}, {11, 19, 0.05f, 5.0f}};
  for (const auto& c : cases) {
    rig.dataFactory.IndexBoat = 3;
    rig.routing.SynthCurrentScaleSpeed[3] = c.Speed;
    rig.routing.SynthCurrentScaleAngle[3] = c.Angle;
    EXPECT_NEAR(rig.maps->GetSynthSpeedScale(rig.dataFactory.IndexBoat, rig.routing), c.Factor,
                1e-6f)
        << c.Speed;
    EXPECT_FLOAT_EQ(rig.maps->GetSynthAngleScale(rig.dataFactory.IndexBoat, rig.routing), c.TurnDeg)
        << c.Angle;
  }
}

TEST(CTPackageMaps, ClearAllCurrentLeavesTheWind) {
  TMapsRig rig;
  rig.SwitchEverythingOn();
  rig.maps->ClearAllCurrent(rig.dataFactory);
  for (int32_t boat = 0; boat < 4; ++boat) {
    EXPECT_EQ(rig.Active(boat), (std::array<bool, kFieldSourceCount>{true, true, true, true, false,
                                                                     false, false, false, false}));
    EXPECT_EQ(rig.routing.IndexCurrent[static_cast<size_t>(boat)], 0);
    EXPECT_EQ(rig.routing.IndexWind[static_cast<size_t>(boat)], 2);
  }
}

// Four boats on four sources at one shown time: static wind, GRIB wind half-way between its
// two fields, a pattern without events (the boat's true wind), and a track current.
TEST(CTPackageMaps, IntpAllCubesBringsEveryAppliedSourceToTheShownTime) {
  TMapsRig rig;
  rig.Load("Havnholm.map");
  ASSERT_TRUE(rig.map.MapLoaded);
  rig.View();
  const TDateTime shownGMT = 46091.5;  // 2026-03-10 12:00
  rig.dataFactory.InterfaceTime.DateTimeGMT = shownGMT;
  for (size_t b = 0; b < BoatCount; ++b) {
    rig.routing.TrueWind[b] = {8.0f + static_cast<float>(b), 1.0f};  // knots, radians
  }
  rig.maps->BuildTrueWindCubeAllBoats(rig.dataFactory);

  const TMinutes centre = TMathTools::GetCenter(rig.maps->SeaMap.P1, rig.maps->SeaMap.P2);
  TCube2D& data = *rig.routing.GRIBWindDataCube[1];
  cubetest::MakeGrid(data, 5, 5, centre.Lon - 1.0f, centre.Lat - 1.0f, 0.5f);
  for (const auto& [hours, knots] : {std::pair{-0.5, 10.0f}, std::pair{0.5, 20.0f}}) {
    const int32_t f = data.AddField(0, shownGMT + hours / 24.0);
    data.AddVektors(0, f, 25);
    data.SetField(0, f, TPolar{knots, 2.0f});
  }
  rig.dataFactory.IndexBoat = 1;
  rig.routing.GRIBWindGrid[1] = 3;  // 200 m: the nodes around the centre all lie in the data
  ASSERT_TRUE(rig.maps->BuildGRIBWindCube(nullptr, rig.dataFactory.IndexBoat, rig.dataFactory));
  rig.routing.GRIBWindCube[1]->SetIsApplied(true);

  rig.dataFactory.IndexBoat = 2;
  rig.maps->BuildPatternWindCube(2, rig.dataFactory);
  rig.dataFactory.IndexBoat = 3;
  rig.maps->BuildTrackCurrentCube(3, rig.dataFactory);
  rig.routing.TrackCurrent[3].IsApplied = true;

  rig.maps->IntpAllCubes(rig.dataFactory);
  const TCubeTools& tools = *rig.tools.CubeTools;
  const TPolar still = tools.IntpVektorPAtPos(rig.routing.TrueWindCube[0].get(), centre);
  EXPECT_NEAR(still.Betrag, 8.0, 1e-4);
  EXPECT_NEAR(still.Winkel, 1.0, 1e-4);
  EXPECT_TRUE(rig.routing.GRIBWindCube[1]->GetIsActive());
  EXPECT_FALSE(rig.routing.TrueWindCube[1]->GetIsActive());
  const TPolar grib = tools.IntpVektorPAtPos(rig.routing.GRIBWindCube[1].get(), centre);
  EXPECT_NEAR(grib.Betrag, 15.0, 1e-3);  // half-way between 10 and 20 knots
  EXPECT_NEAR(grib.Winkel, 2.0, 1e-4);
  const TPolar pattern = tools.IntpVektorPAtPos(rig.routing.PatternWindCube[2].get(), centre);
  EXPECT_NEAR(pattern.Betrag, 10.0, 1e-4);
  EXPECT_TRUE(rig.routing.PatternWindCube[2]->GetIsActive());
  EXPECT_TRUE(rig.routing.TrackCurrent[3].IsActive);
  EXPECT_TRUE(rig.routing.TrackCurrent[3].IsApplied);
}

// ---- Four boats on fixture data at one shown time -------------------------------------------
//
// Boat 0 sails in the GRIB wind of a file eccodes decoded, boat 1 in a tidal-model current
// indexed by a tide table, boat 2 in a synthetic current and boat 3 in the coach boats' wind
// and current fields. The expected vectors are worked out here from the fixtures' own numbers:
// the two fields around the shown time blended by the minutes to each (the speed on its own,
// the direction from the blended vector), and the coach-boat fields weighed by 1 / d^2 with
// haversine distances.

// A chart of open water at 0°N 0°E: the synthetic current's square (0' to 3' each way) lies
// in it.
sourcefixtures::TChartFile EquatorChart() {
  sourcefixtures::TChartFile chart;
  chart.P1 = {0.0f, 0.0f};
  chart.P2 = {20.0f, 10.0f};
  TTiles tile;
  tile.P1 = chart.P1;
  tile.P2 = chart.P2;
  tile.nHor = 1;
  tile.nVer = 1;
  tile.InWaterLines = {sourcefixtures::Box(-1, -1, 21, 11)};
  chart.Tiles = {tile};
  chart.Has20mLayer = false;
  return chart;
}

TDateTime June2024(int day, int hour, int minute) {
  return EncodeDateTime(2024, 6, static_cast<uint16_t>(day), static_cast<uint16_t>(hour),
                        static_cast<uint16_t>(minute), 0, 0);
}

// Tides of the chart, GMT, metres: on the 15th (the shown day) LW 05:00 0.4, HW 11:00 3.0,
// LW 17:00 0.6, so the day's range is (2 x 3.0 - (0.4 + 0.6)) / 2 = 2.5 m between neaps of
// 1.5 m and springs of 3.0 m.
sourcefixtures::TTideFile EquatorTides() {
  sourcefixtures::TTideFile table;
  table.YearText = "2024";
  table.Port = "Null Island";
  table.MeanSpringM = 3.0;
  table.MeanNeapM = 1.5;
  table.Set(6, 14, 1, false, 13, 10, 0.5);
  table.Set(6, 14, 2, true, 19, 30, 2.8);
  table.Set(6, 15, 1, false, 5, 0, 0.4);
  table.Set(6, 15, 2, true, 11, 0, 3.0);
  table.Set(6, 15, 3, false, 17, 0, 0.6);
  table.Set(6, 16, 1, false, 6, 0, 0.5);
  table.Set(6, 16, 2, true, 12, 0, 2.9);
  return table;
}

// The tidal atlas: 13 hourly charts, HW - 6 h to HW + 6 h; chart f runs (f + 1) x 20 hundredths
// of a knot at springs towards f x 10 + 10 degrees everywhere on a 3 x 3 grid at 4' to 5'.
int32_t AtlasDegrees(int32_t f) { return f * 10 + 10; }
double AtlasSpringKn(int32_t f) { return (f + 1) * 20 / 100.0; }
currentfixtures::TModelFile EquatorAtlas() {
  currentfixtures::TModelFile model;
  model.P1 = {4.0f, 4.0f};
  model.P2 = {5.0f, 5.0f};
  model.Anchor = {4.0f, 4.0f};
  model.Spacing = {0.5f, 0.5f};
  model.CountX = 3;
  model.CountY = 3;
  currentfixtures::TModelSubArea area;
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) {
      area.Points.push_back(
          {4.0f + 0.5f * static_cast<float>(i), 4.0f + 0.5f * static_cast<float>(j)});
      area.Cells.push_back({i, j});
    }
  for (int32_t f = 0; f < 13; ++f)
    for (int32_t p = 0; p < 9; ++p)
      area.Values.push_back(currentfixtures::Packed(AtlasDegrees(f), (f + 1) * 20));
  area.Outline = {{4, 4}, {4, 5}, {5, 5}, {5, 4}};
  model.Areas.push_back(area);
  return model;
}

// The synthetic current: three fields, each the same vector at every node.
constexpr int32_t kSynthDegrees[3] = {40, 70, 100};
constexpr int32_t kSynthHundredthsKn[3] = {150, 250, 50};
currentfixtures::TSynthFile EquatorSynth() {
  currentfixtures::TSynthFile synth;
  synth.GridSpacing = 30;  // 3' a side
  for (int f = 0; f < 3; ++f)
    synth.Fields[f].assign(9, currentfixtures::Packed(kSynthDegrees[f], kSynthHundredthsKn[f]));
  return synth;
}

TCartesian Along(double knots, double radians) {
  return {static_cast<float>(knots * std::sin(radians)),
          static_cast<float>(knots * std::cos(radians))};
}

// The vector minutesB after field B and minutesA before field A: speeds blended on their own,
// the direction that of the blended vector (clockwise from north, 0 to 2 pi).
TPolar BlendByHand(const TCartesian& b, const TCartesian& a, double minutesB, double minutesA) {
  const double sum = minutesB + minutesA;
  const double x = (minutesA * b.X + minutesB * a.X) / sum;
  const double y = (minutesA * b.Y + minutesB * a.Y) / sum;
  const double speed = (minutesB * std::hypot(a.X, a.Y) + minutesA * std::hypot(b.X, b.Y)) / sum;
  double direction = std::atan2(x, y);
  if (direction < 0) direction += 2 * std::numbers::pi;
  return {speed, direction};
}

void ExpectPolar(const TPolar& got, const TPolar& want, double toleranceKn) {
  EXPECT_NEAR(static_cast<double>(got.Betrag), static_cast<double>(want.Betrag), toleranceKn);
  // Directions compared on the circle, as a speed error of the vector's tip.
  const double turn =
      std::remainder(static_cast<double>(got.Winkel - want.Winkel), 2 * std::numbers::pi);
  EXPECT_LT(std::fabs(turn) * static_cast<double>(want.Betrag), toleranceKn)
      << got.Winkel << " against " << want.Winkel;
}

// Haversine distance in radians between two positions in minutes of arc.
double Haversine(const TMinutes& p, const TMinutes& q) {
  const double toRad = std::numbers::pi / (180.0 * 60.0);
  const double dLat = (q.Lat - p.Lat) * toRad, dLon = (q.Lon - p.Lon) * toRad;
  const double h = std::pow(std::sin(dLat / 2), 2) + std::cos(p.Lat * toRad) *
                                                         std::cos(q.Lat * toRad) *
                                                         std::pow(std::sin(dLon / 2), 2);
  return 2 * std::asin(std::sqrt(h));
}

// Inverse squared distance weighting of vectors at places.
TPolar WeighByHand(const TMinutes& at, const std::vector<std::pair<TMinutes, TCartesian>>& data) {
  double w = 0, x = 0, y = 0;
  for (const auto& [place, vector] : data) {
    const double d = Haversine(at, place);
    w += 1 / (d * d);
    x += vector.X / (d * d);
    y += vector.Y / (d * d);
  }
  return TMathTools::CartesianToPolar(
      TCartesian{static_cast<float>(x / w), static_cast<float>(y / w)});
}

TEST(CTPackageMaps, IntpAllCubesGivesFourBoatsTheirFixtureFieldsAtTheShownTime) {
  TMapsRig rig;
  const std::string& root = rig.documents.Root();
  ForceDirectories(root + "Models");
  ForceDirectories(root + "SynthCurrent");
  SaveBytes(root + "Maps/Equator.map", sourcefixtures::ChartBytes(EquatorChart()));
  SaveBytes(root + "Tides/Equator_2024.tid", sourcefixtures::TideBytes(EquatorTides()));
  SaveBytes(root + "Models/Equator.mdl", currentfixtures::ModelBytes(EquatorAtlas()));
  SaveBytes(root + "SynthCurrent/Equator.syn", currentfixtures::SynthBytes(EquatorSynth()));
  TInterfaceTime& time = rig.dataFactory.InterfaceTime;
  const auto showAt = [&time](TDateTime gmt) {
    time.DateTimeGMT = gmt;
    time.DateTimeLOC = gmt;  // the chart's zone is 0
  };
  showAt(June2024(15, 13, 0));
  rig.Load("Equator.map");
  ASSERT_TRUE(rig.map.MapLoaded);
  rig.View();
  rig.tides.LoadTidesFromFile(rig.dataFactory);
  ASSERT_TRUE(rig.dataFactory.InterfaceTides.TidesLoaded);
  ASSERT_FLOAT_EQ(rig.dataFactory.InterfaceTides.TidesMean, 2.5f);

  // Boat 0: GRIB wind, 12:00, 15:00 and 18:00 on a 0.25° grid from 54.75°N 10°E.
  TGRIB grib(&rig.tools);
  ASSERT_TRUE(grib.ReadGRIBFile(nullptr, gribtest::FixtureGRIB("uv_times"),
                                *rig.routing.GRIBWindDataCube[0], 1));
  rig.dataFactory.IndexBoat = 0;
  rig.routing.GRIBWindGrid[0] = 14;  // 2500 m
  ASSERT_TRUE(rig.maps->BuildGRIBWindCube(nullptr, rig.dataFactory.IndexBoat, rig.dataFactory));

  // Boat 1: the tidal atlas on a 200 m grid.
  TPackageCurrent current(&rig.tools);
  rig.dataFactory.IndexBoat = 1;
  ASSERT_TRUE(current.ModelCurrentReader->ReadModelFile(nullptr, nullptr, "Equator.mdl",
                                                        *rig.routing.ModelCurrentDataCube[1]));
  rig.routing.ModelCurrentGrid[1] = 3;
  rig.maps->BuildModelCurrentCube(nullptr, rig.dataFactory);

  // Boat 2: the synthetic current from 13:00 every 30 minutes, 10 % faster and turned 10°.
  rig.dataFactory.IndexBoat = 2;
  current.LoadSynthCurrent("Equator.syn", rig.dataFactory);
  ASSERT_TRUE(rig.routing.SynthCurrentDataCube[2]->GetIsLoaded());
  rig.routing.SynthCurrentTimePattern[2] = 3;
  rig.routing.SynthCurrentScaleSpeed[2] = 12;
  rig.routing.SynthCurrentScaleAngle[2] = 20;
  rig.routing.SynthCurrentGrid[2] = 3;
  current.SetSynthCurrentTimeField(rig.dataFactory.IndexBoat, rig.routing,
                                   rig.dataFactory.InterfaceTime);
  rig.maps->BuildSynthCurrentCube(rig.dataFactory);

  // Boat 3: two coach boats' wind and three measured currents (a fourth lies far outside the
  // current field), both fields 1000 m around the coach boats on a 100 m grid.
  TInterfaceCoachBoat& coach = rig.dataFactory.InterfaceCoachBoat;
  const std::vector<std::pair<TMinutes, TCartesian>> boatWinds = {
      {{10.03f, 5.01f}, Along(12.0, 0.5)}, {{10.21f, 5.12f}, Along(16.0, 0.9)}};
  for (const auto& [place, wind] : boatWinds) {
    TCoachBoat& boat = coach.ListCoachBoat.Add();
    boat.IsActive[0] = true;
    boat.Position[0] = place;
    boat.Wind[0] = TMathTools::CartesianToPolar(wind);
    for (const int32_t hour : {12, 14}) {
      TMeasuredWind measured;
      measured.DateTime = June2024(15, hour, 0);
      boat.ListMeasuredWind.push_back(measured);
    }
  }
  coach.ListCoachBoat.TimeFirst = June2024(15, 12, 0);
  coach.ListCoachBoat.TimeLast = June2024(15, 14, 0);
  const std::vector<std::pair<TMinutes, TCartesian>> currents = {{{10.05f, 5.04f}, {0.5f, 1.0f}},
                                                                 {{10.17f, 5.09f}, {-0.3f, 0.8f}},
                                                                 {{10.11f, 5.13f}, {0.2f, -0.6f}}};
  for (const auto& [place, vector] : currents) {
    coach.ListCurrentBaseField.push_back({0.0, 0.0f, place, vector});
  }
  coach.ListCurrentBaseField.push_back({0.0, 0.0f, {12.0f, 8.0f}, {5.0f, 5.0f}});
  for (TListSimulatorField* fields : {&coach.ListWindField, &coach.ListCurrentField}) {
    TSimulatorField& field = fields->Items(3);
    field.CenterArea = 2;  // around the coach boats
    field.DimensionArea = 0;  // 1000 m
    field.GridArea = 1;  // 100 m
    field.IsApplied = true;  // as the coach-boat dialogs leave it
  }
  rig.dataFactory.IndexBoat = 3;
  rig.maps->BuildSimulatorWindCube(rig.dataFactory);
  rig.maps->BuildSimulatorCurrentCube(3, rig.dataFactory);

  showAt(June2024(15, 13, 20));
  rig.maps->IntpAllCubes(rig.dataFactory);

  {
    SCOPED_TRACE("GRIB wind: 80 minutes after 12:00, 100 before 15:00");
    const TCube2D& cube = *rig.routing.GRIBWindCube[0];
    EXPECT_TRUE(cube.GetIsActive());
    EXPECT_TRUE(cube.GetTimeInRange());
    // A node takes the four points of the file's cell around it, weighed by 1 / d^2; the file's
    // rows run from 55.5°N southwards, its columns from 10°E eastwards, 15' apart.
    const std::vector<gribtest::TGoldenMessage> messages = gribtest::ReadGolden("uv_times");
    const auto golden = gribtest::ExpectedFields(messages, 1, {});
    const auto windAt = [&golden](TDateTime validTime, const TMinutes& node) {
      const gribtest::TExpectedField& field = golden.at(std::llround(validTime * 86400.0));
      const auto pointAt = [&field](float lon, float lat) {
        TCartesian wind;
        for (const auto* m : {field.U, field.V}) {
          for (const gribtest::TGoldenPoint& p : m->Points) {
            if (std::fabs(p.Lat * 60 - lat) > 1e-3 || std::fabs(p.Lon * 60 - lon) > 1e-3) continue;
            // From the u and v it blows towards, in knots.
            (m == field.U ? wind.X : wind.Y) =
                static_cast<float>(-p.Value * 3600.0 / MetersPerSeaMile);
          }
        }
        return std::pair{TMinutes{lon, lat}, wind};
      };
      // The cell's first row and column, the last ones for a node on the last row or column.
      const float row = std::min(std::floor((3300 - node.Lat) / 15), 3.0f);
      const float column = std::min(std::floor((node.Lon - 600) / 15), 4.0f);
      const float north = 3300 - 15 * row, south = 3300 - 15 * std::min(row + 1, 3.0f);
      const float west = 600 + 15 * column, east = 600 + 15 * std::min(column + 1, 4.0f);
      const std::vector<std::pair<TMinutes, TCartesian>> corners = {
          pointAt(west, north), pointAt(west, south), pointAt(east, south), pointAt(east, north)};
      for (const auto& [place, wind] : corners) {
        if (Haversine(node, place) < 1e-12) return wind;
      }
      return TMathTools::PolarToCartesian(WeighByHand(node, corners));
    };
    ASSERT_GT(cube.GetPositionCount(0), 100);
    EXPECT_EQ(cube.GetPositionM(0, 0), (TMinutes{600, 3255}));  // on the file's south-west point
    const TCubeTools& tools = *rig.tools.CubeTools;
    for (int32_t p = 0; p < cube.GetPositionCount(0); ++p) {
      const TMinutes node = cube.GetPositionM(0, p);
      SCOPED_TRACE(testing::Message() << "node at " << node.Lon << "' " << node.Lat << "'");
      const TPolar want = BlendByHand(windAt(June2024(15, 12, 0), node),
                                      windAt(June2024(15, 15, 0), node), 80, 100);
      ExpectPolar(cube.GetIPolar(0, p), want, 1e-3);
      // What the routing and the read-out ask: the wind at the node's place is the node's.
      if (node.Lon > 600 && node.Lat > 3255) {
        ExpectPolar(tools.IntpVektorPAtPos(&cube, node), want, 1e-3);
      }
    }
  }
  {
    SCOPED_TRACE("tidal model: HW 11:00 + 2 h 20 min, 20 minutes after chart 8, 40 before 9");
    const TCube2D& cube = *rig.routing.ModelCurrentCube[1];
    EXPECT_TRUE(cube.GetIsActive());
    // At a range of 2.5 m the rate lies on the line from springs (3.0 m, s) to neaps
    // (1.5 m, s / 2): s - (3.0 - 2.5) / 1.5 x s / 2 = 5 s / 6.
    const auto chart = [](int32_t f) {
      return Along(AtlasSpringKn(f) * 5.0 / 6.0, AtlasDegrees(f) * std::numbers::pi / 180.0);
    };
    const TPolar want = BlendByHand(chart(8), chart(9), 20, 40);
    ASSERT_GT(cube.GetPositionCount(0), 4);
    for (int32_t p = 0; p < cube.GetPositionCount(0); ++p) {
      SCOPED_TRACE(p);
      ExpectPolar(cube.GetIPolar(0, p), want, 1e-4);
    }
  }
  {
    SCOPED_TRACE("synthetic: 20 minutes after 13:00, 10 before 13:30");
    const TCube2D& cube = *rig.routing.SynthCurrentCube[2];
    EXPECT_TRUE(cube.GetIsActive());
    const auto field = [](int32_t f) {
      return Along(kSynthHundredthsKn[f] / 100.0 * 1.1,
                   (kSynthDegrees[f] + 10) * std::numbers::pi / 180.0);
    };
    const TPolar want = BlendByHand(field(0), field(1), 20, 10);
    ASSERT_GT(cube.GetPositionCount(0), 4);
    for (int32_t p = 0; p < cube.GetPositionCount(0); ++p) {
      SCOPED_TRACE(p);
      ExpectPolar(cube.GetIPolar(0, p), want, 1e-4);
    }
  }
  {
    SCOPED_TRACE("coach-boat wind and current fields");
    const TSimulatorField& wind = coach.ListWindField.Items(3);
    EXPECT_TRUE(wind.IsActive);
    EXPECT_TRUE(wind.TimeInRange);
    ASSERT_GT(wind.ListPVektor.size(), 4u);
    for (const TPVektor& node : wind.ListPVektor) {
      SCOPED_TRACE(testing::Message()
                   << "wind node at " << node.Position.Lon << "' " << node.Position.Lat << "'");
      ExpectPolar(node.Polar, WeighByHand(node.Position, boatWinds), 1e-4);
    }
    const TSimulatorField& flow = coach.ListCurrentField.Items(3);
    EXPECT_TRUE(flow.IsActive);
    ASSERT_GT(flow.ListPVektor.size(), 4u);
    for (const TPVektor& node : flow.ListPVektor) {
      SCOPED_TRACE(testing::Message()
                   << "current node at " << node.Position.Lon << "' " << node.Position.Lat << "'");
      ExpectPolar(node.Polar, WeighByHand(node.Position, currents), 1e-4);
    }
  }
}

TEST(CTPackageMaps, AFieldAreaOf7500MetresAtTheEquatorIsAbout4Point05MinutesHigh) {
  TMapsRig rig;
  rig.maps->MercatorTools->LatLonRatio = 1.0f;
  const TMapArea area = rig.maps->GetDataAreaData({{-1.0f, -1.0f}, {1.0f, 1.0f}}, 7500.0f);
  EXPECT_EQ(area.PC, (TMinutes{0.0f, 0.0f}));
  EXPECT_NEAR(area.P2.Lat, 7500.0 / MetersPerSeaMile / 2.0, 1e-5);  // 2.025 minutes
  EXPECT_NEAR(area.P1.Lon, -7500.0 / MetersPerSeaMile / 2.0, 1e-5);
}

TEST(CTPackageMaps, ACurrentFieldWeighsOnlyTheMeasurementsInsideItsArea) {
  TMapsRig rig;
  rig.Load("Havnholm.map");
  rig.View();
  const TMinutes centre = TMathTools::GetCenter(rig.maps->SeaMap.P1, rig.maps->SeaMap.P2);
  TListCVektor& measured = rig.dataFactory.InterfaceCoachBoat.ListCurrentBaseField;
  // The area is centred on all four (0.15' north of the first three) and 0.27' high each way:
  // the first three lie inside, the fourth 0.45' north of the centre does not.
  for (const float d : {-0.05f, 0.0f, 0.05f}) {
    measured.push_back({0.0, 0.0f, {centre.Lon + d, centre.Lat - d}, {1.0f, 0.0f}});
  }
  measured.push_back({0.0, 0.0f, {centre.Lon, centre.Lat + 0.6f}, {0.0f, 9.0f}});
  TSimulatorField& field = rig.dataFactory.InterfaceCoachBoat.ListCurrentField.Items(2);
  field.CenterArea = 1;  // around the data
  field.DimensionArea = 0;  // 1000 m
  field.GridArea = 2;
  rig.routing.IndexCurrent = {0, 0, 3, 0};
  rig.maps->IntpAllSimulatorCurrent(rig.dataFactory);
  EXPECT_TRUE(field.IsApplied);
  EXPECT_TRUE(field.TimeInRange);
  EXPECT_FALSE(rig.dataFactory.InterfaceCoachBoat.ListCurrentField.Items(0).IsApplied);
  EXPECT_EQ(rig.maps->SetListDataInGridSimulator(measured, field).size(), 3u);
  ASSERT_FALSE(field.ListPVektor.empty());
  for (const TPVektor& vector : field.ListPVektor) {
    EXPECT_NEAR(vector.Polar.Betrag, 1.0, 1e-4);
  }
  EXPECT_GT(field.DataAreaExt.P2.Lat, field.DataArea.P2.Lat);
}

}  // namespace
