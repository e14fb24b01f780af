/*
 * Turns a configured list into entries and fits a ten-member dialog to them. The text is cut by
 * "|" and then by ","; the resulting entries drive which members show and where the buttons and
 * the lower edge end up.
 */
#include "installer/ui/ChoiceLists.h"

#include <algorithm>

#include "platform/installer/Controls.h"

namespace bootpack {

using namespace ifw;

// Gives one part more than there are separators: "a||b" gives "a", "" and "b", and an empty text
// gives one empty part.
static std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t begin = 0;
  for (size_t end = text.find(separator); end != std::string::npos;
       end = text.find(separator, begin)) {
    parts.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  parts.push_back(text.substr(begin));
  return parts;
}

std::vector<TChoiceEntry> SplitChoiceList(const std::string& list) {
  std::vector<TChoiceEntry> entries;
  for (const std::string& entry : Split(list, '|')) {
    std::vector<std::string> fields = Split(entry, ',');
    // Pads short entries with empty fields so that the four reads below are in range; fields after
    // the fourth are dropped.
    fields.resize(std::max<size_t>(fields.size(), 4));
    entries.push_back({fields[0], fields[1], fields[2], fields[3]});
  }
  return entries;
}

void FillChoiceMembers(
    TWindow& dialog, const std::string& memberName, const std::vector<TChoiceEntry>& entries,
    const std::function<void(int index, const std::string& caption)>& setCaption) {
  const int used = std::min<int>(static_cast<int>(entries.size()), kDialogMembers);
  for (int i = 0; i < kDialogMembers; ++i) {
    TControl& member = *dialog.Control(memberName, i);
    if (i >= used) {
      member.Visible = false;
      continue;
    }
    setCaption(i, entries[static_cast<size_t>(i)].Caption);
    member.HelpTag = entries[static_cast<size_t>(i)].HelpTag;
  }
  if (used >= kDialogMembers) return;
  TControl& quit = *dialog.Control("QuitBtn");
  // With three entries, member 3 stood at 14 + 32 * 3 = 110, so the buttons move to 110 and the
  // height becomes 150.
  quit.Top = dialog.Control(memberName, used)->Top;
  dialog.Control("ContinueBtn")->Top = quit.Top;
  dialog.SetSize(dialog.Width(), quit.Top + 40);
}

}  // namespace bootpack
