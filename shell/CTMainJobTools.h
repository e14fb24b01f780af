#pragma once
// What several jobs of the main window share: the boats other than the shown one, the sequence
// that places everything at the shown time, and the leg label.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/CTTypes.h"

class TDataFactory;
class TPackageFactory;
class TRoutingFactory;
class TSuperThread;
enum class TFieldSource;

/// Source indexes of a boat's wind (`IndexWind`) and current (`IndexCurrent`).
inline constexpr int32_t kWindStatic = 1;
inline constexpr int32_t kWindGRIB = 2;
inline constexpr int32_t kWindCoachBoat = 3;
inline constexpr int32_t kWindPattern = 4;
inline constexpr int32_t kCurrentNone = 0;
inline constexpr int32_t kCurrentModel = 1;
inline constexpr int32_t kCurrentGRIB = 2;
inline constexpr int32_t kCurrentMeasured = 3;
inline constexpr int32_t kCurrentTracks = 4;
inline constexpr int32_t kCurrentSynthetic = 5;

/// The coach boats' slot of the shown time (chart and panels).
inline constexpr int32_t kCoachBoatsShownTime = 0;

/// The boats 0..3 other than shown, in index order.
std::vector<int32_t> OtherBoats(int32_t shown);
/// The shown boat as an index into the per-boat lists.
size_t ShownBoat(const TDataFactory& data);
/// Whether the loaded chart is an open-water area (".mop").
bool IsOpenWaters(const TDataFactory& data);

/// What every copy to the other boats starts with: the job's controls off, the chart edits
/// ended, the routing reset.
void BeginCopyToOtherBoats(TSuperThread& job);
/// The guard of a source's copy: whether sources (IndexWind or IndexCurrent) gives the shown boat
/// source; if so, the copy begins (BeginCopyToOtherBoats).
bool BeginCopyOfSource(TSuperThread& job, const TListBoatInteger& sources, int32_t source);
/// Each other boat in index order gets source in sources, then copy(shown, other) its data of
/// the source, then field made its active one on the chart.
void CopySourceToOtherBoats(TSuperThread& job, TListBoatInteger& sources, int32_t source,
                            TFieldSource field,
                            const std::function<void(size_t shown, size_t other)>& copy);
/// Coach boats at the shown local time, the filtered tracks, the coach boats' current filters,
/// every field at the shown time, the routed and the tracked boats placed, the bowline routing.
void PlaceAtShownTime(TSuperThread& job);
/// The same for a job that is no TSuperThread (the player).
void PlaceAtShownTime(TPackageFactory& p, TDataFactory& d, TRoutingFactory& routing);
/// `Label_Leg` shows the shown leg.
void ShowLeg(TSuperThread& job);
