/*
 * Checks the day files of measured wind: their bytes, their names, and the merge of a stored file
 * into a list in memory. A file holds the 4-byte check sums of all its records first and then the
 * 40-byte records, so n records take 44 * n bytes. LoadListMeasured adds a file's records behind
 * those the caller already holds, and SaveListMeasuredWind replaces the file with the list it is
 * given; storing new records therefore means loading first and saving after. The record list and
 * the check sum list run in parallel and must have equal length. Expected bytes come from a helper
 * that does not use the reader.
 */
#include "measurements/CTDataReader.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "core/CTConstants.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "tests/measurements/CTMeasurementsTestSupport.h"

using measurementstest::TReaderRig;
using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {

// Flags and owner are the same for all records and Region keeps its default; tests that need other
// values set them afterwards.
TMeasuredWind Wind(TDateTime dateTime, float lon, float lat, float speed, float dir) {
  TMeasuredWind record;
  record.Flags = 1;
  record.Owner = 12345678901u;
  record.DateTime = dateTime;
  record.Position = {lon, lat};
  record.Speed = speed;
  record.Dir = dir;
  return record;
}

// A file as the format lays it out, built here without the reader.
std::string FileBytes(const TListMeasuredWind& records, const TListCardinal& checkSums) {
  std::string bytes;
  // Each sum goes in as its four bytes in memory, in the machine's own byte order.
  for (uint32_t sum : checkSums) bytes.append(reinterpret_cast<const char*>(&sum), 4);
  const std::vector<uint8_t> data = ListMeasuredWindToBytes(records);
  bytes.append(data.begin(), data.end());
  return bytes;
}

// Another date-time with the same Fletcher sums: a 0x00 byte and a 0xFF byte are equal modulo
// 255, so the first byte of 1.0 (0x00) turned into 0xFF moves the value by 255 ulps only.
TDateTime CollidingWithOne() {
  auto bytes = std::bit_cast<std::array<uint8_t, 8>>(1.0);
  // Index 0 is the lowest byte of the fraction on a little-endian machine. The value grows by 255
  // * 2^-52, about 5.7e-14 of a day, which is still enough for the two times to compare unequal.
  bytes[0] = 0xFF;
  return std::bit_cast<double>(bytes);
}

}  // namespace

// The low half of the result belongs to the time and the high half to the position, each as sum1 |
// sum2 << 8. Here 48 and 33 give 0x2130, and 0 and 127 give 0x7F00.
TEST(CTDataReader, CheckSumMatchesTheHandComputedVector) {
  // DateTime 1.0 is 00 00 00 00 00 00 F0 3F: sum1 = (240 + 63) mod 255 = 48,
  // sum2 = (240 + 48) mod 255 = 33. Lon 1.0f, Lat 2.0f are 00 00 80 3F 00 00 00 40:
  // sum1 = (128 + 63 + 64) mod 255 = 0, sum2 = (128 + 191 + 191 + 191 + 0) mod 255 = 127.
  EXPECT_EQ(TDataReader::GetCheckSum(Wind(1.0, 1.0f, 2.0f, 10.0f, 200.0f)), 0x7F002130u);
  // Bytes of zero add up to zero, so 0 is a valid check sum and cannot serve as a sign that none
  // was computed.
  EXPECT_EQ(TDataReader::GetCheckSum(Wind(0.0, 0.0f, 0.0f, 0.0f, 0.0f)), 0u);
}

// The check sum tells when and where a record was measured, not what was measured. That lets the
// merge recognise a record again even if its speed or direction differs.
TEST(CTDataReader, CheckSumIgnoresEverythingButTimeAndPosition) {
  TMeasuredWind a = Wind(45000.5, -600.0f, 3240.0f, 12.0f, 270.0f);
  TMeasuredWind b = a;
  b.Speed = 3.0f;
  b.Dir = 10.0f;
  b.Owner = 1;
  b.Flags = 3;
  b.Region = 7;
  EXPECT_EQ(TDataReader::GetCheckSum(a), TDataReader::GetCheckSum(b));
  TListCardinal sums;
  TDataReader::GetListCheckSum({a, b}, sums);
  ASSERT_EQ(sums.size(), 2u);
  EXPECT_EQ(sums[0], sums[1]);
}

