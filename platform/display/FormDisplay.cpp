#include "platform/display/FormDisplay.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <variant>

#include "platform/fmx/FormInput.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Graphics.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/QuitSignals.h"
#include "platform/rtl/Rects.h"
#include "platform/rtl/Tasks.h"
#include "platform/rtl/Threads.h"

namespace {

/// A layout line of a place in client coordinates; top: where the client area starts in the
/// window.
std::string LayoutLine(const std::string& name, const TRectF& r, float top, bool enabled) {
  return TLayoutFiles::Line(name, r.Left, r.Top + top, r.Right, r.Bottom + top, enabled);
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
    const TRectF inside = control->ScrollsContent()
                              ? TRectF{-kUnbounded, -kUnbounded, kUnbounded, kUnbounded}
                              : shown;
    ReportLines(*control, inside, top, out);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// One form's window

struct TFormDisplay::TFormWindow : TDisplayWindow {
  explicit TFormWindow(TForm& form) : Form(form), Input(form) {}

  const TForm* Source() const { return &Form; }
  /// The menu bar's height: the client area starts this far down the window.
  int BarHeight() const { return static_cast<int>(Form.MenuBarHeight()); }
  /// A point of the window in the form's client coordinates.
  TPointF ClientPoint(const TScreenEvent::TPoint& at) const {
    return {static_cast<float>(at.X), static_cast<float>(at.Y - BarHeight())};
  }

  bool Open(const TScreenWindow* parent) {
    // Again: OnShow may have sized the form.
    Form.FitScreen();
    return OpenScreen(Form.Caption(), Form.Left(), Form.Top(), Form.ClientWidth(),
                      Form.WindowHeight(), true, parent);
  }

  /// The form's size and caption, when the program changed them, onto the window (the change
  /// notice draws it again).
  void Follow() { FollowSource(Form.Caption(), Form.ClientWidth(), Form.WindowHeight()); }

  /// The user resized the window: the form follows.
  void Resized(const TScreenEvent::TResized& size) {
    Width = size.Width;
    Height = size.Height;
    Form.SetClientWidth(size.Width);
    Form.SetClientHeight(size.Height - BarHeight());
  }

  /// The window was moved: the form's place follows, so that a dialog centred on it opens where
  /// the window is now.
  void Moved(const TScreenEvent::TMoved& place) {
    if (Form.Left() != place.Left) Form.SetLeft(place.Left);
    if (Form.Top() != place.Top) Form.SetTop(place.Top);
  }

  /// Whether the form may have changed since it was last drawn.
  bool Stale(uint64_t revision) const { return Dirty || revision != RenderedRevision; }

  /// Draws the form into the picture: only the controls changed in place when nothing else
  /// changed since the last picture (a routing's progress bars move ten times a second beside a
  /// chart that takes most of a frame to draw).
  void Draw(const TUiChanges& changes) {
    const bool inPlace = !Dirty && changes.WholeRevision == RenderedWholeRevision &&
                         RenderWindowParts(Form, Input.Overlay(), Picture, changes.InPlace);
    if (!inPlace) RenderWindow(Form, Input.Overlay(), Picture);
    Dirty = false;
    RenderedRevision = changes.Revision;
    RenderedWholeRevision = changes.WholeRevision;
  }

  TForm& Form;
  TFormInput Input;
  uint64_t RenderedRevision = 0;
  uint64_t RenderedWholeRevision = 0;
};

// One event that reaches a form's window (TDisplayCore::DeliverEvents).
struct TFormDisplay::TDelivery {
  using E = TScreenEvent;

  void operator()(const E::TResized& size) const { Window.Resized(size); }
  void operator()(const E::TMoved& place) const { Window.Moved(place); }
  void operator()(const E::TLeft&) const { Window.Input.MouseLeave(); }
  void operator()(const E::TFocusLost&) const { Window.Input.FocusLost(); }
  void operator()(const E::TCloseAsked&) const { Window.Form.CloseBox(); }
  void operator()(const E::TButtonDown& press) const {
    Window.Input.MouseDown(press.Button, press.Shift, Window.ClientPoint(press.At), press.Clicks);
  }
  void operator()(const E::TButtonUp& release) const {
    Window.Input.MouseUp(release.Button, release.Shift, Window.ClientPoint(release.At));
  }
  void operator()(const E::TMotion& motion) const {
    Window.Input.MouseMove(motion.Shift, Window.ClientPoint(motion.At));
  }
  void operator()(const E::TWheel& wheel) const {
    Window.Input.MouseWheel(wheel.Shift, Window.ClientPoint(wheel.At), wheel.Notches);
  }
  void operator()(const E::TKey& key) const { Window.Input.KeyDown(key.Key, key.Shift); }
  void operator()(const E::TText& text) const { Window.Input.TypeText(text.Text, text.Shift); }
  // The core shows an uncovered window's picture itself; a quit concerns no window.
  void operator()(const E::TExposed&) const {}
  void operator()(const E::TQuitAsked&) const {}

  TFormWindow& Window;
};

// ---------------------------------------------------------------------------------------------
// The display

TFormDisplay::TFormDisplay(TApplication& application) : application_(application) {
  int width = 0, height = 0;
  if (ScreenUsableSize(width, height)) {
    Screen.Width = static_cast<float>(width);
    Screen.Height = static_cast<float>(height);
  }
  SetModalLoop([this](TForm& form) { RunModal(form); });
  TDispatcher::ScheduleTimer(this, Clock().TickMs() + PumpIntervalMs, PumpIntervalMs,
                             [this] { Pump(); });
}

TFormDisplay::~TFormDisplay() {
  TDispatcher::UnscheduleTimer(this);
  SetModalLoop(nullptr);
}

uint32_t TFormDisplay::WindowId(const TForm& form) const { return core_.WindowId(form); }

void TFormDisplay::SyncChangedWindows() {
  if (const uint64_t revision = UiRevision(); revision != syncedRevision_) {
    syncedRevision_ = revision;
    SyncWindows();
  }
}

void TFormDisplay::Pump() {
  SyncChangedWindows();
  DeliverEvents();
  // A handler may have shown a form modally and freed it since (a message box).
  SyncChangedWindows();
  QuitIfAsked();
  if (PicturesDue()) ShowPictures();
  core_.WriteState([this] { return Idle(); });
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
  if (!quitAsked_ || core_.Delivering() || !modalForms_.empty() || application_.Terminated())
    return;
  // Answered unless the program says not yet: a quit that throws is not run again every round.
  quitAsked_ = false;
  if (OnQuitAsked) {
    quitAsked_ = !OnQuitAsked();
    return;
  }
  if (TForm* main = application_.MainForm(); main != nullptr && main->Visible()) main->Close();
}

void TFormDisplay::SyncWindows() {
  std::vector<TForm*> forms;
  for (TFmxObject* component : application_.Components())
    if (auto* form = dynamic_cast<TForm*>(component)) forms.push_back(form);
  // A dialog shown modally belongs to the main form's window.
  const auto changes = core_.Sync(forms, [this](const TForm& form) -> const TScreenWindow* {
    const TForm* main = application_.MainForm();
    if (!form.IsModal() || main == nullptr || main == &form) return nullptr;
    const TFormWindow* owner = core_.ShownWindow(*main);
    return owner != nullptr ? &owner->Screen : nullptr;
  });
  // The keyboard goes to a window just opened, else, when one closed, back to the window that
  // takes input now (the owner of a dialog).
  TScreenWindow* turnedTo = changes.Opened != nullptr ? &changes.Opened->Screen
                            : changes.Closed          ? InputWindow()
                                                      : nullptr;
  if (turnedTo != nullptr) turnedTo->Focus();
}

TScreenWindow* TFormDisplay::InputWindow() const {
  // A modal form that has just been hidden is still listed until its modal show returns.
  const TForm* form = application_.MainForm();
  for (auto it = modalForms_.rbegin(); it != modalForms_.rend(); ++it)
    if ((*it)->Visible()) {
      form = *it;
      break;
    }
  TFormWindow* window = form != nullptr ? core_.ShownWindow(*form) : nullptr;
  return window != nullptr ? &window->Screen : nullptr;
}

void TFormDisplay::DeliverEvents() {
  core_.DeliverEvents(modalForms_, [this](TFormWindow* window, const TScreenEvent& event) {
    if (std::holds_alternative<TScreenEvent::TQuitAsked>(event.Payload)) quitAsked_ = true;
    if (window != nullptr) std::visit(TDelivery{*window}, event.Payload);
  });
  if (TQuitSignals::TakeRequest()) quitAsked_ = true;
}

void TFormDisplay::ShowPictures() {
  const TUiChanges changes = TakeUiChanges();
  core_.ShowPictures(
      [&](TFormWindow& window) {
        if (!window.Stale(changes.Revision)) return false;
        drawnTick_ = Clock().TickMs();
        window.Draw(changes);
        return true;
      },
      ReportOf);
}

TLayoutFiles::TWindowReport TFormDisplay::ReportOf(const TFormWindow& window) {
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
  return report;
}

bool TFormDisplay::Idle() const {
  // Work first: a job that ends between the two checks has changed the forms by then, so the
  // picture check below sees it.
  if (WorkRuns()) return false;
  const uint64_t revision = UiRevision();
  for (const auto& window : core_.Windows())
    if (window->Shown() && window->Stale(revision)) return false;
  return !ScreenEventWaiting();
}
