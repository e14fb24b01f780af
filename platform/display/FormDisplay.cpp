#include "platform/display/FormDisplay.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "platform/fmx/FormInput.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Graphics.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Rects.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Tasks.h"
#include "platform/rtl/Threads.h"

namespace {

/// A layout line of a place in client coordinates; top: where the client area starts in the
/// window.
std::string LayoutLine(const std::string& name, const TRectF& r, float top, bool enabled) {
  return TLayoutFiles::Line(name, r.Left, r.Top + top, r.Right, r.Bottom + top, enabled);
}

/// The part of b inside a, empty (right below left or bottom above top) when none is.
TRectF Intersection(const TRectF& a, const TRectF& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}

/// Whether shown, the part of bounds the window shows, misses more than half a pixel of it.
bool IsCut(const TRectF& bounds, const TRectF& shown) {
  constexpr float kTolerancePx = 0.5f;
  return shown.Left - bounds.Left > kTolerancePx || shown.Top - bounds.Top > kTolerancePx ||
         bounds.Right - shown.Right > kTolerancePx || bounds.Bottom - shown.Bottom > kTolerancePx;
}

/// A place in client coordinates (top: where the client area starts in the window) as
/// "<left> <top> <right> <bottom>", as the layout lines give it.
std::string PlaceText(const TRectF& r, float top) {
  std::ostringstream out;
  out << r.Left << ' ' << r.Top + top << ' ' << r.Right << ' ' << r.Bottom + top;
  return std::move(out).str();
}

/// Whether control moves its content within itself (a scroll box, a list box's rows).
bool ScrollsContent(const TControl& control) {
  return dynamic_cast<const TVertScrollBox*>(&control) != nullptr ||
         dynamic_cast<const TListBox*>(&control) != nullptr;
}

/// The layout lines of control and of its parts ("<control>.<part>"), and its value lines; a
/// control that the controls holding it cut (shown is the part of it they show) also gets a
/// "Clipped" value: the shown part's left, top, right and bottom.
void ReportControl(const TControl& control, const TRectF& shown, float top,
                   TLayoutFiles::TWindowReport& out) {
  const TRectF bounds = control.AbsoluteRect();
  const bool enabled = control.AbsoluteEnabled();
  out.Layout += LayoutLine(control.Name(), bounds, top, enabled);
  TAccessibleParts parts;
  control.AccessibleParts(parts);
  for (const auto& [part, place] : parts)
    out.Layout +=
        LayoutLine(control.Name() + "." + part, Moved(place, bounds.TopLeft()), top, enabled);
  TAccessibleValues values;
  control.AccessibleValues(values);
  if (IsCut(bounds, shown)) values.emplace_back("Clipped", PlaceText(shown, top));
  for (const auto& [property, value] : values)
    out.Values += TLayoutFiles::ValueLine(control.Name(), property, value);
}

/// The layout and value lines of parent's shown named controls, depth first. clip: the part of
/// the window parent shows of its children, each control being drawn clipped to the controls
/// holding it; a control that scrolls its content shows all of it, as far as it reaches.
void ReportLines(const TFmxObject& parent, const TRectF& clip, float top,
                 TLayoutFiles::TWindowReport& out) {
  constexpr float kUnbounded = 1e9f;
  for (const TFmxObject* child : parent.Children()) {
    const auto* control = dynamic_cast<const TControl*>(child);
    if (control == nullptr || !control->ParentedVisible()) continue;
    const TRectF shown = Intersection(clip, control->AbsoluteRect());
    if (!control->Name().empty()) ReportControl(*control, shown, top, out);
    const TRectF inside =
        ScrollsContent(*control) ? TRectF{-kUnbounded, -kUnbounded, kUnbounded, kUnbounded} : shown;
    ReportLines(*control, inside, top, out);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// One form's window

struct TFormDisplay::TFormWindow {
  explicit TFormWindow(TForm& form) : Form(form), Input(form) {}

  /// Whether the window is up and showing the form.
  bool Shown() const { return !Closed && !Failed; }

  /// The menu bar's height: the client area starts this far down the window.
  int BarHeight() const { return static_cast<int>(Input.Overlay().MenuBarHeight()); }
  int FormHeight() const { return Form.ClientHeight() + BarHeight(); }
  /// A point of the window in the form's client coordinates.
  TPointF ClientPoint(int x, int y) const {
    return {static_cast<float>(x), static_cast<float>(y - BarHeight())};
  }

  bool Open(const TScreenWindow* parent) {
    FitScreen();
    Caption = Form.Caption();
    Width = Form.ClientWidth();
    Height = FormHeight();
    return Screen.Open(Caption, Form.Left(), Form.Top(), Width, Height, true, parent);
  }

  /// A form larger than the screen is made as large as the screen, and one reaching past its
  /// right or bottom edge moves back onto it: controls beyond the edge could not be reached.
  void FitScreen() {
    const int width = static_cast<int>(::Screen.Width);
    const int height = static_cast<int>(::Screen.Height) - BarHeight();
    if (Form.ClientWidth() > width) Form.SetClientWidth(width);
    if (Form.ClientHeight() > height) Form.SetClientHeight(height);
    if (Form.Left() + Form.ClientWidth() > width)
      Form.SetLeft(std::max(0, width - Form.ClientWidth()));
    if (Form.Top() + FormHeight() > height + BarHeight())
      Form.SetTop(std::max(0, height - Form.ClientHeight()));
  }

  /// The form's size and caption, when the program changed them, onto the window.
  void FollowForm() {
    if (Caption != Form.Caption()) {
      Caption = Form.Caption();
      Screen.SetTitle(Caption);
    }
    if (Width != Form.ClientWidth() || Height != FormHeight()) {
      Width = Form.ClientWidth();
      Height = FormHeight();
      Screen.SetSize(Width, Height);
    }
  }

  /// The user resized the window: the form follows.
  void Resized(int width, int height) {
    Width = width;
    Height = height;
    Form.SetClientWidth(width);
    Form.SetClientHeight(height - BarHeight());
    Dirty = true;
  }

  /// Whether the form may have changed since it was last drawn.
  bool Stale(uint64_t revision) const { return Dirty || revision != RenderedRevision; }

  /// Draws the form; shows the picture when its pixels differ from the shown ones. Returns
  /// whether it showed a new picture.
  bool Show(uint64_t revision) {
    Dirty = false;
    RenderedRevision = revision;
    RenderWindow(Form, Input.Overlay(), Picture);
    return Screen.Show(Picture.Surface());
  }

  TForm& Form;
  TFormInput Input;
  TScreenWindow Screen;
  std::string Caption;
  int Width = 0;
  int Height = 0;
  TBitmap Picture;
  uint64_t RenderedRevision = 0;
  bool Dirty = true;
  /// Closed for good once the form is hidden; freed outside any event delivery.
  bool Closed = false;
  /// The window system gave no window: the form goes without one while it is shown.
  bool Failed = false;
  TLayoutFiles::TWindowReport Report;
};

// ---------------------------------------------------------------------------------------------
// The display

TFormDisplay::TFormDisplay(TApplication& application) : application_(application) {
  int width = 0, height = 0;
  if (ScreenUsableSize(width, height)) {
    Screen.Width = static_cast<float>(width);
    Screen.Height = static_cast<float>(height);
  }
  SetScreenTextInput(true);
  SetModalLoop([this](TForm& form) { RunModal(form); });
  TDispatcher::ScheduleTimer(this, Clock().TickMs() + PumpIntervalMs, PumpIntervalMs,
                             [this] { Pump(); });
}

TFormDisplay::~TFormDisplay() {
  TDispatcher::UnscheduleTimer(this);
  SetModalLoop(nullptr);
  windows_.clear();
  SetScreenTextInput(false);
}

uint32_t TFormDisplay::WindowId(const TForm& form) const {
  for (const auto& window : windows_)
    if (&window->Form == &form && window->Shown()) return window->Screen.Id();
  return 0;
}

void TFormDisplay::SyncChangedWindows() {
  if (const uint64_t revision = UiRevision(); revision != syncedRevision_) {
    syncedRevision_ = revision;
    SyncWindows();
  }
}

void TFormDisplay::Pump() {
  SyncChangedWindows();
  {
    const TDeliveryScope delivery(deliveryDepth_);
    DeliverEvents();
  }
  // A handler may have shown a form modally and freed it since (a message box).
  SyncChangedWindows();
  QuitIfAsked();
  if (PicturesDue()) ShowPictures();
  if (layoutFiles_.Enabled()) layoutFiles_.WriteState(inputCounts_, Idle());
}

bool TFormDisplay::WorkRuns() {
  return TDispatcher::HasPosted() || TThread::AnyLive() || TTask::AnyActive();
}

bool TFormDisplay::PicturesDue() const {
  return !WorkRuns() || Clock().TickMs() - drawnTick_ >= BusyFrameIntervalMs;
}

void TFormDisplay::RunModal(TForm& form) {
  modalForms_.push_back(&form);
  SyncWindows();
  TDispatcher::RunUntil([&] { return !form.Visible() || application_.Terminated() || quitAsked_; });
  std::erase(modalForms_, &form);
}

void TFormDisplay::QuitIfAsked() {
  // The handler that showed a modal form goes on when its loop has ended: the quit waits until
  // it has returned, so that no handler runs on after the forms were closed.
  if (!quitAsked_ || deliveryDepth_ > 0 || !modalForms_.empty() || application_.Terminated())
    return;
  if (OnQuitAsked) {
    quitAsked_ = !OnQuitAsked();
    return;
  }
  quitAsked_ = false;
  if (TForm* main = application_.MainForm(); main != nullptr && main->Visible()) main->Close();
}

bool TFormDisplay::HasWindow(const TForm& form) const {
  return std::any_of(windows_.begin(), windows_.end(),
                     [&](const auto& window) { return &window->Form == &form && !window->Closed; });
}

TFormDisplay::TFormWindow* TFormDisplay::WindowOf(uint32_t windowId) {
  for (const auto& window : windows_)
    if (window->Shown() && window->Screen.Id() == windowId) return window.get();
  return nullptr;
}

bool TFormDisplay::TakesInput(const TFormWindow& window) const {
  return modalForms_.empty() || modalForms_.back() == &window.Form;
}

void TFormDisplay::SyncWindows() {
  std::vector<TForm*> forms;
  for (TFmxObject* component : application_.Components())
    if (auto* form = dynamic_cast<TForm*>(component)) forms.push_back(form);
  // A form freed after its modal show (a message box) is compared, never read.
  const auto freed = [&](const TForm& form) {
    return std::find(forms.begin(), forms.end(), &form) == forms.end();
  };
  TScreenWindow* turnedTo = nullptr;
  for (const auto& window : windows_)
    if (!window->Closed && (freed(window->Form) || !window->Form.Visible())) {
      window->Closed = true;
      window->Screen.Hide();
      layoutFiles_.Remove(window->Report);
      // The keyboard goes back to the window that takes input now (the owner of a dialog).
      turnedTo = InputWindow();
    }
  // While an event is being delivered further up the stack (a modal show runs in its handler),
  // the windows stay: the one it was delivered to is still in use there.
  if (deliveryDepth_ == 0)
    std::erase_if(windows_, [](const auto& window) { return window->Closed; });
  for (TForm* form : forms) {
    if (!form->Visible() || HasWindow(*form)) continue;
    auto window = std::make_unique<TFormWindow>(*form);
    const TForm* main = application_.MainForm();
    const TScreenWindow* parent = nullptr;
    if (form->IsModal() && main != nullptr && main != form) {
      for (const auto& other : windows_)
        if (&other->Form == main && other->Shown()) parent = &other->Screen;
    }
    // A form whose window cannot be opened stays without one while it is shown (reported once).
    window->Failed = !window->Open(parent);
    windows_.push_back(std::move(window));
    if (windows_.back()->Failed)
      throw Exception("The window of \"" + form->Caption() +
                      "\" cannot be opened: " + ScreenError());
    turnedTo = &windows_.back()->Screen;
  }
  for (const auto& window : windows_)
    if (window->Shown()) window->FollowForm();
  if (turnedTo != nullptr) turnedTo->Focus();
}

TScreenWindow* TFormDisplay::InputWindow() {
  // A modal form that has just been hidden is still listed until its modal show returns.
  const TForm* form = application_.MainForm();
  for (auto it = modalForms_.rbegin(); it != modalForms_.rend(); ++it)
    if ((*it)->Visible()) {
      form = *it;
      break;
    }
  for (const auto& window : windows_)
    if (&window->Form == form && window->Shown()) return &window->Screen;
  return nullptr;
}

void TFormDisplay::DeliverEvents() {
  TScreenEvent event;
  while (NextScreenEvent(event)) {
    // Counted before the delivery: a modal show inside it reports the event as taken.
    inputCounts_.Count(event);
    if (event.Kind == TScreenEvent::TKind::QuitAsked) quitAsked_ = true;
    if (TFormWindow* window = WindowOf(event.WindowId)) Deliver(*window, event);
  }
}

void TFormDisplay::Deliver(TFormWindow& window, const TScreenEvent& event) {
  using K = TScreenEvent::TKind;
  const TPointF point = window.ClientPoint(event.X, event.Y);
  switch (event.Kind) {
    case K::Resized:
      window.Resized(event.X, event.Y);
      return;
    case K::Exposed:
      window.Screen.Present();
      return;
    case K::Left:
      window.Input.MouseLeave();
      return;
    case K::FocusLost:
      window.Input.FocusLost();
      window.Dirty = true;
      return;
    case K::CloseAsked:
      if (TakesInput(window)) window.Form.Close();
      return;
    default:
      break;
  }
  if (!TakesInput(window)) return;
  window.Dirty = true;
  switch (event.Kind) {
    case K::ButtonDown:
      window.Input.MouseDown(event.Button, event.Shift, point, event.Clicks);
      break;
    case K::ButtonUp:
      window.Input.MouseUp(event.Button, event.Shift, point);
      break;
    case K::Motion:
      window.Input.MouseMove(event.Shift, point);
      break;
    case K::Wheel:
      window.Input.MouseWheel(event.Shift, point, event.Notches);
      break;
    case K::Key:
      window.Input.KeyDown(event.Key, event.Shift);
      break;
    case K::Text:
      window.Input.TypeText(event.Text, event.Shift);
      break;
    default:
      break;
  }
}

void TFormDisplay::ShowPictures() {
  const uint64_t revision = UiRevision();
  for (const auto& window : windows_) {
    if (!window->Shown() || !window->Stale(revision)) continue;
    drawnTick_ = Clock().TickMs();
    if (window->Show(revision)) ++presents_;
    if (layoutFiles_.Enabled()) WriteReport(*window);
  }
}

void TFormDisplay::WriteReport(TFormWindow& window) {
  TLayoutFiles::TWindowReport report;
  const auto top = static_cast<float>(window.BarHeight());
  {
    const TUnnotedUiChanges reading;  // reading the controls changes none of them
    const TRectF client{0, 0, static_cast<float>(window.Form.ClientWidth()),
                        static_cast<float>(window.Form.ClientHeight())};
    ReportLines(window.Form, client, top, report);
  }
  for (const auto& [name, place] : window.Input.Overlay().NamedPlaces())
    report.Layout += LayoutLine(name, place, top, true);
  for (const auto& [name, values] : window.Input.Overlay().NamedValues())
    for (const auto& [property, value] : values)
      report.Values += TLayoutFiles::ValueLine(name, property, value);
  report.Stem = TLayoutFiles::Stem(window.Form.Name(), window.Form.Caption());
  layoutFiles_.Write(std::move(report), window.Report);
}

bool TFormDisplay::Idle() const {
  // Work first: a job that ends between the two checks has changed the forms by then, so the
  // picture check below sees it.
  if (WorkRuns()) return false;
  const uint64_t revision = UiRevision();
  for (const auto& window : windows_)
    if (window->Shown() && window->Stale(revision)) return false;
  return !ScreenEventWaiting();
}
