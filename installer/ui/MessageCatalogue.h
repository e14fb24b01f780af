#pragma once
// The message catalogue and the message functions built on the message window: a Yes/No
// question with a chosen text, and an error message with one OK button.
#include <string>

#include "installer/ui/MessageModal.h"

namespace bootpack {

/// The message code that asks for the caller's message text instead of a catalogue entry.
inline constexpr int kCallerMessageCode = 999;

/// The current message code: 0 no message, kCallerMessageCode the caller's text, else a
/// catalogue code.
extern int CurrentMessageCode;
/// The caller's message text.
extern std::string CallerMessageText;
/// The line break messages put between their lines: one line feed.
extern std::string HelperLineBreak;

/// The catalogue's text for code; empty for a code it does not hold (0 and 999 among them).
std::string MessageCatalogue(int code);
/// text as the message window shows it: up to its first NUL character, every other character
/// kept.
std::string MessageWithLineBreaks(const std::string& text);
/// Shrinks or enlarges the window and moves its buttons in fixed steps for the length of text
/// (in characters): up to 39, 40 to 199, 200 to 600, more than 600.
void FitMessageWindow(MessageModal& window, const std::string& text);
/// Undoes FitMessageWindow for the same text and puts the buttons back at their design lefts.
void RestoreMessageWindow(MessageModal& window, const std::string& text);
/// The shared error window, made on first use.
MessageModal& MessageModalInstance();
/// Shows the window modally; returns once a button has hidden it.
void ShowMessageModal(MessageModal& window);
void PlaceAndShowMessageModal(MessageModal& window);
/// Asks the question of code (kCallerMessageCode: the caller's text) in a new message window
/// with Yes (Return) and No (Escape); true when the answer is Yes.
bool ConfirmYesNo(int code);
/// ConfirmYesNo with text as the caller's text; the message code is 0 again afterwards.
bool ConfirmText(const std::string& text);
/// Shows the message of the current message code with one OK button; nothing for code 0.
void ShowErrorMessage();

}  // namespace bootpack
