// Save and Apply of the course areas, the boundaries and the wind patterns, and the Save that
// "Save before close?" answered Yes runs: when no file is written the message line says why,
// nothing stored changes (no file, not the active set), and Close leaves the dialog open.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dialogs/CFormBoundaries.h"
#include "dialogs/CFormCoursesAreas.h"
#include "dialogs/CFormWindPatternTime.h"
#include "platform/fmx/StdCtrls.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/support/TestSupport.h"

using namespace dialogtest;

namespace {

// What differs between the three dialogs: their folder, their file's words and name, whether
// they belong to the chart, and the set the program holds.
struct TAreaRefusals {
  using TDialog = TForm_CourseAreas;
  static constexpr const char* Folder = "Courses";
  static constexpr const char* Kind = "course area";
  static constexpr bool OfChart = true;
  static std::string File(const std::string& name) { return "KIEL" + name + kUserKey + ".car"; }
  static TListCourseArea& Active(TDataFactory& d) { return d.InterfaceCourse.ListCourseArea; }
  /// The new area given a size, which the dialog asks for.
  static void FillItem(TDialog& form) { form.Edit_ADiameter->SetText("1000"); }
};

struct TBoundaryRefusals {
  using TDialog = TForm_Boundaries;
  static constexpr const char* Folder = "Courses";
  static constexpr const char* Kind = "boundary";
  static constexpr bool OfChart = true;
  static std::string File(const std::string& name) { return "KIEL" + name + kUserKey + ".crb"; }
  static TListBoundary& Active(TDataFactory& d) { return d.InterfaceMap.MapListBoundary; }
  /// The new boundary given a length, which the dialog asks for.
  static void FillItem(TDialog& form) { form.P2.Edits.LonMin->SetText("10"); }
};

struct TPatternRefusals {
  using TDialog = TForm_WindPatternTime;
  static constexpr const char* Folder = "Wind";
  static constexpr const char* Kind = "wind pattern";
  static constexpr bool OfChart = false;
  static std::string File(const std::string& name) { return name + kUserKey + ".wtp"; }
  static TListWindPatternTime& Active(TDataFactory& d) {
    return d.InterfaceWind.ListWindPatternTime;
  }
  static void FillItem(TDialog&) {}
};

enum class TRefusalSetUp { None, NoOwnerList, NoChart, Blocked };

struct TRefusalCase {
  const char* Why;
  /// The name typed over the active set's; empty: the active set's own name, only edited.
  const char* Typed;
  TRefusalSetUp SetUp;
  /// The message line's text before and after the kind's words; both empty when written.
  const char* Before;
  const char* After;
};

const TRefusalCase kRefusalCases[] = {
    {"a new name written", "BAY", TRefusalSetUp::None, "", ""},
    {"no coach-boat list, so no owner key", "BAY", TRefusalSetUp::NoOwnerList,
     "No owner key for the file name: no ", " file written"},
    {"no chart loaded", "BAY", TRefusalSetUp::NoChart, "No chart for the file name: no ",
     " file written"},
    {"a new name whose file cannot be written", "BAY", TRefusalSetUp::Blocked, "The ",
     " file cannot be written"},
    {"the active set's file cannot be written", "", TRefusalSetUp::Blocked, "The ",
     " file cannot be written"},
};

constexpr const char* kActiveName = "RACE";

// Every file below the folder with its bytes; a folder counts as an empty entry.
std::map<std::string, std::string> StoredFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    files[entry.path().string()] =
        entry.is_regular_file() ? testsupport::ReadAll(entry.path().string()) : "";
  }
  return files;
}

template <class TKind>
class CFormDataSetRefusals : public testing::Test {
 protected:
  // One dialog on a data root of its own: the active set (two items, held in the program) is
  // RACE of the user; a blocked file is a folder of the file's name.
  void Run(const TRefusalCase& c, TButton* TForm_DataMaster::*button) {
    TDialogRig rig;
    typename TKind::TDialog form;
    const std::string folder = rig.Documents.Root() + TKind::Folder + "/";
    std::filesystem::create_directories(folder);
    rig.Data.InterfaceMap.MapFileName = c.SetUp == TRefusalSetUp::NoChart ? "" : "KIEL.map";
    if (c.SetUp == TRefusalSetUp::NoOwnerList) {
      TInterfaceCloud& team = rig.Data.InterfaceCloudMain;
      team.OwnerKey.clear();
      team.OwnerValue.clear();
      team.OwnerIndex = -1;
    }
    const std::string name = *c.Typed != '\0' ? c.Typed : kActiveName;
    if (c.SetUp == TRefusalSetUp::Blocked)
      std::filesystem::create_directory(folder + TKind::File(name));
    auto& active = TKind::Active(rig.Data);
    if constexpr (TKind::OfChart) active.ARegion = "KIEL";
    active.AName = kActiveName;
    active.AOwnerKey = kUserKey;
    active.IsActive = true;
    active.Add();
    active.Add();
    rig.Connect(form);
    const auto before = StoredFiles(rig.Documents.Root());
    TDialogScript::Answer(mrYes);
    TDialogRig::ShowAndDo(form, [&] {
      rig.Steps.Trace.Clear();
      if (*c.Typed != '\0') {
        form.Edit_Name->SetText("");
        form.Edit_Name->TypeText(c.Typed);
      } else {
        form.FormChange(&form);
      }
      TKind::FillItem(form);
      (form.*button)->Click();
      const bool refused = *c.Before != '\0';
      EXPECT_EQ(form.Edit_Message->Text(),
                refused ? c.Before + std::string(TKind::Kind) + c.After : "");
      EXPECT_EQ(form.Visible(), refused || button != &TForm_DataMaster::Button_Close);
    });
    if (*c.Before == '\0') {
      EXPECT_TRUE(std::filesystem::is_regular_file(folder + TKind::File(name)));
      return;
    }
    EXPECT_EQ(StoredFiles(rig.Documents.Root()), before);
    EXPECT_EQ(active.AName, kActiveName);
    EXPECT_EQ(active.Count(), 2);
    EXPECT_TRUE(active.IsActive);
    // Neither the chart's set nor its settings were written.
    EXPECT_EQ(rig.Steps.Trace.Names(), std::vector<std::string>{"SyncAllOnDisplay"});
  }

  void RunAll() {
    for (const TRefusalCase& c : kRefusalCases) {
      if (c.SetUp == TRefusalSetUp::NoChart && !TKind::OfChart) continue;
      SCOPED_TRACE(c.Why);
      {
        SCOPED_TRACE("Save");
        Run(c, &TForm_DataMaster::Button_Save);
      }
      {
        SCOPED_TRACE("Close");
        Run(c, &TForm_DataMaster::Button_Close);
      }
      if (TKind::OfChart) {
        SCOPED_TRACE("Apply");
        Run(c, &TForm_DataMaster::Button_Apply);
      }
    }
  }
};

using TRefusalKinds = testing::Types<TAreaRefusals, TBoundaryRefusals, TPatternRefusals>;
TYPED_TEST_SUITE(CFormDataSetRefusals, TRefusalKinds);

TYPED_TEST(CFormDataSetRefusals, NothingWrittenSaysWhyAndChangesNothingStored) { this->RunAll(); }

}  // namespace
