/*
 * Creates the track reader with the tool factory it is given.
 */
#include "measurements/CTTasksToolsData.h"

TTasksToolsData::TTasksToolsData(TToolFactory& toolFactory)
    : TrackReader(std::make_unique<TTrackReader>(toolFactory)), ToolFactory(toolFactory) {}

TTasksToolsData::~TTasksToolsData() = default;
