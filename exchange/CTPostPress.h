#pragma once
// A whole print run: one printer document of routing sheets for the print manager's choices,
// one page per sheet, the sheets of a print time leg by leg and the print times in ascending
// order, each composed (text and chart picture) and drawn with the page tools.
#include <memory>
#include <optional>

#include "exchange/CTPostPressTools.h"
#include "platform/rtl/Types.h"

class TDataFactory;
class TEdit;
class TPackageFactory;
class TPrePress;
class TRoutingFactory;
struct TSheetNotes;

class TPostPress : public TPostPressTools {
 public:
  /// Size in pixels of the chart picture every sheet shows, whatever the printer's resolution.
  static constexpr int32_t kMapWidth = 1200;
  static constexpr int32_t kMapHeight = 900;
  /// The message edit's text when the print times end before they begin.
  static constexpr const char* kNoPrintTimes =
      "Nothing printed: the end time lies before the start time";
  /// The message edit's text when a routing run holds the routing: the sheets would print the
  /// printed boat unrouted, in a wind of no routing.
  static constexpr const char* kRoutingRunning = "Nothing printed: a routing is running";

  TPostPress();
  ~TPostPress();
  TPostPress(const TPostPress&) = delete;
  TPostPress& operator=(const TPostPress&) = delete;

  std::unique_ptr<TPrePress> PrePress;

  /// Prints every sheet on the program's printer, the message edit showing the print time being
  /// worked on and cleared at the end. Without a print time, on a print date outside the valid
  /// years, or while a routing run (or a bowline routing) holds the routing, nothing is printed
  /// and the message edit says so (false); a routing that takes it during the run drops the
  /// document and gives the screen its state back, saying the same. When anything else fails
  /// the printer job is dropped, the screen state is restored all the same (when the run had
  /// saved it) and the error is passed on. True when the document was printed. UI thread only.
  bool Print(TProgressBar* progressBar, TEdit* messageEdit, TToolFactory& toolFactory,
             TPackageFactory& packageFactory, TDataFactory& dataFactory,
             TRoutingFactory& routingFactory);

  /// What the sheet of the shown leg says is missing: what the printer's routing lacked for the
  /// leg, why it routed the boat not at all and the wind at the leg's start then, and the tide
  /// table of the local year its start lies in when that is missing.
  static TSheetNotes SheetNotes(TPackageFactory& packageFactory, TDataFactory& dataFactory,
                                const TRoutingFactory& routingFactory);

 private:
  /// The start of the sheet's leg result, or the shown time without one; none without a loaded
  /// tide table, whose time to high water the sheet would print.
  static std::optional<TDateTime> SheetStartGMT(TDataFactory& dataFactory);
  /// The document dropped and, when the run had saved it, the screen's state given back; a
  /// failure of that comes second to what stopped the run, and is not passed on.
  void AbandonRun(TProgressBar* progressBar, TToolFactory& toolFactory,
                  TPackageFactory& packageFactory, TDataFactory& dataFactory,
                  TRoutingFactory& routingFactory);
  /// The sheets of the present print time.
  void PrintSheets(TProgressBar* progressBar, TToolFactory& toolFactory,
                   TPackageFactory& packageFactory, TDataFactory& dataFactory,
                   TRoutingFactory& routingFactory);
};
