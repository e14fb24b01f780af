/*
 * Keeps one clipboard text for the process, in a string or, once the shared store holds a file
 * path, in that file. Reading and writing look at that choice at each call, and the file is opened
 * anew every time, so another process using the same folder reads the latest text.
 */
#include "platform/installer/Clipboard.h"

#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/installer/FolderItem.h"
#include "platform/installer/Streams.h"

namespace ifw {

struct TClipboardStore {
  std::string MemoryText;
  std::optional<std::string> FilePath;
};

static TClipboardStore& Store() {
  static TClipboardStore store;
  return store;
}

std::string TClipboard::Text() {
  const TClipboardStore& store = Store();
  if (!store.FilePath) return store.MemoryText;
  const auto item = TFolderItem::FromPosixPath(*store.FilePath);
  auto stream = item ? TBinaryStream::Open(*item) : nullptr;
  return stream ? stream->Read(stream->Length()) : std::string();
}

void TClipboard::SetText(const std::string& text) {
  TClipboardStore& store = Store();
  if (!store.FilePath) {
    store.MemoryText = text;
    return;
  }
  const auto item = TFolderItem::FromPosixPath(*store.FilePath);
  auto stream = item ? TBinaryStream::Create(*item) : nullptr;
  if (!stream) return;
  stream->Write(text);
  stream->Close();
}

void TClipboard::UseMemoryStore() {
  Store().FilePath.reset();
  Store().MemoryText.clear();
}

// A folder that only this user can enter: anything else could be read or planted by others.
static bool IsPrivateFolder(const std::string& folder) {
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0) return false;
  // The mask picks the group and other bits: 0700 & 077 is 0 and passes, 0750 & 077 is 050 and
  // fails.
  return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

bool TClipboard::UseFileStore(const std::string& folder) {
  const auto item = TFolderItem::FromPosixPath(folder);
  if (!item) return false;
  if (!item->Exists()) ::mkdir(item->NativePath().c_str(), 0700);
  // The result of mkdir is not looked at, since this check also catches its failure, and it comes
  // before FilePath is set so that a refusal leaves the current store in use.
  if (!IsPrivateFolder(item->NativePath())) return false;
  Store().FilePath = item->NativePath() + "/clipboard";
  return true;
}

std::string TClipboard::PrivateRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/') return std::string(runtime) + "/bootpack";
  return "/tmp/bootpack-" + std::to_string(::getuid());
}

}  // namespace ifw
