// Progress bars, which every setter hands to the UI thread without the UI lock so that progress
// moves while a job holds it, and the key filters of the edits.
#include "data/CTFormToolsProgress.h"

#include <string_view>

#include "data/CTFormTools.h"
#include "platform/fmx/StdCtrls.h"

namespace {
// SetProgressBarMax75 divides the maximum by this, so a long job moves the bar in at most about 75
// visible steps instead of once per item.
constexpr float kVisibleProgressSteps = 75.0f;
}

void ClrProgressBar(TFormTools& tools, TProgressBar* progressBar) {
  if (progressBar == nullptr) return;
  // Only the bar itself is reset; the step size and the running value kept in the toolbox stay as
  // they were.
  tools.Run(TExecutionMode::U, [progressBar] {
    progressBar->SetMax(1.0f);
    progressBar->SetValue(0.0f);
  });
}

void ClrProgressBar(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  ClrProgressBar(tools, tools.GetProgressBar(objectList, index));
}

void SetProgressBarMax(TFormTools& tools, TProgressBar* progressBar, float value) {
  if (progressBar == nullptr) return;
  tools.Run(TExecutionMode::U, [&tools, progressBar, value] {
    progressBar->SetMax(value);
    progressBar->SetValue(0.0f);
    // Step size and running value belong to the toolbox, not to a bar, so the last maximum set for
    // one bar governs the counted steps of whichever bar is stepped next.
    tools.progressBarSteps_ = 1.0f;
    tools.progressBarValue_ = 0.0f;
  });
}

void SetProgressBarMax75(TFormTools& tools, const TObjectList* objectList, int32_t index,
                         float valueMax) {
  TProgressBar* progressBar = tools.GetProgressBar(objectList, index);
  if (progressBar == nullptr) return;
  tools.Run(TExecutionMode::U, [&tools, progressBar, valueMax] {
    progressBar->SetMax(valueMax);
    tools.progressBarValue_ = 0.0f;
    // A maximum of 300 gives steps of 4, a maximum of 30 steps of 0.4.
    tools.progressBarSteps_ = valueMax / kVisibleProgressSteps;
  });
}

float GetProgressBarMax(const TFormTools& /*tools*/, const TProgressBar* progressBar) {
  if (progressBar == nullptr) return -1.0f;
  // Reads the bar directly, without Run. A maximum below 1 is reported as 1, so for an existing
  // bar the result can serve as a divisor; -1 marks a missing bar.
  return progressBar->Max() < 1.0f ? 1.0f : progressBar->Max();
}

void AddProgressBarMax(TFormTools& tools, TProgressBar* progressBar, float value) {
  if (progressBar == nullptr) return;
  // The old maximum is read inside the lambda, on the UI thread, so additions from several callers
  // add up instead of overwriting each other.
  tools.Run(TExecutionMode::U,
            [progressBar, value] { progressBar->SetMax(progressBar->Max() + value); });
}

void AddProgressBarMax(TFormTools& tools, const TObjectList* objectList, int32_t index,
                       float value) {
  AddProgressBarMax(tools, tools.GetProgressBar(objectList, index), value);
}

void StepProgressBar(TFormTools& tools, TProgressBar* progressBar) {
  if (progressBar == nullptr) return;
  StepProgressBar(tools, progressBar, 1.0f);
}

// A nil bar is a caller's fault here; it is passed over rather than dereferenced.
void StepProgressBar(TFormTools& tools, TProgressBar* progressBar, float steps) {
  tools.Run(TExecutionMode::U, [progressBar, steps] {
    if (progressBar != nullptr) progressBar->SetValue(progressBar->Value() + steps);
  });
}

void StepProgressBar(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  StepProgressBar(tools, tools.GetProgressBar(objectList, index));
}

void StepProgressBar(TFormTools& tools, const TObjectList* objectList, int32_t index, float count) {
  TProgressBar* progressBar = tools.GetProgressBar(objectList, index);
  if (progressBar == nullptr) return;
  tools.Run(TExecutionMode::U, [&tools, progressBar, count] {
    // The count is the caller's running total, not an increment. With steps of 4, count 1 moves
    // the bar and raises the running value to 4; counts 2 to 4 are skipped and 5 moves it again,
    // so 300 calls move it 75 times. One call moves one step at most, however far the count has
    // jumped.
    if (!(tools.progressBarValue_ < count)) return;
    progressBar->SetValue(progressBar->Value() + tools.progressBarSteps_);
    tools.progressBarValue_ += tools.progressBarSteps_;
  });
}

void FillProgressBar(TFormTools& tools, TProgressBar* progressBar) {
  tools.Run(TExecutionMode::U, [progressBar] {
    if (progressBar != nullptr) progressBar->SetValue(progressBar->Max());
  });
}

void EndProgressBar(TFormTools& tools, TProgressBar* progressBar) {
  // Empties the bar but keeps its maximum, unlike ClrProgressBar.
  tools.Run(TExecutionMode::U, [progressBar] {
    if (progressBar != nullptr) progressBar->SetValue(0.0f);
  });
}

// ---------------------------------------------------------------------------------------------
// Key filters.

namespace {

// Ctrl+C, Backspace, Return and Ctrl+V arrive as characters with these codes, so a filter has to
// let them through by name or the keys stop working in the edit.
constexpr char16_t kCopy = 3;
constexpr char16_t kBackspace = 8;
constexpr char16_t kReturn = 13;
constexpr char16_t kPaste = 22;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsEditingControl(char16_t c) {
  return c == kCopy || c == kBackspace || c == kReturn || c == kPaste;
}
// The view ends before the literal's closing zero, so a key already set to 0 is in no set.
bool IsOneOf(char16_t c, std::u16string_view set) {
  return set.find(c) != std::u16string_view::npos;
}
// The filters work on the caller's variable: 0 tells the key event that there is no character to
// insert.
void KeepIf(char16_t& keyChar, bool keep) {
  if (!keep) keyChar = 0;
}

}  // namespace

void SetFormatLatitude(const TFormTools& /*tools*/, char16_t& keyChar) {
  // Either case passes and is left as typed; nothing is converted.
  KeepIf(keyChar, IsOneOf(keyChar, u"NSns"));
}

void SetFormatLongitude(const TFormTools& /*tools*/, char16_t& keyChar) {
  KeepIf(keyChar, IsOneOf(keyChar, u"EWew"));
}

void SetFormatPureNumber(const TFormTools& /*tools*/, char16_t& keyChar) {
  KeepIf(keyChar, IsDigit(keyChar) || IsEditingControl(keyChar));
}

void SetFormatPureFloatPositive(const TFormTools& /*tools*/, char16_t& keyChar) {
  // Point and comma both pass, and a minus does not. Each key is judged alone, so a second
  // separator is not noticed here.
  KeepIf(keyChar, IsDigit(keyChar) || IsEditingControl(keyChar) || IsOneOf(keyChar, u".,"));
}

void SetFormatPureText(const TFormTools& /*tools*/, char16_t& keyChar) {
  // Letters are ASCII only; accented letters and umlauts are dropped.
  KeepIf(keyChar, IsDigit(keyChar) || IsAsciiLetter(keyChar) || IsEditingControl(keyChar) ||
                      IsOneOf(keyChar, u" +-"));
}

void SetFormatPureFileNameUpper(const TFormTools& /*tools*/, char16_t& keyChar) {
  // Dots, colons and slashes are dropped, so neither a path nor an extension can be typed.
  KeepIf(keyChar, IsDigit(keyChar) || IsAsciiLetter(keyChar) || IsOneOf(keyChar, u" _"));
}
