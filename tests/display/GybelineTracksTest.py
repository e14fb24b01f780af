"""Boat tracks a coach imports on the real Gybeline window (1440 x 900). Two boats' GPX tracks of
the same race window (same day, same begin and end) imported one after the other are two tracks:
the track manager lists both and each point file in "DataTracks" holds its own boat's points, also
after both files are imported again. Cut after 12:10 and before 12:20, a window that holds no
time, the manager lists neither track and the message line says why; a show box clicked while
they are cut before 12:20 leaves the track's stored times whole, so that both boats imported once
more are still two tracks. A GPX track with a broken point (a letter in its latitude, an
empty longitude, a time cut short) is imported without that point, the message line names the
point's line, and the chart gains the track but no line towards its edge. A GPX track one of whose
points lies at the pole (latitude 90, a valid position) is imported whole, and the chart draws its
way there up to the chart's top edge, north, not down towards the equator. The preview shows its
first row at the top, and its Boat cell takes no typed text (nothing typed there would be
imported). A session across midnight UTC that is one local day of the chart's zone (UTC+2 in June)
is one track holding every point, also when imported twice; a session across local midnight is two
tracks, one a local day, together holding every point. In the CSV track import a log that gives
no track (its header alone) shows none of the regions, dates and boats of the fleet log previewed
before it, and a log written backwards in time names the lines it leaves out (every point after
the first was lost without a word, and the grid still showed the fleet's day). A log whose lines
between two samples 50 s apart are refused names those lines and is stored as the two samples, each
a point at its own time and place, not one point halfway between them at a time the log never held. A log one of
whose lines is written with ";" (lost without a word) names it among its other refused lines, each with the
reason it was refused, in one note, and is stored as its good lines. Track files of
older programs are read:
one declaring encoding="windows-1252" (with a Windows-1252 name in it) and one whose elements carry
the "gpx:" prefix of the GPX namespace are each stored as a track of their points.

At the edges of the years the program shows (1991 to 2099): a GPX track whose last point,
2099-12-31T23:59:59Z, lies on 1 January 2100 in the chart's zone (UTC+1 in winter) names that point
by its line and is stored as the track of 31.12.2099 without it (it was stored as a track of
01.01.2100, a day that can never be chosen); a GPX track all of whose points are of 1990 says so by
their lines alone (the words "Track data format unknown" stood before them, of a sound GPX file)
and stores nothing. A GPX file written as one single line is, once previewed, written again with a
line break behind every closing tag (only line feeds added), and imports as the track of its points.

Across local midnight the window shows the new day without further choice: from 15.06 23:55 the
time buttons "+5 min" and "+10 min" bring 16.06 with that day's tracks (the instrument panel lists
them) and a boat on the session's 16.06 track; the track manager's choice of a day shows that
day's tide in the chart's title at once. At 15.06 23:59:59, past the last sample of the session's
15.06 track (23:59:58), whose next lies in the 16.06 file, the left instrument panel shows that
track's speed and heading, those of 23:59:56, and so it does at 23:59:58 (it showed "-.-" at
both: the day's file holds no way on from its last sample). A second run of the program on a
fresh data folder draws
other random digits for the same boat's track name. A third run, on a data folder holding that
track with the time of its second point file record damaged (7.0, no time of day), names the
file and the record in the message line as it starts, where the boat was missing without a word.
A fourth run, on a data folder holding a track of 15.06.2024 whose fixes are stored out of time
order (12:02, 12:04, 12:03, 12:05), shows in the left instrument panel the fix of each shown time
in time order, 12:03 at 12:03:30 and 12:04 at 12:04:30, and leaves the file as it was.

Every expected point is worked out here from the GPX files written and the point file's record
layout (96 bytes: the time as an 8-byte float, longitude and latitude in minutes of arc as 4-byte
floats), not taken from the program.

Usage: GybelineTracksTest.py <gybeline program> <sample data root> <work folder>"""
import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from GybelineWindowTest import expand  # noqa: E402
from xsession import JOB_S, MAIN  # noqa: E402

# The preview has no title row: its column 1 holds the values its column 0 names.
VALUES = 1
RECORD = 96  # bytes of a point record
# The files in the order of the import dialog's list (by name).
BOAT_FILES = ("boatA.gpx", "boatB.gpx")
BROKEN = "broken.gpx"
HEAD = '<?xml version="1.0"?>\n<gpx version="1.1" creator="test">\n<trk><trkseg>\n'  # 3 lines
TAIL = "</trkseg>\n</trk>\n</gpx>\n"
# Cut times typed from the hour fields, local, inside the boats' 12:00 to 12:29 (UTC+2): the tracks
# are to end before they begin.
CUT_BEFORE, CUT_AFTER = "1220", "1210"
CUT_REFUSAL = "Cut tracks after 12:10:00 lies before cut tracks before 12:20:00: no track is kept"
BROKEN_POINT = 10  # its line: 4 + 10
BROKEN_LINE = '<trkpt lat="55.16x" lon=""><time>2024-06-15T13:0</time></trkpt>\n'
POLE = "pole.gpx"
POLE_POINT = 5  # of 11 points from 12:00 UTC, a minute apart


def pole_points():
    """(lat, lon) of the pole file's points: one at the pole, the others inside the chart."""
    return [(90.0, 10.302) if k == POLE_POINT else (55.172 + 0.0001 * k, 10.297 + 0.0008 * k) for k in range(11)]


# Sessions of 1201 points two seconds apart (40 minutes) from a UTC start: 23:40Z is 01:40 local on
# 16 June, one local day; 21:40Z is 23:40 local, 600 points before local midnight and 601 after.
NIGHT_FILES = {"night-utc.gpx": (15, 23), "night-local.gpx": (15, 21)}
NIGHT_POINTS = 1201
NIGHT_DAYS = {"night-utc.gpx": {"16.06.2024": 1201}, "night-local.gpx": {"15.06.2024": 600, "16.06.2024": 601}}

# Older files, each with 15 points a minute apart from its hour (UTC) of the sample's day.
OLD_FILES = {"old-cp1252.gpx": 12, "old-prefixed.gpx": 13}
OLD_POINTS = 15


# Every track lies well inside the sample's chart as it opens (about 55.155 to 55.178 N and
# 10.275 to 10.324 E), so that no track line touches the chart's edge.


def boat_points(boat):
    """(lat, lon) in degrees of boat 0 or 1, one point a minute from 10:00 to 10:29 UTC on the
    sample's day: the same race window, boat 1 a little north of boat 0."""
    return [(55.162 + 0.002 * boat + 0.0002 * m, 10.291 + 0.0008 * m) for m in range(30)]


