#include "dialogs/CTTrackedDialogJob.h"

std::shared_ptr<const void> TDialogJobTracker::NewToken() {
  auto token = std::make_shared<const int>(0);
  token_ = token;
  return token;
}
