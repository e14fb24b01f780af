#pragma once
// The object tree of the user interface and the control base: names, owners and parents,
// alignment with margins and padding, the common properties, the input events and the class
// test. Controls are plain objects without a screen: every control knows its bounds because its
// container lays it out like FMX does, and tests cause input through the same entry points a
// user's mouse and keyboard would.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/fmx/Types.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/System.h"

class TFmxObject;
class TControl;
class TComboBox;

/// A count that every change of a user-interface object and every repaint request raises, so
/// that a screen can tell when the picture of a form may have changed. Any thread.
uint64_t UiRevision();
/// Raises UiRevision, unless a TUnnotedUiChanges of the calling thread lives.
void NoteUiChange();
/// The same for a change that alters nothing of a form's picture but control's own rectangle
/// (a progress bar's value): a screen may draw that rectangle alone instead of the whole form.
void NoteUiChangeIn(TControl& control);
/// What changed since the screen last took it: the revision, the count of changes that may alter
/// any part of a picture (every change not made in place), and the controls changed in place.
struct TUiChanges {
  uint64_t Revision = 0;
  uint64_t WholeRevision = 0;
  std::vector<TControl*> InPlace;
};
/// The revisions now and the controls changed in place since the last take, which forgets them;
/// one screen takes them. A control freed since is not among them.
TUiChanges TakeUiChanges();
/// While one lives, the calling thread's changes leave UiRevision alone: drawing a form reads
/// controls through accessors that record a change, which is none of the picture's.
class TUnnotedUiChanges {
 public:
  TUnnotedUiChanges();
  ~TUnnotedUiChanges();
  TUnnotedUiChanges(const TUnnotedUiChanges&) = delete;
  TUnnotedUiChanges& operator=(const TUnnotedUiChanges&) = delete;
};

void AlignObjects(TFmxObject& container, const TRectF& area, const TRectF& whole);

// ---------------------------------------------------------------------------------------------
// The class test.

/// Whether obj is a T (a derived class counts); false for nullptr.
template <class T, class U>
bool Is(const U* obj) {
  return dynamic_cast<const T*>(obj) != nullptr;
}

/// obj taken as a T; nullptr stays nullptr. Throws EInvalidCast when obj is of another class.
template <class T, class U>
T* As(U* obj) {
  if (obj == nullptr) return nullptr;
  T* result = dynamic_cast<T*>(obj);
  if (result == nullptr) throw EInvalidCast("Invalid class typecast");
  return result;
}

// ---------------------------------------------------------------------------------------------
// Event types.

/// Keys, mouse buttons and click kinds held down during an input event.
enum class TShiftStateItem {
  ssShift,
  ssAlt,
  ssCtrl,
  ssLeft,
  ssRight,
  ssMiddle,
  ssDouble,
  ssCommand
};
using TShiftState = TSet<TShiftStateItem>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

/// Flags of one step of an interactive gesture.
enum class TInteractiveGestureFlag { gfBegin, gfInertia, gfEnd };
using TInteractiveGestureFlags = TSet<TInteractiveGestureFlag>;

/// Gesture identifiers of the platform's interactive gestures.
inline constexpr int igiZoom = 259;
inline constexpr int igiPan = 260;
inline constexpr int igiRotate = 261;
inline constexpr int igiTwoFingerTap = 262;
inline constexpr int igiPressAndTap = 263;
inline constexpr int igiLongTap = 264;
inline constexpr int igiDoubleTap = 265;

/// One step of a touch gesture: its identifier, where it happens (control coordinates), its
/// begin and end flags and, for a zoom, the distance between the two fingers.
struct TGestureEventInfo {
  int GestureID = 0;
  TPointF Location;
  TInteractiveGestureFlags Flags;
  int Distance = 0;
};

/// Virtual key codes the controls react to themselves.
inline constexpr uint16_t vkBack = 8;
inline constexpr uint16_t vkTab = 9;
inline constexpr uint16_t vkReturn = 13;
inline constexpr uint16_t vkEscape = 27;
inline constexpr uint16_t vkPrior = 33;
inline constexpr uint16_t vkNext = 34;
inline constexpr uint16_t vkEnd = 35;
inline constexpr uint16_t vkHome = 36;
inline constexpr uint16_t vkLeft = 37;
inline constexpr uint16_t vkUp = 38;
inline constexpr uint16_t vkRight = 39;
inline constexpr uint16_t vkDown = 40;
inline constexpr uint16_t vkDelete = 46;

