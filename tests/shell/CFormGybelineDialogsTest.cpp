// The program's forms, made by the function the program makes them with: every menu entry and
// every dialog button of its main window opens a dialog the program created and registered.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "dialogs/CFormCurrentGRIB.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/Menus.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Tasks.h"
#include "platform/rtl/Threads.h"
#include "shell/CFormGybeline.h"
#include "shell/CFormMaster.h"
#include "tests/shell/CTMainWindowRig.h"
#include "tests/support/TestLoad.h"

namespace {

// Builds the application with its forms, works the main window's menu entries and buttons, and
// compares the forms shown modally with the dialogs registered in the window. The constructor
// brings the window to the state the tests need without running the start-up: UI unlocked, jobs
// replaced by a function that does nothing, dialogs connected to the window's tools. The expected
// form comes from Registered, which also checks that the application owns it, so a click test
// covers the table entry, the registration and the ownership together. The tests driven by tables
// pick up a new entry without being changed.
class CFormGybelineDialogs : public testing::Test {
 protected:
  CFormGybelineDialogs() {
    TModalScript::Clear();
    Window.ToolFactory->FormTools->UnlockUI();
    Window.StartJob = [](TMainJob, TProc) {};
    // The start-up connects the dialogs on its tasks; the test connects them here instead.
    for (const TDialogName& name : kDialogNames) {
      // The cast gives null for a kind with no form, or with one not derived from TForm_Master,
      // and such a kind is passed over here; the tests report a missing form by its class name.
      if (auto* dialog = dynamic_cast<TForm_Master*>(Window.Dialog(name.Kind))) {
        shelltest::ConnectToWindow(*dialog, Window);
      }
    }
  }
  // The jobs the dialogs started end, and hand their last steps over, while the dialogs they
  // step on are alive: the application frees the dialogs before the main window.
  ~CFormGybelineDialogs() override {
    TModalScript::Clear();
    // This body runs before the members are destroyed, so the window and the application still
    // exist. The messages are processed last because tasks and threads may queue steps for the UI
    // thread until they have ended.
    TTask::CancelAndWaitAll(testsupport::LoadScaledMs(60000));
    TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(60000));
    TDispatcher::ProcessMessages();
  }

  /// Whether the application owns form.
  bool Created(const TForm* form) const {
    for (int i = 0; i < Application.FormCount(); ++i) {
      if (Application.Forms(i) == form) return true;
    }
    return false;
  }

  /// The registered form of kind, checked to be one the application created.
  TForm* Registered(TDialogKind kind) {
    // The checks do not stop the test, so a null form is reported and still returned; a caller
    // that dereferences the result has to test it first.
    TForm* dialog = Window.Dialog(kind);
    EXPECT_NE(dialog, nullptr) << DialogClassName(kind);
    EXPECT_TRUE(Created(dialog)) << DialogClassName(kind);
    return dialog;
  }

  TControl& Button(std::string_view name) {
    auto* button = Window.Control<TControl>(name);
    EXPECT_NE(button, nullptr) << name;
    return *button;
  }

  // Members are built in this order and destroyed in reverse: the documents are in place before
  // any form is made, and outlast the application.
  shelltest::TSampleDocuments Sample;
  TApplication Application;
  TForm_Gybeline& Window = CreateGybelineForms(Application);
};

TEST_F(CFormGybelineDialogs, TheMainWindowIsTheMainFormAndHasEveryDialog) {
  EXPECT_EQ(Application.MainForm(), &Window);
  std::vector<TForm*> dialogs;
  for (const TDialogName& name : kDialogNames) dialogs.push_back(Registered(name.Kind));
  // Sorting brings equal pointers together, so a form registered for two kinds shows up as a
  // neighbouring pair.
  std::sort(dialogs.begin(), dialogs.end());
  EXPECT_EQ(std::adjacent_find(dialogs.begin(), dialogs.end()), dialogs.end())
      << "two kinds share one form";
}