def broken_points():
    """(lat, lon) of the broken file's 21 points from 11:00 UTC; None for the broken one."""
    return [None if k == BROKEN_POINT else (55.170 + 0.0001 * k, 10.293 + 0.0008 * k) for k in range(21)]


def gpx(points, hour):
    lines = [BROKEN_LINE if p is None else
             '<trkpt lat="%.5f" lon="%.5f"><time>2024-06-15T%02d:%02d:00Z</time></trkpt>\n'
             % (p[0], p[1], hour, k) for k, p in enumerate(points)]
    return HEAD + "".join(lines) + TAIL


def night_gpx(day, hour):
    """The session from hour:40 UTC of June day on, one point every two seconds, sailing east."""
    lines = []
    for k in range(NIGHT_POINTS):
        s = (hour * 60 + 40) * 60 + 2 * k
        d, s = day + s // 86400, s % 86400
        lines.append('<trkpt lat="%.5f" lon="%.5f"><time>2024-06-%02dT%02d:%02d:%02dZ</time></trkpt>\n'
                     % (55.160, 10.285 + 0.00002 * k, d, s // 3600, s // 60 % 60, s % 60))
    return HEAD + "".join(lines) + TAIL


def old_points(hour):
    return [(55.166 + 0.0001 * k, 10.300 + 0.0005 * (hour - 12) + 0.0004 * k) for k in range(OLD_POINTS)]


def old_gpx(name, hour):
    """The bytes of an older file: Windows-1252 declared, or every element with the gpx: prefix."""
    prefix = "gpx:" if "prefixed" in name else ""
    head = ('<?xml version="1.0"?>\n<gpx:gpx version="1.1" xmlns:gpx="http://www.topografix.com/GPX/1/1">\n'
            if prefix else
            '<?xml version="1.0" encoding="windows-1252"?>\n<gpx version="1.1"><name>Kieler F\xf6rde</name>\n')
    points = "".join('<%strkpt lat="%.5f" lon="%.5f"><%stime>2024-06-15T%02d:%02d:00Z</%stime></%strkpt>\n'
                     % (prefix, p[0], p[1], prefix, hour, k, prefix, prefix)
                     for k, p in enumerate(old_points(hour)))
    tail = "</%strkseg>\n</%strk>\n</%sgpx>\n" % (prefix, prefix, prefix)
    return (head + "<%strk><%strkseg>\n" % (prefix, prefix) + points + tail).encode("cp1252")


def write_files(root):
    folder = os.path.join(root, "ImportTracks")
    os.makedirs(folder, exist_ok=True)
    for boat, name in enumerate(BOAT_FILES):
        open(os.path.join(folder, name), "w").write(gpx(boat_points(boat), 10))
    open(os.path.join(folder, BROKEN), "w").write(gpx(broken_points(), 11))
    open(os.path.join(folder, POLE), "w").write(gpx(pole_points(), 12))
    for name, (day, hour) in NIGHT_FILES.items():
        open(os.path.join(folder, name), "w").write(night_gpx(day, hour))
    for name, hour in OLD_FILES.items():
        open(os.path.join(folder, name), "wb").write(old_gpx(name, hour))
    for name, text in CSV_LOGS.items():
        open(os.path.join(folder, name), "w", newline="").write(text)


# Keyword-header CSV track logs, previewed in this order: boats 3 and 7 of one fleet, a header
# alone, one boat's log written backwards in time (only its first line is a point of its track), and
# one whose lines all share one time (joined into one point, at that time).
CSV_HEADER = "Boat No,DateTime,Lat,Lon\n"
CSV_FLEET = "fleet.csv"
CSV_LOGS = {
    CSV_FLEET: CSV_HEADER + "".join("%d,2024-06-15T10:00:%02dZ,55.17,10.30\n" % (boat, s)
                                    for s in range(5) for boat in (3, 7)),
    "headeronly.csv": CSV_HEADER,
    "backwards.csv": CSV_HEADER + "".join("1,2024-06-16T10:00:%02dZ,55.17,10.30\n" % s
                                          for s in (5, 4, 3)),
    "onetime.csv": CSV_HEADER + "1,2024-06-16T10:00:00Z,55.17,10.30\n" * 3,
}
# What each preview shows: the message, then the Region, Date and Boats values.
CSV_SHOWN = {
    CSV_FLEET: ("", "Havnholm", "15.06.2024", "3,7"),
    "headeronly.csv": ("headeronly.csv: the file has no data line below its header", "", "", ""),
    "backwards.csv": ("2 lines skipped: 2 earlier than a line above (lines 3-4)", "Havnholm", "16.06.2024", ""),
    "onetime.csv": ("", "Havnholm", "16.06.2024", ""),
}
# A boat's log whose lines between its two samples, 50 s apart, are refused: one without a time,
# one whose time is no time. Its track is the two samples as the log gives them, each a point at
# its own time and place (they were joined into one point halfway between them, at 10:00:25).
CSV_GAP = "gap.csv"
GAP_SAMPLES = ((0, 55.18, 10.31), (50, 55.19, 10.32))  # seconds after 10:00:00 UTC, lat, lon
CSV_LOGS[CSV_GAP] = (CSV_HEADER + "1,2024-06-17T10:00:00Z,55.18,10.31\n" + "1,,55.185,10.315\n"
                     + "1,noon,55.186,10.316\n" + "1,2024-06-17T10:00:50Z,55.19,10.32\n")
GAP_SAID = "2 lines skipped: 1 with an unreadable date or time (line 4); 1 with a date or time missing (line 3)"
GAP_DAY = "17.06.2024"  # no other log of these tests is of that day
# A boat's log with CR LF line ends among whose lines three are refused: line 3 a time of no clock,
# line 4 written with ";" (its values all in the first column: it was neither stored nor named),
# line 5 at latitude 95. Each is named with its reason in one note; the two good lines are stored.
CSV_MIXED = "mixed.csv"
MIXED_SAMPLES = ((0, 55.18, 10.31), (40, 55.19, 10.32))  # seconds after 10:00:00 UTC, lat, lon
CSV_LOGS[CSV_MIXED] = "\r\n".join((CSV_HEADER.strip(), "1,2024-06-18T10:00:00Z,55.18,10.31", "1,noon,55.181,10.311",
                                   "1;2024-06-18T10:00:20Z;55.182;10.312", "1,2024-06-18T10:00:30Z,95.0,10.313",
                                   "1,2024-06-18T10:00:40Z,55.19,10.32", ""))
MIXED_SAID = ('3 lines skipped: 1 separated by ";" (line 4); 1 with an unreadable date or time (line 3); 1 with a '
              'position out of range (line 5)')
MIXED_DAY = "18.06.2024"
CSV_ROWS = (1, 2, 3)  # Region, Date, Boats

# Written when their steps begin, named to stand first in the import dialog's list. Points of
# (lat, lon, UTC time "yyyy-mm-ddThh:mm:ss"), from line 4 of their file (below HEAD).
YEAR_END = "a2099.gpx"
YEAR_END_POINTS = ((55.168, 10.296, "2099-12-31T22:59:50"), (55.1682, 10.2968, "2099-12-31T22:59:58"),
                   (55.1684, 10.2976, "2099-12-31T23:59:59"))
YEAR_END_SAID = "%s: 1 of 3 points left out: 1 dated outside the years 1991 to 2099 (line 6)" % YEAR_END
YEAR_1990 = "a1990.gpx"
YEAR_1990_POINTS = tuple((55.169 + 0.0002 * k, 10.296 + 0.0008 * k, "1990-06-15T10:0%d:00" % k) for k in range(3))
YEAR_1990_SAID = "%s: 3 of 3 points left out: 3 dated outside the years 1991 to 2099 (lines 4-6)" % YEAR_1990
ONE_LINE = "aoneline.gpx"
ONE_LINE_POINTS = tuple((55.167 + 0.0002 * k, 10.299 + 0.0008 * k, "2024-06-17T14:0%d:00" % k) for k in range(5))


def dated_gpx(points, sep="\n"):
    """A GPX file of points (lat, lon, UTC time), a point a line, or the whole file on one line
    with sep "" ."""
    lines = ['<trkpt lat="%.5f" lon="%.5f"><time>%sZ</time></trkpt>' % p for p in points]
    return sep.join(HEAD.splitlines() + lines + TAIL.splitlines()) + sep


# The instrument panel's boat list: "none" and the four routed boats before one entry a track.
PANEL_BOATS = 5
PANEL_VALUES = ("SOW", "HDG")
NO_VALUE = "-.-"
# The session's speed, some 1.23 knots, measured on positions of five decimals stored as minutes
# in 4-byte floats, shows as 1.2 or 1.3 from one sample to the next.
NIGHT_VALUES_NEAR = 0.15


def day_counts(root):
    """{day as stored ("dd.mm.yyyy"): how many tracks "DataTracks" holds of it}."""
    counts = {}
    for day, _ in stored_days(root).values():
        counts[day] = counts.get(day, 0) + 1
    return counts


def night_track_index(root):
    """Position of the local-midnight session's 15.06 track among that day's tracks, which the
    instrument panel lists in file name order: the day's track of its point count."""
    day = [held for _, held in sorted(stored_days(root).items()) if held[0] == "15.06.2024"]
    return day.index(("15.06.2024", NIGHT_DAYS["night-local.gpx"]["15.06.2024"]))


def random_digits(name):
    """The 11 random digits at the end of a track file's base name."""
    return os.path.splitext(name)[0][-11:]


def stored_days(root):
    """{parameter file name: (its day as stored, its point count)} of "DataTracks"."""
    folder = os.path.join(root, "DataTracks")
    tracks = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".txt"):
            day = open(os.path.join(folder, name)).read().splitlines()[1]
            points = os.path.getsize(os.path.join(folder, name[:-4] + ".trd")) // RECORD
            tracks[name] = (day, points)
    return tracks


def stored_points(root):
    """{point file name: [(lat, lon) in minutes of arc]} of "DataTracks"."""
    folder = os.path.join(root, "DataTracks")
    tracks = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".trd"):
            continue
        data = open(os.path.join(folder, name), "rb").read()
        assert len(data) % RECORD == 0, "%s has %d bytes" % (name, len(data))
        tracks[name] = [struct.unpack_from("<ff", data, at + 8)[::-1] for at in range(0, len(data), RECORD)]
    return tracks


