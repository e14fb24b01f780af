/*
 * Keeps the memo's text in a string list; changes to the text or the read-only flag are reported
 * through Changed.
 */
#include "platform/fmx/Memo.h"

TMemo::TMemo(TFmxObject* owner) : TControl(owner) { SetCanFocus(true); }

TStringList& TMemo::Lines() {
  Changed();
  return lines_;
}

void TMemo::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("Text", Text());
}

void TMemo::SetText(const std::string& text) {
  lines_.SetText(text);
  Changed();
}

void TMemo::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Changed();
}
