#pragma once
// The toolbox's operations on progress bars, which every setter hands to the UI thread without
// the UI lock (mode U; nil-safe unless stated) so that progress moves while a job holds it, and
// the key filters of the edits. Each takes the toolbox (data/CTFormTools.h) first.
#include <cstdint>

#include "core/CTTypes.h"
#include "data/CTControlRegistry.h"

class TFormTools;
class TProgressBar;

/// Max 1, Value 0.
void ClrProgressBar(TFormTools& tools, TProgressBar* progressBar);
void ClrProgressBar(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// Max := value, Value 0; resets the scaled progress to steps of 1 from 0.
void SetProgressBarMax(TFormTools& tools, TProgressBar* progressBar, float value);
/// Max := valueMax; the scaled progress steps valueMax / 75 from 0.
void SetProgressBarMax75(TFormTools& tools, const TObjectList* objectList, int32_t index,
                         float valueMax);
/// Max of the bar, 1 when Max is below 1, -1 for a nil bar (mode P).
float GetProgressBarMax(const TFormTools& tools, const TProgressBar* progressBar);
void AddProgressBarMax(TFormTools& tools, TProgressBar* progressBar, float value);
void AddProgressBarMax(TFormTools& tools, const TObjectList* objectList, int32_t index,
                       float value);
/// Value + 1.
void StepProgressBar(TFormTools& tools, TProgressBar* progressBar);
/// Value + steps.
void StepProgressBar(TFormTools& tools, TProgressBar* progressBar, float steps);
void StepProgressBar(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// The scaled step: when the scaled value is below count, bar and scaled value grow by one
/// step; else nothing. A count that jumps ahead is caught up one step per call.
void StepProgressBar(TFormTools& tools, const TObjectList* objectList, int32_t index, float count);
/// Value := Max.
void FillProgressBar(TFormTools& tools, TProgressBar* progressBar);
/// Value := 0.
void EndProgressBar(TFormTools& tools, TProgressBar* progressBar);

// Key filters for OnKeyDown (mode P): keyChar becomes 0 unless the edit may take it.
/// "N", "S", "n", "s" only (no control character).
void SetFormatLatitude(const TFormTools& tools, char16_t& keyChar);
/// "E", "W", "e", "w" only (no control character).
void SetFormatLongitude(const TFormTools& tools, char16_t& keyChar);
/// Digits and return, backspace, copy, paste.
void SetFormatPureNumber(const TFormTools& tools, char16_t& keyChar);
/// As SetFormatPureNumber plus "." and ",".
void SetFormatPureFloatPositive(const TFormTools& tools, char16_t& keyChar);
/// Copy, backspace, return, paste, blank, "+", "-", digits and the letters A-Z, a-z.
void SetFormatPureText(const TFormTools& tools, char16_t& keyChar);
/// Blank, digits, letters A-Z and a-z and "_".
void SetFormatPureFileNameUpper(const TFormTools& tools, char16_t& keyChar);
