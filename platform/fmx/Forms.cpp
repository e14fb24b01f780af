#include "platform/fmx/Forms.h"

#include <algorithm>
#include <cassert>

#include "platform/fmx/Menus.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/ListIndex.h"
#include "platform/rtl/Tasks.h"
#include "platform/rtl/Threads.h"

TScreen Screen;
TApplication* Application = nullptr;

// ---------------------------------------------------------------------------------------------
// TModalScript

namespace {

struct TModalSteps {
  std::mutex Mutex;
  std::deque<std::function<void(TForm&)>> Steps;
};

TModalSteps& ModalSteps() {
  static TModalSteps steps;
  return steps;
}

}  // namespace

void TModalScript::Add(std::function<void(TForm&)> step) {
  std::lock_guard lock(ModalSteps().Mutex);
  ModalSteps().Steps.push_back(std::move(step));
}

void TModalScript::Clear() {
  std::lock_guard lock(ModalSteps().Mutex);
  ModalSteps().Steps.clear();
}

std::function<void(TForm&)> TModalScript::Next() {
  std::lock_guard lock(ModalSteps().Mutex);
  if (ModalSteps().Steps.empty()) return {};
  auto step = std::move(ModalSteps().Steps.front());
  ModalSteps().Steps.pop_front();
  return step;
}

size_t TModalScript::Pending() {
  std::lock_guard lock(ModalSteps().Mutex);
  return ModalSteps().Steps.size();
}

// ---------------------------------------------------------------------------------------------
// TForm

static TModalLoop& InstalledModalLoop() {
  static TModalLoop loop;
  return loop;
}

void SetModalLoop(TModalLoop loop) { InstalledModalLoop() = std::move(loop); }

bool HasModalLoop() { return static_cast<bool>(InstalledModalLoop()); }

TForm::TForm(TFmxObject* owner) : TFmxObject(owner) {}

TForm::~TForm() {
  // A screen that shows the form lets go of its window on this notice.
  NoteUiChange();
  // The controls go while the form is still whole, so that they can give the focus back.
  DestroyComponents();
  focused_ = nullptr;
  if (auto* app = dynamic_cast<TApplication*>(Owner())) app->FormFreed(this);
}

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  Changed();
}

void TForm::SetLeft(int left) {
  left_ = left;
  Changed();
}

void TForm::SetTop(int top) {
  top_ = top;
  Changed();
}

void TForm::SetClientWidth(int width) {
  if (width == clientWidth_) return;
  clientWidth_ = std::max(width, 0);
  Changed();
  Realign();
  Notify(OnResize);
}

void TForm::SetClientHeight(int height) {
  if (height == clientHeight_) return;
  clientHeight_ = std::max(height, 0);
  Changed();
  Realign();
  Notify(OnResize);
}

void TForm::SetPadding(const TBounds& padding) {
  padding_ = padding;
  Changed();
  Realign();
}

void TForm::SetPosition(TFormPosition position) {
  position_ = position;
  Changed();
}

void TForm::SetWindowState(TWindowState state) {
  windowState_ = state;
  Changed();
}

void TForm::Realign() {
  if (IsUpdating()) return;
  const TRectF whole{0, 0, static_cast<float>(clientWidth_), static_cast<float>(clientHeight_)};
  const TRectF area{padding_.Left, padding_.Top, whole.Right - padding_.Right,
                    whole.Bottom - padding_.Bottom};
  AlignObjects(*this, area, whole);
}

float TForm::MenuBarHeight() const {
  const TMainMenu* menu = FormMainMenu(*this);
  return menu != nullptr && !MenuRows(*menu).empty() ? BarHeight : 0;
}

int TForm::WindowHeight() const { return clientHeight_ + static_cast<int>(MenuBarHeight()); }

// Where a form of size starts on the screen's span from start: as asked, but moved back onto
// the screen where it would stick out; a form larger than the screen starts at its edge.
static int OnScreen(int start, int size, float span) {
  return std::max(0, std::min(start, static_cast<int>(span) - size));
}

// Centres the form's window on another form's whole window (its menu bar is part of it, as a
// frame is), or on the screen when there is none, within the screen.
static void CentreOn(TForm& form, const TForm* on) {
  if (on == nullptr || on == &form) {
    form.SetLeft((static_cast<int>(Screen.Width) - form.Width()) / 2);
    form.SetTop((static_cast<int>(Screen.Height) - form.WindowHeight()) / 2);
  } else {
    form.SetLeft(on->Left() + (on->Width() - form.Width()) / 2);
    form.SetTop(on->Top() + (on->WindowHeight() - form.WindowHeight()) / 2);
  }
  form.SetLeft(OnScreen(form.Left(), form.Width(), Screen.Width));
  form.SetTop(OnScreen(form.Top(), form.WindowHeight(), Screen.Height));
}

