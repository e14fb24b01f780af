#pragma once
// Whether the dialogs' cloud account is in an exchange now: its progress text then stays.
#include "cloud/CTPackageCloud.h"
#include "data/CTInterfaceCloud.h"

/// True while the cloud runs an exchange with the account of request.
inline bool ExchangeRunning(const TPackageCloud* cloud, const TInterfaceCloud& request) {
  return cloud != nullptr && cloud->CloudBusy.load() && cloud->CloudServer.load() == request.Server;
}
