/*
 * Converts wind measurements and track samples to and from their packed file bytes. A record's
 * field list is walked by a visitor, either a writer or a reader, that copies one field and moves
 * its offset on, so the order of the calls in a list is the file layout. The list functions place
 * records back to back and work out their number from the block's size alone, as no header or
 * count is stored. The public functions at the end only fix the record type and its size.
 */
#include "core/CTTypes.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <type_traits>

// Each stored record lists its fields once, in file order (VisitFields); the writer and the
// reader walk that one list, so the two directions cannot drift apart.

namespace {

// Unsigned integer of the same width as T.
template <class T>
using TWireInt = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;

// The stored layouts are little-endian, as the hosts this program runs on.
static_assert(std::endian::native == std::endian::little, "byte order of the stored records");

// Writes the fields it is shown at consecutive offsets of a byte block.
class TFieldWriter {
 public:
  // Holds a view, not a copy: the block must outlive the writer.
  explicit TFieldWriter(std::span<uint8_t> bytes) : bytes_(bytes) {}
  template <class T>
  void operator()(const T& value) {
    // TWireInt has only these two widths to offer, so a bool or 16-bit field added to a list stops
    // the build here.
    static_assert(sizeof(T) == 4 || sizeof(T) == 8, "stored fields are 32 or 64 bits wide");
    assert(offset_ + sizeof(T) <= bytes_.size() && "the field list fits the stored record");
    // Carries the bit pattern over, not the number: 1.0f is stored as 0x3F800000, and the reader
    // gets exactly the same float back.
    const auto wire = std::bit_cast<TWireInt<T>>(value);
    // Copied bytewise because a record may start at any address in a file block, aligned or not.
    std::memcpy(bytes_.data() + offset_, &wire, sizeof wire);
    offset_ += sizeof wire;
  }
  std::size_t Offset() const { return offset_; }

 private:
  std::span<uint8_t> bytes_;
  std::size_t offset_ = 0;
};

// Reads the fields it is shown from consecutive offsets of a byte block.
class TFieldReader {
 public:
  explicit TFieldReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  template <class T>
  void operator()(T& value) {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8, "stored fields are 32 or 64 bits wide");
    assert(offset_ + sizeof(T) <= bytes_.size() && "the field list fits the stored record");
    TWireInt<T> wire;
    std::memcpy(&wire, bytes_.data() + offset_, sizeof wire);
    // The inverse of the writer's cast; the value itself is not checked for range.
    value = std::bit_cast<T>(wire);
    offset_ += sizeof wire;
  }
  std::size_t Offset() const { return offset_; }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t offset_ = 0;
};

}  // namespace

// Ignoring const in the constraint lets one list serve the writer, which gets a const record, and
// the reader, which fills a mutable one. The widths add up to 4 + 4 + 8 + 8 + 4 x 4 = 40 bytes;
// changing the order or a type makes existing files unreadable.
template <class Record, class Visitor>
static void VisitFields(
    Record& r, Visitor& v) requires std::is_same_v<std::remove_const_t<Record>, TMeasuredWind> {
  v(r.Flags);
  v(r.Region);
  v(r.Owner);
  v(r.DateTime);
  v(r.Position.Lon);
  v(r.Position.Lat);
  v(r.Speed);
  v(r.Dir);
}

// Time takes 8 bytes, the position 8, the ten values 40 and the extra values 40, together 96.
template <class Record, class Visitor>
static void VisitFields(
    Record& r, Visitor& v) requires std::is_same_v<std::remove_const_t<Record>, TTrackPoint> {
  v(r.Time);
  v(r.Minutes.Lon);
  v(r.Minutes.Lat);
  v(r.SOW);
  v(r.HDG);
  v(r.TWA);
  v(r.AWA);
  v(r.HEEL);
  v(r.RUD);
  v(r.TWS);
  v(r.TWD);
  v(r.TCS);
  v(r.TCD);
  for (auto& extra : r.XVAL) v(extra);
}

