#pragma once
// The base of every job: a worker thread that a UI handler starts to load, rebuild or recompute
// data. While it runs the player is paused; when its work is done its end handler refreshes the
// main window on the UI thread and lets the player move again.
#include <memory>

#include "platform/rtl/Threads.h"

class TDataFactory;
class TFormBundleTools;
class TPackageFactory;
class TRoutingFactory;
class TToolFactory;

/// A job. Construct it with TThread::Create<TJob>(...): the constructor takes the job's inputs on
/// the UI thread, then the thread starts and frees itself after its end handler. Execute
/// disables the controls it needs and never reads a control; CustomOnTerminate re-enables them
/// and shows the results.
class TSuperThread : public TThread {
 public:
  /// Pauses the player (PlayerEnabled false), hooks DoOnTerminate, sets FreeOnTerminate, stores
  /// the references and creates the job's data bundle.
  TSuperThread(TToolFactory& toolFactory, TPackageFactory& packageFactory,
               TDataFactory& dataFactory, TRoutingFactory& routingFactory);
  ~TSuperThread() override;

  /// The end handler, on the UI thread after Execute has returned or raised: CustomOnTerminate,
  /// the chart redrawn at once, the bundle's SetData, SetJumbosBoatList, SetBoatData,
  /// SetRoutingData and SetStripData, the boat-value strip charts; then, whatever failed before,
  /// the routing buttons enabled and the player let go. The first failure of these steps, else
  /// the exception that ended Execute, then goes to the dispatcher's exception handler.
  void DoOnTerminate(TObject* sender);

  /// For the copy jobs: locks the chart gestures and disables every expander, the main menus
  /// and the chart image; FormEnableUI does the reverse.
  void FormDisableUI();
  void FormEnableUI();
  /// The bundle's PrepareXJumbos and SetXJumbosParmList.
  void PrepareXJumbos();
  void PrepareXJumbosParmList();

  std::unique_ptr<TFormBundleTools> FormBundleTools;
  TToolFactory& ToolFactory;
  TDataFactory& DataFactory;
  TPackageFactory& PackageFactory;
  TRoutingFactory& RoutingFactory;

 protected:
  /// The job's own end step, on the UI thread, before the common refresh.
  virtual void CustomOnTerminate() = 0;
  /// Disables or enables the three routing buttons (handed to the UI thread).
  void SetRoutingButtonsEnabled(bool enabled);
  /// The main window's routing buttons off, any chart edit ended, the routing reset.
  void BeginFieldChange();

 private:
  void RefreshMainWindow();
};
