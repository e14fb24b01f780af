// The installer's zip expansion, which every payload, choice and option archive goes through: the
// survey, then the expansion into a folder of its own. Whatever the bytes, an archive that the
// survey or the expansion refuses writes nothing, and one that expands leaves its folder a folder
// holding only files, folders and links, each link leading to a place inside it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "platform/installer/Tools.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Broken(const char* what, const fs::path& where) {
  std::fprintf(stderr, "payload expansion: %s: %s\n", what, where.c_str());
  std::abort();
}

// Whether path, with every link on the way followed as far as it leads, lies inside folder.
bool LeadsInside(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(path, error);
  if (error) return false;
  const fs::path relative = resolved.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// Every item below folder is a file, a folder or a link that leads inside folder.
void CheckExpanded(const fs::path& folder) {
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const fs::file_status status = it->symlink_status();
    if (fs::is_symlink(status) && !LeadsInside(it->path(), folder))
      Broken("a link leads out", it->path());
    if (!fs::is_symlink(status) && !fs::is_regular_file(status) && !fs::is_directory(status))
      Broken("an item that is no file, folder or link", it->path());
  }
  if (error) Broken("the expansion cannot be listed", folder);
}

// Nothing but the items named stands in folder.
void CheckHoldsOnly(const fs::path& folder, std::initializer_list<fs::path> items) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (std::find(items.begin(), items.end(), entry.path()) == items.end())
      Broken("written beside the folder", entry.path());
}

void Run(std::string_view bytes) {
  const fs::path archive = fuzz::WriteDataFile("Payload", "archive.zip", bytes);
  const fs::path box = archive.parent_path() / "box";
  const fs::path out = box / "out";
  fs::remove_all(box);
  fs::create_directories(box);
  const auto archiveItem = ifw::TFolderItem::FromPosixPath(archive);
  const auto outItem = ifw::TFolderItem::FromPosixPath(out);
  const ifw::TZipSurvey survey = ifw::SurveyZipArchive(*archiveItem);
  const ifw::TExpandResult result = ifw::ExpandZipArchive(*archiveItem, *outItem);
  const bool writesNothing = !survey.Whole || survey.RefusedEntry ||
                             result.Outcome == ifw::TExpandOutcome::Refused ||
                             result.Outcome == ifw::TExpandOutcome::NoSpace;
  if (writesNothing && fs::exists(fs::symlink_status(out))) Broken("a refused archive wrote", out);
  if (result.Expanded() && !fs::is_directory(fs::symlink_status(out)))
    Broken("the expansion is no folder", out);
  CheckHoldsOnly(archive.parent_path(), {archive, box});
  CheckHoldsOnly(box, {out});
  if (fs::is_directory(fs::symlink_status(out))) CheckExpanded(fs::canonical(out));
}

const bool kRegistered = fuzz::Register("payload", &Run);

}  // namespace
