#pragma once
// The data bundle: writes the state hub into the main window's registered controls (panel
// headers, shown date and time, course, tides, sensors, boat, wind, current, routing method and
// results, the instrument panels and the strip-chart settings). It changes no data except the
// boat selections and heights of the instrument panels.

class TDataFactory;
class TPackageFactory;
class TRoutingFactory;
class TToolFactory;

/// One per job, per task chain, per routing and player thread and one for the main window. The
/// operations are virtual so that a test can trace the order in which their callers use them.
class TFormBundleTools {
 public:
  /// Stores the three references; owns nothing.
  TFormBundleTools(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                   TDataFactory& dataFactory)
      : ToolFactory(toolFactory), PackageFactory(packageFactory), DataFactory(dataFactory) {}
  virtual ~TFormBundleTools() = default;
  TFormBundleTools(const TFormBundleTools&) = delete;
  TFormBundleTools& operator=(const TFormBundleTools&) = delete;

  // Each of the following runs its whole body on the UI thread (handed over and waited for,
  // inline when called there), holding the shared-state lock while it reads, so any thread may
  // call it once its own work is done. Controls that are not registered are skipped.

  /// Chart header, magnetic marker, shown boat and its colour, date and time, course, tides,
  /// sensors, time on the leg, boat sizes, then SetJumbos.
  virtual void SetData();
  /// The chart header alone: the chart's name, the shown local time and the time to high water
  /// (SetData writes it too), so that a player step moves it with the shown time.
  virtual void SetMapTitle();
  /// The values of the two instrument panels and of the ten rows of the two extra panels, each
  /// shown only while its panel holds values.
  virtual void SetJumbos();
  /// The boat lists of the four panels from the filtered tracks; the shown selections are read
  /// back into the panels.
  virtual void SetJumbosBoatList();
  /// The shown boat's polars, wind and current sources, drawing switches, routing methods and
  /// the routing check boxes of the four boats.
  virtual void SetBoatData();
  /// The results header and list of the shown boat and leg.
  virtual void SetRoutingData();
  /// The controls of each active strip chart.
  virtual void SetStripData();
  /// Lays out the rows of the two extra panels from the tracks they show: 28 points a usable
  /// column, the panel expander 65 points above the higher panel.
  virtual void PrepareXJumbos();
  /// Fills the four value choices of the extra panels' strip chart from the tracks; runs on the
  /// caller's thread, each control change handed over by the UI toolbox.
  virtual void SetXJumbosParmList();

  /// Installs what every routing run hands to the main window at its end: a bundle of the
  /// routing's own refreshes the instrument panels (SetJumbos) and the results list
  /// (SetRoutingData) on the UI thread, and the wind strip is gathered again. The list is
  /// written again here because a refresh that the run handed over while the window was locked
  /// was dropped.
  static void InstallRoutingHandOver(TRoutingFactory& routingFactory, TToolFactory& toolFactory,
                                     TPackageFactory& packageFactory, TDataFactory& dataFactory);

 protected:
  TToolFactory& ToolFactory;
  TPackageFactory& PackageFactory;
  TDataFactory& DataFactory;

 private:
  void WriteData();
  void WriteMapTitle();
  void WriteJumbos();
  void WriteJumbosBoatList();
  void WriteBoatData();
  void WriteBoatWind();
  void WriteBoatCurrent();
  void WriteBoatRouting();
  void WriteRoutingData();
  void WriteStripData();
  void WriteXJumbosLayout();
};
