/*
 * Runs an import in stages on two threads. The constructor copies the dialog's values into inputs_
 * on the UI thread, RunImport works from those copies on the worker, and EndImport enables the
 * buttons again afterwards. Import stops by throwing, and RunImport turns the exception into the
 * text of the message line, so the helpers that check the file name and the owner report a refusal
 * by throwing too. Controls are addressed by position, and the button, count and message helpers
 * skip a position of -1.
 */
#include "exchange/CTImportJob.h"

#include <algorithm>
#include <cctype>

#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "shell/CTShellControlLists.h"

namespace {

// The owner of imports without a chosen coach boat: the chosen entry's key, else the account.
std::string OwnerOf(int32_t itemIndex, const TDataFactory& dataFactory) {
  const TListString& keys = dataFactory.InterfaceCloudMain.OwnerKey;
  // The index is -1 when the dialog has no owner combo or no entry is chosen; an index past the
  // end of the keys also falls through to the account.
  if (itemIndex >= 0 && itemIndex < static_cast<int32_t>(keys.size())) return keys[itemIndex];
  return dataFactory.InterfaceSystem.AccountID;
}

bool IsDecimalDigits(const std::string& text) {
  // The empty text needs its own test, since all_of is true for an empty range and would let a
  // missing key pass as a number.
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::string ImportMessage::OwnerRefusal(const std::string& owner) {
  return OwnerNotNumber + (owner.empty() ? std::string("(none)") : owner) + OwnerKeyHint;
}

TImportJob::TImportJob(TControlRegistry* customUI, const TImportControls& controls, bool preView,
                       TToolFactory& toolFactory, TPackageFactory& packageFactory,
                       TDataFactory& dataFactory, TRoutingFactory& routingFactory)
    : TSuperThreadUI(customUI, toolFactory, packageFactory, dataFactory, routingFactory),
      Controls(controls) {
  TFormTools& formTools = *ToolFactory.FormTools;
  inputs_.PreView = preView;
  if (TEdit* edit = formTools.GetEdit(UICustom, Controls.FileName)) inputs_.FileName = edit->Text();
  const TComboBox* owner =
      Controls.Owner < 0 ? nullptr : formTools.GetComboBox(UICustom, Controls.Owner);
  inputs_.Owner = OwnerOf(owner == nullptr ? -1 : owner->ItemIndex(), DataFactory);
  const TComboBox* folder =
      Controls.Folder < 0 ? nullptr : formTools.GetComboBox(UICustom, Controls.Folder);
  // Without a chosen entry the folder stays empty, so a job can tell "nothing selected" from a
  // folder name.
  if (folder != nullptr && folder->ItemIndex() >= 0) inputs_.Folder = folder->Text();
}

TListInteger TImportJob::RoutingButtons() const { return kRoutingButtons; }

void TImportJob::Execute() { RunImport(); }

void TImportJob::RunImport() {
  const TListInteger routingButtons = RoutingButtons();
  ToolFactory.FormTools->SetEnabledThreadSafe(&DataFactory.UIControls, &routingButtons, false);
  SetButtonsEnabled(false);
  // Each run says what its own file gave: a message left by the run before (a file's left-out
  // points) must not stand beside the next file's read, which may have nothing to say.
  ShowMessage("");
  try {
    Import();
  } catch (const std::exception& e) {
    // The progress bar is cleared here because an exception can leave Import at any point, with
    // the bar partly filled. The buttons stay disabled until EndImport.
    ClrProgressBar(*ToolFactory.FormTools, ProgressBar());
    ShowMessage(e.what());
  }
}

void TImportJob::EndImport() { SetButtonsEnabled(true); }

void TImportJob::SetButtonsEnabled(bool enabled) const {
  TListInteger buttons;
  // Positions the dialog's job left at -1 are passed over: the boat-data load job sets only Load
  // and Close, so its PreView and Import buttons are not touched.
  for (int32_t position : {Controls.Load, Controls.PreView, Controls.Import, Controls.Close}) {
    if (position >= 0) buttons.push_back(position);
  }
  ToolFactory.FormTools->SetEnabledThreadSafe(UICustom, &buttons, enabled);
}

std::string TImportJob::ImportFileName(const std::string& dataFolder) const {
  return ImportFileNameInFolder(ToolFactory.FileTools->GetRootPath(dataFolder));
}

std::string TImportJob::ImportFileNameInFolder(const std::string& folder) const {
  const std::string& name = inputs_.FileName;
  // The name is checked before it is joined to the folder, so that only a plain file name gets as
  // far as the file system.
  if (!IsValidPathName(name)) throw EImportRefused(ImportMessage::InvalidFileName + name);
  const std::string fullName = CombinePath(ExcludeTrailingPathDelimiter(folder), name);
  if (!FileExists(fullName)) throw EImportRefused(ImportMessage::FileNotFound + name);
  return fullName;
}

const std::string& TImportJob::CheckedOwner() const {
  if (!IsDecimalDigits(inputs_.Owner)) {
    throw EImportRefused(ImportMessage::OwnerRefusal(inputs_.Owner));
  }
  // The reference points into inputs_, so it is valid only as long as the job itself.
  return inputs_.Owner;
}

TProgressBar* TImportJob::ProgressBar() const {
  return ToolFactory.FormTools->GetProgressBar(UICustom, Controls.ProgressBar);
}

void TImportJob::ShowMessage(const std::string& text) const {
  if (Controls.Message < 0) return;
  ToolFactory.FormTools->SetMessage(UICustom, Controls.Message, text, TMessageKind::Refusal);
}

void TImportJob::SetCount(size_t count) const {
  if (Controls.CountData < 0) return;
  SetEditThreadSafe(*ToolFactory.FormTools, UICustom, Controls.CountData, std::to_string(count));
}

void TImportJob::ClearCount() const {
  if (Controls.CountData < 0) return;
  ClrEditThreadSafe(*ToolFactory.FormTools, UICustom, Controls.CountData);
}

void TImportJob::GridHeaderOnly() const {
  SetGridRowCountThreadSafe(*ToolFactory.FormTools, UICustom, Controls.Grid, 1);
}
