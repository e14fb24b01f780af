#include "routing/CTRoutedBoat.h"

#include <array>
#include <string_view>

#include "data/CTInterfaceRouting.h"

namespace {

thread_local const TRoutedBoat* routedBoat = nullptr;

// The messages a routing writes over whatever the message held: the others only fill an empty
// one. A boat whose own message (started empty) begins with one of them replaced the run's.
constexpr std::array<std::string_view, 6> kReplacingMessages = {
    "Error: Irregular conditions", "Error: Wind shifts>45 deg", "Error: Course is not Beat",
    "Error: Course is not Run",    "Polars not found boat",     "No wind"};

}  // namespace

TRoutedBoat::TRoutedBoat(int32_t boat, std::string& message)
    : outer_(routedBoat), boat_(boat), message_(message) {
  routedBoat = this;
}

TRoutedBoat::~TRoutedBoat() { routedBoat = outer_; }

int32_t TRoutedBoat::Of(const TInterfaceRouting& routing) {
  return routedBoat ? routedBoat->boat_ : routing.IndexBoat;
}

std::string& TRoutedBoat::Message(TInterfaceRouting& routing) {
  return routedBoat ? routedBoat->message_ : routing.ErrorMessage;
}

void TRoutedBoat::Merge(std::string& runMessage, const std::string& boatMessage) {
  if (boatMessage.empty()) return;
  bool replaces = runMessage.empty();
  for (const std::string_view replacing : kReplacingMessages)
    replaces = replaces || std::string_view(boatMessage).starts_with(replacing);
  if (replaces) runMessage = boatMessage;
}
