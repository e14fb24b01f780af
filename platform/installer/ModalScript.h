#pragma once
// Scripted answers to modal windows and folder dialogs. Nobody sits in front of the stand-in
// framework: a modal show takes the next step of this script, and a window that is still shown
// afterwards is an error instead of a hang.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace ifw {

class TWindow;
class TSelectFolderDialog;

/// Keys a window reacts to: Return presses its default button, Escape its cancel button, Back
/// removes the last character of the text area being typed into, SelectAll (Cmd+A) selects that
/// area's whole text.
enum class TKey { Return, Escape, Back, SelectAll };

/// One answer to one modal show. Exactly one of the two answers is set.
struct TModalStep {
  std::string Description;
  /// Answers a modal window, normally by pressing one of its buttons.
  std::function<void(TWindow&)> AnswerWindow;
  /// Answers a folder dialog: the chosen folder's path, or nullopt for Cancel.
  std::function<std::optional<std::string>(TSelectFolderDialog&)> AnswerFolder;
};

/// A step that pushes the window's push button registered under name (and index, when >= 0).
TModalStep PressButton(const std::string& name, int index = -1);
/// A step that types key into the window.
TModalStep PressKey(TKey key);
/// A step that runs answer on the window (to look at it, change it, press something).
TModalStep AnswerWith(const std::string& description, std::function<void(TWindow&)> answer);
/// A step that chooses the folder at path in a folder dialog.
TModalStep ChooseFolder(const std::string& path);
/// A step that cancels a folder dialog.
TModalStep CancelFolderDialog();

/// A modal show that no step answered, or that its step left open.
class EModalNotAnswered : public Exception {
  using Exception::Exception;
};

/// The queue of steps, consumed in order by the modal shows.
class TModalScript {
 public:
  void Add(TModalStep step);
  /// Removes and returns the next step; nullopt when the script is used up.
  std::optional<TModalStep> Next();
  size_t Pending() const { return steps_.size(); }
  void Clear();
  /// Titles of the windows and folder dialogs shown modally, in order.
  const std::vector<std::string>& ShownTitles() const { return shownTitles_; }
  void RecordShown(const std::string& title) { shownTitles_.push_back(title); }

 private:
  std::deque<TModalStep> steps_;
  std::vector<std::string> shownTitles_;
};

}  // namespace ifw
