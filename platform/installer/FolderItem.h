#pragma once
// File items: the installer framework's handle on a file, folder or alias at an absolute POSIX
// path, over POSIX calls. A symbolic link plays the alias: nothing here follows one except
// Item(), which resolves it by request. The Mac file type, creator and the invisible flag live
// in user extended attributes; where the file system or the item (a link) takes none, they
// are kept in this process instead.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ifw {

/// A file item. It exists or not; operations that change the file system record their outcome
/// in LastErrorCode (0 for success, else the errno value).
class TFolderItem {
 public:
  /// The item at an absolute path ("/" first); nullopt for an empty or relative path or one
  /// holding a NUL byte. "." and ".." are resolved by text, and a final "/" is dropped.
  static std::optional<TFolderItem> FromPosixPath(const std::string& path);

  /// The absolute path, without a final "/" (except for the root "/").
  const std::string& NativePath() const { return path_; }
  /// The last path component; empty for the root.
  std::string Name() const;
  /// The folder holding the item; nullopt for the root.
  std::optional<TFolderItem> Parent() const;
  /// The item called name inside this folder; nullopt when name fails the run-time library's
  /// IsValidPathName (empty, ".", holding "..", "/", "\\" or a control character).
  std::optional<TFolderItem> Child(const std::string& name) const;

  /// Something is at the path (a dangling link too).
  bool Exists() const;
  /// The item is a folder (a link to a folder is not).
  bool IsDirectory() const;
  /// The item is a symbolic link.
  bool IsAlias() const;
  /// The item exists and this process may write to it.
  bool IsWriteable() const;
  /// False when the invisible flag is set.
  bool Visible() const;
  void SetVisible(bool visible);
  /// Bytes of a file (of a link: of the link itself); 0 for a folder or a missing item.
  int64_t Length() const;

  /// Entries of a folder, not counting "." and ".."; 0 for anything else. Entries are in
  /// byte order of their names. Reading the count refreshes the listing Item uses.
  int32_t Count() const;
  /// Entry index (1-based) with a link resolved to what it points at; nullopt when out of
  /// range or the link leads nowhere.
  std::optional<TFolderItem> Item(int32_t index) const;
  /// Entry index (1-based) as it is, a link being the link; nullopt when out of range.
  std::optional<TFolderItem> TrueItem(int32_t index) const;

  /// Four-character Mac type and creator codes; empty when unset or the item is missing.
  std::string MacType() const;
  std::string MacCreator() const;
  void SetMacType(const std::string& code);
  void SetMacCreator(const std::string& code);

  /// Outcome of the last operation that changed the file system: 0 or an errno value.
  int32_t LastErrorCode() const { return lastError_; }
  /// Copies this item to destination: a file's bytes and permissions (through a temporary file
  /// beside the destination, so an existing file is replaced whole or not at all), a link as a
  /// link, a folder as an empty folder (its entries are not copied).
  void CopyFileTo(const TFolderItem& destination);
  /// Renames this item to destination (same volume; a non-empty folder there is not replaced).
  void MoveFileTo(const TFolderItem& destination);
  /// Deletes a file, a link (not what it points at) or an empty folder.
  void Delete();
  /// Creates a folder at the path; an item already there stays and gives EEXIST.
  void CreateAsFolder();

  /// Makes this item a symbolic link to linkText in one step: the link is made beside it and
  /// renamed over what was there (files go through the run-time library's atomic writer; a link
  /// cannot). False, with nothing changed, when it cannot.
  bool PlaceSymbolicLink(const std::string& linkText) const;

  /// The volume the item (or, when it does not exist, its nearest existing folder) lies on.
  std::optional<uint64_t> VolumeId() const;

  friend bool operator==(const TFolderItem& a, const TFolderItem& b) { return a.path_ == b.path_; }

 private:
  explicit TFolderItem(std::string path) : path_(std::move(path)) {}
  std::string ChildPath(const std::string& name) const;
  const std::vector<std::string>& Entries() const;
  std::optional<std::string> Metadata(const char* key) const;
  void SetMetadata(const char* key, const std::string& value);
  void Record(bool succeeded);

  std::string path_;
  int32_t lastError_ = 0;
  mutable std::shared_ptr<std::vector<std::string>> entries_;
};

}  // namespace ifw
