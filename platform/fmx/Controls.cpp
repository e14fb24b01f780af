/*
 * Keeps the tree of user-interface objects with its two links, owner (who frees) and parent (who
 * shows and lays out), and builds geometry, focus, input and text on top of it. A setter stores
 * its value, records the change through Changed and, where room is affected, asks the parent or
 * itself for a new layout. Layout runs down the tree: AlignObjects places each child, whose Resize
 * lays out its own children in turn. Input runs through a TakesInput test to the program's handler
 * and then, for most events, to a protected hook of the control. Process-wide change counters and
 * a locked list of controls changed in place tell a screen what to draw again.
 */
#include "platform/fmx/Controls.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>

// Raised last by both kinds of change, so that a reader who sees a new value here also finds the
// whole count or the list entry that belongs to it.
static std::atomic<uint64_t> uiRevision{0};
// Raised before uiRevision by every change not made in place: whoever reads uiRevision first
// sees every whole change that revision holds.
static std::atomic<uint64_t> wholeRevision{0};

uint64_t UiRevision() { return uiRevision.load(); }

// A depth and not a flag, so that brackets nest: only the end of the outermost one lets this
// thread's changes count again. Other threads are unaffected.
static thread_local int unnotedDepth = 0;

void NoteUiChange() {
  // Leaves both counters alone, so a change made while drawing does not ask for another picture.
  if (unnotedDepth != 0) return;
  wholeRevision.fetch_add(1);
  uiRevision.fetch_add(1);
}

namespace {

// More controls changed in place than this between two pictures are drawn whole: so many
// rectangles cost as much as the whole form, and a screen that never takes them (none shown)
// keeps no growing list.
constexpr size_t kMaxInPlace = 32;

struct TInPlaceNotes {
  std::mutex Lock;
  std::vector<TControl*> Controls;
};

// Never destroyed: a control that outlives the statics (one of a static object) still leaves
// the list when it goes.
TInPlaceNotes& InPlaceNotes() {
  static auto* notes = new TInPlaceNotes;
  return *notes;
}

}  // namespace

// Lists the control once, however often it changes before the next take; later changes raise the
// revision alone. With 32 controls waiting, a 33rd is not listed but counted as a whole change,
// while one already listed still goes on in place.
void NoteUiChangeIn(TControl& control) {
  if (unnotedDepth != 0) return;
  TInPlaceNotes& notes = InPlaceNotes();
  std::lock_guard lock(notes.Lock);
  if (!control.notedInPlace_) {
    if (notes.Controls.size() >= kMaxInPlace) {
      // Called with the lock held, which works because NoteUiChange touches only the atomic
      // counters and never takes this lock.
      NoteUiChange();
      return;
    }
    notes.Controls.push_back(&control);
    control.notedInPlace_ = true;
  }
  // Still under the lock: TakeUiChanges cannot see this revision without also getting the control
  // that caused it.
  uiRevision.fetch_add(1);
}

TUiChanges TakeUiChanges() {
  TInPlaceNotes& notes = InPlaceNotes();
  std::lock_guard lock(notes.Lock);
  TUiChanges changes;
  // Read before the whole count, the reverse of the order in which NoteUiChange raises them. A
  // whole change that slips in between may then show up early in WholeRevision, but one held in
  // Revision is not missed.
  changes.Revision = uiRevision.load();
  changes.WholeRevision = wholeRevision.load();
  changes.InPlace.swap(notes.Controls);
  // With its mark cleared, a control enters the new list at its next change. The mark also tells
  // the destructor whether to look in the list, so it must be true exactly while the control is
  // listed.
  for (TControl* control : changes.InPlace) control->notedInPlace_ = false;
  return changes;
}

TUnnotedUiChanges::TUnnotedUiChanges() { ++unnotedDepth; }

TUnnotedUiChanges::~TUnnotedUiChanges() { --unnotedDepth; }

// ---------------------------------------------------------------------------------------------
// TFmxObject

// Children and owned objects mostly go newest first (a list cleared from its last row, a form
// freeing what it made): looking from the back makes each of those removals take constant time.
static void EraseFromBack(std::vector<TFmxObject*>& objects, const TFmxObject* object) {
  // A reverse iterator's base() lies one past its element, hence the std::prev: for b in {a, b,
  // c}, base() points at c and the step back reaches b.
  const auto found = std::find(objects.rbegin(), objects.rend(), object);
  if (found != objects.rend()) objects.erase(std::prev(found.base()));
}

