// Edits and the eight-edit position editor.
#include "data/CTFormToolsEdit.h"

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

// A digits count outside 0..18 is pulled to the nearer end before it reaches FloatToStrF: -1 gives
// no decimals, 25 gives 18.
std::string Fixed(float value, int32_t digits) {
  return FloatToStrF(value, ffFixed, 18, std::clamp(digits, 0, 18));
}

// The whole text has to be an integer: "12" gives 12, but "12a" and "" give 0. A caller cannot
// tell such a text from a typed "0".
int32_t IntegerIn(const std::string& text) {
  int32_t value = 0;
  return TryStrToInt(text, value) ? value : 0;
}

// Raised to min, then lowered to max, as the dialogs expect when min > max.
template <class T>
T Limited(T value, T min, T max) {
  // With min 10 and max 3 a value of 5 is raised to 10 and then lowered to 3, so max wins.
  // std::clamp is no substitute, as its behaviour is undefined when min is above max.
  return std::min(std::max(value, min), max);
}

// upper must be a capital letter, because only the character from the text is raised before the
// comparison. Blank text has no first character and gives false. The cast to unsigned char is
// needed since std::toupper is undefined for negative char values, which bytes above 127 can be.
bool StartsWithEither(const std::string& text, char upper) {
  const std::string trimmed = Trim(text);
  return !trimmed.empty() && std::toupper(static_cast<unsigned char>(trimmed[0])) == upper;
}

}  // namespace

void SetEdit(TFormTools& tools, TEdit* edit, const std::string& value) {
  if (edit == nullptr) return;
  // The closure holds value by reference, so it has to be done before this call returns. The same
  // goes for the other text setters here.
  tools.Run(TExecutionMode::H, [edit, &value] { edit->SetText(value); });
}

void SetEdit(TFormTools& tools, const TObjectList* objectList, int32_t index,
             const std::string& value) {
  // This test must come before the element access below, which does no range check of its own.
  if (tools.GetObjectNil(objectList, index)) return;
  // An entry of another class gives null here and is skipped silently, whereas As, used by
  // EditByCast, raises.
  auto* edit = dynamic_cast<TEdit*>((*objectList)[static_cast<size_t>(index)]);
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::C, [edit, &value] { edit->SetText(value); });
}

void SetEditThreadSafe(TFormTools& tools, TEdit* edit, const std::string& value) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::C, [edit, &value] { edit->SetText(value); });
}

void SetEditThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                       const std::string& value) {
  TEdit* edit = tools.GetEdit(objectList, index);
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::W, [edit, &value] { edit->SetText(value); });
}

// The registry forms take their entry by cast: an index outside raises, another class raises.
static TEdit* EditByCast(const TObjectList* objectList, int32_t index) {
  // Without a list there is no edit, and the clearing functions that receive the null then do
  // nothing.
  if (objectList == nullptr) return nullptr;
  // The index is compared while still signed; once cast to size_t, -1 would be a huge position
  // instead of a negative one.
  if (index < 0 || index >= static_cast<int32_t>(objectList->size())) {
    throw EArgumentOutOfRangeException("Argument out of range");
  }
  return As<TEdit>((*objectList)[static_cast<size_t>(index)]);
}

// The temporary empty string lives until SetEdit returns, which covers the reference its closure
// holds.
void ClrEdit(TFormTools& tools, TEdit* edit) { SetEdit(tools, edit, std::string()); }
void ClrEdit(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  ClrEdit(tools, EditByCast(objectList, index));
}
void ClrEditThreadSafe(TFormTools& tools, TEdit* edit) {
  SetEditThreadSafe(tools, edit, std::string());
}
void ClrEditThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  ClrEditThreadSafe(tools, EditByCast(objectList, index));
}

void SetEdit(TFormTools& tools, TEdit* edit, int32_t value) {
  if (edit == nullptr) return;
  // The number is captured by value, so this closure depends on nothing of the caller but the
  // edit.
  tools.Run(TExecutionMode::D, [edit, value] { edit->SetText(IntToStr(value)); });
}

void SetEdit(TFormTools& tools, TEdit* edit, float value, int32_t digits) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::D, [edit, value, digits] { edit->SetText(Fixed(value, digits)); });
}

