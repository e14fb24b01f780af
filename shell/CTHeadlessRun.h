#pragma once
// What Gybeline does when it has no window of its own to show: what a new user would do first.
// It starts on the data root, waits for the start-up to end, routes the boats over all legs,
// steps the player, writes the main window's picture and the chart's to PNG files, prints the
// routing results and where the pictures are, and quits.
#include <cstdint>
#include <ostream>
#include <string>

class TForm_Gybeline;

class THeadlessRun {
 public:
  /// form is the application's main window, made but not shown; the pictures go into
  /// picturesFolder; the report goes to out.
  THeadlessRun(TForm_Gybeline& form, std::string picturesFolder, std::ostream& out);

  /// The whole run on the UI thread; 0 when every step ended, else 1 with the reason printed.
  int Execute();

  /// How long the start-up, the routing and each player tick may take (real time).
  static constexpr int64_t kStartUpBoundMs = 120000;
  static constexpr int64_t kRoutingBoundMs = 300000;
  /// Player ticks of the run.
  static constexpr int kPlayerTicks = 3;

  /// The PNG files written.
  std::string WindowPicture() const;
  std::string ChartPicture() const;

 private:
  bool StartUp();
  /// "All legs", then the wait for the run's end; false when it does not end in time.
  bool RouteAllLegs();
  /// kPlayerTicks ticks of the player, each waited for.
  bool StepPlayer();
  /// Makes the pictures folder if it is missing; false, with the reason printed, when a picture
  /// cannot be written.
  bool WritePictures();
  void PrintResults();

  TForm_Gybeline& Form;
  std::string PicturesFolder;
  std::ostream& Out;
};