void TForm::PlaceOnScreen() {
  const TForm* mainForm = Application != nullptr ? Application->MainForm() : nullptr;
  switch (position_) {
    case TFormPosition::ScreenCenter:
    case TFormPosition::DesktopCenter:
      CentreOn(*this, nullptr);
      return;
    case TFormPosition::MainFormCenter:
      CentreOn(*this, mainForm);
      return;
    case TFormPosition::OwnerFormCenter: {
      // A form owned by the application, not by a form, is centred on the main form.
      const auto* ownerForm = dynamic_cast<const TForm*>(Owner());
      CentreOn(*this, ownerForm != nullptr ? ownerForm : mainForm);
      return;
    }
    case TFormPosition::Designed:
    case TFormPosition::Default:
    case TFormPosition::DefaultPosOnly:
    case TFormPosition::DefaultSizeOnly:
      return;
  }
}

void TForm::FitScreen() {
  const int width = static_cast<int>(Screen.Width);
  const int height = static_cast<int>(Screen.Height) - static_cast<int>(MenuBarHeight());
  if (ClientWidth() > width) SetClientWidth(width);
  if (ClientHeight() > height) SetClientHeight(height);
  if (Left() + ClientWidth() > width) SetLeft(std::max(0, width - ClientWidth()));
  if (Top() + WindowHeight() > static_cast<int>(Screen.Height))
    SetTop(std::max(0, height - ClientHeight()));
}

void TForm::Show() {
  if (visible_) return;
  // Before OnShow: what it lays out for the form's size (a chart drawn to its image) would
  // otherwise be laid out again, and drawn again, once the window had the screen's size.
  FitScreen();
  PlaceOnScreen();
  visible_ = true;
  Changed();
  Realign();
  const int width = clientWidth_;
  const int height = clientHeight_;
  DoShow();
  // A form that sizes itself as it is shown is placed at its new size.
  if (width != clientWidth_ || height != clientHeight_) PlaceOnScreen();
  Notify(OnActivate);
}

void TForm::DoShow() { Notify(OnShow); }

void TForm::Hide() {
  visible_ = false;
  Changed();
}

void TForm::Close() {
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  if (action == TCloseAction::caNone) return;
  if (modal_ && modalResult_ == mrNone) modalResult_ = mrCancel;
  Hide();
  if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

TModalResult TForm::ShowModal() {
  assert(TDispatcher::IsMainThread() && "modal forms run on the UI thread");
  modalResult_ = mrNone;
  modal_ = true;
  visible_ = false;
  Show();
  if (auto step = TModalScript::Next()) step(*this);
  if (visible_ && InstalledModalLoop()) InstalledModalLoop()(*this);
  if (visible_) {
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    Close();
  }
  modal_ = false;
  return modalResult_;
}

void TForm::SetModalResult(TModalResult result) {
  modalResult_ = result;
  Changed();
  // The platform's modal loop closes a modal form as soon as it has a result.
  if (modal_ && visible_ && result != mrNone) Close();
}

TControl* TForm::ObjectAtPoint(TPointF point) { return ::ObjectAtPoint(*this, point); }

static TControl* FindControlBelow(TFmxObject& parent, const std::string& name) {
  for (TFmxObject* child : parent.Children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (control != nullptr && control->Name() == name) return control;
    if (TControl* deeper = FindControlBelow(*child, name)) return deeper;
  }
  return nullptr;
}

TControl* TForm::FindControl(const std::string& name) { return FindControlBelow(*this, name); }

// The visible controls among parent's children in tab order: child order, with each control
// that has a TabOrder moved to that place, as setting it moves it among its siblings.
static std::vector<TControl*> InTabOrder(const TFmxObject& parent) {
  std::vector<TControl*> ordered, placed;
  for (TFmxObject* child : parent.Children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (control == nullptr || !control->ParentedVisible()) continue;
    (control->TabOrder() >= 0 ? placed : ordered).push_back(control);
  }
  std::stable_sort(placed.begin(), placed.end(), [](const TControl* a, const TControl* b) {
    return a->TabOrder() < b->TabOrder();
  });
  for (TControl* control : placed) {
    const auto at = std::min(static_cast<size_t>(control->TabOrder()), ordered.size());
    ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(at), control);
  }
  return ordered;
}