TEST(CTDataReader, FileOfPartialRecordReadsWholeRecordsOnly) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  const TListMeasuredWind records = {Wind(45000.1, 1, 2, 5, 90), Wind(45000.2, 1, 2, 6, 91)};
  TListCardinal sums;
  TDataReader::GetListCheckSum(records, sums);
  const std::string file = rig.File("a.mwd");
  struct TCase {
    std::size_t Extra;
    std::size_t Expected;
  };
  // 88 bytes hold two records; 130 bytes are read as two and the last 42 ignored.
  for (const TCase c : {TCase{0, 2}, TCase{42, 2}}) {
    WriteAll(file, FileBytes(records, sums) + std::string(c.Extra, '\x07'));
    // Starting from empty lists, whatever is in them afterwards came from the file.
    TListMeasuredWind list;
    TListCardinal listSums;
    reader.LoadListMeasured(file, list, listSums);
    ASSERT_EQ(list.size(), c.Expected);
    EXPECT_EQ(list, records);
    EXPECT_EQ(listSums, sums);
  }
}

TEST(CTDataReader, SaveWritesCheckSumsThenRecords) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  const TListMeasuredWind records = {Wind(45000.1, 1, 2, 5, 90), Wind(45001.7, -3, 4, 6, 91)};
  TListCardinal sums;
  TDataReader::GetListCheckSum(records, sums);
  const std::string file = rig.File("b.mwd");
  reader.SaveListMeasuredWind(file, records, sums);
  EXPECT_EQ(ReadAll(file), FileBytes(records, sums));
  EXPECT_EQ(ReadAll(file).size(), 88u);
}

// Saving nothing is not the same as saving an empty file: an existing file is not truncated and a
// missing one is not created.
TEST(CTDataReader, SavingAnEmptyListLeavesTheFileUntouched) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  const std::string file = rig.File("c.mwd");
  WriteAll(file, "keep");
  reader.SaveListMeasuredWind(file, {}, {});
  EXPECT_EQ(ReadAll(file), "keep");
  reader.SaveListMeasuredWind(rig.File("none.mwd"), {}, {});
  EXPECT_FALSE(FileExists(rig.File("none.mwd")));
}

// One record without a check sum breaks the pairing of the two lists, so loading and saving both
// refuse it.
TEST(CTDataReader, ListsOfDifferentLengthAreRefused) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  TListMeasuredWind list = {Wind(45000.1, 1, 2, 5, 90)};
  TListCardinal sums;
  EXPECT_THROW(reader.SaveListMeasuredWind(rig.File("d.mwd"), list, sums), EArgumentException);
  EXPECT_THROW(reader.LoadListMeasured(rig.File("d.mwd"), list, sums), EArgumentException);
}

TEST(CTDataReader, MergeKeepsListRecordsFirstAndDropsZeroRecords) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  const TMeasuredWind inList = Wind(45000.25, 10, 20, 8, 180);
  TMeasuredWind sameTimeAndPlace = inList;
  // The other speed makes it visible which of the two records survives; the one already in the
  // list must win.
  sameTimeAndPlace.Speed = 99;
  // Speed and direction both 0 mark a record that the merge does not take over from a file.
  const TMeasuredWind zero = Wind(45000.30, 10, 20, 0, 0);
  const TMeasuredWind other = Wind(45000.35, 10, 20, 7, 170);
  const TMeasuredWind otherTwice = other;  // two equal records of one file are both kept
  const TListMeasuredWind fileRecords = {sameTimeAndPlace, zero, other, otherTwice};
  TListCardinal fileSums;
  TDataReader::GetListCheckSum(fileRecords, fileSums);
  const std::string file = rig.File("e.mwd");
  WriteAll(file, FileBytes(fileRecords, fileSums));

  TListMeasuredWind list = {inList};
  TListCardinal sums;
  TDataReader::GetListCheckSum(list, sums);
  reader.LoadListMeasured(file, list, sums);
  // Of the four file records the first is already in the list and the second is zero. The last two
  // are equal but both stay, because file records are compared with what the list held before, not
  // with each other.
  EXPECT_EQ(list, (TListMeasuredWind{inList, other, otherTwice}));
  EXPECT_EQ(sums.size(), list.size());
}

