#include "dialogs/CTPolarsGrid.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/CTStringTools.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPolarsReader.h"

namespace {

using K = TPolarsCellKind;

const TPolarsGridRow kRowsORC[] = {{"Beat angle", &TPolars::BeatAngle, 0, K::Angle},
                                   {"Beat speed", nullptr, 0, K::Speed},
                                   {"Beat tack time", &TPolars::TackTime, 0, K::Time},
                                   {"52°", nullptr, 1, K::Speed},
                                   {"60°", nullptr, 2, K::Speed},
                                   {"75°", nullptr, 3, K::Speed},
                                   {"90°", nullptr, 4, K::Speed},
                                   {"110°", nullptr, 5, K::Speed},
                                   {"120°", nullptr, 6, K::Speed},
                                   {"135°", nullptr, 7, K::Speed},
                                   {"150°", nullptr, 8, K::Speed},
                                   {"Run speed", nullptr, 9, K::Speed},
                                   {"Gybe angle", &TPolars::GybeAngle, 0, K::Angle}};
const int32_t kKnotsORC[] = {6, 8, 10, 12, 14, 16, 20};

const TPolarsGridRow kRowsHIR[] = {{"Beat angle", &TPolars::BeatAngle, 0, K::Angle},
                                   {"Beat speed", nullptr, 0, K::Speed},
                                   {"Beat tack time", &TPolars::TackTime, 0, K::Time},
                                   {"Run speed", nullptr, 1, K::Speed},
                                   {"Gybe angle", &TPolars::GybeAngle, 0, K::Angle},
                                   {"Gybe time", &TPolars::GybeTime, 0, K::Time}};
const int32_t kKnotsHIR[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                             16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

constexpr const char* kTitle = "True wind speed";

// What a cell of the table holds while the user has typed no value into it; never a number, so
// it can be no boat's value by mistake.
constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

bool HasValue(float value) { return !std::isnan(value); }

// The list of the table a row shows; nullptr when the table has no such list.
template <class TTable>
auto ListOf(const TPolarsGridRow& row, TTable& polars) -> decltype(&polars.TackTime) {
  return row.List != nullptr ? &(polars.*row.List)
         : static_cast<size_t>(row.VelocityRow) < polars.Velocity.size()
             ? &polars.Velocity[static_cast<size_t>(row.VelocityRow)]
             : nullptr;
}

// The value a row shows in column c; nullptr when the table has no such value.
template <class TTable>
auto ValueOf(const TPolarsGridRow& row, TTable& polars, size_t c) -> decltype(&polars.TackTime[0]) {
  auto* list = ListOf(row, polars);
  return list != nullptr && c < list->size() ? &(*list)[c] : nullptr;
}

std::string FormatCell(TPolarsCellKind kind, float value, const TStringTools& strings) {
  switch (kind) {
    case K::Angle:
      return strings.FormatAngle(value);
    case K::Speed:
      return strings.Format(value, 1);
    case K::Time:
      return strings.FormatSecond(value);
  }
  return {};
}

// The unit the grid writes behind a time (FormatSecond); an angle's degree sign is part of the
// number as the polar files write it.
constexpr std::string_view kSecondUnit = "sec";

// The number of a cell as the grid or a polar file writes it, either decimal mark, its unit
// behind it or not; nullopt for any other text: "7.x" read as 7, or "-3" as 0, would be a value
// nobody typed.
std::optional<double> CellNumber(TPolarsCellKind kind, const std::string& text) {
  std::string number = Trim(text);
  if (kind == K::Time && number.ends_with(kSecondUnit)) {
    number = Trim(number.substr(0, number.size() - kSecondUnit.size()));
  }
  return TPolarsReaderTools::ParseValue(number);
}

// Reads a cell's text into value. A cell emptied is a value taken out, as in a table never typed:
// kept, the grid would show the deleted number again and Save store it; without it Save names the
// cell. Gives why a text that is not taken (no number, or one no boat has) was not; value then
// keeps what it held.
std::optional<std::string> ReadCell(const TPolarsGridRow& row, const std::string& text,
                                    const TPolars& polars, const TStringTools& strings,
                                    float& value) {
  if (Trim(text).empty()) {
    value = kNoValue;
    return std::nullopt;
  }
  const std::optional<double> number = CellNumber(row.Kind, text);
  if (!number) return "is not a number";
  const float read = static_cast<float>(*number);
  if (auto beyond = TPolarsReader::ValueRefusal(polars, *ListOf(row, polars), read, strings)) {
    return beyond;
  }
  value = read;
  return std::nullopt;
}

// The grid columns that show a wind speed of the table: 1 to ACols - 2.
int ShownColumns(const TPolarsGridLayout& layout, const TPolars& polars) {
  const int tableColumns = polars.ACols - 2;
  const int gridColumns = static_cast<int>(layout.Knots.size());
  return tableColumns < gridColumns ? tableColumns : gridColumns;
}

std::string KnotsTitle(const TPolarsGridLayout& layout, int c) {
  return std::to_string(layout.Knots[static_cast<size_t>(c - 1)]) + " kts";
}

// Calls visit(row, c, r, value) for every value cell the grid shows of the table, row by row;
// stops at the first call that gives true.
template <class TTable, class TVisit>
bool AnyShownValue(const TPolarsGridLayout& layout, TTable& polars, TVisit visit) {
  const int shown = ShownColumns(layout, polars);
  for (int r = 1; r <= static_cast<int>(layout.Rows.size()); ++r) {
    const TPolarsGridRow& row = layout.Rows[static_cast<size_t>(r - 1)];
    for (int c = 1; c <= shown; ++c) {
      auto* value = ValueOf(row, polars, static_cast<size_t>(c));
      if (value != nullptr && visit(row, c, r, *value)) return true;
    }
  }
  return false;
}

}  // namespace

const TPolarsGridLayout& PolarsGridLayoutORC() {
  static const TPolarsGridLayout layout{kRowsORC, kKnotsORC};
  return layout;
}

const TPolarsGridLayout& PolarsGridLayoutHIR() {
  static const TPolarsGridLayout layout{kRowsHIR, kKnotsHIR};
  return layout;
}

void SetPolarsGrid(const TPolarsGridLayout& layout, const TPolars& polars,
                   const TStringTools& strings, TTMSFMXGrid& grid) {
  const int rows = static_cast<int>(layout.Rows.size());
  const int cols = static_cast<int>(layout.Knots.size());
  grid.SetRowCount(rows + 1);
  grid.SetColumnCount(cols + 1);
  grid.SetCells(0, 0, kTitle);
  for (int c = 1; c <= cols; ++c) grid.SetCells(c, 0, KnotsTitle(layout, c));
  for (int r = 1; r <= rows; ++r) {
    grid.SetCells(0, r, layout.Rows[static_cast<size_t>(r - 1)].Label);
    for (int c = 1; c <= cols; ++c) grid.SetCells(c, r, "");
  }
  AnyShownValue(layout, polars, [&](const TPolarsGridRow& row, int c, int r, float value) {
    if (HasValue(value)) grid.SetCells(c, r, FormatCell(row.Kind, value, strings));
    return false;
  });
}

std::optional<std::string> GetPolarsGrid(const TPolarsGridLayout& layout, const TTMSFMXGrid& grid,
                                         const TStringTools& strings, TPolars& polars) {
  std::optional<std::string> refused;
  AnyShownValue(layout, polars, [&](const TPolarsGridRow& row, int c, int r, float& value) {
    if (r >= grid.RowCount() || c >= grid.ColumnCount()) return false;
    const std::string text = grid.Cells(c, r);
    const std::optional<std::string> why = ReadCell(row, text, polars, strings, value);
    if (why && !refused) {
      refused =
          std::string(row.Label) + " at " + KnotsTitle(layout, c) + ": \"" + text + "\" " + *why;
    }
    return false;
  });
  return refused;
}

void ClearPolarsValues(const TPolarsGridLayout& layout, TPolars& polars) {
  AnyShownValue(layout, polars, [](const TPolarsGridRow&, int, int, float& value) {
    value = kNoValue;
    return false;
  });
}

std::optional<TPolarsCell> FirstCellWithoutValue(const TPolarsGridLayout& layout,
                                                 const TPolars& polars) {
  std::optional<TPolarsCell> first;
  AnyShownValue(layout, polars, [&](const TPolarsGridRow& row, int c, int, float value) {
    if (!HasValue(value)) first = TPolarsCell{row.Label, KnotsTitle(layout, c)};
    return first.has_value();
  });
  return first;
}
