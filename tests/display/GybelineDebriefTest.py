"""A new user's debrief of a training day on the real Gybeline window (1440 x 900), and what the
program stored of it checked against what was imported: nothing lost, nothing invented, no value
changed that the user did not change.

The coach imports two boats' GPX tracks of the same race window, each boat's instrument log
(their speed and heading at the same samples), an NMEA 0183 wind log (ZDA, MWD, and the position
from GLL and GGA in turn) and a current log with a keyword header; looks at a GPX track in
the left instrument panel (the values the file does not give read "-.-", not 0); opens the
track manager and hides one boat, sorts the measured wind by its speed title, sorts the measured
currents by time, deletes one and saves another's speed; then closes the program. Each file the
program wrote is read here by its format:

- "DataTracks": one point file a boat, holding that boat's points as gpsbabel reads them from its
  GPX file (time of day in the region's summer time, positions to about 2 m) and the speed and
  heading of its own instrument log (each log's import wrote no other boat's file), and every
  value neither file gives "not available" (99999), never 0; the hidden boat's parameter file
  unticked and the other's ticked;
- "DataWind": one record per NMEA wind sample: its time in summer time, position, speed and
  direction as the sentences give them, the user's owner key;
- "Measurements": one line per logged current (its date in the "DD/MM/YY" column; the line of no
  date, the line with a letter in its latitude and the cut last line left out, the import naming
  each) with its time (UTC), position, speed and direction as logged, its wind ranges "not
  available" (the log has no wind; the manager's wind cells stay empty), the deleted one marked
  deleted and the saved one with the typed speed.

Last the coach follows a video of the race: ticked, "Media player" meets a clock file that holds
no whole number ("12x" in UTF-16): the message line names the file and why, and the box is
unticked again. A clock file saved by a text editor as UTF-16, its number behind a byte-order mark,
is followed: the shown time becomes the clock's.

The sample chart's region keeps Central European time: UTC+2 on the sample's day (zoneinfo says
so, not the program). The inputs are made here.

Usage: GybelineDebriefTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import math
import os
import struct
import subprocess
import sys
import zoneinfo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from GybelineChartTest import sections  # noqa: E402
from GybelineWindowTest import expand  # noqa: E402
from xsession import JOB_S, MAIN  # noqa: E402

ZONE = zoneinfo.ZoneInfo("Europe/Berlin")
OWNER = "00000000000"  # the user's own owner key in the sample's "Coachboats.txt"
DAY_ZERO = datetime.datetime(1899, 12, 30)  # a stored date-time counts days from it

# ---- the inputs ---------------------------------------------------------------------------------

# Every position lies well inside the sample's chart as it opens (about 55.155 to 55.178 N and
# 10.275 to 10.324 E).
GPX_FILES = ("debriefA.gpx", "debriefB.gpx")  # in the order of the import dialog's list


def track_point(boat, k):
    """(UTC text, lat and lon texts in degrees) of point k of boat 0 or 1 of one race window,
    10:00 to 10:09:40 UTC, a point every 20 s; boat 1 a little north of boat 0."""
    return ("2024-06-15T10:%02d:%02dZ" % (k * 20 // 60, k * 20 % 60), "%.5f" % (55.160 + 0.003 * boat + 0.00011 * k),
            "%.5f" % (10.290 + 0.00023 * k - 0.00002 * k * k * boat))


TRACK_POINTS = 30


def gpx_text(boat):
    points = "".join('<trkpt lat="%s" lon="%s"><time>%s</time></trkpt>\n' % (lat, lon, utc)
                     for utc, lat, lon in (track_point(boat, k) for k in range(TRACK_POINTS)))
    return '<?xml version="1.0"?>\n<gpx version="1.1" creator="debrief">\n<trk><trkseg>\n' + points + \
        "</trkseg>\n</trk>\n</gpx>\n"


# Each boat's instrument log of the same samples: its speed through the water and heading.
BOAT_DATA_FILES = ("debriefA.csv", "debriefB.csv")  # in the order of the import dialog's list


def boat_data(boat, k):
    return 5.0 + boat + 0.1 * k, 80 + 10 * boat + k


def boat_data_text(boat):
    return "UTC,LAT,LON,BSP,HDG\n" + "".join(
        "%s,%s,%s,%.1f,%d\n" % (track_point(boat, k) + boat_data(boat, k)) for k in range(TRACK_POINTS))


NMEA_FILE = "debrief.nmea"
WIND_SAMPLES = 30
# The wind manager's display window: a start among the samples, and an end before it.
WINDOW_FROM, WINDOW_TO = "1202", "1201"
# The lines of the window in the [MAP] section of the chart's settings.
MAP_WIND_FROM, MAP_WIND_TO, MAP_TIME_FROM, MAP_TIME_TO = 22, 39, 41, 42


def wind_sample(k):
    """(UTC time, lat and lon in degrees and minutes, speed in knots, direction) of sample k:
    one every 10 s from 10:00 UTC."""
    utc = datetime.datetime(2024, 6, 15, 10, 0, 0) + datetime.timedelta(seconds=10 * k)
    lat = (55, 9.6 + 0.013 * k)  # 55 deg 9.6' N and on
    lon = (10, 17.4 + 0.021 * k)
    speed = 8.0 + (k * 7 % 13) / 2  # one and two digits before the point, as numbers unordered
    return utc, lat, lon, speed, 200 + k


def sentence(body):
    check = 0
    for c in body:
        check ^= ord(c)
    return "$%s*%02X\r\n" % (body, check)


def nmea_text():
    lines = []
    for k in range(WIND_SAMPLES):
        utc, lat, lon, speed, direction = wind_sample(k)
        hhmmss = utc.strftime("%H%M%S.00")
        lat_text = "%02d%07.4f,N" % lat
        lon_text = "%03d%07.4f,E" % lon
        lines.append(sentence("GPZDA,%s,15,06,2024,00,00" % hhmmss))
        lines.append(sentence("WIMWD,%.1f,T,%.1f,M,%.1f,N,%.2f,M" % (direction, direction - 3, speed,
                                                                     speed * 1852 / 3600)))
        if k % 2:
            lines.append(sentence("GPGGA,%s,%s,%s,1,08,0.9,5.0,M,40.0,M,," % (hhmmss, lat_text, lon_text)))
        else:
            lines.append(sentence("GPGLL,%s,%s,%s,A,A" % (lat_text, lon_text, hhmmss)))
    return "".join(lines)


CURRENT_FILE = "debrief.csv"
# Headed as the README shows it: the date in "DD/MM/YY" (written both ways the README names), the
# time of day in "Time" (ISO 8601, UTC).
CURRENT_HEADER = "DD/MM/YY,Time,Current Speed (kts),Current Direction (to),Lat,Lon"
CURRENT_DATES = ("15.06.2024", "15/06/24")
# A line whose date is of no calendar, after the fourth record: left out, and said by its line.
NO_DATE_LINE = 6
NO_DATE_TEXT = "31.02.2024,10:11:00Z,0.50,45,55.1610,10.2960\n"
# A latitude with a letter in it two lines further on, and a last line cut before its sample is
# whole: both left out and said by their lines, nothing read in their place.
BAD_CELL_LINE = 8
BAD_CELL_TEXT = "15.06.2024,10:14:00Z,0.50,45,55.17q,10.2960\n"
CUT_TEXT = "15.06.2024,10:40:00Z,0.5"


def current_records():
    """(UTC time, speed in knots, direction to, lat, lon in degrees) of the current log: one
    every 3 minutes from 10:01 UTC, positions to the thousandth of a minute."""
    records = []
    for k in range(8):
        utc = datetime.datetime(2024, 6, 15, 10, 1, 0) + datetime.timedelta(minutes=3 * k)
        records.append((utc, 0.35 + 0.17 * k, 40 + 11 * k, 55.1600 + 0.0015 * k, 10.2950 + 0.0020 * k))
    return records


def current_text():
    lines = ["%s,%s,%.2f,%d,%.4f,%.4f\n" % (CURRENT_DATES[k % 2], utc.strftime("%H:%M:%SZ"), speed, direction, lat,
                                           lon)
             for k, (utc, speed, direction, lat, lon) in enumerate(current_records())]
    lines.insert(NO_DATE_LINE - 2, NO_DATE_TEXT)
    lines.insert(BAD_CELL_LINE - 2, BAD_CELL_TEXT)
    return CURRENT_HEADER + "\n" + "".join(lines) + CUT_TEXT


def current_skipped():
    """The import's note: the three lines left out, the cut one last."""
    return ("3 lines skipped: 1 with an unreadable date or time (line %d); 1 with an unreadable latitude or "
            "longitude (line %d); 1 incomplete at the end of the file (line %d)"
            % (NO_DATE_LINE, BAD_CELL_LINE, len(current_records()) + 4))