// The older layout has no HEEL, RUD or extra values, so TWS sits at byte 32 here but at byte 40 in
// the newer one: 8 + 8 + 8 x 4 = 48.
template <class Record, class Visitor>
static void VisitFields(
    Record& r, Visitor& v) requires std::is_same_v<std::remove_const_t<Record>, TTrackPointDEP> {
  v(r.Time);
  v(r.Minutes.Lon);
  v(r.Minutes.Lat);
  v(r.SOW);
  v(r.HDG);
  v(r.TWA);
  v(r.AWA);
  v(r.TWS);
  v(r.TWD);
  v(r.TCS);
  v(r.TCD);
}

template <class Record>
static void WriteRecord(const Record& record, std::span<uint8_t> bytes) {
  TFieldWriter writer(bytes);
  VisitFields(record, writer);
  // Catches a field missing from the list, which the writer's own bounds check would let pass.
  assert(writer.Offset() == bytes.size() && "the field list fills the stored record exactly");
}

template <class Record>
static Record ReadRecord(std::span<const uint8_t> bytes) {
  Record record;
  TFieldReader reader(bytes);
  VisitFields(record, reader);
  assert(reader.Offset() == bytes.size() && "the field list fills the stored record exactly");
  return record;
}

template <class Record, std::size_t Size>
static std::vector<uint8_t> ListToBytes(const std::vector<Record>& list) {
  // Sized once for the whole list; record i fills bytes i * Size onwards, so the third wind
  // measurement starts at byte 80.
  std::vector<uint8_t> bytes(list.size() * Size);
  for (std::size_t i = 0; i < list.size(); ++i)
    WriteRecord(list[i], std::span<uint8_t>(bytes).subspan(i * Size, Size));
  return bytes;
}

template <class Record, std::size_t Size>
static std::vector<Record> ListFromBytes(std::span<const uint8_t> bytes) {
  // Whole-number division keeps each subspan inside the block: 100 bytes of wind data give 2
  // records and leave 20 unread. An empty block gives an empty list.
  std::vector<Record> list(bytes.size() / Size);
  for (std::size_t i = 0; i < list.size(); ++i)
    list[i] = ReadRecord<Record>(bytes.subspan(i * Size, Size));
  return list;
}

// The fixed span length makes a block of the wrong size a compile-time matter and meets the
// exact-size check in WriteRecord.
void WriteMeasuredWind(const TMeasuredWind& record, std::span<uint8_t, MeasuredWindBytes> bytes) {
  WriteRecord(record, bytes);
}

TMeasuredWind ReadMeasuredWind(std::span<const uint8_t, MeasuredWindBytes> bytes) {
  return ReadRecord<TMeasuredWind>(bytes);
}

void WriteTrackPoint(const TTrackPoint& record, std::span<uint8_t, TrackPointBytes> bytes) {
  WriteRecord(record, bytes);
}

TTrackPoint ReadTrackPoint(std::span<const uint8_t, TrackPointBytes> bytes) {
  return ReadRecord<TTrackPoint>(bytes);
}

void WriteTrackPointDEP(const TTrackPointDEP& record,
                        std::span<uint8_t, TrackPointDEPBytes> bytes) {
  WriteRecord(record, bytes);
}

TTrackPointDEP ReadTrackPointDEP(std::span<const uint8_t, TrackPointDEPBytes> bytes) {
  return ReadRecord<TTrackPointDEP>(bytes);
}

std::vector<uint8_t> ListMeasuredWindToBytes(const TListMeasuredWind& list) {
  return ListToBytes<TMeasuredWind, MeasuredWindBytes>(list);
}

TListMeasuredWind ListMeasuredWindFromBytes(std::span<const uint8_t> bytes) {
  return ListFromBytes<TMeasuredWind, MeasuredWindBytes>(bytes);
}

std::vector<uint8_t> ListTrackPointToBytes(const TListTrackPoint& list) {
  return ListToBytes<TTrackPoint, TrackPointBytes>(list);
}

TListTrackPoint ListTrackPointFromBytes(std::span<const uint8_t> bytes) {
  return ListFromBytes<TTrackPoint, TrackPointBytes>(bytes);
}

// The bytes do not tell which layout they have: 96 of them read as two older samples here, but as
// one in ListTrackPointFromBytes. The caller must know the file's kind beforehand.
TListTrackPointDEP ListTrackPointDEPFromBytes(std::span<const uint8_t> bytes) {
  return ListFromBytes<TTrackPointDEP, TrackPointDEPBytes>(bytes);
}
