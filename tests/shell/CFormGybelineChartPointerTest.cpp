// The pointer leaving the chart: the wind and current read-outs of the point under it go blank,
// so that no value stands for a place the pointer has left.
#include "shell/CFormGybeline.h"

#include <gtest/gtest.h>

#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/StdCtrls.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sample/CTSampleData.h"

TEST(CFormGybelineChartPointer, LeavingTheChartEmptiesTheWindAndCurrentReadOuts) {
  TModalScript::Clear();
  datatest::TTestDocuments documents;
  sample::CopyInto(documents.Root());
  TForm_Gybeline form;
  form.AfterConstruction();
  form.ToolFactory->FormTools->UnlockUI();
  form.StartJob = [](TMainJob, TProc) {};
  auto* wind = form.Control<TLabel>("Label_Wind");
  auto* current = form.Control<TLabel>("Label_Currents");
  // What the read-outs show while the pointer is over the water.
  wind->SetText("12.0 kts 270°");
  current->SetText("0.8 kts 45°");
  form.Control<TControl>("Image_Map")->MouseLeave();
  EXPECT_EQ(wind->Text(), "");
  EXPECT_EQ(current->Text(), "");
  TModalScript::Clear();
}
