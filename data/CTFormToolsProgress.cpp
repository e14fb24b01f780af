// Progress bars, which every setter hands to the UI thread without the UI lock so that progress
// moves while a job holds it, and the key filters of the edits.
#include <string_view>

#include "data/CTFormTools.h"
#include "platform/fmx/StdCtrls.h"

namespace {
constexpr float kVisibleProgressSteps = 75.0f;
}

void TFormTools::ClrProgressBar(TProgressBar* progressBar) {
  if (progressBar == nullptr) return;
  Run(TExecutionMode::U, [progressBar] {
    progressBar->SetMax(1.0f);
    progressBar->SetValue(0.0f);
  });
}

void TFormTools::ClrProgressBar(const TObjectList* objectList, int32_t index) {
  ClrProgressBar(GetProgressBar(objectList, index));
}

void TFormTools::SetProgressBarMax(TProgressBar* progressBar, float value) {
  if (progressBar == nullptr) return;
  Run(TExecutionMode::U, [this, progressBar, value] {
    progressBar->SetMax(value);
    progressBar->SetValue(0.0f);
    progressBarSteps_ = 1.0f;
    progressBarValue_ = 0.0f;
  });
}

void TFormTools::SetProgressBarMax75(const TObjectList* objectList, int32_t index, float valueMax) {
  TProgressBar* progressBar = GetProgressBar(objectList, index);
  if (progressBar == nullptr) return;
  Run(TExecutionMode::U, [this, progressBar, valueMax] {
    progressBar->SetMax(valueMax);
    progressBarValue_ = 0.0f;
    progressBarSteps_ = valueMax / kVisibleProgressSteps;
  });
}

float TFormTools::GetProgressBarMax(const TProgressBar* progressBar) const {
  if (progressBar == nullptr) return -1.0f;
  return progressBar->Max() < 1.0f ? 1.0f : progressBar->Max();
}

void TFormTools::AddProgressBarMax(TProgressBar* progressBar, float value) {
  if (progressBar == nullptr) return;
  Run(TExecutionMode::U, [progressBar, value] { progressBar->SetMax(progressBar->Max() + value); });
}

void TFormTools::AddProgressBarMax(const TObjectList* objectList, int32_t index, float value) {
  AddProgressBarMax(GetProgressBar(objectList, index), value);
}

void TFormTools::StepProgressBar(TProgressBar* progressBar) {
  if (progressBar == nullptr) return;
  StepProgressBar(progressBar, 1.0f);
}

// A nil bar is a caller's fault here; it is passed over rather than dereferenced.
void TFormTools::StepProgressBar(TProgressBar* progressBar, float steps) {
  Run(TExecutionMode::U, [progressBar, steps] {
    if (progressBar != nullptr) progressBar->SetValue(progressBar->Value() + steps);
  });
}

void TFormTools::StepProgressBar(const TObjectList* objectList, int32_t index) {
  StepProgressBar(GetProgressBar(objectList, index));
}

void TFormTools::StepProgressBar(const TObjectList* objectList, int32_t index, float count) {
  TProgressBar* progressBar = GetProgressBar(objectList, index);
  if (progressBar == nullptr) return;
  Run(TExecutionMode::U, [this, progressBar, count] {
    if (!(progressBarValue_ < count)) return;
    progressBar->SetValue(progressBar->Value() + progressBarSteps_);
    progressBarValue_ += progressBarSteps_;
  });
}

void TFormTools::FillProgressBar(TProgressBar* progressBar) {
  Run(TExecutionMode::U, [progressBar] {
    if (progressBar != nullptr) progressBar->SetValue(progressBar->Max());
  });
}

void TFormTools::EndProgressBar(TProgressBar* progressBar) {
  Run(TExecutionMode::U, [progressBar] {
    if (progressBar != nullptr) progressBar->SetValue(0.0f);
  });
}

// ---------------------------------------------------------------------------------------------
// Key filters.

namespace {

constexpr char16_t kCopy = 3;
constexpr char16_t kBackspace = 8;
constexpr char16_t kReturn = 13;
constexpr char16_t kPaste = 22;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsEditingControl(char16_t c) {
  return c == kCopy || c == kBackspace || c == kReturn || c == kPaste;
}
bool IsOneOf(char16_t c, std::u16string_view set) {
  return set.find(c) != std::u16string_view::npos;
}
void KeepIf(char16_t& keyChar, bool keep) {
  if (!keep) keyChar = 0;
}

}  // namespace

void TFormTools::SetFormatLatitude(char16_t& keyChar) const {
  KeepIf(keyChar, IsOneOf(keyChar, u"NSns"));
}

void TFormTools::SetFormatLongitude(char16_t& keyChar) const {
  KeepIf(keyChar, IsOneOf(keyChar, u"EWew"));
}

void TFormTools::SetFormatPureNumber(char16_t& keyChar) const {
  KeepIf(keyChar, IsDigit(keyChar) || IsEditingControl(keyChar));
}

void TFormTools::SetFormatPureFloatPositive(char16_t& keyChar) const {
  KeepIf(keyChar, IsDigit(keyChar) || IsEditingControl(keyChar) || IsOneOf(keyChar, u".,"));
}

void TFormTools::SetFormatPureText(char16_t& keyChar) const {
  KeepIf(keyChar, IsDigit(keyChar) || IsAsciiLetter(keyChar) || IsEditingControl(keyChar) ||
                      IsOneOf(keyChar, u" +-"));
}

void TFormTools::SetFormatPureFileNameUpper(char16_t& keyChar) const {
  KeepIf(keyChar, IsDigit(keyChar) || IsAsciiLetter(keyChar) || IsOneOf(keyChar, u" _"));
}