TFmxObject::TFmxObject(TFmxObject* owner) : owner_(owner) {
  if (owner_ != nullptr) owner_->components_.push_back(this);
}

// Runs after the derived parts are gone, so handlers called from here see a bare TFmxObject and
// can do little more than compare its pointer. Children that were not owned stay alive without a
// parent. Their links are cut directly, without ChildRemoved or a new layout, since this object is
// going.
TFmxObject::~TFmxObject() {
  NotifyFreed();
  DestroyComponents();
  for (TFmxObject* child : children_) child->parent_ = nullptr;
  children_.clear();
  Detach();
  if (owner_ != nullptr) EraseFromBack(owner_->components_, this);
}

void TFmxObject::DestroyComponents() {
  // The list is read afresh in every round, because freeing one component may free or add others.
  // Each is unlinked before its delete, so its destructor does not search this list for itself.
  while (!components_.empty()) {
    TFmxObject* component = components_.back();
    components_.pop_back();
    component->owner_ = nullptr;
    component->BeforeDestruction();
    delete component;
  }
}

void TFmxObject::ReleaseComponents() {
  // Clearing the owner keeps a component that is freed later from reaching back into this object,
  // which may be gone by then.
  for (TFmxObject* component : components_) component->owner_ = nullptr;
  components_.clear();
}

void TFmxObject::FreeNotification(TFmxObject* component) {
  if (component == nullptr || component == this) return;
  // One side is enough to look at: both lists are always changed together, so an entry here means
  // there is one there.
  if (std::ranges::find(freeNotifies_, component) != freeNotifies_.end()) return;
  freeNotifies_.push_back(component);
  component->freeNotifies_.push_back(this);
}

void TFmxObject::RemoveFreeNotification(TFmxObject* component) {
  if (component == nullptr) return;
  std::erase(freeNotifies_, component);
  std::erase(component->freeNotifies_, this);
}

// Each link is undone before its handler runs, so a handler may ask or undo notifications.
void TFmxObject::NotifyFreed() {
  // Taking the last entry until none is left, instead of iterating, keeps the loop valid when a
  // handler changes the list.
  while (!freeNotifies_.empty()) {
    TFmxObject* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    std::erase(other->freeNotifies_, this);
    other->FreeNotified(this);
  }
}

void TFmxObject::SetName(const std::string& name) {
  name_ = name;
  Changed();
}

void TFmxObject::SetTag(int64_t tag) {
  tag_ = tag;
  Changed();
}

TFmxObject* TFmxObject::FindComponent(const std::string& name) const {
  for (TFmxObject* component : components_) {
    if (component->name_ == name) return component;
  }
  return nullptr;
}

void TFmxObject::SetParent(TFmxObject* parent) {
  if (parent == parent_) return;
  if (parent == nullptr) {
    Detach();
    return;
  }
  parent->AddObject(this);
}

void TFmxObject::AddObject(TFmxObject* child) { InsertObject(ChildrenCount(), child); }

// Moves the child from wherever it is, so its old parent is told of the removal first. The links
// are complete before ChildAdded runs, and ChildrenChanged, which lays out by default, comes last
// so that it sees whatever ChildAdded recorded.
void TFmxObject::InsertObject(int index, TFmxObject* child) {
  if (child == nullptr || child == this) return;
  child->Detach();
  // Clamped after Detach, because the child may have been in this very list. Adding one of three
  // children again asks for index 3, but only two are left, so it goes in at 2. An index thus
  // counts the children without the moved one.
  index = std::clamp(index, 0, ChildrenCount());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  child->Changed();
  Changed();
  ChildAdded(child);
  ChildrenChanged();
}

void TFmxObject::RemoveObject(TFmxObject* child) {
  if (child == nullptr || child->parent_ != this) return;
  child->Detach();
}

