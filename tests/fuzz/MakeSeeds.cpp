// Writes the seed corpus of every fuzz target into <folder>/<target>/: files of the test-side
// writers and of the program's own writers, the fixtures and the sample data root, each with the
// selector bytes its target reads first.
//
// Usage: fuzz_seeds <folder> <source root>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cloud/CTLogReader.h"
#include "core/CTTypes.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTDataReader.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/sources/CTCurrentFixtures.h"
#include "tests/sources/CTSourceFixtures.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends and NUL bytes as they are on disk. A file that can't be opened reads
// as empty, with no error raised.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The checksum is the XOR of the characters between $ and *, as two upper-case hex digits: a body
// of "AB" gives 41 ^ 42 = 03 and so "$AB*03". The cast to unsigned char keeps a negative char from
// setting higher bits, so the sum stays within 0 to 255 and hex needs no more than its two digits
// and the terminator.
std::string NMEASentence(const std::string& body) {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  char hex[4];
  std::snprintf(hex, sizeof hex, "%02X", sum);
  return "$" + body + "*" + hex + "\r\n";
}

// One counter serves all targets, so a seed number is used once per run and the numbers within a
// target's folder can have gaps. Adding a seed in the middle renumbers those after it.
class TSeeds {
 public:
  explicit TSeeds(fs::path folder) : folder_(std::move(folder)) {}

  // target serves only as a folder name here; nothing compares it with the registered targets, so
  // it must be spelled exactly as the target registers itself. An existing file of the same number
  // is overwritten.
  void Add(const std::string& target, const std::string& bytes) {
    const fs::path dir = folder_ / target;
    fs::create_directories(dir);
    std::ofstream(dir / ("seed-" + std::to_string(++count_)), std::ios::binary) << bytes;
  }
  // Every file of dir whose name ends in ending (all when empty), behind prefix.
  void AddFiles(const std::string& target, const fs::path& dir, const std::string& ending,
                const std::string& prefix = "") {
    // A missing folder adds no seeds; without this test the directory iterator would throw.
    if (!fs::is_directory(dir)) return;
    // Subfolders aren't entered. The order of the files is unspecified, so the number a file gets
    // may differ between machines.
    for (const fs::directory_entry& file : fs::directory_iterator(dir)) {
      // The comparison is case-sensitive: ".ORC" doesn't match a file ending in ".orc".
      if (file.is_regular_file() && file.path().string().ends_with(ending))
        Add(target, prefix + Contents(file.path()));
    }
  }

 private:
  fs::path folder_;
  int count_ = 0;
};

// Built by count and character because a literal "\0" would convert to an empty string, and
// Byte(0) has to give one NUL byte. Only values from 0 to 255 fit.
std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }

