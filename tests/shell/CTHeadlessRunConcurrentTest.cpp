// The run without a window on the sample data root: it ends with the results printed and the two
// pictures written, making their folder when it is missing, and fails with its reason when they
// cannot be written.
#include "shell/CTHeadlessRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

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

TEST_F(CTHeadlessRunSample, MakesAMissingPicturesFolderAndPrintsEveryBoatsLegs) {
  const std::string pictures = Documents.Root() + "/pictures/of/today";
  ASSERT_EQ(Run(pictures), 0) << Report.str();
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
