#include "cloud/CTCloudToolsUI.h"

#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsListBox.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Threads.h"

namespace {

// The list-box operations of the toolbox change the control on the caller's thread; a cloud
// task is never on the UI thread, so the change is handed over and waited for here.
void OnUIThread(const TProc& change) { TThread::Synchronize(nullptr, change); }

constexpr const char* kNoneEntry = "none";

}  // namespace

void TCloudToolsUI::SetMessage(TEdit* edit, const std::string& text) {
  SetEdit(*ToolFactory.FormTools, edit, text);
}

void TCloudToolsUI::SetButtonEnabled(TButton* button, bool enabled) {
  SetButtonEnabledThreadSafe(*ToolFactory.FormTools, button, enabled);
}

void TCloudToolsUI::ClrListBox(TListBox* listBox) {
  if (!listBox) return;
  OnUIThread([&] { ClrListBoxItems(*ToolFactory.FormTools, listBox); });
}

void TCloudToolsUI::AddListBox(TListBox* listBox, const std::string& text) {
  if (!listBox) return;
  OnUIThread([&] { SetListBoxItems(*ToolFactory.FormTools, listBox, text); });
}

void TCloudToolsUI::AddListBox(TListBox* listBox, const TStringList& list, bool addNone) {
  if (!listBox) return;
  TStringList rows;
  if (addNone) rows.Add(kNoneEntry);
  rows.AddStrings(list);
  OnUIThread([&] { SetListBoxItems(*ToolFactory.FormTools, listBox, rows); });
}
