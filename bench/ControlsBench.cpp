// Layout of a main window the size of the programs' (three columns of expanders full of
// controls), sorting of a large grid by date, and the controls that hold rows filled, cleared
// and filled anew with as many rows as an import folder of 100,000 files lists, and a data-set
// editor's tabs rebuilt for a set of thousands of items.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/fmx/Forms.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/grid/Grid.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTListBoundary.h"

namespace {

// 3 columns x 12 expanders x 10 controls: about 400 controls, as the main window has.
void BuildWindow(TForm& form) {
  form.SetClientWidth(1600);
  form.SetClientHeight(900);
  const TAlignLayout columns[] = {TAlignLayout::Left, TAlignLayout::Client, TAlignLayout::Right};
  for (TAlignLayout align : columns) {
    auto* column = new TVertScrollBox(&form);
    column->SetWidth(260);
    column->SetAlign(align);
    column->SetParent(&form);
    for (int e = 0; e < 12; ++e) {
      auto* expander = new TExpander(&form);
      expander->SetHeight(150);
      expander->SetMargins({2, 2, 2, 2});
      expander->SetAlign(TAlignLayout::Top);
      expander->SetParent(column);
      for (int c = 0; c < 10; ++c) {
        auto* label = new TLabel(&form);
        label->SetHeight(12);
        label->SetAlign(TAlignLayout::Top);
        label->SetParent(expander);
      }
    }
  }
}

void BM_RealignMainWindow(benchmark::State& state) {
  TForm form;
  BuildWindow(form);
  int width = 1600;
  for (auto _ : state) {
    width = width == 1600 ? 1400 : 1600;
    form.SetClientWidth(width);  // every control is placed again
  }
}
BENCHMARK(BM_RealignMainWindow);

void BM_SortGridByDate(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TTMSFMXGrid grid;
  grid.SetColumnCount(2);
  grid.SetColumnSortFormat(0, TSortFormat::ssCustom);
  grid.OnCustomCompare = [](TObject*, int, const std::string& a, const std::string& b, int& res) {
    const auto key = [](const std::string& t) {
      return t.substr(6, 4) + t.substr(3, 2) + t.substr(0, 2);  // "dd.mm.yyyy" as yyyymmdd
    };
    res = key(a).compare(key(b));
  };
  for (auto _ : state) {
    state.PauseTiming();
    grid.SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
      const int day = (r * 7919) % 28 + 1, month = (r * 104729) % 12 + 1;
      grid.SetCells(0, r,
                    (day < 10 ? "0" : "") + std::to_string(day) + "." + (month < 10 ? "0" : "") +
                        std::to_string(month) + ".2023");
    }
    state.ResumeTiming();
    grid.Sort(0, TSortDirection::sdDescending);
  }
}
BENCHMARK(BM_SortGridByDate)->Arg(10000);

// File names as an import folder holds them.
std::vector<std::string> FileNames(int count) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) names.push_back("Track_" + std::to_string(100000 + i) + ".gpx");
  return names;
}

// A list box as a dialog shows one: in a form, 200 px high.
struct TListBoxForm {
  TForm Form;
  TListBox* List = new TListBox(&Form);

  TListBoxForm() {
    Form.SetClientWidth(800);
    Form.SetClientHeight(600);
    List->SetAlign(TAlignLayout::Top);
    List->SetHeight(200);
    List->SetParent(&Form);
  }
};

constexpr int kRows = 100000;

// What a listing does: the rows replaced by the names (the list emptied first).
void BM_ListBoxAssign(benchmark::State& state) {
  const std::vector<std::string> names = FileNames(static_cast<int>(state.range(0)));
  TListBoxForm form;
  for (auto _ : state) {
    state.PauseTiming();
    form.List->Clear();
    state.ResumeTiming();
    form.List->Assign(names);
  }
}
BENCHMARK(BM_ListBoxAssign)->Arg(kRows)->Unit(benchmark::kMillisecond);