def write_files(root):
    for folder, name, text in [("ImportTracks", GPX_FILES[b], gpx_text(b)) for b in range(2)] + [
            ("ImportBoatdata", BOAT_DATA_FILES[b], boat_data_text(b)) for b in range(2)] + [
            ("ImportWind", NMEA_FILE, nmea_text()), ("ImportCurrent", CURRENT_FILE, current_text())]:
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        with open(os.path.join(root, folder, name), "w", encoding="ascii", newline="") as f:
            f.write(text)


# ---- what the program stored, read by the formats --------------------------------------------


def local_seconds(utc):
    """Seconds since the day's local midnight of a naive UTC time, in the sample region's zone."""
    local = utc.replace(tzinfo=datetime.timezone.utc).astimezone(ZONE).replace(tzinfo=None)
    return (local - datetime.datetime.combine(local.date(), datetime.time())).total_seconds(), local


def seconds_of_hhmm(hhmm):
    """Seconds of the day of a time typed as "hhmm"."""
    return int(hhmm[:2]) * 3600 + int(hhmm[2:]) * 60


def gpx_points(root, name):
    """[(UTC time, lat, lon)] of a GPX file as gpsbabel reads it."""
    out = subprocess.run(["gpsbabel", "-t", "-i", "gpx", "-f", os.path.join(root, "ImportTracks", name),
                          "-o", "unicsv,utc=0", "-F", "-"], capture_output=True, text=True, check=True).stdout
    rows = [line.split(",") for line in out.splitlines()[1:] if line]
    return [(datetime.datetime.strptime(r[3] + " " + r[4], "%Y/%m/%d %H:%M:%S"), float(r[1]), float(r[2]))
            for r in rows]