// Zero records are dropped when they come from a file, not when they are saved: this one is
// written and takes 4 + 40 = 44 bytes.
TEST(CTDataReader, ZeroRecordAmongNewMeasurementsIsStored) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  const TListMeasuredWind list = {Wind(45000.30, 10, 20, 0, 0)};
  TListCardinal sums;
  TDataReader::GetListCheckSum(list, sums);
  const std::string file = rig.File("f.mwd");
  reader.SaveListMeasuredWind(file, list, sums);
  EXPECT_EQ(ReadAll(file).size(), 44u);
}

TEST(CTDataReader, CheckSumCollisionKeepsBothRecords) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  const TMeasuredWind a = Wind(1.0, 1.0f, 2.0f, 10, 200);
  const TMeasuredWind b = Wind(CollidingWithOne(), 1.0f, 2.0f, 11, 210);
  // These two checks secure the premise: different times, same check sum. If the checksum rule
  // changed, the test would stop here instead of passing without testing a collision.
  ASSERT_NE(a.DateTime, b.DateTime);
  ASSERT_EQ(TDataReader::GetCheckSum(a), TDataReader::GetCheckSum(b));
  TListCardinal fileSums;
  TDataReader::GetListCheckSum({b}, fileSums);
  const std::string file = rig.File("g.mwd");
  WriteAll(file, FileBytes({b}, fileSums));
  TListMeasuredWind list = {a};
  TListCardinal sums;
  TDataReader::GetListCheckSum(list, sums);
  reader.LoadListMeasured(file, list, sums);
  // An equal check sum alone does not make a duplicate. The merge must also compare the time and
  // position themselves, or b would be lost.
  EXPECT_EQ(list, (TListMeasuredWind{a, b}));
}

// Loading can write to disk: with records waiting in the list a missing file is created empty,
// while with an empty list the folder is left as it was. The list itself is unchanged either way.
TEST(CTDataReader, MissingFileIsCreatedEmptyOnlyForANonEmptyList) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  TListMeasuredWind list;
  TListCardinal sums;
  reader.LoadListMeasured(rig.File("h.mwd"), list, sums);
  EXPECT_FALSE(FileExists(rig.File("h.mwd")));
  list = {Wind(45000.1, 1, 2, 5, 90)};
  TDataReader::GetListCheckSum(list, sums);
  reader.LoadListMeasured(rig.File("h.mwd"), list, sums);
  EXPECT_TRUE(FileExists(rig.File("h.mwd")));
  EXPECT_EQ(ReadAll(rig.File("h.mwd")), "");
  EXPECT_EQ(list.size(), 1u);
}

TEST(CTDataReader, DayFileNamesInBothForms) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  // The added 0.75 is 18:00; the time of day must not affect the name.
  const TDateTime day = EncodeDate(2021, 3, 4) + 0.75;
  EXPECT_EQ(reader.GetFileNameDay("Havnholm", day, "12345678901"),
            "Havnholm2021Mar0412345678901.mwd");
  EXPECT_EQ(reader.GetFileNameDayOld("Havnholm", day), "Havnholm2021Mar04.mwd");
  EXPECT_EQ(reader.GetFileNameDayOld("Havnholm", EncodeDate(2020, 12, 31)),
            "Havnholm2020Dec31.mwd");
}

TEST(CTDataReader, DayFileNameEnglishWhateverTheShortMonthNames) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  // FormatSettings is shared by the whole program, so the month names are put back before the
  // result is checked. Index 4 is May, counted from 0.
  const auto saved = FormatSettings.ShortMonthNames;
  FormatSettings.ShortMonthNames[4] = "Mai";
  const std::string name = reader.GetFileNameDayOld("X", EncodeDate(2022, 5, 1));
  FormatSettings.ShortMonthNames = saved;
  EXPECT_EQ(name, "X2022May01.mwd");
}

