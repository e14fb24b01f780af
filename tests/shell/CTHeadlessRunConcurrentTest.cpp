// The run without a window on the sample data root: it ends with the results printed and the two
// pictures written, making their folder when it is missing, and fails with its reason when they
// cannot be written.
#include "shell/CTHeadlessRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/IOUtils.h"
#include "shell/CFormGybeline.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sample/CTSampleData.h"

namespace {

class CTHeadlessRunSample : public testing::Test {
 protected:
  void SetUp() override {
    sample::CopyInto(Documents.Root());
    Form = std::make_unique<TForm_Gybeline>();
    Form->AfterConstruction();
  }
  void TearDown() override { Form.reset(); }

  int Run(const std::string& pictures) {
    THeadlessRun run(*Form, pictures, Report);
    return run.Execute();
  }

  datatest::TTestDocuments Documents;
  std::unique_ptr<TForm_Gybeline> Form;
  std::ostringstream Report;
};

// The seven lines of the settings file's shown time (year to millisecond).
std::vector<std::string> SavedShownTime(const std::string& root) {
  std::ifstream file(root + "GybelineDefault.ini");
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!lines.empty() || line == "[DATE]") lines.push_back(line);
    if (lines.size() == 8) break;
  }
  return lines;
}

TEST_F(CTHeadlessRunSample, MakesAMissingPicturesFolderAndPrintsEveryBoatsLegs) {
  const std::string pictures = Documents.Root() + "/pictures/of/today";
  const std::vector<std::string> savedBefore = SavedShownTime(Documents.Root());
  ASSERT_EQ(savedBefore.size(), 8u);
  ASSERT_EQ(Run(pictures), 0) << Report.str();
  // The player stepped for the pictures, but the next start shows the time this one did.
  EXPECT_NE(Report.str().find("Player stepped 3 times"), std::string::npos) << Report.str();
  EXPECT_EQ(SavedShownTime(Documents.Root()), savedBefore);
  EXPECT_TRUE(FileExists(pictures + "/gybeline-window.png"));
  EXPECT_TRUE(FileExists(pictures + "/gybeline-chart.png"));
  EXPECT_NE(Report.str().find("Boat 4, leg 2: Run"), std::string::npos) << Report.str();
}

TEST_F(CTHeadlessRunSample, PicturesThatCannotBeWrittenEndTheRunWithTheirReason) {
  const std::string blocked = Documents.Root() + "/a-file";
  std::ofstream(blocked) << "not a folder";
  EXPECT_EQ(Run(blocked + "/pictures"), 1);
  EXPECT_NE(Report.str().find("The pictures could not be written"), std::string::npos)
      << Report.str();
}

}  // namespace
