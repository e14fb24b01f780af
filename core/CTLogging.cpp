/*
 * Collects log lines in memory and writes them to text files below the user's documents folder.
 * Typed values are first turned into text, by the string tools or the runtime's formatters, and
 * the keyed ones then pass through one overload that builds the key=value line in List. Nothing
 * reaches the disk until a save, which writes the whole list. The update log is a pair of calls,
 * start then end, that share List in between, while SetMeasurePoint bypasses List and works on a
 * file of its own.
 */
#include "core/CTLogging.h"

#include <numbers>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"

// By Delphi's format rules, mm straight after hh means minutes, so the second mm here is not the
// month again.
static const char* const kDateTimePattern = "dd.mm.yyyy  hh:mm";
static const char* const kTimeStampPattern = "dd.mm.yyyy hh:nn:ss";

TLogging::TLogging()
    : List(std::make_unique<TStringList>()),
      MathTools(std::make_unique<TMathTools>()),
      StringTools(std::make_unique<TStringTools>()) {}

// Defaulted here, where the included headers make the owned classes complete, as unique_ptr needs
// to delete them.
TLogging::~TLogging() = default;

// Ends in a slash, so callers append a bare file name.
std::string TLogging::LogFolder() {
  return IncludeTrailingPathDelimiter(GetDocumentsPath()) + "Gybeline/Log/";
}

void TLogging::Clear() { List->Clear(); }

// Saves the emptied list, so the file's earlier content is gone too.
void TLogging::Clear(const std::string& fileName) {
  List->Clear();
  SaveToFile(fileName);
}

TStringList& TLogging::GetLog() { return *List; }

void TLogging::AddLog(const TStringList& log) { List->AddStrings(log); }

// A missing file leaves List as it was; it is not emptied.
void TLogging::LoadFromFile(const std::string& fileName) {
  if (FileExists(fileName)) List->LoadFromFile(fileName);
}

// The folder is created first, since saving does not create it.
void TLogging::SaveToFile(const std::string& fileName) const {
  ForceDirectories(ExtractFilePath(fileName));
  List->SaveToFile(fileName);
}

// ---- Plain lines --------------------------------------------------------------------------------

void TLogging::AddItem() { List->Add(""); }

void TLogging::AddItem(const std::string& value) { List->Add(value); }

void TLogging::AddItem(const char* value) { List->Add(value); }

void TLogging::AddItem(float value) { List->Add(StringTools->Format(value)); }

void TLogging::AddItem(const TStringList& value) { List->AddStrings(value); }

void TLogging::AddItem(TDateTime dateTime) {
  List->Add(FormatDateTime(kDateTimePattern, dateTime));
}

// ---- Key and value ------------------------------------------------------------------------------

void TLogging::AddItem(const std::string& key, int32_t value) { AddItem(key, IntToStr(value)); }

void TLogging::AddItem(const std::string& key, int64_t value) { AddItem(key, IntToStr(value)); }

void TLogging::AddItem(const std::string& key, bool value) {
  AddItem(key, std::string(value ? "1" : "0"));
}

// The other keyed overloads end here, so this line alone fixes the layout of an entry.
void TLogging::AddItem(const std::string& key, const std::string& value) {
  List->Add(key + "=" + value);
}

// Without this overload a string literal would convert to bool sooner than to std::string, and be
// logged as 1.
void TLogging::AddItem(const std::string& key, const char* value) {
  AddItem(key, std::string(value));
}

// Joins the entries with single spaces: a, b, c gives "key=a b c", and an empty list gives "key=".
void TLogging::AddItem(const std::string& key, const TStringList& value) {
  std::string joined;
  for (int i = 0; i < value.Count(); ++i) joined += (i > 0 ? " " : "") + value[i];
  AddItem(key, joined);
}

void TLogging::AddItem(const std::string& key, const TCartesian& value) {
  AddItem(key, value.X, value.Y);
}

void TLogging::AddItem(const std::string& key, const TPolar& value) {
  AddItem(key, StringTools->FormatPolar(value));
}

void TLogging::AddItem(const std::string& key, const TMinutes& value) {
  AddItem(key, StringTools->Format(value, 1));
}

void TLogging::AddItem(const std::string& key, const TPoint& value) {
  AddItem(key, IntToStr(value.X) + "  " + IntToStr(value.Y));
}