void TFmxObject::Detach() {
  TFmxObject* parent = parent_;
  if (parent == nullptr) return;
  EraseFromBack(parent->children_, this);
  // Both links are cut before the parent hears of it, so ChildRemoved and the layout after it find
  // the child already gone.
  parent_ = nullptr;
  parent->ChildRemoved(this);
  parent->Changed();
  parent->ChildrenChanged();
}

TFmxObject* TFmxObject::Root() {
  TFmxObject* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root;
}

void TFmxObject::BeginUpdate() {
  ++updateCount_;
  Changed();
}

void TFmxObject::EndUpdate() {
  if (updateCount_ == 0) return;
  Changed();
  // Only the outermost bracket lays out: after two BeginUpdate calls the first EndUpdate leaves 1
  // and does nothing more, the second reaches 0 and calls UpdateEnded.
  if (--updateCount_ == 0) UpdateEnded();
}

void TFmxObject::RealignParent() {
  // While the parent is placing its children, a child's change must not start the layout again
  // from within.
  if (parent_ == nullptr || parent_->aligning_) return;
  parent_->Realign();
}

// ---------------------------------------------------------------------------------------------
// Layout

static bool IsAlignedChild(const TControl* control) {
  return control != nullptr && control->Visible() && control->Align() != TAlignLayout::None;
}

// The aligned children of container with the given alignment, in the order in which they are
// placed: child order, except that bottom and right children are placed from the last one so
// that on screen they too read in child order (top to bottom, left to right).
static std::vector<TControl*> ChildrenAligned(const TFmxObject& container, TAlignLayout align) {
  std::vector<TControl*> result;
  for (TFmxObject* child : container.Children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (IsAlignedChild(control) && control->Align() == align) result.push_back(control);
  }
  const bool fromTheEnd = align == TAlignLayout::Bottom || align == TAlignLayout::MostBottom ||
                          align == TAlignLayout::Right;
  // With A and B aligned to the bottom of a 100 high area, each 20 high, B is placed first at
  // 80..100 and A then at 60..80, so A reads above B.
  if (fromTheEnd) std::reverse(result.begin(), result.end());
  return result;
}

static float NotNegative(float value) { return std::max(value, 0.0f); }

// Places one child in the free rectangle r and takes the room it uses from r.
static TRectF PlaceAligned(const TControl& child, TRectF& r, const TRectF& whole) {
  const TBounds& m = child.Margins();
  const float w = child.Width();
  const float h = child.Height();
  // Edges that need more room than there is can turn r inside out; the room for a child then
  // counts as 0 instead of negative.
  const float innerWidth = NotNegative(r.Width() - m.Left - m.Right);
  const float innerHeight = NotNegative(r.Height() - m.Top - m.Bottom);
  switch (child.Align()) {
    case TAlignLayout::Top:
    case TAlignLayout::MostTop: {
      // An edge child keeps its own size in one direction and gets the free room in the other; its
      // margins use up room too. With r from 0 to 100, a height of 30 and margins of 5 above and
      // below, the child lies at 5..35 and r.Top becomes 40.
      const TRectF placed{r.Left + m.Left, r.Top + m.Top, r.Left + m.Left + innerWidth,
                          r.Top + m.Top + h};
      r.Top += h + m.Top + m.Bottom;
      return placed;
    }
    case TAlignLayout::Bottom:
    case TAlignLayout::MostBottom: {
      const TRectF placed{r.Left + m.Left, r.Bottom - m.Bottom - h, r.Left + m.Left + innerWidth,
                          r.Bottom - m.Bottom};
      r.Bottom -= h + m.Top + m.Bottom;
      return placed;
    }
    case TAlignLayout::Left: {
      const TRectF placed{r.Left + m.Left, r.Top + m.Top, r.Left + m.Left + w,
                          r.Top + m.Top + innerHeight};
      r.Left += w + m.Left + m.Right;
      return placed;
    }
    case TAlignLayout::Right: {
      // With r.Right at 200, a width of 50 and margins Left 10 and Right 5, the child lies at
      // 145..195 and r.Right becomes 135, which leaves the 10 free on its left.
      const TRectF placed{r.Right - m.Right - w, r.Top + m.Top, r.Right - m.Right,
                          r.Top + m.Top + innerHeight};
      r.Right -= w + m.Left + m.Right;
      return placed;
    }
    case TAlignLayout::Client:
      // Takes nothing from r: several Client children lie over each other, and centred children
      // are placed in the same space.
      return TRectF{r.Left + m.Left, r.Top + m.Top, r.Left + m.Left + innerWidth,
                    r.Top + m.Top + innerHeight};
    case TAlignLayout::Contents:
      return TRectF{whole.Left + m.Left, whole.Top + m.Top, whole.Right - m.Right,
                    whole.Bottom - m.Bottom};
    case TAlignLayout::Center: {
      // A child wider than the room sticks out equally on both sides: 140 in 100 starts at -20.
      const float x = r.Left + m.Left + (innerWidth - w) / 2;
      const float y = r.Top + m.Top + (innerHeight - h) / 2;
      return TRectF{x, y, x + w, y + h};
    }
    case TAlignLayout::VertCenter: {
      const float y = r.Top + m.Top + (innerHeight - h) / 2;
      return TRectF{r.Left + m.Left, y, r.Left + m.Left + innerWidth, y + h};
    }
    case TAlignLayout::HorzCenter: {
      const float x = r.Left + m.Left + (innerWidth - w) / 2;
      return TRectF{x, r.Top + m.Top, x + w, r.Top + m.Top + innerHeight};
    }
    case TAlignLayout::None:
      return child.BoundsRect();
  }
  return child.BoundsRect();
}

