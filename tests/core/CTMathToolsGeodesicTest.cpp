// Great-circle distance, dead reckoning and the approximate course against GeographicLib's
// GeodSolve on a sphere whose radius is 10800/pi sea miles (one minute of arc = one sea mile),
// so its distances are sea miles and its arc lengths central angles.
#include "core/CTMathTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <sstream>

#include "tests/support/TestSupport.h"

static constexpr long double kRadPerDeg = std::numbers::pi_v<long double> / 180.0L;
static const char* const kSphere = "-e 3437.74677078493914 0";  // radius 10800/pi, flattening 0
static constexpr int kPairs = 10000;

// Runs GeodSolve with options over the lines of input and returns its output lines.
static std::vector<std::string> GeodSolve(const std::string& options, const std::string& input) {
  testsupport::TTempDir dir;
  const std::string inputFile = dir.File("input.txt");
  testsupport::WriteAll(inputFile, input);
  const auto output = testsupport::RunTool("GeodSolve " + options + " " + kSphere +
                                           " -f -p 12 --input-file " + inputFile);
  EXPECT_TRUE(output.has_value()) << "GeodSolve did not run";
  std::vector<std::string> lines;
  std::istringstream text(output.value_or(""));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

static std::vector<long double> Fields(const std::string& line) {
  std::istringstream text(line);
  std::vector<long double> fields;
  for (long double value; text >> value;) fields.push_back(value);
  return fields;
}

static TBogen BogenOfDeg(long double latDeg, long double lonDeg) {
  return {lonDeg * kRadPerDeg, latDeg * kRadPerDeg};
}

// Difference of two longitudes in radians, brought into -pi..pi.
static long double LonDifference(long double a, long double b) {
  return std::remainder(a - b, 2.0L * std::numbers::pi_v<long double>);
}

struct TPair {
  double Lat1, Lon1, Lat2, Lon2;
};

TEST(CTMathToolsGeodesic, DistanceMatchesGeodSolveOnRandomPairs) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> lat(-89.0, 89.0), lon(-180.0, 180.0);
  std::vector<TPair> pairs(kPairs);
  std::ostringstream input;
  input.precision(17);
  for (auto& p : pairs) {
    p = {lat(random), lon(random), lat(random), lon(random)};
    input << p.Lat1 << ' ' << p.Lon1 << ' ' << p.Lat2 << ' ' << p.Lon2 << '\n';
  }
  const auto lines = GeodSolve("-i", input.str());
  ASSERT_EQ(lines.size(), pairs.size());
  long double worst = 0.0L;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const auto f = Fields(lines[i]);  // lat1 lon1 azi1 lat2 lon2 azi2 s12 a12 ...
    ASSERT_GE(f.size(), 8u) << lines[i];
    const long double expectedRad = f[7] * kRadPerDeg;
    const auto& p = pairs[i];
    const long double actual =
        TMathTools::DistanceOfBogenAsRad(BogenOfDeg(p.Lat1, p.Lon1), BogenOfDeg(p.Lat2, p.Lon2));
    worst = std::max(worst, std::fabs(actual - expectedRad));
    ASSERT_NEAR(static_cast<double>(actual), static_cast<double>(expectedRad), 1e-9)
        << lines[i];  // radians
  }
  RecordProperty("WorstDistanceErrorRad", std::to_string(static_cast<double>(worst)));
}

TEST(CTMathToolsGeodesic, DeadReckoningMatchesGeodSolveOnRandomPairs) {
  // Starts within 60 degrees of the equator and ways up to 1500 sea miles keep every path
  // clear of the poles, where the longitude has no meaning.
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> lat(-60.0, 60.0), lon(-180.0, 180.0), course(0.0, 360.0),
      way(0.0, 1500.0);
  struct TStep {
    double Lat, Lon, CourseDeg, WaySm;
  };
  std::vector<TStep> steps(kPairs);
  std::ostringstream input;
  input.precision(17);
  for (auto& s : steps) {
    s = {lat(random), lon(random), course(random), way(random)};
    input << s.Lat << ' ' << s.Lon << ' ' << s.CourseDeg << ' ' << s.WaySm << '\n';
  }
  const auto lines = GeodSolve("", input.str());
  ASSERT_EQ(lines.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const auto f = Fields(lines[i]);  // lat1 lon1 azi1 lat2 lon2 azi2 s12 ...
    ASSERT_GE(f.size(), 5u) << lines[i];
    const auto& s = steps[i];
    const TBogen reached =
        TMathTools::GetOrtWegOrt(BogenOfDeg(s.Lat, s.Lon), {s.WaySm, s.CourseDeg * kRadPerDeg});
    ASSERT_NEAR(static_cast<double>(reached.yRad), static_cast<double>(f[3] * kRadPerDeg), 1e-9)
        << lines[i];
    ASSERT_NEAR(static_cast<double>(LonDifference(reached.xRad, f[4] * kRadPerDeg)), 0.0, 1e-9)
        << lines[i];
  }
}

