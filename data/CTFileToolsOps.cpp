// File operations of the data folder tree: existence, deletion, renaming, copying, listings and
// whole-file buffers.
#include "data/CTFileTools.h"

#include <utility>

#include "core/CTConstants.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Shows the names of a listing in a control when the scope ends, also when the listing raised:
// what was found before the error is still worth showing.
template <typename TItemsControl>
class TShowNamesAtEnd {
 public:
  // The names are held by reference, so the list must outlive this object and may still be filled
  // after construction. A null control is allowed and simply shows nothing.
  TShowNamesAtEnd(TItemsControl* control, const TStringList& names)
      : control_(control), names_(names) {}
  ~TShowNamesAtEnd() {
    if (control_ != nullptr) control_->Assign(names_);
  }
  // A copy would assign the names to the control a second time when it ended.
  TShowNamesAtEnd(const TShowNamesAtEnd&) = delete;
  TShowNamesAtEnd& operator=(const TShowNamesAtEnd&) = delete;

 private:
  TItemsControl* control_;
  const TStringList& names_;
};

}  // namespace

// The extension comes without its dot: "msr" gives "*.msr".
static std::string ExtPattern(const std::string& ext) { return "*." + ext; }

// The listings raise for a folder that is not there; a folder that exists and is empty is fine.
static void CheckFolder(const std::string& folder) {
  if (!DirectoryExists(folder)) throw EInOutError("The folder \"" + folder + "\" does not exist");
}

static TListString NamesOf(const TListString& paths) {
  TListString names;
  names.reserve(paths.size());
  for (const std::string& path : paths) names.push_back(ExtractFileName(path));
  return names;
}

static void AssignNames(TStringList& list, const TListString& names) {
  list.Clear();
  for (const std::string& name : names) list.Add(name);
}

// Only a leading capital "X" counts as the mark. The empty test comes first because name[0] is
// read after it.
static bool IsDeletionMark(const std::string& name) { return !name.empty() && name[0] == 'X'; }

// ---- Existence, deletion, renaming, copying ------------------------------------------------

bool TFileTools::GetExistsFile(const std::string& fileName) const { return FileExists(fileName); }

bool TFileTools::GetCloudFilenameValid(const std::string& fileName) const {
  return fileName.find_first_of("()") == std::string::npos;
}

// A file that is already gone is no error, so callers need not check first; only a failed deletion
// raises. The "::" is needed because a plain DeleteFile would find the member with two parameters
// here.
void TFileTools::GetDeleteFile(const std::string& fileName) const {
  if (!FileExists(fileName)) return;
  if (!::DeleteFile(fileName)) throw EInOutError("Cannot delete the file \"" + fileName + "\"");
}

void TFileTools::GetDeleteFile(const std::string& path, const std::string& fileName) const {
  if (fileName.empty()) return;
  GetDeleteFile(GetFileName(path, fileName));
}

void TFileTools::DeleteFile(const std::string& path, const std::string& fileName) const {
  GetDeleteFile(path, fileName);
}

// The folder is joined with one delimiter even when the caller gave none: a plain concatenation
// would delete a file beside the folder. No folder names no file (not one in the working folder).
void TFileTools::DeleteFileInPath(const std::string& folder, const std::string& fileName) const {
  if (folder.empty() || fileName.empty()) return;
  GetDeleteFile(CombinePath(folder, fileName));
}

// Takes a ready folder, not a name below the root as the overload with the cloud list does. The
// first file that cannot be deleted raises and leaves the remaining ones in place.
void TFileTools::DeleteFiles(const std::string& folder, const std::string& ext) const {
  for (const std::string& file : GetFiles(folder, ExtPattern(ext))) GetDeleteFile(file);
}