def same_points(stored, written):
    """Whether the stored minutes of arc are the written degrees times 60 (to about 2 m)."""
    return len(stored) == len(written) and all(
        abs(s[0] - w[0] * 60) < 1e-3 and abs(s[1] - w[1] * 60) < 1e-3 for s, w in zip(stored, written))


def differing_box(a, b, rect):
    """(left, top, right, bottom) of the pixels of rect that differ between two screenshots' rows;
    None when none does."""
    left, top, right, bottom = (int(v) for v in rect[:4])
    xs, ys = [], []
    for y in range(top, bottom):
        row_a, row_b = a[y][left * 3:right * 3], b[y][left * 3:right * 3]
        if row_a == row_b:
            continue
        for i in range(0, len(row_a), 3):
            if row_a[i:i + 3] != row_b[i:i + 3]:
                xs.append(left + i // 3)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


class Tracks(xsession.Session):
    def __init__(self, program, window, root, work, seen):
        super().__init__(program, window, work, "tracks")
        self.root = root
        self.seen = seen  # what this run found, for the next

    def import_dialog(self):
        return self.by_menu("MenuItem_Tracks", "MenuItem_ImportTracksGpx", "Import tracks - gpx", "Button_Import")

    def choose(self, window, stem, name):
        self.p.click_row(window, stem, "ListBox_ListFiles", name)

    def message(self, stem):
        """The first message the message line has shown (from the program's record of its
        messages, which outlasts the line)."""
        return self.p.wait_message(stem, "Edit_Message", "the message line", timeout=JOB_S)

    def grid_values(self, stem):
        """{property: value} of the preview grid of the import dialog stem."""
        return self.values(stem, "TMSFMXGrid_PreView")

    def import_boats(self, name):
        window, stem = self.import_dialog()
        for boat_file in BOAT_FILES:
            self.choose(window, stem, boat_file)
            self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)
        self.shot(name, window)
        self.p.close(window)

    def boats_stored(self, boats=2):
        """Each boat's points in a point file of its own: {boat: its point file's name}."""
        stored = stored_points(self.root)
        assert len(stored) == boats, "point files: %s" % sorted(stored)
        files = {}
        for boat in range(boats):
            holding = [name for name, points in stored.items() if same_points(points, boat_points(boat))]
            assert len(holding) == 1, "boat %d's points are in %s of %s" % (boat, holding, sorted(stored))
            files[boat] = holding[0]
        return files

    def manager_rows(self, name):
        """The track manager's rows (title row 0) as {row: (shown, from, to)}."""
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_TrackDataManagement", "Data management tracks",
                                    "TMSFMXGrid_Filter")
        values = self.values(stem, "TMSFMXGrid_Filter")
        self.shot(name, window)
        self.p.close(window)
        rows = int(values["RowCount"])
        return {r: (values.get("Checked[0,%d]" % r), values.get("Cells[6,%d]" % r),
                    values.get("Cells[7,%d]" % r)) for r in range(1, rows)}

    def two_boats(self):
        """Both boats imported, then both again: two tracks listed, each with its own points."""
        self.import_boats("two-boats")
        files = self.boats_stored()
        self.seen["boat A"] = files[0]
        rows = self.manager_rows("manager-two-boats")
        print("track manager rows:", rows)
        assert len(rows) == 2, "the track manager lists %d tracks: %s" % (len(rows), rows)
        assert all(shown == "1" for shown, _, _ in rows.values()), rows
        assert rows[1][1:] == rows[2][1:], "the tracks are not of one race window: %s" % rows
        self.import_boats("two-boats-again")
        assert self.boats_stored() == files, "the point files changed: %s" % sorted(stored_points(self.root))
        assert len(self.manager_rows("manager-again")) == 2

    def cut_window(self):
        """Both boats' tracks cut after 12:10 and before 12:20 local: the window holds no time, so
        the track manager lists no track and the message line says why. Cut one after the other,
        both tracks stood from 12:20 to their end at 12:29, after the time they were to end."""
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_TrackDataManagement", "Data management tracks",
                                    "TMSFMXGrid_Filter")
        mark = self.p.message_count(MAIN, "Edit_Routing")
        for edit, hhmm in (("TimeEdit_TimeBeg", CUT_BEFORE), ("TimeEdit_TimeEnd", CUT_AFTER)):
            self.p.click_control(window, stem, edit + ".h")
            self.p.type_text(window, hhmm)
        for box in ("CheckBox_TimeBeg", "CheckBox_TimeEnd"):
            self.p.click_control(window, stem, box, timeout=JOB_S)
        values = self.values(stem, "TMSFMXGrid_Filter")
        self.shot("manager-cut-window", window)
        rows = [(values.get("Cells[6,%d]" % r), values.get("Cells[7,%d]" % r)) for r in range(1, int(values["RowCount"]))]
        print("cut after 12:10 and before 12:20: rows (from, to) %s" % rows)
        assert rows == [], "the cut window that holds no time leaves the tracks (from, to) %s" % rows
        said = self.p.wait_message(MAIN, "Edit_Routing", "the cut window that holds no time", CUT_REFUSAL, mark,
                                   JOB_S)
        print("the message line: %r" % said)
        # The later steps see the tracks whole again.
        for box in ("CheckBox_TimeEnd", "CheckBox_TimeBeg"):
            self.p.click_control(window, stem, box, timeout=JOB_S)
        assert int(self.values(stem, "TMSFMXGrid_Filter")["RowCount"]) == 3
        self.p.close(window)

    def show_box_under_a_cut(self):
        """A show box clicked while the tracks are cut before 12:20 writes the track's parameter
        file, which must keep the times of its points (12:00 to 12:29): both boats imported again
        are still two tracks. With the cut's times written, the import took boat 1's track for
        another one and stored it a second time."""
        files = self.boats_stored()
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_TrackDataManagement", "Data management tracks",
                                    "TMSFMXGrid_Filter")
        self.p.click_control(window, stem, "TimeEdit_TimeBeg.h")
        self.p.type_text(window, CUT_BEFORE)
        self.p.click_control(window, stem, "CheckBox_TimeBeg", timeout=JOB_S)
        for _ in range(2):  # hidden, then shown again for the later steps
            self.p.click_cell(window, stem, "TMSFMXGrid_Filter", 1, "Show", timeout=JOB_S)
        self.p.click_control(window, stem, "CheckBox_TimeBeg", timeout=JOB_S)
        self.shot("manager-show-box-under-a-cut", window)
        self.p.close(window)
        self.import_boats("two-boats-after-the-cut")
        stored = sorted(stored_points(self.root))
        print("point files after a show box clicked under a cut and a second import: %s" % stored)
        assert self.boats_stored() == files, "the point files are now %s" % stored

    def preview_cells(self):
        """A number typed into the preview's Boat cell is not taken: the cell shows the file's 0."""
        window, stem = self.import_dialog()
        self.choose(window, stem, BOAT_FILES[0])
        self.p.click_control(window, stem, "Button_PreView", timeout=JOB_S)
        shown = self.grid_values(stem)
        # The preview has no title row: its first row ("Folder") shows at the top.
        assert (shown["TopRow"], shown["Cells[0,0]"]) == ("0", "Folder"), shown
        boat_row = 4
        self.p.click_cell(window, stem, "TMSFMXGrid_PreView", boat_row, VALUES, repeat=2)
        chosen = self.grid_values(stem)
        assert (chosen["SelectedColumn"], chosen["SelectedRow"]) == ("1", str(boat_row)), chosen
        self.p.type_text(window, "77")
        self.p.keys(window, "Return")
        values = self.grid_values(stem)
        self.shot("preview-typed", window)
        self.p.close(window)
        assert values["Cells[1,%d]" % boat_row] == "0", values
        assert not any(prop.startswith("EditText") for prop in values), values

    def broken(self):
        """The broken point left out and named; the chart gains the track within its edges."""
        chart = self.p.control(MAIN, "Image_Map")
        before = self.shot("before-broken")
        window, stem = self.import_dialog()
        self.choose(window, stem, BROKEN)
        self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)
        text = self.message(stem)
        print("message:", text)
        expected = "%s: 1 of 21 points left out: 1 with an unreadable lat or lon (line %d)" % (
            BROKEN, 4 + BROKEN_POINT)
        assert text == expected, "the message line shows %r, not %r" % (text, expected)
        self.shot("broken-imported", window)
        self.p.close(window)
        stored = stored_points(self.root)
        kept = [p for p in broken_points() if p is not None]
        assert len(stored) == 3 and any(same_points(points, kept) for points in stored.values()), \
            "the broken track's point file holds other points: %s" % {n: len(p) for n, p in stored.items()}
        after = self.shot("after-broken")
        box = differing_box(before[2], after[2], chart)
        print("chart %s; the new track changed %s" % (chart[:4], box))
        assert box is not None, "the chart does not show the new track"
        margin = 20
        assert (box[0] > chart[0] + margin and box[2] < chart[2] - margin and box[1] > chart[1] + margin
                and box[3] < chart[3] - margin), "the chart changed out to its edge: %s in %s" % (box, chart[:4])

    def pole(self):
        """The track with a point at the pole stored whole; the chart gains the track and its way
        to the pole, up to the chart's top edge and nowhere near its bottom edge."""
        chart = self.p.control(MAIN, "Image_Map")
        before = self.shot("before-pole")
        window, stem = self.import_dialog()
        # The file comes last in the list, below its shown rows: the list is turned down to it.
        self.p.wheel(window, *xsession.centre(self.p.control(stem, "ListBox_ListFiles")), -3)
        self.choose(window, stem, POLE)
        self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)
        self.shot("pole-imported", window)
        self.p.close(window)
        assert any(same_points(points, pole_points()) for points in stored_points(self.root).values()), \
            "no point file holds the pole track's points"
        after = self.shot("after-pole")
        box = differing_box(before[2], after[2], chart)
        print("chart %s; the pole track changed %s" % (chart[:4], box))
        assert box is not None, "the chart does not show the pole track"
        margin = 20
        assert box[1] < chart[1] + margin and box[3] < chart[3] - margin, \
            "the way to the pole is not drawn northwards: %s in %s" % (box, chart[:4])

    def import_file(self, name, shot):
        window, stem = self.import_dialog()
        self.choose(window, stem, name)
        self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)
        self.shot(shot, window)
        self.p.close(window)

    def midnight(self):
        """Sessions across midnight: one track a local day, no point lost, none twice."""
        for name, days in NIGHT_DAYS.items():
            before = stored_days(self.root)
            for run in ("first", "again"):
                self.import_file(name, "%s-%s" % (name[:-4], run))
                added = {n: t for n, t in stored_days(self.root).items() if n not in before}
                print("%s imported (%s): %s" % (name, run, sorted(added.values())))
                got = {day: points for day, points in added.values()}
                assert len(added) == len(days) and got == days, \
                    "%s gave the tracks %s, not %s" % (name, sorted(added.values()), days)
                assert sum(got.values()) == NIGHT_POINTS

    def old_files(self):
        """Each older file stored as one track holding its points."""
        for name, hour in OLD_FILES.items():
            before = stored_points(self.root)
            self.import_file(name, name[:-4])
            added = {n: p for n, p in stored_points(self.root).items() if n not in before}
            print("%s imported: %s" % (name, {n: len(p) for n, p in added.items()}))
            assert len(added) == 1 and same_points(next(iter(added.values())), old_points(hour)), \
                "%s gave the point files %s" % (name, {n: len(p) for n, p in added.items()})


    def imported_saying(self, name, button="Button_Import"):
        """The GPX file name (written just before) previewed or imported: what the message line
        said (the program's record of its messages, "" for nothing), with a screenshot."""
        window, stem = self.import_dialog()
        self.choose(window, stem, name)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(window, stem, button, timeout=JOB_S)
        kept = self.p.messages(stem, "Edit_Message")[0]
        said = next((kept[n] for n in sorted(kept, reverse=True) if n > mark and kept[n]), "")
        self.shot("%s-%s" % (name[:-4], button[len("Button_"):].lower()), window)
        self.p.close(window)
        print("%s: %r" % (name, said))
        return said

    def write_import(self, name, text):
        open(os.path.join(self.root, "ImportTracks", name), "w").write(text)

    def year_end(self):
        """The point of 1 January 2100 local named by its line; 31.12.2099 stored without it."""
        self.write_import(YEAR_END, dated_gpx(YEAR_END_POINTS))
        before = stored_points(self.root)
        said = self.imported_saying(YEAR_END)
        assert said == YEAR_END_SAID, "the message line said %r, not %r" % (said, YEAR_END_SAID)
        added = {n: p for n, p in stored_points(self.root).items() if n not in before}
        days = {stored_days(self.root)[n[:-4] + ".txt"][0] for n in added}
        print("stored:", {n: len(p) for n, p in added.items()}, days)
        assert days == {"31.12.2099"} and len(added) == 1, "stored the days %s" % days
        assert same_points(next(iter(added.values())), [p[:2] for p in YEAR_END_POINTS[:2]])

    def year_1990(self):
        """A sound GPX file of 1990 only: its points named by their lines, nothing stored."""
        self.write_import(YEAR_1990, dated_gpx(YEAR_1990_POINTS))
        before = stored_days(self.root)
        said = self.imported_saying(YEAR_1990)
        assert said == YEAR_1990_SAID, "the message line said %r, not %r" % (said, YEAR_1990_SAID)
        assert stored_days(self.root) == before, "the 1990 file stored %s" % stored_days(self.root)

    def one_line(self):
        """The one-line file written again with line breaks by its preview; imported as its track."""
        text = dated_gpx(ONE_LINE_POINTS, "")
        self.write_import(ONE_LINE, text)
        path = os.path.join(self.root, "ImportTracks", ONE_LINE)
        assert self.imported_saying(ONE_LINE, "Button_PreView") == ""
        written = open(path).read()
        print("the one-line file after its preview:\n" + written)
        lines = written.split("\n")
        assert written.replace("\n", "") == text and len(lines) > len(ONE_LINE_POINTS) and all(
            "</" in line and line.endswith(">") for line in lines), "the file holds %r" % written
        before = stored_points(self.root)
        assert self.imported_saying(ONE_LINE) == ""
        added = [p for n, p in stored_points(self.root).items() if n not in before]
        assert len(added) == 1 and same_points(added[0], [p[:2] for p in ONE_LINE_POINTS]), \
            "the one-line file stored %s" % [len(p) for p in added]
        assert open(path).read() == written, "the import wrote the file again"

    def show_time(self, hhmm, *buttons):
        """The shown local time typed into the time field, then moved on by the time-shift
        buttons."""
        expand(self.p, self.window, "Expander_Start", "TimeEdit_TimeLocal")
        self.p.click_control(self.window, MAIN, "TimeEdit_TimeLocal.h")
        self.p.type_text(self.window, hhmm)
        self.p.keys(self.window, "Return")
        for button in buttons:
            self.p.click_control(self.window, MAIN, button, timeout=JOB_S)

    def entries(self, window, stem, combo):
        """How many entries the combo box's list shows when dropped down; the list is closed
        again by choosing the entry the box showed."""
        shown = int(self.values(stem, combo)["ItemIndex"])
        self.p.click_control(window, stem, combo)
        parts = [name for name in self.p.layout(stem) if re.fullmatch(re.escape(combo) + r"\.\d+", name)]
        self.p.click_control(window, stem, "%s.%d" % (combo, max(shown, 0)), timeout=JOB_S)
        return len(parts)

    def panel_tracks(self):
        """How many tracks the left instrument panel offers (its list past the routed boats)."""
        expand(self.p, self.window, "Expander_Jumbos", "ComboBox_BoatLft")
        return self.entries(self.window, MAIN, "ComboBox_BoatLft") - PANEL_BOATS

    def panel_on(self, entry):
        """{value: text} of the left instrument panel showing the list's entry."""
        self.p.click_control(self.window, MAIN, "ComboBox_BoatLft")
        self.p.click_control(self.window, MAIN, "ComboBox_BoatLft.%d" % entry)
        values = self.p.values(MAIN)
        return {name: values[("Label_%sLft" % name, "Text")] for name in PANEL_VALUES}

    def across_midnight(self):
        """From 15.06 23:55 "+5 min" and "+10 min": 16.06 00:10 with the 16.06 tracks listed and
        a boat on the local-midnight session's 16.06 track, without any other choice."""
        counts = day_counts(self.root)
        print("tracks by day:", counts)
        self.show_time("2355")
        date = self.p.values(MAIN)[("DateEdit_DateLocal", "Text")]
        assert date == "15.06.2024", "the shown date is %r" % date
        listed = self.panel_tracks()
        assert listed == counts["15.06.2024"], "on 15.06 the panel lists %d tracks" % listed
        self.shot("night-2355")
        for button in ("Button_P5", "Button_P10"):
            self.p.click_control(self.window, MAIN, button, timeout=JOB_S)
        values = self.p.values(MAIN)
        assert values[("DateEdit_DateLocal", "Text")] == "16.06.2024", values[("DateEdit_DateLocal", "Text")]
        assert values[("TimeEdit_TimeLocal", "Text")] == "00:10", values[("TimeEdit_TimeLocal", "Text")]
        listed = self.panel_tracks()
        print("at 16.06 00:10 the panel lists %d tracks" % listed)
        assert listed == counts["16.06.2024"], \
            "at 16.06 00:10 the panel lists %d tracks, the day has %d" % (listed, counts["16.06.2024"])
        shown = [self.panel_on(PANEL_BOATS + k) for k in range(listed)]
        self.shot("night-0010")
        print("the panel on each 16.06 track at 00:10:", shown)
        # The local-midnight session runs to 00:20 on 16.06; the UTC-midnight one starts at 01:40.
        assert sum(all(v != NO_VALUE for v in panel.values()) for panel in shown) == 1, \
            "no boat (or more than one) sails at 00:10: %s" % shown

    def show_day(self, day):
        """The shown local day typed into the date field ("ddmmyyyy")."""
        expand(self.p, self.window, "Expander_Start", "TimeEdit_TimeLocal")
        self.p.click_control(self.window, MAIN, "DateEdit_DateLocal.d")
        self.p.type_text(self.window, day)
        self.p.wait_idle()

    def last_seconds_before_midnight(self):
        """The local-midnight session's 15.06 track in the left instrument panel at 23:59:59 (from
        16.06 00:00 "-1 s"), past the day's last sample, at that sample, 23:59:58, and at
        23:59:56: one speed and heading at all three, as the session sails on at one speed, to the
        last digit the stored positions hold."""
        self.show_day("16062024")
        self.show_time("0000", "Button_MS1")
        values = self.p.values(MAIN)
        shown = (values[("DateEdit_DateLocal", "Text")], values[("Expander_Map", "Text")])
        assert shown[0] == "15.06.2024" and "Local time 23:59:59" in shown[1], shown
        # The day's list may be longer than the box's list shows: the box steps to the track.
        night = night_track_index(self.root)
        self.panel_on(PANEL_BOATS)
        # A key at a time, each once the program is idle after the one before: each choice starts
        # a job that holds the controls until it ends, and a key pressed then is not taken.
        for _ in range(night):
            self.p.keys(self.window, "Down")
        chosen = int(self.values(MAIN, "ComboBox_BoatLft")["ItemIndex"])
        assert chosen == PANEL_BOATS + night, "the panel shows entry %d, not %d" % (chosen, PANEL_BOATS + night)
        values = self.p.values(MAIN)
        last = {name: values[("Label_%sLft" % name, "Text")] for name in PANEL_VALUES}
        self.shot("night-235959")
        print("at 23:59:59 the panel on the session's 15.06 track shows %s" % last)
        assert NO_VALUE not in last.values(), "at 23:59:59 the panel shows %s" % last
        for back, time in ((1, "23:59:58"), (2, "23:59:56")):
            for _ in range(back):
                self.p.click_control(self.window, MAIN, "Button_MS1", timeout=JOB_S)
            values = self.p.values(MAIN)
            panel = {name: values[("Label_%sLft" % name, "Text")] for name in PANEL_VALUES}
            print("at %s the panel shows %s" % (time, panel))
            assert "Local time " + time in values[("Expander_Map", "Text")], values[("Expander_Map", "Text")]
            assert all(abs(float(panel[name]) - float(last[name])) <= NIGHT_VALUES_NEAR
                       for name in PANEL_VALUES), \
                "at %s the panel shows %s, at 23:59:59 %s" % (time, panel, last)

    def title(self):
        return self.p.values(MAIN)[("Expander_Map", "Text")]

    def manager_day(self):
        """The track manager's day choice shows the chosen day's tide in the chart's title at
        once: the title a change of the shown time there and back then shows."""
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_TrackDataManagement", "Data management tracks",
                                    "ComboBox_Available")
        box = self.values(stem, "ComboBox_Available")
        assert box["Text"] == "16.06.2024" and self.entries(window, stem, "ComboBox_Available") == 2, box
        before = self.title()
        self.p.click_control(window, stem, "ComboBox_Available")
        self.p.click_control(window, stem, "ComboBox_Available.%d" % (1 - int(box["ItemIndex"])), timeout=JOB_S)
        # The caption names the shown day: the window's files take the new caption's name.
        stem = self.p.find_layout("Data management tracks 15.06.2024", "ComboBox_Available")
        assert self.values(stem, "ComboBox_Available")["Text"] == "15.06.2024"
        chosen = self.title()
        self.shot("manager-day", window)
        self.p.close(window)
        self.p.click_control(self.window, MAIN, "Button_PS1", timeout=JOB_S)
        self.p.click_control(self.window, MAIN, "Button_MS1", timeout=JOB_S)
        again = self.title()
        print("title before the day choice %r, after it %r, after a time change %r" % (before, chosen, again))
        assert "15.06.2024" in chosen, chosen
        assert before != chosen, "the title stayed %r" % before
        assert chosen == again, "the day choice shows %r, the time change then %r" % (chosen, again)

    def csv_logs(self):
        """Each CSV log previewed after the fleet's: its own message and values, or none; nothing
        stored."""
        stored = stored_points(self.root)
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_ImportTracksCsv", "Import tracks - Kelpmark csv",
                                    "Button_Import")
        for name, expected in CSV_SHOWN.items():
            if name != CSV_FLEET:
                self.choose(window, stem, CSV_FLEET)
                self.p.click_control(window, stem, "Button_PreView", timeout=JOB_S)
            self.choose(window, stem, name)
            mark = self.p.message_count(stem, "Edit_Message")
            self.p.click_control(window, stem, "Button_PreView", timeout=JOB_S)
            said = self.p.messages(stem, "Edit_Message")[0]
            said = next((said[n] for n in sorted(said) if n > mark), "")
            values = self.grid_values(stem)
            shown = (said,) + tuple(values.get("Cells[%d,%d]" % (VALUES, row), "") for row in CSV_ROWS)
            self.shot("csv-" + name[:-4], window)
            print("%s previewed: %r" % (name, shown))
            assert shown == expected, "%s shows %r, not %r" % (name, shown, expected)
        self.p.close(window)
        assert stored_points(self.root) == stored, "a preview changed the stored tracks"

    def csv_gap(self):
        """The log with refused lines between its two samples imported: the message line names
        the lines, and the stored track holds the two samples as two points, at their own times
        (the zone's whole hours apart from UTC keep 10:00:00 a whole hour) and places."""
        self.csv_import(CSV_GAP, "csv-gap", GAP_SAID, GAP_DAY, GAP_SAMPLES)

    def csv_mixed(self):
        """The log with a line written with ";" among other refused lines imported: one note names
        every refused line with its reason, and the track holds the good lines' points."""
        self.csv_import(CSV_MIXED, "csv-mixed", MIXED_SAID, MIXED_DAY, MIXED_SAMPLES)

    def csv_import(self, name, shot, expected, day, samples):
        """The CSV log name imported: the message line says expected, and the one track stored of
        day holds samples (seconds after the first, lat, lon) as its points, the first at a whole
        hour (the zone's whole hours apart from UTC keep 10:00:00 one)."""
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_ImportTracksCsv", "Import tracks - Kelpmark csv",
                                    "Button_Import")
        self.choose(window, stem, name)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)
        said = self.p.wait_message(stem, "Edit_Message", "the import of " + name, after=mark, timeout=JOB_S)
        self.shot(shot, window)
        self.p.close(window)
        tracks = stored_times_and_places(self.root, day)
        print("%s imported: %r; stored %s" % (name, said, tracks))
        assert said == expected, "the import of %s says %r, not %r" % (name, said, expected)
        assert len(tracks) == 1, "%s gave %d tracks: %s" % (name, len(tracks), tracks)
        points = tracks[0]
        assert len(points) == len(samples), "%s is stored as %d points: %s" % (name, len(points), points)
        first = points[0][0]
        assert abs(first - round(first / 3600) * 3600) < 0.001, "the first point is at %.3f s of the day" % first
        for (time, lat, lon), (second, lat_deg, lon_deg) in zip(points, samples):
            assert abs(time - first - second) < 0.001, "a point at %.3f s, not %d s after the first" % (time - first, second)
            assert abs(lat - lat_deg * 60) < 1e-3 and abs(lon - lon_deg * 60) < 1e-3, \
                "a point at %s, not %s" % ((lat / 60, lon / 60), (lat_deg, lon_deg))

    def csv_fleet_twice(self):
        """The fleet log, whose boats 3 and 7 logged the same places, imported twice: a track of
        each boat, neither taken for the other's. The boats stay at one place: a speed of 0 and
        no heading (a way of no length has none)."""
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_ImportTracksCsv", "Import tracks - Kelpmark csv",
                                    "Button_Import")
        for _ in range(2):
            self.choose(window, stem, CSV_FLEET)
            self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)
            boats = sorted(stored_boat_numbers(self.root, FLEET_PLACE))
            print("boats stored at the fleet's place:", boats)
            assert boats == [3, 7], "the fleet's tracks are of boats %s" % boats
        ways = set(stored_ways(self.root, FLEET_PLACE))
        print("speeds and headings stored at the fleet's place:", ways)
        # A track's last point has no way ahead of it: neither speed nor heading.
        assert ways == {(0.0, NOT_AVAILABLE), (NOT_AVAILABLE, NOT_AVAILABLE)}, \
            "boats at rest have the ways %s" % ways
        self.shot("csv-fleet-twice", window)
        self.p.close(window)


