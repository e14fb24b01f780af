#include "installer/engine/ExecuteBefore.h"

#include "installer/engine/InstallerConfiguration.h"
#include "installer/ui/InstallerUtilities.h"
#include "platform/installer/Application.h"
#include "platform/installer/Clipboard.h"
#include "platform/installer/Launch.h"
#include "platform/rtl/IOUtils.h"

namespace bootpack {

using ifw::App;
using ifw::TClipboard;

// More than one second: the waits end only once the counter is beyond start + 60.
constexpr int64_t kAnswerWaitTicks = 61;

static bool StartsWithIgnoreCase(const std::string& text, const std::string& prefix) {
  return SameTextIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// The message after prefix, shown when it is not empty.
static void ShowAnswerMessage(const std::string& answer, const std::string& prefix) {
  const std::string message = answer.substr(prefix.size());
  if (!message.empty()) ifw::MsgBox(message);
}

// Launches the application and returns its answer: the empty text when none came in time.
static std::string LaunchAndAwaitAnswer(const ifw::TFolderItem& application) {
  TClipboard::SetText("");
  ifw::LaunchItem(application, {}, true);
  WaitTicks(kAnswerWaitTicks);
  std::string answer = TClipboard::Text();
  if (answer.empty()) return "";
  while (SameTextIgnoreCase(answer, "PackwellWait")) {
    App().DoEvents(1);
    answer = TClipboard::Text();
  }
  WaitTicks(kAnswerWaitTicks);
  return TClipboard::Text();
}

// True unless answer asks to abort; shows its message.
static bool FollowAnswer(const std::string& answer) {
  if (StartsWithIgnoreCase(answer, "PackwellAbort:")) {
    ShowAnswerMessage(answer, "PackwellAbort:");
    return false;
  }
  if (StartsWithIgnoreCase(answer, "PackwellDone:")) {
    ShowAnswerMessage(answer, "PackwellDone:");
    BringToFront();
  }
  return true;
}

bool DoExecuteBefore(BootpackWindow& window) {
  if (window.fExecuteBeforeName.empty()) return true;
  window.Hide();
  bool result = true;
  const std::string resources = ResourcesFolderPath();
  const auto application = IsValidPathName(window.fExecuteBeforeName) && !resources.empty()
                               ? PosixPathToItem(resources + window.fExecuteBeforeName)
                               : std::nullopt;
  if (application) result = FollowAnswer(LaunchAndAwaitAnswer(*application));
  window.Show();
  return result;
}

}  // namespace bootpack