void SetEdit(TFormTools& tools, const TObjectList* objectList, int32_t index, float value,
             int32_t digits) {
  SetEdit(tools, tools.GetEdit(objectList, index), value, digits);
}

void SetEdit(TFormTools& tools, TEdit* edit, TDateTime value) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::D,
            [edit, value] { edit->SetText(FormatDateTime("dd.mm.yyyy   t", value)); });
}

void SetEdit(TFormTools& tools, const TObjectList* objectList, int32_t index, const TMinutes& value,
             bool valid) {
  if (tools.GetObjectNil(objectList, index)) return;
  // The cast is made before Run, so an entry of another class raises at the caller even when the
  // UI lock would keep the text from being written.
  TEdit* edit = As<TEdit>((*objectList)[static_cast<size_t>(index)]);
  tools.Run(TExecutionMode::D, [&tools, edit, &value, valid] {
    // When valid is false the position is not formatted at all, so value may then hold anything.
    edit->SetText(valid ? tools.StringTools().Format(value, 1) : "GPS off");
  });
}

void SetEditMaxLength(TFormTools& tools, TEdit* edit, int32_t value) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::D, [edit, value] { edit->SetMaxLength(value); });
}

void SetEditEnabled(TFormTools& tools, TEdit* edit, bool enabled) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::D, [edit, enabled] { edit->SetEnabled(enabled); });
}

void SetEditFocusThreadSafe(TFormTools& tools, TEdit* edit) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::U, [edit] { edit->SetFocus(); });
}

void SetEditFocusThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  SetEditFocusThreadSafe(tools, tools.GetEdit(objectList, index));
}

void SetEditVisibleThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              bool visible) {
  TEdit* edit = tools.GetEdit(objectList, index);
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::U, [edit, visible] { edit->SetVisible(visible); });
}

// The sender is a plain TObject, so null and controls other than edits are filtered out by the
// cast. The edit is changed directly, without Run, so this must be called on the UI thread and
// ignores the UI lock.
void SetEditActive(TFormTools& /*tools*/, TObject* sender) {
  auto* edit = dynamic_cast<TEdit*>(sender);
  if (edit == nullptr) return;
  TStyledSettings styled = edit->StyledSettings();
  // As long as FontColor is among the styled settings, the style's colour overrides the edit's
  // own. It is therefore excluded, and because the set is a copy it has to be written back to take
  // effect.
  styled.Exclude(TStyledSetting::FontColor);
  edit->SetStyledSettings(styled);
  edit->SetFontColor(kActiveEditColor);
}

void SetEditInactive(TFormTools& /*tools*/, TObject* sender) {
  auto* edit = dynamic_cast<TEdit*>(sender);
  if (edit == nullptr) return;
  TStyledSettings styled = edit->StyledSettings();
  // Handing FontColor back to the style is enough: the edit's own colour stays red but no longer
  // shows.
  styled.Include(TStyledSetting::FontColor);
  edit->SetStyledSettings(styled);
}

// NaN is not below 0, so it shows the positive hemisphere.
void SetEditSignLat(TFormTools& tools, TEdit* edit, float value) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::Dg, [edit, value] { edit->SetText(value < 0 ? "S" : "N"); });
}

void SetEditSignLon(TFormTools& tools, TEdit* edit, float value) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::Dg, [edit, value] { edit->SetText(value < 0 ? "W" : "E"); });
}

// All eight edits change in one closure, so the UI lock lets through either the whole clearing or
// none of it. A null edit is passed over without stopping the others.
void ClrHMSEdit(TFormTools& tools, const TPositionEdits& e) {
  tools.Run(TExecutionMode::D, [&e] {
    for (TEdit* edit :
         {e.LonSign, e.LatSign, e.LonDeg, e.LonMin, e.LonDMin, e.LatDeg, e.LatMin, e.LatDMin}) {
      if (edit != nullptr) edit->SetText("");
    }
    // The hemispheres get a default letter, but the empty numbers still make no position:
    // HMSEditProblem afterwards reports the latitude degrees first.
    if (e.LonSign != nullptr) e.LonSign->SetText("W");
    if (e.LatSign != nullptr) e.LatSign->SetText("N");
  });
}

