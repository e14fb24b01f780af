#pragma once
// The preview grid of the source dialogs: column 0 holds fixed row labels, column 1 the values,
// and in the field dialogs the last row tells whether the boat's field is applied.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/CTDataFactory.h"

/// The column of the values; column 0 holds the labels.
inline constexpr int32_t kPreviewValueColumn = 1;

class TFormTools;
class TTMSFMXGrid;
class TToolFactory;

/// Gives grid its two columns, labelWidth and valueWidth px wide, and rowCount rows; no cell is
/// edited in place.
void SetPreviewColumns(TTMSFMXGrid& grid, int32_t rowCount, float labelWidth, float valueWidth);
/// The height of an expander that shows a preview of rowCount rows, px.
float PreviewExpanderHeight(int32_t rowCount);
/// Writes labels into column 0, one a row from row 0 (any thread).
void SetPreviewLabels(TFormTools& tools, TTMSFMXGrid* grid, std::span<const char* const> labels);
/// Empties grid, the control at gridPosition of list, and writes its labels, between begin and
/// end of update (any thread).
void ResetPreview(TFormTools& tools, const TControlRegistry* list, int32_t gridPosition,
                  TTMSFMXGrid* grid, std::span<const char* const> labels);
/// Column 1 of the grid at gridPosition of list := values, one a row from row 0 (any thread).
void SetPreviewValues(TFormTools& tools, const TControlRegistry* list, int32_t gridPosition,
                      const std::vector<std::string>& values);
/// Column 1 of row of the grid at gridPosition of list: "Applied" or "Not applied" (any thread).
void ShowPreviewApplied(TToolFactory& toolFactory, const TControlRegistry* list,
                        int32_t gridPosition, int32_t row, bool applied);