void TLogging::AddItem(const std::string& key, const TPointF& value) {
  AddItem(key, StringTools->Format(value));
}

void TLogging::AddItem(const std::string& key, TDateTime dateTime) {
  AddItem(key, FormatDateTime(kDateTimePattern, dateTime));
}

void TLogging::AddItemSingle(const std::string& key, float value) {
  AddItem(key, StringTools->Format(value));
}

void TLogging::AddItem(const std::string& key, float value1, float value2) {
  AddItem(key, StringTools->Format(value1), StringTools->Format(value2));
}

void TLogging::AddItem(const std::string& key, int32_t value1, float value2) {
  AddItem(key, IntToStr(value1), StringTools->Format(value2));
}

void TLogging::AddItem(const std::string& key, const std::string& value1,
                       const std::string& value2) {
  AddItem(key, value1 + "   " + value2);
}

// ---- Vectors, angles, positions and times -------------------------------------------------------

void TLogging::AddItemVektor(const std::string& key, const TCartesian& value) {
  AddItemVektor(key, MathTools->CartesianToPolar(value));
}

void TLogging::AddItemVektor(const std::string& key, const TPolar& value) {
  AddItem(key, StringTools->FormatVektor(value));
}

// Betrag is taken in sea miles and converted to metres before it is formatted as a distance.
void TLogging::AddItemVektorAsVektor(const std::string& key, const TPolar& value) {
  AddItem(key, StringTools->ToDist(static_cast<float>(value.Betrag * MetersPerSeaMile), 1) + "   " +
                   StringTools->ToAngle(value.Winkel));
}

void TLogging::AddItemRad(const std::string& key, long double value) {
  AddItem(key, StringTools->ToAngle(value, 1));
}

void TLogging::AddItemDeg(const std::string& key, float value) {
  AddItem(key, StringTools->ToAngleDeg(value, 1));
}

// Turns radians into arc minutes, x before y: an xRad of pi/180, one degree, becomes 60.
void TLogging::AddItemPosition(const std::string& key, const TBogen& value) {
  const TMinutes minutes{static_cast<float>(value.xRad * ArcMinutesPerRad),
                         static_cast<float>(value.yRad * ArcMinutesPerRad)};
  AddItem(key, minutes);
}

void TLogging::AddItemTimeAsSec(const std::string& key, float value) {
  AddItem(key, StringTools->ToTimesSec(value));
}

// For nx 3, ny 4 and n 7 the line reads "(3,4) 7".
void TLogging::AddGridPoint(int32_t nx, int32_t ny, int32_t n) {
  List->Add("(" + IntToStr(nx) + "," + IntToStr(ny) + ") " + IntToStr(n));
}

void TLogging::AddTimeStamp() { List->Add(FormatDateTime("hh:nn:ss.zzz", Clock().Now())); }

// Loads the existing log first, so the save extends it rather than replacing it. That load
// replaces the lines List held; if there is no file yet, they stay and are saved along with the
// new entry.
void TLogging::AddTimeStampStart(const std::string& value) {
  const std::string fileName = LogFolder() + "Update.log";
  LoadFromFile(fileName);
  List->Add(value);
  AddItem("Start", FormatDateTime(kTimeStampPattern, Clock().Now()));
  SaveToFile(fileName);
}

// Saves List without reloading the file, so List must still hold what AddTimeStampStart left
// there. Lines added in between are written too; after a Clear in between, the earlier runs would
// be lost from the file.
void TLogging::AddTimeStampEnd() {
  AddItem("End", FormatDateTime(kTimeStampPattern, Clock().Now()));
  SaveToFile(LogFolder() + "Update.log");
}

// Synchronize returns only once the lambda has run, so capturing the parameters by reference is
// sound. Each call reads and rewrites the whole file, so its cost grows with the file, and the
// calling thread waits for it.
void TLogging::SetMeasurePoint(int32_t number, const std::string& text) {
  // The UI thread does the load-append-save, so calls from several threads never interleave.
  TThread::Synchronize(TThread::CurrentThread(), [&number, &text] {
    const std::string fileName = LogFolder() + "Logging.txt";
    TStringList lines;
    if (FileExists(fileName)) lines.LoadFromFile(fileName);
    lines.Add(IntToStr(number) + " - " + text);
    ForceDirectories(LogFolder());
    lines.SaveToFile(fileName);
  });
}
