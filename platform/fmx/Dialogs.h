#pragma once
// Message boxes and the print dialog. Headless, none of them waits for a person: each takes its
// answer from TDialogScript, which tests (or a tool) fill beforehand. On a screen (a modal loop
// is installed) a message box without a scripted answer is a modal form of plain controls that
// the person answers. Every message box shown is kept in a transcript that tests can read back.
#include <string>
#include <vector>

#include "platform/fmx/Forms.h"

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

/// The modal result a button gives.
TModalResult ModalResultOf(TMsgDlgBtn button);

/// One message box as it was shown, with the answer it got.
struct TShownMessage {
  std::string Text;
  TMsgDlgType Type = TMsgDlgType::mtInformation;
  TMsgDlgButtons Buttons;
  TModalResult Answer = mrNone;
};

/// The user's answers to message boxes and print dialogs, in the order they are shown, and the
/// transcript of the message boxes. Any thread may call these.
class TDialogScript {
 public:
  /// The answer to the next message box that asks (MessageDlg).
  static void Answer(TModalResult answer);
  /// The answer to the next print dialog: accept (with the PDF file to print into) or cancel.
  static void AnswerPrint(bool accept, const std::string& fileName = {});
  /// Forgets the answers not yet used and the transcript.
  static void Clear();
  static size_t PendingAnswers();
  /// Every message box shown since the last Clear, oldest first.
  static std::vector<TShownMessage> Shown();
};

/// Shows a message with buttons and returns the pressed one's modal result: the next scripted
/// answer; when none is scripted, on a screen the button the person presses (closing the box
/// answers as Escape does), else No when No is offered, else defaultButton when it is offered,
/// else the first offered button.
TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext = 0, TMsgDlgBtn defaultButton = TMsgDlgBtn::mbNo);
/// Shows a message with an OK button (no scripted answer is used; on a screen it waits for OK).
void ShowMessage(const std::string& msg);

/// The message box's form ("Form_MessageBox"), owned by owner: the text wrapped into lines of
/// labels, the offered buttons ("Button_Yes", "Button_NoToAll", ...) in a row below, each giving
/// its modal result. Return presses the Default button (defaultButton when offered, else the
/// first offered), Escape the Cancel button (Cancel, else No, else OK, when offered).
TForm* CreateMessageForm(TFmxObject* owner, const std::string& msg, TMsgDlgType type,
                         TMsgDlgButtons buttons, TMsgDlgBtn defaultButton);

/// The print dialog's form ("Form_Print"), owned by owner: the PDF file to print into in
/// "Edit_File" (fileName to start with; empty means the printer's default file), "Button_Print"
/// (Return) and "Button_Cancel" (Escape).
TForm* CreatePrintForm(TFmxObject* owner, const std::string& fileName);

/// The platform's print dialog: the user chooses the printer (here, the PDF file to print into)
/// or cancels.
class TPrintDialog : public TFmxObject {
 public:
  explicit TPrintDialog(TFmxObject* owner = nullptr);

  /// Whether the user accepted: the next scripted print answer; when none is scripted, on a
  /// screen the person's choice in the print form, else cancelled.
  bool Execute();
  /// The PDF file the user chose at the last accepted Execute (may be empty: the default one).
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};
