#pragma once
// A GRIB reader with its tools and the dialog controls it writes to, and the goldens that
// eccodes made for the fixtures (tests/fixtures/grib/make_fixtures.py).
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/CTCube2D.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "sources/CTGRIB.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/TestSupport.h"

namespace gribtest {

/// The reader and a dialog's control list: progress bars at 6 and 8, message edit at 10,
/// preview grid at 11.
struct TGRIBRig {
  datatest::TTestDocuments documents;
  TToolFactory tools{nullptr, nullptr};
  TGRIB grib{&tools};
  TProgressBar previewBar;
  TProgressBar readBar;
  TEdit message;
  TTMSFMXGrid grid;
  TObjectList ui = TObjectList(12, nullptr);

  TGRIBRig() {
    tools.FormTools->UnlockUI();
    ui[TGRIB::EntryProgressPreview] = &previewBar;
    ui[TGRIB::EntryProgressRead] = &readBar;
    ui[TGRIB::EntryMessage] = &message;
    ui[TGRIB::EntryGrid] = &grid;
    grid.SetColumnCount(2);
    grid.SetRowCount(12);
  }
};

inline std::string FixtureGRIB(const std::string& name) {
  return testsupport::FixturePath("grib/" + name + ".grb");
}

/// One decoded point of eccodes: degrees and the value in the file's unit (m/s).
struct TGoldenPoint {
  double Lat = 0.0;
  double Lon = 0.0;
  double Value = 0.0;
};

/// One message as eccodes sees it.
struct TGoldenMessage {
  int32_t Number = 0;
  int32_t Param = 0;
  int32_t LevelType = 0;
  int32_t Level = 0;
  int64_t Date = 0;  ///< yyyymmdd
  int32_t Time = 0;  ///< hhmm
  int64_t StepS = 0;
  std::vector<TGoldenPoint> Points;

  /// Valid time in whole seconds since the date-time epoch.
  int64_t ValidS() const {
    const TDateTime day =
        EncodeDate(static_cast<int>(Date / 10000), static_cast<int>(Date / 100 % 100),
                   static_cast<int>(Date % 100));
    return static_cast<int64_t>(day) * 86400 + (Time / 100) * 3600 + (Time % 100) * 60 + StepS;
  }
};

inline std::vector<TGoldenMessage> ReadGolden(const std::string& name) {
  std::ifstream in(testsupport::FixturePath("grib/" + name + ".txt"));
  std::vector<TGoldenMessage> messages;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    if (line.rfind("message", 0) == 0) {
      TGoldenMessage m;
      std::string key, step, ignore;
      words >> key >> m.Number >> key >> m.Param >> key >> m.LevelType >> key >> m.Level >> key >>
          m.Date >> key >> m.Time >> key >> step;
      m.StepS = step == "?" ? -1 : std::stoll(step);
      messages.push_back(m);
      continue;
    }
    TGoldenPoint p;
    words >> p.Lat >> p.Lon >> p.Value;
    messages.back().Points.push_back(p);
  }
  return messages;
}

/// The u and v messages of one valid time.
struct TExpectedField {
  const TGoldenMessage* U = nullptr;
  const TGoldenMessage* V = nullptr;
};

/// What the reader should keep: per valid time the first u and the first v message of the
/// parameter kind, leaving out the messages named skipped, and only times with both.
inline std::map<int64_t, TExpectedField> ExpectedFields(const std::vector<TGoldenMessage>& golden,
                                                        int32_t parm,
                                                        const std::set<int32_t>& skipped) {
  const int32_t u = parm == 1 ? 33 : 49;
  const int32_t v = parm == 1 ? 34 : 50;
  std::map<int64_t, TExpectedField> fields;
  for (const TGoldenMessage& m : golden) {
    if (skipped.count(m.Number) != 0 || (m.Param != u && m.Param != v)) continue;
    TExpectedField& field = fields[m.ValidS()];
    const TGoldenMessage*& slot = m.Param == u ? field.U : field.V;
    if (slot == nullptr) slot = &m;
  }
  std::erase_if(fields, [](const auto& entry) { return !entry.second.U || !entry.second.V; });
  return fields;
}

}  // namespace gribtest
