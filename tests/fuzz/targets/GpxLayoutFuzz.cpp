// A GPX file gives the same points whatever its XML layout. The input is the file's content: its
// first byte the number of points, then per point its "lat", "lon" and time texts, each a length
// byte and that many bytes (any bytes, escaped as XML asks); the rest picks layouts. The same
// content written in two layouts (line ends none, LF or CR LF, indentation, blanks around "=",
// quotes, attribute order, a GPX prefix, a comment between elements and the time text in
// character-data sections) reads as the same points.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/CTTrackFileReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

struct TPointTexts {
  std::string Lat, Lon, Time;
};

std::string TakeText(std::string_view& bytes) {
  const size_t length = std::min<size_t>(fuzz::TakeByte(bytes) % 40, bytes.size());
  std::string text(bytes.substr(0, length));
  bytes.remove_prefix(length);
  return text;
}

// Bits of one layout byte.
struct TLayout {
  explicit TLayout(uint8_t bits) : Bits(bits) {}
  uint8_t Bits;
  bool Has(int bit) const { return (Bits >> bit) & 1; }
  std::string LineEnd() const { return Has(0) ? (Has(1) ? "\r\n" : "\n") : ""; }
  std::string Indent(int depth) const { return Has(2) ? std::string(depth, '\t') : ""; }
  char Quote() const { return Has(3) ? '\'' : '"'; }
  std::string Equals() const { return Has(4) ? " = " : "="; }
  bool LonFirst() const { return Has(5); }
  std::string Prefix() const { return Has(6) ? "g:" : ""; }
  bool Commented() const { return Has(7); }
};

// Printable ASCII as written (markup escaped), every other byte as a reference to the character
// of its value (NUL a blank): the same characters in every layout.
std::string Escaped(const std::string& text, char quote) {
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x80) out += "&#" + std::to_string(u == 0 ? 0x20 : u) + ";";
    else if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == quote) out += quote == '"' ? "&quot;" : "&apos;";
    else out += c;
  }
  return out;
}

// The same characters as Escaped gives, the printable ones in character-data sections (a ">"
// outside them, so that no "]]>" ends one early).
std::string CharacterData(const std::string& text) {
  std::string out;
  bool open = false;
  for (const char c : text) {
    const bool plain = c >= 0x20 && c < 0x7f && c != '>';
    if (plain != open) out += plain ? "<![CDATA[" : "]]>";
    open = plain;
    out += plain ? std::string(1, c) : Escaped(std::string(1, c), '\0');
  }
  return open ? out + "]]>" : out;
}

std::string Attribute(const TLayout& layout, const char* name, const std::string& value) {
  return std::string(" ") + name + layout.Equals() + layout.Quote() +
         Escaped(value, layout.Quote()) + layout.Quote();
}

std::string Written(const std::vector<TPointTexts>& points, const TLayout& layout) {
  const std::string p = layout.Prefix(), end = layout.LineEnd();
  const std::string ns = p.empty() ? "" : " xmlns:g=\"http://www.topografix.com/GPX/1/1\"";
  std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + end + "<" + p + "gpx" + ns +
                     ">" + end + layout.Indent(1) + "<" + p + "trk>" + end + layout.Indent(2) +
                     "<" + p + "trkseg>" + end;
  for (const TPointTexts& point : points) {
    const std::string lat = Attribute(layout, "lat", point.Lat),
                      lon = Attribute(layout, "lon", point.Lon);
    file += layout.Indent(3) + "<" + p + "trkpt" + (layout.LonFirst() ? lon + lat : lat + lon) +
            ">" + end;
    if (layout.Commented()) file += layout.Indent(4) + "<!-- a point -->" + end;
    file += layout.Indent(4) + "<" + p + "time>" +
            (layout.Commented() ? CharacterData(point.Time) : Escaped(point.Time, '\0')) + "</" +
            p + "time>" + end + layout.Indent(3) + "</" + p + "trkpt>" + end;
  }
  return file + layout.Indent(2) + "</" + p + "trkseg>" + end + layout.Indent(1) + "</" + p +
         "trk>" + end + "</" + p + "gpx>" + end;
}

TListTrackPoint PointsRead(const std::string& file) {
  std::istringstream in(file);
  const TTrackFileRead read = ReadTrackFile(TTrackFileFormat::Gpx, in, "layout.gpx");
  return read.Tracks.empty() ? TListTrackPoint() : read.Tracks[0].ListPoints;
}

void Run(std::string_view bytes) {
  std::vector<TPointTexts> points(fuzz::TakeByte(bytes) % 16);
  for (TPointTexts& point : points) {
    point.Lat = TakeText(bytes);
    point.Lon = TakeText(bytes);
    point.Time = TakeText(bytes);
  }
  const TLayout first(fuzz::TakeByte(bytes)), second(fuzz::TakeByte(bytes));
  if (PointsRead(Written(points, first)) != PointsRead(Written(points, second))) __builtin_trap();
}

const bool kRegistered = fuzz::Register("gpxlayout", &Run);

}  // namespace