TEST(CTDataReader, OlderNameIsUsedOnlyWhenOnlyItExists) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  const std::string folder = rig.Documents.Home.Path().string();
  const TDateTime day = EncodeDate(2021, 3, 4);
  const std::string account = "12345678901";
  // With neither file present the form with the account is chosen. The next steps add the older
  // file, which is then used, and after it the newer one, which takes precedence over the older.
  EXPECT_EQ(reader.GetFileNameDayInFolder(folder, "R", day, account), "R2021Mar0412345678901.mwd");
  WriteAll(rig.File("R2021Mar04.mwd"), "");
  EXPECT_EQ(reader.GetFileNameDayInFolder(folder, "R", day, account), "R2021Mar04.mwd");
  WriteAll(rig.File("R2021Mar0412345678901.mwd"), "");
  EXPECT_EQ(reader.GetFileNameDayInFolder(folder, "R", day, account), "R2021Mar0412345678901.mwd");
  // The region becomes part of a file name, so one that would lead out of the folder is refused.
  EXPECT_THROW(reader.GetFileNameDayInFolder(folder, "../R", day, account), EArgumentException);
}

TEST(CTDataReader, NewRecordsOfADayGoIntoTheOlderFileWhenOnlyItExists) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  const std::string folder = rig.Documents.Home.Path().string();
  const TMeasuredWind stored = Wind(EncodeDate(2021, 3, 4) + 0.5, 1, 2, 5, 90);
  TListCardinal storedSums;
  TDataReader::GetListCheckSum({stored}, storedSums);
  WriteAll(rig.File("R2021Mar04.mwd"), FileBytes({stored}, storedSums));

  const TListMeasuredWind fresh = {Wind(EncodeDate(2021, 3, 4) + 0.6, 1, 2, 6, 95)};
  TListMeasuredWind list = fresh;
  TListCardinal sums;
  TDataReader::GetListCheckSum(list, sums);
  const std::string file = CombinePath(
      folder, reader.GetFileNameDayInFolder(folder, "R", fresh[0].DateTime, "12345678901"));
  // Loading must come before saving, because saving replaces the whole file; without it the stored
  // record would be lost. The name was chosen beforehand, so both calls work on the older file.
  reader.LoadListMeasured(file, list, sums);
  reader.SaveListMeasuredWind(file, list, sums);
  TListCardinal allSums;
  // The new record comes first although its time is later: the merge puts file records behind the
  // list and does not sort by time.
  TDataReader::GetListCheckSum({fresh[0], stored}, allSums);
  EXPECT_EQ(ReadAll(rig.File("R2021Mar04.mwd")), FileBytes({fresh[0], stored}, allSums));
}

TEST(CTDataReader, CheckSumsAgreeWithPython) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  TListMeasuredWind records;
  for (int i = 0; i < 200; ++i) {
    // Longitudes run from -10000 to about 9365 and latitudes from 5300 to about -4988, so the sums
    // cover both signs and many different byte patterns.
    records.push_back(Wind(44000.0 + i * 0.0137, -10000.0f + i * 97.31f, 5300.0f - i * 51.7f,
                           static_cast<float>(i % 30), static_cast<float>(i * 7 % 360)));
  }
  TListCardinal sums;
  TDataReader::GetListCheckSum(records, sums);
  const std::string file = rig.File("p.mwd");
  reader.SaveListMeasuredWind(file, records, sums);
  // The file's layout and the Fletcher-16 rule, written independently.
  const std::string script = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
n = len(data) // 44
def fletcher(bs):
    s1 = s2 = 0
    for b in bs:
        s1 = (s1 + b) % 255
        s2 = (s2 + s1) % 255
    return s1 | (s2 << 8)
