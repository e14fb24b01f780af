// "Print manager" driven as a user does: the rules by course type and wind source, the boat and
// leg arrows, the copy buttons, the print dialog answered by a script, and a failed print.
#include "exchange/CFormPrintManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/CTConstants.h"
#include "data/CTRegistryIndexes.h"
#include "exchange/CTPostPress.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/Dialogs.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/Printer.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "tests/exchange/CTImportDialogRig.h"
#include "tests/exchange/CTPrintStepsSpy.h"
#include "tests/support/TestSupport.h"

namespace {

struct CFormPrintManagerDialog : testing::Test {
  CFormPrintManagerDialog() {
    TDialogScript::Clear();
    TModalScript::Clear();
    rig.Data.InterfaceCourse.CourseListLegs.resize(3);
    rig.Data.InterfaceCourse.CourseType = CourseSimpleBeatRun;
    rig.Data.InterfaceTime.DateTimeLOC = EncodeDate(2026, 6, 1) + EncodeTime(11, 0, 0, 0);
  }
  ~CFormPrintManagerDialog() override {
    TDialogScript::Clear();
    TModalScript::Clear();
    Printer().FileName.clear();
  }

  /// The choices as stored in "PrintManager.ini".
  TInterfacePrinter Stored() {
    TDataFactory fresh{0};
    fresh.InterfaceCourse.CourseListLegs.resize(3);
    rig.Tools.FileTools->LoadSettingsPrintManager(fresh);
    return fresh.InterfacePrinter;
  }
  /// Stores a beat-and-run choice of boat, as an earlier session left it.
  void StoreBeatRun(int32_t boat = 0) {
    TInterfacePrinter& printer = rig.Data.InterfacePrinter;
    printer = TInterfacePrinter{};
    printer.PrintSingle = true;
    printer.PrintBeatRun = true;
    printer.PrintRouting = true;
    printer.PrintMarks = true;
    printer.IndexBoat = boat;
    printer.Interval = 3;
    rig.Tools.FileTools->SaveSettingsPrintManager(rig.Data);
  }

