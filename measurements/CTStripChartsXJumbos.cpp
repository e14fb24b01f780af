/*
 * Prepares and draws the strip chart of two extra panels, which gets titles, axes and a time line
 * but no samples. GetData fills a pair of graphs apart from the shown ones, with titles and axis
 * settings from the static helpers of TStripChartsJumbos, and publishes them. DrawGraph then
 * queues the time line and the drawing, so a drawing queued after a gathering shows its result.
 */
#include "measurements/CTStripChartsXJumbos.h"

#include <memory>
#include <string>

#include "data/CTFormToolsComboBox.h"
#include "data/CTToolFactory.h"
#include "measurements/CTStripChartsJumbos.h"

void TStripChartsXJumbos::GetData(TDataFactory& dataFactory) {
  SetGatheredOnShownDay(dataFactory.InterfaceTime);
  auto gathered = std::make_unique<TGathered>();
  dataFactory.InterfaceAnalytics.StripHeaderXJumbos = "X-Jumbo boat data";
  std::string left;
  std::string right;
  GetComboBoxItem(*ToolFactory.FormTools, &dataFactory.UIXJumbos, UIXJumbosIndex::ComboBox_XBoatL,
                  left);
  GetComboBoxItem(*ToolFactory.FormTools, &dataFactory.UIXJumbos, UIXJumbosIndex::ComboBox_XBoatR,
                  right);
  // The unit texts stay as the window set them, so they are carried over unchanged.
  TThread::Synchronize(nullptr, [&] {
    // Publish copies these fields over the shown graphs too, so without this step the texts of a
    // new TGathered would replace the window's.
    gathered->First.UnitAxisY1 = dataFactory.InterfaceStripXJumbosLft.UnitAxisY1;
    gathered->First.UnitAxisY2 = dataFactory.InterfaceStripXJumbosLft.UnitAxisY2;
    gathered->Second.UnitAxisY1 = dataFactory.InterfaceStripXJumbosRgt.UnitAxisY1;
    gathered->Second.UnitAxisY2 = dataFactory.InterfaceStripXJumbosRgt.UnitAxisY2;
  });
  gathered->First.Title = TStripChartsJumbos::PanelTitle(left);
  gathered->Second.Title = TStripChartsJumbos::PanelTitle(right);
  TStripChartsJumbos::GetGraphSettings(*gathered);
  AStripTime = dataFactory.InterfaceAnalytics.StripXJumbosFrom;
  AStripTimeEnd = dataFactory.InterfaceAnalytics.StripXJumbosTo;
  // The step needs both ends of the span, so they are set first; the left graph's width decides it
  // for both graphs.
  AStripTimePattern = GetStepBySpan(dataFactory.InterfaceStripXJumbosLft);
  TStripChartsJumbos::FinalizeData(AStripTime, AStripTimeEnd, *gathered);
  Publish(std::move(gathered), dataFactory.InterfaceStripXJumbosLft,
          dataFactory.InterfaceStripXJumbosRgt);
}

void TStripChartsXJumbos::DrawGraph(TDataFactory& dataFactory) {
  if (!dataFactory.InterfaceAnalytics.StripXJumbosActive) return;
  TInterfaceGraph& left = dataFactory.InterfaceStripXJumbosLft;
  TInterfaceGraph& right = dataFactory.InterfaceStripXJumbosRgt;
  // left and right refer to graphs inside dataFactory, so the captures outlast this call, but the
  // chart and dataFactory must live until the queued drawing has run.
  HandOverDrawing(left, right, [this, &dataFactory, &left, &right] {
    for (TInterfaceGraph* graph : {&left, &right}) {
      graph->DrawLineX = true;
      graph->LineX = ShownTimeAsSec(dataFactory.InterfaceTime);
    }
  });
  TThread::Queue(nullptr, [this] { ToolFactory.DebugTask("DrawGraph X-Jumbo"); });
}