for i in range(n):
    record = data[4 * n + 40 * i: 4 * n + 40 * (i + 1)]
    print(fletcher(record[16:24]) | (fletcher(record[24:32]) << 16))
)";
  // With 200 records the script finds record i at byte 800 + 40 * i, its time at bytes 16 to 23
  // and its position at 24 to 31. It prints sums computed from those records, not the ones stored
  // at the head of the file.
  WriteAll(rig.File("fletcher.py"), script);
  const std::optional<std::string> output =
      testsupport::RunTool("python3 '" + rig.File("fletcher.py") + "' '" + file + "'");
  // Without python3 the test fails rather than being skipped.
  ASSERT_TRUE(output.has_value()) << "python3 is needed for this test";
  std::string expected;
  for (uint32_t sum : sums) expected += std::to_string(sum) + "\n";
  EXPECT_EQ(*output, expected);
}

TEST(CTDataReader, MergeOfManyRecordsFindsEveryDuplicate) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  TListMeasuredWind list, fileRecords, expected;
  for (int i = 0; i < 100; ++i) list.push_back(Wind(45000.0 + i / 1440.0, 60.0f + i, 3000, 5, 90));
  expected = list;
  // Running backwards puts the duplicates in the opposite order to the list, so a merge that
  // compared only neighbours or equal positions would miss them. The file gets 50 duplicates and
  // 100 new records, and the merged list must hold 200.
  for (int i = 99; i >= 0; --i) {  // every other list record again, between new ones
    // The time is computed by the same expression as in the list, so it matches bit for bit. Speed
    // and direction 9 would betray a duplicate that got through.
    if (i % 2 == 0) fileRecords.push_back(Wind(45000.0 + i / 1440.0, 60.0f + i, 3000, 9, 9));
    // One day later at the same place, so only the time sets it apart from a list record.
    fileRecords.push_back(Wind(45001.0 + i / 1440.0, 60.0f + i, 3000, 6, 80));
    expected.push_back(fileRecords.back());
  }
  TListCardinal fileSums, sums;
  TDataReader::GetListCheckSum(fileRecords, fileSums);
  WriteAll(rig.File("m.mwd"), FileBytes(fileRecords, fileSums));
  TDataReader::GetListCheckSum(list, sums);
  reader.LoadListMeasured(rig.File("m.mwd"), list, sums);
  EXPECT_EQ(list, expected);
  TListCardinal expectedSums;
  TDataReader::GetListCheckSum(expected, expectedSums);
  EXPECT_EQ(sums, expectedSums);
}

