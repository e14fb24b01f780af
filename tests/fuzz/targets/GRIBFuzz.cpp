// GRIB files, through the wind dialog's entries: the preview scan and the whole read. A file the
// reader cannot use is reported in the message entry, never thrown; what the preview reports is
// what the read reports.
#include "data/CTCube2D.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "sources/CTGRIB.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

struct TGRIBControls {
  TProgressBar previewBar;
  TProgressBar readBar;
  TEdit message;
  TTMSFMXGrid grid;
  TObjectList ui = TObjectList(12, nullptr);

  TGRIBControls() {
    ui[TGRIB::EntryProgressPreview] = &previewBar;
    ui[TGRIB::EntryProgressRead] = &readBar;
    ui[TGRIB::EntryMessage] = &message;
    ui[TGRIB::EntryGrid] = &grid;
    grid.SetColumnCount(2);
    grid.SetRowCount(12);
  }
};

// The input is the file itself, so that the fixtures seed it as they are; its length picks wind
// or current.
void Run(std::string_view bytes) {
  const int32_t parm = 1 + static_cast<int32_t>(bytes.size() % 2);
  const std::string file = fuzz::WriteDataFile("GRIBWind", "fuzz.grb", bytes);
  static TGRIBControls controls;
  TGRIB grib(&fuzz::Tools());
  grib.PreviewGRIBFile(&controls.ui, file, parm);
  const TListString previewed = grib.Report;
  // A reader of its own: nothing of the preview's messages is left in its buffer.
  TGRIB reader(&fuzz::Tools());
  TCube2D cube;
  // The preview and the measure that sizes a read find the messages the decoding read finds
  // (a message the headers-only passes end elsewhere would escape the memory budget), and the
  // preview refuses what the read refuses: the read's report is the preview's.
  reader.ReadGRIBFile(&controls.ui, file, cube, parm);
  if (reader.Report != previewed) __builtin_trap();
}

const bool kRegistered = fuzz::Register("grib", &Run);

}  // namespace
