#pragma once
// The files of a buoy's hot folder that are safe to read.
#include <string>

#include "core/CTTypes.h"

/// Full paths of the folder's files with the extension (letter case ignored), sorted by name,
/// without the one named hotFile, which the buoy's software may still be writing. Empty for a
/// missing folder.
TListString GetHotFolderFiles(const std::string& hotFolder, const std::string& extension,
                              const std::string& hotFile);