/// One notch of a mouse wheel, in the platform's wheel units (the WheelDelta of the events).
inline constexpr int WheelNotch = 120;

/// Key is the virtual key code, KeyChar the typed character (UTF-16); both may be changed, and
/// setting them to 0 makes the control ignore the key.
using TKeyEvent =
    std::function<void(TObject* Sender, uint16_t& Key, char16_t& KeyChar, TShiftState Shift)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, float X, float Y)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, bool& Handled)>;
/// ARect is the control's local rectangle.
using TPaintEvent = std::function<void(TObject* Sender, TCanvas* Canvas, const TRectF& ARect)>;
using TGestureEvent =
    std::function<void(TObject* Sender, const TGestureEventInfo& EventInfo, bool& Handled)>;

/// What a control shows, as (property, value) pairs: read by tools outside the program the way
/// a platform's accessibility interface is (the display's layout files for the window tests).
using TAccessibleValues = std::vector<std::pair<std::string, std::string>>;
/// Where the parts of a control that take input of their own lie (a tab control's headers), as
/// (part name, rectangle in the control's local coordinates) pairs: read like TAccessibleValues.
using TAccessibleParts = std::vector<std::pair<std::string, TRectF>>;

// ---------------------------------------------------------------------------------------------
// The object tree.

/// Base of every object of the user interface. An object may have an owner, which frees it, and a
/// parent, in whose children it is shown and laid out; the two need not be the same.
class TFmxObject : public TObject {
 public:
  /// owner (may be nullptr) takes over the object and frees it when it is freed itself.
  explicit TFmxObject(TFmxObject* owner = nullptr);
  /// Frees the owned objects (newest first), detaches the children and leaves the parent.
  ~TFmxObject() override;
  TFmxObject(const TFmxObject&) = delete;
  TFmxObject& operator=(const TFmxObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  int64_t Tag() const { return tag_; }
  void SetTag(int64_t tag);

  TFmxObject* Owner() const { return owner_; }
  /// The objects this one frees, in creation order.
  const std::vector<TFmxObject*>& Components() const { return components_; }
  /// The owned object named name (searching owned objects only, not deeper); nullptr if none.
  TFmxObject* FindComponent(const std::string& name) const;

  TFmxObject* Parent() const { return parent_; }
  /// Moves the object into parent's children (at the end); nullptr takes it out of its parent.
  void SetParent(TFmxObject* parent);
  const std::vector<TFmxObject*>& Children() const { return children_; }
  int ChildrenCount() const { return static_cast<int>(children_.size()); }
  /// Makes child the last child of this object.
  void AddObject(TFmxObject* child);
  /// Makes child the child at index (clamped to 0..count) of this object.
  void InsertObject(int index, TFmxObject* child);
  /// Takes child out of this object's children; nothing when it is not a child.
  void RemoveObject(TFmxObject* child);
  /// The topmost parent (this object when it has none).
  TFmxObject* Root();

  /// Defers layout until the matching EndUpdate; brackets nest. An EndUpdate without a
  /// BeginUpdate does nothing.
  void BeginUpdate();
  void EndUpdate();
  bool IsUpdating() const { return updateCount_ > 0; }

  /// Lays the children out again (nothing for objects that have no layout).
  virtual void Realign() {}
  /// Whether the child is shown by this object at all (a collapsed expander, a tab control's
  /// inactive tabs); a child's own Visible comes on top of this.
  virtual bool IsChildShown(const TFmxObject* /*child*/) const { return true; }
  /// Runs just before the owner frees the object, while it is still whole.
  virtual void BeforeDestruction() {}

  /// Has component's FreeNotified called when this object is freed, and this object's when
  /// component is freed first: an object that keeps a pointer to another outside the owner tree
  /// forgets it when it goes. Asking again changes nothing. UI thread.
  void FreeNotification(TFmxObject* component);
  /// Undoes FreeNotification both ways; nothing when it was not asked.
  void RemoveFreeNotification(TFmxObject* component);

  /// The thread that changed the object last (set by every property change and update bracket).
  std::thread::id LastChangeThread() const { return lastChange_.load(); }

 protected:
  /// Records a change of the object's state by the calling thread.
  void Changed() {
    NoteChangeThread();
    NoteUiChange();
  }
  /// Records the calling thread as the last to change the object, for a change whose picture
  /// the caller notes its own way.
  void NoteChangeThread() { lastChange_.store(std::this_thread::get_id()); }
  /// Lays the parent out again unless it is updating or aligning already.
  void RealignParent();
  /// Called after the children list changed (child added or removed).
  virtual void ChildrenChanged() { Realign(); }
  /// Called when a child is put in, before ChildrenChanged.
  virtual void ChildAdded(TFmxObject* /*child*/) {}
  /// Called when a child is taken out (also when it is being freed).
  virtual void ChildRemoved(TFmxObject* /*child*/) {}
  /// Called when the outermost update bracket closes.
  virtual void UpdateEnded() { Realign(); }
  /// Runs while component, of which this object asked a free notification, is being freed.
  virtual void FreeNotified(TFmxObject* /*component*/) {}
  /// Frees the owned objects, newest first (derived destructors call it while they are whole).
  void DestroyComponents();
  /// Lets go of the owned objects without freeing them: whatever still works on them keeps
  /// them until the process ends.
  void ReleaseComponents();
  /// Set while the object lays its children out, so that their changes do not restart it.
  bool aligning_ = false;

 private:
  friend void AlignObjects(TFmxObject& container, const TRectF& area, const TRectF& whole);

  void TakeFocus(bool bringIntoView);
  /// BringIntoView of each parent for this control's rectangle.
  void ShowInParents();
  void Detach();
  void NotifyFreed();

  std::string name_;
  int64_t tag_ = 0;
  TFmxObject* owner_ = nullptr;
  TFmxObject* parent_ = nullptr;
  std::vector<TFmxObject*> components_;
  std::vector<TFmxObject*> children_;
  std::vector<TFmxObject*> freeNotifies_;  // both ways: each of them lists this object too
  int updateCount_ = 0;
  std::atomic<std::thread::id> lastChange_{std::this_thread::get_id()};
};

// ---------------------------------------------------------------------------------------------
// Controls.

/// What the window that delivers a click offers the clicked control besides the control's own
/// rectangle: the lists it drops down over the form's controls.
class IDropDownHost {
 public:
  virtual ~IDropDownHost() = default;
  /// Drops box's entries down below it (above when there is no room below); nothing when the
  /// box has none, is disabled or is no longer shown in the form. The click's handler may have
  /// hidden or freed the box: it is compared, not read, until it is found in the form.
  virtual void OpenComboList(TComboBox* box) = 0;
};

/// How a container places a child.
enum class TAlignLayout {
  None,  // at Position with its own size
  Top,  // at the top of the space left, full width
  Bottom,  // at the bottom of the space left, full width
  Left,  // at the left of the space left, full height
  Right,  // at the right of the space left, full height
  Client,  // fills the space left after the edges
  Contents,  // fills the container's whole area, whatever the other children take
  Center,  // keeps its size, centred in the space left
  VertCenter,  // full width of the space left, centred vertically with its own height
  HorzCenter,  // full height of the space left, centred horizontally with its own width
  MostTop,  // like Top, placed before every Top, Left and Right child
  MostBottom  // like Bottom, placed before every Bottom, Left and Right child
};

/// Four distances around a rectangle (Margins outside a control, Padding inside a container).
struct TBounds {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
  friend bool operator==(const TBounds&, const TBounds&) = default;
};

/// Base of every visible element: geometry, state, focus and input events.
class TControl : public TFmxObject {
 public:
  explicit TControl(TFmxObject* owner = nullptr);
  /// Gives up the form's keyboard focus when it has it.
  ~TControl() override;

