#pragma once
// Choice and option archives: one choice of a list and any options of another, each a zip in
// "Resources" or downloaded over HTTP or HTTPS, expanded into a subfolder of the destination;
// then the release notes and the completion URL.
#include <optional>
#include <string>
#include <vector>

#include "installer/engine/BootpackEngineWindow.h"
#include "platform/installer/Tools.h"

namespace bootpack {

/// Downloads smaller than this many bytes count as failed.
inline constexpr size_t kMinDownloadBytes = 10'000;

/// What the user picked in the choice and options dialogs, by the entries' indices in the
/// configured lists: two entries may have the same caption, or captions that differ only in
/// letter case, so a caption cannot tell which one was picked. An entry without a caption (such
/// as the empty one after a final "|") is offered but never picked.
struct TPickedEntries {
  /// The chosen entry of fInstallChoices; none when no choice was made.
  std::optional<int> Choice = std::nullopt;
  /// The ticked entries of fInstallOptions, in list order.
  std::vector<int> Options = {};
};

/// Shows the choice dialog (when choices are configured) and then the options dialog (when
/// options are), and notes in picked what was selected and ticked there. False when Quit was
/// pressed in either.
bool SelectChoiceAndOptions(const BootpackWindow& window, TPickedEntries& picked);
/// Installs the archives of the picked entries, shows the release notes and opens the
/// completion URL, all only after an install that happened in this instance (fInstalled). A
/// failed archive shows its message and the others still follow.
void ExpandChoiceAndOptions(BootpackEngineWindow& window, const TPickedEntries& picked);
/// Downloads url (2xx answers only, window.fDownloadTimeoutS) into an owner-only file named
/// downloadName in a new private temporary folder, written as it arrives so that memory stays
/// flat whatever its size, checks the archive whole and expands it into folder; the download is
/// deleted afterwards. False, with its message shown, when the body is shorter than
/// kMinDownloadBytes, fails or is cut (nothing of it is left then), or cannot be stored; false
/// as well when the archive is not whole or does not expand, which expansion (when given) then
/// tells; it stays Damaged without an entry when the download failed.
bool DownloadURL(const BootpackEngineWindow& window, const std::string& url,
                 const std::string& downloadName, const std::string& folder,
                 ifw::TExpandResult* expansion = nullptr);
/// Clears (ClearLeftStaging) the staging folders that choice and option installs into
/// destination left beside their target folders when a kill, a crash or a power cut ended them:
/// those of every configured entry.
void ClearLeftEntryStaging(const BootpackWindow& window, const std::string& destination);
/// Moves the items of source into target (made when missing), merging folders that exist in
/// both item by item; a file replaces a file. An item that cannot be moved, or would replace an
/// item of the other kind, shows "Failed to create " and its path, and stays where it is.
void MergeFolder(const std::string& source, const std::string& target);

}  // namespace bootpack
