/*
 * Supplies the installer's path, file, byte and text helpers. Path texts become file items in
 * PosixPathToItem, which yields none for a relative path, and the callers turn that into false, an
 * empty result or no action. The tree routines walk folders recursively and report failure by
 * their result, while copies carry the Mac codes over as a separate step. Long loops call DoEvents
 * so that the application stays responsive.
 */
#include "installer/ui/InstallerUtilities.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/installer/Application.h"
#include "platform/installer/SpecialFolders.h"
#include "platform/installer/Streams.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"

namespace bootpack {

using ifw::App;

// Bytes swapped per pass of ReverseFileHead, from each end of the head.
constexpr int64_t kReverseChunkBytes = int64_t{1} << 20;

// Folds byte by byte, so the result is as long as the input and a position found in it also holds
// in the original. Taking unsigned char matters because toupper is undefined for negative values.
static std::string UpperAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  return text;
}

static void CopyCodes(const TFolderItem& from, TFolderItem& to) {
  to.SetMacCreator(from.MacCreator());
  to.SetMacType(from.MacType());
}

std::string PathSeparator() { return "/"; }

TItem PosixPathToItem(const std::string& path) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  return TFolderItem::FromPosixPath(path);
}

std::string FolderPathWithSlash(const TItem& item) {
  if (!item) return "";
  std::string path = item->NativePath();
  if (item->IsDirectory() && !path.ends_with('/')) path += '/';
  return path;
}

std::string InstallerFolderPath() {
  // A folder path already ends with "/" and passes FolderPartOfPath unchanged; an empty one stays
  // empty.
  return FolderPartOfPath(FolderPathWithSlash(ifw::ApplicationFolder()));
}

TItem ApplicationsFolderPath() { return ifw::ApplicationsFolder(); }

std::string FolderPartOfPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string LastPathComponent(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return "";
  // A dot before the last "/" belongs to a folder name: "/a.b/c" has no extension. For the same
  // reason "/x/Foo.app/" has none until its final "/" is stripped.
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > dot) return "";
  return path.substr(dot);
}

std::string ReplaceExtension(const std::string& path, const std::string& extension) {
  // Without an extension nothing is cut and the new one is simply appended.
  return path.substr(0, path.size() - FileExtension(path).size()) + extension;
}

// The folder holding the item at path, without a final "/".
static std::string ParentPathOf(std::string path) {
  // Both strips are needed: "/a/b/" becomes "/a/b", its folder part is "/a/", and the second strip
  // leaves "/a".
  StripTrailingSeparator(path);
  std::string folder = FolderPartOfPath(path);
  StripTrailingSeparator(folder);
  return folder;
}

std::string ContainingFolderPath(const std::string& path) {
  const std::string folder = ParentPathOf(path);
  // Only the folder directly above the item is tested: "/Apps/Foo.app/x" gives "/Apps".
  if (SameTextIgnoreCase(FileExtension(folder), ".app")) return ParentPathOf(folder);
  return folder;
}

void StripTrailingSeparator(std::string& path) {
  if (path.ends_with('/')) path.pop_back();
}

// For "/a/b", n = 1 gives "" because the first "/" is at position 0, n = 2 gives "/a", n = 3 gives
// the whole path and n = 4 gives "". ForceFolderPath relies on that last empty result to end its
// loop.
std::string PathUpToNthSeparator(const std::string& path, int n) {
  size_t position = std::string::npos;
  for (int found = 0; found < n; ++found) {
    position = path.find('/', position == std::string::npos ? 0 : position + 1);
    if (position != std::string::npos) continue;
    return found == n - 1 ? path : "";
  }
  return path.substr(0, position);
}

std::string PosixToColonPath(const TFolderItem& item) {
  std::string path = item.Name() + (item.IsDirectory() ? ":" : "");
  // Each parent is put in front on the way up: for "/a/b" the text grows from "b" to "a:b" and,
  // with the root's empty name, to ":a:b".
  for (auto parent = item.Parent(); parent; parent = parent->Parent())
    path = parent->Name() + ":" + path;
  return path;
}

bool FileExists(const std::string& path) {
  const TItem item = PosixPathToItem(path);
  return item && item->Exists();
}

bool FolderExists(const std::string& path) {
  std::string folder = path;
  StripTrailingSeparator(folder);
  const TItem item = PosixPathToItem(folder);
  return item && item->IsDirectory();
}

void DeleteFileAtPath(const std::string& path) {
  if (TItem item = PosixPathToItem(path)) item->Delete();
}

