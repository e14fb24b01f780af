#pragma once
// The section decoders of GRIB edition 1 and the state of one read: messages are taken whole
// from the file, every section is checked against the message before it is read, and the wind
// or current components are gathered per valid time until the read is finished.
#include <atomic>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Tasks.h"
#include "sources/CTGRIBReaderTools.h"

class TCube2D;
class TToolFactory;

/// The grid of a message: regular latitude/longitude, angles in millidegrees as read
/// (longitudes above 180000 reduced by 360000).
struct TGRIBGrid {
  uint32_t Ni = 0;
  uint32_t Nj = 0;
  int32_t La1 = 0;
  int32_t Lo1 = 0;
  int32_t La2 = 0;
  int32_t Lo2 = 0;
  uint32_t Di = 0;
  uint32_t Dj = 0;
  uint8_t Resolution = 0;
  uint8_t ScanMode = 0;
  bool operator==(const TGRIBGrid&) const = default;
};

/// One packed component of a message, kept until it is decoded: the data bytes, the bits per
/// value and the decoding rule folded into knots = X x Scale + Offset.
struct TGRIBPacked {
  std::vector<uint8_t> Data;
  int32_t Bits = 0;
  double Scale = 0.0;
  double Offset = 0.0;
};

/// The vectors of one valid time, decoded from its u and v messages (knots, one per present
/// grid point in file order) once both are there.
struct TGRIBTimeField {
  TListCartesian Values;
  bool HasX = false;
  bool HasY = false;
  TGRIBPacked PackedX;
  TGRIBPacked PackedY;
};

/// What the read does after a message.
enum class TGRIBStep {
  Go,  ///< the message goes on to its next section, or was taken
  Skip,  ///< the message is left out; the read goes on with the next one
  Stop  ///< the read ends here; what was taken before stays
};

/// What a line of a read's report tells, the most telling first.
enum class TGRIBNote {
  FileRefused,  ///< the fields cannot be decoded (memory)
  ReadStopped,  ///< the read ended before the file did: what follows is unread
  MessageSkipped,  ///< a message was left out, the read went on
  FieldDropped  ///< a valid time lacked one of its two components
};

/// The state of one read, reset as a whole when a read starts.
struct TGRIBReadState {
  // ----- State of the current message -----------------------------------------------------
  uint32_t LengthRecord = 0;
  uint32_t LengthPDS = 0;
  uint32_t LengthGDS = 0;
  uint32_t LengthBMS = 0;
  uint32_t LengthBitMap = 0;
  uint32_t LengthBDS = 0;
  uint8_t VersionGRIB = 0;
  bool GDSAvailable = false;
  bool BMSAvailable = false;
  /// D of the decoding rule.
  int32_t DecimalScaleFactor = 0;
  /// Valid time of the message, GMT.
  TDateTime TimeOfRecord = 0.0;
  /// Valid time of the message in whole seconds since the date-time epoch.
  int64_t TimeOfRecordS = 0;
  uint8_t BDS4 = 0;
  /// E of the decoding rule.
  int32_t BinaryScaleFactor = 0;
  /// R of the decoding rule.
  double ReferenceValue = 0.0;
  uint32_t LengthData = 0;
  uint8_t NumberOfBits = 0;
  /// Parameter number (WMO code table 2) of the message.
  uint8_t ParameterAndUnit = 0;
  /// Indicator and level of the message (PDS octets 10 to 12).
  uint32_t LevelOfRecord = 0;
  bool DirectionIncrementsGiven = false;
  uint8_t GridResolution = 0;
  /// The grid of the message.
  TGRIBGrid GridOfRecord;
  /// The bit map of the message: a bit per grid point, most significant bit first, the unused
  /// bits of the last byte cleared (empty without a bit map).
  std::vector<uint8_t> BitMapOfRecord;
  /// Points with data in the message: set bits of its bit map, else Ni x Nj.
  uint64_t nDataOfRecord = 0;
  /// The packed values of the message.
  TGRIBBytes DataOfRecord;
  /// Offset of the next section inside the message.
  size_t SectionOffset = 0;
  // ----- State of the read ------------------------------------------------------------------
  /// Messages with an accepted parameter so far.
  int64_t nRecord = 0;
  /// Messages found so far.
  int64_t nMessage = 0;
  /// Points with data: set bits of the bit map, else GridCount.
  uint32_t nData = 0;
  /// Ni x Nj of the grid taken.
  uint32_t GridCount = 0;
  /// File size / length of the first message: an estimate of the message count.
  float CountRecords = 0.0f;
  bool BitMapLoaded = false;
  bool GridLoaded = false;
  /// The bit map taken with the grid (empty without one); one entry per grid point.
  std::vector<bool> BitMap;
  /// The grid taken from the first accepted message; every later message must have it.
  TGRIBGrid GridOfFile;
  /// The bit-map bytes taken with the grid (empty without a bit map).
  std::vector<uint8_t> BitMapOfFile;
  /// Spacing in metres (minutes x 1852, absolute) once the grid is built.
  float GridLonIncrement = 0.0f;
  float GridLatIncrement = 0.0f;
  /// Signed spacing of columns (X) and rows (Y), minutes of arc.
  TPointF GridDim;
  int32_t GridCountX = 0;
  int32_t GridCountY = 0;
  /// 1 wind, 2 current, 0 none accepted.
  int32_t Parameter = 0;
  bool ParameterValid = false;
  /// Earliest and latest valid time taken (0 until set; the same time for a file of one), GMT.
  TDateTime TimeFirstField = 0.0;
  TDateTime TimeLastField = 0.0;
  /// Minutes between the first two valid times.
  float FieldTimePattern = 0.0f;
  int32_t GridLat1 = 0;
  int32_t GridLon1 = 0;
  int32_t GridLat2 = 0;
  int32_t GridLon2 = 0;
  /// Points run west to east.
  bool GridScanWE = true;
  /// Rows run north to south.
  bool GridScanNS = true;
  /// (Lo1, La1) in minutes.
  TMinutes GridAnchor;
  /// The vectors gathered per valid time (whole seconds), in time order.
  std::map<int64_t, TGRIBTimeField> TimeFields;
  /// Positions of the present grid points (minutes), and each cell's position index (-1 for an
  /// absent point), column by column.
  TListMinutes GridPositions;
  std::vector<std::vector<int64_t>> GridIndices;
  /// One line per message left out or per reason the read stopped.
  TListString Report;
  /// What each line of Report tells, line for line.
  std::vector<TGRIBNote> ReportNotes;
};

