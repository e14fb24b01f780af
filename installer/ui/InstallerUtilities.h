#pragma once
// Bootpack's file and path utilities: POSIX path texts and the file items made from them,
// existence tests, deletion, copies and moves that keep the Mac type and creator codes, archive
// expansion, the byte transforms that undo what the installer builder does to its files, small
// text helpers, timed waits and bringing the installer to the front.
//
// Paths are UTF-8 texts in POSIX form. Text positions count bytes (1-based); "letter case
// ignored" folds the ASCII letters. No routine shows a message. Every loop yields to the
// framework's background tasks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/installer/FolderItem.h"
#include "platform/installer/Tools.h"

namespace bootpack {

using ifw::TFolderItem;
using TItem = std::optional<TFolderItem>;

/// The byte the installer builder adds to every byte at an odd 0-based position of "Data".
inline constexpr uint8_t kScrambleOffset = 13;

// Paths and file items.

/// "/".
std::string PathSeparator();
/// The item for an absolute path; none for the empty text or a path not starting with "/".
TItem PosixPathToItem(const std::string& path);
/// The item's path, with "/" appended for a folder; empty for none.
std::string FolderPathWithSlash(const TItem& item);
/// The path of the folder holding the installer application, ending with "/"; empty when the
/// platform gives none.
std::string InstallerFolderPath();
/// The Applications folder.
TItem ApplicationsFolderPath();
/// The path up to and including its last "/"; empty when it has none.
std::string FolderPartOfPath(const std::string& path);
/// The text after the last "/" (all of it when there is none; empty after a final "/").
std::string LastPathComponent(const std::string& path);
/// From the last "." to the end when that "." comes after the last "/"; else empty.
std::string FileExtension(const std::string& path);
/// The path with FileExtension replaced by extension (which carries its own ".").
std::string ReplaceExtension(const std::string& path, const std::string& extension);
/// The folder holding the item at path, without a final "/"; an item inside a bundle
/// ("*.app", letter case ignored) gives the folder holding the bundle. '/f' and 'f' give "".
std::string ContainingFolderPath(const std::string& path);
/// Removes one final "/".
void StripTrailingSeparator(std::string& path);
/// The text before the n-th "/"; the whole path when it has exactly n-1; else empty.
std::string PathUpToNthSeparator(const std::string& path, int n);
/// Volume, folders and name, each folder followed by ":" (a folder's path ends with ":").
/// The root volume's name is empty here, so the result starts with ":".
std::string PosixToColonPath(const TFolderItem& item);

// Existence and deletion.

/// Something exists at the absolute path.
bool FileExists(const std::string& path);
/// A folder (not a link to one) exists at the path, one final "/" ignored; "/" gives false.
bool FolderExists(const std::string& path);
/// Deletes the file, link or empty folder at the path.
void DeleteFileAtPath(const std::string& path);
/// Deletes the item at path and, for a folder, everything in it, depth first. Links are
/// deleted as links: nothing is followed, and no permission is changed through one. Entries
/// that cannot be removed stay, and so does their folder.
void DeleteFolderTree(const std::string& path);
/// Makes the item at the absolute path invisible; a relative path is refused.
void HideItem(const std::string& path);
/// True when the item at the absolute path lies inside the existing folder, with every link on
/// the way resolved: the folders above the item are taken by their real paths as far as they
/// exist, the missing ones by their names; the item itself is taken as it is (a link there is
/// the link, not what it leads to). False for a relative path and a folder that is not there.
bool LiesInsideFolder(const std::string& path, const std::string& folder);

// Copies, moves and folders. A link is copied or moved as a link, never followed.

/// Copies a file or folder tree to exactly destination (replacing a file there) and gives the
/// copies their source's Mac type and creator. True only when everything was copied.
bool CopyItem(const std::string& source, const std::string& destination);
/// Copies the entries of folder source into the folder destination (made when missing); for a
/// file source, makes sure the copy is at destination. True only when every entry was copied;
/// false as well when destination lies inside source.
bool CopyFolderTree(const std::string& source, const std::string& destination);
/// Replaces destination (whole trees too) by a copy of source; true when it was copied.
bool CopyPatchItem(const std::string& source, const std::string& destination);
/// Moves source to destination, replacing a file, link or empty folder there. False, and
/// nothing moved, when the paths are equal with letter case ignored, the source is missing or
/// the move failed.
bool MoveItem(const std::string& source, const std::string& destination);
/// Creates every missing folder level of the absolute path; true when the folder exists at the
/// end (a level blocked by a file, or a relative path, gives false).
bool ForceFolderPath(std::string path);

// Permissions and archives (in-process stand-ins for "chmod" and "ditto").

/// Gives the owner full access to the item at path; a link is left alone.
void OpenPermissions(const std::string& path);
/// The same for an item.
void OpenItemPermissions(const TItem& item);
/// Expands the zip archive at the absolute path archive into the folder at the absolute path
/// folder and tells how that ended; Damaged when either path is not absolute.
ifw::TExpandResult ExpandArchive(const std::string& archive, const std::string& folder);
/// Expands the zip archive into folder as ExpandArchive does; with clearFirst an existing folder
/// is deleted before. True when every entry was expanded.
bool UnzipWithDitto(const std::string& archive, const std::string& folder, bool clearFirst);

// Byte transforms and hex.

/// Undoes the builder's scrambling in place: kScrambleOffset is taken from every byte at an odd
/// 0-based position, modulo 256.
void UnscrambleData(std::string& bytes);
/// Reverses the order of the first count bytes of the file at path, in place and streaming
/// (any file size, flat memory). A count beyond the file's length means the whole file; count
/// 0 leaves it untouched. False when the file cannot be opened, read or written.
bool ReverseFileHead(const std::string& path, int64_t count);
/// count bytes from the first 2 × count hex digits: "0"-"9" count 0-9, every byte from "A" on
/// counts its code - 55 (so only upper-case digits decode right), any other byte its code.
/// Throws ERangeError when hex is shorter than 2 × count.
std::string HexToBytes(std::string_view hex, size_t count);
/// text when hex is false; else the bytes of its hex digit pairs (an odd last digit ignored),
/// taken as UTF-8 when valid, else as Windows-1252.
std::string DecodeHexText(const std::string& text, bool hex);
/// text with every byte from replaced by to, ending at its first NUL.
std::string ReplaceEachChar(const std::string& text, char from, char to);

// Text helpers.

/// 1-based position of sought in text, letter case ignored; 0 when absent or sought is empty.
int FindInText(const std::string& sought, const std::string& text);
/// The same from the 1-based position start on; bytewise compares exactly.
int FindInTextFrom(const std::string& sought, const std::string& text, int start, bool bytewise);
/// a and b are equal with letter case ignored.
bool SameTextIgnoreCase(const std::string& a, const std::string& b);
/// The characters of text in reverse order (UTF-8 sequences kept whole).
std::string ReverseString(const std::string& text);

// Process and time.

/// Yields to the background tasks until n seconds (60 × n ticks) have passed; 0 returns at once.
void WaitSeconds(int n);
/// Yields to the background tasks until ticks ticks (60 a second) have passed.
void WaitTicks(int64_t ticks);
/// Makes the installer the front process.
void BringToFront();

}  // namespace bootpack
