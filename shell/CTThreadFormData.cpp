#include "shell/CTThreadFormData.h"

#include <mutex>

void TThreadFormData::Execute() {
  std::lock_guard guard(ThreadCS);
  SetRoutingButtonsEnabled(false);
}