NO_VALUE = 99999.0  # a value a point does not have
# The values of an instrument panel, by the names of its labels; its boat list holds "none" and
# the four routed boats before the tracks.
PANEL_VALUES = ("SOW", "HDG", "TWA", "AWA", "HEEL", "RUD", "BLP")
FIRST_TRACK_ITEM = 5
TRACK_RECORD = 96  # bytes of a point record: time (8-byte float), lon, lat (minutes), then values
TRACK_VALUES = ("SOW", "HDG", "TWA", "AWA", "HEEL", "RUD", "TWS", "TWD", "TCS", "TCD")


# The media player's clock file, "Media/Skerrow.txt": a whole number of milliseconds from DAY_ZERO
# (GMT) as UTF-16LE digits. Followed, 10:07:30 UTC of the sample's day is 12:07:30 local.
CLOCK_FILE = os.path.join("Media", "Skerrow.txt")
CLOCK_UTC = datetime.datetime(2024, 6, 15, 10, 7, 30)
CLOCK_LOCAL = ("15.06.2024", "12:07")  # the date and time edits' texts
CLOCK_UNREADABLE = "Media player clock Skerrow.txt cannot be read: it holds no whole number"
UTF16_MARK = b"\xff\xfe"  # the byte-order mark a text editor saving UTF-16 writes first


def clock_bytes(text, marked=False):
    return (UTF16_MARK if marked else b"") + text.encode("utf-16-le")


def clock_ms(moment):
    return round((moment - DAY_ZERO).total_seconds() * 1000)


def track_files(root):
    """{stem: (parameter lines, [(time of day in s, lat, lon in minutes, {value: v})])} of
    "DataTracks"."""
    folder = os.path.join(root, "DataTracks")
    tracks = {}
    for name in sorted(os.listdir(folder)):
        stem, ext = os.path.splitext(name)
        if ext != ".trd":
            continue
        data = open(os.path.join(folder, name), "rb").read()
        assert len(data) % TRACK_RECORD == 0, "%s has %d bytes" % (name, len(data))
        points = []
        for at in range(0, len(data), TRACK_RECORD):
            time, lon, lat = struct.unpack_from("<dff", data, at)
            values = dict(zip(TRACK_VALUES, struct.unpack_from("<10f", data, at + 16)))
            points.append((time * 86400, lat, lon, values))
        params = open(os.path.join(folder, stem + ".txt"), encoding="utf-8").read().splitlines()
        tracks[stem] = (params, points)
    return tracks


def way(a, b):
    """(distance in sea miles, course in degrees) from a to b, (lat, lon) in degrees, on the
    sphere: a sea mile is a minute of arc of a great circle."""
    la1, lo1, la2, lo2 = (math.radians(v) for v in (a[0], a[1], b[0], b[1]))
    arc = 2 * math.asin(math.sqrt(math.sin((la2 - la1) / 2) ** 2
                                  + math.cos(la1) * math.cos(la2) * math.sin((lo2 - lo1) / 2) ** 2))
    north = math.cos(la1) * math.sin(la2) - math.sin(la1) * math.cos(la2) * math.cos(lo2 - lo1)
    course = math.degrees(math.atan2(math.sin(lo2 - lo1) * math.cos(la2), north))
    return math.degrees(arc) * 60, course % 360


def as_stored(point):
    """(lat, lon) in degrees of a GPX point as a point record can hold it: minutes of arc in 4-byte
    floats (about half a metre apart here)."""
    return tuple(struct.unpack("<f", struct.pack("<f", v * 60))[0] / 60 for v in point[1:])


