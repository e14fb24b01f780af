/*
 * Turns delimited text into string lists, integers and positions, and joins integers and positions
 * back into text. Splits run through SplitInto, which fills either the scratch list of the object
 * or a list the caller supplies. The index-based readers and the delete work on whatever the last
 * scratch split left behind, so they need a split first, and parsing integers or positions
 * replaces that content.
 */
#include "core/CTStringTools.h"

#include <algorithm>

#include "core/CTMathTools.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

TStringTools::TStringTools()
    : StringList(std::make_unique<TStringList>()), MathTools(std::make_unique<TMathTools>()) {}

// Defined here because the header only forward-declares TMathTools, and unique_ptr needs the
// complete type to delete it.
TStringTools::~TStringTools() = default;

// The splitting rule shared by every delimited-list operation: strict splitting with the
// platform's quoting, one trailing delimiter dropped first when dropTrailing.
static void SplitInto(TStrings& list, const std::string& text, char delimiter, bool dropTrailing) {
  // Only one delimiter goes: "a;b;" is split as "a;b" into two items, while "a;;" becomes "a;" and
  // keeps an empty second item.
  const bool cut = dropTrailing && !text.empty() && text.back() == delimiter;
  SplitStrict(list, cut ? text.substr(0, text.size() - 1) : text, delimiter, list.QuoteChar);
}

void TStringTools::SetDelimitedStringList(const std::string& delimitedText, char delimiter) {
  SplitInto(*StringList, delimitedText, delimiter, true);
  if (delimiter != ' ') return;
  // Runs from the end because a deletion shifts the items behind it; those have been checked
  // already.
  for (int i = StringList->Count() - 1; i >= 0; --i) {
    if ((*StringList)[i].empty()) StringList->Delete(i);
  }
}

int32_t TStringTools::GetDelimitedStringCount() const { return StringList->Count(); }

std::string TStringTools::GetDelimitedString(int32_t index) const {
  if (!GetIndexValid(index, *StringList)) return "";
  return (*StringList)[index];
}

std::string TStringTools::GetDelimitedString(int32_t index, const std::string& delimitedText,
                                             char delimiter) {
  // The split stays in the scratch list, so further items of the same text can be read by index
  // alone.
  SplitInto(*StringList, delimitedText, delimiter, true);
  return GetDelimitedString(index);
}

void TStringTools::DelDelimitedStringList(int32_t index) {
  if (GetIndexValid(index, *StringList)) StringList->Delete(index);
}

std::string TStringTools::GetDelimitedText() const { return StringList->DelimitedText(); }

void TStringTools::GetDelimitedStringList(const std::string& delimitedText, char delimiter,
                                          TStrings& list) const {
  // The quote character is that of the caller's list, and empty items stay even with a blank
  // delimiter.
  SplitInto(list, delimitedText, delimiter, true);
}

TListInteger TStringTools::GetDelimitedListInteger(const std::string& delimitedText,
                                                   char delimiter) {
  SplitInto(*StringList, delimitedText, delimiter, true);
  TListInteger result;
  result.reserve(static_cast<size_t>(StringList->Count()));
  for (int i = 0; i < StringList->Count(); ++i) result.push_back(StrToInt((*StringList)[i]));
  return result;
}

std::string TStringTools::SetDelimitedListInteger(const TListInteger& listInteger,
                                                  char delimiter) const {
  std::string result;
  for (size_t i = 0; i < listInteger.size(); ++i) {
    if (i > 0) result += delimiter;
    result += IntToStr(listInteger[i]);
  }
  return result;
}

TListInteger TStringTools::DelDelimitedListInteger(int32_t index, const std::string& delimitedText,
                                                   char delimiter) {
  // Every item is converted before the removal, so an unreadable item throws even when it is the
  // one to be removed.
  TListInteger result = GetDelimitedListInteger(delimitedText, delimiter);
  if (index >= 0 && static_cast<size_t>(index) < result.size())
    result.erase(result.begin() + index);
  return result;
}

std::string TStringTools::SetDelimitedListTextItem(const TListTextItem& listTextItem,
                                                   char delimiter, int32_t count) const {
  // A negative count is raised to 0 before the cast; as size_t it would be huge and select the
  // whole list.
  const size_t items = std::min(listTextItem.size(), static_cast<size_t>(std::max(count, 0)));
  std::string result;
  for (size_t i = 0; i < items; ++i) {
    if (i > 0) result += delimiter;
    result += FloatToStrF(listTextItem[i].Position.Lon, ffFixed, 18, 6) + delimiter +
              FloatToStrF(listTextItem[i].Position.Lat, ffFixed, 18, 6);
  }
  return result;
}

void TStringTools::GetDelimitedListTextItem(const std::string& value, char delimiter,
                                            TListTextItem& listTextItem) {
  SplitInto(*StringList, value, delimiter, false);
  // Rounds up so that an unpaired longitude is noticed: five numbers give three pairs, and the
  // third throws below. If the list holds only two items, the fifth number is never looked at.
  const size_t items =
      std::min(listTextItem.size(), static_cast<size_t>(StringList->Count() + 1) / 2);
  for (size_t i = 0; i < items; ++i) {
    const int lonIndex = static_cast<int>(2 * i);
    listTextItem[i].Position.Lon = static_cast<float>(StrToFloat((*StringList)[lonIndex]));
    // When this throws, the earlier items and this item's Lon have already been overwritten.
    if (lonIndex + 1 >= StringList->Count()) {
      throw EConvertError("'" + value + "' ends with a longitude without its latitude");
    }
    listTextItem[i].Position.Lat = static_cast<float>(StrToFloat((*StringList)[lonIndex + 1]));
  }
}

void TStringTools::ParseStringList(const std::vector<std::string>& stringDynArray,
                                   TStrings& list) const {
  list.Clear();
  for (const std::string& item : stringDynArray) list.Add(item);
}

bool TStringTools::GetIndexValid(int32_t index, const TStrings& list) const {
  return index >= 0 && index < list.Count();
}

int32_t TStringTools::GetLineIndex(const std::string& item, const TStrings& list) const {
  for (int i = 0; i < list.Count(); ++i) {
    // An empty item matches the first line, so the result is then 0 for any list that has lines.
    if (list[i].starts_with(item)) return i;
  }
  return -1;
}
