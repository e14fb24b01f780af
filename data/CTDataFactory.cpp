/*
 * Fills the hub's control registries and copies the course and the shown date-time to and from
 * their roll-back snapshots. Controls are appended either directly, with the position handed back
 * by most adders, or through Register, which first checks the position against a fixed one. A
 * snapshot has one level: each store overwrites the one before, and a restore leaves it in place,
 * so it can be repeated. A store has to come before the first restore, because the snapshot fields
 * start at zero and would be copied over the live values.
 */
#include "data/CTDataFactory.h"

#include <string>
#include <utility>

#include "platform/rtl/Exceptions.h"

// The position is the size after the append minus one, so the first control of an empty registry
// gets 0.
static int32_t Append(TControlRegistry& registry, TObject* control) {
  registry.push_back(control);
  return static_cast<int32_t>(registry.size()) - 1;
}

// The map state is built from the same host value that the hub keeps.
TDataFactory::TDataFactory(int32_t host) : Host(host), InterfaceMap(host) {}

int32_t TDataFactory::AddUIExpander(TObject* control) { return Append(UIExpander, control); }

int32_t TDataFactory::AddUILayout(TObject* control) { return Append(UILayout, control); }

int32_t TDataFactory::AddUIControls(TObject* control) { return Append(UIControls, control); }

int32_t TDataFactory::AddUIMobile(TObject* control) { return Append(UIMobile, control); }

int32_t TDataFactory::AddUIJumbos(TObject* control) { return Append(UIJumbos, control); }

void TDataFactory::AddUIXJumbos(TObject* control) { Append(UIXJumbos, control); }

void TDataFactory::AddUITimeShift(TObject* control) { Append(UITimeShift, control); }

void TDataFactory::Register(TControlRegistry& registry, const TRegistryEntry& entry,
                            TObject* control) {
  const auto position = static_cast<int32_t>(registry.size());
  // Checked before the append, so a throw leaves the registry as it was. With 4 controls
  // registered the next position is 4; an entry with Index 5 throws.
  if (position != entry.Index) {
    throw EListError("Control " + std::string(entry.Name) + " registered at position " +
                     std::to_string(position) + ", its fixed position is " +
                     std::to_string(entry.Index));
  }
  Append(registry, control);
}

namespace {

// The 13 course parameters of the snapshot, by type: snapshot field and course field.
template <class T>
using TCourseParameter = std::pair<T TDataFactory::*, T TInterfaceCourse::*>;

// Pairs of member pointers drive both directions of the copy. A course parameter without a row in
// one of these three tables is neither stored nor restored.
constexpr TCourseParameter<float> kCourseFloats[] = {
    {&TDataFactory::StoreCourseLength, &TInterfaceCourse::CourseLength},
    {&TDataFactory::StoreCourseParallel, &TInterfaceCourse::CourseParallel},
    {&TDataFactory::StoreCourseOuterLength, &TInterfaceCourse::CourseOuterLength},
    {&TDataFactory::StoreCourseStartDistance, &TInterfaceCourse::CourseStartDistance},
    {&TDataFactory::StoreCourseFinishDistance, &TInterfaceCourse::CourseFinishDistance},
    {&TDataFactory::StoreCourseStartLength, &TInterfaceCourse::CourseStartLength},
    {&TDataFactory::StoreCourseFinishLength, &TInterfaceCourse::CourseFinishLength},
    {&TDataFactory::StoreCourseAngle, &TInterfaceCourse::CourseAngle},
    {&TDataFactory::StoreCourseOuterAngle1, &TInterfaceCourse::CourseOuterAngle1},
    {&TDataFactory::StoreCourseOuterAngle4, &TInterfaceCourse::CourseOuterAngle4}};

constexpr TCourseParameter<int32_t> kCourseIntegers[] = {
    {&TDataFactory::StoreCourseInnerLoops, &TInterfaceCourse::CourseInnerLoops},
    {&TDataFactory::StoreCourseOuterLoops, &TInterfaceCourse::CourseOuterLoops}};

constexpr TCourseParameter<bool> kCourseBooleans[] = {
    {&TDataFactory::StoreCourseFinishWindward, &TInterfaceCourse::CourseFinishWindward}};

enum class TSnapshotDirection { Store, Restore };

// T and N are deduced from the table passed in, so a new row needs no change here.
template <class T, size_t N>
void CopyCourseParameters(const TCourseParameter<T> (&parameters)[N], TDataFactory& hub,
                          TSnapshotDirection direction) {
  for (const auto& [stored, shown] : parameters) {
    if (direction == TSnapshotDirection::Store) {
      hub.*stored = hub.InterfaceCourse.*shown;
    } else {
      hub.InterfaceCourse.*shown = hub.*stored;
    }
  }
}

// One table per value type, because a member pointer carries the type of its field.
void CopyCourse(TDataFactory& hub, TSnapshotDirection direction) {
  CopyCourseParameters(kCourseFloats, hub, direction);
  CopyCourseParameters(kCourseIntegers, hub, direction);
  CopyCourseParameters(kCourseBooleans, hub, direction);
}

}  // namespace

void TDataFactory::StoreCourse() { CopyCourse(*this, TSnapshotDirection::Store); }

void TDataFactory::RestoreCourse() { CopyCourse(*this, TSnapshotDirection::Restore); }

void TDataFactory::StoreDateTime() {
  StoreDateTimeLOC = InterfaceTime.DateTimeLOC;
  StoreDateTimeGMT = InterfaceTime.DateTimeGMT;
}

// Both times are put back together, so local and GMT stay the pair that was stored.
void TDataFactory::RestoreDateTime() {
  InterfaceTime.DateTimeLOC = StoreDateTimeLOC;
  InterfaceTime.DateTimeGMT = StoreDateTimeGMT;
}
