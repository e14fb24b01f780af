#pragma once
// Fills the control registries of the state hub with the main window's controls, once, before
// any package, job or task addresses a control by (registry, position).
#include <functional>
#include <span>
#include <string_view>

#include "data/CTDataFactory.h"

class TObject;

/// How the set-up finds a control of the main window by its name; nullptr when there is none.
using TControlLookup = std::function<TObject*(std::string_view name)>;

/// Registers the main window's controls in the fixed orders of data/CTRegistryIndexes.h. Each
/// control is found by its name, so a control lands at its fixed position whatever order a
/// caller would list it in.
class TFormSetupGybeline {
 public:
  explicit TFormSetupGybeline(TDataFactory& dataFactory) : DataFactory(dataFactory) {}

  /// One registry each, in the order the main window calls them. A control the lookup does not
  /// find raises EArgumentException naming it; what was registered before it stays.
  void SetUIMobile(const TControlLookup& find);
  void SetUIExpander(const TControlLookup& find);
  void SetUILayout(const TControlLookup& find);
  void SetUIControls(const TControlLookup& find);
  void SetUIJumbos(const TControlLookup& find);
  void SetUIXJumbos(const TControlLookup& find);
  /// The time-shift buttons, which the main window registers itself after the others.
  void SetUITimeShift(const TControlLookup& find);

 private:
  static void RegisterAll(TControlRegistry& registry, std::span<const TRegistryEntry> order,
                          const TControlLookup& find);

  TDataFactory& DataFactory;
};