def stored_times_and_places(root, day):
    """[(seconds of the day, lat, lon in minutes of arc)] of each stored track of day
    ("dd.mm.yyyy")."""
    folder = os.path.join(root, "DataTracks")
    tracks = []
    for name, (stored_day, _) in stored_days(root).items():
        if stored_day != day:
            continue
        data = open(os.path.join(folder, name[:-4] + ".trd"), "rb").read()
        tracks.append([(struct.unpack_from("<d", data, at)[0] * 86400,) + struct.unpack_from("<ff", data, at + 8)[::-1]
                       for at in range(0, len(data), RECORD)])
    return tracks


def stored_boat_numbers(root, place):
    """The boat number of each stored track all of whose points lie at place (lat, lon degrees)."""
    folder = os.path.join(root, "DataTracks")
    boats = []
    for name, points in stored_points(root).items():
        if points and same_points(points, [place] * len(points)):
            lines = open(os.path.join(folder, name[:-4] + ".txt")).read().splitlines()
            boats.append(int(lines[BOAT_NO_LINE]))
    return boats


def stored_ways(root, place):
    """(speed, heading) of each point of the stored tracks all of whose points lie at place."""
    folder = os.path.join(root, "DataTracks")
    ways = []
    for name, points in stored_points(root).items():
        if points and same_points(points, [place] * len(points)):
            data = open(os.path.join(folder, name), "rb").read()
            ways += [struct.unpack_from("<ff", data, at + 16) for at in range(0, len(data), RECORD)]
    return ways


