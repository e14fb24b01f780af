/*
 * Defers a dialog's follow-up work to a pool task, which keeps the calling thread free.
 */
#include "dialogs/CTAfterExchange.h"

#include <utility>

#include "cloud/CTPackageCloud.h"
#include "platform/rtl/Threads.h"

ITask RunAfterExchange(TPackageCloud& cloud, const TInterfaceCloud& request, TProc refresh,
                       TProc always) {
  ITask endCloud = cloud.TaskEndCloud;
  // request is captured by reference and read after the wait, so it must outlive the task.
  return TTask::Run([endCloud, &request, refresh = std::move(refresh),
                     always = std::move(always)] {
    if (endCloud) endCloud->Wait();
    if (!request.Error.load()) TThread::Synchronize(nullptr, refresh);
    if (always) always();
  });
}