// The edges first (the "most" ones before the others, top and bottom before left and right),
// then what fills or centres itself in the space they leave.
static constexpr TAlignLayout kAlignOrder[] = {
    TAlignLayout::MostTop,    TAlignLayout::MostBottom, TAlignLayout::Top,
    TAlignLayout::Bottom,     TAlignLayout::Left,       TAlignLayout::Right,
    TAlignLayout::Client,     TAlignLayout::Contents,   TAlignLayout::Center,
    TAlignLayout::VertCenter, TAlignLayout::HorzCenter};

// In an area of 300 by 200, a MostTop child 20 high takes the top strip, a Left child 50 wide then
// gets y 20..200, and a Client child is left with x 50..300 and y 20..200.
void AlignObjects(TFmxObject& container, const TRectF& area, const TRectF& whole) {
  if (container.aligning_) return;
  // Placing a child can fire its OnResize, whose handler may set sizes of its siblings; with the
  // flag set, their RealignParent calls return at once.
  container.aligning_ = true;
  TRectF free = area;
  for (TAlignLayout align : kAlignOrder) {
    for (TControl* child : ChildrenAligned(container, align)) {
      child->PlaceByParent(PlaceAligned(*child, free, whole));
    }
  }
  container.aligning_ = false;
}

// Searches the children of container, topmost (last) first; point is in container's
// coordinates (after its content offset).
static TControl* ChildAtPoint(const TFmxObject& container, TPointF point) {
  const auto& children = container.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* control = dynamic_cast<TControl*>(*it);
    if (control == nullptr || !control->Visible() || !container.IsChildShown(control)) continue;
    // Children are searched only inside their parent's bounds, so a part that reaches past the
    // parent cannot be hit.
    if (!control->BoundsRect().Contains(point)) continue;
    const TPointF offset = control->ContentOffset();
    // For a control at (20, 10) with content offset (0, -100), the point (50, 40) becomes (30,
    // 130) for its children.
    const TPointF local{point.X - control->Position().X - offset.X,
                        point.Y - control->Position().Y - offset.Y};
    if (TControl* deeper = ChildAtPoint(*control, local)) return deeper;
    // A control without HitTest still offers its children, and then lets the point through to the
    // siblings beneath. Enabled plays no part: a disabled control is found too and covers what
    // lies under it.
    if (control->HitTest()) return control;
  }
  return nullptr;
}

TControl* ObjectAtPoint(TFmxObject& root, TPointF point) {
  const auto* rootControl = dynamic_cast<const TControl*>(&root);
  if (rootControl != nullptr) {
    const TPointF offset = rootControl->ContentOffset();
    point = {point.X - offset.X, point.Y - offset.Y};
  }
  return ChildAtPoint(root, point);
}