void DeleteFolderTree(const std::string& path) {
  TItem item = PosixPathToItem(path);
  if (!item) return;
  if (!item->IsDirectory()) {
    // A link's permissions are left alone, since a change could reach the item it points to.
    if (!item->IsAlias()) OpenItemPermissions(item);
    item->Delete();
    return;
  }
  // The owner needs access to the folder before its entries can be listed and removed.
  OpenItemPermissions(item);
  // Counts down because each deletion moves the later entries one index lower; counting up would
  // skip some.
  for (int32_t i = item->Count(); i >= 1; --i) {
    if (TItem entry = item->TrueItem(i)) {
      if (entry->IsAlias()) entry->Delete();
      else DeleteFolderTree(entry->NativePath());
    }
    App().DoEvents();
  }
  // Succeeds only once the folder is empty, so an entry that could not be removed keeps its folder
  // too.
  item->Delete();
}

void HideItem(const std::string& path) {
  TItem item = PosixPathToItem(path);
  if (item && item->Exists()) item->SetVisible(false);
}

// The path with every link resolved; nullopt when something on the way is missing.
static std::optional<std::string> RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) return std::nullopt;
  return std::string(resolved);
}

bool LiesInsideFolder(const std::string& path, const std::string& folder) {
  const TItem item = PosixPathToItem(path);
  const auto root = RealPath(folder);
  // The containing folder must exist, as its real path is what the item is compared with.
  if (!item || !root || !item->Parent()) return false;
  // Levels that do not exist yet are made where the deepest existing one really is.
  std::string missing = "/" + item->Name();
  // Starts at the parent so that a link at the item itself is not resolved. For "/x/out/a/b" with
  // only "/x/out" present, missing grows from "/b" to "/a/b" and the level stops at "/x/out".
  auto level = item->Parent();
  while (level->Parent() && !level->Exists()) {
    missing = "/" + level->Name() + missing;
    level = level->Parent();
  }
  const auto real = RealPath(level->NativePath());
  // The added "/" keeps "/x/outer" from counting as inside "/x/out", and the folder itself does
  // not count as inside either.
  return real && (*real + missing).starts_with(*root + "/");
}

bool CopyItem(const std::string& source, const std::string& destination) {
  TItem from = PosixPathToItem(source);
  TItem to = PosixPathToItem(destination);
  if (!from || !to) return false;
  // This clears a file, a link or an empty folder. A folder that still has entries stays, and the
  // copy is then merged into it, unlike in CopyPatchItem.
  if (to->Exists()) to->Delete();
  from->CopyFileTo(*to);
  // A folder that could not be made because one is already there still takes the entries.
  const bool copied = from->LastErrorCode() == 0 || (from->IsDirectory() && to->IsDirectory());
  if (!copied) return false;
  CopyCodes(*from, *to);
  // For a file this only confirms that the copy is there; for a folder it copies the entries.
  const bool result = CopyFolderTree(source, destination);
  if (TItem again = PosixPathToItem(destination); again && again->Exists())
    CopyCodes(*from, *again);
  return result;
}

// Compares path texts without resolving links. An equal path counts as inside, as copying a folder
// into itself must be refused too.
static bool LiesInside(const TFolderItem& inner, const TFolderItem& outer) {
  return inner.NativePath().starts_with(outer.NativePath() + "/") || inner == outer;
}

// Copies one entry that is no folder (a file or a link) to destination.
static bool CopyEntry(TFolderItem& entry, TFolderItem& destination) {
  entry.CopyFileTo(destination);
  if (entry.LastErrorCode() != 0) return false;
  CopyCodes(entry, destination);
  return true;
}

bool CopyFolderTree(const std::string& source, const std::string& destination) {
  TItem from = PosixPathToItem(source);
  TItem to = PosixPathToItem(destination);
  if (!from || !to || !from->Exists()) return false;
  // A file or link that is already at the destination counts as copied and is not overwritten,
  // which is why CopyItem and CopyPatchItem copy it before they call this.
  if (!from->IsDirectory()) return to->Exists() || CopyEntry(*from, *to);
  // Must come before the folder is created: a destination within the source would become an entry
  // of the tree being copied, and the recursion would feed on its own output.
  if (LiesInside(*to, *from)) return false;
  to->CreateAsFolder();
  // Tests the outcome and not the creation, so a folder that was already there is accepted while a
  // file in its place is refused.
  if (!to->IsDirectory()) return false;
  CopyCodes(*from, *to);
  const std::string base = FolderPathWithSlash(to);
  bool result = true;
  for (int32_t i = from->Count(); i >= 1; --i) {
    TItem entry = from->TrueItem(i);
    TItem target = entry ? PosixPathToItem(base + entry->Name()) : std::nullopt;
    // The copy call stands before "&& result" so that it runs even after an earlier failure; one
    // bad entry makes the result false but does not stop the others.
    if (!entry || !target) result = false;
    else if (entry->IsDirectory())
      result = CopyFolderTree(entry->NativePath(), target->NativePath()) && result;
    else result = CopyEntry(*entry, *target) && result;
    App().DoEvents();
  }
  return result;
}

