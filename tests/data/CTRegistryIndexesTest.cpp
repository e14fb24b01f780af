/*
 * Checks the tables that tie the numeric positions of the main window's controls to their names.
 * First each registry is walked to prove that its entries are numbered without gaps and named
 * without repeats; then single landmarks pin names to known positions. The second step is needed
 * because a table with two names swapped would still pass the first.
 */
#include "data/CTRegistryIndexes.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>

namespace {

struct TRegistryCase {
  std::string_view Registry;
  std::span<const TRegistryEntry> Order;
  size_t Count;  // controls the main window registers there
};

// The counts are written out by hand, so an entry lost or added in an order table is noticed even
// when the numbering is still consistent.
const TRegistryCase kRegistries[] = {
    {"UIMobile", kUIMobileOrder, 2},       {"UIExpander", kUIExpanderOrder, 25},
    {"UILayout", kUILayoutOrder, 14},      {"UIControls", kUIControlsOrder, 134},
    {"UIJumbos", kUIJumbosOrder, 29},      {"UIXJumbos", kUIXJumbosOrder, 68},
    {"UITimeShift", kUITimeShiftOrder, 20}};

TEST(CTRegistryIndexes, EveryNamedPositionIsItsPlaceInTheRegistrationOrder) {
  for (const auto& registry : kRegistries) {
    SCOPED_TRACE(std::string(registry.Registry));
    // Stops the whole case on a wrong length, because one extra or missing entry would shift the
    // positions after it and bury the cause.
    ASSERT_EQ(registry.Order.size(), registry.Count);
    std::set<std::string_view> names;
    for (size_t i = 0; i < registry.Order.size(); ++i) {
      EXPECT_EQ(registry.Order[i].Index, static_cast<int32_t>(i)) << registry.Order[i].Name;
      // Inserting into the set reports false for a name already present, so a duplicate fails at
      // its second place.
      EXPECT_TRUE(names.insert(registry.Order[i].Name).second) << registry.Order[i].Name;
    }
  }
}

// A position and the name expected there. The index is either a plain number or one of the named
// constants, which checks those constants as well.
struct TNamedPosition {
  std::span<const TRegistryEntry> Order;
  int32_t Index;
  std::string_view Name;
};

// Landmarks of the main window's registration lists, as its set-up registers them.
const TNamedPosition kLandmarks[] = {
    {kUIMobileOrder, UIMobileIndex::Layout_AppStart, "Layout_AppStart"},
    {kUIExpanderOrder, 0, "Expander_BoatSelection"},
    {kUIExpanderOrder, 24, "Expander_XJumbos"},
    {kUILayoutOrder, 0, "Layout_RoutingBoat2"},
    {kUILayoutOrder, 13, "Layout_SynthCurrents"},
    {kUIControlsOrder, 0, "Image_Map"},
    {kUIControlsOrder, 5, "Label_Magnetic"},  // given fourth, registered sixth
    {kUIControlsOrder, 21, "SpeedButton_Boat4"},
    {kUIControlsOrder, 79, "ProgressBar_RoutingBoat1"},
    {kUIControlsOrder, 84, "Button_RoutingLeg"},
    {kUIControlsOrder, 130, "TMSFMXGrid_LeaderBoard"},
    {kUIControlsOrder, 133, "ComboBox_BoatSizeTracks"},
    {kUIJumbosOrder, 11, "ComboBox_BoatRgt"},
    {kUIJumbosOrder, 21, "Label_BLPRgt"},
    {kUIJumbosOrder, 28, "Label_StripXJumbosTimeToValue"},
    {kUIXJumbosOrder, UIXJumbosIndex::LeftUnits, "Label_XL0Unit"},
    {kUIXJumbosOrder, UIXJumbosIndex::LeftValues + 9, "Label_XL9"},
    {kUIXJumbosOrder, UIXJumbosIndex::LeftRows, "ListBoxItem_XL0"},
    {kUIXJumbosOrder, UIXJumbosIndex::RightUnits, "Label_XR0Unit"},
    {kUIXJumbosOrder, UIXJumbosIndex::RightValues, "Label_XR0"},
    {kUIXJumbosOrder, UIXJumbosIndex::RightRows + 9, "ListBoxItem_XR9"},
    {kUIXJumbosOrder, 60, "ComboBox_XBoatL"},
    {kUIXJumbosOrder, 67, "ComboBox_StripXJumboR2"},
    {kUITimeShiftOrder, 0, "Button_M30"},
    {kUITimeShiftOrder, 10, "Button_P30"},
    {kUITimeShiftOrder, 19, "Button_PS1"}};

TEST(CTRegistryIndexes, LandmarksSitWhereTheMainWindowRegistersThem) {
  for (const auto& landmark : kLandmarks) {
    SCOPED_TRACE(std::string(landmark.Name));
    // A negative index turns into a huge number in the cast, so this one check guards both ends
    // before the element is read.
    ASSERT_LT(static_cast<size_t>(landmark.Index), landmark.Order.size());
    EXPECT_EQ(landmark.Order[static_cast<size_t>(landmark.Index)].Name, landmark.Name);
  }
}

// The extra panel's controls lie in runs of ten, so a row is reached as the start of a run plus 0
// to 9, as in LeftValues + 9 for "Label_XL9". The differences prove that the next run starts right
// after the tenth entry: RightUnits follows LeftRows directly, and the combo boxes follow
// RightRows.
TEST(CTRegistryIndexes, ExtraPanelRunsAreTenLong) {
  EXPECT_EQ(UIXJumbosIndex::RunLength, 10);
  EXPECT_EQ(UIXJumbosIndex::LeftValues - UIXJumbosIndex::LeftUnits, UIXJumbosIndex::RunLength);
  EXPECT_EQ(UIXJumbosIndex::RightUnits - UIXJumbosIndex::LeftRows, UIXJumbosIndex::RunLength);
  EXPECT_EQ(UIXJumbosIndex::ComboBox_XBoatL - UIXJumbosIndex::RightRows, UIXJumbosIndex::RunLength);
}

}  // namespace
