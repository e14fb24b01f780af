// Edits and the eight-edit position editor.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "core/CTStringTools.h"
#include "data/CTFormTools.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr TAlphaColor kActiveEditColor = 0xFFFF0000;

std::string Fixed(float value, int32_t digits) {
  return FloatToStrF(value, ffFixed, 18, std::clamp(digits, 0, 18));
}

// The number in the text, or nothing for text that is none.
std::optional<double> NumberIn(const std::string& text) {
  double value = 0.0;
  if (!TryStrToFloat(text, value)) return std::nullopt;
  return value;
}

int32_t IntegerIn(const std::string& text) {
  int32_t value = 0;
  return TryStrToInt(text, value) ? value : 0;
}

// Raised to min, then lowered to max, as the dialogs expect when min > max.
template <class T>
T Limited(T value, T min, T max) {
  return std::min(std::max(value, min), max);
}

bool StartsWithEither(const std::string& text, char upper) {
  const std::string trimmed = Trim(text);
  return !trimmed.empty() && std::toupper(static_cast<unsigned char>(trimmed[0])) == upper;
}

}  // namespace

void TFormTools::SetEdit(TEdit* edit, const std::string& value) {
  if (edit == nullptr) return;
  Run(TExecutionMode::H, [edit, &value] { edit->SetText(value); });
}

void TFormTools::SetEdit(const TObjectList* objectList, int32_t index, const std::string& value) {
  if (GetObjectNil(objectList, index)) return;
  auto* edit = dynamic_cast<TEdit*>((*objectList)[static_cast<size_t>(index)]);
  if (edit == nullptr) return;
  Run(TExecutionMode::C, [edit, &value] { edit->SetText(value); });
}

void TFormTools::SetEditThreadSafe(TEdit* edit, const std::string& value) {
  if (edit == nullptr) return;
  Run(TExecutionMode::C, [edit, &value] { edit->SetText(value); });
}

void TFormTools::SetEditThreadSafe(const TObjectList* objectList, int32_t index,
                                   const std::string& value) {
  TEdit* edit = GetEdit(objectList, index);
  if (edit == nullptr) return;
  Run(TExecutionMode::W, [edit, &value] { edit->SetText(value); });
}

// The registry forms take their entry by cast: an index outside raises, another class raises.
static TEdit* EditByCast(const TObjectList* objectList, int32_t index) {
  if (objectList == nullptr) return nullptr;
  if (index < 0 || index >= static_cast<int32_t>(objectList->size())) {
    throw EArgumentOutOfRangeException("Argument out of range");
  }
  return As<TEdit>((*objectList)[static_cast<size_t>(index)]);
}

void TFormTools::ClrEdit(TEdit* edit) { SetEdit(edit, std::string()); }
void TFormTools::ClrEdit(const TObjectList* objectList, int32_t index) {
  ClrEdit(EditByCast(objectList, index));
}
void TFormTools::ClrEditThreadSafe(TEdit* edit) { SetEditThreadSafe(edit, std::string()); }
void TFormTools::ClrEditThreadSafe(const TObjectList* objectList, int32_t index) {
  ClrEditThreadSafe(EditByCast(objectList, index));
}

void TFormTools::SetEdit(TEdit* edit, int32_t value) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D, [edit, value] { edit->SetText(IntToStr(value)); });
}

void TFormTools::SetEdit(TEdit* edit, float value, int32_t digits) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D, [edit, value, digits] { edit->SetText(Fixed(value, digits)); });
}

void TFormTools::SetEdit(const TObjectList* objectList, int32_t index, float value,
                         int32_t digits) {
  SetEdit(GetEdit(objectList, index), value, digits);
}

void TFormTools::SetEdit(TEdit* edit, TDateTime value) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D, [edit, value] { edit->SetText(FormatDateTime("dd.mm.yyyy   t", value)); });
}

void TFormTools::SetEdit(const TObjectList* objectList, int32_t index, const TMinutes& value,
                         bool valid) {
  if (GetObjectNil(objectList, index)) return;
  TEdit* edit = As<TEdit>((*objectList)[static_cast<size_t>(index)]);
  Run(TExecutionMode::D, [this, edit, &value, valid] {
    edit->SetText(valid ? stringTools_->Format(value, 1) : "GPS off");
  });
}

