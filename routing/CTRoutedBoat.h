#pragma once
// The boat an engine routes and where its messages go. A routing run routes its boats side by
// side, each on a thread of its own: there a TRoutedBoat names the thread's boat and message,
// which the engines read and write through it in place of the routing state's IndexBoat and
// ErrorMessage, shared by all. Outside a scope (the printer, the bowline, a single engine in a
// test) it falls back to the routing state.
#include <cstdint>
#include <string>

class TInterfaceRouting;

/// What a leg's routing leaves in the message, the same texts from every engine.
inline constexpr const char* MessageLowVMG = "Error: Low VMG";
inline constexpr const char* MessageLowVMGWarning = "Warning: Low VMG";
inline constexpr const char* MessageInvalidBoatSpeed = "Error: Invalid boat speed";
inline constexpr const char* MessageInvalidPolars = "Invalid polars";
inline constexpr const char* MessageGridExceedsLimits = "Error: Grid exceeds limits";
inline constexpr const char* MessageLegDistanceShort = "Leg distance short";
inline constexpr const char* MessageIrregularConditions = "Error: Irregular conditions";

/// A boat's own message, started empty, and whether one of its errors replaced what it held
/// rather than only filling it while empty.
struct TBoatMessage {
  std::string Text;
  bool Replaces = false;

  /// The run's message after this boat's, as if the boats had written into it one after the
  /// other: a replacing message wins, another only fills an empty one.
  void MergeInto(std::string& runMessage) const;
};

class TRoutedBoat {
 public:
  /// For the calling thread, until the scope ends: boat is routed and messages go to message.
  TRoutedBoat(int32_t boat, TBoatMessage& message);
  ~TRoutedBoat();
  TRoutedBoat(const TRoutedBoat&) = delete;
  TRoutedBoat& operator=(const TRoutedBoat&) = delete;

  /// The boat the calling thread routes.
  static int32_t Of(const TInterfaceRouting& routing);
  /// The message the calling thread's routing writes.
  static std::string& Message(TInterfaceRouting& routing);
  /// An error that replaces whatever the message held.
  static void ReplaceMessage(TInterfaceRouting& routing, const std::string& text);
  /// A message written only into an empty one: an earlier message stays.
  static void FillMessage(TInterfaceRouting& routing, const char* text);

 private:
  const TRoutedBoat* outer_;
  int32_t boat_;
  TBoatMessage& message_;
};
