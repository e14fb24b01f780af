/*
 * Owns a set of helper tools and turns values of many kinds into text for a debug memo, a debug
 * edit or a log file. Memo output ends in AddLines, which adds lines on the main thread; edit
 * output ends in ShowInEdit, which replaces the text. The log is separate: LogAdd does nothing
 * while LogOn is false, and LogClear sets it. Elapsed times need DebugClearTimeStamp before
 * DebugTimeStamp.
 */
#include "data/CTToolFactory.h"

#include <cmath>
#include <utility>

#include "core/CTDateTools.h"
#include "core/CTLogging.h"
#include "core/CTMathTools.h"
#include "core/CTSortTools.h"
#include "core/CTStringTools.h"
#include "core/CTTypeTools.h"
#include "data/CTCubeTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTListCoachBoat.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Memo.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"

namespace {

// TDateTime counts in days, so a difference times 24 * 60 * 60 * 1000 gives milliseconds.
constexpr double kMsPerDay = 86400000.0;

// A 32-bit float has about 7 significant decimal digits; more would show binary noise.
std::string SingleText(float value) { return FloatToStrF(value, ffGeneral, 7, 0); }

std::string BooleanText(bool value) { return value ? "TRUE" : "FALSE"; }

std::string PointText(const TPointF& value) {
  return SingleText(value.X) + "   " + SingleText(value.Y);
}

// Sixteen decimals show digits that SingleText rounds away, so two nearly equal floats can be told
// apart.
std::string Fixed16(float value) { return FloatToStrF(value, ffFixed, 18, 16); }

// Drops the date, so moments on different days at the same clock time read alike.
std::string TimeText(TDateTime value) { return FormatDateTime("hh:nn:ss", value); }

}  // namespace

// The memo and the edit are borrowed: the destructor leaves them alone, and they must outlive the
// last debug call. Either may be null, and output meant for it is then dropped.
TToolFactory::TToolFactory(TMemo* memo, TEdit* edit)
    : MemoDebug(memo),
      EditDebug(edit),
      Logging(std::make_unique<TLogging>()),
      TypeTools(std::make_unique<TTypeTools>()),
      FormTools(std::make_unique<TFormTools>()),
      FileTools(std::make_unique<TFileTools>()),
      MathTools(std::make_unique<TMathTools>()),
      DateTools(std::make_unique<TDateTools>()),
      StringTools(std::make_unique<TStringTools>()),
      SortTools(std::make_unique<TSortTools>()),
      CubeTools(std::make_unique<TCubeTools>()) {
  // Problems met by the settings loaders are debug lines like any other.
  FileTools->DebugOutput = [this](const std::string& line) { DebugTask(line); };
  TFormTools* formTools = FormTools.get();
  CubeTools->SetProgressHandOver(
      [formTools](TProgressBar* bar) { StepProgressBar(*formTools, bar); },
      [](TObject* control) { return As<TProgressBar>(control); });
}

// The tools go in the reverse of the order in which the constructor lists them. CubeTools has to
// go before FormTools, whose address its progress callback holds.
TToolFactory::~TToolFactory() {
  CubeTools.reset();
  SortTools.reset();
  StringTools.reset();
  DateTools.reset();
  MathTools.reset();
  FileTools.reset();
  FormTools.reset();
  TypeTools.reset();
  Logging.reset();
}

// Synchronize returns only after the main thread has run the lambda, so lines can be captured by
// reference; a queued call would outlive them. A batch goes in as a whole, so lines from another
// thread cannot land inside it. A caller must not hold a lock the main thread may be waiting for.
void TToolFactory::AddLines(std::vector<std::string> lines, bool clearFirst) {
  if (MemoDebug == nullptr) return;
  TMemo* memo = MemoDebug;
  TThread::Synchronize(TThread::CurrentThread(), [memo, &lines, clearFirst] {
    if (clearFirst) memo->Lines().Clear();
    for (const std::string& line : lines) memo->Lines().Add(line);
  });
}

// Waits for the main thread as AddLines does, which keeps the reference to text valid until it is
// shown.
void TToolFactory::ShowInEdit(const std::string& text) {
  if (EditDebug == nullptr) return;
  TEdit* edit = EditDebug;
  TThread::Synchronize(TThread::CurrentThread(), [edit, &text] { edit->SetText(text); });
}