// Each edit is written by its own Run call, and the setters skip a null one, so a partly filled
// TPositionEdits still shows the parts it has.
void SetHMSEdit(TFormTools& tools, const TPositionEdits& e, const TMinutes& minutes) {
  struct TAxis {
    float Value;
    TEdit* Deg;
    TEdit* Min;
    TEdit* DMin;
  };
  SetEditSignLon(tools, e.LonSign, minutes.Lon);
  SetEditSignLat(tools, e.LatSign, minutes.Lat);
  for (const TAxis& axis : {TAxis{minutes.Lon, e.LonDeg, e.LonMin, e.LonDMin},
                            TAxis{minutes.Lat, e.LatDeg, e.LatMin, e.LatDMin}}) {
    int32_t deg = 0, min = 0, dMin = 0;
    tools.StringTools().GetSplitGeoPos(axis.Value, deg, min, dMin);
    // The hemisphere edit carries the sign, so the degrees are written without it. Degrees of 0
    // could not show a minus anyway.
    SetEdit(tools, axis.Deg, IntToStr(std::abs(deg)));
    SetEdit(tools, axis.Min, IntToStr(min));
    // The zeros in front matter for reading back: 5 thousandths are written "005", while a bare
    // "5" would be filled up to "500" by GetEditDMin.
    SetEdit(tools, axis.DMin, IntToStrPadded(dMin, 3));
  }
}

namespace {

// The largest whole degrees, minutes and thousandths of a minute a position editor takes.
constexpr int32_t kMostLonDegrees = 179;
// With 59 minutes and 999 thousandths the largest latitude stays just below 90 degrees, as 179
// keeps the longitude below 180.
constexpr int32_t kMostLatDegrees = 89;
constexpr int32_t kMostMinutes = 59;
constexpr int32_t kMostThousandths = 999;
// The text stands for the decimals of a minute, so its length counts. Fewer digits are accepted,
// since GetEditDMin fills them up on the right, but a fourth is refused even when the number is
// small, as in "0012".
constexpr size_t kThousandthDigits = 3;
constexpr size_t kWholeNumberDigits = 9;  // within int32_t, leading zeros and all

// Why the text of a number part of a position editor is no value of it, or "".
std::string PartProblem(const std::string& what, const std::string& text, int32_t most,
                        size_t mostDigits) {
  // The test for empty text is needed because all_of is true for an empty range. Signs, decimal
  // separators and inner blanks fail the digit test, so "-5" and "7.5" are refused.
  const bool digits = !text.empty() && text.size() <= mostDigits &&
                      std::all_of(text.begin(), text.end(), [](char c) {
                        return std::isdigit(static_cast<unsigned char>(c));
                      });
  // std::stoi runs only after the digit test. Nine digits make at most 999999999, which fits an
  // int, so it can neither fail nor overflow here.
  if (digits && std::stoi(text) <= most) return {};
  return what + " \"" + text + "\" is not a whole number from 0 to " + std::to_string(most);
}

// Why the text of a hemisphere edit names neither hemisphere, or "".
std::string SignProblem(const std::string& what, const std::string& text, char negative,
                        char positive) {
  // This is stricter than the sign getters: the trimmed text must be exactly one letter. "s"
  // passes, while "South" is reported although GetEditSignLat would take it for the southern
  // hemisphere.
  const std::string sign = UpperCase(Trim(text));
  if (sign.size() == 1 && (sign[0] == negative || sign[0] == positive)) return {};
  return what + " hemisphere \"" + text + "\" is neither " + positive + " nor " + negative;
}

}  // namespace

// All eight edits must be set, as their texts are read without a null test. While the UI lock is
// set the closure does not run and the result is "", so an empty answer then says nothing about
// the texts.
std::string HMSEditProblem(TFormTools& tools, const TPositionEdits& e) {
  std::string problem;
  tools.Run(TExecutionMode::D, [&e, &problem] {
    const struct {
      const char* Name;
      TEdit *Sign, *Deg, *Min, *DMin;
      int32_t MostDegrees;
      char Negative, Positive;
    } axes[] = {{"latitude", e.LatSign, e.LatDeg, e.LatMin, e.LatDMin, kMostLatDegrees, 'S', 'N'},
                {"longitude", e.LonSign, e.LonDeg, e.LonMin, e.LonDMin, kMostLonDegrees, 'W', 'E'}};
    for (const auto& a : axes) {
      const std::string name = a.Name;
      // The order of this list decides which problem is reported. All checks run, but only the
      // first message found is kept: with latitude minutes "75" and longitude degrees "200" the
      // caller hears of the minutes.
      for (const std::string& found :
           {SignProblem(name, a.Sign->Text(), a.Negative, a.Positive),
            PartProblem(name + " degrees", Trim(a.Deg->Text()), a.MostDegrees, kWholeNumberDigits),
            PartProblem(name + " minutes", Trim(a.Min->Text()), kMostMinutes, kWholeNumberDigits),
            PartProblem(name + " thousandths", Trim(a.DMin->Text()), kMostThousandths,
                        kThousandthDigits)}) {
        if (problem.empty()) problem = found;
      }
    }
  });
  return problem;
}