// A stored record that no user of measured wind can place or draw is left out where it is read,
// named by file and record, and the sound records around it still merge behind what the list
// held before. A file too short for one record adds nothing and names nothing.
TEST(CTDataReader, DamagedRecordsAreLeftOutAndNamed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const float nanF = std::numeric_limits<float>::quiet_NaN();
  const float infF = std::numeric_limits<float>::infinity();
  struct TDamageCase {
    const char* Why;
    std::function<void(TMeasuredWind&)> Damage;
    const char* Note;  // nullptr: the record is sound and merges
  };
  // The date limits are tried on both sides: -693593 and 2958465.999 pass, while -693594 and
  // 2958466 do not. The marker for a missing speed counts as sound, but a NaN direction is named
  // even at speed 0, so the rule that drops zero records does not hide it.
  const TDamageCase cases[] = {
      {"time NaN", [&](TMeasuredWind& w) { w.DateTime = nan; }, "time NAN is no date"},
      {"time infinite", [&](TMeasuredWind& w) { w.DateTime = inf; }, "time INF is no date"},
      {"time -infinite", [&](TMeasuredWind& w) { w.DateTime = -inf; }, "time -INF is no date"},
      {"time 1e60", [](TMeasuredWind& w) { w.DateTime = 1e60; }, "time 1E60 is no date"},
      {"time before year 1", [](TMeasuredWind& w) { w.DateTime = -693594.0; },
       "time -693594 is no date"},
      {"time after year 9999", [](TMeasuredWind& w) { w.DateTime = 2958466.0; },
       "time 2958466 is no date"},
      {"longitude NaN", [&](TMeasuredWind& w) { w.Position.Lon = nanF; }, "longitude is no number"},
      {"latitude -infinite", [&](TMeasuredWind& w) { w.Position.Lat = -infF; },
       "latitude is no number"},
      {"speed infinite", [&](TMeasuredWind& w) { w.Speed = infF; }, "speed is no number"},
      {"direction NaN, speed 0", [&](TMeasuredWind& w) { w.Speed = 0, w.Dir = nanF; },
       "direction is no number"},
      {"first day of year 1", [](TMeasuredWind& w) { w.DateTime = -693593.0; }, nullptr},
      {"last minute of year 9999", [](TMeasuredWind& w) { w.DateTime = 2958465.999; }, nullptr},
      {"the no-value marker", [](TMeasuredWind& w) { w.Speed = NoValue; }, nullptr},
      {"edges of the globe",
       [](TMeasuredWind& w) {
         w.Position = {-10800.0f, 5400.0f};
       },
       nullptr},
  };
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  const std::string file = rig.File("Havn2021Mar04.mwd");
  const TListMeasuredWind loaded = {Wind(45000.1, 1, 2, 5, 90)};
  TListCardinal loadedSums;
  TDataReader::GetListCheckSum(loaded, loadedSums);
  for (const TDamageCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TListMeasuredWind stored = {Wind(45000.2, 1, 2, 6, 91), Wind(45000.3, 1, 2, 7, 92),
                                Wind(45000.4, 1, 2, 8, 93)};
    // The damage comes before the check sums are computed, so the sums fit the damaged bytes. The
    // record is thus refused for its values and not for a wrong sum.
    c.Damage(stored[1]);
    TListCardinal storedSums;
    TDataReader::GetListCheckSum(stored, storedSums);
    WriteAll(file, FileBytes(stored, storedSums));
    // Loading changes both lists in place, so each case works on copies.
    TListMeasuredWind list = loaded;
    TListCardinal sums = loadedSums;
    const TListString notes = reader.LoadListMeasured(file, list, sums);
    TListMeasuredWind expected = {loaded[0], stored[0], stored[1], stored[2]};
    TListCardinal expectedSums = {loadedSums[0], storedSums[0], storedSums[1], storedSums[2]};
    if (c.Note != nullptr) {
      // Index 2 is stored[1], since the one loaded record stands in front. The note calls it
      // record 2 because it counts from 1 within the file.
      expected.erase(expected.begin() + 2);
      expectedSums.erase(expectedSums.begin() + 2);
      EXPECT_EQ(notes, TListString{std::string("Havn2021Mar04.mwd: record 2 left out: ") + c.Note});
    } else {
      EXPECT_TRUE(notes.empty());
    }
    // Compared bit for bit: a NaN record must not pass for an equal one.
    ASSERT_EQ(list.size(), expected.size());
    EXPECT_EQ(ListMeasuredWindToBytes(list), ListMeasuredWindToBytes(expected));
    EXPECT_EQ(sums, expectedSums);
  }
  // Less than a record: an empty file is sound, any other was cut inside its first record.
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{1}, TDataReader::FileBytesPerRecord - 1}) {
    SCOPED_TRACE(size);
    // The three sizes are 0, 1 and 43 bytes, the last being one byte short of a record.
    WriteAll(file, std::string(size, '\xFF'));
    TListMeasuredWind list = loaded;
    TListCardinal sums = loadedSums;
    const TListString notes = reader.LoadListMeasured(file, list, sums);
    if (size == 0) {
      EXPECT_TRUE(notes.empty());
    } else {
      EXPECT_EQ(notes, TListString{"Havn2021Mar04.mwd: damaged: its " + std::to_string(size) +
                                   " bytes end inside a record (44 bytes each); 0 whole records "
                                   "before the cut read"});
    }
    EXPECT_EQ(list, loaded);
    EXPECT_EQ(sums, loadedSums);
  }
}