  TAlignLayout Align() const { return align_; }
  void SetAlign(TAlignLayout align);
  const TBounds& Margins() const { return margins_; }
  void SetMargins(const TBounds& margins);
  const TBounds& Padding() const { return padding_; }
  void SetPadding(const TBounds& padding);

  /// Top-left corner in the parent's coordinates.
  TPointF Position() const { return position_; }
  void SetPosition(TPointF position);
  float Width() const { return width_; }
  float Height() const { return height_; }
  void SetWidth(float width);
  virtual void SetHeight(float height);
  void SetSize(float width, float height);
  /// Position and size at once, in the parent's coordinates.
  void SetBounds(float x, float y, float width, float height);
  /// (0, 0, Width, Height).
  TRectF LocalRect() const { return TRectF{0, 0, width_, Height()}; }
  /// The control's rectangle in its parent's coordinates.
  TRectF BoundsRect() const;
  /// The control's rectangle in the coordinates of its form (the root of the tree).
  TRectF AbsoluteRect() const;
  /// Where the children are laid out, in local coordinates: the local rectangle minus Padding.
  virtual TRectF ContentRect() const;
  /// Where the children's coordinates start, in local coordinates (a scrolled box moves them).
  virtual TPointF ContentOffset() const { return {0, 0}; }
  /// Whether the control moves its content within itself (a scroll box, a list box's rows), so
  /// that its children reach past it and it shows only a part of them.
  virtual bool ScrollsContent() const { return false; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and every parent control enabled as well: only then does the control take input.
  bool AbsoluteEnabled() const;
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  /// Visible, shown by its parent, and every parent as well.
  bool ParentedVisible() const;
  bool HitTest() const { return hitTest_; }
  void SetHitTest(bool hitTest);
  /// 0 (transparent) to 1 (opaque); values outside are clamped.
  float Opacity() const { return opacity_; }
  void SetOpacity(float opacity);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  const std::string& StyleLookup() const { return styleLookup_; }
  void SetStyleLookup(const std::string& styleLookup);

  /// Whether the control can take the keyboard focus.
  bool CanFocus() const { return canFocus_; }
  void SetCanFocus(bool canFocus);
  /// The control's place among its visible siblings when Tab moves the focus (the siblings after
  /// it move one on); -1 (unset) keeps its place in the parent's children.
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int tabOrder);
  /// Gives the control the keyboard focus of its form: the control that had it gets OnExit, this
  /// one OnEnter; each parent that shows only part of its content scrolls the control into view.
  /// Nothing for a control that cannot take it.
  void SetFocus() { TakeFocus(true); }
  /// The same for a press on the control: it lies under the pointer already, and a scroll
  /// between press and release would move it away from the pointer and lose the click.
  void SetFocusByPress() { TakeFocus(false); }
  bool IsFocused() const;
  /// Asks for the control to be drawn again, its own rectangle alone; headless, this counts the
  /// requests.
  void Repaint();
  int RepaintCount() const { return repaintCount_.load(); }
  /// Draws the control's own content: runs OnPaint with canvas and the local rectangle.
  void PaintTo(TCanvas* canvas);