void BinarySeeds(TSeeds& seeds, const fs::path& root) {
  using namespace sourcefixtures;
  using namespace currentfixtures;
  seeds.Add("chart", ChartBytes(HavnholmChart()));
  seeds.Add("chart", ChartBytes(BayChart()));
  seeds.AddFiles("chart", root / "sample/Maps", ".map");
  seeds.Add("openwaters", OpenWatersBytes(KattegatArea()));
  seeds.Add("tide", TideBytes(HavnholmTides(2024)));
  seeds.AddFiles("tide", root / "sample/Tides", ".tid");
  seeds.Add("modelcurrent", ModelBytes(SmallModel()));
  seeds.Add("synthcurrent", SynthBytes(SmallSynth()));
  seeds.AddFiles("grib", root / "tests/fixtures/grib", ".grb");
  seeds.AddFiles("grib", root / "sample/GRIBWind", ".grb");

  // Four points one second apart (a day has 86400), from 0.5, which is noon, to three seconds
  // later: the same span as the 12.00.00 and 12.00.03 in the text below.
  TListTrackPoint points(4);
  for (size_t i = 0; i < points.size(); ++i) {
    points[i].Time = 0.5 + static_cast<double>(i) / 86400.0;
    points[i].Minutes = {600.0f + static_cast<float>(i), 3240.0f};
    points[i].SOW = 6.5f;
    points[i].TWD = 270.0f;
  }
  const std::vector<uint8_t> trd = ListTrackPointToBytes(points);
  const std::string parm =
      "-1\n05.03.2019\n12.00.00\n12.00.03\nGER 1\nGolden\nHelm\n2\n1\nA\nB\n\n\n\n\n\n\n\n\n"
      "  1  2  3  4  5  6  7  8  9 10\n"
      "  1  1  1  1  1  1  1  1  1  1\n"
      "  0  0  0  0  0  0  0  0  0  0\n";
  // The first byte counts the eight-byte blocks of the text, rounded up, and newlines fill the
  // last block so that the binary points start right behind it. A text of 13 characters gives 2
  // blocks and 3 newlines; one of 16 gives 2 blocks and none, thanks to the outer % 8. One byte
  // can count up to 255 blocks, so the text must stay within 2040 characters.
  seeds.Add("track", Byte(static_cast<int>((parm.size() + 7) / 8)) + parm +
                         std::string((8 - parm.size() % 8) % 8, '\n') +
                         std::string(trd.begin(), trd.end()));

  TMeasuredWind wind;
  // More than 32 bits can hold (at most 4294967295), so the seed has an owner that needs the wider
  // type.
  wind.Owner = 12345678901;
  wind.DateTime = 44259.5;
  wind.Position = {485.25f, 3270.5f};
  wind.Speed = 12.5f;
  wind.Dir = 270.0f;
  // The program's own writers save below the temporary data root of Tools(), so the user's
  // documents stay untouched.
  TDataReader reader(fuzz::Tools());
  const std::string windFile = fuzz::Tools().FileTools->GetRootPath() + "seed-wind.dat";
  TListMeasuredWind winds = {wind, wind};
  // One minute later, as a day has 1440. The time has to change before the checksums are taken,
  // since they are computed from the list as it is saved.
  winds[1].DateTime += 1.0 / 1440.0;
  TListCardinal sums;
  TDataReader::GetListCheckSum(winds, sums);
  reader.SaveListMeasuredWind(windFile, winds, sums);
  seeds.Add("measuredwind", Contents(windFile));

  TLogReader log(fuzz::Tools());
  log.WriteLogCloud("Seed", "uploaded Havnholm.map");
  log.WriteLogCloud("Seed", "");
  log.WriteLogCloud("Seed", "quit");
  // Read back only after the three entries are written, among them an empty one. The name given to
  // the log, "Seed", is part of the file name read here.
  seeds.Add("cloudlog", Contents(fuzz::Tools().FileTools->GetRootPath() + "Log/SeedCloud.log"));
}

