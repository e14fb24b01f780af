#pragma once
// A position editor of the data dialogs: latitude and longitude as hemisphere, degrees, minutes
// and thousandths, with the template's key filters and edit styles, and a handler for every key
// release.
#include <functional>
#include <string>

#include "data/CTFormTools.h"

class TForm_DataMaster;
class TFmxObject;
class TEdit;
class TLayout;

struct TPositionEditor {
  TLayout* Layout = nullptr;
  TFormTools::TPositionEdits Edits{};
};

/// A row at the top of parent: the caption on the left, then the edit named name.
TEdit* NewLabelledEdit(TForm_DataMaster& form, TFmxObject& parent, const std::string& name,
                       const std::string& caption);

/// Eight edits named Edit_<name>LatSign ... Edit_<name>LonDMin in a layout at the top of
/// parent, captioned by caption.
TPositionEditor NewPositionEditor(TForm_DataMaster& form, TFmxObject& parent,
                                  const std::string& name, const std::string& caption,
                                  std::function<void()> onKeyUp);
