/*
 * Checks the behaviour that the data set dialog gives to each kind of data: listing, choosing,
 * naming, saving, applying, deleting and closing. A fake kind replaces the steps that a real one
 * supplies and writes each call into the rig's trace, so tests compare which steps ran, in which
 * order and with which key. Act forgets the steps of the opening before it runs the action.
 * Questions to the user are answered from TDialogScript in the order given, and No is the answer
 * when none was given.
 */
#include "dialogs/CFormDataMaster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "platform/fmx/Dialogs.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "tests/dialogs/CTDialogRig.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

/// A data kind whose steps only record themselves (with the key they were given).
class TFakeDataForm : public TForm_DataMaster {
 public:
  /// What the write of CustomSave answers.
  TDataSetSaved Saved = TDataSetSaved::Written;

  TFakeDataForm(shelltest::TStepTrace& trace, std::string region)
      : trace_(trace), region_(std::move(region)) {
    // The initial data comes last, after region and list are known. It makes the dialog set the
    // key of ACTIVE and load it, as the opening test shows.
    OnShow = [this](TObject* s) {
      FormShow(s);
      MasterSetHeader("fakes");
      MasterSetRegion(region_);
      MasterSetList("Fakes", "fak");
      MasterSetInitialData("ACTIVE", kOtherKey);
    };
  }

 protected:
  void CustomSetKey(const std::string& region, const std::string& name,
                    const std::string& ownerKey) override {
    // The three parts are joined with bars, so one trace entry shows them all: choosing BRAVO
    // gives "CustomSetKey KIEL|BRAVO|" and then the owner's key.
    trace_.Add("CustomSetKey " + region + "|" + name + "|" + ownerKey);
  }
  void CustomLoad() override { trace_.Add("CustomLoad"); }
  // Hands the chosen result to the base class, as a kind does after writing its file. With
  // NotWritten the dialog shows "The fake file cannot be written" and stays edited.
  void CustomSave() override {
    trace_.Add("CustomSave");
    Written(Saved, "fake");
  }
  void CustomDelete() override { trace_.Add("CustomDelete"); }
  void CustomApply() override { trace_.Add("CustomApply"); }
  void CustomReset() override { trace_.Add("CustomReset"); }
  void CustomPostProcessingCloud() override { trace_.Add("CustomPostProcessingCloud"); }

 private:
  shelltest::TStepTrace& trace_;
  std::string region_;
};

class CFormDataMaster : public testing::Test {
 protected:
  // The WARNEMUENDE set must never show up in the list of KIEL.
  void SetUp() override {
    // Two stored sets of the team and one of another region.
    const std::string folder = Rig.Documents.Root() + "Fakes/";
    std::filesystem::create_directories(folder);
    for (const char* file : {"KIELALPHA10000000001.fak", "KIELBRAVO20000000002.fak",
                             "WARNEMUENDEZULU10000000001.fak"}) {
      std::ofstream(folder + file) << "x";
    }
    Rig.Connect(Form);
  }

  /// Shows the dialog and acts; the opening's steps are forgotten first.
  void Act(const std::function<void()>& act) {
    // The form is one object for the whole test, so its fields keep their values from one call of
    // Act to the next.
    TDialogRig::ShowAndDo(Form, [&] {
      Rig.Steps.Trace.Clear();
      act();
    });
  }
  // Calls the change handler directly: the form counts as edited although no field has a new
  // value.
  void Edit() { Form.FormChange(&Form); }
  TTexts Trace() const { return Rig.Steps.Trace.Names(); }

  // Has to stand before the form, whose constructor takes a reference to this rig's trace.
  TDialogRig Rig;
  TFakeDataForm Form{Rig.Steps.Trace, "KIEL"};
};

// ---- Opening and the list ---------------------------------------------------------------------

