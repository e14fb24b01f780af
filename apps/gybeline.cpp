// Gybeline: the application object and its forms (CreateGybelineForms). With a display the main
// window opens on the screen and the program runs until it is closed (or asked to quit by a
// signal, which quits as the menu's "Quit Program"); without one the program
// runs what a new user would do first and quits (shell/CTHeadlessRun.h).
//
// Usage: gybeline [PICTURES_FOLDER]
//   (headless: the pictures go to the documents folder unless given)
#include <iostream>
#include <string>

#include "platform/display/FormDisplay.h"
#include "platform/fmx/Forms.h"
#include "platform/rtl/IOUtils.h"
#include "shell/CFormGybeline.h"
#include "shell/CTHeadlessRun.h"

int main(int argc, char** argv) {
  TApplication application;
  TForm_Gybeline& window = CreateGybelineForms(application);

  if (DisplayAvailable()) {
    TFormDisplay display(application);
    display.OnQuitAsked = [&window] { return window.QuitFromOutside(); };
    application.Run();
    return 0;
  }
  const std::string pictures = argc > 1 ? argv[1] : GetDocumentsPath();
  THeadlessRun run(window, pictures, std::cout);
  return run.Execute();
}
