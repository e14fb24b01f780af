#pragma once
// A dialog's job that the dialog can see running. The job holds a token for as long as it
// lives; the dialog keeps only a weak reference, so a timer tick or a handler skips its own
// start while the previous job of the same kind still runs, and no job has to call back into
// the dialog when it ends.
#include <memory>
#include <utility>

#include "dialogs/CTDialogJob.h"
#include "shell/CFormMaster.h"

/// Tells whether the job started last through it still lives. UI thread only.
class TDialogJobTracker {
 public:
  bool Running() const { return !token_.expired(); }
  /// Serves the UI thread's hand-overs until the job has ended.
  void WaitUntilEnded() const;
  /// A token for a new job; Running is true until the job has dropped it.
  std::shared_ptr<const void> NewToken();

 private:
  std::weak_ptr<const void> token_;
};

/// A job of another unit (made with a control list and the four factories) that keeps the
/// tracker's token until it is freed.
template <class TJob>
class TTracked : public TJob {
 public:
  TTracked(std::shared_ptr<const void> token, TControlRegistry* uiCustom, TToolFactory& toolFactory,
           TPackageFactory& packageFactory, TDataFactory& dataFactory,
           TRoutingFactory& routingFactory)
      : TJob(uiCustom, toolFactory, packageFactory, dataFactory, routingFactory),
        token_(std::move(token)) {}

 private:
  std::shared_ptr<const void> token_;
};

/// A dialog job that keeps its tracker's token until it is freed.
using TTrackedDialogJob = TTracked<TDialogJob>;

/// Starts a TJob of form with its control list unless the tracker's previous job still runs (a
/// timer tick skips its turn so). Gives whether it started. UI thread only.
template <class TJob>
bool StartTrackedJobUnlessRunning(TDialogJobTracker& tracker, TForm_Master& form,
                                  TControlRegistry* uiCustom) {
  if (tracker.Running()) return false;
  TThread::Create<TJob>(tracker.NewToken(), uiCustom, *form.ToolFactory, *form.PackageFactory,
                        *form.DataFactory, *form.RoutingFactory);
  return true;
}

/// Starts a TJob of form with its control list once the tracker's previous job has ended,
/// serving the UI thread's hand-overs meanwhile (a user's change is never dropped). UI thread
/// only.
template <class TJob>
void StartTrackedJob(TDialogJobTracker& tracker, TForm_Master& form, TControlRegistry* uiCustom) {
  tracker.WaitUntilEnded();
  StartTrackedJobUnlessRunning<TJob>(tracker, form, uiCustom);
}
