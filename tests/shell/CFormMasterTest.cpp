#include "shell/CFormMaster.h"

#include <gtest/gtest.h>

#include "data/CTDataFactory.h"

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

  mainWindow.SetLeft(100);
  mainWindow.SetTop(50);
  TModalScript::Clear();
  TModalScript::Add([](TForm& shown) { shown.SetModalResult(mrOk); });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(dialog->Left(), 100 + (800 - 210) / 2);
  EXPECT_EQ(dialog->Top(), 50 + (600 - 144) / 2);
}

}  // namespace