TEST_F(CFormDataMaster, OpeningEndsChartEditsListsTheRegionsSetsAndLoadsTheActiveOne) {
  // Calls ShowAndDo itself, because Act would clear the very steps that are checked here.
  TDialogRig::ShowAndDo(Form, [] {});
  EXPECT_EQ(Trace(), (TTexts{"GestureOff", "CustomSetKey KIEL|ACTIVE|" + std::string(kOtherKey),
                             "CustomLoad"}));
  EXPECT_EQ(Form.Caption(), "Fakes editor");
  EXPECT_EQ(Form.Expander_Data->Text(), "Available fakes");
  EXPECT_EQ(Form.Expander_Cloud->Text(), "Cloud storage fakes");
  EXPECT_EQ(Form.ListBox_List->Items(), (TTexts{"ALPHA", "BRAVO"}));
  // The tag holds the first nine of the eleven key digits in the file name: 10000000001 gives
  // 100000000.
  EXPECT_EQ(Form.ListBox_List->ListItems(0)->Tag(), 100000000);
  EXPECT_EQ(Form.ListBox_List->ListItems(1)->Tag(), 200000000);
  EXPECT_EQ(Form.Edit_Name->Text(), "ACTIVE");
  EXPECT_EQ(Form.Label_Owner->Text(), kOtherName);
  EXPECT_EQ(Form.AOwnerKey, kOtherKey);
  // The name stands in the edit box, but AName is still empty; the save test below finds it filled
  // after a save.
  EXPECT_TRUE(Form.AName.empty());
  EXPECT_FALSE(Form.IsEdited);
}

// The owner's key is found from the chosen item, so a set of another member loads under that
// member's key and not the user's.
TEST_F(CFormDataMaster, ChoosingASetLoadsItUnderItsOwnersKey) {
  Act([&] { Form.ListBox_List->ClickItem(1); });
  EXPECT_EQ(Trace(), (TTexts{"CustomSetKey KIEL|BRAVO|" + std::string(kOtherKey), "CustomLoad"}));
  EXPECT_EQ(Form.Edit_Name->Text(), "BRAVO");
  EXPECT_EQ(Form.Label_Owner->Text(), kOtherName);
  EXPECT_FALSE(Form.IsEdited);
}

TEST_F(CFormDataMaster, AClickWithNoSetSelectedClearsTheNameAndLoadsNothing) {
  Act([&] {
    // Item -1 means no selection. The name ACTIVE from the opening is in the box before the click,
    // so the empty box shows that it was cleared.
    Form.ListBox_List->SetItemIndex(-1);
    Form.ListBox_List->Click();
  });
  EXPECT_TRUE(Trace().empty());
  EXPECT_EQ(Form.Edit_Name->Text(), "");
  EXPECT_EQ(Form.Label_Owner->Text(), "");
}

TEST_F(CFormDataMaster, TypingANameMakesItUpperCaseAndTheUsersOwn) {
  Act([&] {
    Form.ListBox_List->ClickItem(1);
    // TypeText adds to the name in the box, BRAVO, and the result is BRAVOX1. A changed name makes
    // the set the user's own, so saving it uses the user's key and not the key of BRAVO's owner.
    Form.Edit_Name->TypeText("x1");
  });
  EXPECT_EQ(Form.Edit_Name->Text(), "BRAVOX1");
  EXPECT_EQ(Form.Label_Owner->Text(), kUserName);
  EXPECT_EQ(Form.AOwnerKey, kUserKey);
  EXPECT_TRUE(Form.IsEdited);
}

TEST_F(CFormDataMaster, PastedLowerCaseIsMadeUpperCaseToo) {
  // Setting the text passes no key filter, so the upper case has to come from the handling of the
  // change.
  Act([&] { Form.Edit_Name->SetText("gamma"); });
  EXPECT_EQ(Form.Edit_Name->Text(), "GAMMA");
  EXPECT_EQ(Form.Label_Owner->Text(), kUserName);
}

// A number that belongs to no member gives an empty key, while a key without a member is shown
// unchanged in place of a name.
TEST_F(CFormDataMaster, AnOwnerKeyOutsideTheTeamShowsAsItself) {
  EXPECT_EQ(Form.GetOwnerKey(999), "");
  Rig.Connect(Form);
  EXPECT_EQ(Form.OwnerName("33333333333"), "33333333333");
}

// ---- Save and Apply ---------------------------------------------------------------------------

TEST_F(CFormDataMaster, SaveWithoutAChangeDoesNothing) {
  // The opening leaves the form unedited, so Save returns without a step and without a message.
  Act([&] { Form.Button_Save->Click(); });
  EXPECT_TRUE(Trace().empty());
  EXPECT_EQ(Form.Edit_Message->Text(), "");
}

