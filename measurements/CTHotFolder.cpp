/*
 * Lists a folder's files by extension, leaving out the one whose name without its path equals
 * hotFile, letter case included.
 */
#include "measurements/CTHotFolder.h"

#include <algorithm>

#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

TListString GetHotFolderFiles(const std::string& hotFolder, const std::string& extension,
                              const std::string& hotFile) {
  TListString files = GetFiles(hotFolder, "*." + extension);
  std::erase_if(files, [&](const std::string& file) { return ExtractFileName(file) == hotFile; });
  return files;
}