  exchangetest::TDialogRig rig;
  std::unique_ptr<TForm_PrintManager> dialog = rig.Dialog<TForm_PrintManager>();
};

TEST_F(CFormPrintManagerDialog, CourseTypesWithoutBeatAndRunTurnTheStoredChoiceIntoSingleLeg) {
  const struct {
    int32_t CourseType;
    bool BeatRunKept;
  } cases[] = {{CourseWaypoints, false},
               {CourseSpecialBeat, false},
               {CourseSpecialRun, false},
               {CourseSimpleBeatRun, true},
               {CourseTriangle, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.CourseType);
    rig.Data.InterfaceCourse.CourseType = c.CourseType;
    StoreBeatRun();
    dialog->Show();
    EXPECT_EQ(dialog->RadioButton_PrintBeatRun->IsChecked(), c.BeatRunKept);
    EXPECT_EQ(dialog->RadioButton_PrintSingleLeg->IsChecked(), !c.BeatRunKept);
    EXPECT_EQ(dialog->RadioButton_PrintBeatRun->Enabled(), c.BeatRunKept);
    EXPECT_TRUE(dialog->RadioButton_PrintAllLegs->Enabled());
    EXPECT_EQ(Stored().PrintBeatRun, c.BeatRunKept);
    EXPECT_EQ(Stored().PrintSingleLeg, !c.BeatRunKept);
    dialog->Close();
  }
}

TEST_F(CFormPrintManagerDialog, ABoatWithoutWindPrintsTheFirstLegWithoutRouting) {
  rig.Data.InterfaceRouting.IndexWind = {1, 0, 1, 1};
  StoreBeatRun(1);
  dialog->Show();
  const TInterfacePrinter& printer = rig.Data.InterfacePrinter;
  EXPECT_TRUE(printer.PrintSingleLeg);
  EXPECT_FALSE(printer.PrintBeatRun);
  EXPECT_FALSE(printer.PrintRouting);
  EXPECT_EQ(printer.IndexSingleLeg, 0);
  EXPECT_TRUE(dialog->RadioButton_PrintSingleLeg->IsChecked());
  EXPECT_EQ(dialog->Label_Leg->Text(), "Leg 1");
  EXPECT_EQ(dialog->Label_Boat->Text(), "Boat 2");
  for (TControl* control : std::initializer_list<TControl*>{
           dialog->SpeedButton_LegDn, dialog->SpeedButton_LegUp, dialog->RadioButton_PrintAllLegs,
           dialog->RadioButton_PrintBeatRun, dialog->CheckBox_PrintRouting}) {
    EXPECT_FALSE(control->Enabled()) << control->Name();
  }
  EXPECT_FALSE(dialog->CheckBox_PrintRouting->IsChecked());
  // Boat 3 has wind: the choices come back, routing stays off until ticked.
  dialog->SpeedButton_BoatUp->Click();
  EXPECT_EQ(dialog->Label_Boat->Text(), "Boat 3");
  EXPECT_TRUE(dialog->RadioButton_PrintAllLegs->Enabled());
  EXPECT_TRUE(dialog->RadioButton_PrintBeatRun->Enabled());
  EXPECT_TRUE(dialog->CheckBox_PrintRouting->Enabled());
  EXPECT_FALSE(dialog->CheckBox_PrintRouting->IsChecked());
}

// A damaged time in the file is named and the clock's time stands in for it. Closed without a
// change, the dialog keeps the file byte for byte, whatever its own rules made of the choices a
// damaged file leaves (all three leg choices, a boat without wind, a course without beat and
// run), and names the line at the next show; a time the user sets is written.
TEST_F(CFormPrintManagerDialog, CloseKeepsADamagedTimeUntilTheUserSetsOne) {
  const std::string stored =
      "[SETTINGS]\n15.06.2024\n12:00:\n14:00:00\n16:00:00\n1\n0\n-1\n0\n-1\n0\n-1\n-1\n0\n0\n";
  const std::string named = "PrintManager.ini [SETTINGS] line 2 (TimeSingleLOC): '12:00:'";
  struct TCase {
    const char* Why;
    int32_t CourseType;
    TListBoatInteger IndexWind;
    bool SetsTime;
  };
  const TCase cases[] = {
      {"unchanged", CourseSimpleBeatRun, {1, 1, 1, 1}, false},
      {"unchanged, a boat without wind", CourseSimpleBeatRun, {0, 1, 1, 1}, false},
      {"unchanged, a course without beat and run", CourseWaypoints, {1, 1, 1, 1}, false},
      {"a time set", CourseSimpleBeatRun, {1, 1, 1, 1}, true},
  };
  const std::string file = rig.Tools.FileTools->GetPrintManagerFileName();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    rig.Data.InterfaceCourse.CourseType = c.CourseType;
    rig.Data.InterfaceRouting.IndexWind = c.IndexWind;
    testsupport::WriteAll(file, stored);
    for (int show = 0; show < 2; ++show) {
      dialog->Show();
      EXPECT_EQ(dialog->Edit_Message->Text().rfind(named, 0), 0u) << dialog->Edit_Message->Text();
      dialog->Button_Close->Click();
      EXPECT_EQ(testsupport::ReadAll(file), stored);
    }
    if (!c.SetsTime) continue;
    dialog->Show();
    dialog->TimeEdit_SingleTime->SetTime(EncodeTime(9, 30, 0, 0));
    dialog->Button_Close->Click();
    EXPECT_NE(testsupport::ReadAll(file).find("[SETTINGS]\n15.06.2024\n09:30:00\n14:00:00\n"),
              std::string::npos)
        << testsupport::ReadAll(file);
    EXPECT_NEAR(Stored().TimeSingleLOC, EncodeTime(9, 30, 0, 0), 1e-8);
  }
}

