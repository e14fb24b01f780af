#include "cloud/CTLogReader.h"

#include <string>
#include <vector>

#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"

namespace {

constexpr const char* kLogFolder = "Log";
constexpr const char* kEntryDateFormat = "dd.mm.yyyy  hh:nn:ss   ";
// Six 16-bit words of the date-time, then the text's length byte.
constexpr int64_t kDateTimeBytes = 12;
constexpr int64_t kLengthBytes = 1;

// Whether a whole record starts at the stream's position; the position stays.
bool HasWholeRecord(TStream& stream) {
  const int64_t start = stream.Position();
  const int64_t left = stream.Size() - start;
  if (left < kDateTimeBytes + kLengthBytes) return false;
  stream.SetPosition(start + kDateTimeBytes);
  const int64_t textBytes = TMapReaderTools::ReadByte(stream);
  stream.SetPosition(start);
  return left >= kDateTimeBytes + kLengthBytes + textBytes;
}

// Where the whole records of the log end: a record cut off by an interrupted write is no record,
// and a record appended behind it would be read as part of it.
int64_t WholeRecordsEnd(TStream& stream) {
  stream.SetPosition(0);
  while (HasWholeRecord(stream)) {
    stream.SetPosition(stream.Position() + kDateTimeBytes);
    const int64_t textBytes = TMapReaderTools::ReadByte(stream);
    stream.SetPosition(stream.Position() + textBytes);
  }
  return stream.Position();
}

}  // namespace

std::string TLogReader::LogFileName(const std::string& region) const {
  return CombinePath(ToolFactory.FileTools->GetRootPath() + kLogFolder, region + kLogFileSuffix);
}

void TLogReader::WriteLogCloud(const std::string& region, const std::string& text) {
  const std::string fileName = LogFileName(region);
  TMemoryStream record;
  WriteDateTime(record, Now());
  WriteStringCrypt(record, text);
  std::lock_guard lock(writeMutex_);
  TMemoryStream log;
  if (FileExists(fileName)) log.LoadFromFile(fileName);
  const int64_t wholeEnd = WholeRecordsEnd(log);
  TAtomicFile file(fileName);
  file.Write(log.Bytes().data(), static_cast<size_t>(wholeEnd));
  file.Write(record.Bytes().data(), record.Bytes().size());
  file.Commit();
}

void TLogReader::ReadLogCloud(const std::string& region, TStringList& list) {
  list.Clear();
  const std::string fileName = LogFileName(region);
  if (!FileExists(fileName)) return;
  TMemoryStream stream;
  stream.LoadFromFile(fileName);
  // Oldest first, turned round at the end: putting each line on top would move all the lines
  // before it, which a log of years makes slow.
  std::vector<std::string> lines;
  while (HasWholeRecord(stream)) {
    TDateTime written = 0.0;
    try {
      written = ReadDateTime(stream);
    } catch (const EConvertError&) {
      ReadStringCrypt(stream);  // its length still says where the next record starts
      continue;
    }
    const std::string text = ReadStringCrypt(stream);
    if (!text.empty()) {
      lines.push_back(FormatDateTime(kEntryDateFormat, written) + text);
    } else if (!lines.empty()) {
      lines.emplace_back();
    }
  }
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) list.Add(*line);
}