TEST_F(CFormDataMaster, SaveOfAnEditedSetStoresItRelistsAndRedraws) {
  Act([&] {
    Form.ListBox_List->ClickItem(0);
    // Drops the steps of choosing the set, so that the comparison starts with those of Save.
    Rig.Steps.Trace.Clear();
    Edit();
    Form.Button_Save->Click();
  });
  // The set is stored under the user's key, whoever owned the one that was loaded. The key is set
  // before the save, and the redraw follows it.
  EXPECT_EQ(Trace(), (TTexts{"CustomSetKey KIEL|ALPHA|" + std::string(kUserKey), "CustomSave",
                             "SyncAllOnDisplay"}));
  EXPECT_FALSE(Form.IsEdited);
  EXPECT_EQ(Form.AName, "ALPHA");
}

TEST_F(CFormDataMaster, ApplyStoresWhetherOrNotTheSetWasEdited) {
  Act([&] {
    Form.ListBox_List->ClickItem(0);
    Rig.Steps.Trace.Clear();
    // No Edit before the click: unlike Save, Apply runs on an unchanged set.
    Form.Button_Apply->Click();
  });
  EXPECT_EQ(Trace(), (TTexts{"CustomSetKey KIEL|ALPHA|" + std::string(kUserKey), "CustomApply",
                             "SyncAllOnDisplay"}));
}

struct TRefusedName {
  const char* Pasted;
  const char* Message;
};
// Blanks alone count as empty. A set's name becomes part of its file name, so separators and ".."
// are refused.
const TRefusedName kRefusedNames[] = {{"", "Error: Empty name"},
                                      {"   ", "Error: Empty name"},
                                      {"A/B", "Error: Invalid name"},
                                      {"..", "Error: Invalid name"},
                                      {"UP\\DOWN", "Error: Invalid name"}};

// The edit is kept: Close asks before it drops what was not stored (it closed without a word).
TEST_F(CFormDataMaster, SaveAndApplyRefuseAnEmptyOrUnsafeNameAndKeepTheEditedMark) {
  for (const TRefusedName& c : kRefusedNames) {
    // Both buttons take the same path through a pointer to member: 5 names x 2 buttons make 10
    // rounds.
    for (TButton* TForm_DataMaster::*button :
         {&TForm_DataMaster::Button_Save, &TForm_DataMaster::Button_Apply}) {
      SCOPED_TRACE(c.Pasted);
      // Drops the questions of the round before, so that exactly one is found below.
      TDialogScript::Clear();
      Act([&] {
        Form.Edit_Name->SetText(c.Pasted);  // pasting passes no key filter
        Edit();
        (Form.*button)->Click();
        EXPECT_EQ(Form.Edit_Message->Text(), c.Message);
        EXPECT_TRUE(Form.IsEdited);
        Form.Button_Close->Click();  // answered No, the default
      });
      // Not even CustomSetKey has run, so the name is checked before any step of the data kind.
      EXPECT_TRUE(Trace().empty());
      EXPECT_EQ(TDialogRig::Questions(), TTexts{"Save before close?"});
      EXPECT_FALSE(Form.Visible());
    }
  }
}

// ---- New, Delete, Close -----------------------------------------------------------------------

TEST_F(CFormDataMaster, NewWithoutChangesResetsAtOnce) {
  Act([&] {
    Form.ListBox_List->ClickItem(1);
    Rig.Steps.Trace.Clear();
    Form.Button_New->Click();
  });
  EXPECT_EQ(Trace(), TTexts{"CustomReset"});
  EXPECT_TRUE(TDialogRig::Questions().empty());
  EXPECT_EQ(Form.Edit_Name->Text(), "");
  // A new set belongs to the user, whoever owned the set shown before.
  EXPECT_EQ(Form.Label_Owner->Text(), kUserName);
  EXPECT_EQ(Form.AOwnerKey, kUserKey);
  EXPECT_EQ(Form.ListBox_List->ItemIndex(), -1);
}

