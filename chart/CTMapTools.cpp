#include "chart/CTMapTools.h"

TMapTools::TMapTools() = default;

TMapTools::~TMapTools() = default;