void TFormTools::SetEditMaxLength(TEdit* edit, int32_t value) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D, [edit, value] { edit->SetMaxLength(value); });
}

void TFormTools::SetEditEnabled(TEdit* edit, bool enabled) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D, [edit, enabled] { edit->SetEnabled(enabled); });
}

void TFormTools::SetEditFocusThreadSafe(TEdit* edit) {
  if (edit == nullptr) return;
  Run(TExecutionMode::U, [edit] { edit->SetFocus(); });
}

void TFormTools::SetEditFocusThreadSafe(const TObjectList* objectList, int32_t index) {
  SetEditFocusThreadSafe(GetEdit(objectList, index));
}

void TFormTools::SetEditVisibleThreadSafe(const TObjectList* objectList, int32_t index,
                                          bool visible) {
  TEdit* edit = GetEdit(objectList, index);
  if (edit == nullptr) return;
  Run(TExecutionMode::U, [edit, visible] { edit->SetVisible(visible); });
}

void TFormTools::SetEditActive(TObject* sender) {
  auto* edit = dynamic_cast<TEdit*>(sender);
  if (edit == nullptr) return;
  TStyledSettings styled = edit->StyledSettings();
  styled.Exclude(TStyledSetting::FontColor);
  edit->SetStyledSettings(styled);
  edit->SetFontColor(kActiveEditColor);
}

void TFormTools::SetEditInactive(TObject* sender) {
  auto* edit = dynamic_cast<TEdit*>(sender);
  if (edit == nullptr) return;
  TStyledSettings styled = edit->StyledSettings();
  styled.Include(TStyledSetting::FontColor);
  edit->SetStyledSettings(styled);
}

// NaN is not below 0, so it shows the positive hemisphere.
void TFormTools::SetEditSignLat(TEdit* edit, float value) {
  if (edit == nullptr) return;
  Run(TExecutionMode::Dg, [edit, value] { edit->SetText(value < 0 ? "S" : "N"); });
}

void TFormTools::SetEditSignLon(TEdit* edit, float value) {
  if (edit == nullptr) return;
  Run(TExecutionMode::Dg, [edit, value] { edit->SetText(value < 0 ? "W" : "E"); });
}

void TFormTools::ClrHMSEdit(const TPositionEdits& e) {
  Run(TExecutionMode::D, [&e] {
    for (TEdit* edit :
         {e.LonSign, e.LatSign, e.LonDeg, e.LonMin, e.LonDMin, e.LatDeg, e.LatMin, e.LatDMin}) {
      if (edit != nullptr) edit->SetText("");
    }
    if (e.LonSign != nullptr) e.LonSign->SetText("W");
    if (e.LatSign != nullptr) e.LatSign->SetText("N");
  });
}

void TFormTools::SetHMSEdit(const TPositionEdits& e, const TMinutes& minutes) {
  struct TAxis {
    float Value;
    TEdit* Deg;
    TEdit* Min;
    TEdit* DMin;
  };
  SetEditSignLon(e.LonSign, minutes.Lon);
  SetEditSignLat(e.LatSign, minutes.Lat);
  for (const TAxis& axis : {TAxis{minutes.Lon, e.LonDeg, e.LonMin, e.LonDMin},
                            TAxis{minutes.Lat, e.LatDeg, e.LatMin, e.LatDMin}}) {
    int32_t deg = 0, min = 0, dMin = 0;
    stringTools_->GetSplitGeoPos(axis.Value, deg, min, dMin);
    SetEdit(axis.Deg, IntToStr(std::abs(deg)));
    SetEdit(axis.Min, IntToStr(min));
    SetEdit(axis.DMin, IntToStrPadded(dMin, 3));
  }
}

