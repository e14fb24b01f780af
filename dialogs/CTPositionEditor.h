#pragma once
// A position editor of the data dialogs: latitude and longitude as hemisphere, degrees, minutes
// and thousandths, each edit wired to the handlers its dialog gives.
#include <functional>
#include <string>

#include "data/CTFormToolsEdit.h"
#include "platform/fmx/Controls.h"

class TForm_DataMaster;
class TFmxObject;
class TEdit;
class TLayout;

struct TPositionEditor {
  TLayout* Layout = nullptr;
  TPositionEdits Edits{};
};

/// The handlers of the eight edits: the key filters of the number, latitude-sign and
/// longitude-sign edits, and what every edit does on key release, entry and exit (any may be
/// empty).
struct TPositionEditorEvents {
  TKeyEvent NumberKeyDown;
  TKeyEvent LatSignKeyDown;
  TKeyEvent LonSignKeyDown;
  TKeyEvent KeyUp;
  TNotifyEvent Enter;
  TNotifyEvent Exit;
};

/// Eight edits named Edit_<name>LatSign ... Edit_<name>LonDMin in a layout at the top of
/// parent, captioned by caption.
TPositionEditor NewPositionEditor(TFmxObject& form, TFmxObject& parent, const std::string& name,
                                  const std::string& caption, const TPositionEditorEvents& events);

/// The same with the data-set template's key filters and edit styles, and onKeyUp on every key
/// release.
TPositionEditor NewPositionEditor(TForm_DataMaster& form, TFmxObject& parent,
                                  const std::string& name, const std::string& caption,
                                  std::function<void()> onKeyUp);