  void Realign() override;

  /// Adds what the control shows (its text, its check mark, its chosen item) to values; a plain
  /// control shows nothing of that kind.
  virtual void AccessibleValues(TAccessibleValues& /*values*/) const {}
  /// Adds the places of the control's parts to parts; a plain control has none.
  virtual void AccessibleParts(TAccessibleParts& /*parts*/) const {}

  // User input, as the platform delivers it. Each does nothing while the control is hidden or
  // disabled (AbsoluteEnabled false).
  /// A click: the control's own reaction (a check box toggles) and then OnClick.
  virtual void Click();
  /// A click as the window delivers it, at local (local coordinates): the part of the control
  /// under it takes it when the control says so (Clicked), else it is a plain Click. dropDowns
  /// is the window's, for a control that drops a list down.
  void ClickAt(TPointF local, IDropDownHost& dropDowns);
  /// A double click: OnDblClick, then the control's own reaction (DoubleClicked).
  void DblClick();
  void MouseDown(TMouseButton button, TShiftState shift, float x, float y);
  void MouseUp(TMouseButton button, TShiftState shift, float x, float y);
  void MouseMove(TShiftState shift, float x, float y);
  void MouseLeave();
  /// Returns whether a handler took the wheel.
  bool MouseWheel(TShiftState shift, int wheelDelta);
  /// The pointer was pressed outside the control while it had the focus (on a control that
  /// takes none, a button for instance, the focus stays): a control that holds typed text
  /// not yet given to the program gives it now (nothing here).
  virtual void PointerPressedElsewhere() {}
  /// A key press: OnKeyDown may change or clear key and keyChar, then the control reacts to
  /// what is left (an edit inserts the character).
  void KeyDown(uint16_t& key, char16_t& keyChar, TShiftState shift = {});
  void KeyUp(uint16_t& key, char16_t& keyChar, TShiftState shift = {});
  /// Returns whether a handler took the gesture.
  bool Gesture(const TGestureEventInfo& info);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TNotifyEvent OnResize;
  TNotifyEvent OnMouseLeave;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelEvent OnMouseWheel;
  TPaintEvent OnPaint;
  TGestureEvent OnGesture;