TMinutes GetHMSEdit(TFormTools& tools, const TPositionEdits& e) {
  struct TAxis {
    TEdit* Deg;
    TEdit* Min;
    TEdit* DMin;
    int32_t MaxDeg;
    int32_t Sign;
  };
  if (tools.GetLockUI()) return TMinutes{};
  // The sign starts at +1 and keeps that value when the hemisphere edit is null, so a missing edit
  // reads as east or north.
  TAxis lon{e.LonDeg, e.LonMin, e.LonDMin, kMostLonDegrees, 1};
  TAxis lat{e.LatDeg, e.LatMin, e.LatDMin, kMostLatDegrees, 1};
  GetEditSignLon(tools, e.LonSign, lon.Sign);
  GetEditSignLat(tools, e.LatSign, lat.Sign);
  float result[2] = {0, 0};
  int axisIndex = 0;
  // The list copies both axes, so the signs must have been read before this line. Longitude comes
  // first because result[0] becomes the first member of TMinutes.
  for (const TAxis& axis : {lon, lat}) {
    int32_t deg = 0, min = 0, dMin = 0;
    // Bad text does not stop the reading: degrees "200" on the longitude become 179, and "abc"
    // becomes 0. Callers that want to refuse such input ask HMSEditProblem first.
    GetEdit(tools, axis.Deg, deg, 0, axis.MaxDeg);
    GetEdit(tools, axis.Min, min, 0, kMostMinutes);
    GetEditDMin(tools, axis.DMin, dMin, 0, kMostThousandths);
    // The parts are joined without a sign and the sum is then multiplied, so minutes and
    // thousandths take the sign too. "W", "7", "30", "5" gives minus the value of 7 degrees 30.500
    // minutes.
    result[axisIndex++] =
        static_cast<float>(axis.Sign) * tools.StringTools().GetUnsplitGeoPos(deg, min, dMin);
  }
  return TMinutes{result[0], result[1]};
}

// ---------------------------------------------------------------------------------------------
// Getters: read on the caller's thread; the guarded ones leave their value while locked.

void GetEdit(TFormTools& tools, const TObjectList* objectList, int32_t index, std::string& value) {
  GetEdit(tools, tools.GetEdit(objectList, index), value);
}

std::string GetEdit(TFormTools& tools, TEdit* edit) {
  std::string value;
  GetEdit(tools, edit, value);
  return value;
}

// Callers use value as soon as this returns, so mode D must have either run the closure or dropped
// it by then. When dropped, value keeps what the caller put in.
void GetEdit(TFormTools& tools, TEdit* edit, std::string& value) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::D, [edit, &value] { value = edit->Text(); });
}

// The text is read without Run, so unlike the GetEdit forms this one still answers while the UI
// lock is set.
std::string GetEditString(const TFormTools& tools, const TObjectList* objectList, int32_t index) {
  const TEdit* edit = tools.GetEdit(objectList, index);
  return edit == nullptr ? std::string() : edit->Text();
}

void GetEditUpperCase(TFormTools& tools, TEdit* edit, std::string& value) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::D, [edit, &value] { value = UpperCase(edit->Text()); });
}

void GetEdit(TFormTools& tools, TEdit* edit, float& value) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::D, [edit, &value] {
    // Text without a number overwrites value with 0, whereas a null edit or the UI lock leaves it
    // as it was.
    value = static_cast<float>(ReadEitherSeparator(edit->Text()).value_or(0.0));
  });
}

