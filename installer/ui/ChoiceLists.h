#pragma once
// The configured choice and option lists and how the choice and options dialogs take them:
// entries separated by "|", each entry's fields by ",": caption, archive, subfolder, help tag.
#include <functional>
#include <string>
#include <vector>

#include "platform/installer/Window.h"

namespace bootpack {

/// One entry of a choice or option list; a missing field is empty.
struct TChoiceEntry {
  std::string Caption;
  /// A URL when it begins with "http", else the file name of a zip in "Resources".
  std::string Archive;
  /// The subfolder of the destination into which the archive expands.
  std::string Subfolder;
  std::string HelpTag;
};

/// The members each dialog holds.
inline constexpr int kDialogMembers = 10;

/// The entries of list; an empty entry (such as the one after a final "|") is kept.
std::vector<TChoiceEntry> SplitChoiceList(const std::string& list);

/// Fills the members (registered as memberName, indices 0 to 9) of dialog from entries: member i
/// shows entry i through setCaption and its help tag, the members without an entry are hidden,
/// and with fewer than ten entries the buttons QuitBtn and ContinueBtn move up to where the
/// first unused member stood and the dialog ends 40 points below them. Entries beyond the tenth
/// have no member and are not offered.
void FillChoiceMembers(
    ifw::TWindow& dialog, const std::string& memberName, const std::vector<TChoiceEntry>& entries,
    const std::function<void(int index, const std::string& caption)>& setCaption);

}  // namespace bootpack