TEST_F(CFormGybelineDialogs, EveryKindHasAFormOfTheClassItNames) {
  for (const TDialogName& name : kDialogNames) {
    const TForm* dialog = Registered(name.Kind);
    if (dialog == nullptr) continue;
    int status = 0;
    // The demangled name is allocated with malloc, hence free as the deleter. Taking typeid of the
    // dereferenced pointer gives the class the object was created as, not TForm.
    const std::unique_ptr<char, decltype(&std::free)> created(
        abi::__cxa_demangle(typeid(*dialog).name(), nullptr, nullptr, &status), &std::free);
    // On failure the name is null, and a string must not be built from it.
    ASSERT_EQ(status, 0);
    EXPECT_EQ(std::string(created.get()), name.ClassName);
  }
}

TEST_F(CFormGybelineDialogs, EveryMenuEntryOpensItsRegisteredDialog) {
  for (const TMenuEntry& entry : kMenuEntries) {
    SCOPED_TRACE(entry.Item);
    // Quit closes the main window instead of opening a dialog.
    if (entry.Action == TMenuAction::Quit) continue;
    auto* item = Window.Control<TMenuItem>(entry.Item);
    ASSERT_NE(item, nullptr);
    const std::vector<TForm*> shown = shelltest::ShownModally([item] { item->Click(); });
    if (!entry.Dialog) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    EXPECT_EQ(shown, std::vector<TForm*>{Registered(*entry.Dialog)});
  }
}

TEST_F(CFormGybelineDialogs, EveryDialogButtonOpensItsRegisteredDialog) {
  for (const TDialogButton& b : kDialogButtons) {
    SCOPED_TRACE(b.Name);
    TControl& button = Button(b.Name);
    const std::vector<TForm*> shown =
        shelltest::ShownModally([&button] { button.MouseUp(TMouseButton::mbLeft, {}, 1, 1); });
    // Comparing the whole list fails when nothing opens, when another form opens, and when a
    // second one follows the right one.
    EXPECT_EQ(shown, std::vector<TForm*>{Registered(b.Dialog)});
  }
}

TEST_F(CFormGybelineDialogs, TheCourseButtonOpensTheRegisteredDialogOfEachCourseType) {
  TControl& button = Button("SpeedButton_Courses");
  for (size_t type = 0; type < std::size(kCourseDialogs); ++type) {
    SCOPED_TRACE(DialogClassName(kCourseDialogs[type]));
    // The course type is the index into kCourseDialogs: with type 0 the button must open the first
    // entry's dialog, with type 1 the second's.
    Window.DataFactory->InterfaceCourse.CourseType = static_cast<int32_t>(type);
    const std::vector<TForm*> shown =
        shelltest::ShownModally([&button] { button.MouseUp(TMouseButton::mbLeft, {}, 1, 1); });
    EXPECT_EQ(shown, std::vector<TForm*>{Registered(kCourseDialogs[type])});
  }
}

/// The message CheckDialogs throws for the window; empty when it throws nothing.
std::string MissingDialogMessage(const TForm_Gybeline& window) {
  try {
    window.CheckDialogs();
  } catch (const EArgumentException& e) {
    return e.what();
  }
  return {};
}

// Uses no fixture, because the fixture's window already has its dialogs.
TEST(CFormGybelineDialogsCheck, AWindowWithoutDialogsIsRefusedByTheFirstClassName) {
  TForm_Gybeline window;
  EXPECT_EQ(MissingDialogMessage(window), "The main window has no dialog TForm_Settings");
}

TEST_F(CFormGybelineDialogs, AWindowLackingADialogIsRefusedByItsClassName) {
  // The empty message first shows that nothing was lacking, so the message below can only come
  // from the one registration removed.
  EXPECT_EQ(MissingDialogMessage(Window), "");
  Window.SetDialog<TDialogKind::CurrentGRIB>(static_cast<TForm_CurrentGRIB*>(nullptr));
  EXPECT_EQ(MissingDialogMessage(Window), "The main window has no dialog TForm_CurrentGRIB");
}

TEST(CFormGybelineDialogsCheck, AValueThatIsNoKindHasNoClassName) {
  EXPECT_EQ(DialogClassName(TDialogKind::ImportWindNMEA), "TForm_ImportWindNMEA");
  EXPECT_THROW(DialogClassName(static_cast<TDialogKind>(kDialogCount)),
               EArgumentOutOfRangeException);
}

}  // namespace