// The leading Byte values must keep the number and order in which each target consumes them; a
// missing one would make the target take the first character of the text as its selector.
void TextSeeds(TSeeds& seeds, const fs::path& root) {
  seeds.Add("nmea",
            NMEASentence("GPZDA,120005.00,04,03,2021,00,00") +
                NMEASentence("WIMWD,270.0,T,268.0,M,12.5,N,6.4,M") +
                NMEASentence("GPGLL,5430.000,N,00815.000,W,120005.00,A,A") +
                NMEASentence("GPGGA,120006.00,5430.000,N,00815.000,W,1,08,0.9,5.0,M,46.9,M,,"));
  seeds.Add(
      "csvlog",
      Byte(0) + "Date (LOC);Time (LOC);TWS;TWD;LAT;LON\n04.03.2021;12:00:05;12,5;270;54,5;-8,25\n");
  seeds.Add("csvlog", Byte(1) +
                          "Date (LOC);Time (LOC);Current Speed;Current Dir;LAT;LON\n"
                          "04.03.2021;12:00:05;1,5;90;54,5;-8,25\n");
  seeds.Add("csvlog", Byte(2) +
                          "Boat No,DateTime,Lat,Lon\n"
                          "7,2021-03-04T12:00:00.0Z,54.0,8.0\n"
                          "7,2021-03-04T12:00:01.0Z,54.3,8.6\n");
  // The row mixes decimal points with a decimal comma (6,5), and the last line has five
  // separators, thus six empty cells, one for each column.
  seeds.Add(
      "csvlog",
      Byte(3) + "UTC;Lat;Lon;BSP;Heel;Extra\n2021-03-04T12:00:05Z;54.5;8.25;6,5;-12;1.5\n;;;;;\n");
  // A boat per line, each boat's samples apart from each other.
  std::string boatPerLine = Byte(2) + "Boat No,DateTime,Lat,Lon\n";
  // Forty lines for twenty boats: boat 3 appears at samples 3 and 23, with seconds 13 and 33.
  // Starting at 10 keeps the seconds at two digits and below 60 (10 to 49).
  for (int sample = 0; sample < 40; ++sample) {
    boatPerLine += std::to_string(sample % 20) +
                   ",2021-03-04T12:00:" + std::to_string(10 + sample) + ".0Z,54." +
                   std::to_string(sample) + ",8.0\n";
  }
  seeds.Add("csvlog", boatPerLine);
  seeds.Add("buoy", Byte(0) +
                        "POS, 1, 54, 12.345, N, 008, 05.250, W\n"
                        "start_date,end_time,SPD (kt),HDG\n"
                        "2021-03-04,12:00:05,1.5,90\n");
  // A data line of far more items than its header, and empty lines of every line end.
  seeds.Add("buoy", Byte(0) +
                        "POS, 1, 54, 12.345, N, 008, 05.250, W\r\r\n\n"
                        "start_date,end_time,SPD (kt),HDG\n" +
                        std::string(200, ',') + "\n");
  seeds.Add(
      "buoy",
      Byte(1) +
          "04.03.2021\t12:00:05\t10\t30.0\t5412.3456N\t00805.2500E\t1\t2\t3\t4\t5\t6\t7\t120005\n");
  // Two selector bytes come first here. The last two items spell a range in two ways, "10 to 15"
  // and "30..50".
  seeds.Add(
      "importcurrent",
      Byte(1) + Byte(0) + "04.03.2021,12:00:05,54:12.345N,008:05.250W,1.5,90,10 to 15,30..50\n");
  // Lines of far more items than any column read.
  seeds.Add("importcurrent", Byte(1) + Byte(0) + std::string(300, ',') + "\n");
  seeds.Add("csvlog", Byte(0) + "Date (LOC);Time (LOC);TWS;TWD;LAT;LON\n" + std::string(300, ';') +
                          "\n04.03.2021;12:00:05;12,5;270;54,5;-8,25\n");
  // The second time carries an offset: 12:00:06+01:00 is 11:00:06 UTC, so this point lies 59
  // minutes 59 seconds before the one ahead of it.
  seeds.Add("gpx",
            Byte(0) +
                "<gpx>\n<trk><trkseg>\n"
                "<trkpt lat=\"54.5\" lon=\"-10.25\"><time>2021-03-04T12:00:05Z</time></trkpt>\n"
                "<trkpt lat=\"54.6\" lon=\"-10.2\"><time>2021-03-04T12:00:06+01:00</time></trkpt>\n"
                "</trkseg></trk>\n</gpx>\n");
  seeds.Add("gpx",
            Byte(1) +
                "<?xml version=\"1.0\"?>\n<VelocitekControlCenter>\n<Trackpoints>\n"
                "<Trackpoint dateTime=\"2026-06-01T10:00:00LT\" heading=\"90\" speed=\"6.5\" "
                "latitude=\"54.5\" longitude=\"-10.25\" />\n"
                "</Trackpoints>\n</VelocitekControlCenter>\n");
  // \xf6 is one byte in windows-1252 and not valid UTF-8 by itself, so the declared encoding
  // matters. The escape ends there only because the r after it is no hex digit. Elements carry a
  // namespace prefix, and one time has blanks around it.
  seeds.Add(
      "gpxcut",
      Byte(100) + Byte(200) +
          "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
          "<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\"><g:name>F\xf6rde</g:name>\n"
          "<g:trk><g:trkseg>\n"
          "<g:trkpt lat=\"54.5\" lon=\"-10.25\"><g:time> 2021-03-04T12:00:05Z </g:time></g:trkpt>\n"
          "<g:trkpt lat=\"54.6\" lon=\"-10.2\"><g:time>2021-03-04T12:00:06Z</g:time></g:trkpt>\n"
          "<g:trkpt lat=\"54.7\" lon=\"-10.1\"><g:time>2021-03-04T12:00:07Z</g:time></g:trkpt>\n"
          "</g:trkseg></g:trk>\n</g:gpx>\n");
  // Each text follows a byte with its length, so "54.5" becomes the byte 4 and four characters. No
  // text may exceed 255 characters.
  std::string layoutPoints = Byte(2);
  for (const char* text :
       {"54.5", "-10.25", " 2021-03-04T12:00:05Z ", "54.6", "-10.2", "2021-03-04T12:00:06.5+01:00"})
    layoutPoints += Byte(static_cast<int>(std::string(text).size())) + text;
  seeds.Add("gpxlayout", layoutPoints + Byte(0) + Byte(0xff));
  seeds.Add("gpxlayout", layoutPoints + Byte(0x03) + Byte(0x5c));
  // Zone 1, a day in summer time, points around its local midnight in and out of order.
  std::string dayPoints = Byte(1) + Byte(30) + Byte(142);
  // 82799 and 82800 lie on either side of 23:00:00, and 86399 is the last second of a day. -3600
  // falls before the day's start, 172800 two full days after it, and the closing 82800 steps back
  // and repeats an earlier value.
  for (const int32_t seconds : {79000, 82799, 82800, 86399, -3600, 172800, 82800}) {
    // Raw four-byte integers in the machine's own byte order, so the seed has 3 + 7 * 4 = 31
    // bytes.
    dayPoints.append(reinterpret_cast<const char*>(&seconds), sizeof seconds);
  }
  seeds.Add("daysplit", dayPoints);
  seeds.AddFiles("polar", root / "tests/fixtures/polars", ".ORC", Byte(0));
  seeds.AddFiles("polar", root / "tests/fixtures/polars", ".HIR", Byte(1));
  seeds.AddFiles("settings", root / "sample", ".ini", Byte(0));
  seeds.AddFiles("settings", root / "sample/Maps", ".mst", Byte(4));
  seeds.AddFiles("datafile", root / "tests/fixtures/data", ".txt");
  // The same .mst files also go to the settings target, there behind a selector byte; this target
  // gets them bare.
  seeds.AddFiles("datafile", root / "sample/Maps", ".mst");
  seeds.Add("windpattern",
            "[E-1]\n0\n12:00:00\n00:30:00\n01:00:00\n1\n5\n14\n2\n3\n4\n[E-2]\n-1\n13:00:00\n");
  seeds.Add("course",
            Byte(0) + "[Windward]\n54321000\n8123000\n1000\n[Leeward]\n54300000\n8100000\n");
  seeds.Add("course",
            Byte(1) +
                "[SETTINGS]\n-1\n925\n[B1]\n3240000000\n600000000\n3241000000\n601000000\n"
                "3240500000\n600500000\n");
  seeds.Add("course", Byte(2) + "[Race_12345678901]\n3;1;0;0\n1;2;3\n");
  // A whole simple beat/run course of the twelve marks, as the sample chart's settings keep one.
  std::string positions;
  // Each number is right-aligned in twelve columns, which makes 24 characters a mark and 288 for
  // all twelve. The blanks are part of the layout. The second number is beyond a signed 32-bit
  // integer.
  for (int mark = 0; mark < 12; ++mark) positions += "   618600586  3309924805";
  seeds.Add("course", Byte(2) +
                          "[Race_12345678901]\n"
                          "11020000025001000  1  1000025000250010000100027000600060 10\n011008\n" +
                          positions + "\n");
  seeds.Add("cloudanswer",
            R"({"entries":[{".tag":"file","name":"a.map","path_display":"/Gybeline/Maps/a.map",)"
            R"("size":1234},{".tag":"folder","name":"Maps","path_display":"/Gybeline/Maps"}],)"
            R"("has_more":true,"cursor":"AAE"})");
  seeds.Add("listing",
            R"({"entries":[{".tag":"file","name":"a.map","path_display":"/Gybeline/Maps/a.map",)"
            R"("size":1234},{".tag":"folder","name":"Maps","path_display":"/Gybeline/Maps"},)"
            R"({".tag":"deleted","name":"b.map","path_display":"/Gybeline/Maps/b.map"}],)"
            R"("has_more":true,"cursor":"AAE"})");
  // The smallest listing: no entries and nothing to continue, hence no cursor.
  seeds.Add("listing", R"({"entries":[],"has_more":false})");
  seeds.Add("cloudanswer", R"({"access_token":"sl.abc","refresh_token":"r1",)"
                           R"("metadata":{"name":"a","path_display":"/a"},"size":3})");
  // More entries than the target's listing bound leaves.
  seeds.Add("cloudanswer", R"({"entries":[{".tag":"deleted"},{".tag":"folder","name":"M",)"
                           R"("path_display":"/M"},7,{".tag":"deleted"}],"has_more":false})");
  // A bare number is valid JSON but has no members to look up.
  seeds.Add("cloudanswer", "120");
  seeds.Add("bundle", Byte(0) + Byte(21) + "2026-12-13$|~1$|~After.app" +
                          "Welcome|#|https://example.org|#|Tool");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <folder> <source root>\n");
    return 2;
  }
  TSeeds seeds(argv[1]);
  // Both calls share the counter in seeds, so their order decides the file numbers.
  BinarySeeds(seeds, argv[2]);
  TextSeeds(seeds, argv[2]);
  return 0;
}