/// Decodes GRIB edition 1 messages of wind (Parameter 1: u 33, v 34) or current (Parameter 2:
/// u 49, v 50) on one regular latitude/longitude grid with simple packing, 0 to 32 bits per
/// value, with or without a bit map. One read at a time: SetUp starts it.
class TGRIBReader : public TGRIBReaderTools, public TGRIBReadState {
 public:
  /// Largest grid taken (Ni x Nj); a bigger one is refused before anything is allocated.
  static constexpr uint64_t MaxGridCount = 1u << 24;
  /// Decoded bytes a file can carry per byte of its own: a time of two 1-bit components of n
  /// points takes n / 4 bytes in the file and 8 n bytes decoded.
  static constexpr uint64_t MaxDecodedBytesPerFileByte = 32;
  /// What constant (0-bit) fields, which need no data bytes, may add beyond that.
  static constexpr uint64_t ConstantFieldsBytes = uint64_t{64} << 20;
  /// Half the physical memory: the default of MemoryBudgetBytes.
  static uint64_t DefaultMemoryBudgetBytes();

  /// The most memory a read may take for its decoded fields and grid positions; a file that
  /// needs more is refused before anything is decoded.
  uint64_t MemoryBudgetBytes = DefaultMemoryBudgetBytes();

  explicit TGRIBReader(TToolFactory* toolFactory);
  /// Waits for the decoding tasks of an unfinished read.
  virtual ~TGRIBReader();
  TGRIBReader(const TGRIBReader&) = delete;
  TGRIBReader& operator=(const TGRIBReader&) = delete;

  /// The current message: read whole, or only the bytes the section checks have read so far.
  std::vector<uint8_t> BufferRecord;

  TToolFactory* ToolFactory;

