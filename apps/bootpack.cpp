// Bootpack, the installer. When a display is there and no script is given, its windows open on
// the screen and the user installs through them. Otherwise it runs headless: whatever a user
// would do in the main window and the modal windows comes from a script file, one modal show a
// line, named by BOOTPACK_SCRIPT or by "--script <file>". A line holds actions separated by ";":
//   press <control> [<index>]   push a button          click <control> [<index>]   tick a box
//   key return | key escape     type a key             folder <path> | cancel-folder
// The first line answers the main window once its start-up is done (e.g. "press InstallBtn").
// Either way, SIGTERM, SIGINT and SIGHUP quit it as its Quit does.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "installer/engine/BootpackApp.h"
#include "installer/engine/BootpackEngineWindow.h"
#include "platform/display/InstallerDisplay.h"
#include "platform/installer/Clipboard.h"
#include "platform/installer/Launch.h"
#include "platform/installer/ModalScript.h"
#include "platform/installer/Window.h"
#include "platform/rtl/QuitSignals.h"

namespace {

using namespace ifw;

struct TAction {
  std::string Verb;
  std::string Name;
  int Index = -1;
};

TAction ParseAction(const std::string& text) {
  std::istringstream words(text);
  TAction action;
  words >> action.Verb;
  std::getline(words >> std::ws, action.Name);
  const size_t blank = action.Name.rfind(' ');
  if (action.Verb != "folder" && blank != std::string::npos) {
    action.Index = std::atoi(action.Name.c_str() + blank + 1);
    action.Name.resize(blank);
  }
  return action;
}

void Apply(const TAction& action, TWindow& window) {
  if (action.Verb == "press") window.ControlAs<TPushButton>(action.Name, action.Index).Push();
  else if (action.Verb == "click") {
    ifw::TControl* control = window.Control(action.Name, action.Index);
    if (auto* box = dynamic_cast<TCheckBox*>(control)) box->Click();
    if (auto* radio = dynamic_cast<TRadioButton*>(control)) radio->Click();
  } else if (action.Verb == "key")
    window.KeyDown(action.Name == "escape" ? TKey::Escape : TKey::Return);
}

TModalStep StepOf(const std::string& line) {
  const TAction first = ParseAction(line);
  if (first.Verb == "folder") return ChooseFolder(first.Name);
  if (first.Verb == "cancel-folder") return CancelFolderDialog();
  std::vector<TAction> actions;
  std::istringstream parts(line);
  for (std::string part; std::getline(parts, part, ';');) actions.push_back(ParseAction(part));
  return AnswerWith(line, [actions](TWindow& window) {
    for (const TAction& action : actions) Apply(action, window);
  });
}

std::string ScriptPath(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--script") return argv[i + 1];
  const char* fromEnvironment = std::getenv("BOOTPACK_SCRIPT");
  return fromEnvironment ? fromEnvironment : "";
}

void LoadScript(const std::string& path, TModalScript& script) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.front() != '#') script.Add(StepOf(line));
}

}  // namespace

int main(int argc, char** argv) {
  const TQuitSignals quitSignals;
  bootpack::TBootpackApp app;
  SetLaunchMode(TLaunchMode::Spawn);
  // The relocated copy of a split payload reads what this process leaves on the clipboard.
  if (!TClipboard::UseFileStore(TClipboard::PrivateRuntimeFolder()))
    std::cerr << "bootpack: no private clipboard folder; the clipboard stays in this process\n";
  const std::string script = ScriptPath(argc, argv);
  std::unique_ptr<TInstallerDisplay> display;
  if (script.empty() && DisplayAvailable()) {
    display = std::make_unique<TInstallerDisplay>(app);
  } else {
    if (!script.empty()) LoadScript(script, app.ModalScript());
    // The main window waits for the user: the script's next step answers it once it is shown.
    app.AddBackgroundTask([&app] {
      TWindow* front = app.FrontWindow();
      auto step = app.ModalScript().Pending() > 0 ? app.ModalScript().Next() : std::nullopt;
      if (front && step && step->AnswerWindow) step->AnswerWindow(*front);
      return false;
    });
  }
  return app.Run([] { return std::make_unique<bootpack::BootpackEngineWindow>(); });
}
