#pragma once
// The multi-line text control.
#include <string>

#include "platform/fmx/Controls.h"
#include "platform/rtl/Classes.h"

/// Lines of text. Lines() is the text itself: reading and changing it goes through the list.
class TMemo : public TControl {
 public:
  explicit TMemo(TFmxObject* owner = nullptr);

  /// The lines, for changing them (records the change).
  TStringList& Lines();
  const TStringList& Lines() const { return lines_; }
  /// All lines joined with line ends.
  std::string Text() const { return lines_.Text(); }
  void SetText(const std::string& text);
  void AccessibleValues(TAccessibleValues& values) const override;
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

 private:
  TStringList lines_;
  bool readOnly_ = false;
};