// Appends the controls below parent that Tab visits, in tab order. A control that takes the
// focus is visited as a whole (a combo box's own list is not visited).
static void AddTabStops(const TFmxObject& parent, std::vector<TControl*>& stops) {
  for (TControl* control : InTabOrder(parent)) {
    if (!control->CanFocus()) {
      AddTabStops(*control, stops);
    } else if (control->AbsoluteEnabled()) {
      stops.push_back(control);
    }
  }
}

void TForm::SelectNext(bool forward) {
  std::vector<TControl*> stops;
  AddTabStops(*this, stops);
  if (stops.empty()) return;
  const auto at = std::find(stops.begin(), stops.end(), focused_);
  const int count = static_cast<int>(stops.size());
  int index = static_cast<int>(at - stops.begin());
  if (at == stops.end()) index = forward ? count - 1 : 0;
  stops[static_cast<size_t>((index + (forward ? 1 : count - 1)) % count)]->SetFocus();
}

// The first visible, enabled button below parent for which wanted holds.
static TCustomButton* FindButton(const TFmxObject& parent, bool (TCustomButton::*wanted)() const) {
  for (TFmxObject* child : parent.Children()) {
    auto* button = dynamic_cast<TCustomButton*>(child);
    if (button != nullptr && (button->*wanted)() && button->ParentedVisible() &&
        button->AbsoluteEnabled())
      return button;
    if (TCustomButton* deeper = FindButton(*child, wanted)) return deeper;
  }
  return nullptr;
}

void TForm::KeyDown(uint16_t& key, char16_t& keyChar, TShiftState shift) {
  if (DispatchShortCut(*this, ::ShortCut(key, shift))) return;
  if (focused_ != nullptr) focused_->KeyDown(key, keyChar, shift);
  TCustomButton* button = nullptr;
  switch (key) {
    case vkTab:
      key = 0;
      SelectNext(!shift.Contains(TShiftStateItem::ssShift));
      return;
    case vkReturn:
      button = FindButton(*this, &TCustomButton::Default);
      break;
    case vkEscape:
      button = FindButton(*this, &TCustomButton::Cancel);
      break;
    default:
      return;
  }
  if (button == nullptr) return;
  key = 0;
  button->Click();
}

void TForm::CloseBox() {
  if (TCustomButton* cancel = FindButton(*this, &TCustomButton::Cancel)) {
    // As a press on the button: the control being edited is left first, so what it applies on
    // leaving (a typed number) is taken before the form closes.
    if (cancel->CanFocus()) cancel->SetFocusByPress();
    cancel->Click();
    return;
  }
  Close();
}

void TForm::AfterConstruction() { Notify(OnCreate); }

void TForm::BeforeDestruction() {
  if (destroyed_) return;
  destroyed_ = true;
  Notify(OnDestroy);
}

// ---------------------------------------------------------------------------------------------
// TApplication

TApplication::TApplication() { Application = this; }

TApplication::~TApplication() {
  // A job hands calls over to the forms it reaches (its dialog's buttons, its progress bar):
  // every form stays until the work has ended and what it handed over has run.
  if (EndWork()) {
    DestroyComponents();
  } else {
    ReleaseComponents();
  }
  if (Application == this) Application = nullptr;
}

bool TApplication::EndWork() {
  const bool tasksEnded = TTask::CancelAndWaitAll(ShutdownBoundMs);
  // A thread is a job (an import, a routing, a step of the player): it stops where it can and
  // stores what it has whole. Cut at a bound, it would leave a day's file empty and the rest unstored
  // on a machine slow enough to need longer.
  TThread::TerminateAndWaitAll(INFINITE);
  TDispatcher::ProcessMessages();
  return tasksEnded;
}

int TApplication::FormCount() const {
  int count = 0;
  for (TFmxObject* component : Components()) count += Is<TForm>(component) ? 1 : 0;
  return count;
}

TForm* TApplication::Forms(int index) const {
  int seen = 0;
  for (TFmxObject* component : Components()) {
    auto* form = dynamic_cast<TForm*>(component);
    if (form == nullptr) continue;
    if (seen++ == index) return form;
  }
  ThrowListIndexError(index);
}

void TApplication::FormFreed(TForm* form) {
  if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::Run() {
  assert(TDispatcher::IsMainThread() && "the event loop runs on the UI thread");
  if (terminated_.load()) return;
  if (mainForm_ != nullptr) mainForm_->Show();
  TDispatcher::RunUntil([this] { return terminated_.load(); });
}

void TApplication::Terminate() {
  terminated_.store(true);
  TDispatcher::Wake();
}

void TApplication::ProcessMessages() { TDispatcher::ProcessMessages(); }