std::optional<float> GetEditNumber(TFormTools& tools, TEdit* edit) {
  if (edit == nullptr) return std::nullopt;
  std::optional<float> value;
  tools.Run(TExecutionMode::D, [edit, &value] {
    const std::optional<double> number = ReadEitherSeparator(edit->Text());
    // The test is made after narrowing to float: 1e39 is finite as a double but infinite as a
    // float, and so counts as no number.
    if (number && std::isfinite(static_cast<float>(*number))) value = static_cast<float>(*number);
  });
  return value;
}

std::optional<float> GetEditKept(TFormTools& tools, TEdit* edit,
                                 const std::function<float(float)>& stored,
                                 const std::function<std::string(float)>& shown) {
  if (edit == nullptr) return std::nullopt;
  std::optional<float> kept;
  tools.Run(TExecutionMode::D, [&] {
    const std::optional<double> number = ReadEitherSeparator(edit->Text());
    // NaN is refused because its comparisons are all false, so it could slip through the limits
    // inside stored. The edit keeps its text and the result stays empty.
    if (!number || std::isnan(*number)) return;
    // A number past a float's range is still past every limit: it is limited, not refused.
    kept = stored(static_cast<float>(*number));
    // The edit shows the kept value, not the typed one, and is rewritten even when both are equal.
    // Reading and writing share one closure, so no other text can be read than the one replaced.
    edit->SetText(shown(*kept));
  });
  return kept;
}

float GetEditSingle(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  // The lock is tested here because GetEdit would leave value at 0, which could not be told from
  // an empty edit.
  if (tools.GetLockUI()) return -1.0f;
  float value = 0.0f;
  GetEdit(tools, tools.GetEdit(objectList, index), value);
  return value;
}

void GetEdit(TFormTools& tools, TEdit* edit, float& value, float min) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::D, [edit, &value, min] {
    const std::optional<double> number = ReadEitherSeparator(edit->Text());
    if (!number) {
      value = 0.0f;
      return;
    }
    value = static_cast<float>(*number);
    // A NaN also fails this comparison and is replaced by min like a number that is too small.
    if (value >= min) return;
    value = min;
    edit->SetText(Fixed(min, 0));
  });
}

void GetEdit(TFormTools& tools, TEdit* edit, float& value, int32_t min, int32_t max) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::D, [edit, &value, min, max] {
    const std::optional<double> number = ReadEitherSeparator(edit->Text());
    if (!number) {
      value = 0.0f;
      return;
    }
    const auto parsed = static_cast<float>(*number);
    // Limited would let NaN through, since std::max and std::min return their first argument when
    // a comparison with it is false. It is mapped to max instead. The edit's text is not corrected
    // here, unlike in the overload with only a minimum.
    value = std::isnan(parsed) ? static_cast<float>(max)
                               : Limited(parsed, static_cast<float>(min), static_cast<float>(max));
  });
}

// The type of value selects this overload. Here the 0 for unreadable text is limited as well:
// "abc" with 5..10 gives 5, where the float overload gives 0.
void GetEdit(TFormTools& tools, TEdit* edit, int32_t& value, int32_t min, int32_t max) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::D,
            [edit, &value, min, max] { value = Limited(IntegerIn(edit->Text()), min, max); });
}

void GetEditDMin(TFormTools& tools, TEdit* edit, int32_t& value, int32_t min, int32_t max) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::D, [edit, &value, min, max] {
    std::string digits = edit->Text();
    // The digits are decimals, so zeros are added on the right: "5" becomes 500, "05" becomes 50
    // and "" becomes 0. Longer text is not cut, so "1234" is read whole and then lowered to max.
    if (digits.size() < 3) digits.append(3 - digits.size(), '0');
    value = Limited(IntegerIn(digits), min, max);
  });
}

// Only an S at the start makes the value negative; empty or other text counts as north. A null
// edit leaves value alone, so the caller must set it beforehand.
void GetEditSignLat(TFormTools& tools, TEdit* edit, int32_t& value) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::D,
            [edit, &value] { value = StartsWithEither(edit->Text(), 'S') ? -1 : 1; });
}

void GetEditSignLon(TFormTools& tools, TEdit* edit, int32_t& value) {
  if (edit == nullptr) return;
  tools.Run(TExecutionMode::D,
            [edit, &value] { value = StartsWithEither(edit->Text(), 'W') ? -1 : 1; });
}
