// gpsbabel reads the same generated NMEA 0183 logs: every wind record must sit at a position and
// time that gpsbabel's track (GGA positions, ZDA dates) has too, and no fix may be missing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "measurements/CTNMEAReader.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/measurements/CTMeasurementsTestSupport.h"

using measurementstest::TReaderRig;

namespace {

std::string Sentence(const std::string& body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char hex[4];
  std::snprintf(hex, sizeof hex, "%02X", sum);
  return "$" + body + "*" + hex;
}

// "DDMM.mmmm" (width 2 or 3 for the degrees) and its hemisphere letter.
std::string Coordinate(double degrees, int degreeDigits, char positive, char negative) {
  const double magnitude = std::fabs(degrees);
  const int whole = static_cast<int>(magnitude);
  const double minutes = (magnitude - whole) * 60.0;
  char text[32];
  std::snprintf(text, sizeof text, "%0*d%07.4f,%c", degreeDigits, whole, minutes,
                degrees < 0 ? negative : positive);
  return text;
}

struct TFix {
  TDateTime DateTime;
  double LatDeg, LonDeg;
};

// The position sentence of a cycle: GGA (no fix: quality 0) or GLL (no fix: status V).
std::string PositionSentence(bool gll, const char* time, double lat, double lon, bool fix) {
  const std::string latLon = Coordinate(lat, 2, 'N', 'S') + "," + Coordinate(lon, 3, 'E', 'W');
  if (gll) return Sentence("GPGLL," + latLon + "," + time + (fix ? ",A,A" : ",V,N"));
  return Sentence(std::string("GPGGA,") + time + "," + latLon + (fix ? ",1" : ",0") +
                  ",08,0.9,5.0,M,46.9,M,,");
}

// A log of cycles ZDA, position, MWD two seconds apart across midnight, over both hemispheres;
// some position sentences carry a wrong check sum and some report no fix.
std::string GenerateLog(int cycles, bool gll) {
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % 100000 / 100000.0;
  };
  std::ostringstream log;
  const TDateTime start = EncodeDate(2021, 3, 4) + EncodeTime(23, 50, 0, 0);
  for (int i = 0; i < cycles; ++i) {
    uint16_t year, month, day, hour, minute, second, ms;
    DecodeDateTime(start + i * 2.0 / 86400.0, year, month, day, hour, minute, second, ms);
    char time[32], zda[96];
    std::snprintf(time, sizeof time, "%02d%02d%02d.00", hour, minute, second);
    std::snprintf(zda, sizeof zda, "GPZDA,%s,%02d,%02d,%04d,00,00", time, day, month, year);
    const double lat = (next() - 0.5) * 160.0;
    const double lon = (next() - 0.5) * 358.0;
    std::string position = PositionSentence(gll, time, lat, lon, i % 11 != 5);
    if (i % 7 == 3) {
      const bool sumIsZero = position.substr(position.size() - 2) == "00";
      position.replace(position.size() - 2, 2, sumIsZero ? "11" : "00");
    }
    char mwd[128];
    std::snprintf(mwd, sizeof mwd, "WIMWD,%.1f,T,%.1f,M,%.1f,N,%.1f,M", next() * 359, 0.0,
                  1 + next() * 30, 0.0);
    log << Sentence(zda) << "\r\n" << position << "\r\n" << Sentence(mwd) << "\r\n";
  }
  return log.str();
}

// The track points of gpsbabel's unicsv output (columns by header name).
std::vector<TFix> ReadUnicsv(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> names;
  for (std::istringstream header(line); std::getline(header, line, ',');) {
    names.push_back(Trim(line));
  }
  const auto column = [&](const char* name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  const auto lat = column("Latitude"), lon = column("Longitude"), date = column("Date"),
             time = column("Time");
  std::vector<TFix> fixes;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    for (std::istringstream row(Trim(line)); std::getline(row, line, ',');) cells.push_back(line);
    if (cells.size() < names.size()) continue;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::sscanf(cells[date].c_str(), "%d/%d/%d", &y, &mo, &d);
    std::sscanf(cells[time].c_str(), "%d:%d:%d", &h, &mi, &s);
    fixes.push_back({EncodeDate(y, mo, d) + EncodeTime(h, mi, s, 0), std::stod(cells[lat]),
                     std::stod(cells[lon])});
  }
  return fixes;
}

// Our reader and gpsbabel on the same generated log with GGA or GLL positions.
void CompareWithGpsbabel(bool gll) {
  TReaderRig rig;
  const std::string log = rig.File("oracle.nmea");
  const std::string out = rig.File("oracle.csv");
  testsupport::WriteAll(log, GenerateLog(600, gll));
  ASSERT_TRUE(testsupport::RunTool("gpsbabel -t -i nmea -f '" + log + "' -o unicsv -F '" + out +
                                   "' 2>/dev/null"))
      << "gpsbabel is needed for this test (scripts/deps.sh installs it)";
  const std::vector<TFix> expected = ReadUnicsv(testsupport::ReadAll(out));
  ASSERT_GT(expected.size(), 400u);

  TNMEAReader reader(nullptr, rig.ToolFactory);
  int64_t line = 0;
  TListMeasuredWind wind;
  ASSERT_TRUE(reader.ParseWindNMEA("12345678901", log, line, wind));
  EXPECT_EQ(reader.GetSkippedLines(), 600 / 7 + 1);  // the position sentences with a wrong sum
  ASSERT_EQ(wind.size(), expected.size());
  for (std::size_t i = 0; i < wind.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR((wind[i].DateTime - expected[i].DateTime) * 86400.0, 0.0, 1e-3);  // seconds
    // gpsbabel writes 6 decimals of a degree; a 32-bit float of minutes holds about 0.001'.
    EXPECT_NEAR(wind[i].Position.Lat, expected[i].LatDeg * 60.0, 2e-3);  // minutes of arc
    EXPECT_NEAR(wind[i].Position.Lon, expected[i].LonDeg * 60.0, 2e-3);
  }
}

}  // namespace

TEST(CTNMEAReaderGpsbabel, SamePositionsAndTimesAsGpsbabel) {
  for (const bool gll : {false, true}) {
    SCOPED_TRACE(gll ? "GLL" : "GGA");
    CompareWithGpsbabel(gll);
  }
}