std::string TToolFactory::DateTimeText(TDateTime dateTime) const {
  return FormatDateTime("dd.mm.yyyy   hh:nn:ss", dateTime);
}

std::vector<std::string> TToolFactory::MinutesLines(const TMinutes& minutes) const {
  return {StringTools->Format(minutes, 1), StringTools->Format(minutes, 0)};
}

void TToolFactory::DebugClear() { AddLines({}, true); }

void TToolFactory::DebugTask(const std::string& value) { AddLines({value}); }

// Gives the single-value methods with a label their shared form: DebugInteger("Count", 5) comes
// through here and prints Count=5.
void TToolFactory::DebugString(const std::string& text, const std::string& value) {
  AddLines({text + "=" + value});
}

void TToolFactory::DebugInteger(const std::string& text, int32_t value) {
  DebugString(text, IntToStr(value));
}

void TToolFactory::DebugInt64(const std::string& text, int64_t value) {
  DebugString(text, IntToStr(value));
}

void TToolFactory::DebugBoolean(const std::string& text, bool value) {
  DebugString(text, BooleanText(value));
}

void TToolFactory::DebugSingle(const std::string& text, float value) {
  DebugString(text, Fixed16(value));
}

void TToolFactory::DebugPointF(const std::string& text, const TPointF& value) {
  DebugString(text, PointText(value));
}

void TToolFactory::DebugHour(const std::string& text, float valueHours) {
  DebugString(text, StringTools->ToTimes(valueHours));
}

void TToolFactory::DebugTime(const std::string& text, TDateTime value) {
  DebugString(text, TimeText(value));
}

void TToolFactory::DebugDateTime(TDateTime dateTime) { AddLines({DateTimeText(dateTime)}); }

void TToolFactory::DebugDateTime(const std::string& text, TDateTime dateTime) {
  DebugString(text, DateTimeText(dateTime));
}

void TToolFactory::DebugDateTime(int32_t n, TDateTime dateTime, float timeToHW) {
  AddLines(
      {IntToStr(n) + "  " + DateTimeText(dateTime) + "  " + StringTools->FormatTimeToHW(timeToHW)});
}

void TToolFactory::DebugMinutes(const TMinutes& minutes) { AddLines(MinutesLines(minutes)); }

void TToolFactory::DebugMinutes(const std::string& text, const TMinutes& minutes) {
  DebugString(text, StringTools->Format(minutes, 1));
}

void TToolFactory::DebugBogen(const TBogen& bogen) {
  DebugMinutes(TMathTools::BogenToMinutes(bogen));
}

void TToolFactory::DebugPolar(const std::string& text, const TPolar& polar) {
  DebugString(text, StringTools->Format(polar));
}

void TToolFactory::DebugBowline(float time, const TPolar& wind) {
  AddLines({Fixed16(time) + "  " + StringTools->Format(wind)});
}

void TToolFactory::DebugDynamicGridDist(int32_t indexLine, float distA, float distB) {
  AddLines({IntToStr(indexLine) + "  " + FloatToStrF(distA, ffFixed, 18, 1) + "  " +
            FloatToStrF(distB, ffFixed, 18, 1)});
}

void TToolFactory::DebugStringList(const TStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  AddLines(std::move(lines));
}

void TToolFactory::DebugArrayString(const TListString& list) { AddLines(list); }

void TToolFactory::DebugStringDynArray(const TListString& list) { AddLines(list); }

// The items are copied on the main thread, where controls must be read. AddLines then makes a
// second trip with the copy, which later changes to the list box do not touch.
void TToolFactory::DebugListBox(const TListBox* listBox) {
  if (listBox == nullptr) return;
  std::vector<std::string> lines;
  TThread::Synchronize(TThread::CurrentThread(), [listBox, &lines] { lines = listBox->Items(); });
  AddLines(std::move(lines));
}

void TToolFactory::DebugListDateTime(const TListDateTime& list) {
  std::vector<std::string> lines;
  for (const TDateTime dateTime : list) lines.push_back(DateTimeText(dateTime));
  AddLines(std::move(lines));
}

// Clears the memo first, so a fresh dump replaces the old one; DebugListDateTime and
// DebugListTrack append instead.
void TToolFactory::DebugListInteger(const TListInteger& list) {
  std::vector<std::string> lines;
  for (const int32_t value : list) lines.push_back(IntToStr(value));
  AddLines(std::move(lines), true);
}

