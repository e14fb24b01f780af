#include "sources/CTPackageTime.h"

#include <mutex>
#include <string>
#include <string_view>

#include "core/CTDateTools.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

// A clock is a moment the date edits can show: years 1 to 9999. A count beyond them (a clock the
// media player never wrote) would make the shown time no date at all, and then be stored.
static bool IsClockOfADate(int64_t milliseconds) {
  uint16_t year = 0, month = 0, day = 0;
  DecodeDate(TDateTools::MSecToDateTime(milliseconds), year, month, day);  // all 0 for no date
  return month != 0 && year >= 1 && year <= 9999;
}

/// What a text editor writes first when it saves UTF-16LE text.
static constexpr std::string_view kUtf16LEByteOrderMark = "\xFF\xFE";

TPackageTime::TPackageTime(TToolFactory& toolFactory) : ToolFactory(toolFactory) {}

void TPackageTime::SetShownLocalTime(TDataFactory& dataFactory, TDateTime local) {
  // A private TDateTools: the shared one keeps scratch bounds that another thread may be using.
  TDateTools dateTools;
  TInterfaceTime& time = dataFactory.InterfaceTime;
  std::lock_guard lock(dataFactory.SharedStateLock);
  time.DateTimeLOC = local;
  time.DateTimeGMT = dateTools.LocalToGMT(time.TimeZone, local);
}

void TPackageTime::SetLOCToGMT(TDataFactory& dataFactory) {
  SetShownLocalTime(dataFactory, dataFactory.InterfaceTime.DateTimeLOC);
}

// The moment moves by exactly the step and the local time follows it. Stepping the local time
// instead went back or jumped where the clocks change: "+30 min" from 01:30 reached the skipped
// 02:00 and then went back from 02:30 to 03:00, and the repeated hour could not be reached.
static void StepShownMoment(TDataFactory& dataFactory, int64_t seconds) {
  // A private TDateTools: the shared one keeps scratch bounds that another thread may be using.
  TDateTools dateTools;
  TInterfaceTime& time = dataFactory.InterfaceTime;
  std::lock_guard lock(dataFactory.SharedStateLock);
  time.DateTimeGMT = IncSecond(time.DateTimeGMT, seconds);
  time.DateTimeLOC = dateTools.GMTToLocal(time.TimeZone, time.DateTimeGMT);
}

void TPackageTime::SetChangeTimeMin(TDataFactory& dataFactory, int64_t minutes) {
  if (minutes == 0) {
    SetShownLocalTime(dataFactory, Now());
    return;
  }
  StepShownMoment(dataFactory, minutes * 60);
}

void TPackageTime::SetChangeTimeSec(TDataFactory& dataFactory, int64_t seconds) {
  StepShownMoment(dataFactory, seconds);
}

void TPackageTime::StartSkerrow(TInterfaceTime& time) {
  time.PlayerSkerrow = false;
  time.PlayerGybeline = false;
  FileStreamSkerrow.reset();
  const std::string fileName = ToolFactory.FileTools->GetSkerrowFileName();
  if (!FileExists(fileName)) return;
  try {
    // Read only and without a lock of our own, so the media player can rewrite it meanwhile.
    FileStreamSkerrow = std::make_unique<TFileStream>(fileName, fmOpenRead);
  } catch (const EFOpenError&) {
    return;
  }
  time.PlayerSkerrow = true;
}

void TPackageTime::StopSkerrow(TInterfaceTime& time) {
  FileStreamSkerrow.reset();
  time.PlayerSkerrow = false;
}

std::optional<int64_t> TPackageTime::GetSkerrowTime(const TInterfaceTime& time) {
  if (!FileStreamSkerrow || !time.PlayerSkerrow) return std::nullopt;
  FileStreamSkerrow->SetPosition(0);
  std::string bytes = FileStreamSkerrow->ReadBytes(FileStreamSkerrow->Size());
  // A clock file a user saves as UTF-16 in a text editor begins with the mark: the digits behind
  // it are the clock all the same.
  if (bytes.starts_with(kUtf16LEByteOrderMark)) bytes.erase(0, kUtf16LEByteOrderMark.size());
  const std::string text = Utf16LEToUtf8(bytes);
  // The media player writes the clock in GMT, so an empty file stands for the UTC now.
  if (text.empty()) return TDateTools::DateTimeToMSec(NowUTC());
  int64_t milliseconds = 0;
  if (!TryStrToInt64(text, milliseconds)) {
    throw EConvertError("Media player clock " +
                        ExtractFileName(ToolFactory.FileTools->GetSkerrowFileName()) +
                        " cannot be read: it holds no whole number");
  }
  if (!IsClockOfADate(milliseconds)) return std::nullopt;
  return milliseconds;
}
