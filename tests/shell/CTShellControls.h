#pragma once
// Stand-ins for the main window's registered controls: every entry of the expander and layout
// registries, and the menu items, speed buttons and check boxes of the controls registry, each
// at its fixed position (other control kinds stay nil).
#include <memory>
#include <string_view>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTRegistryIndexes.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/StdCtrls.h"

namespace shelltest {

class TShellControls {
 public:
  explicit TShellControls(TDataFactory& factory) : factory_(factory) {
    for (const TRegistryEntry& entry : kUIExpanderOrder) {
      TDataFactory::Register(factory.UIExpander, entry, Make<TExpander>());
    }
    for (const TRegistryEntry& entry : kUILayoutOrder) {
      TDataFactory::Register(factory.UILayout, entry, Make<TLayout>());
    }
    for (const TRegistryEntry& entry : kUIControlsOrder) {
      TDataFactory::Register(factory.UIControls, entry, MakeControl(entry.Name));
    }
  }

  TExpander& Expander(int32_t index) const { return Entry<TExpander>(factory_.UIExpander, index); }
  TLayout& Layout(int32_t index) const { return Entry<TLayout>(factory_.UILayout, index); }
  template <class T>
  T& Control(int32_t index) const {
    return Entry<T>(factory_.UIControls, index);
  }

 private:
  template <class T>
  TFmxObject* Make() {
    owned_.push_back(std::make_unique<T>());
    return owned_.back().get();
  }
  TFmxObject* MakeControl(std::string_view name) {
    if (name.starts_with("MenuItem_")) return Make<TMenuItem>();
    if (name.starts_with("SpeedButton_")) return Make<TSpeedButton>();
    if (name.starts_with("CheckBox_")) return Make<TCheckBox>();
    return nullptr;
  }
  template <class T>
  static T& Entry(const TControlRegistry& registry, int32_t index) {
    return *static_cast<T*>(registry.at(static_cast<size_t>(index)));
  }

  TDataFactory& factory_;
  std::vector<std::unique_ptr<TFmxObject>> owned_;
};

}  // namespace shelltest
