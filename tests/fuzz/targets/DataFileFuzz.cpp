// The program's sectioned data files (settings, courses, course areas, boundaries, wind events,
// routing results): every section read with each typed reader. A bad line is EConvertError.
#include "data/CTDataFile.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Each reader over the section's lines from the first one on.
using TSectionRead = void (*)(TDataFile&);
const TSectionRead kReads[] = {
    [](TDataFile& f) {
      while (!f.ReadSectionString("").empty()) {
      }
    },
    [](TDataFile& f) {
      for (int i = 0; i < 8; ++i) f.ReadSectionBoolean(false);
    },
    [](TDataFile& f) {
      for (int i = 0; i < 8; ++i) f.ReadSectionInteger(0);
    },
    [](TDataFile& f) {
      for (int i = 0; i < 8; ++i) f.ReadSectionSingle(0.0f);
    },
    [](TDataFile& f) {
      f.ReadSectionDate(0.0);
      f.ReadSectionTime(0.0);
      f.ReadSectionDateTime(0.0);
    },
    [](TDataFile& f) {
      f.ReadSectionMinutes();
      f.ReadSectionPolar();
    },
    [](TDataFile& f) {
      std::vector<int32_t> values;
      f.ReadSectionArrayInteger(values, "0;0;0;0;0;0;0;0");
    },
    [](TDataFile& f) {
      TPatternWind pattern;
      f.ReadListWindEvent(pattern);
    },
    [](TDataFile& f) {
      TTAreasGroup group;
      f.ReadListCourseAreas(group);
    },
    [](TDataFile& f) {
      TBestCourse course;
      f.ReadBestCourse(course);
    },
    [](TDataFile& f) {
      TListBoats boats;
      f.ReadListBoats(boats);
    },
};

void Run(std::string_view bytes) {
  const std::string file = fuzz::WriteDataFile("Fuzz", "data.txt", bytes);
  TDataFile data;
  TStringList sections;
  data.ReadSections(file, sections);
  for (int32_t s = 0; s < sections.Count() && s < 4; ++s) {
    for (const TSectionRead read : kReads) {
      if (!data.ReadSection(file, sections[s])) break;
      try {
        read(data);
      } catch (const EConvertError&) {
      }
    }
  }
  TStringList names;
  data.GetListSections(file, names);
  int32_t owner = 0;
  TListString keys, values;
  data.LoadCoachBoatIDs(file, "12345678901", owner, keys, values);
}

const bool kRegistered = fuzz::Register("datafile", &Run);

}  // namespace