// Removes the local files whose names the cloud list lacks, together with their list entries. An
// unloaded cloud list would make every local file look surplus, hence the flag that ends the call
// before anything is touched.
void TFileTools::DeleteFiles(const std::string& path, const TStringList& listFileNameCloud,
                             TStringList& listFileNameLocal, bool cloudListLoaded) const {
  if (!cloudListLoaded) return;
  // Build every path first: one name that cannot be joined stops the clean-up before it starts.
  std::vector<std::pair<int, std::vector<std::string>>> doomed;
  for (int i = 0; i < listFileNameLocal.Count(); ++i) {
    const std::string& name = listFileNameLocal[i];
    if (listFileNameCloud.IndexOf(name) >= 0) continue;
    std::vector<std::string> files{GetFileName(path, name)};
    // A map has a settings file beside it, which has to go with the map.
    if (path == "Maps") files.push_back(GetFileNameMapSettings(path, name));
    doomed.emplace_back(i, std::move(files));
  }
  // Runs from the highest index down, since each Delete moves the later entries up. With entries 1
  // and 3 doomed, deleting 1 first would move the other to 2, and index 3 would then hit the wrong
  // name.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    // The files go before the list entry, so a deletion that raises leaves the name listed.
    for (const std::string& file : it->second) GetDeleteFile(file);
    listFileNameLocal.Delete(it->first);
  }
}

// A local "Boat.msr" goes when the cloud lists "XBoat.msr". No loaded flag is needed as in
// DeleteFiles: deletion takes a positive match, so an empty cloud list deletes nothing. Paths are
// again built first and entries removed from the end, to keep the stored indices valid.
void TFileTools::DeleteXFiles(const std::string& path, const TStringList& listFileNameCloud,
                              TStringList& listFileNameLocal) const {
  std::vector<std::pair<int, std::string>> doomed;
  for (int i = 0; i < listFileNameLocal.Count(); ++i) {
    const std::string& name = listFileNameLocal[i];
    if (listFileNameCloud.IndexOf("X" + name) < 0) continue;
    doomed.emplace_back(i, GetFileName(path, name));
  }
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    GetDeleteFile(it->second);
    listFileNameLocal.Delete(it->first);
  }
}

void TFileTools::RenameFile(const std::string& path, const std::string& fileNameOld,
                            const std::string& fileNameNew) const {
  if (path.empty() || fileNameOld.empty() || fileNameNew.empty()) return;
  if (fileNameOld == fileNameNew) return;
  const std::string oldFile = GetFileName(path, fileNameOld);
  const std::string newFile = GetFileName(path, fileNameNew);
  // An existing target is never overwritten: the old file then silently keeps its name, and
  // MigrateFileNames goes on with the next file. Only a rename that was tried and failed raises.
  if (!FileExists(oldFile) || FileExists(newFile)) return;
  if (!::RenameFile(oldFile, newFile)) {
    throw EInOutError("Cannot rename the file \"" + oldFile + "\" to \"" + fileNameNew + "\"");
  }
}

// Both names are used as given, without joining them to a folder of the root. UpgradeFileNames
// relies on the raise: a failed copy leaves it before its deletion loop starts.
void TFileTools::GetCopyFile(const std::string& sourceFileName,
                             const std::string& destFileName) const {
  if (!CopyFile(sourceFileName, destFileName)) {
    throw EInOutError("Cannot copy the file \"" + sourceFileName + "\" to \"" + destFileName +
                      "\"");
  }
}

int64_t TFileTools::GetFileSize(const std::string& fileName) const {
  // Opened outside the try, so a file that cannot be opened raises to the caller; only a failure
  // while asking for the size gives 0.
  const TFileStream stream(fileName, fmOpenRead);
  try {
    return stream.Size();
  } catch (const EInOutError&) {
    return 0;
  }
}

// ---- Listings ------------------------------------------------------------------------------

