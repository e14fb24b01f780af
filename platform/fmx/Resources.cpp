/*
 * Turns a resource name into a file path inside one process-wide folder, which a mutex guards so
 * that threads can read it while another changes it.
 */
#include "platform/fmx/Resources.h"

#include <mutex>

#include "platform/fmx/Graphics.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

std::mutex folderMutex;
std::string folderSet;

}  // namespace

std::string ResourceFolder() {
  // The string is returned by value, so the caller's copy outlives the lock.
  std::lock_guard guard(folderMutex);
  return folderSet.empty() ? std::string(GYB_RESOURCE_DIR) : folderSet;
}

void SetResourceFolder(const std::string& folder) {
  std::lock_guard guard(folderMutex);
  folderSet = folder;
}

std::string ResourceFileName(const std::string& name) {
  // Wildcards would let a name match files of other names.
  if (IsValidPathName(name) && name.find_first_of("*?") == std::string::npos) {
    const std::string folder = IncludeTrailingPathDelimiter(ResourceFolder());
    // An exact file name, such as one given with its extension, wins over the search for name.*.
    if (FileExists(folder + name)) return folder + name;
    const std::vector<std::string> files = GetFiles(folder, name + ".*");
    if (!files.empty()) return files.front();
  }
  throw EResNotFound("Resource " + name + " not found");
}

void LoadBitmapFromResource(TBitmap& bitmap, const std::string& name) {
  bitmap.LoadFromFile(ResourceFileName(name));
}
