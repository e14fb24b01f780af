/*
 * Keeps a per-thread pointer to the innermost TRoutedBoat scope; the static methods look there
 * first and use the routing state when it is null.
 */
#include "routing/CTRoutedBoat.h"

#include "data/CTInterfaceRouting.h"

namespace {

thread_local const TRoutedBoat* routedBoat = nullptr;

}  // namespace

void TBoatMessage::MergeInto(std::string& runMessage) const {
  // An empty text changes nothing, even with Replaces set.
  if (!Text.empty() && (Replaces || runMessage.empty())) runMessage = Text;
}

TRoutedBoat::TRoutedBoat(int32_t boat, TBoatMessage& message)
    : outer_(routedBoat), boat_(boat), message_(message) {
  routedBoat = this;
}

// Restores the enclosing scope, so nested scopes must end in reverse order on the thread that
// opened them.
TRoutedBoat::~TRoutedBoat() { routedBoat = outer_; }

int32_t TRoutedBoat::Of(const TInterfaceRouting& routing) {
  return routedBoat ? routedBoat->boat_ : routing.IndexBoat;
}

std::string& TRoutedBoat::Message(TInterfaceRouting& routing) {
  return routedBoat ? routedBoat->message_.Text : routing.ErrorMessage;
}

void TRoutedBoat::ReplaceMessage(TInterfaceRouting& routing, const std::string& text) {
  Message(routing) = text;
  if (routedBoat) routedBoat->message_.Replaces = true;
}

void TRoutedBoat::FillMessage(TInterfaceRouting& routing, const char* text) {
  std::string& message = Message(routing);
  if (message.empty()) message = text;
}
