/*
 * Checks what TForm_Master provides as a dialog: it starts with null references, Connect stores
 * the pointers it is given and sets the position to the owner's centre, and showing it places it
 * there and clears refusals left in its own controls. Connect accepts null for references a test
 * does not need. The modal tests queue one TModalScript entry for each ShowModal call, after
 * clearing the shared queue.
 */
#include "shell/CFormMaster.h"

#include <gtest/gtest.h>

#include <string>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Clock.h"

namespace {

TEST(CFormMaster, StartsAsAnEmptyUnconnectedForm) {
  TForm_Master form;
  EXPECT_EQ(form.Caption(), "Form1");
  EXPECT_EQ(form.ClientWidth(), 210);
  EXPECT_EQ(form.ClientHeight(), 144);
  EXPECT_EQ(form.ToolFactory, nullptr);
  EXPECT_EQ(form.PackageFactory, nullptr);
  EXPECT_EQ(form.DataFactory, nullptr);
  EXPECT_EQ(form.RoutingFactory, nullptr);
  EXPECT_EQ(form.PackageCloud, nullptr);
}

TEST(CFormMaster, ConnectStoresTheReferencesAndASecondCallReplacesThem) {
  TForm_Master form;
  TDataFactory first(0);
  TDataFactory second(0);
  form.Connect(nullptr, nullptr, nullptr, &first, nullptr);
  EXPECT_EQ(form.DataFactory, &first);
  EXPECT_EQ(form.Position(), TFormPosition::OwnerFormCenter);

  // Moving the position away first shows that every Connect call sets it, not just the first one.
  form.SetPosition(TFormPosition::ScreenCenter);
  form.Connect(nullptr, nullptr, nullptr, &second, nullptr);
  EXPECT_EQ(form.DataFactory, &second);
  EXPECT_EQ(form.Position(), TFormPosition::OwnerFormCenter);
}

TEST(CFormMaster, AConnectedDialogShowsCentredOnItsMovedOwner) {
  TForm mainWindow;
  mainWindow.SetClientWidth(800);
  mainWindow.SetClientHeight(600);
  auto* dialog = new TForm_Master(&mainWindow);  // freed by its owner
  dialog->Connect(nullptr, nullptr, nullptr, nullptr, nullptr);

  // The owner moves after Connect, so the dialog must work out its place when it is shown, not
  // when it is connected.
  mainWindow.SetLeft(100);
  mainWindow.SetTop(50);
  TModalScript::Clear();
  TModalScript::Add([](TForm& shown) { shown.SetModalResult(mrOk); });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  // With the form's starting size of 210 by 144, Left is 100 + 590 / 2 = 395 and Top is 50 + 456 /
  // 2 = 278.
  EXPECT_EQ(dialog->Left(), 100 + (800 - 210) / 2);
  EXPECT_EQ(dialog->Top(), 50 + (600 - 144) / 2);
}

// A refusal left in a dialog's message line when it closed (by its close box, no action in it)
// is gone when the dialog opens again, before its own OnShow runs; a refusal in another window
// stays until the user acts there.
TEST(CFormMaster, ADialogOpensAgainWithoutTheRefusalLeftWhenItClosed) {
  TVirtualClock clock;
  TScopedClock scoped(clock);
  TToolFactory tools{nullptr, nullptr};
  TForm mainWindow;
  auto* routing = new TEdit(&mainWindow);
  routing->SetParent(&mainWindow);
  auto* dialog = new TForm_Master(&mainWindow);  // freed by its owner
  auto* line = new TEdit(dialog);
  line->SetParent(dialog);
  dialog->Connect(nullptr, &tools, nullptr, nullptr, nullptr);
  const std::string refusal = "Error: 31.12.1990 is outside the years 1991 to 2099";
  std::string onShow;
  // Both showings write onShow, so the value checked at the end is the one from the second.
  dialog->OnShow = [&](TObject*) { onShow = line->Text(); };
  tools.FormTools->SetMessage(routing, refusal, TMessageKind::Refusal);
  TModalScript::Clear();
  // The scripts are used in order, one per showing: the first leaves the refusal in the line, the
  // second does nothing, so any change seen after it comes from opening the dialog.
  TModalScript::Add(
      [&](TForm&) { tools.FormTools->SetMessage(line, refusal, TMessageKind::Refusal); });
  TModalScript::Add([](TForm&) {});
  dialog->ShowModal();
  EXPECT_EQ(line->Text(), refusal);  // as it closed
  dialog->ShowModal();
  EXPECT_EQ(onShow, "");
  EXPECT_EQ(line->Text(), "");
  // SetMessage also puts the refusal in the hint, so clearing the text alone would not be enough.
  EXPECT_EQ(line->Hint(), "");
  EXPECT_EQ(routing->Text(), refusal);
  EXPECT_EQ(routing->Hint(), refusal);
}

}  // namespace
