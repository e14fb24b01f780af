#include "platform/fmx/Printer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/fmx/CairoFileWriter.h"

// A4 in PDF points (1/72 inch): 210 mm and 297 mm.
constexpr double kA4WidthPt = 210.0 / 25.4 * 72.0;
constexpr double kA4HeightPt = 297.0 / 25.4 * 72.0;
constexpr double kPointsPerDot = 72.0 / TPrinter::DotsPerInch;
constexpr double kDotsPerPoint = TPrinter::DotsPerInch / 72.0;

TPrinter::TPrinter() { canvas_.Bind(nullptr, 0, 0, 1.0, kDotsPerPoint); }

TPrinter::~TPrinter() { Abort(); }

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter("printing is already in progress");
  if (FileName.empty()) throw EPrinter("no output file is chosen for printing");
  try {
    writer_ = std::make_unique<TCairoFileWriter>(FileName);
  } catch (const EInOutError& e) {
    throw EPrinter(e.Message());
  }
  surface_ =
      cairo_pdf_surface_create_for_stream(WriteToCairoFile, writer_.get(), kA4WidthPt, kA4HeightPt);
  pageNumber_ = 1;
  canvas_.Bind(surface_, static_cast<float>(PageWidth()), static_cast<float>(PageHeight()),
               kPointsPerDot, kDotsPerPoint);
}

void TPrinter::NewPage() {
  if (!Printing()) throw EPrinter("NewPage outside a printed document");
  cairo_show_page(canvas_.Context());
  ++pageNumber_;
}

// Finishes the PDF (the last writes happen here) and releases the surface; throws EPrinter when
// cairo could not produce the document.
void TPrinter::Close() {
  canvas_.Bind(nullptr, 0, 0, 1.0, kDotsPerPoint);
  cairo_surface_finish(surface_);
  const cairo_status_t status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  pageNumber_ = 0;
  if (status != CAIRO_STATUS_SUCCESS) {
    throw EPrinter(FileName + ": the document cannot be written (" +
                   cairo_status_to_string(status) + ")");
  }
}

void TPrinter::EndDoc() {
  if (!Printing()) throw EPrinter("EndDoc outside a printed document");
  // Without Commit the writer drops its temporary file, whatever goes wrong here.
  const std::unique_ptr<TCairoFileWriter> writer = std::move(writer_);
  Close();
  try {
    writer->Commit();
  } catch (const EInOutError& e) {
    throw EPrinter(e.Message());
  }
}

void TPrinter::Abort() {
  if (!Printing()) return;
  try {
    Close();
  } catch (const EPrinter&) {
    // The document is dropped anyway; a write error of a dropped file does not matter.
  }
  writer_.reset();
}

TPrinter& Printer() {
  static TPrinter printer;
  return printer;
}