bool TFileTools::GetListFile(const std::string& path, TStringList& listFileName,
                             const std::string& ext) {
  // The variant for callers that want a result instead of an exception. For a missing folder it
  // returns false with the list empty, because GetListExtFile clears before it lists.
  try {
    GetListExtFile(path, ext, listFileName);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

TListString TFileTools::GetListFile(const std::string& path, const std::string& ext) const {
  return GetListFilesInPath(GetRootPath(path), ext);
}

void TFileTools::GetListExtFile(const std::string& path, const std::string& ext,
                                TStringList& stringList) {
  stringList.Clear();  // a listing that raises leaves no stale names behind
  AssignNames(stringList, NamesOf(GetListFile(path, ext)));
}

// Splits one listing by the deletion mark; the names in listX keep their leading "X". Both lists
// are emptied first, so neither holds old names if the listing raises.
void TFileTools::GetListExtXFile(const std::string& path, const std::string& ext, TStringList& list,
                                 TStringList& listX) {
  list.Clear();
  listX.Clear();
  for (const std::string& name : NamesOf(GetListFile(path, ext))) {
    (IsDeletionMark(name) ? listX : list).Add(name);
  }
}

// An empty folder name means nothing is set and gives an empty list, whereas a named folder that
// does not exist raises.
TListString TFileTools::GetListFilesInPath(const std::string& folder,
                                           const std::string& ext) const {
  if (folder.empty()) return {};
  CheckFolder(folder);
  return GetFiles(folder, ExtPattern(ext));
}

TListString TFileTools::GetListFileNamesInPath(const std::string& folder,
                                               const std::string& ext) const {
  TListString names;
  // NamesOf returns a list of its own that lives as long as the loop, so its strings can be moved
  // out.
  for (std::string& name : NamesOf(GetListFilesInPath(folder, ext))) {
    if (!IsDeletionMark(name)) names.push_back(std::move(name));
  }
  return names;
}

void TFileTools::GetListFile(const std::string& path, TListBox* listBox, const std::string& ext) {
  if (listBox != nullptr) listBox->Clear();
  // Must stand before the listing: its destructor then runs after ListFile has been filled, or
  // while the exception leaves the method. ListFile is a member shared by several listings, so
  // each call replaces the names of the one before.
  const TShowNamesAtEnd show(listBox, ListFile);
  GetListExtFile(path, ext, ListFile);
}

void TFileTools::GetListFile(const std::string& path, TComboBox* comboBox, const std::string& ext) {
  if (comboBox != nullptr) comboBox->Clear();
  const TShowNamesAtEnd show(comboBox, ListFile);
  GetListExtFile(path, ext, ListFile);
}

void TFileTools::GetListFilesInHotfolder(const std::string& hotfolder, TListBox* listBox,
                                         const std::string& ext) {
  if (listBox != nullptr) listBox->Clear();
  // GetListFilesInPath runs before AssignNames gets to clear the list. Without this line, a folder
  // that is missing would show the names of an earlier listing.
  ListFile.Clear();
  const TShowNamesAtEnd show(listBox, ListFile);
  AssignNames(ListFile, NamesOf(GetListFilesInPath(hotfolder, ext)));
}

static bool StartsWithRegion(const std::string& name, const std::string& region) {
  // An empty region fits every name; a name shorter than the region fits none.
  return name.compare(0, region.size(), region) == 0;
}

// Cuts the dot and a three-letter extension.
static std::string WithoutExtension4(const std::string& name) {
  return name.size() < 4 ? std::string() : name.substr(0, name.size() - 4);
}

void TFileTools::GetListFileDate(const std::string& path, const std::string& region,
                                 const std::string& /*aDate: not used*/, TStringList& listFileDate,
                                 const std::string& ext) {
  listFileDate.Clear();
  // Uses the shared ListFile as its work list, so names left there by an earlier listing are lost.
  GetListExtFile(path, ext, ListFile);
  for (int i = 0; i < ListFile.Count(); ++i) {
    const std::string& name = ListFile[i];
    if (!StartsWithRegion(name, region)) continue;
    const std::string rest =
        region.empty() ? name : StringReplace(name, region, "", {rfReplaceAll});
    const std::string date = StringTools.FormatDate(WithoutExtension4(rest));
    // Several files of one date give a single entry, in the order of first appearance.
    if (listFileDate.IndexOf(date) < 0) listFileDate.Add(date);
  }
}

// An owner key: eleven characters that read as a whole number of zero or more.
static bool IsOwnerKey(const std::string& text) {
  int64_t value = 0;
  // The value is looked at only after a successful conversion. "-1234567890" has eleven characters
  // and converts, but fails as negative.
  return text.size() == DefaultOwnerKey.size() && TryStrToInt64(text, value) && value >= 0;
}

// Fills two parallel lists: entry i of listOwner is the key at the end of entry i of listFile.
// "Kiel12345678901.msr" gives the name "Kiel12345678901" and the owner "12345678901". Names
// without a valid key at the end are left out of both lists.
void TFileTools::GetListFiles(const std::string& path, const std::string& region,
                              TStringList& listFile, TStringList& listOwner,
                              const std::string& ext) {
  listOwner.Clear();
  GetListExtFile(path, ext, listFile);
  // This word switches the prefix test off, so files of all regions pass.
  const bool allRegions = region == "NOREGION";
  // Collected aside because the loop still reads listFile by index; the result replaces it only at
  // the end.
  TStringList kept;
  for (int i = 0; i < listFile.Count(); ++i) {
    if (!allRegions && !StartsWithRegion(listFile[i], region)) continue;
    const std::string name = WithoutExtension4(listFile[i]);
    if (name.size() < DefaultOwnerKey.size()) continue;
    const std::string ownerKey = name.substr(name.size() - DefaultOwnerKey.size());
    if (!IsOwnerKey(ownerKey)) continue;
    kept.Add(name);
    listOwner.Add(ownerKey);
  }
  listFile.Clear();
  listFile.AddStrings(kept);
}

TListString TFileTools::GetListFolder(const std::string& folder, const std::string& pattern) const {
  CheckFolder(folder);
  return GetDirectories(folder, pattern);
}

// Marks which cloud files to fetch: those missing locally or of a different size. Cloud A=10,
// B=20, C=5 against local A=10, B=25 gives false, true, true and returns true. Files that exist
// only locally play no part.
bool TFileTools::GetUpdateFile(TListBoolean& listDownLoad, const TStringList& listFileNameCloud,
                               const TListInt64& listFileSizeCloud, const TStringList& listFileName,
                               const TListInt64& listFileSize) const {
  // Names and sizes belong together by position, so a short size list would be read past its end.
  // The check comes before listDownLoad is changed; surplus sizes are ignored.
  if (listFileSizeCloud.size() < static_cast<size_t>(listFileNameCloud.Count()) ||
      listFileSize.size() < static_cast<size_t>(listFileName.Count())) {
    throw EArgumentException("A file-size list is shorter than its file-name list");
  }
  listDownLoad.assign(static_cast<size_t>(listFileNameCloud.Count()), false);
  bool any = false;
  for (int i = 0; i < listFileNameCloud.Count(); ++i) {
    const int local = listFileName.IndexOf(listFileNameCloud[i]);
    // The order matters: a name not found gives a negative index, which must not reach
    // listFileSize.
    const bool download = local < 0 || listFileSize[static_cast<size_t>(local)] !=
                                           listFileSizeCloud[static_cast<size_t>(i)];
    listDownLoad[static_cast<size_t>(i)] = download;
    any = any || download;
  }
  return any;
}

// ---- Whole-file buffers ----------------------------------------------------------------------

void TFileTools::SaveFileInBuffer(const std::string& fileName,
                                  const std::vector<uint8_t>& buffer) const {
  // Built from the range, not from a C string, so zero bytes inside the buffer are kept.
  SaveBytes(fileName, std::string(buffer.begin(), buffer.end()));
}

void TFileTools::LoadFileInBuffer(const std::string& fileName, std::vector<uint8_t>& buffer) const {
  // Emptied before loading, so the caller never keeps old bytes. A read error ends quietly with an
  // empty buffer; other exceptions pass on to the caller.
  buffer.clear();
  try {
    const std::string bytes = LoadBytes(fileName);
    buffer.assign(bytes.begin(), bytes.end());
  } catch (const EReadError&) {
    buffer.clear();
  }
}
