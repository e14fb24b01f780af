/*
 * Tests the message texts found by code and the window that shows them, either as a question or as
 * an error. A test queues a scripted step before the call that opens the window, and the step
 * records the layout while the window is up and then presses a key. Questions fit the window to
 * the length of their text and answer true or false, while errors keep the design size and have
 * one button. The current message code and the caller's text are globals, so the fixture resets
 * them after each test.
 */
#include "installer/ui/MessageCatalogue.h"

#include <gtest/gtest.h>

#include "tests/platform/installer/InstallerTestSupport.h"

namespace {

using namespace bootpack;
using namespace ifw;

class MessageCatalogueTest : public installertest::TInstallerTest {
 protected:
  void TearDown() override {
    CurrentMessageCode = 0;
    CallerMessageText.clear();
    installertest::TInstallerTest::TearDown();
  }
};

// What a modal show saw of the message window while it was shown.
struct TSeenLayout {
  // The visibility flags start as true, so a false found later must come from the window and not
  // from a step that never ran.
  std::string Title, Text;
  int WindowWidth = 0, WindowHeight = 0, LabelWidth = 0, LabelHeight = 0;
  int Btn1Left = 0, Btn2Left = 0, Btn3Left = 0, ButtonTop = 0;
  bool Btn1Visible = true, Btn2Visible = true;
};

// The step runs after this function has returned. It takes the key by value but holds a reference
// to seen, which the caller must keep alive until the show is over.
TModalStep Observe(TSeenLayout& seen, TKey key) {
  return AnswerWith("observe and press", [&seen, key](TWindow& window) {
    auto& message = dynamic_cast<MessageModal&>(window);
    // The values are assigned by position, so their order must match the fields of TSeenLayout.
    // They are read before the key press, which can close the window.
    seen = {message.Title,       message.MessageText().Text,  message.Width(),
            message.Height(),    message.MessageText().Width, message.MessageText().Height,
            message.Btn1().Left, message.Btn2().Left,         message.Btn3().Left,
            message.Btn3().Top,  message.Btn1().Visible,      message.Btn2().Visible};
    window.KeyDown(key);
  });
}

TEST_F(MessageCatalogueTest, CatalogueTexts) {
  EXPECT_EQ(MessageCatalogue(39),
            "INSUFFICIENT RAM.\n\nUnable to process picture due to RAM shortage.");
  // Code -1 has a text of its own, while codes without an entry give an empty one.
  EXPECT_EQ(MessageCatalogue(-1), "UNKNOWN ERROR. ");
  EXPECT_EQ(MessageCatalogue(999), "");
  EXPECT_EQ(MessageCatalogue(0), "");
  EXPECT_EQ(MessageWithLineBreaks(std::string("Ins\xC3\xA9rez\0rest", 12)), "Ins\xC3\xA9rez");
}

// Length counts characters. Compared with the design, texts below 40 take 250 off the width and
// 150 off the height, and those from 40 to 199 take off 60 and 50. From 200 to 600 nothing
// changes, and above that the height grows by 200. The label and buttons shift by the same
// amounts: 288 - 250 = 38 for the first button.
struct TFitCase {
  size_t Length;
  int Width, Height, LabelWidth, LabelHeight, Btn1Left, Btn2Left, Btn3Left, Top;
};
// The design is 572 × 243 with the label 532 × 177 and the buttons at 288, 380, 472 and top 203.
constexpr TFitCase kFitCases[] = {
    {30, 322, 93, 282, 27, 38, 130, 222, 53},      {39, 322, 93, 282, 27, 38, 130, 222, 53},
    {40, 512, 193, 472, 127, 228, 320, 412, 153},  {100, 512, 193, 472, 127, 228, 320, 412, 153},
    {199, 512, 193, 472, 127, 228, 320, 412, 153}, {200, 572, 243, 532, 177, 288, 380, 472, 203},
    {600, 572, 243, 532, 177, 288, 380, 472, 203}, {601, 572, 443, 532, 377, 288, 380, 472, 403},
};

TEST_F(MessageCatalogueTest, QuestionWindowFitsItsTextInFourClasses) {
  for (const auto& c : kFitCases) {
    SCOPED_TRACE(c.Length);
    TSeenLayout seen;
    TheApp().ModalScript().Add(Observe(seen, TKey::Return));
    EXPECT_TRUE(ConfirmText(std::string(c.Length, 'x')));
    EXPECT_EQ(seen.Title, "Confirmation");
    EXPECT_EQ(seen.WindowWidth, c.Width);
    EXPECT_EQ(seen.WindowHeight, c.Height);
    EXPECT_EQ(seen.LabelWidth, c.LabelWidth);
    EXPECT_EQ(seen.LabelHeight, c.LabelHeight);
    EXPECT_EQ(seen.Btn2Left, c.Btn2Left);
    EXPECT_EQ(seen.Btn3Left, c.Btn3Left);
    EXPECT_EQ(seen.ButtonTop, c.Top);
    EXPECT_FALSE(seen.Btn1Visible);
  }
  // Asking a question must not leave an error code behind.
  EXPECT_EQ(CurrentMessageCode, 0);
}

TEST_F(MessageCatalogueTest, CharactersNotBytesDecideTheClass) {
  TSeenLayout seen;
  TheApp().ModalScript().Add(Observe(seen, TKey::Return));
  std::string text;
  for (int i = 0; i < 39; ++i) text += "\xC3\xA9";  // 39 characters, 78 bytes
  ConfirmText(text);
  // Counted in bytes, the 78 would fall into the next class and give a width of 512.
  EXPECT_EQ(seen.WindowWidth, 322);
  EXPECT_EQ(seen.Text, text);
}

TEST_F(MessageCatalogueTest, FitThenRestoreGivesTheDesignBack) {
  for (const auto& c : kFitCases) {
    SCOPED_TRACE(c.Length);
    MessageModal window;
    const std::string text(c.Length, 'x');
    FitMessageWindow(window, text);
    EXPECT_EQ(window.Btn1().Left, c.Btn1Left);
    // Restoring needs the same text as fitting, because the text's length class decides which
    // amounts are undone.
    RestoreMessageWindow(window, text);
    EXPECT_EQ(window.Width(), 572);
    EXPECT_EQ(window.Height(), 243);
    EXPECT_EQ(window.MessageText().Width, 532);
    EXPECT_EQ(window.MessageText().Height, 177);
    EXPECT_EQ(window.Btn1().Left, 288);
    EXPECT_EQ(window.Btn2().Left, 380);
    EXPECT_EQ(window.Btn3().Left, 472);
    EXPECT_EQ(window.Btn3().Top, 203);
  }
}

TEST_F(MessageCatalogueTest, AnswersOfAQuestion) {
  struct TAnswerCase {
    TModalStep Step;
    bool Yes;
  };
  // Return acts as the second button and means yes; Escape acts as the third and means no.
  TAnswerCase cases[] = {{PressKey(TKey::Return), true},
                         {PressKey(TKey::Escape), false},
                         {PressButton("Btn2"), true},
                         {PressButton("Btn3"), false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.Step.Description);
    TheApp().ModalScript().Add(c.Step);
    EXPECT_EQ(ConfirmText("Insert next CD."), c.Yes);
  }
}

TEST_F(MessageCatalogueTest, AnEmptyQuestionAsksUnknownError) {
  TSeenLayout seen;
  TheApp().ModalScript().Add(Observe(seen, TKey::Escape));
  // An empty question still opens the window, with the text of code -1 in place of its own.
  EXPECT_FALSE(ConfirmText(""));
  EXPECT_EQ(seen.Text, "UNKNOWN ERROR. ");
}

TEST_F(MessageCatalogueTest, QuestionWindowKeepsTheCaptionOfThePressedButton) {
  MessageModal window;
  EXPECT_EQ(window.fBtnName, "");
  window.Btn2().Caption = "Yes";
  // The action stores the caption as it is at that moment, so a changed caption changes what
  // callers read, and it also hides the window.
  window.Btn2_Action();
  EXPECT_EQ(window.fBtnName, "Yes");
  EXPECT_FALSE(window.Visible());
}

TEST_F(MessageCatalogueTest, ErrorMessageUsesTheSharedDesignWindowWithOneOkButton) {
  CurrentMessageCode = 0;
  ShowErrorMessage();  // nothing: no script step is needed
  CurrentMessageCode = 39;
  TSeenLayout seen;
  TheApp().ModalScript().Add(Observe(seen, TKey::Escape));  // Escape does nothing here ...
  EXPECT_THROW(ShowErrorMessage(), EModalNotAnswered);
  TheApp().ModalScript().Add(Observe(seen, TKey::Return));  // ... Return presses OK
  ShowErrorMessage();
  EXPECT_EQ(seen.Title, "Error Message");
  EXPECT_EQ(seen.Text, MessageCatalogue(39));
  // The text has 65 characters and would get a width of 512 as a question, so 572 shows that
  // errors are not fitted.
  EXPECT_EQ(seen.WindowWidth, 572);
  EXPECT_EQ(seen.WindowHeight, 243);
  EXPECT_EQ(seen.Btn3Left, 472);
  EXPECT_EQ(seen.ButtonTop, 203);
  EXPECT_FALSE(seen.Btn1Visible);
  EXPECT_FALSE(seen.Btn2Visible);
  // All calls share one window, which is why the pressed button can still be read from it after
  // the show.
  EXPECT_EQ(&MessageModalInstance(), &MessageModalInstance());
  EXPECT_EQ(MessageModalInstance().fBtnName, "OK");
  // Showing an error does not clear its code.
  EXPECT_EQ(CurrentMessageCode, 39);
}

}  // namespace