TMinutes TFormTools::GetHMSEdit(const TPositionEdits& e) {
  struct TAxis {
    TEdit* Deg;
    TEdit* Min;
    TEdit* DMin;
    int32_t MaxDeg;
    int32_t Sign;
  };
  if (GetLockUI()) return TMinutes{};
  TAxis lon{e.LonDeg, e.LonMin, e.LonDMin, 179, 1};
  TAxis lat{e.LatDeg, e.LatMin, e.LatDMin, 89, 1};
  GetEditSignLon(e.LonSign, lon.Sign);
  GetEditSignLat(e.LatSign, lat.Sign);
  float result[2] = {0, 0};
  int axisIndex = 0;
  for (const TAxis& axis : {lon, lat}) {
    int32_t deg = 0, min = 0, dMin = 0;
    GetEdit(axis.Deg, deg, 0, axis.MaxDeg);
    GetEdit(axis.Min, min, 0, 59);
    GetEditDMin(axis.DMin, dMin, 0, 999);
    result[axisIndex++] =
        static_cast<float>(axis.Sign) * stringTools_->GetUnsplitGeoPos(deg, min, dMin);
  }
  return TMinutes{result[0], result[1]};
}

// ---------------------------------------------------------------------------------------------
// Getters: read on the caller's thread; the guarded ones leave their value while locked.

void TFormTools::GetEdit(const TObjectList* objectList, int32_t index, std::string& value) {
  GetEdit(GetEdit(objectList, index), value);
}

std::string TFormTools::GetEdit(TEdit* edit) {
  std::string value;
  GetEdit(edit, value);
  return value;
}

void TFormTools::GetEdit(TEdit* edit, std::string& value) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D, [edit, &value] { value = edit->Text(); });
}

std::string TFormTools::GetEditString(const TObjectList* objectList, int32_t index) const {
  const TEdit* edit = GetEdit(objectList, index);
  return edit == nullptr ? std::string() : edit->Text();
}

void TFormTools::GetEditUpperCase(TEdit* edit, std::string& value) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D, [edit, &value] { value = UpperCase(edit->Text()); });
}

void TFormTools::GetEdit(TEdit* edit, float& value) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D,
      [edit, &value] { value = static_cast<float>(NumberIn(edit->Text()).value_or(0.0)); });
}

float TFormTools::GetEditSingle(const TObjectList* objectList, int32_t index) {
  if (GetLockUI()) return -1.0f;
  float value = 0.0f;
  GetEdit(GetEdit(objectList, index), value);
  return value;
}

void TFormTools::GetEdit(TEdit* edit, float& value, float min) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D, [edit, &value, min] {
    const std::optional<double> number = NumberIn(edit->Text());
    if (!number) {
      value = 0.0f;
      return;
    }
    value = static_cast<float>(*number);
    if (value >= min) return;
    value = min;
    edit->SetText(Fixed(min, 0));
  });
}

void TFormTools::GetEdit(TEdit* edit, float& value, int32_t min, int32_t max) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D, [edit, &value, min, max] {
    const std::optional<double> number = NumberIn(edit->Text());
    if (!number) {
      value = 0.0f;
      return;
    }
    const auto parsed = static_cast<float>(*number);
    value = std::isnan(parsed) ? static_cast<float>(max)
                               : Limited(parsed, static_cast<float>(min), static_cast<float>(max));
  });
}

void TFormTools::GetEdit(TEdit* edit, int32_t& value, int32_t min, int32_t max) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D,
      [edit, &value, min, max] { value = Limited(IntegerIn(edit->Text()), min, max); });
}

void TFormTools::GetEditDMin(TEdit* edit, int32_t& value, int32_t min, int32_t max) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D, [edit, &value, min, max] {
    std::string digits = edit->Text();
    if (digits.size() < 3) digits.append(3 - digits.size(), '0');
    value = Limited(IntegerIn(digits), min, max);
  });
}

void TFormTools::GetEditSignLat(TEdit* edit, int32_t& value) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D, [edit, &value] { value = StartsWithEither(edit->Text(), 'S') ? -1 : 1; });
}

void TFormTools::GetEditSignLon(TEdit* edit, int32_t& value) {
  if (edit == nullptr) return;
  Run(TExecutionMode::D, [edit, &value] { value = StartsWithEither(edit->Text(), 'W') ? -1 : 1; });
}
