#pragma once
// The editor of a named set of items that belong to the shown chart (course areas, boundaries):
// the set's items as tabs with Add, Delete and Copy, the set stored under its name and owner in
// "Courses", and Apply making it the chart's active set. A subclass shows and reads its items
// (and its set-wide settings); what differs by list type is said once per type.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "data/CTListBoundary.h"
#include "data/CTListCourseArea.h"
#include "dialogs/CFormDataMaster.h"

class TTabControl;

template <class TList>
class TForm_ChartSetEditor : public TForm_DataMaster {
 public:
  using TItem = std::remove_cvref_t<decltype(std::declval<TList&>().Add())>;

  explicit TForm_ChartSetEditor(TFmxObject* owner = nullptr);

  /// The working copy.
  TList ChartSet;

  TTabControl* TabControl_AData;
  /// Where the subclass puts the controls of the set and of the shown item.
  TLayout* Layout_Item;
  TButton* Button_AAdd;
  TButton* Button_ADelete;
  TButton* Button_ACopy;

  /// Shows the set, rebuilds the tabs and shows an item: mode 0 the current tab's, 2 that or
  /// the last, 4 the last, 5 the first (2, 4 and 5 select its tab).
  void FormSetData(int32_t mode);
  void FormGetData();
  /// Writes the active set and the chart's settings.
  void ApplyChartSet();

  void FormShow(TObject* sender);
  void FormChangeData(TObject* sender);
  void TabControl_ADataChange(TObject* sender);
  void Button_AAddClick(TObject* sender);
  void Button_ACopyClick(TObject* sender);
  void Button_ADeleteClick(TObject* sender);

 protected:
  /// The set-wide controls (none unless the subclass has some).
  virtual void ShowSet() {}
  virtual void ReadSet() {}
  virtual void ShowItem(const TItem& item) = 0;
  virtual void ClearItem() = 0;
  virtual void ReadItem(TItem& item) = 0;
  /// Runs before an item is added, copied or deleted.
  virtual void BeforeItemsChange() {}
  /// A new item as Add and an emptied set make it.
  virtual void NewItem(TItem&) {}

  /// Why the working copy, just read from the editors, may not be stored: the words, and the
  /// item they are about (-1 for the set's own settings).
  struct TRefusal {
    std::string Text;
    int32_t Item = -1;
  };
  /// None when the working copy may be stored.
  virtual std::optional<TRefusal> Refusal() { return std::nullopt; }

  /// The item of the current tab; -1 when none.
  int32_t CurrentItem();
  TList& ActiveSet();

  void CustomSetKey(const std::string& region, const std::string& name,
                    const std::string& ownerKey) override;
  void CustomLoad() override;
  void CustomSave() override;
  void CustomDelete() override;
  void CustomApply() override;
  void CustomReset() override;
  void CustomPostProcessingCloud() override;

 private:
  void RefillListOfSets();
  /// The refused item's tab chosen and the item shown, so that the refusal stands beside it;
  /// the shown item keeps what was typed.
  void ShowRefusedItem(int32_t item);
  /// The editors read into the working copy and its file written; false, with the reason in
  /// the message line, when nothing was written.
  bool SavedFromEditors();
};

extern template class TForm_ChartSetEditor<TListCourseArea>;
extern template class TForm_ChartSetEditor<TListBoundary>;
