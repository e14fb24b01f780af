#include "data/CTInterfaceMap.h"

#include <gtest/gtest.h>

namespace {

struct TChartNameCase {
  const char* MapFileName;
  const char* ChartName;
};

// Worked out by hand: the part after the last "/", up to its last ".".
const TChartNameCase kChartNameCases[] = {
    {"Havnholm.map", "Havnholm"},
    {"Bay.MAP", "Bay"},  // a chart delivered in capitals
    {"Solent.mop", "Solent"},  // an open-water area
    {"St.Malo.map", "St.Malo"},  // only the last dot starts the extension
    {"Maps/Kiel.map", "Kiel"},  // a folder in a hand-edited settings line
    {"Old.dir/Bay", "Bay"},  // a dot in the folder is no extension
    {"Havnholm", "Havnholm"},  // no extension
    {".map", ""},  // no name before the extension
    {"", ""}};  // no chart chosen

TEST(CTInterfaceMap, ChartNameIsTheFileNameWithoutFolderAndExtension) {
  TInterfaceMap map(0);
  for (const TChartNameCase& c : kChartNameCases) {
    SCOPED_TRACE(c.MapFileName);
    map.MapFileName = c.MapFileName;
    EXPECT_EQ(map.GetChartName(), c.ChartName);
  }
}

}  // namespace