  /// Runs by the focus change of the form: OnEnter / OnExit and the control's own reaction.
  virtual void DoEnter();
  virtual void DoExit();

 protected:
  /// The control's own reaction to a key that OnKeyDown left (nothing here).
  virtual void KeyPressed(uint16_t& /*key*/, char16_t& /*keyChar*/, TShiftState /*shift*/) {}
  /// The control's own reaction to a click at local that the window delivers, in place of
  /// Click: whether a part of the control took it (a list row is chosen, an expander's header
  /// toggles it, a combo box drops its list down). Nothing here: the click is a plain Click.
  virtual bool Clicked(TPointF /*local*/, IDropDownHost& /*dropDowns*/) { return false; }
  /// The control's own reaction to a double click, after OnDblClick (nothing here).
  virtual void DoubleClicked() {}
  /// The control's own reaction to a press, after OnMouseDown (nothing here); x and y local.
  virtual void MousePressed(TMouseButton /*button*/, TShiftState /*shift*/, float /*x*/,
                            float /*y*/) {}
  /// The control's own reaction to the pointer's moves (while it holds the pointer in a drag,
  /// too) and to the release of a button, after OnMouseMove / OnMouseUp (nothing here).
  virtual void MouseMoved(TShiftState /*shift*/, float /*x*/, float /*y*/) {}
  virtual void MouseReleased(TMouseButton /*button*/, TShiftState /*shift*/, float /*x*/,
                             float /*y*/) {}
  /// The control's own reaction to the wheel that no OnMouseWheel took; whether it took it.
  virtual bool WheelTurned(TShiftState /*shift*/, int /*wheelDelta*/) { return false; }
  /// Lays the children out in ContentRect(); containers with their own rules override it.
  virtual void AlignChildren();
  /// Scrolls the least that shows rect (local coordinates, of a focused child or a child's
  /// child) whole, or its top when it is taller than the control; nothing for a control that
  /// shows all of its content.
  virtual void BringIntoView(const TRectF& /*rect*/) {}
  /// Whether user input reaches the control.
  bool TakesInput() const { return visible_ && AbsoluteEnabled(); }
  /// Changes position and size as a container's layout does: no layout request to the parent.
  void PlaceByParent(const TRectF& bounds);
  /// PlaceByParent for a child, for containers with their own layout rules.
  static void PlaceChild(TControl& child, const TRectF& bounds) { child.PlaceByParent(bounds); }
  /// Sets the size; fires OnResize and lays the children out when it changed.
  void Resize(float width, float height);
  /// Fires an event if it is assigned.
  void Notify(const TNotifyEvent& event) {
    if (event) event(this);
  }
  /// Records a change that alters nothing but the control's own picture (NoteUiChangeIn).
  void ChangedInPlace() {
    NoteChangeThread();
    NoteUiChangeIn(*this);
  }

 private:
  friend void AlignObjects(TFmxObject& container, const TRectF& area, const TRectF& whole);
  friend void NoteUiChangeIn(TControl& control);
  friend TUiChanges TakeUiChanges();

  void TakeFocus(bool bringIntoView);
  /// BringIntoView of each parent for this control's rectangle.
  void ShowInParents();

