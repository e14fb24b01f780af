// The track file reader alone in a process of its own, as CTTrackParserBench starts it to time a
// read from start to end and count its peak memory beside gpsbabel's: it reads the GPX file given
// and ends with status 0 when the reader gave the number of points given (at once, when given no
// file).
#include <cstdlib>
#include <fstream>

#include "exchange/CTTrackFileReader.h"

int main(int argc, char** argv) {
  if (argc < 3) return 0;
  std::ifstream in(argv[1], std::ios::binary);
  const TTrackFileRead read = ReadTrackFile(TTrackFileFormat::Gpx, in, "child.gpx");
  const size_t points = read.Tracks.empty() ? 0 : read.Tracks[0].ListPoints.size();
  return points == std::strtoul(argv[2], nullptr, 10) ? 0 : 1;
}
