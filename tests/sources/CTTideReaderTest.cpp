#include "sources/CTTideReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sources/CTSourceFixtures.h"
#include "tests/support/TestSupport.h"

using namespace sourcefixtures;

namespace {

TTideTable DecodeTides(const std::string& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  return TTideReader::LoadTideFromStream(stream, "Bay_2021.tid");
}

TTideFile SmallTable() {
  TTideFile table;
  table.YearText = "2021";
  table.Port = "Bayport";
  table.MeanSpringM = 4.125;
  table.MeanNeapM = 2.5;
  return table;
}

// SmallTable's file with tides from 5 to 10 January (as a text copy found them) and its byte 10
// taken out where it stands first, the hour of 5 January's low water (slot 2): every slot after
// it reads one byte early, the hour of a tide as its kind. The first such tide that reads at no
// time of day is 10 January's 01:55, read as a tide at 55:00.
std::string WithoutLineEnds() {
  TTideFile table = SmallTable();
  table.Set(1, 5, 1, true, 4, 7, 1.7);
  table.Set(1, 5, 2, false, 10, 19, 0.4);
  table.Set(1, 5, 3, true, 16, 31, 1.6);
  table.Set(1, 10, 1, false, 1, 55, 0.4);
  table.Set(1, 10, 2, true, 8, 7, 1.6);
  std::string bytes = TideBytes(table);
  const size_t header = 1 + 4 + 1 + 7 + 4 + 4;
  const size_t lineEnd = header + 5 * static_cast<size_t>(TTideReader::SlotIndex(1, 5, 2)) + 1;
  EXPECT_EQ(bytes.find('\n', header), lineEnd);
  bytes.erase(lineEnd, 1);
  return bytes;
}

}  // namespace

TEST(CTTideReader, SlotsDecodeKindTimeAndSignedHeight) {
  struct TSlotCase {
    TTideSlot Bytes;
    uint8_t Gauge;
    uint16_t Hour, Minute;
    long double LevelM;
  };
  const TSlotCase cases[] = {
      {{2, 6, 32, 0, 34}, 1, 6, 32, 3.4L},  // high water
      {{1, 12, 45, 1, 5}, 0, 12, 45, -0.5L},  // low water below datum
      {{2, 0, 0, 7, 255}, 1, 0, 0, 25.5L},  // any sign byte but 1 is positive
      {{0, 0, 0, 0, 0}, 255, 0, 0, 0.0L},  // empty
      {{3, 1, 2, 0, 1}, 2, 1, 2, 0.1L},  // no kind: empty as well
  };
  for (const TSlotCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.Bytes[0]} << " " << int{c.Bytes[4]});
    TTideFile table = SmallTable();
    table.Slots = {c.Bytes};
    const TTides tide = DecodeTides(TideBytes(table)).Table.at(0);
    EXPECT_EQ(tide.Gauge, c.Gauge);
    EXPECT_EQ(tide.Hour, c.Hour);
    EXPECT_EQ(tide.Minute, c.Minute);
    EXPECT_NEAR(static_cast<double>(tide.Level), static_cast<double>(c.LevelM), 1e-9);  // m
  }
}

TEST(CTTideReader, HeaderAndSlotPlaces) {
  TTideFile table = SmallTable();
  table.Set(3, 15, 2, true, 6, 32, 3.4);
  const std::string bytes = TideBytes(table);
  const size_t header = 1 + 4 + 1 + 7 + 4 + 4;
  EXPECT_EQ(TTideReader::SlotIndex(3, 15, 2), 305);
  EXPECT_EQ(bytes[header + 1525], 2);  // the slot's kind byte, written by the fixture writer
  const TTideTable decoded = DecodeTides(bytes);
  EXPECT_EQ(decoded.Year, "2021");
  EXPECT_EQ(decoded.YearNumber, 2021);
  EXPECT_EQ(decoded.DateFirst, EncodeDate(2021, 1, 2));
  EXPECT_EQ(decoded.DateLast, EncodeDateTime(2021, 12, 30, 23, 59, 0, 0));
  EXPECT_EQ(decoded.Port, "Bayport");
  EXPECT_EQ(decoded.MeanHigh, 4.125f);
  EXPECT_EQ(decoded.MeanLow, 2.5f);
  ASSERT_EQ(decoded.Table.size(), 1488u);
  EXPECT_EQ(decoded.Table[305].Gauge, 1);
  EXPECT_EQ(decoded.Table[305].Minute, 32);
  // A cut table has the whole slots before the cut.
  EXPECT_EQ(DecodeTides(bytes.substr(0, header + 5 * 10 + 3)).Table.size(), 10u);
}