TEST_F(CFormDataMaster, NewWithChangesAsksAndSavesOnlyOnYes) {
  // mrNone stands for giving no answer, which the dialog records as No. Both cases end in
  // CustomReset; Yes puts the whole save before it.
  struct {
    TModalResult Answer;
    TTexts Steps;
  } cases[] = {{mrNone, {"CustomReset"}},
               {mrYes,
                {"CustomSetKey KIEL|ALPHA|" + std::string(kUserKey), "CustomSave",
                 "SyncAllOnDisplay", "CustomReset"}}};
  for (const auto& c : cases) {
    TDialogScript::Clear();
    if (c.Answer != mrNone) TDialogScript::Answer(c.Answer);
    Act([&] {
      Form.ListBox_List->ClickItem(0);
      Rig.Steps.Trace.Clear();
      Edit();
      Form.Button_New->Click();
    });
    EXPECT_EQ(TDialogRig::Questions(), TTexts{"Save before new?"});
    EXPECT_EQ(TDialogScript::Shown()[0].Answer, c.Answer == mrNone ? mrNo : c.Answer);
    EXPECT_EQ(Trace(), c.Steps);
  }
}

TEST_F(CFormDataMaster, DeleteAsksAndDeletesOnlyOnYes) {
  TDialogScript::Answer(mrYes);
  Act([&] {
    Form.ListBox_List->ClickItem(1);
    Rig.Steps.Trace.Clear();
    Form.Button_Delete->Click();
  });
  EXPECT_EQ(TDialogRig::Questions(), TTexts{"Delete fakes?"});
  // Delete uses the key of the set's owner, where Save and Apply use the user's. The form is reset
  // afterwards.
  EXPECT_EQ(Trace(), (TTexts{"CustomSetKey KIEL|BRAVO|" + std::string(kOtherKey), "CustomDelete",
                             "CustomReset"}));
  // The second round has no scripted answer and so gets No: the question appears, but no step
  // runs.
  TDialogScript::Clear();
  Act([&] {
    Form.ListBox_List->ClickItem(1);
    Rig.Steps.Trace.Clear();
    Form.Button_Delete->Click();
  });
  EXPECT_EQ(TDialogRig::Questions(), TTexts{"Delete fakes?"});
  EXPECT_TRUE(Trace().empty());
}

TEST_F(CFormDataMaster, DeleteWithoutANameOrWithAnUnsafeOneDoesNothing) {
  for (const char* name : {"", "../X"}) {
    TDialogScript::Clear();
    // Yes is ready as an answer, so only the check of the name can keep the delete from running.
    TDialogScript::Answer(mrYes);
    Act([&] {
      Form.Edit_Name->SetText(name);
      Form.Button_Delete->Click();
    });
    EXPECT_TRUE(TDialogRig::Questions().empty()) << name;
    EXPECT_TRUE(Trace().empty()) << name;
  }
}

TEST_F(CFormDataMaster, CloseAsksOnlyAfterChangesAndSavesOnYes) {
  // Three rounds: unedited, the dialog closes without a question; edited and answered No, it
  // closes without saving; edited and answered Yes, it saves first.
  Act([&] { Form.Button_Close->Click(); });
  EXPECT_TRUE(TDialogRig::Questions().empty());
  EXPECT_FALSE(Form.Visible());

  Act([&] {
    Form.ListBox_List->ClickItem(0);
    Rig.Steps.Trace.Clear();
    Edit();
    Form.Button_Close->Click();
    EXPECT_FALSE(Form.Visible());
  });
  EXPECT_EQ(TDialogRig::Questions(), TTexts{"Save before close?"});
  EXPECT_TRUE(Trace().empty());

  TDialogScript::Clear();
  TDialogScript::Answer(mrYes);
  Act([&] {
    Form.ListBox_List->ClickItem(0);
    Rig.Steps.Trace.Clear();
    Edit();
    Form.Button_Close->Click();
  });
  EXPECT_EQ(Trace(), (TTexts{"CustomSetKey KIEL|ALPHA|" + std::string(kUserKey), "CustomSave",
                             "SyncAllOnDisplay"}));
}

struct TRefusedSave {
  const char* Why;
  /// Pasted over the chosen set's name; nullptr keeps it.
  const char* Pasted;
  // The result that CustomSave reports. It matters only when the name is accepted, since a refused
  // name ends the save earlier.
  TDataSetSaved Saved;
  const char* Message;
};
// The first two cases would be written if the name passed, so the name alone stops them. The third
// keeps the valid name ALPHA, so the save gets as far as the write and fails there.
const TRefusedSave kRefusedSaves[] = {
    {"empty name", "", TDataSetSaved::Written, "Error: Empty name"},
    {"invalid name", "A/B", TDataSetSaved::Written, "Error: Invalid name"},
    {"write failed", nullptr, TDataSetSaved::NotWritten, "The fake file cannot be written"},
};