bool CopyPatchItem(const std::string& source, const std::string& destination) {
  TItem from = PosixPathToItem(source);
  TItem to = PosixPathToItem(destination);
  if (!from || !to) return false;
  if (to->Exists()) to->Delete();
  // The plain delete leaves a folder with entries in place, so the whole tree is removed here;
  // nothing of the old item is to mix with the new one.
  if (to->Exists()) DeleteFolderTree(destination);
  from->CopyFileTo(*to);
  if (from->LastErrorCode() != 0) return false;
  CopyCodes(*from, *to);
  const bool result = CopyFolderTree(source, destination);
  if (TItem again = PosixPathToItem(destination); again && again->Exists())
    CopyCodes(*from, *again);
  return result;
}

bool MoveItem(const std::string& source, const std::string& destination) {
  std::string lowerSource = source;
  std::string lowerDestination = destination;
  for (std::string* text : {&lowerSource, &lowerDestination})
    std::transform(text->begin(), text->end(), text->begin(),
                   [](unsigned char c) { return std::tolower(c); });
  // On a volume that ignores letter case, such paths name the same item, and deleting the
  // destination below would destroy the source.
  if (lowerSource == lowerDestination) return false;
  TItem from = PosixPathToItem(source);
  // The source is confirmed before the destination is deleted, so a missing source leaves the
  // destination untouched.
  if (!from || !from->Exists()) return false;
  DeleteFileAtPath(destination);
  TItem to = PosixPathToItem(destination);
  if (!to) return false;
  from->MoveFileTo(*to);
  return from->LastErrorCode() == 0;
}

bool ForceFolderPath(std::string path) {
  StripTrailingSeparator(path);
  if (path.empty() || path.front() != '/') return false;
  if (FolderExists(path)) return true;
  // Starts at 2 because the first "/" of an absolute path has nothing before it. "/a/b/c" gives
  // "/a", "/a/b", "/a/b/c" and then "", which ends the loop.
  for (int n = 2;; ++n) {
    const std::string level = PathUpToNthSeparator(path, n);
    if (level.empty()) break;
    TItem item = PosixPathToItem(level);
    if (item && !item->Exists()) item->CreateAsFolder();
    App().DoEvents();
  }
  // Failed creations are not noted on the way; this one test decides the result.
  return FolderExists(path);
}

void OpenPermissions(const std::string& path) { OpenItemPermissions(PosixPathToItem(path)); }

void OpenItemPermissions(const TItem& item) {
  if (item) ifw::OpenOwnerPermissions(*item);
}

ifw::TExpandResult ExpandArchive(const std::string& archive, const std::string& folder) {
  const TItem archiveItem = PosixPathToItem(archive);
  const TItem folderItem = PosixPathToItem(folder);
  if (!archiveItem || !folderItem) return {ifw::TExpandOutcome::Damaged, {}};
  return ifw::ExpandZipArchive(*archiveItem, *folderItem);
}

bool UnzipWithDitto(const std::string& archive, const std::string& folder, bool clearFirst) {
  // The folder is emptied before the archive is opened, so the archive must not lie inside it.
  if (clearFirst && FolderExists(folder)) DeleteFolderTree(folder);
  return ExpandArchive(archive, folder).Expanded();
}

// Positions count from the start of bytes, so data handled in pieces must be cut at even offsets.
// The subtraction wraps: 5 becomes 248.
void UnscrambleData(std::string& bytes) {
  for (size_t i = 1; i < bytes.size(); i += 2)
    bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) - kScrambleOffset);
}

// Swaps the reversed blocks [low, low + size) and [high - size, high) of the stream.
static void SwapReversedBlocks(ifw::TBinaryStream& stream, int64_t low, int64_t high,
                               int64_t size) {
  // Both blocks are read before either is written, and a short read throws before this pair is
  // changed. The blocks must not overlap, so size may be at most half of high - low.
  stream.SetPosition(low);
  std::string front = stream.Read(size);
  stream.SetPosition(high - size);
  std::string back = stream.Read(size);
  if (static_cast<int64_t>(front.size()) != size || static_cast<int64_t>(back.size()) != size)
    throw EReadError("file shorter than its length");
  std::reverse(front.begin(), front.end());
  std::reverse(back.begin(), back.end());
  stream.SetPosition(low);
  stream.Write(back);
  stream.SetPosition(high - size);
  stream.Write(front);
}