// Only compares the pointer and never reads through it, so object may already be freed. The root
// itself does not count.
bool IsInTree(const TFmxObject& root, const TFmxObject* object) {
  for (const TFmxObject* child : root.Children())
    if (child == object || IsInTree(*child, object)) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// TControl

TControl::TControl(TFmxObject* owner) : TFmxObject(owner) {}

TControl::~TControl() {
  // Must happen here and not in the base destructor: the parent links to the form are still in
  // place, and the focus is given up before the object goes.
  auto* holder = dynamic_cast<IFocusHolder*>(Root());
  if (holder != nullptr && holder->Focused() == this) holder->SetFocused(nullptr);
  if (notedInPlace_) {
    TInPlaceNotes& notes = InPlaceNotes();
    std::lock_guard lock(notes.Lock);
    // TakeUiChanges writes to every listed control, so none may stay in the list after it is
    // freed.
    std::erase(notes.Controls, this);
  }
}

void TControl::SetAlign(TAlignLayout align) {
  if (align == align_) return;
  align_ = align;
  Changed();
  RealignParent();
}

void TControl::SetMargins(const TBounds& margins) {
  margins_ = margins;
  Changed();
  RealignParent();
}

void TControl::SetPadding(const TBounds& padding) {
  padding_ = padding;
  Changed();
  // Padding moves this control's own children, so it lays out itself, whereas margins are the
  // parent's business.
  Realign();
}

void TControl::SetPosition(TPointF position) {
  position_ = position;
  Changed();
  // An aligned control does not keep a position set here: the parent's layout puts it back, at
  // once or when its update bracket ends.
  RealignParent();
}

void TControl::SetWidth(float width) { SetSize(width, height_); }

void TControl::SetHeight(float height) { SetSize(width_, height); }

void TControl::SetSize(float width, float height) {
  Resize(width, height);
  Changed();
  RealignParent();
}

void TControl::SetBounds(float x, float y, float width, float height) {
  // Set before Resize, so that an OnResize handler already sees the new position.
  position_ = {x, y};
  Resize(width, height);
  Changed();
  RealignParent();
}

void TControl::Resize(float width, float height) {
  width = NotNegative(width);
  height = NotNegative(height);
  // An unchanged size ends the descent here, so a repeated layout neither walks the subtree nor
  // fires OnResize again. The children are placed before OnResize, whose handler therefore sees
  // the finished layout unless an update bracket defers it.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Realign();
  Notify(OnResize);
}

void TControl::PlaceByParent(const TRectF& bounds) {
  position_ = {bounds.Left, bounds.Top};
  Resize(bounds.Width(), bounds.Height());
  Changed();
}

TRectF TControl::BoundsRect() const {
  return TRectF{position_.X, position_.Y, position_.X + width_, position_.Y + Height()};
}

TRectF TControl::AbsoluteRect() const {
  float x = position_.X;
  float y = position_.Y;
  // Each parent adds its position and its content offset; parents that are not controls add
  // nothing. A control at (5, 5) in a box at (10, 20) with offset (0, -30) comes out at (15, -5).
  for (const TFmxObject* up = Parent(); up != nullptr; up = up->Parent()) {
    const auto* control = dynamic_cast<const TControl*>(up);
    if (control == nullptr) continue;
    const TPointF offset = control->ContentOffset();
    x += control->position_.X + offset.X;
    y += control->position_.Y + offset.Y;
  }
  return TRectF{x, y, x + width_, y + Height()};
}

TRectF TControl::ContentRect() const {
  return TRectF{padding_.Left, padding_.Top, width_ - padding_.Right, Height() - padding_.Bottom};
}

void TControl::Realign() {
  // Nothing is lost by the skip: UpdateEnded calls Realign when the bracket closes.
  if (IsUpdating()) return;
  AlignChildren();
}

// The whole area is LocalRect, so Contents children ignore the padding that the others keep to.
void TControl::AlignChildren() { AlignObjects(*this, ContentRect(), LocalRect()); }

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Changed();
}

bool TControl::AbsoluteEnabled() const {
  for (const TFmxObject* up = this; up != nullptr; up = up->Parent()) {
    const auto* control = dynamic_cast<const TControl*>(up);
    if (control != nullptr && !control->enabled_) return false;
  }
  return true;
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
  RealignParent();
}