// A day file's record whose time lies on another day (a stored 0 reads as 30.12.1899 00:00) is
// left out and named when the day is given; the storing merge, which gives none, keeps it.
TEST(CTDataReader, RecordsOfAnotherDayAreLeftOutAndNamed) {
  const TDateTime day = EncodeDate(2024, 6, 16);
  struct TDayCase {
    const char* Why;
    TDateTime Time;
    const char* Note;  // nullptr: on the day, merged
  };
  // The day runs from its midnight up to, but not including, the next one. The other day's
  // midnight is therefore refused while the day's own is accepted.
  const TDayCase cases[] = {
      {"zero", 0.0, "time 30.12.1899 00:00:00 is not on 16.06.2024"},
      {"the day before's last second", day - 1.0 / 86400,
       "time 15.06.2024 23:59:59 is not on 16.06.2024"},
      {"the next day's midnight", day + 1, "time 17.06.2024 00:00:00 is not on 16.06.2024"},
      {"a year later", day + 365 + 0.5, "time 16.06.2025 12:00:00 is not on 16.06.2024"},
      {"the day's midnight", day, nullptr},
      {"the day's last second", day + 86399.0 / 86400, nullptr},
  };
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  const std::string file = rig.File("Havnholm2024Jun1600000000000.mwd");
  for (const TDayCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TListMeasuredWind stored = {Wind(day + 10.0 / 24, 618.1f, 3310, 9, 190),
                                Wind(c.Time, 618.1f, 3310, 16, 260),
                                Wind(day + 12.0 / 24, 618.1f, 3310, 10.5f, 200)};
    TListCardinal storedSums;
    TDataReader::GetListCheckSum(stored, storedSums);
    WriteAll(file, FileBytes(stored, storedSums));
    TListMeasuredWind list;
    TListCardinal sums;
    const TListString notes = reader.LoadListMeasured(file, list, sums, day);
    TListMeasuredWind anyDay;
    TListCardinal anyDaySums;
    // The file's name holds a day too, but the loader does not apply it by itself: without the
    // last argument the record of another day is kept and nothing is reported.
    EXPECT_TRUE(reader.LoadListMeasured(file, anyDay, anyDaySums).empty());
    EXPECT_EQ(anyDay, stored);
    if (c.Note == nullptr) {
      EXPECT_TRUE(notes.empty());
      EXPECT_EQ(list, stored);
      continue;
    }
    EXPECT_EQ(notes, TListString{std::string("Havnholm2024Jun1600000000000.mwd: record 2 left "
                                             "out: ") +
                                 c.Note});
    EXPECT_EQ(list, (TListMeasuredWind{stored[0], stored[2]}));
    EXPECT_EQ(sums, (TListCardinal{storedSums[0], storedSums[2]}));
  }
}

// A file cut inside a record is named with its size, and its whole records before the cut are
// read where their check sums find them (the records lie behind all the check sums, so the size
// alone puts them in the wrong place). A file of whole records with bytes behind them reads as
// the size says.
TEST(CTDataReader, FileCutInsideARecordIsNamedAndItsWholeRecordsRead) {
  const TListMeasuredWind records = {Wind(45000.1, 1, 2, 5, 90), Wind(45000.2, 1, 2, 6, 91),
                                     Wind(45000.3, 1, 2, 7, 92)};
  TListCardinal sums;
  TDataReader::GetListCheckSum(records, sums);
  const std::string whole = FileBytes(records, sums);  // 132 bytes
  const TListMeasuredWind firstTwo(records.begin(), records.begin() + 2);
  TListCardinal firstTwoSums(sums.begin(), sums.begin() + 2);
  struct TCutCase {
    std::string Bytes;
    std::size_t Read;  // the first records read
  };
  // In the file of three records the check sums fill bytes 0 to 11 and the records end at 52, 92
  // and 132, so a cut at 51 leaves none whole and one at 52 leaves one. Dividing 52 by 44 also
  // gives one record, but would look for it at byte 4 instead of 12. The last case has 130 bytes
  // with its records starting at 8, so the start must be found from the sums.
  const TCutCase cases[] = {
      {whole.substr(0, 30), 0},
      {whole.substr(0, 51), 0},
      {whole.substr(0, 52), 1},
      {whole.substr(0, 91), 1},
      {whole.substr(0, 92), 2},
      {whole.substr(0, 131), 2},
      {FileBytes(firstTwo, firstTwoSums) + std::string(42, '\x07'), 2},
  };
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  const std::string file = rig.File("Havn2023Mar15.mwd");
  for (const TCutCase& c : cases) {
    SCOPED_TRACE(c.Bytes.size());
    WriteAll(file, c.Bytes);
    TListMeasuredWind list;
    TListCardinal listSums;
    const TListString notes = reader.LoadListMeasured(file, list, listSums);
    EXPECT_EQ(notes,
              TListString{"Havn2023Mar15.mwd: damaged: its " + std::to_string(c.Bytes.size()) +
                          " bytes end inside a record (44 bytes each); " + std::to_string(c.Read) +
                          " whole records before the cut read"});
    EXPECT_EQ(list, TListMeasuredWind(records.begin(), records.begin() + c.Read));
    // The sums of the records lost in the cut are still in the file, but must not enter the list,
    // or the two lists would differ in length.
    EXPECT_EQ(listSums, TListCardinal(sums.begin(), sums.begin() + c.Read));
  }
}