// The bytes behind the last whole slot are counted, from none to one short of a slot: they were
// left out without a word. The whole slots before them are read all the same. So are whole slots
// after the year's last (one of them no time of day): they were taken as slots of no day, and
// refused the table as damaged at a "01.13.".
TEST(CTTideReader, BytesBehindTheLastWholeSlotAreCounted) {
  TTideFile table = SmallTable();
  table.Set(1, 3, 2, true, 6, 32, 3.4);
  const std::string beyondTheYear = {2, 24, 33, 0, 17, 2, 6, 32, 0, 34, 1, 12};
  const std::string bytes = TideBytes(table) + beyondTheYear;
  const size_t header = 1 + 4 + 1 + 7 + 4 + 4;
  struct TStrayCase {
    size_t Slots;
    int64_t StrayBytes;
  };
  const TStrayCase cases[] = {{10, 0},   {10, 1},   {10, 2},   {10, 3},    {10, 4},   {0, 3},
                              {1488, 0}, {1488, 3}, {1488, 5}, {1488, 10}, {1488, 12}};
  for (const TStrayCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Slots << " slots and " << c.StrayBytes << " bytes");
    const TTideTable decoded =
        DecodeTides(bytes.substr(0, header + 5 * c.Slots + static_cast<size_t>(c.StrayBytes)));
    EXPECT_EQ(decoded.StrayBytes, c.StrayBytes);
    ASSERT_EQ(decoded.Table.size(), c.Slots);
    if (c.Slots > 9) {
      EXPECT_EQ(decoded.Table[9].Minute, 32);  // 3 January, slot 2
    }
  }
}

TEST(CTTideReader, PlaceOfSlotIsSlotIndexTheOtherWay) {
  struct TPlaceCase {
    int32_t Month, Day, Slot, Index;
  };
  const TPlaceCase cases[] = {{1, 1, 1, 0},   {1, 1, 4, 3},    {1, 2, 1, 4},
                              {2, 1, 1, 124}, {3, 15, 2, 305}, {12, 31, 4, 1487}};
  for (const TPlaceCase& c : cases) {
    SCOPED_TRACE(c.Index);
    EXPECT_EQ(TTideReader::SlotIndex(c.Month, c.Day, c.Slot), c.Index);
    const TTideReader::TSlotPlace place = TTideReader::PlaceOfSlot(c.Index);
    EXPECT_EQ(place.Month, c.Month);
    EXPECT_EQ(place.Day, c.Day);
    EXPECT_EQ(place.Slot, c.Slot);
  }
}

TEST(CTTideReader, AYearTextThatIsNoYearIsDamage) {
  for (const char* year : {"", "20x1", "0", "10000"}) {
    SCOPED_TRACE(year);
    TTideFile table = SmallTable();
    table.YearText = year;
    EXPECT_THROW(DecodeTides(TideBytes(table)), EFileDamaged);
  }
}

