#pragma once
// The boat an engine routes and where its messages go. A routing run routes its boats side by
// side, each on a thread of its own: there a TRoutedBoat names the thread's boat and message,
// which the engines read through Of and Message in place of the routing state's IndexBoat and
// ErrorMessage, shared by all. Outside a scope (the printer, the bowline, a single engine in a
// test) both fall back to the routing state.
#include <cstdint>
#include <string>

class TInterfaceRouting;

class TRoutedBoat {
 public:
  /// For the calling thread, until the scope ends: boat is routed and messages go to message.
  TRoutedBoat(int32_t boat, std::string& message);
  ~TRoutedBoat();
  TRoutedBoat(const TRoutedBoat&) = delete;
  TRoutedBoat& operator=(const TRoutedBoat&) = delete;

  /// The boat the calling thread routes.
  static int32_t Of(const TInterfaceRouting& routing);
  /// The message the calling thread's routing writes.
  static std::string& Message(TInterfaceRouting& routing);
  /// The run's message after a boat's: a boat whose message replaces (its own errors) wins,
  /// otherwise its message only fills an empty one, as if the boats had run one after the other
  /// on the run's message. boatMessage is the boat's own, started empty.
  static void Merge(std::string& runMessage, const std::string& boatMessage);

 private:
  const TRoutedBoat* outer_;
  int32_t boat_;
  std::string& message_;
};
