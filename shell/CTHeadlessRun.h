#pragma once
// What Gybeline does when it has no window of its own to show: what a new user would do first.
// It starts on the data root, waits for the start-up to end, routes the boats over all legs,
// steps the player, writes the main window's picture and the chart's to PNG files, prints the
// routing results and where the pictures are, and quits. A file it cannot write (a full or
// read-only disk) does not stop it: it says which, goes on, and ends with EX_IOERR. Asked to end
// by the system (SIGTERM, SIGINT, SIGHUP: TQuitSignals), it stops where it waits and quits as the
// window's "Quit Program" does, once that could be chosen.
#include <cstdint>
#include <ostream>
#include <string>

class TForm_Gybeline;

class THeadlessRun {
 public:
  /// form is the application's main window, made but not shown; the pictures go into
  /// picturesFolder; the report goes to out.
  THeadlessRun(TForm_Gybeline& form, std::string picturesFolder, std::ostream& out);

  /// The whole run on the UI thread. 0 when every step ended and every file was written; 1,
  /// with the reason printed, when a step did not end in time; EX_IOERR (sysexits: an error of
  /// input or output on a file) when the pictures, the report or a file of the quit could not be
  /// written: the run then still printed its results and quit, saying on the report (the
  /// pictures) or on standard error (the report, the quit's files) what failed. Asked to end by
  /// the system, the run quits with the shown time it started with: 0, EX_IOERR when a file of
  /// the quit could not be written, 1 when the quit could not be made within kRoutingBoundMs
  /// (a job held the menus).
  int Execute();

  /// How long the start-up, the routing and each player tick may take (real time).
  static constexpr int64_t kStartUpBoundMs = 120000;
  static constexpr int64_t kRoutingBoundMs = 300000;
  /// Player ticks of the run.
  static constexpr int kPlayerTicks = 3;
  /// The run's result when a step did not end in time.
  static constexpr int kStepNotEnded = 1;

  /// The PNG files written.
  std::string WindowPicture() const;
  std::string ChartPicture() const;

 private:
  /// The run's steps up to its quit; false when one did not end (in time, or before the quit the
  /// system asked for). written: whether the pictures and the report were written.
  bool RunSteps(bool& written);
  /// The quit the system asked for, as the window's "Quit Program", once it could be chosen.
  int QuitAsAsked();
  bool StartUp();
  /// "All legs", then the wait for the run's end; false when it does not end in time.
  bool RouteAllLegs();
  /// kPlayerTicks ticks of the player, each waited for.
  bool StepPlayer();
  /// Makes the pictures folder if it is missing; false, with the reason printed, when a picture
  /// cannot be written.
  bool WritePictures();
  /// Prints the routing results; false, said on standard error, when the report could not take
  /// them (a full disk under a redirected output).
  bool PrintResults();

  TForm_Gybeline& Form;
  std::string PicturesFolder;
  std::ostream& Out;
  /// The system asked the program to end: the run's waits end, and it quits.
  bool QuitAsked = false;
};