  TAlignLayout align_ = TAlignLayout::None;
  TBounds margins_;
  TBounds padding_;
  TPointF position_;
  float width_ = 0;
  float height_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  bool hitTest_ = true;
  bool canFocus_ = false;
  int tabOrder_ = -1;
  float opacity_ = 1;
  std::string hint_;
  std::string styleLookup_;
  std::atomic<int> repaintCount_{0};
  /// Among the controls changed in place until the screen takes them: freed, it leaves them.
  std::atomic<bool> notedInPlace_{false};
};

/// Lays out the TControl children of container: the aligned ones in area (in the container's
/// coordinates; Contents children in whole), as FMX does. Hidden children take no room.
void AlignObjects(TFmxObject& container, const TRectF& area, const TRectF& whole);

/// The deepest visible control under point (in root's coordinates) that takes mouse hits;
/// nullptr when there is none.
TControl* ObjectAtPoint(TFmxObject& root, TPointF point);

/// Whether object is root's child or a child's child, at any depth (so not freed meanwhile).
bool IsInTree(const TFmxObject& root, const TFmxObject* object);

/// The object (root or a descendant) that has the keyboard focus within root's tree.
class IFocusHolder {
 public:
  virtual ~IFocusHolder() = default;
  virtual TControl* Focused() const = 0;
  virtual void SetFocused(TControl* control) = 0;
};

// ---------------------------------------------------------------------------------------------
// Text settings.

/// Parts of the text look that follow the style (the others come from TextSettings).
enum class TStyledSetting { Family, Size, Style, FontColor, Other };
using TStyledSettings = TSet<TStyledSetting>;

/// The text look a control was given; parts in StyledSettings follow the style instead.
struct TTextSettings {
  TFont Font;
  TAlphaColor FontColor = 0xFF000000;
  TTextAlign HorzAlign = TTextAlign::Leading;
  TTextAlign VertAlign = TTextAlign::Center;
  bool WordWrap = false;
};

/// The colour and size a style gives text when the control leaves them to it.
inline constexpr TAlphaColor kStyleFontColor = 0xFF000000;
inline constexpr float kStyleFontSize = 12;

/// A control with a text and its look.
class TTextControl : public TControl {
 public:
  explicit TTextControl(TFmxObject* owner = nullptr);

  const std::string& Text() const { return text_; }
  /// Sets the text; a changed text runs TextChanged (an edit fires its change events there).
  virtual void SetText(const std::string& text);

  const TTextSettings& TextSettings() const { return textSettings_; }
  void SetTextSettings(const TTextSettings& settings);
  /// Shortcuts into TextSettings.
  void SetFontColor(TAlphaColor color);
  void SetFontSize(float size);
  void SetFontStyle(TFontStyles style);
  const TStyledSettings& StyledSettings() const { return styledSettings_; }
  void SetStyledSettings(const TStyledSettings& settings);
  /// The colour and size the text is drawn with: the style's for the parts in StyledSettings,
  /// else those of TextSettings.
  TAlphaColor EffectiveFontColor() const;
  float EffectiveFontSize() const;
  /// The font the text is drawn with: the style's family, size and style for the parts in
  /// StyledSettings, else those of TextSettings.
  TFont EffectiveFont() const;
  void AccessibleValues(TAccessibleValues& values) const override;

 protected:
  virtual void TextChanged() {}
  /// Called after the text or anything of its font changed (a label that sizes itself to its
  /// text measures it again).
  virtual void TextLookChanged() {}
  /// Stores text without running TextChanged (for controls that filter or trim it first).
  void StoreText(const std::string& text);

 private:
  std::string text_;
  TTextSettings textSettings_;
  TStyledSettings styledSettings_{TStyledSetting::Family, TStyledSetting::Size,
                                  TStyledSetting::Style, TStyledSetting::FontColor,
                                  TStyledSetting::Other};
};

/// The characters of a UTF-8 text (code points), for limits counted in characters.
int Utf8Length(const std::string& text);
/// The first count characters of a UTF-8 text.
std::string Utf8Left(const std::string& text, int count);
/// A UTF-16 character as UTF-8 (surrogate halves become U+FFFD).
std::string Utf16CharToUtf8(char16_t c);