void TToolFactory::DebugListMeasuredWind(const TListMeasuredWind& list) {
  std::vector<std::string> lines;
  for (const TMeasuredWind& wind : list) {
    lines.push_back(TimeText(wind.DateTime) + "  " + std::to_string(wind.Owner));
  }
  AddLines(std::move(lines), true);
}

void TToolFactory::DebugCoachBoatNames(const TListCoachBoat& list) {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < list.Count(); ++i) {
    lines.push_back(std::to_string(list[i].OwnerKey) + "  " + list[i].OwnerName);
  }
  AddLines(std::move(lines), true);
}

// Each entry takes two lines, its time and then its vector turned from Cartesian into polar form.
// An empty list still clears the memo.
void TToolFactory::DebugListCVektor(const TListCVektor& list) {
  std::vector<std::string> lines;
  for (const TCVektor& vektor : list) {
    lines.push_back(DateTimeText(vektor.DateTime));
    lines.push_back("Value=" + StringTools->Format(TMathTools::CartesianToPolar(vektor.Cartesian)));
  }
  AddLines(std::move(lines), true);
}

// After the heading, each track gives one line with its state and Helm, four lines per point
// (time, two from MinutesLines, a blank) and a closing blank. A track with two points therefore
// takes 1 + 2 * 4 + 1 = 10 lines.
void TToolFactory::DebugListTrack(const std::string& text, const TListTrack& list) {
  std::vector<std::string> lines{text};
  for (const TTrack& track : list) {
    lines.push_back((track.Select ? "ON  " : "OFF ") + track.Helm);
    for (const TTrackPoint& point : track.ListPoints) {
      // Appended rather than "=" + a temporary: GCC 12's optimiser takes that prefix for an
      // overlapping copy (-Wrestrict) in Release builds.
      lines.push_back("=");
      lines.back() += TimeText(point.Time);
      for (std::string& line : MinutesLines(point.Minutes)) lines.push_back(std::move(line));
      lines.emplace_back();
    }
    lines.emplace_back();
  }
  AddLines(std::move(lines));
}

void TToolFactory::DebugClearTimeStamp() { TimeStamp.store(Clock().Now()); }

// The whole difference counts, so a stamp taken before midnight gives a positive span after it.
void TToolFactory::DebugTimeStamp(const std::string& text) {
  // Rounding absorbs floating-point noise that a bare cast would cut down to the millisecond
  // below: 0.00002 days gives 1728 ms. The stamp is left as it is, so repeated calls measure from
  // the same start.
  const int64_t elapsedMs =
      static_cast<int64_t>(std::llround((Clock().Now() - TimeStamp.load()) * kMsPerDay));
  DebugString(text, IntToStr(elapsedMs) + " ms");
}

void TToolFactory::DebugEdit(int32_t value) { ShowInEdit(IntToStr(value)); }

void TToolFactory::DebugEdit(float value) { ShowInEdit(SingleText(value)); }

void TToolFactory::DebugEdit(const std::string& text, float value) {
  ShowInEdit(text + "=" + SingleText(value));
}

void TToolFactory::DebugEdit(const std::string& value) { ShowInEdit(value); }

void TToolFactory::DebugEdit(const std::string& text, const TPointF& value) {
  ShowInEdit(text + "=" + PointText(value));
}

void TToolFactory::DebugEdit(const std::string& text, bool value) {
  ShowInEdit(text + "=" + BooleanText(value));
}

std::string TToolFactory::LogFileName() const { return FileTools->GetFileName("Log.txt"); }

// Begins a new log: setting LogOn lets LogAdd work, and the Date entry is added after Clear so
// that it belongs to the new content.
void TToolFactory::LogClear() {
  LogOn = true;
  Logging->Clear(LogFileName());
  Logging->AddItem("Date", Clock().Now());
}

// Saving after each entry, rather than once at the end, means that earlier entries are already
// written if the program stops abruptly.
void TToolFactory::LogAdd(int32_t number, const std::string& value) {
  if (!LogOn) return;
  Logging->AddItem(IntToStr(number), value);
  Logging->SaveToFile(LogFileName());
}

// The item name joins number and text, so LogAdd(3, "Ready", true) is stored under 3-Ready.
void TToolFactory::LogAdd(int32_t number, const std::string& text, bool value) {
  if (!LogOn) return;
  Logging->AddItem(IntToStr(number) + "-" + text, value);
  Logging->SaveToFile(LogFileName());
}
