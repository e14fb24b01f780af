// The run without a window on the sample data root: it ends with the results printed and the two
// pictures written, making their folder when it is missing; a file it cannot write is said, and
// the run still prints its results and quits.
#include "shell/CTHeadlessRun.h"

#include <gtest/gtest.h>
#include <sysexits.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/rtl/IOUtils.h"
#include "shell/CFormGybeline.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sample/CTSampleData.h"
#include "tests/shell/CTFailingWrite.h"
#include "tests/support/TestSupport.h"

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
  const std::string chartSettings = Documents.Root() + "Maps/Havnholm.mst";
  const std::string chartSettingsBefore = testsupport::ReadAll(chartSettings);
  ASSERT_EQ(Run(pictures), 0) << Report.str();
  // The player stepped and the course filled the chart for the pictures, but the next start
  // shows the time and the view this one did: the chart settings are kept byte for byte.
  EXPECT_NE(Report.str().find("Player stepped 3 times"), std::string::npos) << Report.str();
  EXPECT_EQ(SavedShownTime(Documents.Root()), savedBefore);
  EXPECT_EQ(testsupport::ReadAll(chartSettings), chartSettingsBefore);
  EXPECT_TRUE(FileExists(pictures + "/gybeline-window.png"));
  EXPECT_TRUE(FileExists(pictures + "/gybeline-chart.png"));
  EXPECT_NE(Report.str().find("Boat 4, leg 2: Run"), std::string::npos) << Report.str();
}

// An output that takes nothing, as a report redirected to a full disk.
class TFullOutput : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

// A file the run cannot write, one at a time (a full disk, a read-only data folder, an output
// redirected to a full disk): the run goes on, prints its results (where it can), quits, says
// what was not written, and ends with EX_IOERR, the status of a failed input or output.
TEST_F(CTHeadlessRunSample, AFileThatCannotBeWrittenIsSaidAndTheRunStillQuits) {
  const struct {
    const char* What;
    bool BlockPictures;
    bool FullReport;
    const char* FailingFile;
    const char* Said;  // in the report when the report is written, else on standard error
  } cases[] = {
      {"the pictures", true, false, nullptr, "The pictures could not be written"},
      {"the report", false, true, nullptr, "The routing report could not be written."},
      {"the quit's cloud log entry", false, false, "HavnholmCloud.log", "Quit not logged: "},
      {"the settings", false, false, "GybelineDefault.ini", "Settings not saved: "},
  };
  const std::string blocked = Documents.Root() + "/a-file";
  std::ofstream(blocked) << "not a folder";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Form = std::make_unique<TForm_Gybeline>();
    Form->AfterConstruction();
    TFullOutput full;
    std::ostream fullReport(&full);
    std::ostringstream report;
    testing::internal::CaptureStderr();
    int status = 0;
    {
      std::optional<shelltest::TFailingWrite> failing;
      if (c.FailingFile) failing.emplace(c.FailingFile, false);
      THeadlessRun run(*Form, c.BlockPictures ? blocked + "/pictures" : Documents.Root(),
                       c.FullReport ? fullReport : static_cast<std::ostream&>(report));
      status = run.Execute();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, EX_IOERR);
    EXPECT_NE((c.BlockPictures ? report.str() : said).find(c.Said), std::string::npos)
        << report.str() << said;
    if (!c.FullReport) {
      EXPECT_NE(report.str().find("Boat 4, leg 2: Run"), std::string::npos) << report.str();
    }
    EXPECT_FALSE(Form->Visible());  // quit
    Form.reset();
  }
}

}  // namespace
