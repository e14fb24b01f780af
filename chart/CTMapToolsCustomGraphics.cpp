#include "chart/CTMapToolsCustomGraphics.h"

TMapToolsCustomGraphics::TMapToolsCustomGraphics() = default;

TMapToolsCustomGraphics::~TMapToolsCustomGraphics() = default;
