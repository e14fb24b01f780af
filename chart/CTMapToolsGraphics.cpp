#include "chart/CTMapToolsGraphics.h"

TMapToolsGraphics::TMapToolsGraphics()
    : StartBoat{{0, -17}, {-5, -9}, {-6, -7}, {-6, 11}, {-5, 12}, {5, 12}, {6, 11}, {6, -7}, {5, -9}},
      SailingBoat{{0, -17}, {-1, -15}, {-2, -13}, {-3, -10}, {-4, -7}, {-5, -3}, {-6, 2},
                  {-6, 11}, {-5, 15},  {-4, 17},   {4, 17},   {5, 15},   {6, 11},  {6, 2},
                  {5, -3},  {4, -7},   {3, -10},   {2, -13},  {1, -15}},
      RIB{{-11, 4}, {11, 4}, {12, -1}, {-4, -2}, {-14, -4}} {
  SailingBoat2.reserve(SailingBoat.size());
  for (const TPointF& point : SailingBoat) SailingBoat2.push_back(TPointF{point.X, point.Y + 17});
}

TMapToolsGraphics::~TMapToolsGraphics() = default;
