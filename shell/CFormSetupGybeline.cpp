/*
 * Walks a fixed table of names for each registry, asks the caller's lookup for the control of that
 * name and passes the pair to TDataFactory::Register. The seven public calls differ only in the
 * registry and table they hand to RegisterAll, so a missing control stops each of them in the same
 * way.
 */
#include "shell/CFormSetupGybeline.h"

#include <string>

#include "platform/rtl/Exceptions.h"

void TFormSetupGybeline::RegisterAll(TControlRegistry& registry,
                                     std::span<const TRegistryEntry> order,
                                     const TControlLookup& find) {
  for (const TRegistryEntry& entry : order) {
    TObject* control = find(entry.Name);
    if (control == nullptr) {
      // Thrown before Register is reached, so no null control is stored; the entries after this
      // one are not looked up.
      throw EArgumentException("Control " + std::string(entry.Name) +
                               " is missing from the main window");
    }
    TDataFactory::Register(registry, entry, control);
  }
}

void TFormSetupGybeline::SetUIMobile(const TControlLookup& find) {
  RegisterAll(DataFactory.UIMobile, kUIMobileOrder, find);
}

void TFormSetupGybeline::SetUIExpander(const TControlLookup& find) {
  RegisterAll(DataFactory.UIExpander, kUIExpanderOrder, find);
}

void TFormSetupGybeline::SetUILayout(const TControlLookup& find) {
  RegisterAll(DataFactory.UILayout, kUILayoutOrder, find);
}

void TFormSetupGybeline::SetUIControls(const TControlLookup& find) {
  RegisterAll(DataFactory.UIControls, kUIControlsOrder, find);
}

void TFormSetupGybeline::SetUIJumbos(const TControlLookup& find) {
  RegisterAll(DataFactory.UIJumbos, kUIJumbosOrder, find);
}

void TFormSetupGybeline::SetUIXJumbos(const TControlLookup& find) {
  RegisterAll(DataFactory.UIXJumbos, kUIXJumbosOrder, find);
}

void TFormSetupGybeline::SetUITimeShift(const TControlLookup& find) {
  RegisterAll(DataFactory.UITimeShift, kUITimeShiftOrder, find);
}