def check_track(stored, written, logged=None):
    """The stored points are the GPX points: same count, times of day in summer time, positions
    to about 2 m; with logged (a boat), the speed and heading of that boat's instrument log;
    else the speed and heading of the way to the next point, between the positions as a record
    holds them, and the last point, which has no next one, has neither: "not available", as
    every value its file does not give. Gives the other values the points hold."""
    assert len(stored) == len(written), "%d points stored of %d" % (len(stored), len(written))
    for i, ((seconds, lat, lon, values), (utc, wlat, wlon)) in enumerate(zip(stored, written)):
        assert abs(seconds - local_seconds(utc)[0]) < 0.001, "point %d at %.3f s, not %s" % (i, seconds, utc)
        assert abs(lat - wlat * 60) < 1e-3 and abs(lon - wlon * 60) < 1e-3, \
            "point %d at %s, not %s" % (i, (lat / 60, lon / 60), (wlat, wlon))
        if logged is not None:
            speed, heading = boat_data(logged, i)
            assert abs(values["SOW"] - speed) < 1e-4 and values["HDG"] == heading, \
                "point %d: speed %s, heading %s; the log gives %s" % (i, values["SOW"], values["HDG"], (speed, heading))
            continue
        if i + 1 == len(written):
            assert (values["SOW"], values["HDG"]) == (NO_VALUE, NO_VALUE), "the last point: %s" % values
            continue
        miles, course = way(as_stored(written[i]), as_stored(written[i + 1]))
        hours = (written[i + 1][0] - written[i][0]).total_seconds() / 3600
        assert abs(values["SOW"] - miles / hours) < 0.01 * miles / hours, \
            "point %d: speed %.3f kts, the way gives %.3f" % (i, values["SOW"], miles / hours)
        assert abs((values["HDG"] - course + 180) % 360 - 180) < 0.5, \
            "point %d: heading %.1f, the way gives %.1f" % (i, values["HDG"], course)
    return {name: sorted({p[3][name] for p in stored}) for name in TRACK_VALUES[2:]}


def track_bytes(root):
    """{file name: bytes} of "DataTracks"."""
    folder = os.path.join(root, "DataTracks")
    return {name: open(os.path.join(folder, name), "rb").read() for name in sorted(os.listdir(folder))}


WIND_RECORD = 40  # bytes of a measured-wind record; each has a 4-byte check sum before the records


def wind_records(root):
    """[(flags, region, owner, date-time, lon, lat, speed, dir)] of every day file of "DataWind"."""
    folder = os.path.join(root, "DataWind")
    records = []
    for name in sorted(os.listdir(folder)):
        data = open(os.path.join(folder, name), "rb").read()
        n = len(data) // (4 + WIND_RECORD)
        records += [struct.unpack_from("<IIQdffff", data, 4 * n + WIND_RECORD * i) for i in range(n)]
    return records


def stored_time(moment):
    return (moment - DAY_ZERO).total_seconds() / 86400


def check_wind(records):
    """One record per NMEA sample, each at its sample's time in summer time, with its position,
    speed and direction, the user's owner key and the mark of a time turned from UTC."""
    expected = []
    for k in range(WIND_SAMPLES):
        utc, lat, lon, speed, direction = wind_sample(k)
        expected.append((stored_time(local_seconds(utc)[1]), lat[0] * 60 + lat[1], lon[0] * 60 + lon[1],
                         speed, direction))
    assert len(records) == len(expected), "%d wind records stored of %d samples" % (len(records), len(expected))
    regions = {r[1] for r in records}
    assert len(regions) == 1 and regions != {255}, "the wind lies in regions %s" % regions
    for stored in records:
        flags, _, owner, moment, lon, lat, speed, direction = stored
        matching = [e for e in expected if abs(e[0] - moment) * 86400 < 0.001]
        assert len(matching) == 1, "a wind record at %r matches no sample" % moment
        e = matching[0]
        assert abs(lat - e[1]) < 1e-3 and abs(lon - e[2]) < 1e-3, "the wind at %r lies at %s, not %s" % (
            moment, (lat, lon), e[1:3])
        assert abs(speed - e[3]) < 1e-4 and abs(direction - e[4]) < 1e-4, \
            "the wind at %r is %s kts %s deg, not %s" % (moment, speed, direction, e[3:])
        assert owner == int(OWNER) and flags == 1, "the wind at %r: owner %d, flags %d" % (moment, owner, flags)
        expected.remove(e)


def current_lines(root):
    """{UTC time: (deleted, lon, lat in thousandths of a minute, speed in hundredths of a knot,
    direction, wind ranges, owner)} of the user's measured-current file."""
    path = os.path.join(root, "Measurements", "Havnholm%s.msr" % OWNER)
    lines = {}
    for line in open(path, encoding="utf-8").read().splitlines():
        deleted = line.startswith("X")
        line = line[1:] if deleted else line
        moment = datetime.datetime.strptime(line[:14], "%Y%m%d%H%M%S")
        assert moment not in lines, "two lines at %s" % moment
        lines[moment] = (deleted, int(line[14:24]), int(line[24:34]), int(line[39:42]), int(line[42:45]),
                         line[46:58], line[58:])
    return lines