bool TControl::ParentedVisible() const {
  const TFmxObject* child = this;
  // child trails up by one step, so each parent is asked about its direct child on the path, for
  // example the tab that holds the control.
  for (const TFmxObject* up = Parent(); up != nullptr; child = up, up = up->Parent()) {
    if (!up->IsChildShown(child)) return false;
    const auto* control = dynamic_cast<const TControl*>(up);
    if (control != nullptr && !control->visible_) return false;
  }
  return visible_;
}

void TControl::SetHitTest(bool hitTest) {
  hitTest_ = hitTest;
  Changed();
}

void TControl::SetOpacity(float opacity) {
  opacity_ = std::clamp(opacity, 0.0f, 1.0f);
  Changed();
}

void TControl::SetHint(const std::string& hint) {
  hint_ = hint;
  Changed();
}

void TControl::SetStyleLookup(const std::string& styleLookup) {
  styleLookup_ = styleLookup;
  Changed();
}

void TControl::SetCanFocus(bool canFocus) {
  canFocus_ = canFocus;
  Changed();
}

void TControl::SetTabOrder(int tabOrder) {
  tabOrder_ = tabOrder;
  Changed();
}

// The holder is switched before any event, so OnExit and OnEnter handlers both find the new focus
// in place. A control that already has the focus gets neither events nor a scroll.
void TControl::TakeFocus(bool bringIntoView) {
  auto* holder = dynamic_cast<IFocusHolder*>(Root());
  if (holder == nullptr || !canFocus_ || !TakesInput()) return;
  TControl* previous = holder->Focused();
  if (previous == this) return;
  holder->SetFocused(this);
  if (bringIntoView) ShowInParents();
  if (previous != nullptr) previous->DoExit();
  DoEnter();
}

void TControl::ShowInParents() {
  // Innermost first: an outer box then scrolls to where the inner ones have put the control.
  for (TFmxObject* up = Parent(); up != nullptr; up = up->Parent()) {
    auto* container = dynamic_cast<TControl*>(up);
    if (container == nullptr) continue;
    const TPointF corner = container->AbsoluteRect().TopLeft();
    // Measured anew for each container, since the inner ones may just have moved the control. The
    // rectangle is handed over relative to the container's corner: (110, 260) with the corner at
    // (100, 200) gives (10, 60).
    const TRectF shown = AbsoluteRect();
    container->BringIntoView(TRectF{shown.Left - corner.X, shown.Top - corner.Y,
                                    shown.Right - corner.X, shown.Bottom - corner.Y});
  }
}

bool TControl::IsFocused() const {
  auto* holder = dynamic_cast<IFocusHolder*>(const_cast<TControl*>(this)->Root());
  return holder != nullptr && holder->Focused() == this;
}

void TControl::DoEnter() { Notify(OnEnter); }

void TControl::DoExit() { Notify(OnExit); }

void TControl::Repaint() {
  // Counts the request even inside a TUnnotedUiChanges bracket, where the revision stays as it is.
  ++repaintCount_;
  NoteUiChangeIn(*this);
}

void TControl::PaintTo(TCanvas* canvas) {
  if (OnPaint) OnPaint(this, canvas, LocalRect());
}

void TControl::Click() {
  if (!TakesInput()) return;
  Notify(OnClick);
}

void TControl::ClickAt(TPointF local, IDropDownHost& dropDowns) {
  // Clicked is asked without a TakesInput test, which only the plain Click makes, so an override
  // that should ignore clicks while disabled has to test for itself.
  if (!Clicked(local, dropDowns)) Click();
}

void TControl::DblClick() {
  if (!TakesInput()) return;
  Notify(OnDblClick);
  DoubleClicked();
}

// TakesInput is tested once, before the handler: a handler that disables the control does not stop
// MousePressed. The control must outlive its handler, since the hook runs on it afterwards.
// MouseUp and MouseMove work alike.
void TControl::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
  if (!TakesInput()) return;
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
  MousePressed(button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
  if (!TakesInput()) return;
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
  MouseReleased(button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, float x, float y) {
  if (!TakesInput()) return;
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
  MouseMoved(shift, x, y);
}

void TControl::MouseLeave() {
  if (!TakesInput()) return;
  Notify(OnMouseLeave);
}

bool TControl::MouseWheel(TShiftState shift, int wheelDelta) {
  bool handled = false;
  if (!TakesInput()) return false;
  if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, handled);
  // A handler that sets handled keeps the control's own scrolling from running as well.
  return handled || WheelTurned(shift, wheelDelta);
}

