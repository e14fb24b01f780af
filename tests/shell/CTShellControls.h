/*
 * Fills a data factory's five control registries with real but parentless controls, so code that
 * looks controls up by index can run without the main window. The constructor walks the order
 * table of each registry, makes a control by the prefix of the entry's name and registers it. The
 * accessors then fetch the same objects back by index for a test to inspect. The registries are
 * handed plain pointers while this class owns the controls, so it has to live as long as anything
 * uses them through the factory.
 */
#pragma once
// Stand-ins for the main window's registered controls: every entry of the expander, layout,
// controls, instrument-panel and extra-panel registries, each at its fixed position and of the
// kind its name says.
#include <memory>
#include <string_view>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTRegistryIndexes.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/Memo.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"

namespace shelltest {

class TShellControls {
 public:
  explicit TShellControls(TDataFactory& factory) : factory_(factory) {
    RegisterAll(factory.UIExpander, kUIExpanderOrder);
    RegisterAll(factory.UILayout, kUILayoutOrder);
    RegisterAll(factory.UIControls, kUIControlsOrder);
    RegisterAll(factory.UIJumbos, kUIJumbosOrder);
    RegisterAll(factory.UIXJumbos, kUIXJumbosOrder);
  }

  // The typed accessors read the factory's registry on each call, so a test sees the very object
  // the program code changed.
  TExpander& Expander(int32_t index) const { return Entry<TExpander>(factory_.UIExpander, index); }
  TLayout& Layout(int32_t index) const { return Entry<TLayout>(factory_.UILayout, index); }
  // The caller names the type, which must be the one MakeControl chose for that entry:
  // Control<TMenuItem> fits MenuItem_Tracks because of its prefix.
  template <class T>
  T& Control(int32_t index) const {
    return Entry<T>(factory_.UIControls, index);
  }
  template <class T>
  T& Jumbo(int32_t index) const {
    return Entry<T>(factory_.UIJumbos, index);
  }
  template <class T>
  T& XJumbo(int32_t index) const {
    return Entry<T>(factory_.UIXJumbos, index);
  }

 private:
  // Taking the table as an array reference lets N be deduced, so tables of different lengths work
  // without passing a count.
  template <size_t N>
  void RegisterAll(TControlRegistry& registry, const TRegistryEntry (&order)[N]) {
    for (const TRegistryEntry& entry : order) {
      TDataFactory::Register(registry, entry, MakeControl(entry.Name));
    }
  }
  template <class T>
  TFmxObject* Make() {
    // Growth of the vector moves only the owning pointers, not the controls, so addresses already
    // registered stay valid.
    owned_.push_back(std::make_unique<T>());
    return owned_.back().get();
  }
  // The kind of a control by the prefix of its name (longer prefixes first).
  TFmxObject* MakeControl(std::string_view name) {
    // The underscore is part of each prefix, which keeps ListBoxItem_ and ListBox_ apart.
    if (name.starts_with("Expander_")) return Make<TExpander>();
    if (name.starts_with("Layout_")) return Make<TLayout>();
    if (name.starts_with("MenuItem_")) return Make<TMenuItem>();
    if (name.starts_with("SpeedButton_")) return Make<TSpeedButton>();
    if (name.starts_with("CheckBox_")) return Make<TCheckBox>();
    if (name.starts_with("Button_")) return Make<TButton>();
    if (name.starts_with("Label_")) return Make<TLabel>();
    if (name.starts_with("Edit_")) return Make<TEdit>();
    if (name.starts_with("ComboBox_")) return Make<TComboBox>();
    if (name.starts_with("RadioButton_")) return Make<TRadioButton>();
    if (name.starts_with("ListView_")) return Make<TListView>();
    if (name.starts_with("ListBoxItem_")) return Make<TListBoxItem>();
    if (name.starts_with("ListBox_")) return Make<TListBox>();
    if (name.starts_with("Image_")) return Make<TImage>();
    if (name.starts_with("DateEdit_")) return Make<TDateEdit>();
    if (name.starts_with("TimeEdit_")) return Make<TTimeEdit>();
    if (name.starts_with("Rectangle_")) return Make<TRectangle>();
    if (name.starts_with("Memo_")) return Make<TMemo>();
    if (name.starts_with("ProgressBar_")) return Make<TProgressBar>();
    if (name.starts_with("TMSFMXGrid_")) return Make<TTMSFMXGrid>();
    if (name.starts_with("Text_")) return Make<TText>();
    // A name with an unlisted prefix is registered as null, so a new kind of control needs a line
    // above before a test can fetch it.
    return nullptr;
  }
  template <class T>
  static T& Entry(const TControlRegistry& registry, int32_t index) {
    // The cast is unchecked: a wrong T or a null entry is not detected here.
    return *static_cast<T*>(registry.at(static_cast<size_t>(index)));
  }

  TDataFactory& factory_;
  std::vector<std::unique_ptr<TFmxObject>> owned_;
};

}  // namespace shelltest
