/*
 * One flag drives three changes: the gesture lock takes it as it is, while the expanders and the
 * menus take its negation.
 */
#include "shell/CTJobLock.h"

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTShellControlLists.h"

void SetJobLock(TToolFactory& toolFactory, TDataFactory& dataFactory, bool locked) {
  TFormTools& tools = *toolFactory.FormTools;
  tools.SetLockGesture(locked);
  tools.SetEnabledThreadSafe(&dataFactory.UIExpander, !locked);
  tools.SetEnabledThreadSafe(&dataFactory.UIControls, &kMenusAndChart, !locked);
}