// "Save before close?" or "Save before new?" answered Yes with a Save that is refused: the
// dialog stays as it is, its edits and the refusal shown, still edited, so the same button
// pressed again asks again, and answered No closes or resets.
TEST_F(CFormDataMaster, ARefusedSaveAnsweringTheQuestionKeepsTheEdits) {
  for (const TRefusedSave& c : kRefusedSaves) {
    for (TButton* TForm_DataMaster::*button :
         {&TForm_DataMaster::Button_Close, &TForm_DataMaster::Button_New}) {
      const bool close = button == &TForm_DataMaster::Button_Close;
      SCOPED_TRACE(std::string(c.Why) + (close ? " Close" : " New"));
      Form.Saved = c.Saved;
      TDialogScript::Clear();
      // The answers are used in order: Yes for the first press, whose save is refused, and No for
      // the second. Each of the 3 x 2 rounds therefore asks twice.
      TDialogScript::Answer(mrYes);
      TDialogScript::Answer(mrNo);
      Act([&] {
        // The form is shared by all rounds, so a message left by the round before could otherwise
        // pass for this one's.
        Form.Edit_Message->SetText("");
        Form.ListBox_List->ClickItem(0);
        if (c.Pasted != nullptr) Form.Edit_Name->SetText(c.Pasted);
        // Read from the box after the change, so the later comparison holds for the pasted names
        // as well as for the kept one.
        const std::string name = Form.Edit_Name->Text();
        Edit();
        Rig.Steps.Trace.Clear();
        (Form.*button)->Click();
        EXPECT_TRUE(Form.Visible());
        EXPECT_EQ(Form.Edit_Message->Text(), c.Message);
        EXPECT_EQ(Form.Edit_Name->Text(), name);
        // For New this is the point of the test: a reset after the refused save would have dropped
        // the edits.
        EXPECT_EQ(TDialogRig::StepCount(Rig.Steps.Trace, "CustomReset"), 0);
        EXPECT_TRUE(Form.IsEdited);
        (Form.*button)->Click();
        // After No the buttons differ: Close hides the dialog and leaves the name in the box, New
        // keeps the dialog open and empties the name.
        EXPECT_EQ(Form.Visible(), !close);
        EXPECT_EQ(Form.Edit_Name->Text(), close ? name : "");
      });
      const char* question = close ? "Save before close?" : "Save before new?";
      EXPECT_EQ(TDialogRig::Questions(), (TTexts{question, question}));
    }
  }
}

TEST_F(CFormDataMaster, EditsWhileTheUIIsLockedAreNoChange) {
  // While the lock is held the change handler does not mark the form as edited, so code can fill
  // fields under it without causing a question on Close.
  Rig.Tools.FormTools->LockUI();
  Form.FormChange(&Form);
  EXPECT_FALSE(Form.IsEdited);
  Rig.Tools.FormTools->UnlockUI();
}

TEST_F(CFormDataMaster, HidingApplyLeavesThreeButtonsOfEqualWidth) {
  // The layout is checked without showing the dialog, so the widths must be set by this call
  // itself.
  Form.MasterSetHideApply();
  EXPECT_FALSE(Form.Button_Apply->Visible());
  EXPECT_FLOAT_EQ(Form.Button_Save->Width(), Form.Button_New->Width());
  EXPECT_FLOAT_EQ(Form.Button_New->Width(), Form.Button_Delete->Width());
}

// ---- Cloud sync -------------------------------------------------------------------------------

TEST_F(CFormDataMaster, SyncIsRefusedWhileARealtimeMeasurementRuns) {
  // Set before the dialog opens. The refusal shows in the sync box, and the null task shows that
  // no post-processing was started that a caller could wait for.
  Rig.Data.InterfaceMeasured.MeasuredWindRealtime = true;
  Act([&] { Form.Button_Sync->Click(); });
  EXPECT_EQ(Form.Edit_Sync->Text(), "Disabled when realtime on");
  EXPECT_EQ(Form.PostProcessingTask(), nullptr);
}

}  // namespace
