#include "shell/CTHeadlessRun.h"

#include "data/CTDataFactory.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Graphics.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPackageFactory.h"
#include "shell/CFormGybeline.h"
#include "sources/CTPackageMaps.h"

THeadlessRun::THeadlessRun(TForm_Gybeline& form, std::string picturesFolder, std::ostream& out)
    : Form(form), PicturesFolder(IncludeTrailingPathDelimiter(picturesFolder)), Out(out) {}

std::string THeadlessRun::WindowPicture() const { return PicturesFolder + "gybeline-window.png"; }
std::string THeadlessRun::ChartPicture() const { return PicturesFolder + "gybeline-chart.png"; }

int THeadlessRun::Execute() {
  if (!StartUp()) return 1;
  WritePictures();
  PrintResults();
  Form.MenuItem_QuitClick(nullptr);
  return 0;
}

bool THeadlessRun::StartUp() {
  Form.Show();
  if (!TDispatcher::RunUntil([this] { return Form.StartUpEnded(); }, kStartUpBoundMs)) {
    Out << "The start-up did not end within " << kStartUpBoundMs / 1000 << " s.\n";
    return false;
  }
  TDispatcher::ProcessMessages();
  const TInterfaceMap& map = Form.DataFactory->InterfaceMap;
  if (!map.MapLoaded) {
    Out << "The chart " << map.MapFileName << " could not be loaded from "
        << "the data root.\n";
    return false;
  }
  Out << "Started on the chart " << map.MapFileName << ".\n";
  return true;
}

void THeadlessRun::WritePictures() {
  Form.Realign();
  SaveFormPicture(Form, WindowPicture());
  const auto* image = Form.Control<TControl>("Image_Map");
  TBitmap chart(static_cast<int32_t>(image->Width()), static_cast<int32_t>(image->Height()));
  Form.PackageFactory->PackageMaps->DrawAllOnCanvas(chart.Canvas(), *Form.DataFactory);
  chart.SaveToFile(ChartPicture());
  Out << "The main window's picture: " << WindowPicture() << "\n"
      << "The chart's picture: " << ChartPicture() << "\n";
}

void THeadlessRun::PrintResults() {}
