#pragma once
// What the sample data root (sample/ of the repository) holds, for its generator and for the
// tests that start the program on it.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/CTConstants.h"
#include "platform/rtl/DateUtils.h"

namespace sample {

/// The race day: 15 June 2024, the day of the sample's GRIB wind file.
inline constexpr int kYear = 2024;
inline constexpr const char* kChart = "Havnholm.map";
inline constexpr const char* kGribFile = "Havnholm_20240615.grb";
/// The four boats' polars, boat 1 first: the golden ORC polar and three boats built from it
/// (faster and higher-pointing, a light-air boat, a slower cruiser with wider angles), so that
/// the four routes differ.
inline constexpr const char* kPolarNames[] = {"Golden", "Arrow", "Breeze", "Cruiser"};
/// Boat 1's polar, the one the main window shows at start.
inline constexpr const char* kPolarName = kPolarNames[0];
inline constexpr const char* kOwnerKey = "10000000001";
/// The course layout: simple beat and run.
inline constexpr int32_t kCourseType = CourseSimpleBeatRun;
/// Every course layout the sample stores, the shown one last.
inline constexpr int32_t kCourseLayouts[] = {CourseSpecialBeat, CourseSpecialRun, CourseBeatRun,
                                             CourseTriangle,    CourseTrapezoid,  kCourseType};
/// The static wind every boat starts with: knots, and degrees it comes from.
inline constexpr float kWindKn = 12.0f;
inline constexpr float kWindFromDeg = 270.0f;
/// The coach-boat list of the data root: the user's own entry, under the owner key and name
/// the program gives a user without a list, so that the data sets the user saves have an
/// owner key to be named with.
inline constexpr const char* kCoachBoats = "Coachboats.txt";
/// The folders of the data root that the sample fills.
inline const std::string kFolders[] = {"Maps", "Tides", "Polars", "GRIBWind"};

/// The sample data root of the repository.
inline std::string Root() { return std::string(GYB_FIXTURES_DIR) + "/../../sample/"; }
/// Makes the data root dataRoot and copies the sample data root into it.
inline void CopyInto(const std::string& dataRoot) {
  std::filesystem::create_directories(dataRoot);
  std::filesystem::copy(Root(), dataRoot, std::filesystem::copy_options::recursive);
}

/// The chart's view in the main window as it opens, at the window's own size whatever the
/// screen's: the program lays the shown course out in it when it starts, so the sample's courses
/// are laid out, and the chart zoomed to the course, in it as well.
inline constexpr float kChartViewWidth = 1070.0f;
inline constexpr float kChartViewHeight = 801.0f;

/// The shown time at start: 12:00 UTC of the race day.
inline TDateTime StartGMT() { return EncodeDateTime(kYear, 6, 15, 12, 0, 0, 0); }

}  // namespace sample