NOT_AVAILABLE = float(xsession.NOT_MEASURED)
BOAT_NO_LINE = 8  # of a track's parameter file
FLEET_PLACE = (55.17, 10.30)


def steps(tracks):
    for step in xsession.interactions((tracks.two_boats, tracks.cut_window, tracks.show_box_under_a_cut,
                                       tracks.preview_cells, tracks.broken, tracks.pole,
                                       tracks.midnight, tracks.across_midnight, tracks.manager_day,
                                       tracks.old_files, tracks.csv_logs, tracks.csv_fleet_twice,
                                       tracks.csv_gap, tracks.csv_mixed, tracks.year_end, tracks.year_1990,
                                       tracks.one_line, tracks.last_seconds_before_midnight)):
        step()


def second_run(tracks):
    """Boat A imported alone on a fresh data folder: its track has other random digits."""
    print("interaction: second_run", flush=True)
    tracks.import_file(BOAT_FILES[0], "second-run")
    name = tracks.boats_stored(1)[0]
    first = tracks.seen["boat A"]
    print("boat A's point file: %s in the first run, %s in the second" % (first, name))
    assert random_digits(name) != random_digits(first), "both runs drew the name %s" % name
    tracks.seen["second root"] = tracks.root


def write_damaged_track(stored_root, root):
    """The tracks of stored_root's "DataTracks" in root's, each point file's second record's time
    set to 7.0 (a week, no time of day); gives the point files' names."""
    source, folder = os.path.join(stored_root, "DataTracks"), os.path.join(root, "DataTracks")
    os.makedirs(folder, exist_ok=True)
    damaged = []
    for name in sorted(os.listdir(source)):
        data = bytearray(open(os.path.join(source, name), "rb").read())
        if name.endswith(".trd"):
            data[RECORD:RECORD + 8] = struct.pack("<d", 7.0)
            damaged.append(name)
        open(os.path.join(folder, name), "wb").write(bytes(data))
    return damaged


