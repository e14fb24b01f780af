#pragma once
// The printer: A4 pages at 300 dots per inch, written as a PDF file whose path is chosen before
// printing (the print dialog sets it).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/fmx/Graphics.h"

/// A printer operation in the wrong state (printing twice, a page without a document) or a PDF
/// that cannot be written.
class EPrinter : public Exception {
  using Exception::Exception;
};

/// Prints documents into PDF files. Between BeginDoc and EndDoc the canvas draws on the current
/// page in dots (x to the right, y downwards from the page's top left corner); Font.Size is in
/// points there (1 point = 300/72 dots). Outside a document the canvas refuses scenes.
/// UI thread only.
class TPrinter {
 public:
  static constexpr int32_t DotsPerInch = 300;

  TPrinter();
  /// Drops an unfinished document, as Abort does.
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  /// Path of the PDF file the next document is written to.
  std::string FileName;

  /// Starts a document on its first page. EPrinter when a document is already open, when no
  /// FileName is set or when the file cannot be created.
  void BeginDoc();
  /// Ends the current page and starts the next one; EPrinter outside a document.
  void NewPage();
  /// Finishes the document and puts the PDF in place at FileName (written beside it and renamed,
  /// so a failed run leaves an earlier file untouched); EPrinter outside a document or when the
  /// file cannot be written.
  void EndDoc();
  /// Drops the document: nothing is written. Harmless outside a document.
  void Abort();
  /// True between BeginDoc and EndDoc or Abort.
  bool Printing() const { return surface_ != nullptr; }
  /// 1 on the first page of a document, counting up with NewPage; 0 outside a document.
  int32_t PageNumber() const { return pageNumber_; }
  TCanvas& Canvas() { return canvas_; }
  /// A4 in dots: 210 mm x 297 mm at 300 dots per inch.
  int32_t PageWidth() const { return 2480; }
  int32_t PageHeight() const { return 3508; }

 private:
  void Close();

  cairo_surface_t* surface_ = nullptr;
  std::unique_ptr<TCairoFileWriter> writer_;
  int32_t pageNumber_ = 0;
  TCairoCanvas canvas_;
};

/// The program's printer.
TPrinter& Printer();
