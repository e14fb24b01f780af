/*
 * Shows a log in a memo on request: each show empties the memo, and the cloud button hands the
 * memo's lines to PackageCloud to fill.
 */
#include "shell/CFormLog.h"

#include "cloud/CTPackageCloud.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/Memo.h"
#include "platform/fmx/StdCtrls.h"
#include "shell/CTDialogControls.h"

// Memo_Log is created inside Panel_Logging, so the panel must stay declared before it in the
// class: members are initialised in declaration order, whatever order is written here.
TForm_Log::TForm_Log(TFmxObject* owner)
    : TForm_Master(owner),
      Panel_Logging(NewDialogControl<TExpander>(*this, *this, "Panel_Logging", TAlignLayout::Client,
                                                "Logging")),
      Memo_Log(NewDialogControl<TMemo>(*this, *Panel_Logging, "Memo_Log", TAlignLayout::Client)),
      Button_LogCloud(NewDialogControl<TButton>(*this, *this, "Button_LogCloud",
                                                TAlignLayout::Bottom, "Log cloud")),
      Button_Close(
          NewDialogControl<TButton>(*this, *this, "Button_Close", TAlignLayout::Bottom, "Close")) {
  SetCaption("Get logging informarion");
  SetClientWidth(500);
  SetClientHeight(600);
  // Bottom-aligned buttons have no height of their own: without one they took no room at all.
  Button_LogCloud->SetHeight(kDialogRowHeight);
  Button_Close->SetHeight(kDialogRowHeight);
  OnShow = [this](TObject* sender) { FormShow(sender); };
  Button_LogCloud->OnClick = [this](TObject* sender) { Button_LogCloudClick(sender); };
  Button_Close->OnClick = [this](TObject* sender) { Button_CloseClick(sender); };
}

// The dialog object outlives its closing, so without this the log of the last opening would still
// be there.
void TForm_Log::FormShow(TObject*) { Memo_Log->Lines().Clear(); }

// Needs the PackageCloud that Connect stores; it is null before that.
void TForm_Log::Button_LogCloudClick(TObject*) { PackageCloud->ReadLogCloud(Memo_Log->Lines()); }

void TForm_Log::Button_CloseClick(TObject*) { Close(); }