def damaged_run(tracks, damaged):
    """The damaged track's file and record are named in the message line once the start is done."""
    print("interaction: damaged_run", flush=True)
    expected = "%s is damaged: record 2: time 7 is no time of day" % damaged[0]
    tracks.p.wait_idle()
    shown = tracks.p.values(MAIN).get(("Edit_Routing", "Text"))
    tracks.shot("damaged")
    assert shown == expected, "the message line says %r, not %r" % (shown, expected)


# A track stored with its fixes out of time order, as a logger or an older import wrote them:
# local 12:02, 12:04, 12:03, 12:05 on 15.06.2024, speeds 4.1 to 4.4 kts and headings ten times
# them, each fix a little further north by its time.
DISORDERED = "Havnholm2024Jun1500012345678"
DISORDERED_FIXES = ((12, 2, 4.1), (12, 4, 4.2), (12, 3, 4.3), (12, 5, 4.4))
# Shown times typed ("hhmm" and the time-shift buttons) and the fix the boat then stands on: the
# last one at or before the time, in time order.
DISORDERED_SHOWN = (("1203", ("Button_PS30",), "12:03:30", 4.3), ("1204", ("Button_PS30",), "12:04:30", 4.2))


def disordered_bytes():
    """The point file of the disordered track: 96-byte records, the time of day, longitude and
    latitude in minutes, then speed, heading, eight values not available and ten extra values."""
    records = b""
    for hour, minute, speed in DISORDERED_FIXES:
        time = (hour * 3600 + minute * 60) / 86400
        lat, lon = 55.165 * 60 + 0.1 * (minute - 2), 10.295 * 60
        values = (speed, speed * 10) + (NOT_AVAILABLE,) * 8 + (0.0,) * 10
        records += struct.pack("<dff20f", time, lon, lat, *values)
    return records