void BM_ListBoxClear(benchmark::State& state) {
  const std::vector<std::string> names = FileNames(static_cast<int>(state.range(0)));
  TListBoxForm form;
  for (auto _ : state) {
    state.PauseTiming();
    form.List->Assign(names);
    state.ResumeTiming();
    form.List->Clear();
  }
}
BENCHMARK(BM_ListBoxClear)->Arg(kRows)->Unit(benchmark::kMillisecond);

// A listing shown again: the rows of the last one go, the new ones come.
void BM_ListBoxAssignAnew(benchmark::State& state) {
  const std::vector<std::string> names = FileNames(static_cast<int>(state.range(0)));
  TListBoxForm form;
  form.List->Assign(names);
  for (auto _ : state) form.List->Assign(names);
}
BENCHMARK(BM_ListBoxAssignAnew)->Arg(kRows)->Unit(benchmark::kMillisecond);

// Rows added one by one with the list laid out after each, as a dialog that adds a row per
// file and sets its tag does.
void BM_ListBoxAddEach(benchmark::State& state) {
  const std::vector<std::string> names = FileNames(static_cast<int>(state.range(0)));
  TListBoxForm form;
  for (auto _ : state) {
    state.PauseTiming();
    form.List->Clear();
    state.ResumeTiming();
    for (const std::string& name : names) form.List->Add(name)->SetTag(1);
  }
}
BENCHMARK(BM_ListBoxAddEach)->Arg(kRows)->Unit(benchmark::kMillisecond);

// Rows freed with the form that holds them, as a dialog closes.
void BM_ListBoxFreed(benchmark::State& state) {
  const std::vector<std::string> names = FileNames(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto* form = new TListBoxForm;
    form->List->Assign(names);
    state.ResumeTiming();
    delete form;
  }
}
BENCHMARK(BM_ListBoxFreed)->Arg(kRows)->Unit(benchmark::kMillisecond);

void BM_ComboBoxAssign(benchmark::State& state) {
  const std::vector<std::string> names = FileNames(static_cast<int>(state.range(0)));
  TForm form;
  auto* combo = new TComboBox(&form);
  combo->SetParent(&form);
  for (auto _ : state) combo->Assign(names);
}
BENCHMARK(BM_ComboBoxAssign)->Arg(kRows)->Unit(benchmark::kMillisecond);

void BM_ListViewFill(benchmark::State& state) {
  const std::vector<std::string> names = FileNames(static_cast<int>(state.range(0)));
  TListView view;
  view.SetSize(300, 200);
  for (auto _ : state) {
    view.Clear();
    for (const std::string& name : names) view.Add().Text = name;
  }
}
BENCHMARK(BM_ListViewFill)->Arg(kRows)->Unit(benchmark::kMillisecond);

// A preview grid: the row count set, then three cells a row.
void BM_GridFill(benchmark::State& state) {
  const std::vector<std::string> names = FileNames(static_cast<int>(state.range(0)));
  TTMSFMXGrid grid;
  grid.SetSize(600, 400);
  grid.SetColumnCount(3);
  for (auto _ : state) {
    grid.SetRowCount(1);
    grid.SetRowCount(static_cast<int>(names.size()) + 1);
    for (int r = 1; r <= static_cast<int>(names.size()); ++r) {
      for (int c = 0; c < 3; ++c) grid.SetCells(c, r, names[static_cast<size_t>(r - 1)]);
    }
  }
}
BENCHMARK(BM_GridFill)->Arg(kRows)->Unit(benchmark::kMillisecond);

}  // namespace

// An editor's tabs rebuilt from its set, a tab an item, as after a file of a season's items is
// read: twice the items should cost twice the time.
void BM_TabsRebuilt(benchmark::State& state) {
  TListBoundary set;
  for (int64_t i = 0; i < state.range(0); ++i) set.Add();
  TFormTools tools;
  tools.UnlockUI();
  TForm form;
  auto* tabs = new TTabControl(&form);
  tabs->SetParent(&form);
  tabs->SetSize(400, 300);
  for (auto _ : state) SetTabControlTabsCommonData(tools, tabs, &set);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TabsRebuilt)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();
