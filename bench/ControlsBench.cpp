// Layout of a main window the size of the programs' (three columns of expanders full of
// controls) and sorting of a large grid by date.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/fmx/Forms.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"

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

}  // namespace