def write_disordered_track(root):
    """The disordered track's parameter file (22 lines: shown, its day, first and last time, sail
    number, class, helm, colour, boat number, ten empty names, three packed lists) and point file
    in root's "DataTracks"."""
    folder = os.path.join(root, "DataTracks")
    os.makedirs(folder, exist_ok=True)
    lines = ["-1", "15.06.2024", "12.02.00", "12.05.00", "GER 7", "J70", "Ola", "0", "0"] + [""] * 10 + ["  0" * 10] * 3
    open(os.path.join(folder, DISORDERED + ".txt"), "w").write("\n".join(lines) + "\n")
    open(os.path.join(folder, DISORDERED + ".trd"), "wb").write(disordered_bytes())


def disordered_run(tracks):
    """The left instrument panel on the disordered track shows, at each shown time, the fix of
    that time in time order (it showed the 12:03 fix at 12:04:30 and the 12:02 fix at 12:03:30);
    the point file is left as it was written."""
    print("interaction: disordered_run", flush=True)
    tracks.show_day("15062024")
    assert tracks.panel_tracks() == 1, "the panel lists no single track on 15.06.2024"
    for hhmm, buttons, time, speed in DISORDERED_SHOWN:
        tracks.show_time(hhmm, *buttons)
        assert "Local time " + time in tracks.title(), tracks.title()
        panel = tracks.panel_on(PANEL_BOATS)
        tracks.shot("disordered-" + hhmm)
        print("at %s the panel shows %s" % (time, panel))
        expected = {"SOW": "%.1f" % speed, "HDG": "%.1f" % (speed * 10)}
        assert panel == expected, "at %s the panel shows %s, not the fix %s" % (time, panel, expected)
    stored = open(os.path.join(tracks.root, "DataTracks", DISORDERED + ".trd"), "rb").read()
    assert stored == disordered_bytes(), "the point file was written again"


def main(program, sample, work):
    seen = {}
    xsession.run_on_sample(program, sample, work, write_files,
                           lambda runner, window, root: steps(Tracks(runner, window, root, work, seen)))
    again = work + "-second"
    xsession.run_on_sample(program, sample, again, write_files,
                           lambda runner, window, root: second_run(Tracks(runner, window, root, again, seen)))
    damaged, third = [], work + "-damaged"
    xsession.run_on_sample(program, sample, third,
                           lambda root: damaged.extend(write_damaged_track(seen["second root"], root)),
                           lambda runner, window, root: damaged_run(Tracks(runner, window, root, third, seen),
                                                                    damaged))
    disordered = work + "-disordered"
    xsession.run_on_sample(program, sample, disordered, write_disordered_track,
                           lambda runner, window, root: disordered_run(Tracks(runner, window, root, disordered, seen)))


if __name__ == "__main__":
    main(*sys.argv[1:4])