// Offsets in SmallTable's file: year text at 0 (length byte, "2021"), port at 5 (length byte,
// "Bayport"), the two mean ranges at 13, the slots from 21.
TEST(CTTideReader, DamagedTablesAreRefusedNamingTheFileAndChangeNothing) {
  const std::string whole = TideBytes(SmallTable());
  const auto withYear = [](const std::string& year) {
    TTideFile table = SmallTable();
    table.YearText = year;
    return TideBytes(table);
  };
  struct TDamage {
    const char* Why;
    std::string Bytes;
    std::string Message;
  };
  // A tide of 15 March (slot 2) at hh:mm.
  const auto withTideAt = [](int hour, int minute) {
    TTideFile table = SmallTable();
    table.Set(3, 15, 2, true, hour, minute, 3.4);
    return TideBytes(table);
  };
  const std::string damaged = "Bay_2021.tid is damaged: ";
  const TDamage cases[] = {
      {"a high water at 24:00", withTideAt(24, 0),
       damaged + "the tide of 15.03. (slot 2) is at 24:00, no time of day"},
      {"a high water at 06:60", withTideAt(6, 60),
       damaged + "the tide of 15.03. (slot 2) is at 06:60, no time of day"},
      {"a high water at 255:255", withTideAt(255, 255),
       damaged + "the tide of 15.03. (slot 2) is at 255:255, no time of day"},
      {"empty file", "", damaged + "1 bytes needed at byte 0, 0 bytes left"},
      {"cut in the year text", whole.substr(0, 3),
       damaged + "4 bytes needed at byte 1, 2 bytes left"},
      {"cut before the port", whole.substr(0, 5),
       damaged + "1 bytes needed at byte 5, 0 bytes left"},
      {"cut in the port", whole.substr(0, 8), damaged + "7 bytes needed at byte 6, 2 bytes left"},
      {"cut in the mean ranges", whole.substr(0, 18),
       damaged + "8 bytes needed at byte 13, 5 bytes left"},
      {"year not a number", withYear("20x1"), damaged + "its year \"20x1\" is no year"},
      {"year 0", withYear("0"), damaged + "its year \"0\" is no year"},
      {"year 10000", withYear("10000"), damaged + "its year \"10000\" is no year"},
      {"year beyond 32 bits", withYear("99999999999"),
       damaged + "its year \"99999999999\" is no year"},
      {"year of 255 digits", withYear(std::string(255, '9')),
       damaged + "its year \"" + std::string(255, '9') + "\" is no year"},
      {"empty year", withYear(""), damaged + "its year \"\" is no year"},
      {"year of another name", withYear("2022"),
       damaged + "its year \"2022\" is not the year of its name"},
      {"line ends taken out", WithoutLineEnds(),
       "Bay_2021.tid is damaged from 05.01. (slot 2) on: the tide of 10.01. (slot 1) is at 55:00, no time of day"},
  };
  datatest::TTestDocuments documents;
  TToolFactory factory(nullptr, nullptr);
  TTideReader reader(factory);
  TTideFile good = SmallTable();
  good.YearText = "2020";
  good.Set(3, 15, 2, true, 6, 32, 3.4);
  SaveBytes(documents.Root() + "Tides/Bay_2020.tid", TideBytes(good));
  TInterfaceTides tides;
  ASSERT_TRUE(reader.LoadTideFromFile("Bay_2020.tid", tides));
  const std::vector<TTides> table = tides.TidesTable;
  for (const TDamage& c : cases) {
    SCOPED_TRACE(c.Why);
    SaveBytes(documents.Root() + "Tides/Bay_2021.tid", c.Bytes);
    try {
      reader.LoadTideFromFile("Bay_2021.tid", tides);
      ADD_FAILURE() << "no error";
    } catch (const EFileDamaged& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
    EXPECT_EQ(tides.TidesYear, "2020");
    EXPECT_EQ(tides.TidesPort, "Bayport");
    EXPECT_EQ(tides.TidesMeanHigh, 4.125f);
    EXPECT_EQ(tides.TidesMeanLow, 2.5f);
    EXPECT_EQ(tides.TidesTable, table);
  }
  // The header alone is a table without slots.
  EXPECT_TRUE(DecodeTides(whole.substr(0, 21)).Table.empty());
  // An empty slot's time bytes are no tide's: whatever they hold, the table is read.
  TTideFile emptySlot = SmallTable();
  emptySlot.Slots[static_cast<size_t>(TTideReader::SlotIndex(3, 15, 4))] = {0, 255, 255, 0, 0};
  EXPECT_EQ(DecodeTides(TideBytes(emptySlot)).Table.size(), emptySlot.Slots.size());
}

TEST(CTTideReader, FilesComeFromTheTidesFolder) {
  datatest::TTestDocuments documents;
  TToolFactory factory(nullptr, nullptr);
  TTideReader reader(factory);
  SaveBytes(documents.Root() + "Tides/Bay_2021.tid", TideBytes(SmallTable()));
  TInterfaceTides tides;
  EXPECT_FALSE(reader.LoadTideFromFile("Bay_2020.tid", tides));
  EXPECT_FALSE(reader.LoadTideFromFile("../Tides/Bay_2021.tid", tides));
  EXPECT_TRUE(tides.TidesPort.empty());
  ASSERT_TRUE(reader.LoadTideFromFile("Bay_2021.tid", tides));
  EXPECT_EQ(tides.TidesYear, "2021");
  EXPECT_EQ(tides.TidesPort, "Bayport");
  EXPECT_EQ(tides.TidesMeanHigh, 4.125f);
  EXPECT_EQ(tides.TidesTable.size(), 1488u);
}

// A tide table laid out by python's struct module from the file layout.
TEST(CTTideReader, ATableWrittenByPythonDecodesAndMatchesTheFixtureWriter) {
  testsupport::TTempDir dir;
  testsupport::WriteAll(dir.File("make.py"), R"(
import struct, sys
slots = bytearray(5 * 12 * 31 * 4)
def put(month, day, slot, data):
    i = ((month - 1) * 124 + (day - 1) * 4 + (slot - 1)) * 5
    slots[i:i + 5] = bytes(data)
put(3, 15, 2, [2, 6, 32, 0, 34])
put(12, 31, 4, [1, 23, 59, 1, 5])
head = bytes([4]) + b'2021' + bytes([7]) + b'Bayport' + struct.pack('<ii', 4125, 2500)
open(sys.argv[1], 'wb').write(head + bytes(slots))
)");
  ASSERT_TRUE(testsupport::RunTool("python3 '" + dir.File("make.py") + "' '" +
                                   dir.File("Bay_2021.tid") + "'"));
  const std::string bytes = testsupport::ReadAll(dir.File("Bay_2021.tid"));
  TTideFile table = SmallTable();
  table.Set(3, 15, 2, true, 6, 32, 3.4);
  table.Set(12, 31, 4, false, 23, 59, -0.5);
  EXPECT_EQ(bytes, TideBytes(table));
  const TTideTable decoded = DecodeTides(bytes);
  const TTides& last = decoded.Table.at(static_cast<size_t>(TTideReader::SlotIndex(12, 31, 4)));
  EXPECT_EQ(last.Gauge, 0);
  EXPECT_EQ(last.Hour, 23);
  EXPECT_EQ(last.Minute, 59);
  EXPECT_NEAR(static_cast<double>(last.Level), -0.5, 1e-9);  // metres
  EXPECT_EQ(decoded.Table.size(), 1488u);
}