// An interval past the four the box offers is named at each show and the box shows 60 minutes,
// as for a missing line (it showed 15). The stored line stays as it stands through a Close, with
// a change elsewhere too, until the user picks an interval in the box: the one shown or another
// is then stored and named no more.
TEST_F(CFormPrintManagerDialog, AnIntervalPastTheChoicesIsKeptUntilTheUserPicksOne) {
  const std::string front = "[SETTINGS]\n15.06.2024\n12:00:00\n14:00:00\n16:00:00\n";
  const std::string rest = "\n-1\n0\n0\n-1\n0\n-1\n-1\n0\n0\n";
  const std::string stored = front + "9" + rest;
  const std::string named =
      "PrintManager.ini [SETTINGS] line 5 (Interval): 9 is no choice of 0 to 3; 3 (\"60 min\") is "
      "used";
  struct TCase {
    const char* Why;
    bool UntickMarks;
    int Picked;  // the entry picked, -1 for none
    const char* Line;  // line 5 after the Close
  };
  const TCase cases[] = {
      {"closed unchanged", false, -1, "9"},
      {"a change elsewhere", true, -1, "9"},
      {"the interval shown picked", false, 3, "3"},
      {"another interval picked", false, 1, "1"},
      {"another interval picked and a change elsewhere", true, 1, "1"},
  };
  const std::string file = rig.Tools.FileTools->GetPrintManagerFileName();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    testsupport::WriteAll(file, stored);
    dialog->Show();
    EXPECT_EQ(dialog->Edit_Message->Text(), named);
    EXPECT_EQ(dialog->ComboBox_TimeInterval->Text(), "60 min");
    if (c.UntickMarks) dialog->CheckBox_PrintMarks->SetIsChecked(false);
    if (c.Picked >= 0) dialog->ComboBox_TimeInterval->ChooseItem(c.Picked);
    dialog->Button_Close->Click();
    const std::string saved = testsupport::ReadAll(file);
    EXPECT_EQ(saved.rfind(front + c.Line + "\n", 0), 0u) << saved;
    if (!c.UntickMarks && c.Picked < 0) {
      EXPECT_EQ(saved, stored);
    }
    dialog->Show();
    const bool kept = std::string(c.Line) == "9";
    EXPECT_EQ(dialog->Edit_Message->Text(), kept ? named : "");
    EXPECT_EQ(dialog->ComboBox_TimeInterval->ItemIndex(), kept ? 3 : c.Picked);
    dialog->Close();
  }
}

// A file cut off inside a line at its end, or laid out on one line, gives no section whose
// stored lines could be kept: Close wrote the stand-ins shown over it (the clock's time for the
// cut series end, every default for the one line). Closed without a change, it stays as it was.
TEST_F(CFormPrintManagerDialog, CloseLeavesAFileItCouldNotReadWhole) {
  const std::string whole =
      "[SETTINGS]\n15.06.2024\n12:00:00\n12:00:00\n14:00:00\n1\n0\n-1\n0\n-1\n0\n-1\n-1\n0\n0\n";
  struct TCase {
    const char* Why;
    std::string Stored;
    const char* Named;
  };
  std::string oneLine = whole;
  std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
  const TCase cases[] = {
      {"cut inside its series end", whole.substr(0, whole.find("14:00:00") + 4),
       "PrintManager.ini [SETTINGS] line 4 (TimeEndLOC): the file is cut off inside this line"},
      {"on one line", oneLine,
       "PrintManager.ini line 1: '[SETTINGS]' is no section header of a line of its own"},
  };
  const std::string file = rig.Tools.FileTools->GetPrintManagerFileName();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    testsupport::WriteAll(file, c.Stored);
    dialog->Show();
    EXPECT_EQ(dialog->Edit_Message->Text().rfind(c.Named, 0), 0u) << dialog->Edit_Message->Text();
    dialog->Button_Close->Click();
    EXPECT_EQ(testsupport::ReadAll(file), c.Stored);
  }
}

TEST_F(CFormPrintManagerDialog, BoatAndLegArrowsStopAtTheEndsAndStoreNothing) {
  dialog->Show();
  const TInterfacePrinter stored = Stored();
  dialog->SpeedButton_BoatDn->Click();
  EXPECT_EQ(dialog->Label_Boat->Text(), "Boat 1");
  for (int i = 0; i < 5; ++i) dialog->SpeedButton_BoatUp->Click();
  EXPECT_EQ(dialog->Label_Boat->Text(), "Boat 4");
  EXPECT_EQ(rig.Data.InterfacePrinter.IndexBoat, 3);
  dialog->SpeedButton_LegDn->Click();
  EXPECT_EQ(dialog->Label_Leg->Text(), "Leg 1");
  for (int i = 0; i < 5; ++i) dialog->SpeedButton_LegUp->Click();
  EXPECT_EQ(dialog->Label_Leg->Text(), "Leg 3");
  dialog->SpeedButton_LegDn->Click();
  EXPECT_EQ(rig.Data.InterfacePrinter.IndexSingleLeg, 1);
  EXPECT_EQ(Stored().IndexBoat, stored.IndexBoat);
  EXPECT_EQ(Stored().IndexSingleLeg, stored.IndexSingleLeg);
}

