#pragma once
// A data disk that refuses one file: the atomic write of every file of one name fails at its
// end, as on a full disk or a read-only data folder, while the other files are written.
#include <atomic>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace shelltest {

/// While it lives, every write of a file named fileName (in any folder, by any thread) fails
/// with the error that disk gives: EFOpenError "Read-only file system" when readOnly, else
/// EWriteError "No space left on device". One at a time.
class TFailingWrite {
 public:
  TFailingWrite(const char* fileName, bool readOnly) {
    failing_ = fileName;
    readOnly_ = readOnly;
    SetBeforeRenameHook(Fail);
  }
  ~TFailingWrite() {
    SetBeforeRenameHook(nullptr);
    failing_ = nullptr;
  }
  TFailingWrite(const TFailingWrite&) = delete;
  TFailingWrite& operator=(const TFailingWrite&) = delete;

 private:
  // The hook is a plain function: what it refuses is kept here.
  static void Fail(const std::string& target) {
    const char* failing = failing_.load();
    if (failing == nullptr || ExtractFileName(target) != failing) return;
    if (readOnly_.load())
      throw EFOpenError("Cannot create file \"" + target + "\". Read-only file system");
    throw EWriteError("Cannot write file \"" + target + "\". No space left on device");
  }

  static inline std::atomic<const char*> failing_{nullptr};
  static inline std::atomic<bool> readOnly_{false};
};

}  // namespace shelltest