bool ReverseFileHead(const std::string& path, int64_t count) {
  const TItem item = PosixPathToItem(path);
  if (!item) return false;
  // Nothing to reverse counts as success, and the file is not even opened.
  if (count <= 0) return true;
  auto stream = ifw::TBinaryStream::Open(*item, true);
  if (!stream) return false;
  try {
    int64_t low = 0;
    int64_t high = std::min(count, stream->Length());
    // Works from both ends towards the middle. With count 5, "abcde" takes one pass of size 2 and
    // becomes "edcba"; the middle byte stays where it is. A gap of at least 2 keeps size at 1 or
    // more, so every pass makes progress.
    while (high - low > 1) {
      const int64_t size = std::min(kReverseChunkBytes, (high - low) / 2);
      SwapReversedBlocks(*stream, low, high, size);
      low += size;
      high -= size;
      App().DoEvents();
    }
  } catch (const EInOutError&) {
    // Passes already written are not undone, so after a failure the file may be partly reversed.
    stream->Close();
    return false;
  }
  // An error that shows only on closing also makes the result false.
  return stream->Close();
}

static uint8_t HexDigitValue(uint8_t code) {
  if (code >= '0' && code <= '9') return code - '0';
  // 55 is the code of 'A' less 10, so 'F' gives 70 - 55 = 15.
  if (code >= 'A') return code - 55;
  return code;
}

std::string HexToBytes(std::string_view hex, size_t count) {
  // Halving the length instead of doubling count keeps a huge count from overflowing the
  // comparison.
  if (hex.size() / 2 < count)
    throw ERangeError(std::to_string(count) + " bytes asked from " + std::to_string(hex.size()) +
                      " hex digits");
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) {
    const auto high = HexDigitValue(static_cast<uint8_t>(hex[2 * i]));
    const auto low = HexDigitValue(static_cast<uint8_t>(hex[2 * i + 1]));
    // "4A" gives 4 * 16 + 10 = 74; the cast keeps the low 8 bits when a byte that is no digit
    // makes the sum larger.
    bytes[i] = static_cast<char>(static_cast<uint8_t>(high * 16 + low));
  }
  return bytes;
}

std::string DecodeHexText(const std::string& text, bool hex) {
  if (!hex || text.empty()) return text;
  return ::DecodeText(HexToBytes(text, text.size() / 2));
}

std::string ReplaceEachChar(const std::string& text, char from, char to) {
  // Without a NUL, find gives npos and substr takes the whole text.
  std::string result = text.substr(0, text.find('\0'));
  std::replace(result.begin(), result.end(), from, to);
  return result;
}

int FindInTextFrom(const std::string& sought, const std::string& text, int start, bool bytewise) {
  if (sought.empty()) return 0;
  // A start below 1 is treated as 1. Searching "Hello" for "lo" finds offset 3 and returns 4,
  // which leaves 0 free to mean absent.
  const size_t from = static_cast<size_t>(std::max(start, 1) - 1);
  if (from >= text.size()) return 0;
  const size_t found =
      bytewise ? text.find(sought, from) : UpperAscii(text).find(UpperAscii(sought), from);
  return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

int FindInText(const std::string& sought, const std::string& text) {
  return FindInTextFrom(sought, text, 1, false);
}

bool SameTextIgnoreCase(const std::string& a, const std::string& b) {
  return UpperAscii(a) == UpperAscii(b);
}

std::string ReverseString(const std::string& text) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and stay with the byte before them.
    // The byte at i is taken whatever it is, so malformed text still moves the loop forward.
    while (i + length < text.size() && (static_cast<uint8_t>(text[i + length]) & 0xC0) == 0x80)
      ++length;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  std::string reversed;
  for (auto it = characters.rbegin(); it != characters.rend(); ++it) reversed += *it;
  return reversed;
}

void WaitTicks(int64_t ticks) {
  // The end is fixed once, so time spent in background tasks counts towards the wait; zero or
  // negative ticks return at once.
  const int64_t end = App().Ticks() + ticks;
  // Sleeping one millisecond a pass keeps the wait from spinning the processor.
  while (App().Ticks() < end) App().DoEvents(1);
}

// Widening n before the multiplication keeps large values from overflowing int.
void WaitSeconds(int n) { WaitTicks(int64_t{n} * 60); }

void BringToFront() { App().BringToFront(); }

}  // namespace bootpack