# A current log's samples carry no wind: their wind speed and angle ranges are "not available",
# -1 in each 3-character field (a range of 0 would read as a calm).
WIND_RANGES = " -1 -1 -1 -1"


def expected_current(record, deleted=False, speed=None):
    utc, logged, direction, lat, lon = record
    return (deleted, round(lon * 60000), round(lat * 60000), round(100 * (logged if speed is None else speed)),
            direction, WIND_RANGES, OWNER)


# ---- the debrief ----------------------------------------------------------------------------------


class Debrief(xsession.Session):
    def __init__(self, program, window, root, work):
        super().__init__(program, window, work, "debrief")
        self.root = root
        self.stored_to = None  # the wind window's end as stored before one is refused

    def choose_file(self, window, stem, name):
        self.p.click_row(window, stem, "ListBox_ListFiles", name)

    def import_file(self, window, stem, name):
        self.choose_file(window, stem, name)
        self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)

    def import_tracks(self):
        """Both boats imported; the preview shows its first row ("Folder") at the top."""
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_ImportTracksGpx", "Import tracks - gpx",
                                    "Button_Import")
        for name in GPX_FILES:
            self.import_file(window, stem, name)
        grid = self.values(stem, "TMSFMXGrid_PreView")
        assert (grid["TopRow"], grid["Cells[0,0]"], grid["Cells[1,7]"]) == ("0", "Folder", "30"), grid
        self.shot("tracks-imported", window)
        self.p.close(window)
        self.check_tracks()

    def show_time(self, hhmm, *steps):
        """The shown local time typed into the main window's time field, then moved on by the
        time-shift buttons steps."""
        self.p.click_control(self.window, MAIN, "TimeEdit_TimeLocal.h")
        self.p.type_text(self.window, hhmm)
        self.p.keys(self.window, "Return")
        for button in steps:
            self.p.click_control(self.window, MAIN, button)

    def panel_labels(self):
        values = self.p.values(MAIN)
        return {name: values[("Label_%sLft" % name, "Text")] for name in PANEL_VALUES}

    def panel_of_a_track(self):
        """The left instrument panel on a GPX track (either boat's: both lack the same values)
        at 12:05 local: the speed and heading of the way to the next point, "-.-" for the wind
        angles, heel and rudder the file does not give; on the track's last point, 12:09:40,
        the speed and heading are "-.-" too. The gain (BLP) is not measured without a wind
        angle."""
        self.p.click_control(self.window, MAIN, "SpeedButton_CloseAll")
        expand(self.p, self.window, "Expander_Start", "TimeEdit_TimeLocal")
        self.show_time("1205")
        expand(self.p, self.window, "Expander_Jumbos", "ComboBox_BoatLft")
        self.p.click_control(self.window, MAIN, "ComboBox_BoatLft")
        self.p.click_control(self.window, MAIN, "ComboBox_BoatLft.%d" % FIRST_TRACK_ITEM)
        shown = self.panel_labels()
        k = TRACK_POINTS // 2  # 10:05 UTC
        ways = []
        for name in GPX_FILES:
            written = gpx_points(self.root, name)
            miles, course = way(as_stored(written[k]), as_stored(written[k + 1]))
            ways.append({"SOW": "%.1f" % (miles / ((written[k + 1][0] - written[k][0]).total_seconds() / 3600)),
                         "HDG": "%.1f" % course})
        expected = {name: "-.-" for name in PANEL_VALUES}
        assert {**shown, "SOW": "-.-", "HDG": "-.-"} == expected and \
            {"SOW": shown["SOW"], "HDG": shown["HDG"]} in ways, \
            "at 12:05 the panel shows %s; the ways give %s" % (shown, ways)
        self.shot("panel-1205")
        self.show_time("1209", "Button_PS30", "Button_PS10")
        shown = self.panel_labels()
        assert shown == expected, "on the last point the panel shows %s" % shown
        self.shot("panel-last-point")

    def media_player(self, clock):
        """The shown time set to 12:00 and the clock file written with the bytes clock; then
        "Media player" ticked."""
        path = os.path.join(self.root, CLOCK_FILE)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        expand(self.p, self.window, "Expander_Start", "TimeEdit_TimeLocal")
        self.show_time("1200")
        open(path, "wb").write(clock)
        expand(self.p, self.window, "Expander_TimeShift", "CheckBox_Skerrow")
        self.p.click_control(self.window, MAIN, "CheckBox_Skerrow")

    def following(self):
        return self.values(MAIN, "CheckBox_Skerrow").get("IsChecked") == "1"

    def clock_unreadable(self):
        """A clock file of no whole number ("12x"): the message line names the file and why, and
        "Media player" is unticked again, as for a missing file (it stayed ticked and the shown
        time stood still without a word)."""
        said = self.p.message_count(MAIN, "Edit_Routing")
        self.media_player(clock_bytes("12x"))
        self.p.wait_message(MAIN, "Edit_Routing", "the unreadable clock", CLOCK_UNREADABLE, after=said)
        xsession.wait_for("Media player unticked", lambda: not self.following(), xsession.IDLE_S)
        self.shot("clock-unreadable")

    def clock_marked(self):
        """A clock file as a text editor saves UTF-16, its number behind a byte-order mark: the
        shown time follows it (it stood still); Pause then ends the following."""
        self.media_player(clock_bytes(str(clock_ms(CLOCK_UTC)), marked=True))

        def shown():
            values = self.p.values(MAIN)
            return values[("DateEdit_DateLocal", "Text")], values[("TimeEdit_TimeLocal", "Text")]
        xsession.wait_for("the shown time to follow the media player's clock to %s" % (CLOCK_LOCAL,),
                          lambda: shown() == CLOCK_LOCAL and self.following(), xsession.IDLE_S, seen=shown)
        self.shot("clock-marked")
        self.p.click_control(self.window, MAIN, "SpeedButton_Pause")
        assert not self.following(), "Pause left the media player followed"

    def import_boat_data(self):
        """Each boat's instrument log loaded and imported: it merges into one track (its two
        files), and every other file stays as it was, byte for byte. Gives the track's name by
        boat."""
        window, stem = self.by_menu("MenuItem_Boats", "MenuItem_ImportBoatDataCsv", "Import boat data - csv header",
                                    "Button_Load")
        self.logged = {}
        for boat, name in enumerate(BOAT_DATA_FILES):
            before = track_bytes(self.root)
            self.choose_file(window, stem, name)
            self.p.click_control(window, stem, "Button_Load", timeout=JOB_S)
            self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)
            # The record of every message shown, also one the line has cleared since.
            message = self.p.messages(stem, "Edit_Message")[0]
            assert not message, "boat %d's log: %r" % (boat, message)
            after = track_bytes(self.root)
            changed = sorted(name for name in after if before.get(name) != after[name])
            assert sorted(after) == sorted(before) and len(changed) == 2, \
                "boat %d's log changed %s of %s" % (boat, changed, sorted(before))
            self.logged[os.path.splitext(changed[0])[0]] = boat
        self.shot("boat-data-imported", window)
        self.p.close(window)

    def import_measured(self, menu, item, caption, name):
        window, stem = self.by_menu(menu, item, caption, "Button_Import")
        self.import_file(window, stem, name)
        shown = self.p.values(stem)
        said = self.p.messages(stem, "Edit_Message")[0]  # also a message the line has cleared since
        count, message = shown.get(("Edit_CountData", "Text")), " / ".join(said[n] for n in sorted(said))
        self.shot(item, window)
        self.p.close(window)
        return count, message

    def import_wind_and_current(self):
        count, message = self.import_measured("MenuItem_Wind", "MenuItem_WindNMEA", "Import wind NMEA-0183",
                                              NMEA_FILE)
        assert (count, message) == (str(WIND_SAMPLES), ""), "the NMEA import says %r, %r" % (count, message)
        count, message = self.import_measured("MenuItem_Current", "MenuItem_CurrentImportCsv",
                                              "Import current csv-Header", CURRENT_FILE)
        assert (count, message) == (str(len(current_records())), current_skipped()), \
            "the current import says %r, %r" % (count, message)

    def track_manager(self):
        """Both tracks listed and shown; the second row's show box unticked. Gives the hidden
        row's "From" and "To" cells."""
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_TrackDataManagement", "Data management tracks",
                                    "TMSFMXGrid_Filter")
        grid = self.values(stem, "TMSFMXGrid_Filter")
        assert grid["RowCount"] == "3" and grid["Checked[0,1]"] == grid["Checked[0,2]"] == "1", grid
        self.p.click_cell(window, stem, "TMSFMXGrid_Filter", 2, "Show")
        grid = self.values(stem, "TMSFMXGrid_Filter")
        assert (grid["Checked[0,1]"], grid["Checked[0,2]"]) == ("1", "0"), grid
        self.shot("track-manager", window)
        self.p.close(window)

    def wind_manager(self):
        """The day's wind listed whole; sorted by its speed title: the speeds in numeric order,
        smallest first, then largest first (the rows the grid shows, which together are all)."""
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindDataManagement", "Data management wind",
                                    "TMSFMXGrid_Filter")
        speeds = sorted(wind_sample(k)[3] for k in range(WIND_SAMPLES))
        for expected in (speeds, speeds[::-1]):
            self.p.click_cell(window, stem, "TMSFMXGrid_Filter", 0, "Kts")
            grid = self.values(stem, "TMSFMXGrid_Filter")
            assert grid["RowCount"] == str(WIND_SAMPLES + 1), grid
            shown = [grid["Cells[1,%d]" % r] for r in range(1, WIND_SAMPLES + 1) if "Cells[1,%d]" % r in grid]
            assert len(shown) > WIND_SAMPLES // 2, "%d rows shown" % len(shown)
            assert shown == ["%.1f" % v for v in expected[:len(shown)]], "the speeds sorted show as %s" % shown
        self.shot("wind-manager", window)
        self.p.close(window)

    def wind_window_refused(self):
        """In the wind manager a window from 12:02 is taken (the samples from then on counted); an
        end at 12:01 ticked then is refused by name, its box unticked again and its time shown as
        stored, the count kept; unticking the start lists the day whole again. The window's end
        as stored before is what the chart's settings keep at the quit (check_wind_window)."""
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindDataManagement", "Data management wind",
                                    "TimeEdit_DataFrom")
        self.type_time(window, stem, "TimeEdit_DataFrom", WINDOW_FROM)
        self.p.click_control(window, stem, "CheckBox_DataFrom", timeout=JOB_S)
        from_count = "Count=%d" % sum(1 for k in range(WIND_SAMPLES)
                                      if local_seconds(wind_sample(k)[0])[0] >= seconds_of_hhmm(WINDOW_FROM))
        assert self.values(stem, "Label_Count").get("Text") == from_count, self.values(stem, "Label_Count")
        self.stored_to = self.values(stem, "TimeEdit_DataTo").get("Text")
        self.type_time(window, stem, "TimeEdit_DataTo", WINDOW_TO)
        mark = self.p.message_count(stem, "Edit_Sync")
        self.p.click_control(window, stem, "CheckBox_DataTo", timeout=JOB_S)
        said = self.p.wait_message(stem, "Edit_Sync", "the refused window", after=mark, timeout=JOB_S)
        self.shot("wind-window-refused", window)
        shown = {name: self.values(stem, name) for name in ("CheckBox_DataTo", "TimeEdit_DataTo", "Label_Count")}
        print("an end at %s after a start at %s: %r; %r" % (WINDOW_TO, WINDOW_FROM, said, shown), flush=True)
        assert said == "Display wind data to %s:%s is before from %s:%s: not applied" % (
            WINDOW_TO[:2], WINDOW_TO[2:], WINDOW_FROM[:2], WINDOW_FROM[2:]), said
        assert shown["CheckBox_DataTo"].get("IsChecked") == "0", shown
        assert shown["TimeEdit_DataTo"].get("Text") == self.stored_to, (shown, self.stored_to)
        assert shown["Label_Count"].get("Text") == from_count, shown
        self.p.click_control(window, stem, "CheckBox_DataFrom", timeout=JOB_S)
        assert self.values(stem, "Label_Count").get("Text") == "Count=%d" % WIND_SAMPLES
        self.p.close(window)

    def type_time(self, window, stem, edit, hhmm):
        self.p.click_control(window, stem, edit + ".h")
        self.p.type_text(window, hhmm)
        shown = self.values(stem, edit).get("Text")
        assert shown == "%s:%s" % (hhmm[:2], hhmm[2:]), "%s shows %r" % (edit, shown)

    def row_utc(self, cells, row):
        """The UTC time of a row of the current manager, which shows local times."""
        local = datetime.datetime.strptime(cells["Cells[0,%d]" % row] + " " + cells["Cells[1,%d]" % row],
                                           "%d.%m.%Y %H:%M:%S").replace(tzinfo=ZONE)
        return local.astimezone(datetime.timezone.utc).replace(tzinfo=None)

    def current_manager(self):
        """The currents sorted by time, oldest first; the third row deleted (the list then
        shows the rest); the first row's speed typed and saved. Gives the UTC times of the
        deleted and the saved row."""
        window, stem = self.by_menu("MenuItem_Current", "MenuItem_CurrentDataManagement",
                                    "Data management currents", "TMSFMXGrid_Filter")
        grid = "TMSFMXGrid_Filter"
        count = len(current_records())
        cells = self.values(stem, grid)
        assert cells["RowCount"] == str(count + 1), cells
        for _ in range(2):  # sorted as the manager fills it, then by the user: one way and back
            self.p.click_cell(window, stem, grid, 0, "Time")
            cells = self.values(stem, grid)
            if cells["Cells[1,1]"] < cells["Cells[1,2]"]:
                break
        times = [self.row_utc(cells, row) for row in range(1, count + 1)]
        assert times == sorted(r[0] for r in current_records()), "the times sort as %s" % times
        # The log's date, read from its "DD/MM/YY" column: the day of the race, not 30.12.1899.
        dates = {cells["Cells[0,%d]" % row] for row in range(1, count + 1)}
        assert dates == {"15.06.2024"}, "the currents are listed on %s" % sorted(dates)
        # The log carries no wind: the "TWS" and "TWA" cells are empty, not a calm of 0.
        assert (cells["Cells[5,0]"], cells["Cells[6,0]"]) == ("TWS", "TWA"), cells
        winds = [(cells.get("Cells[5,%d]" % row, ""), cells.get("Cells[6,%d]" % row, ""))
                 for row in range(1, count + 1)]
        assert winds == [("", "")] * count, "the logged currents show the wind ranges %s" % winds
        self.p.click_cell(window, stem, grid, 3, "Time")
        self.p.click_control(window, stem, "Button_Delete", timeout=JOB_S)
        self.shot("current-deleted", window)
        cells = self.values(stem, grid)
        rest = sorted(self.row_utc(cells, row) for row in range(1, int(cells["RowCount"])))
        assert rest == [t for t in sorted(times) if t != times[2]], "after the delete the list shows %s" % rest
        self.p.click_cell(window, stem, grid, 1, "Time")
        saved = self.row_utc(cells, 1)
        self.p.replace_text(window, stem, "Edit_Speed", "2.75")
        self.p.click_control(window, stem, "Button_Save", timeout=JOB_S)
        cells = self.values(stem, grid)
        assert (self.row_utc(cells, 1), cells["Cells[3,1]"]) == (saved, "2.8"), cells
        self.shot("current-saved", window)
        self.p.close(window)
        return times[2], saved

    def run(self):
        for step in (self.import_tracks, self.panel_of_a_track, self.import_boat_data, self.import_wind_and_current,
                     self.track_manager, self.wind_manager, self.wind_window_refused):
            print("interaction:", step.__name__, flush=True)
            step()
        print("interaction: current_manager", flush=True)
        self.deleted, self.saved = self.current_manager()
        for step in (self.clock_unreadable, self.clock_marked):
            print("interaction:", step.__name__, flush=True)
            step()
        self.shot("main")

    # ---- what was stored -------------------------------------------------------------------

    def check_tracks(self, logged=None):
        """Each boat's points in a point file of its own, as check_track wants them; logged:
        {track: boat} of the instrument logs imported."""
        tracks = track_files(self.root)
        assert len(tracks) == 2, "track files: %s" % sorted(tracks)
        for boat, name in enumerate(GPX_FILES):
            written = gpx_points(self.root, name)
            holding = [stem for stem, (_, points) in tracks.items()
                       if abs(points[0][1] - written[0][1] * 60) < 1e-3]
            assert len(holding) == 1, "boat %d's first point is in %s" % (boat, holding)
            log = None if logged is None else logged.get(holding[0])
            assert logged is None or log == boat, "boat %d's track %s holds boat %s's log" % (boat, holding[0], log)
            others = check_track(tracks[holding[0]][1], written, log)
            print("boat %d in %s; values its files do not give: %s" % (boat, holding[0], others))
            assert all(v == [NO_VALUE] for v in others.values()), \
                "boat %d's track holds values its files do not give: %s" % (boat, others)
        return sorted(params[0] for params, _ in tracks.values())

    def check_logged_tracks(self):
        """Each boat's track with its own log, the values neither file gives "not available",
        one boat hidden."""
        shown = self.check_tracks(self.logged)
        assert shown == ["-1", "0"], "the tracks' show marks are %s" % shown

    def check_wind(self):
        check_wind(wind_records(self.root))

    def check_wind_window(self):
        """The chart's settings keep the window's start taken and its end as it was stored, not
        the end refused: [MAP] lines 22 and 41 (DisplayWindFrom, DisplayTimeFrom), 39 and 42
        (DisplayWindTo, DisplayTimeTo)."""
        kept = sections(os.path.join(self.root, "Maps", "Havnholm.mst"))["MAP"]
        window = (kept[MAP_WIND_FROM], kept[MAP_TIME_FROM], kept[MAP_WIND_TO], kept[MAP_TIME_TO])
        print("the wind window kept:", window, flush=True)
        assert window[:3] == ("0", "%s:%s:00" % (WINDOW_FROM[:2], WINDOW_FROM[2:]), "0"), window
        assert window[3].startswith(self.stored_to + ":"), (window, self.stored_to)

    def check_currents(self):
        lines = current_lines(self.root)
        records = {r[0]: r for r in current_records()}
        assert sorted(lines) == sorted(records), "current lines at %s" % sorted(lines)
        for moment, record in records.items():
            expected = expected_current(record, deleted=moment == self.deleted,
                                        speed=2.75 if moment == self.saved else None)
            stored = lines[moment]
            assert stored == expected, "the current of %s is stored as %s, not %s" % (moment, stored, expected)


def main(program, sample, work):
    debriefs = []

    def act(runner, window, root):
        debriefs.append(Debrief(runner, window, root, work))
        debriefs[0].run()

    xsession.run_on_sample(program, sample, work, write_files, act)
    debrief = debriefs[0]
    for check in (debrief.check_logged_tracks, debrief.check_wind, debrief.check_wind_window,
                  debrief.check_currents):
        print("stored:", check.__name__, flush=True)
        check()


if __name__ == "__main__":
    main(*sys.argv[1:4])
