// Gybeline: the application object and its forms (CreateGybelineForms). With a display the main
// window opens on the screen and the program runs until it is closed; without one the program
// runs what a new user would do first and quits (shell/CTHeadlessRun.h). Either way, SIGTERM,
// SIGINT and SIGHUP quit it as the menu's "Quit Program" does.
//
// Usage: gybeline [PICTURES_FOLDER]
//   (headless: the pictures go to the documents folder unless given)
//
// Exit status: 0; EX_IOERR when a file could not be written (the data folder could not be made,
// or a file the quit saves, or, headless, a picture or the report); headless, 1 when a step of
// the run (or, asked to quit by a signal, the quit) did not end in time.
#include <sysexits.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/display/FormDisplay.h"
#include "platform/fmx/Forms.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/QuitSignals.h"
#include "platform/rtl/Random.h"
#include "shell/CFormGybeline.h"
#include "shell/CTHeadlessRun.h"

int main(int argc, char** argv) {
  const TQuitSignals quitSignals;
  // Track file names take random digits: unseeded, every run would draw the same names, and two
  // coaches' tracks of one region and day would be one file in the team folder.
  Randomize();
  // Started before the forms are built: starting the window system may fork the process (to
  // look for a session bus), which copies the page tables of all the memory the process holds
  // and makes every page of it copied on its next write.
  const bool windowed = DisplayAvailable();
  TApplication application;
  TForm_Gybeline* window = nullptr;
  try {
    window = &CreateGybelineForms(application);
  } catch (const EInOutError& error) {
    // The data folder's tree cannot be made (a read-only or full disk): nothing could be kept.
    std::cerr << "Gybeline cannot start: " << error.what() << "\n";
    return EX_IOERR;
  }

  if (windowed) {
    TFormDisplay display(application);
    display.OnQuitAsked = [window] { return window->QuitFromOutside(); };
    application.Run();
    return window->QuitWriteFailures().empty() ? EXIT_SUCCESS : EX_IOERR;
  }
  const std::string pictures = argc > 1 ? argv[1] : GetDocumentsPath();
  THeadlessRun run(*window, pictures, std::cout);
  return run.Execute();
}
