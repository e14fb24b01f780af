/*
 * Checks the unpacking of run-packed hex text into pixels and what the user sees when it fails.
 * The first two tests call the expander directly: a run such as F[6] repeats the one character
 * before the bracket, and bad input throws. The fixture's tests go through PictureFromPixelString,
 * which takes six hex digits a pixel and turns the failures tried here into an empty result and
 * one modal message. That path needs a scripted key press and leaves its message code in shared
 * state.
 */
#include "installer/ui/PixelPictures.h"

#include <gtest/gtest.h>

#include "installer/ui/MessageCatalogue.h"
#include "tests/platform/installer/InstallerTestSupport.h"

namespace {

using namespace bootpack;
using namespace ifw;

struct TRunCase {
  const char* Packed;
  const char* Unpacked;
};
constexpr TRunCase kRunCases[] = {
    {"F[6]0[6]", "FFFFFF000000"},
    {"A1[3]B", "A111B"},
    {"AB[0]C", "AC"},
    {"FF0000", "FF0000"},
    {"", ""},
    {"x[2]y[3]z", "xxyyyz"},
    {"F[12]", "FFFFFFFFFFFF"},
    {"0[2]F[2]", "00FF"},
};

TEST(PixelPictures, RunsUnpack) {
  for (const auto& c : kRunCases) {
    SCOPED_TRACE(c.Packed);
    std::string text = c.Packed;
    ExpandPixelRuns(text);
    EXPECT_EQ(text, c.Unpacked);
  }
  EXPECT_EQ(RepeatChar('A', 3), "AAA");
  EXPECT_EQ(RepeatChar('A', 0), "");
  EXPECT_EQ(RepeatChar('A', -2), "");
}

TEST(PixelPictures, MalformedRunsAreFailuresThatKeepTheText) {
  for (const char* bad : {"[3]F", "F[3", "F[x]", "F[-1]", "F[]", "F[3 ]"}) {
    SCOPED_TRACE(bad);
    std::string text = bad;
    EXPECT_THROW(ExpandPixelRuns(text), EConvertError);
    EXPECT_EQ(text, bad);
  }
  // The limit is inclusive: 50000000 characters still unpack, and one more is a range error, not a
  // malformed run.
  std::string huge = "F[50000001]";
  EXPECT_THROW(ExpandPixelRuns(huge), ERangeError);
  std::string exact = "F[50000000]";
  EXPECT_NO_THROW(ExpandPixelRuns(exact));
  EXPECT_EQ(exact.size(), 50'000'000u);
}

class PixelPicturesTest : public installertest::TInstallerTest {
 protected:
  void TearDown() override {
    // The code set by a failing picture outlives the test, so it is cleared for the next one.
    CurrentMessageCode = 0;
    installertest::TInstallerTest::TearDown();
  }
};

TEST_F(PixelPicturesTest, PixelsRunRowByRowFromTheTop) {
  const auto twoAcross = PictureFromPixelString(2, 1, "F[6]0[6]");
  ASSERT_TRUE(twoAcross);
  EXPECT_EQ(twoAcross->Pixel(0, 0), kWhite);
  EXPECT_EQ(twoAcross->Pixel(1, 0), kBlack);
  const auto twoDown = PictureFromPixelString(1, 2, "FF00000000FF");
  ASSERT_TRUE(twoDown);
  EXPECT_EQ(twoDown->Pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(twoDown->Pixel(0, 1), RGB(0, 0, 255));
  const auto lower =
      PictureFromPixelString(1, 1, "a00000");  // "a" counts 42: a wrong colour, no failure
  ASSERT_TRUE(lower);
  // 42 * 16 is 672, and the cast keeps its low byte, 160.
  EXPECT_EQ(lower->Pixel(0, 0), RGB(static_cast<uint8_t>(42 * 16), 0, 0));
  EXPECT_TRUE(TheApp().ModalScript().ShownTitles().empty());
}

TEST_F(PixelPicturesTest, AnEmptyStringGivesNoPictureAndNoMessage) {
  EXPECT_FALSE(PictureFromPixelString(2, 2, ""));
  EXPECT_TRUE(TheApp().ModalScript().ShownTitles().empty());
}

TEST_F(PixelPicturesTest, FailuresShowMessage39Once) {
  struct TFailCase {
    const char* Name;
    int32_t Width, Height;
    std::string Pixels;
  };
  const TFailCase cases[] = {
      {"too long when unpacked", 1, 1, "F[50000001]"},
      {"shorter than it claims", 2, 2, "FFFFFF"},
      {"size beyond the cap, checked before allocating", 100000, 100000, "F[6]"},
      {"32-bit overflowing size", 2147483647, 2147483647, "F[6]"},
      {"no size", 0, 1, "FFFFFF"},
      {"unclosed run", 1, 1, "F[6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Titles pile up over the cases, so the count before the call is needed to show that one
    // message was added.
    const size_t shown = TheApp().ModalScript().ShownTitles().size();
    // The key must be queued first, because the message is shown modally inside the call.
    TheApp().ModalScript().Add(PressKey(TKey::Return));
    EXPECT_FALSE(PictureFromPixelString(c.Width, c.Height, c.Pixels));
    EXPECT_EQ(CurrentMessageCode, 39);
    EXPECT_EQ(TheApp().ModalScript().ShownTitles().size(), shown + 1);
    EXPECT_EQ(MessageModalInstance().MessageText().Text, MessageCatalogue(39));
  }
}

}  // namespace
