#pragma once
// What several jobs of the main window share: the boats other than the shown one, the sequence
// that places everything at the shown time, and the leg label.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/CTTypes.h"
#include "data/CTDataSetName.h"
#include "data/CTSourceKinds.h"

class TDataFactory;
class TInterfaceMap;
class TPackageFactory;
class TRoutingFactory;
class TSuperThread;
class TToolFactory;
enum class TFieldSource;

/// The coach boats' slot of the shown time (chart and panels).
inline constexpr int32_t kCoachBoatsShownTime = 0;

/// The boats 0..3 other than shown, in index order.
std::vector<int32_t> OtherBoats(int32_t shown);
/// The shown boat as an index into the per-boat lists.
size_t ShownBoat(const TDataFactory& data);
/// Whether the loaded chart is an open-water area (".mop").
bool IsOpenWaters(const TInterfaceMap& map);

/// What every copy to the other boats starts with: the job's controls off, the chart edits
/// ended, the routing reset.
void BeginCopyToOtherBoats(TSuperThread& job);
/// The guard of a source's copy: whether the shown boat has source; if so, the copy begins
/// (BeginCopyToOtherBoats).
bool BeginCopyOfSource(TSuperThread& job, TWindSource source);
bool BeginCopyOfSource(TSuperThread& job, TCurrentSource source);
/// Each other boat in index order gets source, then copy(shown, other) its data of the source,
/// then field made its active one on the chart.
using TCopyToBoat = std::function<void(size_t shown, size_t other)>;
void CopySourceToOtherBoats(TSuperThread& job, TWindSource source, TFieldSource field,
                            const TCopyToBoat& copy);
void CopySourceToOtherBoats(TSuperThread& job, TCurrentSource source, TFieldSource field,
                            const TCopyToBoat& copy);
/// Coach boats at the shown local time, the filtered tracks, the coach boats' current filters,
/// every field at the shown time, the routed and the tracked boats placed, the bowline routing.
void PlaceAtShownTime(TSuperThread& job);
/// The same for a job that is no TSuperThread (the player).
void PlaceAtShownTime(TPackageFactory& p, TDataFactory& d, TRoutingFactory& routing);
/// `Label_Leg` shows the shown leg.
void ShowLeg(TSuperThread& job);
/// The main window's message line says why the chart's set (a TListBoundary or a
/// TListCourseArea) was not written, in the words of the data-set editors; nothing when it was,
/// nor when no set is applied (none chosen: no set, no file). Any thread.
template <class TSet>
void SayWhyNotSaved(TToolFactory& tools, TDataFactory& data, const TSet& set, TDataSetSaved saved);
