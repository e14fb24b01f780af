#pragma once
// The lists of registered controls that jobs, start-up tasks and the start-up load switch on and
// off together.
#include "core/CTTypes.h"
#include "data/CTRegistryIndexes.h"

/// The three routing buttons of `UIControls`: disabled while a job or a start-up chain runs.
inline const TListInteger kRoutingButtons = {UIControlsIndex::Button_RoutingLeg,
                                             UIControlsIndex::Button_RoutingAll,
                                             UIControlsIndex::Button_RoutingClr};

/// The main menus and the chart image of `UIControls`: disabled with every expander while the
/// program starts and while a copy job runs.
inline const TListInteger kMenusAndChart = {
    UIControlsIndex::MenuItem_Settings,  UIControlsIndex::MenuItem_DateTime,
    UIControlsIndex::MenuItem_Locations, UIControlsIndex::MenuItem_Routing,
    UIControlsIndex::MenuItem_Current,   UIControlsIndex::MenuItem_Wind,
    UIControlsIndex::MenuItem_Tracks,    UIControlsIndex::MenuItem_Boats,
    UIControlsIndex::MenuItem_Printing,  UIControlsIndex::Image_Map};
