#pragma once
// The files of a buoy's hot folder that are safe to read.
#include <string>

#include "core/CTTypes.h"

/// Full paths of the folder's files with the extension (letter case ignored), sorted by name,
/// without the one named hotFile, which the buoy's software may still be writing. Empty for a
/// missing folder.
TListString GetHotFolderFiles(const std::string& hotFolder, const std::string& extension,
                              const std::string& hotFile);

/// Clears list and reads every file GetHotFolderFiles gives into it with readFile(fileName, list),
/// which says whether it read the file. True when any file was read.
template <class TList, class TReadFile>
bool ReadHotFolderFiles(const std::string& hotFolder, const std::string& extension,
                        const std::string& hotFile, TList& list, TReadFile readFile) {
  list.clear();
  bool anyRead = false;
  for (const std::string& file : GetHotFolderFiles(hotFolder, extension, hotFile)) {
    anyRead = readFile(file, list) || anyRead;
  }
  return anyRead;
}
