/*
 * Adapts the csv track dialog to two other kinds of track file, with the provider string choosing
 * caption, source text and listed extension at every show.
 */
#include "exchange/CFormImportTracksGPX.h"

#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "exchange/CTImportJob.h"
#include "exchange/CTThreadImportTracksGpx.h"
#include "platform/fmx/Layouts.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Threads.h"

TForm_ImportTracksGPX::TForm_ImportTracksGPX(TFmxObject* owner) : TForm_ImportTracksCsv(owner) {
  Expander_Data->SetText("Preview gpx data");
}

void TForm_ImportTracksGPX::FormShow(TObject*) {
  if (ExtProvider == "gpx") SetCaption("Import tracks - gpx");
  if (ExtProvider == "vcc") SetCaption("Import tracks - vcc");
  ResetForShow({"Folder", "Source", "Region", "Date", "Boat", "Class", "Helm", "Count"});
  // Comes after ResetForShow, which sets up the rows of the preview this text is written into.
  ShowSource();
  ListFiles(ToolFactory->FileTools->GetRootPath(ImportFolder::Tracks), ExtProvider);
}

// A provider that is neither of the two leaves the cell untouched, just as FormShow then leaves
// the caption.
void TForm_ImportTracksGPX::ShowSource() {
  if (ExtProvider == "gpx") Grid->SetCells(1, TracksGpxRow::Source, "Simple gpx files");
  if (ExtProvider == "vcc") Grid->SetCells(1, TracksGpxRow::Source, "Velocitek vcc files");
}

// Each run shows its own source: the "unknown" of a file that gave no track stood on for the
// files read after it.
void TForm_ImportTracksGPX::StartJob(bool preView) {
  ShowSource();
  TThread::Create<TThreadImportTracksGpx>(&CustomUI, preView, *ToolFactory, *PackageFactory,
                                          *DataFactory, *RoutingFactory);
}
