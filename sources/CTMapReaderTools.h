#pragma once
// The field codec every reader and writer of the program's own binary files derives from: the
// chart, open-water, tide, tidal-current, track and log files. One field per call, at the
// stream's position, little-endian. The fields themselves are coded once, by the binary readers
// and writers of TFileTools; this class gives the readers their names and adds the count check
// that keeps a damaged file from steering a loop or an allocation.
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTFileTools.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"

class TToolFactory;

/// A file whose contents contradict themselves (a negative count, or more entries than bytes
/// left); the message starts with the file's name.
class EFileDamaged : public EReadError {
  using EReadError::EReadError;
};

/// Base of the binary file readers. Reads past the end never fail: a field that is not completely
/// there reads as 0 (alignment Trailing, string bytes NUL) and the position stays.
class TMapReaderTools {
 public:
  /// The shared tool factory; the field operations do not use it.
  TToolFactory& ToolFactory;

  static uint8_t ReadByte(TStream& stream) { return TFileTools::ReadByte(stream); }
  static uint16_t ReadWord(TStream& stream) { return TFileTools::ReadWord(stream); }
  static int32_t ReadInt32(TStream& stream) { return TFileTools::ReadInt32(stream); }
  /// The Int32 divided by 1000 (resolution 0.001).
  static float ReadFloat(TStream& stream) { return TFileTools::ReadFloat(stream); }
  /// X, then Y.
  static TPointF ReadPointF(TStream& stream) { return TFileTools::ReadPointF(stream); }
  /// Lon, then Lat, minutes of arc.
  static TMinutes ReadMinutes(TStream& stream) { return TFileTools::ReadMinutes(stream); }
  /// P1 and P2 of area; its other fields stay.
  static void ReadDataArea(TStream& stream, TMapArea& area) {
    TFileTools::ReadDataArea(stream, area);
  }
  /// 0 Center, 1 Leading, anything else Trailing.
  static TTextAlign ReadAlign(TStream& stream) { return TFileTools::ReadAlign(stream); }
  /// A length byte and that many Windows-1252 bytes, as UTF-8.
  static std::string ReadString(TStream& stream) { return TFileTools::ReadString(stream); }
  static std::string ReadStringCrypt(TStream& stream) {
    return TFileTools::ReadStringCrypt(stream);
  }
  /// Six words; EConvertError when they form no valid date and time.
  static TDateTime ReadDateTime(TStream& stream) { return TFileTools::ReadDateTime(stream); }

  static void WriteWord(TStream& stream, uint16_t value) { TFileTools::WriteWord(stream, value); }
  static void WriteInt32(TStream& stream, int32_t value) { TFileTools::WriteInt32(stream, value); }
  /// value x 1000 rounded half to even.
  static void WriteFloat(TStream& stream, float value) { TFileTools::WriteFloat(stream, value); }
  static void WriteMinutes(TStream& stream, const TMinutes& minutes) {
    TFileTools::WriteMinutes(stream, minutes);
  }
  /// At most 255 characters; a longer text is cut to 255.
  static void WriteString(TStream& stream, const std::string& text) {
    TFileTools::WriteString(stream, text);
  }
  static void WriteStringCrypt(TStream& stream, const std::string& text) {
    TFileTools::WriteStringCrypt(stream, text);
  }
  /// Year to second as six words; milliseconds dropped.
  static void WriteDateTime(TStream& stream, TDateTime value) {
    TFileTools::WriteDateTime(stream, value);
  }

  /// Line index of list; empty when index is outside 0..Count-1.
  static std::string ReadLine(const TStringList& list, int index);

  // The checked reads of the files whose loss of data must not pass unnoticed: they raise
  // EFileDamaged, naming fileName, where the plain readers would read 0.

  /// A count of entries that each take at least minEntryBytes bytes in the file. A negative
  /// count, one whose entries cannot fit into the bytes left, or a count cut off by the end of
  /// the file is damage.
  static int32_t ReadCount(TStream& stream, int64_t minEntryBytes, const std::string& fileName);
  /// Damage unless count more bytes follow the stream's position.
  static void RequireBytes(TStream& stream, int64_t count, const std::string& fileName);
  /// ReadString, when the whole string is there; damage otherwise.
  static std::string ReadStringWhole(TStream& stream, const std::string& fileName);

 protected:
  explicit TMapReaderTools(TToolFactory& toolFactory) : ToolFactory(toolFactory) {}
  ~TMapReaderTools() = default;
  TMapReaderTools(const TMapReaderTools&) = delete;
  TMapReaderTools& operator=(const TMapReaderTools&) = delete;
};
