#include "dialogs/CTCurrentJob.h"

#include <mutex>

#include "data/CTDataFactory.h"

void TCurrentJob::SetIndexCurrent(int32_t source) {
  std::lock_guard guard(DataFactory.SharedStateLock);
  DataFactory.InterfaceRouting.IndexCurrent[static_cast<size_t>(Boat)] = source;
}
