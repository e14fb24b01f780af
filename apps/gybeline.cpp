// Gybeline: the application object, the main window first (it becomes the main form), then the
// other forms in their fixed order. Without a window of its own the program runs what a new user
// would do first and quits (shell/CTHeadlessRun.h).
//
// Usage: gybeline [PICTURES_FOLDER]   (the pictures go to the documents folder unless given)
#include <iostream>
#include <string>

#include "platform/fmx/Forms.h"
#include "platform/rtl/IOUtils.h"
#include "shell/CFormGybeline.h"
#include "shell/CFormLight.h"
#include "shell/CFormLog.h"
#include "shell/CFormMaster.h"
#include "shell/CFormMessage.h"
#include "shell/CFormSettings.h"
#include "shell/CTHeadlessRun.h"

int main(int argc, char** argv) {
  TApplication application;
  TForm_Gybeline* Form_Gybeline = nullptr;
  TForm_Message* Form_Message = nullptr;
  TForm_Settings* Form_Settings = nullptr;
  TForm_Master* Form_Master = nullptr;
  TForm_Log* Form_Log = nullptr;
  TForm_Light* Form_Light = nullptr;
  application.CreateForm(Form_Gybeline);
  application.CreateForm(Form_Message);
  application.CreateForm(Form_Settings);
  application.CreateForm(Form_Master);
  application.CreateForm(Form_Log);
  application.CreateForm(Form_Light);
  Form_Gybeline->SetDialog("TForm_Settings", Form_Settings);
  Form_Gybeline->SetDialog("TForm_Log", Form_Log);
  Form_Gybeline->SetDialog("TForm_Light", Form_Light);

  const std::string pictures = argc > 1 ? argv[1] : GetDocumentsPath();
  THeadlessRun run(*Form_Gybeline, pictures, std::cout);
  return run.Execute();
}
