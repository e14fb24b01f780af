/*
 * Follows a job's life through a shared token.
 */
#include "dialogs/CTTrackedDialogJob.h"

#include "platform/rtl/Dispatcher.h"

std::shared_ptr<const void> TDialogJobTracker::NewToken() {
  // The value 0 carries nothing; only the token's lifetime counts.
  auto token = std::make_shared<const int>(0);
  token_ = token;
  return token;
}

void TDialogJobTracker::WaitUntilEnded() const {
  TDispatcher::RunUntil([this] { return !Running(); });
}