TEST_F(CFormPrintManagerDialog, ALegChoiceIsStoredAtOnceAndTheCopyButtonsTakeTheShownTime) {
  dialog->Show();
  dialog->RadioButton_PrintAllLegs->Click();
  EXPECT_TRUE(Stored().PrintAllLegs);
  rig.Data.InterfaceTime.DateTimeLOC = EncodeDate(2026, 7, 4) + EncodeTime(15, 45, 0, 0);
  dialog->SpeedButton_CopyDate->Click();
  EXPECT_EQ(dialog->DateEdit_PrintDate->Date(), EncodeDate(2026, 7, 4));
  dialog->SpeedButton_CopySingleTime->Click();
  EXPECT_NEAR(dialog->TimeEdit_SingleTime->Time(), EncodeTime(15, 45, 0, 0), 1e-9);
  dialog->SpeedButton_CopyStartTime->Click();
  EXPECT_NEAR(dialog->TimeEdit_TimeSeriesFrom->Time(), EncodeTime(15, 45, 0, 0), 1e-9);
  EXPECT_NEAR(Stored().TimeStartLOC, EncodeTime(15, 45, 0, 0), 1e-6);
  EXPECT_EQ(Stored().DateLOC, EncodeDate(2026, 7, 4));
}

TEST_F(CFormPrintManagerDialog, WithoutTheMultiBoatFeatureThePrintBoatGroupIsHidden) {
  // Six groups, each a header of 25 px over its rows of 28 px (date 1, times 5, legs 3,
  // printing 3, boat 1, options 2), and the Close row: the window holds them without a gap.
  constexpr int kWithBoat = 6 * 25 + (1 + 5 + 3 + 3 + 1 + 2) * 28 + 28;
  dialog->Show();
  EXPECT_EQ(dialog->ClientHeight(), kWithBoat);
  EXPECT_TRUE(dialog->Expander_PrintBoat->ParentedVisible());
  EXPECT_EQ(dialog->Button_Close->AbsoluteRect().Top,
            dialog->Expander_PrintRouting->AbsoluteRect().Bottom);
  dialog->Close();
  rig.Data.InterfaceLight.MultiBoat = false;
  dialog->Show();
  EXPECT_EQ(dialog->ClientHeight(), kWithBoat - 25 - 28);
  EXPECT_FALSE(dialog->Expander_PrintBoat->ParentedVisible());
  EXPECT_EQ(dialog->Button_Close->AbsoluteRect().Top,
            dialog->Expander_PrintRouting->AbsoluteRect().Bottom);
  EXPECT_EQ(dialog->Caption(), "Print manager");
  EXPECT_EQ(rig.Data.InterfaceRouting.ProgressBarPrinter, dialog->ProgressBar_Print);
}

TEST_F(CFormPrintManagerDialog, CancellingThePrintDialogPrintsNothingButStoresTheChoices) {
  dialog->Show();
  dialog->CheckBox_PrintMarks->SetIsChecked(false);
  TDialogScript::AnswerPrint(false);
  exchangetest::TPrintStepsSpy steps;
  dialog->CornerButton_Print->Click();
  EXPECT_FALSE(Stored().PrintMarks);
  EXPECT_TRUE(steps.Names.empty());
  EXPECT_TRUE(dialog->Visible());
}

