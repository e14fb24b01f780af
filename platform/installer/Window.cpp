/*
 * Keeps a window's size, visibility and text focus, and passes keys on to its controls. Showing,
 * hiding and modal answers meet in visible_: Show sets it, Hide clears it, and a scripted
 * ShowModal checks it once the answer has run. Keys go to the focused text area first where they
 * concern it, otherwise to a button found by walking the controls in creation order.
 */
#include "platform/installer/Window.h"

#include <algorithm>

#include "platform/installer/Application.h"

namespace ifw {

TWindow::TWindow() : application_(&App()) { application_->RegisterWindow(this); }

TWindow::~TWindow() {
  // The pointer is null once the application has detached itself, so a window may outlive it.
  if (application_) application_->UnregisterWindow(this);
}

void TWindow::SetSize(int width, int height) {
  // The deltas need the old size, so they come before the assignment. Going from 300 to 340 wide,
  // a control locked on both sides grows by 40, one locked only right moves by 40, and one locked
  // only left stays.
  const int dw = width - width_;
  const int dh = height - height_;
  width_ = width;
  height_ = height;
  for (const auto& control : controls_) {
    if (control->LockRight && control->LockLeft) control->Width += dw;
    else if (control->LockRight) control->Left += dw;
    if (control->LockBottom && control->LockTop) control->Height += dh;
    else if (control->LockBottom) control->Top += dh;
  }
}

void TWindow::UserResize(int width, int height) {
  if (!Resizeable) return;
  SetSize(std::clamp(width, MinWidth, MaxWidth), std::clamp(height, MinHeight, MaxHeight));
}

void TWindow::Open() {
  if (opened_) return;
  // Set before Show and the event, so an Open called from within Event_Open returns at once.
  opened_ = true;
  if (VisibleWhenOpened) Show();
  Event_Open();
}

void TWindow::Show() {
  visible_ = true;
  // A window that outlived its application joins the current one.
  if (!application_) {
    application_ = &App();
    application_->RegisterWindow(this);
  }
  application_->MoveToFront(this);
}

void TWindow::ShowModal() {
  Show();
  // Show has already joined an application if there was none, so application_ is not null here.
  if (application_->WindowHost()) {
    application_->RunModal(*this);
    return;
  }
  TModalScript& script = App().ModalScript();
  script.RecordShown(Title);
  std::optional<TModalStep> step = script.Next();
  if (!step)
    throw EModalNotAnswered("modal window \"" + Title +
                            "\" shown, but the script has no answer left");
  if (!step->AnswerWindow)
    throw EModalNotAnswered("modal window \"" + Title + "\" shown, but the next step is \"" +
                            step->Description + "\"");
  step->AnswerWindow(*this);
  // The answer has to hide the window itself; a Close that Event_CancelClose refuses leaves it
  // visible and ends here.
  if (visible_)
    throw EModalNotAnswered("modal window \"" + Title + "\" is still shown after \"" +
                            step->Description + "\"");
}

void TWindow::Close() {
  if (Event_CancelClose()) return;
  Hide();
}

void TWindow::SetTextFocus(TTextArea* area) {
  // Compared with the old focus before it is replaced: focusing the same box again keeps its
  // selection.
  if (area && area != textFocus_ && !area->Multiline) area->SelectAll();
  textFocus_ = area;
}

void TWindow::KeyDown(TKey key) {
  if (key == TKey::Back) {
    if (textFocus_) textFocus_->DeleteBackward();
    return;
  }
  if (key == TKey::SelectAll) {
    if (textFocus_) textFocus_->SelectAll();
    return;
  }
  // In a read-only or one-line area Return falls through to the default button.
  if (key == TKey::Return && textFocus_ && textFocus_->Multiline && textFocus_->Editable()) {
    textFocus_->Type("\n");
    return;
  }
  for (const auto& control : controls_) {
    auto* button = dynamic_cast<TPushButton*>(control.get());
    if (!button || !button->Visible) continue;
    if ((key == TKey::Return && button->Default) || (key == TKey::Escape && button->Cancel)) {
      button->Push();
      return;
    }
  }
}

void TWindow::TypeText(const std::string& text) {
  if (textFocus_) textFocus_->Type(text);
}

std::vector<TControl*> TWindow::Controls() const {
  std::vector<TControl*> controls;
  for (const auto& control : controls_) controls.push_back(control.get());
  return controls;
}

TControl* TWindow::Control(const std::string& name, int index) const {
  for (const auto& control : controls_)
    if (control->Name == name && control->Index == index) return control.get();
  return nullptr;
}

std::string TWindow::DescribeIndex(int index) {
  if (index < 0) return "";
  std::string text =
      "(";  // built in steps: GCC 12 at -O3 misreads "(" + std::string as overlapping
  text += std::to_string(index);
  text += ')';
  return text;
}

void TWindow::Adopt(std::unique_ptr<TControl> control) {
  // The window is set first because the move leaves control empty.
  control->SetWindow(this);
  controls_.push_back(std::move(control));
}

void TWindow::AddMenuHandler(const std::string& itemName, std::function<void()> handler) {
  menuHandlers_[itemName] = std::move(handler);
}

bool TWindow::RunMenuHandler(const std::string& itemName) {
  const auto it = menuHandlers_.find(itemName);
  if (it == menuHandlers_.end()) return false;
  it->second();
  return true;
}

}  // namespace ifw
