// A print run into a real PDF with the chart, the packages and the routing standing by (spy
// steps): pages per print time and leg, the message edit, no print times, and a failing run that
// still gives the screen its state back.
#include "exchange/CTPostPress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTListSimulatorField.h"
#include "exchange/CTPrePress.h"
#include "exchange/CTPrePressText.h"
#include "platform/fmx/Printer.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "tests/exchange/CTPrintStepsSpy.h"
#include "tests/routing/CTRoutingTestRig.h"
#include "tests/shell/CTShellSpies.h"
#include "tests/support/PdfSupport.h"
#include "tests/support/TestSupport.h"

namespace {

size_t StepCount(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

// A three-leg course, boat 2 printed for all legs at one or two times, into a temporary PDF.
struct CTPostPressRun : testing::Test {
  CTPostPressRun() {
    TInterfacePrinter& printer = rig.Data.InterfacePrinter;
    printer.DateLOC = EncodeDate(2026, 6, 1);
    printer.PrintSeries = true;
    printer.TimeStartLOC = EncodeTime(10, 0, 0, 0);
    printer.TimeEndLOC = EncodeTime(10, 30, 0, 0);
    printer.Interval = 1;
    printer.PrintAllLegs = true;
    printer.PrintRouting = true;
    printer.PrintMarks = true;
    printer.IndexBoat = 1;
    rig.Data.InterfaceMap.MapFileName = "Havnholm.map";
    rig.Data.InterfaceCourse.CourseListLegs.resize(3);
    rig.Data.InterfaceTime.DateTimeLOC = EncodeDate(2026, 5, 30) + EncodeTime(8, 0, 0, 0);
    Printer().FileName = file;
  }
  ~CTPostPressRun() override { Printer().FileName.clear(); }

  bool Print() { return press.Print(&bar, &edit, rig.Tools, rig.Packages, rig.Data, rig.Routing); }

  shelltest::TShellRig rig;
  exchangetest::TPrintStepsSpy steps;
  testsupport::TTempDir folder;
  std::string file = folder.File("sheets.pdf");
  TProgressBar bar;
  TEdit edit;
  TPostPress press;
};

TEST_F(CTPostPressRun, TwoTimesOfThreeLegsGiveSixPagesTimeByTimeAndLegByLeg) {
  ASSERT_TRUE(Print());
  EXPECT_EQ(testsupport::PdfPages(file), 6);
  const std::string text = testsupport::PdfText(file);
  size_t at = 0;
  for (const char* leg : {"Leg 1", "Leg 2", "Leg 3", "Leg 1", "Leg 2", "Leg 3"}) {
    at = text.find(leg, at);
    ASSERT_NE(at, std::string::npos) << leg;
    ++at;
  }
  EXPECT_NE(text.find("Gybeline - Havnholm"), std::string::npos);
  EXPECT_NE(text.find("10:00:00"), std::string::npos);
  EXPECT_NE(text.find("10:30:00"), std::string::npos);
  // One routing per print time, one chart picture per sheet, and the screen back at the end.
  EXPECT_EQ(StepCount(steps.Names, "RunRoutingPrinter"), 2u);
  EXPECT_EQ(StepCount(steps.Names, "DrawAllOnOffScreen"), 6u);
  EXPECT_EQ(steps.Names.back(), "RunRoutingThread");
  EXPECT_EQ(rig.Data.InterfaceMap.Device, TInterfaceMap::kDeviceScreen);
  EXPECT_NEAR(rig.Data.InterfaceTime.DateTimeLOC, EncodeDate(2026, 5, 30) + EncodeTime(8, 0, 0, 0),
              1e-6);
  EXPECT_EQ(edit.Text(), "");
  EXPECT_FALSE(Printer().Printing());
}

TEST_F(CTPostPressRun, OneTimeAndOneLegGiveOnePageAndTheEditShowsTheTimeMeanwhile) {
  rig.Data.InterfacePrinter.PrintSeries = false;
  rig.Data.InterfacePrinter.PrintSingle = true;
  rig.Data.InterfacePrinter.TimeSingleLOC = EncodeTime(14, 20, 0, 0);
  rig.Data.InterfacePrinter.PrintAllLegs = false;
  rig.Data.InterfacePrinter.PrintSingleLeg = true;
  rig.Data.InterfacePrinter.IndexSingleLeg = 1;
  std::string shown;
  edit.OnChange = [&](TObject*) {
    if (!edit.Text().empty()) shown = edit.Text();
  };
  ASSERT_TRUE(Print());
  EXPECT_EQ(testsupport::PdfPages(file), 1);
  EXPECT_EQ(shown, "01.06.2026 14:20");
  EXPECT_EQ(edit.Text(), "");
  const std::string text = testsupport::PdfText(file);
  EXPECT_NE(text.find("Leg 2"), std::string::npos);
  EXPECT_EQ(text.find("Leg 1"), std::string::npos);
  EXPECT_EQ(bar.Max(), 1);  // cleared at the end
}

// Each sheet's tide is that of its leg's start: leg 2 starts 20 minutes and leg 3 45 minutes
// after the print time, and their sheets ask for the time to high water then, not at the print
// time of the first sheet.
TEST_F(CTPostPressRun, EachLegsSheetTakesTheTideOfItsLegsStart) {
  rig.Data.InterfacePrinter.PrintSeries = false;
  rig.Data.InterfacePrinter.PrintSingle = true;
  rig.Data.InterfacePrinter.TimeSingleLOC = EncodeTime(14, 20, 0, 0);
  rig.Data.InterfaceTides.TidesLoaded = true;
  const TDateTime minute = 1.0 / (24 * 60);
  const TDateTime starts[] = {0.0, 20 * minute, 45 * minute};
  TDateTime printGMT = 0.0;
  steps.RoutePrinted = [&] {
    printGMT = rig.Data.InterfaceTime.DateTimeGMT;
    TInterfaceRouting& routing = rig.Data.InterfaceRouting;
    routing.ListBoatRoutingLeg.AddRoutingLegs(routing.IndexBoat, 3);
    for (int32_t leg = 0; leg < 3; ++leg)
      routing.ListBoatRoutingLeg.GetRoutingLeg(routing.IndexBoat, leg)->StartTimeGMT =
          printGMT + starts[leg];
  };
  ASSERT_TRUE(Print());
  EXPECT_EQ(testsupport::PdfPages(file), 3);
  ASSERT_EQ(steps.TimesToHW.size(), 3u);
  for (size_t leg = 0; leg < 3; ++leg)
    EXPECT_NEAR(steps.TimesToHW[leg], printGMT + starts[leg], 1e-9) << "leg " << leg + 1;
}

// A refused tide table has no time to high water to ask for a leg's start; every sheet names the
// refusal beside its start as the chart's title does (it was wiped before the first sheet), on
// its own: no "Time" caption in front of it.
TEST_F(CTPostPressRun, ARefusedTideTableIsNamedOnEverySheet) {
  const std::string refusal = "Havnholm_2026.tid is damaged: its year \"abc\" is no year";
  rig.Data.InterfaceTides.TidesLoaded = false;
  rig.Data.InterfaceTides.TidesTimeToHWText = refusal;
  rig.Data.InterfacePrinter.PrintSeries = false;
  rig.Data.InterfacePrinter.PrintSingle = true;
  ASSERT_TRUE(Print());
  EXPECT_EQ(StepCount(steps.Names, "SetTimeToHW"), 0u);
  // A message too long for its column is broken into lines: blanks of any kind join its words.
  std::string text;
  for (char c : testsupport::PdfText(file)) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (!blank || (!text.empty() && text.back() != ' ')) text += blank ? ' ' : c;
  }
  size_t at = 0;
  for (int32_t sheet = 1; sheet <= 3; ++sheet) {
    at = text.find(refusal, at);
    ASSERT_NE(at, std::string::npos) << "sheet " << sheet << " in " << text;
    ++at;
  }
  EXPECT_EQ(text.find("Time " + refusal), std::string::npos) << text;
}

TEST_F(CTPostPressRun, AnEndBeforeTheStartPrintsNothingAndSaysSo) {
  rig.Data.InterfacePrinter.TimeEndLOC = EncodeTime(9, 0, 0, 0);
  EXPECT_FALSE(Print());
  EXPECT_FALSE(FileExists(file));
  EXPECT_EQ(edit.Text(), TPostPress::kNoPrintTimes);
  EXPECT_TRUE(steps.Names.empty());
  EXPECT_EQ(rig.Data.InterfaceMap.Device, TInterfaceMap::kDeviceScreen);
}

// A print while a routing run holds the routing printed the boat unrouted: the print reset the
// run's results and the printer's routing, refused, left every sheet without a result, so each
// gave the shown time and the boat's set wind as if routed. Nothing is printed now, and the
// manager's message line says why; a routing that takes the routing during the run stops it the
// same way, the document dropped and the screen given its state back.
TEST_F(CTPostPressRun, APrintWhileARoutingRunsPrintsNothingAndSaysSo) {
  testsupport::WriteAll(file, "an earlier print");
  rig.Data.InterfaceRouting.RoutingBusy = true;
  EXPECT_FALSE(Print());
  EXPECT_EQ(edit.Text(), TPostPress::kRoutingRunning);
  EXPECT_TRUE(steps.Names.empty());
  EXPECT_EQ(testsupport::ReadAll(file), "an earlier print");
  EXPECT_EQ(rig.Data.InterfaceMap.Device, TInterfaceMap::kDeviceScreen);

  rig.Data.InterfaceRouting.RoutingBusy = false;
  edit.SetText("");
  steps.RoutingHeld = true;
  EXPECT_FALSE(Print());
  EXPECT_EQ(edit.Text(), TPostPress::kRoutingRunning);
  EXPECT_EQ(StepCount(steps.Names, "RunRoutingPrinter"), 1u);
  EXPECT_EQ(StepCount(steps.Names, "DrawAllOnOffScreen"), 0u);
  EXPECT_EQ(testsupport::ReadAll(file), "an earlier print");
  EXPECT_FALSE(Printer().Printing());
  EXPECT_EQ(rig.Data.InterfaceMap.Device, TInterfaceMap::kDeviceScreen);
  EXPECT_NEAR(rig.Data.InterfaceTime.DateTimeLOC, EncodeDate(2026, 5, 30) + EncodeTime(8, 0, 0, 0),
              1e-6);
  EXPECT_EQ(steps.Names.back(), "RunRoutingThread");
  EXPECT_FALSE(press.PrePress->ScreenSaved());
}

// A print date outside the valid years prints nothing and says so by the day: the run made each
// of its print times the shown time (routes of 1990 printed, and the shown time was that day
// while the run lasted). The years' own edges print.
TEST_F(CTPostPressRun, APrintDateOutsideTheValidYearsPrintsNothingAndSaysSo) {
  const std::string outside = " is outside the years 1991 to 2099";
  const struct {
    TDateTime Date;
    std::string Said;  // empty: printed
  } cases[] = {
      {EncodeDate(1990, 12, 31), "Error: 31.12.1990 local" + outside},
      {EncodeDate(1991, 1, 1), ""},
      {EncodeDate(2099, 12, 31), ""},
      {EncodeDate(2100, 1, 1), "Error: 01.01.2100 local" + outside},
  };
  const TDateTime shown = rig.Data.InterfaceTime.DateTimeLOC;
  for (const auto& c : cases) {
    SCOPED_TRACE(DateToStr(c.Date));
    rig.Data.InterfacePrinter.DateLOC = c.Date;
    std::filesystem::remove(file);
    steps.Names.clear();
    edit.SetText("");
    EXPECT_EQ(Print(), c.Said.empty());
    if (c.Said.empty()) continue;
    EXPECT_EQ(edit.Text(), c.Said);
    EXPECT_FALSE(FileExists(file));
    EXPECT_TRUE(steps.Names.empty());
    EXPECT_EQ(rig.Data.InterfaceTime.DateTimeLOC, shown);
    EXPECT_EQ(rig.Data.InterfaceMap.Device, TInterfaceMap::kDeviceScreen);
  }
}

// A print date within the years whose print time's GMT is not: 00:30 on 01.01.1991 in GMT+1 is
// still 1990 in GMT, and the run printed it (the shown time then held a GMT the program cannot
// store). Refused as the shown time is, by the first or the last print time of a series.
TEST_F(CTPostPressRun, APrintTimeWhoseGMTLeavesTheYearsPrintsNothingAndSaysSo) {
  const std::string outside = " is outside the years 1991 to 2099";
  const struct TCase {
    const char* Why;
    uint8_t Zone;
    TDateTime Date;
    TTime Start, End;
    std::string Said;  // empty: printed
  } cases[] = {
      {"GMT+1, the first time in 1990", 1, EncodeDate(1991, 1, 1), EncodeTime(0, 30, 0, 0),
       EncodeTime(1, 30, 0, 0), "Error: 31.12.1990 GMT" + outside},
      {"GMT+1, from the first hour of 1991", 1, EncodeDate(1991, 1, 1), EncodeTime(1, 0, 0, 0),
       EncodeTime(1, 30, 0, 0), ""},
      {"GMT-6, the last time in 2100", 10, EncodeDate(2099, 12, 31), EncodeTime(17, 0, 0, 0),
       EncodeTime(18, 0, 0, 0), "Error: 01.01.2100 GMT" + outside},
      {"GMT-6, up to the last hour of 2099", 10, EncodeDate(2099, 12, 31), EncodeTime(17, 0, 0, 0),
       EncodeTime(17, 30, 0, 0), ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    rig.Data.InterfaceTime.TimeZone = c.Zone;
    rig.Data.InterfacePrinter.DateLOC = c.Date;
    rig.Data.InterfacePrinter.TimeStartLOC = c.Start;
    rig.Data.InterfacePrinter.TimeEndLOC = c.End;
    std::filesystem::remove(file);
    steps.Names.clear();
    edit.SetText("");
    EXPECT_EQ(Print(), c.Said.empty());
    EXPECT_EQ(edit.Text(), c.Said);
    EXPECT_EQ(FileExists(file), c.Said.empty());
  }
}

TEST_F(CTPostPressRun, AFailedRunDropsTheDocumentLeavesPrinterModeAndPassesTheErrorOn) {
  testsupport::WriteAll(file, "an earlier print");
  for (const char* failing : {"RunRoutingPrinter", "DrawAllOnOffScreen", "GetCourseTracks"}) {
    SCOPED_TRACE(failing);
    steps.Names.clear();
    steps.FailAt = failing;
    rig.Data.InterfacePrinter.PrintBeatRun = std::string(failing) == "GetCourseTracks";
    rig.Data.InterfacePrinter.PrintAllLegs = !rig.Data.InterfacePrinter.PrintBeatRun;
    EXPECT_THROW(Print(), EInOutError);
    EXPECT_FALSE(Printer().Printing());
    EXPECT_EQ(testsupport::ReadAll(file), "an earlier print");
    EXPECT_EQ(rig.Data.InterfaceMap.Device, TInterfaceMap::kDeviceScreen);
    EXPECT_TRUE(rig.Data.InterfaceMap.MapDrawBuoys);
    EXPECT_NEAR(rig.Data.InterfaceTime.DateTimeLOC,
                EncodeDate(2026, 5, 30) + EncodeTime(8, 0, 0, 0), 1e-6);
    EXPECT_EQ(steps.Names.back(), "RunRoutingThread");
    EXPECT_FALSE(press.PrePress->ScreenSaved());
  }
}

TEST_F(CTPostPressRun, APrinterThatCannotBeginLeavesTheStateAsItWas) {
  Printer().FileName = folder.File("missing/sheets.pdf");
  EXPECT_THROW(Print(), EPrinter);
  EXPECT_TRUE(steps.Names.empty());
  EXPECT_FALSE(FileExists(rig.Tools.FileTools->GetRootPath() + "Printer.ini"));
}

}  // namespace

// The sheets of a boat the printer's routing refuses, composed from that routing with the notes
// the print run gives them: the boat is refused by the window's own checks, and its sheets say
// why in the window's words, without a start or a kind for a leg it never sailed.
namespace {

using routingtest::TRunRig;

// The window's words for a boat whose polar file was refused at a line.
constexpr const char* kRefusal =
    "Golden10000000001.ORC: line 14 (\"Gybe Angles\") value 1 \"2.478\" is no gybe angle";
constexpr const char* kRefusedMessage = "Polars refused boat 1: Golden10000000001.ORC line 14";

// A beat north and the run back, both routed and printed for boat 1 with its marks.
struct TSheetRig {
  TRunRig Run;
  TPrePressText Text;