TEST_F(CFormPrintManagerDialog, AnsweredPrintDialogPrintsIntoTheChosenFileAndClosesTheDialog) {
  testsupport::TTempDir folder;
  const std::string file = folder.File("chosen.pdf");
  exchangetest::TPrintStepsSpy steps;
  bool lockedMeanwhile = false;
  rig.Controls.Expander(UIExpanderIndex::Expander_Wind).SetEnabled(true);
  TModalScript::Add([&](TForm& form) {
    auto& manager = dynamic_cast<TForm_PrintManager&>(form);
    TDialogScript::AnswerPrint(true, file);
    manager.Edit_Message->OnChange = [&](TObject*) {
      lockedMeanwhile = rig.Tools.FormTools->GetLockGesture() &&
                        !rig.Controls.Expander(UIExpanderIndex::Expander_Wind).Enabled();
    };
    manager.CornerButton_Print->Click();
  });
  dialog->ShowModal();
  EXPECT_TRUE(lockedMeanwhile);
  EXPECT_FALSE(dialog->Visible());
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(rig.Tools.FormTools->GetLockGesture());
  EXPECT_TRUE(rig.Controls.Expander(UIExpanderIndex::Expander_Wind).Enabled());
  EXPECT_EQ(steps.Names.back(), "RunRoutingThread");
}