  /// Starts a read of parameter kind Parm (1 wind, 2 current): the read state is reset.
  void SetUp(int32_t Parm);
  /// Finds the next message from the stream's position and reads it whole, or without withData
  /// only its indicator: each section check then reads the bytes it looks at, when it looks at
  /// them (the packed values stay unread, so DataOfRecord must not be decoded), so that every
  /// pass finds the sections and the end marker where the whole read finds them. The stream
  /// stays at the message's end. False at the end: no further "GRIB", an edition other than 1
  /// or a message running past the end of the file (the last two are reported). A check of a
  /// message read without data raises EReadError when the file gives fewer bytes than it had.
  bool GetIS(TStream& stream, bool withData = true);
  /// Product definition: parameter, scale D, valid time. Skip for another parameter (silently)
  /// or an unknown time unit; Stop for an unsupported time range.
  TGRIBStep GetPDS();
  /// Grid description: Skip for a message without one, another grid type, quasi-regular rows,
  /// j-consecutive scanning or a grid that differs from the file's.
  TGRIBStep GetGDS();
  /// Bit map: Skip for a predefined one, one too short for the grid, or one that differs from
  /// the file's (a message without a bit map in a file whose first message has one, too).
  TGRIBStep GetBMS();
  /// Takes the grid and bit map of the first message that passed every check (once per read):
  /// spacing, anchor and, with withPositions, the positions of the present points.
  void GetGRID(bool withPositions);
  /// Binary data: Skip for other packings, more than 32 bits, data shorter than the points or
  /// scale factors and reference that give values beyond the range of a float (infinite or
  /// not a number).
  TGRIBStep GetBDS();
  /// End section: Stop when "7777" is not where the sections end.
  TGRIBStep GetES();
  /// Notes the message's component at its valid time and, with decode, keeps its packed values
  /// (a component already there for that time stays: the first level wins). A time with both
  /// components is decoded on the task pool into its cartesian vectors, unless the fields
  /// gathered would then be refused for a file of fileBytes (DecodeRefusal): Stop, with that
  /// time left undecoded.
  TGRIBStep GetDATA(bool decode, uint64_t fileBytes);
  /// Decodes the times no pool thread has started and waits for the others: every time with
  /// both components then has its vectors. Raises a decoding task's failure again.
  void FinishDecoding();
  /// Drops the valid times that lack one of the two components (reported).
  void DropIncompleteFields();
  /// Earliest and latest time and the time pattern from the times gathered.
  void SetTimeRange();
  /// Why the last read or preview of fileName gave no field although nothing was reported: the
  /// file holds no GRIB message, or none of the parameter asked for (naming the file); empty
  /// when a message of that parameter was found.
  std::string NoFieldReason(const std::string& fileName) const;
  /// The line of Report that tells most (a refusal, else where the read stopped, else the first
  /// message skipped, else the first field dropped) and, in brackets, what the other lines tell,
  /// counted by kind: "... (and 2 more messages skipped, 1 field dropped)". Empty when nothing
  /// was reported.
  std::string ReportText() const;
  /// Bytes the vectors of every time gathered so far with both components take once decoded.
  uint64_t FieldBytes() const;
  /// FieldBytes and the bytes of the grid's positions and node table in a cube.
  uint64_t DecodedBytes() const;
  /// Why the fields gathered from a file of fileBytes cannot be decoded: FieldBytes more than
  /// such a file can carry, or DecodedBytes more than MemoryBudgetBytes; empty when they can.
  std::string DecodeRefusal(uint64_t fileBytes) const;
  /// The private cube gets the grid positions, one field per valid time in time order with
  /// cartesian vectors (the polar form worked out where it is read), the data area and its
  /// outline.
  void GetFINALIZEDATA(TCube2D& Cube2D);
  /// South-west and north-east corner of the grid in minutes (the east corner may lie beyond
  /// 180 degrees for a grid across the date line).
  TMinutes GetGRIBAreaP1() const;
  TMinutes GetGRIBAreaP2() const;

 protected:
  /// Adds a line to Report, and what it tells to ReportNotes.
  void AddReport(TGRIBNote note, std::string line);
  /// Reports a message that is left out (prefixed with its number) and returns Skip.
  TGRIBStep SkipMessage(const std::string& reason);
  /// Reports why the read ends and returns Stop.
  TGRIBStep StopRead(const std::string& reason);
  /// The reason of a read that ends because the file gives fewer bytes than its size said.
  static constexpr const char* kUnreadableMessage =
      "the file could not be read to the end of the message";
  /// The message's bytes.
  TGRIBBytes Record() const { return {BufferRecord.data(), LengthRecord}; }
  /// The 3-byte length of the section at SectionOffset when it lies whole inside the message
  /// (leaving room for the end section) and is at least minLength; else 0.
  uint32_t SectionLength(uint32_t minLength);
  /// Makes bytes [from, from + count) of the message readable in BufferRecord (cut at its end):
  /// a message read without data is read from the file as far as the checks look.
  void Hold(size_t from, size_t count);

 private:
  int32_t Parm_ = 0;
  std::string GridMismatch(const TGRIBGrid& grid) const;
  void TakeGrid();
  std::string ValidTime(int64_t& validS) const;
  /// The decoding rule of the current message in knots.
  TGRIBPacked PackingOfRecord() const;
  /// The file of a message read without data and the message's offset in it; nil when the
  /// whole message is held.
  TStream* Source_ = nullptr;
  int64_t MessageStart_ = 0;
  /// The bytes from the message's start on that BufferRecord holds.
  size_t Held_ = 0;

  /// A time with both components, decoded once: by a pool task or by FinishDecoding, whichever
  /// claims it first.
  struct TFieldJob {
    TGRIBTimeField* Field;
    uint64_t Count;
    std::atomic<bool> Claimed{false};
  };
  std::vector<std::unique_ptr<TFieldJob>> FieldJobs_;
  std::vector<ITask> FieldTasks_;
  void QueueField(TGRIBTimeField& field);
  static void RunFieldJob(TFieldJob& job);
  /// Ends the decoding tasks (those not started never run, running ones are waited for) and
  /// forgets the jobs; gives the first task's failure.
  std::exception_ptr EndDecodingTasks();
};
