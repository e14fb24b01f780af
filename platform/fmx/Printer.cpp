#include "platform/fmx/Printer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <filesystem>

// A4 in PDF points (1/72 inch): 210 mm and 297 mm.
constexpr double kA4WidthPt = 210.0 / 25.4 * 72.0;
constexpr double kA4HeightPt = 297.0 / 25.4 * 72.0;
constexpr double kPointsPerDot = 72.0 / TPrinter::DotsPerInch;
constexpr double kDotsPerPoint = TPrinter::DotsPerInch / 72.0;

TPrinter::TPrinter() { canvas_.Bind(nullptr, 0, 0, 1.0, kDotsPerPoint); }

TPrinter::~TPrinter() { Abort(); }

std::string TPrinter::TemporaryName() const { return openFileName_ + ".tmp"; }

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter("printing is already in progress");
  if (FileName.empty()) throw EPrinter("no output file is chosen for printing");
  openFileName_ = FileName;
  cairo_surface_t* surface = cairo_pdf_surface_create(TemporaryName().c_str(), kA4WidthPt, kA4HeightPt);
  const cairo_status_t status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw EPrinter(openFileName_ + ": cannot be created (" + cairo_status_to_string(status) + ")");
  }
  surface_ = surface;
  pageNumber_ = 1;
  canvas_.Bind(surface_, static_cast<float>(PageWidth()), static_cast<float>(PageHeight()),
               kPointsPerDot, kDotsPerPoint);
}

void TPrinter::NewPage() {
  if (!Printing()) throw EPrinter("NewPage outside a printed document");
  cairo_show_page(canvas_.Context());
  ++pageNumber_;
}

// Finishes the PDF surface and releases it; the status tells whether every write succeeded.
void TPrinter::Close() {
  canvas_.Bind(nullptr, 0, 0, 1.0, kDotsPerPoint);
  cairo_surface_finish(surface_);
  const cairo_status_t status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  pageNumber_ = 0;
  if (status != CAIRO_STATUS_SUCCESS) {
    throw EPrinter(openFileName_ + ": cannot be written (" + cairo_status_to_string(status) + ")");
  }
}

void TPrinter::EndDoc() {
  if (!Printing()) throw EPrinter("EndDoc outside a printed document");
  std::error_code error;
  try {
    Close();
  } catch (const EPrinter&) {
    std::filesystem::remove(TemporaryName(), error);
    throw;
  }
  std::filesystem::rename(TemporaryName(), openFileName_, error);
  if (!error) return;
  std::filesystem::remove(TemporaryName(), error);
  throw EPrinter(openFileName_ + ": cannot be put in place");
}

void TPrinter::Abort() {
  if (!Printing()) return;
  try {
    Close();
  } catch (const EPrinter&) {
    // The document is dropped anyway; a write error of a dropped file does not matter.
  }
  std::error_code ignored;
  std::filesystem::remove(TemporaryName(), ignored);
}

TPrinter& Printer() {
  static TPrinter printer;
  return printer;
}