  TSheetRig() {
    Run.SetCourse({{{600.0f, 3000.0f}, {600.0f, 3000.3f}}, {{600.0f, 3000.3f}, {600.0f, 3000.0f}}});
    for (TCourseLeg& leg : Run.Data.InterfaceCourse.CourseListLegs) leg.Routing = true;
    TInterfacePrinter& printer = Run.Data.InterfacePrinter;
    printer.PrintRouting = true;
    printer.PrintAllLegs = true;
    printer.PrintMarks = true;
    printer.IndexBoat = 0;
    Run.Routing.IndexBoat = 0;
  }

  /// The printer's routing of the boat, then the sheet of each leg: its rows' texts, each row's
  /// texts joined by blanks.
  std::vector<std::vector<std::string>> Print() {
    EXPECT_TRUE(Run.Factory.RunRoutingPrinter());
    std::vector<std::vector<std::string>> sheets;
    for (int32_t leg = 0; leg < 2; ++leg) {
      Run.Data.IndexLeg = leg;
      Text.Reset();
      Text.PressSheet(Run.Tools, Run.Data,
                      TPostPress::SheetNotes(Run.Packages, Run.Data, Run.Factory));
      std::map<int32_t, std::string> rows;
      for (int32_t i = 0; i < Text.ListPrintLine->Count(); ++i) {
        const TPrintLine& line = Text.ListPrintLine->Items(i);
        if (line.Text.empty()) continue;
        std::string& row = rows[line.Row];
        row += row.empty() ? line.Text : " " + line.Text;
      }
      std::vector<std::string>& sheet = sheets.emplace_back();
      for (const auto& [at, row] : rows) sheet.push_back(row);
    }
    return sheets;
  }
};

std::string RowOf(const std::vector<std::string>& sheet, const std::string& start) {
  for (const std::string& row : sheet)
    if (row.starts_with(start)) return row;
  return "no row " + start;
}

bool HasRow(const std::vector<std::string>& sheet, const std::string& start) {
  return RowOf(sheet, start) != "no row " + start;
}

void ExpectNoKindNamed(const std::vector<std::string>& sheet) {
  for (const char* kind :
       {"Best Reach", "Best Beat", "Best Run", "Reach speed", "Beat speed", "Run speed"})
    EXPECT_FALSE(HasRow(sheet, kind)) << kind;
}

}  // namespace

// A coach-boat wind field whose measurements end before the print time: the window's run says
// "No wind" and routes nothing; the sheets said the same wind had been met all along the leg
// (the last measurement's, held) and gave the leg's start, kind and best time.
TEST(CTPostPressSheetNotes, ACoachBoatWindFieldOutOfItsTimesIsNoWindOnEverySheet) {
  TSheetRig r;
  TSimulatorField& field = r.Run.Data.InterfaceCoachBoat.ListWindField.Items(0);
  field.IsActive = true;
  field.TimeInRange = false;
  const auto sheets = r.Print();
  EXPECT_EQ(RowOf(sheets[0], "True Wind (C)"), "True Wind (C) not computed");
  EXPECT_TRUE(HasRow(sheets[0], "No wind"));
  EXPECT_NE(RowOf(sheets[0], "Start Time"), "Start Time not computed");
  EXPECT_EQ(RowOf(sheets[1], "Start Time"), "Start Time not computed");
  EXPECT_EQ(RowOf(sheets[1], "True Wind (C)"), "True Wind (C) not computed");
  for (const auto& sheet : sheets) ExpectNoKindNamed(sheet);
}

// A boat whose polar file was refused: the window's run names the file and routes no leg. The
// sheets routed it all the same, each leg a reach sailed at no speed, leg 2 starting when leg 1
// did, the wind not computed and the polar's name blank. Now the first leg gives the wind at its
// start and the refusal stands under "Polars"; the second leg, never reached, has no start.
TEST(CTPostPressSheetNotes, ARefusedPolarIsNamedAndNoLegIsSailed) {
  TSheetRig r;
  TPolars& polars = r.Run.Routing.ListPolarsORC.Items(0);
  polars.Clear();
  polars.IsActive = true;
  polars.AName = "Golden";
  polars.AOwnerKey = "10000000001";
  polars.Refusal = kRefusal;
  const auto sheets = r.Print();
  for (const auto& sheet : sheets) {
    const auto polarRow = std::find(sheet.begin(), sheet.end(), "Polars");
    ASSERT_NE(polarRow, sheet.end());
    ASSERT_NE(polarRow + 1, sheet.end());
    EXPECT_EQ(polarRow[1], kRefusedMessage);
    ExpectNoKindNamed(sheet);
  }
  EXPECT_NE(RowOf(sheets[0], "Start Time"), "Start Time not computed");
  EXPECT_TRUE(RowOf(sheets[0], "True Wind (C)").starts_with("True Wind (C) 12.0 kts"))
      << RowOf(sheets[0], "True Wind (C)");
  EXPECT_FALSE(HasRow(sheets[0], "No wind"));
  EXPECT_EQ(RowOf(sheets[1], "Start Time"), "Start Time not computed");
  EXPECT_EQ(RowOf(sheets[1], "True Wind (C)"), "True Wind (C) not computed");
}

// A boat routed in a wind past its polar's last data column (20 knots): the sheets printed the
// last column's figures beside the wind as if the polar knew it, without a word. Now each sheet
// says so under "Polars" in the window's words; a wind within the range adds nothing there.
TEST(CTPostPressSheetNotes, AWindPastThePolarIsNamedUnderPolars) {
  struct TCase {
    double WindKn;
    const char* UnderPolars;
  };
  const TCase cases[] = {
      {30.0, "Wind past polar boat 1: range 6 to 20 kts"},
      {12.0, "Start Time"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.WindKn);
    TSheetRig r;
    r.Run.Routing.TrueWind[0] = TPolar{c.WindKn, 0.0};
    for (const auto& sheet : r.Print()) {
      const auto polarRow = std::find(sheet.begin(), sheet.end(), "Polars");
      ASSERT_NE(polarRow, sheet.end());
      ASSERT_NE(polarRow + 1, sheet.end());
      EXPECT_TRUE(polarRow[1].starts_with(c.UnderPolars)) << polarRow[1];
      EXPECT_TRUE(HasRow(sheet, "Best ")) << "the leg's results stand";
    }
  }
}
