#pragma once
// The install proper: choose the destination, place the payload (one archive, or the joined
// parts of a split payload), restore its scrambled head, check and expand it, and only then put
// it in the place of an existing installation; then the execute-after application, the desktop
// alias and the clean-up.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "installer/engine/BootpackEngineWindow.h"
#include "platform/installer/Application.h"
#include "platform/installer/FolderItem.h"
#include "platform/installer/Tools.h"
#include "platform/rtl/IOUtils.h"

namespace bootpack {

/// Tries made to delete a placed zip before the installer gives up and says so.
inline constexpr int kZipDeleteAttempts = 10;

/// Installs the payload into the destination folder and leaves its absolute path in
/// fTargetFolder (empty when the folder choice was cancelled or refused). Sets fInstalled only
/// when the payload was placed, restored, checked and expanded and stands at the destination;
/// any failure there shows label 13 and leaves an existing installation as it was. Under label
/// 13 the message says why when the payload holds an item that is not a file, folder or link
/// inside the installation, or declares more than the destination's disk has free. An old
/// installation replaced but not removed wholly is named in a message, with where its rest is.
void ExpandFolder(BootpackEngineWindow& window);
/// Why an archive did not expand, as a failure message says it below its first line; what names
/// the archive ("The payload Data2", "The archive extra.zip"), folder is where it was expanded.
/// Empty for an archive that expanded.
std::string ExpansionFailure(const ifw::TExpandResult& expansion, const std::string& what,
                             const std::string& folder);
/// Clears what installs into the Applications folder left there when a kill, a crash or a power
/// cut ended them, putting back an old installation stranded in their staging folder
/// (ClearLeftStaging), and what their choice and option archives left (ClearLeftEntryStaging);
/// nothing when the configured destination is not in the Applications folder, whose installs
/// clear there once the folder has been chosen.
void ClearLeftInstalls(const BootpackWindow& window);
/// Lets the user choose the folder in which the destination is made; its path without a final
/// "/". A chosen folder that is not writable shows label 0 and gives the empty text; Cancel
/// gives the empty text when clearOnCancel, else startPath.
std::string SelectTargetFolder(const BootpackWindow& window, const std::string& startPath,
                               bool clearOnCancel);
/// Shows label 19 in the main window's message.
void ShowInstallinProgress(BootpackWindow& window);
/// Ticks the progress bar runs for a zip of lengthBytes: one second for each full 3,000,000
/// bytes, plus one.
int64_t ZipWaitTicks(int64_t lengthBytes);
/// Runs the progress bar for ZipWaitTicks of the zip's length, yielding to background tasks.
void ZipFileProcess(BootpackWindow& window, const std::string& zipPath,
                    const ifw::TFolderItem& zipItem);
/// Launches the execute-after application (when given), makes the desktop alias, and deletes
/// the zip, retrying kZipDeleteAttempts times a second apart before it reports the zip it could
/// not delete.
void ZipFileDelete(BootpackWindow& window, const std::string& zipPath,
                   const std::optional<ifw::TFolderItem>& executeAfter);

/// A new folder (mode 0700) whose path starts with prefix; empty when it cannot be made.
std::string MakePrivateFolder(const std::string& prefix);
/// Runs step, then clear, which removes what the step left in a folder of its own; clear runs
/// also when the step ends by an exception, the application's quit among them (a logout or kill
/// while the install runs or one of its windows waits), so that a quit leaves none of an
/// install's scratch behind. Gives the step's result.
template <class TStep, class TClear>
auto RunThenClear(TStep step, TClear clear) -> decltype(step()) {
  try {
    if constexpr (std::is_void_v<decltype(step())>) {
      step();
      clear();
    } else {
      auto result = step();
      clear();
      return result;
    }
  } catch (...) {
    // A second request to end the program, come while the first one's quit clears, would
    // otherwise be taken at the clearing's first yield and leave the rest behind.
    const ifw::TApplication::TQuitHeld held(ifw::App());
    clear();
    throw;
  }
}
/// Appends the whole file at path to file in pieces, so memory stays flat; false when it cannot
/// be read. Throws EWriteError when file cannot be written.
bool AppendFileTo(TAtomicFile& file, const std::string& path);

}  // namespace bootpack