// The print dialog's file emptied: the sheets go into the default, the file printed last (at
// first "RoutingSheets.pdf" in the data root); the manager names it and stays open to be read (it
// closed without a word, the file printed last written over).
TEST_F(CFormPrintManagerDialog, APrintIntoTheDefaultFileNamesItAndStaysOpen) {
  testsupport::TTempDir folder;
  const std::string chosen = folder.File("chosen.pdf");
  const struct {
    const char* Why;
    std::string Named;  // the dialog's file
    std::string Written;
    std::string Said;  // empty: the manager closes
  } cases[] = {
      {"at first", "", rig.Tools.FileTools->GetRootPath() + "RoutingSheets.pdf",
       "Printed to the default file " + rig.Tools.FileTools->GetRootPath() + "RoutingSheets.pdf"},
      {"a file named", chosen, chosen, ""},
      {"emptied after", "", chosen, "Printed to the default file " + chosen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    std::filesystem::remove(c.Written);
    exchangetest::TPrintStepsSpy steps;
    dialog->Show();
    TDialogScript::AnswerPrint(true, c.Named);
    dialog->CornerButton_Print->Click();
    rig.Tools.FormTools->OnTimerMsgEvent(nullptr);  // a notice's time runs out
    EXPECT_TRUE(FileExists(c.Written));
    EXPECT_EQ(dialog->Visible(), !c.Said.empty());
    EXPECT_EQ(dialog->Edit_Message->Text(), c.Said);
    EXPECT_FALSE(rig.Tools.FormTools->GetLockGesture());
    if (dialog->Visible()) dialog->Button_Close->Click();
  }
}

// The default file is the one printed last: a file that took no sheets (it failed) is none (the
// next print with the file left empty tried the failed file again).
TEST_F(CFormPrintManagerDialog, AFileThatTookNoSheetsIsNoDefault) {
  testsupport::TTempDir folder;
  const std::string printed = folder.File("printed.pdf");
  const auto print = [&](const std::string& named, const char* failAt) {
    exchangetest::TPrintStepsSpy steps;
    steps.FailAt = failAt;
    dialog->Show();
    TDialogScript::AnswerPrint(true, named);
    dialog->CornerButton_Print->Click();
    if (dialog->Visible()) dialog->Button_Close->Click();
  };
  print(printed, "");
  ASSERT_TRUE(FileExists(printed));
  std::filesystem::remove(printed);
  print(folder.File("failed.pdf"), "RunRoutingPrinter");
  ASSERT_FALSE(FileExists(folder.File("failed.pdf")));
  exchangetest::TPrintStepsSpy steps;
  dialog->Show();
  TDialogScript::AnswerPrint(true, "");
  dialog->CornerButton_Print->Click();
  EXPECT_TRUE(FileExists(printed));
  EXPECT_EQ(dialog->Edit_Message->Text(), "Printed to the default file " + printed);
  dialog->Button_Close->Click();
}

// A print while a routing runs is refused in the open manager: no file, nothing routed or reset.
TEST_F(CFormPrintManagerDialog, APrintWhileARoutingRunsIsRefusedInTheOpenManager) {
  testsupport::TTempDir folder;
  const std::string file = folder.File("busy.pdf");
  exchangetest::TPrintStepsSpy steps;
  rig.Data.InterfaceRouting.RoutingBusy = true;
  dialog->Show();
  TDialogScript::AnswerPrint(true, file);
  dialog->CornerButton_Print->Click();
  EXPECT_EQ(dialog->Edit_Message->Text(), TPostPress::kRoutingRunning);
  EXPECT_TRUE(dialog->Visible());
  EXPECT_FALSE(FileExists(file));
  EXPECT_TRUE(steps.Names.empty());
  EXPECT_FALSE(rig.Tools.FormTools->GetLockGesture());
  rig.Data.InterfaceRouting.RoutingBusy = false;
}

TEST_F(CFormPrintManagerDialog, AFailedPrintReleasesTheLocksLeavesPrinterModeAndReportsTheError) {
  testsupport::TTempDir folder;
  exchangetest::TPrintStepsSpy steps;
  steps.FailAt = "RunRoutingPrinter";
  auto& menu = rig.Controls.Control<TMenuItem>(UIControlsIndex::MenuItem_Printing);
  dialog->Show();
  TDialogScript::AnswerPrint(true, folder.File("failed.pdf"));
  dialog->CornerButton_Print->Click();
  EXPECT_FALSE(rig.Tools.FormTools->GetLockGesture());
  EXPECT_TRUE(menu.Enabled());
  EXPECT_TRUE(rig.Controls.Expander(UIExpanderIndex::Expander_Wind).Enabled());
  EXPECT_EQ(rig.Data.InterfaceMap.Device, TInterfaceMap::kDeviceScreen);
  EXPECT_FALSE(FileExists(folder.File("failed.pdf")));
  EXPECT_TRUE(dialog->Visible());
  const std::string message = "Printing failed: injected failure in RunRoutingPrinter";
  EXPECT_EQ(dialog->Edit_Message->Text(), message);
  ASSERT_EQ(TDialogScript::Shown().size(), 1u);
  EXPECT_EQ(TDialogScript::Shown()[0].Text, message);
  EXPECT_EQ(TDialogScript::Shown()[0].Type, TMsgDlgType::mtError);
  EXPECT_EQ(steps.Names.back(), "RunRoutingThread");
}

// A print refused before it starts is said in the manager's own message line, and stays there
// when the time of a notice shown before runs out: a series whose end lies before its start
// (across midnight) was cleared with that notice at once, and the manager stayed open over no
// file without a word.
TEST_F(CFormPrintManagerDialog, ARefusedPrintSaysWhyInTheOpenManager) {
  struct TCase {
    const char* Why;
    TDate Date;
    TTime From;
    TTime To;
    std::string Said;
  };
  const TCase cases[] = {
      {"a series across midnight", EncodeDate(2024, 6, 15), EncodeTime(23, 0, 0, 0),
       EncodeTime(1, 0, 0, 0), TPostPress::kNoPrintTimes},
      {"a date of 1990", EncodeDate(1990, 6, 15), EncodeTime(9, 0, 0, 0), EncodeTime(10, 0, 0, 0),
       "Error: 15.06.1990 local is outside the years 1991 to 2099"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    testsupport::TTempDir folder;
    const std::string file = folder.File("refused.pdf");
    exchangetest::TPrintStepsSpy steps;
    dialog->Show();
    dialog->DateEdit_PrintDate->SetDate(c.Date);
    dialog->RadioButton_TimeSeries->SetIsChecked(true);
    dialog->TimeEdit_TimeSeriesFrom->SetTime(c.From);
    dialog->TimeEdit_TimeSeriesTo->SetTime(c.To);
    rig.Tools.FormTools->SetMessage(dialog->Edit_Message, "A notice");
    TDialogScript::AnswerPrint(true, file);
    dialog->CornerButton_Print->Click();
    rig.Tools.FormTools->OnTimerMsgEvent(nullptr);  // the notice's time runs out
    EXPECT_EQ(dialog->Edit_Message->Text(), c.Said);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_FALSE(FileExists(file));
    EXPECT_TRUE(steps.Names.empty());
    dialog->Button_Close->Click();
  }
}

}  // namespace
