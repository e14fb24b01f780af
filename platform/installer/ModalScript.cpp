/*
 * Builds scripted answers and hands them out first in, first out. A builder fills in a description
 * and one of the two answers, the window's or the folder dialog's, which runs later when a modal
 * show takes the step. The list of shown titles is kept beside the queue, and taking steps leaves
 * it alone.
 */
#include "platform/installer/ModalScript.h"

#include "platform/installer/Controls.h"
#include "platform/installer/Window.h"

namespace ifw {

TModalStep PressButton(const std::string& name, int index) {
  TModalStep step;
  step.Description = "press " + name;
  // Captured by copy, because the answer runs after this function's arguments are gone.
  step.AnswerWindow = [name, index](TWindow& window) {
    window.ControlAs<TPushButton>(name, index).Push();
  };
  return step;
}

TModalStep PressKey(TKey key) {
  TModalStep step;
  step.Description = key == TKey::Return   ? "press Return"
                     : key == TKey::Escape ? "press Escape"
                                           : "press Backspace";
  step.AnswerWindow = [key](TWindow& window) { window.KeyDown(key); };
  return step;
}

TModalStep AnswerWith(const std::string& description, std::function<void(TWindow&)> answer) {
  TModalStep step;
  step.Description = description;
  step.AnswerWindow = std::move(answer);
  return step;
}

TModalStep ChooseFolder(const std::string& path) {
  TModalStep step;
  step.Description = "choose folder " + path;
  step.AnswerFolder = [path](TSelectFolderDialog&) { return std::optional<std::string>(path); };
  return step;
}

TModalStep CancelFolderDialog() {
  TModalStep step;
  step.Description = "cancel the folder dialog";
  // An empty optional means Cancel, unlike an optional that holds a path.
  step.AnswerFolder = [](TSelectFolderDialog&) { return std::optional<std::string>(); };
  return step;
}

void TModalScript::Add(TModalStep step) { steps_.push_back(std::move(step)); }

std::optional<TModalStep> TModalScript::Next() {
  if (steps_.empty()) return std::nullopt;
  // Moved out first, since pop_front destroys the element.
  TModalStep step = std::move(steps_.front());
  steps_.pop_front();
  return step;
}

void TModalScript::Clear() {
  steps_.clear();
  shownTitles_.clear();
}

}  // namespace ifw