TEST(CTMathToolsGeodesic, DeadReckoningReducesCoursesOutsideOneTurn) {
  // Courses of 7.0 and -1.0 radians sail as 7.0 - 2pi and 2pi - 1.0.
  struct TCase {
    long double CourseRad, EquivalentDeg;
  };
  const TCase cases[] = {{7.0L, (7.0L - 2.0L * std::numbers::pi_v<long double>) / kRadPerDeg},
                         {-1.0L, (2.0L * std::numbers::pi_v<long double> - 1.0L) / kRadPerDeg},
                         {20.0L, (20.0L - 6.0L * std::numbers::pi_v<long double>) / kRadPerDeg}};
  std::ostringstream input;
  input.precision(19);
  for (const auto& c : cases) input << "50 -4 " << c.EquivalentDeg << " 120\n";
  const auto lines = GeodSolve("", input.str());
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto f = Fields(lines[i]);
    const TBogen reached = TMathTools::GetOrtWegOrt(BogenOfDeg(50, -4), {120, cases[i].CourseRad});
    EXPECT_NEAR(static_cast<double>(reached.yRad), static_cast<double>(f[3] * kRadPerDeg), 1e-9);
    EXPECT_NEAR(static_cast<double>(LonDifference(reached.xRad, f[4] * kRadPerDeg)), 0.0, 1e-9);
  }
}

TEST(CTMathToolsGeodesic, ApproximateCourseIsCloseOnShortLegs) {
  // The course formula measures the east-west arc along the destination's parallel, so it is
  // an approximation; on the legs of a race course (up to 60 sea miles, within 60 degrees of
  // the equator) it stays within half a degree of the true initial course.
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> lat(-60.0, 60.0), lon(-180.0, 180.0), step(-1.0, 1.0);
  std::vector<TPair> pairs(kPairs);
  std::ostringstream input;
  input.precision(17);
  for (auto& p : pairs) {
    p.Lat1 = lat(random);
    p.Lon1 = lon(random);
    p.Lat2 = p.Lat1 + step(random) * 0.7;
    p.Lon2 = p.Lon1 + step(random) * 0.7;
    input << p.Lat1 << ' ' << p.Lon1 << ' ' << p.Lat2 << ' ' << p.Lon2 << '\n';
  }
  const auto lines = GeodSolve("-i", input.str());
  ASSERT_EQ(lines.size(), pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const auto f = Fields(lines[i]);
    const auto& p = pairs[i];
    const long double course =
        TMathTools::AngleOfBogenAsRad(BogenOfDeg(p.Lat1, p.Lon1), BogenOfDeg(p.Lat2, p.Lon2));
    const long double difference = LonDifference(course, f[2] * kRadPerDeg) / kRadPerDeg;
    ASSERT_NEAR(static_cast<double>(difference), 0.0, 0.5) << lines[i];  // degrees
  }
}

TEST(CTMathToolsGeodesic, CourseAcrossTheAntimeridianHeadsTheWayTheLegRuns) {
  // Legs of a mile or two across 180 degrees, their ends as files hold them (east longitudes up
  // to 180, west ones from -180): the leg runs the short way, not round the globe, and its course
  // must not come out mirrored (a leg due east was given as due west).
  const TPair pairs[] = {
      {60, 179.99, 60, -179.99},       {60, 179.99, 60.005, -179.99}, {60, -179.99, 59.995, 179.99},
      {-85, -179.99, -85.005, 179.99}, {0, 180, 0.01, -179.99},       {10, -180, 9.99, 179.99},
      {60, -179.99, 60, 179.99},
  };
  std::ostringstream input;
  input.precision(17);
  for (const TPair& p : pairs)
    input << p.Lat1 << ' ' << p.Lon1 << ' ' << p.Lat2 << ' ' << p.Lon2 << '\n';
  const auto lines = GeodSolve("-i", input.str());
  ASSERT_EQ(lines.size(), std::size(pairs));
  for (std::size_t i = 0; i < std::size(pairs); ++i) {
    const auto f = Fields(lines[i]);
    ASSERT_GE(f.size(), 3u) << lines[i];
    const TPair& p = pairs[i];
    const long double course =
        TMathTools::AngleOfBogenAsRad(BogenOfDeg(p.Lat1, p.Lon1), BogenOfDeg(p.Lat2, p.Lon2));
    const long double difference = LonDifference(course, f[2] * kRadPerDeg) / kRadPerDeg;
    EXPECT_NEAR(static_cast<double>(difference), 0.0, 0.05) << lines[i];  // degrees
  }
}