TEST(CTDataReader, FileDayIsTheDayItsNameHolds) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  struct TNameCase {
    const char* Name;
    std::optional<TDate> Day;
  };
  // The day is found with or without a folder, an account or an extension. An impossible date such
  // as 30 February, an unknown month or a name too short for a date gives no day instead of an
  // exception.
  const TNameCase cases[] = {
      {"Havnholm2024Jun1600000000000.mwd", EncodeDate(2024, 6, 16)},
      {"/data/DataWind/Havnholm2024Jun1612345678901.mwd", EncodeDate(2024, 6, 16)},
      {"Havnholm2021Mar04.mwd", EncodeDate(2021, 3, 4)},
      {"Havn2021Dec31", EncodeDate(2021, 12, 31)},
      {"Havnholm2024Feb3000000000000.mwd", std::nullopt},
      {"Havnholm2024Xyz1600000000000.mwd", std::nullopt},
      {"B.mwd", std::nullopt},
      {"", std::nullopt},
  };
  for (const TNameCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(reader.GetFileDay(c.Name), c.Day);
  }
}

// Flushing a day merges its file into the new records and writes the whole back: a damaged
// stored record is not written again, the sound ones all are.
TEST(CTDataReader, FlushedDayFileKeepsItsSoundRecordsOnly) {
  TReaderRig rig;
  TDataReader reader(rig.ToolFactory);
  const std::string file = rig.File("Havn2021Mar05.mwd");
  TListMeasuredWind stored = {Wind(45001.2, 1, 2, 6, 91), Wind(45001.3, 1, 2, 7, 92),
                              Wind(45001.4, 1, 2, 8, 93)};
  // Set before the check sums are computed, so the infinite direction is the record's only fault.
  stored[0].Dir = std::numeric_limits<float>::infinity();
  TListCardinal storedSums;
  TDataReader::GetListCheckSum(stored, storedSums);
  WriteAll(file, FileBytes(stored, storedSums));
  TListMeasuredWind list = {Wind(45001.5, 1, 2, 9, 94)};
  TListCardinal sums;
  TDataReader::GetListCheckSum(list, sums);
  EXPECT_EQ(reader.LoadListMeasured(file, list, sums),
            TListString{"Havn2021Mar05.mwd: record 1 left out: direction is no number"});
  // This write makes the loss final: the damaged record was left out of the list and so disappears
  // from the file.
  reader.SaveListMeasuredWind(file, list, sums);
  // One new record and two sound stored ones again make 132 bytes, the size before the flush, so
  // only comparing the contents shows that the damaged record is gone.
  const TListMeasuredWind kept = {list[0], stored[1], stored[2]};
  TListCardinal keptSums;
  TDataReader::GetListCheckSum(kept, keptSums);
  EXPECT_EQ(ReadAll(file), FileBytes(kept, keptSums));
}