void TControl::KeyDown(uint16_t& key, char16_t& keyChar, TShiftState shift) {
  if (!TakesInput()) return;
  if (OnKeyDown) OnKeyDown(this, key, keyChar, shift);
  // Both must be 0 to drop the key; clearing only one still passes the rest on to KeyPressed.
  if (key == 0 && keyChar == 0) return;
  KeyPressed(key, keyChar, shift);
}

void TControl::KeyUp(uint16_t& key, char16_t& keyChar, TShiftState shift) {
  if (!TakesInput() || !OnKeyUp) return;
  OnKeyUp(this, key, keyChar, shift);
}

bool TControl::Gesture(const TGestureEventInfo& info) {
  bool handled = false;
  if (TakesInput() && OnGesture) OnGesture(this, info, handled);
  return handled;
}

// ---------------------------------------------------------------------------------------------
// TTextControl

TTextControl::TTextControl(TFmxObject* owner) : TControl(owner) {}

void TTextControl::SetText(const std::string& text) {
  // Setting the same text runs no hook, so a change handler that writes the text back does not
  // loop. The text is stored before the hooks, which read the new one.
  if (text == text_) return;
  StoreText(text);
  TextChanged();
  TextLookChanged();
}

void TTextControl::StoreText(const std::string& text) {
  text_ = text;
  Changed();
}

void TTextControl::SetTextSettings(const TTextSettings& settings) {
  textSettings_ = settings;
  Changed();
  TextLookChanged();
}

void TTextControl::SetFontColor(TAlphaColor color) {
  textSettings_.FontColor = color;
  // A colour does not change the measure of the text, so TextLookChanged is left out here, unlike
  // for size and style.
  Changed();
}

void TTextControl::SetFontSize(float size) {
  textSettings_.Font.Size = size;
  Changed();
  TextLookChanged();
}

void TTextControl::SetFontStyle(TFontStyles style) {
  textSettings_.Font.Style = style;
  Changed();
  TextLookChanged();
}

void TTextControl::SetStyledSettings(const TStyledSettings& settings) {
  styledSettings_ = settings;
  Changed();
  TextLookChanged();
}

TAlphaColor TTextControl::EffectiveFontColor() const {
  return styledSettings_.Contains(TStyledSetting::FontColor) ? kStyleFontColor
                                                             : textSettings_.FontColor;
}

float TTextControl::EffectiveFontSize() const {
  return styledSettings_.Contains(TStyledSetting::Size) ? kStyleFontSize : textSettings_.Font.Size;
}

void TTextControl::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("Text", text_);
}

TFont TTextControl::EffectiveFont() const {
  // A default TFont stands for the style's family and style, while the size comes from
  // EffectiveFontSize and so from kStyleFontSize.
  const TFont styleFont;
  TFont font = textSettings_.Font;
  if (styledSettings_.Contains(TStyledSetting::Family)) font.Family = styleFont.Family;
  if (styledSettings_.Contains(TStyledSetting::Style)) font.Style = styleFont.Style;
  font.Size = EffectiveFontSize();
  return font;
}

// ---------------------------------------------------------------------------------------------
// UTF-8 helpers

static bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts the bytes that start a character: 6E C3 A9 is two characters, as A9 only continues C3.
// The text is not checked for validity.
int Utf8Length(const std::string& text) {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

std::string Utf8Left(const std::string& text, int count) {
  if (count <= 0) return {};
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i])) continue;
    // Cuts at the first byte of the character after the last one wanted, so no character is split:
    // for 6E C3 A9 21 and a count of 2 it stops at 21 and returns three bytes. A text with no more
    // than count characters comes back whole.
    if (seen == count) return text.substr(0, i);
    ++seen;
  }
  return text;
}

std::string Utf16CharToUtf8(char16_t c) {
  // Each half of a surrogate pair is converted by itself, so a pair given in two calls yields
  // U+FFFD twice.
  const uint32_t cp = (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c;
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 gives C3 A9: the top bits 3 go into the lead byte, the low six bits 29 into the
    // second.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}
