#include "cloud/CTCloudToolsData.h"

TCloudToolsData::TCloudToolsData(TToolFactory& toolFactory, TPackageFactory* packageFactory,
                                 TDataFactory& dataFactory, TRoutingFactory* routingFactory)
    : Timer(std::make_unique<TTimer>()),
      ToolFactory(toolFactory),
      DataFactory(dataFactory),
      PackageFactory(packageFactory),
      RoutingFactory(routingFactory) {
  // A new timer runs; the watchdog runs only while an exchange does.
  Timer->SetEnabled(false);
}

TCloudToolsData::~TCloudToolsData() = default;
