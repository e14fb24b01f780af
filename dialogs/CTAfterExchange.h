#pragma once
// The step the measurement and track managers take after starting a cloud exchange: wait for
// its end on the task pool, then refresh the dialog on the UI thread when it went well.
#include "platform/rtl/Tasks.h"
#include "platform/rtl/System.h"

class TInterfaceCloud;
class TPackageCloud;

/// A task that waits for the end of the exchange started last (the facade's TaskEndCloud; none
/// when nothing started), runs refresh on the UI thread unless request's Error is set, and then,
/// whatever happened, always on the task.
ITask RunAfterExchange(TPackageCloud& cloud, const TInterfaceCloud& request, TProc refresh,
                       TProc always = {});
