#pragma once
// A payload split into parts: "Data#1" in the bundle's "Resources", then "Data#2", "Data#3", ...
// and "Data#End" in the folder that holds the installer, possibly on a set of discs. The
// installer first relocates itself into a private temporary folder, so that the disc it was
// started from can be ejected, and the copy joins the parts.
#include <string>
#include <vector>

#include "installer/engine/BootpackEngineWindow.h"

namespace bootpack {

/// Name of the file with which a launching instance marks the folder of its relocated copy.
inline constexpr const char* kHandOverMarker = ".BootpackHandOver";

/// When the payload is split (a file at data1Path) and this is no relocated copy: puts the
/// folder holding the installer into the clipboard, copies the bundle into a new private folder
/// (mode 0700) in the temporary folder, marks that folder as handed over and launches the copy.
/// True when the install was handed over, or could not be (then label 13 was shown): the
/// caller installs nothing. False when the caller installs itself.
bool RelocateInstaller(BootpackEngineWindow& window, const std::string& data1Path);
/// True when this instance is a relocated copy: the folder holding it is a private folder of
/// this user that carries the hand-over marker.
bool RunningRelocatedInstaller();
/// How a join of the parts ended: the names of the parts joined, in their order, so that a
/// payload that comes out damaged can say which parts it was made of (a part missing between
/// others is not asked for once "Data#End" is there), and the part that could not be read.
struct TJoinedParts {
  bool Joined = false;
  std::vector<std::string> Parts;
  /// The path of the part that could not be read; empty when every part read.
  std::string Unreadable;
  explicit operator bool() const { return Joined; }
};
/// Joins data1Path and the further parts from the folder that the clipboard names into a new
/// file at zipPath, asking with label 16 for every part that is not found. The file appears
/// only once every part is in; No to the question quits the application and leaves nothing
/// at zipPath. Not joined when the parts cannot be read or the file not written.
TJoinedParts CombineSplitSetup(const BootpackWindow& window, const std::string& data1Path,
                               const std::string& zipPath);
/// True when the folder lies on another volume than the Applications folder.
bool SourceFolderIsCD(const std::string& sourceFolder);
/// Ejects the internal optical drive's tray.
void EjectCD();

}  // namespace bootpack
