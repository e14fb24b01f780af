#pragma once
// Files and folders. Every file the programs write goes through `TAtomicFile` (directly or via
// `SaveBytes`, `TFileStream`, `TStringList::SaveToFile`, `TIniFile`): the bytes go to a temporary
// file beside the target, which is renamed over the target only when complete, so a writer that
// fails or is killed midway leaves the old file intact. The writer holds a lock on its temporary
// file for as long as it has it open, which tells a clean-up a write under way from one left
// behind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"

/// The longest name, in bytes, that IsValidPathName lets through: the 255 bytes a folder entry
/// may have, less what the temporary file of an atomic write adds to the name ("." in front;
/// behind it the mark ".~tmp", the process id of up to 10 digits, "-" and a counter of up to 20
/// digits). Every valid name can so be written.
inline constexpr size_t kMaxPathNameBytes = 255 - (1 + 5 + 10 + 1 + 20);

/// True when name may become part of a file or cloud path: not empty, at most
/// kMaxPathNameBytes bytes, no "/" or "\", no "..", no control characters (bytes below 0x20
/// and 0x7F). Names typed by a user, read from a file or sent by a server pass this test before
/// anything joins them into a path.
bool IsValidPathName(const std::string& name);
/// folder + "/" + name; throws EArgumentException when name fails IsValidPathName.
std::string CombinePath(const std::string& folder, const std::string& name);

/// True when path names an existing regular file (or a link to one).
bool FileExists(const std::string& path);
/// True when path names an existing folder (or a link to one).
bool DirectoryExists(const std::string& path);
/// Removes the file; false when it did not exist or could not be removed.
bool DeleteFile(const std::string& path);
/// Renames (moves) a file or folder, replacing an existing file at newPath; false on failure.
bool RenameFile(const std::string& oldPath, const std::string& newPath);
/// Copies the file's bytes to target, replacing it atomically; false when source cannot be read
/// or target cannot be written (target then is unchanged).
bool CopyFile(const std::string& source, const std::string& target);
/// Creates the folder and any missing parents; true when it exists afterwards.
bool ForceDirectories(const std::string& path);
/// Size of the file in bytes; -1 when it does not exist or is no regular file.
int64_t FileSize(const std::string& path);

/// Full paths of the regular files directly in folder whose names match pattern ("*" any run,
/// "?" any one character, ASCII letters in either case), sorted by name; empty when the folder
/// does not exist. Temporary files of unfinished atomic writes are left out.
std::vector<std::string> GetFiles(const std::string& folder, const std::string& pattern = "*");
/// Full paths of the folders directly in folder matching pattern, sorted by name.
std::vector<std::string> GetDirectories(const std::string& folder,
                                        const std::string& pattern = "*");
/// True when name matches pattern as GetFiles matches.
bool MatchesPattern(const std::string& name, const std::string& pattern);

/// The user's documents folder: $XDG_DOCUMENTS_DIR when set, else $HOME + "/Documents" (the
/// account's home folder when HOME is unset).
std::string GetDocumentsPath();

/// The whole file as bytes. Throws EFOpenError when it cannot be opened, EReadError when a read
/// fails.
std::string LoadBytes(const std::string& path);
/// Replaces the file with bytes through TAtomicFile. Throws EFOpenError or EWriteError; the old
/// file is then unchanged.
void SaveBytes(const std::string& path, const std::string& bytes);

/// The one way the programs write a file: a temporary file beside the target, renamed over it by
/// Commit. Destroyed without Commit, it removes the temporary file and leaves the target alone.
/// The file gets the target's permissions when the target exists, else `permissions` less the
/// process's umask. From its creation to its rename or removal the temporary file is locked (an
/// open file description lock, which ends with the writer however it ends), so that
/// RemoveStaleTemporaryFiles leaves it.
class TAtomicFile {
 public:
  /// Creates and locks the temporary file (empty, or a copy of the target when keepContents and
  /// the target exists). Throws EFOpenError when it cannot.
  explicit TAtomicFile(const std::string& target, bool keepContents = false,
                       unsigned permissions = 0666);
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  /// Descriptor of the temporary file, open for reading and writing.
  int Handle() const { return handle_; }
  /// The path the file replaces on Commit.
  const std::string& Target() const { return target_; }
  /// Writes all bytes at the current position; throws EWriteError.
  void Write(const void* data, size_t count);
  /// Flushes the temporary file to disk and renames it over the target. Throws EWriteError (the
  /// target then is unchanged and the temporary file removed).
  void Commit();

 private:
  /// How many names CreateTemporary tries before it gives up.
  static constexpr int kCreateAttempts = 16;
  /// Creates the temporary file stem + counter, locked; a name already taken, or a file that a
  /// clean-up removed before it was locked, is passed over for the next counter.
  void CreateTemporary(const std::string& stem, unsigned permissions);
  /// Takes the temporary file's lock (waiting while a clean-up holds it); false when the file was
  /// removed before.
  bool HoldsTemporary() const;
  void Discard();

  std::string target_;
  std::string temporary_;
  int handle_ = -1;
};

/// Removes what atomic writes stopped before their rename left behind in folder and its
/// sub-folders (links are not followed): regular files named as TAtomicFile names its
/// temporary files ("." + target name + mark + process id + "-" + counter) whose lock can be
/// taken, so that no writer has them open any more. A file whose lock is held stays, whatever
/// process holds it (this one, another one, one of another pid namespace, where the process id of
/// the name means nothing); so does a file that cannot be opened or locked, and every other file.
/// Gives the paths removed.
std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& folder);

/// Test hook: called by every TAtomicFile::Commit just before the rename, with the target path.
/// A hook that throws plays a writer killed before the rename. nullptr removes the hook.
using TBeforeRenameHook = void (*)(const std::string& target);
void SetBeforeRenameHook(TBeforeRenameHook hook);
