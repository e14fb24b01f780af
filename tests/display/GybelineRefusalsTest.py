"""Refusals and partial reads a new user meets on the real Gybeline window (1440x900), each of
which once said nothing: a GRIB wind file cut short and a text file named ".grb" previewed and
applied after the sample's file (the "GRIB data" row still names the sample's file as applied), a
tidal-model file cut short applied after a whole one (the "Model data" row still names the whole
one, whose rows stay in the preview),
a polar file of garbage lines picked in boat 1's polar box, GPX tracks with unreadable points
and with points without a time of their own (a track across UTC midnight, one local day, is kept
whole), NMEA 0183 logs without
the sentences a wind record is made of, a tide table cut short, "Export wind" with nothing stored,
a course file cut off inside its positions loaded in the course dialog, and a print interval
past the print manager's choices (kept as stored until the user picks one). Each says what
happened and why in its dialog's message line (or the chart's title, or the routing line), as the
dialog's values file shows it; every file of the data root is byte for byte what it was (but the
settings that quitting writes, whose course stays the chart's own), and no file is added but the
one track imported. Started again, the program still gives boat 1 the polar it had before the
refused one was picked.

The data root has no coach-boat list, as a new user's has none: course areas, boundaries and a
wind pattern saved under new names say that no owner key names their files, and write none.

Usage: GybelineRefusalsTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import os
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import MAIN, centre, wait_for  # noqa: E402
from GybelineBadInputTest import SETTINGS_FILES, Journeys, file_digests, nmea  # noqa: E402
from GybelineCourseEdgesTest import give_item_a_size  # noqa: E402
from GybelineJourneyTest import BOAT_1_POLAR  # noqa: E402
from GybelineResultsTest import grib_times  # noqa: E402

CUT_GRIB = "ACUT.grb"
TEXT_GRIB = "BTEXT.grb"
SAMPLE_GRIB = "Havnholm_20240615.grb"
# The course file of the sample chart's simple beat/run layout (course type 3), holding the
# chart's own course as "RACE" of the user "XXX", cut off inside its positions.
COURSES = os.path.join("Courses", "Havnholm_3.crs")
COURSE_LISTED = "RACE_XXX"  # the cut file's course, as the dialog lists it
COURSE_LAYOUT = "[SIMPLE BEAT/RUN]"
SETTINGS = os.path.join("Maps", "Havnholm.mst")
CUT_GRIB_BYTES = 900       # inside the sample's sixth message (grib_ls: bytes 840 to 1007)
MODEL = "Havnholm.mdl"     # a tidal atlas of the sample chart
CUT_MODEL = "Cut.mdl"      # the same cut inside its points
GARBAGE_POLAR = "Aground00000000000.ORC"  # entry 1 of the polar box, after the empty choice
TIDES = os.path.join("Tides", "Havnholm_2024.tid")
TIDE_BYTES = 2000          # the header, then slots of five bytes up to a day in April
# The GPX files in the order of the import dialog's list.
GPX_FILES = ("broken.gpx", "midnight.gpx", "untimed.gpx")
NMEA_FILES = ("nozda.nmea", "rmc.nmea")
# A device's track near the course across UTC midnight, one point a second.
MIDNIGHT_START = datetime.datetime(2024, 6, 15, 23, 49, 13)
MIDNIGHT_POINTS = 1300
# The named data sets saved under new names: how each dialog opens, its caption, the name typed
# and the words of its file.
DATA_SETS = (("Expander_Course", "SpeedButton_CourseAreas", "Course areas", "BAY", "course area"),
             ("Expander_Course", "SpeedButton_Boundaries", "Boundaries editor", "REEF", "boundary"),
             ("MenuItem_Wind", "MenuItem_WindPatternsTime", "Wind patterns editor", "GUST",
              "wind pattern"))
# The print manager's choices with a series interval of 9, past the four its box offers.
PRINT_MANAGER = "PrintManager.ini"
PRINT_FRONT = "[SETTINGS]\n15.06.2024\n12:00:00\n14:00:00\n16:00:00\n"
PRINT_CHOICES = PRINT_FRONT + "9\n-1\n0\n0\n-1\n0\n-1\n-1\n0\n0\n"
INTERVAL_NAMED = ('PrintManager.ini [SETTINGS] line 5 (Interval): 9 is no choice of 0 to 3; '
                  '3 ("60 min") is used')
NEEDS = ("a record needs ZDA (date and time), MWD (true wind) and GLL or GGA (position); "
         "the file has ")


def gpx(points):
    """A GPX file of one track segment; points are the lines between its opening and closing
    lines (the first point is on line 4)."""
    return ('<?xml version="1.0"?>\n<gpx version="1.1">\n<trk><trkseg>\n' + "".join(points) +
            "</trkseg>\n</trk>\n</gpx>\n")


def point(k, time):
    """Point k of a track by the course, one point a line; time None: no time element."""
    inner = "" if time is None else "<time>%s</time>" % time.strftime("%Y-%m-%dT%H:%M:%SZ")
    return '<trkpt lat="%.5f" lon="%.5f">%s</trkpt>\n' % (55.16 + k * 1e-5, 10.30, inner)


def course_layout(root):
    """The three lines of the chart settings' simple beat/run course: the packed record, the way
    points and the positions of the marks."""
    lines = open(os.path.join(root, SETTINGS)).read().split("\n")
    at = lines.index(COURSE_LAYOUT) + 1
    return lines[at:at + 3]


def model_bytes():
    """A tidal atlas over the sample chart as its maker writes it (little-endian 32-bit integers,
    minutes of arc in thousandths): one field an hour, one sub-area of 5 x 5 points 10' apart
    east and 5' north, every vector 1 knot."""
    def ints(*values):
        return struct.pack("<%di" % len(values), *values)

    def minutes(lon, lat):
        return ints(lon * 1000, lat * 1000)
    points = [(600 + 10 * i, 3300 + 5 * j, i, j) for i in range(5) for j in range(5)]
    out = ints(1, 60) + minutes(600, 3300) + minutes(640, 3320) + ints(1)
    out += minutes(600, 3300) + minutes(10, 5) + ints(5, 5, len(points))
    for lon, lat, i, j in points:
        out += minutes(lon, lat) + ints(i, j)
    for field in range(13):
        out += ints(*[field * 10 * 1000000 + 100 * 1000] * len(points))
    return out + ints(4) + minutes(600, 3300) + minutes(600, 3320) + minutes(640, 3320) + \
        minutes(640, 3300)


def write_files(root):
    """The refused and partly read files, next to the sample's good ones; gives what each GPX
    message must say, worked out from the points written."""
    grib = open(os.path.join(root, "GRIBWind", SAMPLE_GRIB), "rb").read()
    open(os.path.join(root, "GRIBWind", CUT_GRIB), "wb").write(grib[:CUT_GRIB_BYTES])
    open(os.path.join(root, "GRIBWind", TEXT_GRIB), "w").write("this is a text file, no wind\n")
    os.makedirs(os.path.join(root, "Models"))
    model = model_bytes()
    open(os.path.join(root, "Models", MODEL), "wb").write(model)
    open(os.path.join(root, "Models", CUT_MODEL), "wb").write(model[:300])
    open(os.path.join(root, "Polars", GARBAGE_POLAR), "w").write(
        "Wind Velocity 6 kts 8 kts\nthis is no polar table\nBeat 1 2 3\n")
    tides = open(os.path.join(root, TIDES), "rb").read()
    open(os.path.join(root, TIDES), "wb").write(tides[:TIDE_BYTES])
    # The table's header: the year and the port as length-prefixed texts, two 4-byte ranges;
    # then 31 days of four slots a month: the day of the last slot left is the table's end.
    header = 1 + tides[0] + 1 + tides[1 + tides[0]] + 8
    last = (TIDE_BYTES - header) // 5 - 1
    tide_note = "Havnholm_2024.tid cut after %02d.%02d." % (last % 124 // 4 + 1, last // 124 + 1)
    # The header on line 1, the record and the way points on lines 2 and 3, then the positions
    # cut off 100 characters into line 4.
    record, way_points, positions = course_layout(root)
    os.makedirs(os.path.join(root, "Courses"), exist_ok=True)
    with open(os.path.join(root, COURSES), "w", newline="") as course:
        course.write("[RACE_XXX]\n%s\n%s\n%s" % (record, way_points, positions[:100]))
    folder = os.path.join(root, "ImportTracks")
    os.makedirs(folder, exist_ok=True)
    noon = datetime.datetime(2024, 6, 15, 12, 0, 0)
    second = datetime.timedelta(seconds=1)
    # Two unreadable points of twenty: no longitude on lines 9 and 16.
    broken = [point(k, noon + k * second).replace(' lon="10.30000"', "") if k in (5, 12)
              else point(k, noon + k * second) for k in range(20)]
    open(os.path.join(folder, GPX_FILES[0]), "w").write(gpx(broken))
    times = [MIDNIGHT_START + k * second for k in range(MIDNIGHT_POINTS)]
    open(os.path.join(folder, GPX_FILES[1]), "w").write(
        gpx(point(k, t) for k, t in enumerate(times)))
    # Untimed points: one in the middle (it once took the next point's time) and the last two.
    untimed = [point(k, None if k in (4, 8, 9) else noon + k * second) for k in range(10)]
    open(os.path.join(folder, GPX_FILES[2]), "w").write(gpx(untimed))
    os.makedirs(os.path.join(root, "ImportWind"), exist_ok=True)
    with open(os.path.join(root, "ImportWind", NMEA_FILES[0]), "w", newline="") as log:
        for s in range(3):
            log.write(nmea("GPGGA,12000%d.00,5510.000,N,01018.000,E,1,08,1.0,5.0,M,40.0,M,,"
                           % s, False))
            log.write(nmea("WIMWD,270.0,T,268.0,M,12.5,N,6.4,M", False))
            log.write(nmea("WIMWV,45.0,R,12.0,N,A", False))
    with open(os.path.join(root, "ImportWind", NMEA_FILES[1]), "w", newline="") as log:
        for s in range(3):
            log.write(nmea("GPRMC,12000%d.00,A,5510.000,N,01018.000,E,5.0,90.0,150624,,," % s,
                           False))
            log.write(nmea("WIMWV,45.0,R,12.0,N,A", False))
    return {
        GPX_FILES[0]: ("broken.gpx: 2 of 20 points left out: 2 with an unreadable lat or lon "
                       "(lines 9, 16)", ""),
        GPX_FILES[1]: None,  # nothing left out: 01:49 to 02:10 local time of one day
        GPX_FILES[2]: ("untimed.gpx: 3 of 10 points left out: 3 without a time of their own "
                       "(lines 8, 12-13)", ""),
        "kept": MIDNIGHT_POINTS,
        "tides": tide_note,
        "course": "Error loading course data: Havnholm_3.crs line 4: the file is cut off inside "
                  "this line",
    }


def gpsbabel_points(path):
    """How many timed points of the GPX file gpsbabel reads, or None without gpsbabel."""
    if shutil.which("gpsbabel") is None:
        return None
    rows = subprocess.run(["gpsbabel", "-t", "-i", "gpx", "-f", path, "-o", "unicsv,utc=0", "-F",
                           "-"], capture_output=True, text=True, check=True).stdout.splitlines()
    date = rows[0].split(",").index("Date")
    return sum(1 for row in rows[1:] if row.split(",")[date])


class Refusals(Journeys):
    def line(self, stem, control, what, start, end="", after=0):
        """The text control shows a message after message number after that starts (and ends)
        as told (a job may show others before it: a report, then its refusal)."""
        text = self.p.wait_message(stem, control, what, lambda said: said.startswith(start) and said.endswith(end),
                                   after, xsession.JOB_S)
        print("%s: %s" % (what, text))
        assert text.startswith(start) and text.endswith(end), \
            "%s: %r, expected %r ... %r" % (what, text, start, end)
        return text

    def tides(self):
        """The chart's title says why it shows no tide."""
        title = self.p.values(MAIN)[("Expander_Map", "Text")]
        print("chart title:", title)
        assert title.endswith(" - " + self.messages["tides"]), title

    def grib_data(self, stem, what):
        """The preview's "GRIB data" row names the sample's file as the one applied, and its "GMT
        to" row shows that file's last field (eccodes), not the end of a refused file."""
        values = self.p.values(stem)
        shown = values.get(("TMSFMXGrid_PreView", "Cells[1,11]"))
        last = values.get(("TMSFMXGrid_PreView", "Cells[1,7]"))
        print("GRIB data after %s: %s, GMT to %s" % (what, shown, last))
        assert shown == "Applied: " + SAMPLE_GRIB, "GRIB data after %s: %r" % (what, shown)
        expected = grib_times(self.root)[1].strftime("%d.%m.%Y %H:%M")
        assert last == expected, "GMT to after %s: %r, not %r" % (what, last, expected)

    def grib(self):
        """The sample's file applied, then the cut file and the text file, previewed and applied:
        each says why, and the sample's file stays the one applied."""
        dialog, stem = self.by_button("Expander_Wind", "SpeedButton_GRIBWind", "GRIB wind", "Button_Preview")
        self.click_row(dialog, stem, "ListBox_List", SAMPLE_GRIB)
        self.wait_job(dialog, stem, "Button_Apply")
        self.grib_data(stem, "the sample's file applied")
        cut = "GRIB message 6: the file is cut: it ends at byte %d, inside this message of 168 " \
              "bytes from byte 840; reading stopped" % CUT_GRIB_BYTES
        text = "BTEXT.grb holds no GRIB message"
        # Each file's pictures are numbered as the list shows the files.
        for row, name, button, start in ((0, CUT_GRIB, "Button_Preview", cut),
                                         (0, CUT_GRIB, "Button_Apply", "GRIB loading error: " + cut),
                                         (1, TEXT_GRIB, "Button_Preview", text),
                                         (1, TEXT_GRIB, "Button_Apply", "No GRIB wind data found: " + text)):
            mark = self.p.message_count(stem, "Edit_Message")
            self.click_row(dialog, stem, "ListBox_List", name)
            self.wait_job(dialog, stem, button)
            what = "%s of %s" % (button, name)
            self.line(stem, "Edit_Message", what, start, after=mark)
            if button == "Button_Apply":
                self.grib_data(stem, what)
            self.shot("grib-%d-%s" % (row, button), dialog)
        self.close(dialog)

    def model_data(self, stem, what):
        """The preview's rows; its "Model data" row names the whole atlas as the one applied."""
        values = self.p.values(stem)
        rows = [values.get(("TMSFMXGrid_PreView", "Cells[1,%d]" % row)) for row in range(6)]
        print("model preview after %s: %s" % (what, rows))
        assert rows[5] == "Applied: " + MODEL, "Model data after %s: %r" % (what, rows[5])
        assert rows[3:5] == ["9260 m", "60 min"], "the atlas's 5' rows an hour apart after %s: %r" \
            % (what, rows[3:5])
        return rows

    def model(self):
        """The whole atlas applied, then the cut one: it says why, and the whole one stays
        applied, its rows in the preview."""
        dialog, stem = self.by_button("Expander_Current", "SpeedButton_ModelCurrent", "Model currents",
                                      "Button_Apply")
        self.click_row(dialog, stem, "ListBox_List", MODEL)
        self.wait_job(dialog, stem, "Button_Apply")
        applied = self.model_data(stem, "the whole atlas applied")
        mark = self.p.message_count(stem, "Edit_Message")
        self.click_row(dialog, stem, "ListBox_List", CUT_MODEL)
        self.wait_job(dialog, stem, "Button_Apply")
        self.line(stem, "Edit_Message", "the cut atlas applied", "Model loading error", after=mark)
        assert self.model_data(stem, "the cut atlas applied") == applied
        self.shot("model", dialog)
        self.close(dialog)

    def polar(self):
        """The garbage polar picked: the routing line says why, the box shows the boat's polar."""
        mark = self.p.message_count(MAIN, "Edit_Routing")
        self.pick_boat_polar(1)
        self.line(MAIN, "Edit_Routing", "the garbage polar picked",
                  GARBAGE_POLAR + ": line 2 begins with no label", "; the boat keeps its polar", mark)
        self.shot("polar")
        self.polar_shown()

    def polar_shown(self):
        """Boat 1's polar box shows the sample's polar of boat 1."""
        shown = self.p.values(MAIN).get(("ComboBox_PolarsORC", "Text"))
        assert shown == BOAT_1_POLAR, "boat 1's polar box shows %r, not %r" % (shown, BOAT_1_POLAR)

    def tracks(self):
        """The three GPX files: each message counts and names what was left out (the track across
        midnight leaves nothing out)."""
        dialog, stem = self.by_menu("MenuItem_Tracks", "MenuItem_ImportTracksGpx", "Import tracks - gpx",
                                    "Button_Import")
        for name in GPX_FILES:
            mark = self.p.message_count(stem, "Edit_Message")
            self.click_row(dialog, stem, "ListBox_ListFiles", name)
            # The track across midnight is imported: it is the one file the test lets be added.
            self.wait_job(dialog, stem,
                          "Button_Import" if name == GPX_FILES[1] else "Button_PreView")
            if self.messages[name] is not None:
                text = self.line(stem, "Edit_Message", name, *self.messages[name], after=mark)
            self.shot(name, dialog)
        self.refusal_stays(dialog, stem, text)
        self.close(dialog)

    def refusal_stays(self, dialog, stem, text):
        """The refusal text shown last in the dialog's message line stays past a notice's time
        while the user does nothing in the dialog, shows whole in the line's hint (wrapped within
        the window) and goes once the user acts in the dialog: a Tab on, where a press in the line
        to read it is no act."""
        kept, (number, _) = self.p.messages(stem, "Edit_Message")
        assert kept.get(number) == text, "the newest message is %r, not %r" % (kept.get(number), text)
        xsession.wait_for("the refusal kept past a notice's time",
                          lambda: self.p.messages(stem, "Edit_Message")[1] == (number, "held"),
                          xsession.IDLE_S, 0.05, lambda: self.p.messages(stem, "Edit_Message"))
        assert self.p.values(stem)[("Edit_Message", "Text")] == text, "the refusal left its line"
        line = self.p.control(stem, "Edit_Message", enabled=False)
        self.p.move(dialog, *centre(line))
        path = os.path.join(self.p.layouts, stem + ".values")
        # The hint shows after a pause on the program's own clock and stays while the pointer rests.
        xsession.wait_for("the refusal whole in the hint",
                          lambda: xsession.read_values(path).get(("Hint", "Text")) == text,
                          xsession.IDLE_S, 0.05, lambda: xsession.read_values(path).get(("Hint", "Text")))
        tip = self.p.control(stem, "Hint")
        width = self.session.geometry(dialog)[2]
        print("the refusal's hint: %s in a window %d wide" % (tip, width))
        assert 0 <= tip[0] and tip[2] <= width, "the hint %s runs past the window (%d wide)" % (tip, width)
        self.shot("refusal-hint", dialog)
        self.p.click(dialog, *centre(line), what="a press in the line")
        self.p.keys(dialog, "Tab")
        xsession.wait_for("the refusal cleared after the user acted",
                          lambda: self.p.messages(stem, "Edit_Message")[1] == (number, "cleared"),
                          xsession.IDLE_S, 0.05, lambda: self.p.messages(stem, "Edit_Message"))
        assert self.p.values(stem)[("Edit_Message", "Text")] == "", "the refusal stays after a press"

    def print_manager(self):
        """An interval of 9 in the print manager's file: named when the dialog shows, its box shows
        60 minutes, and Close after a change elsewhere keeps the 9 stored (it is named again at
        the next show). An interval picked in the box is stored and named no more."""
        path = os.path.join(self.root, PRINT_MANAGER)
        with open(path, "w") as out:
            out.write(PRINT_CHOICES)

        def opened():
            return self.by_menu("MenuItem_Printing", "MenuItem_PrintManager", "Print manager",
                                "ComboBox_TimeInterval")

        def closed(dialog, stem, interval, what):
            """Closes the dialog by its button; gives the file's text and the number of the last
            message the dialog showed (the next show's come after it)."""
            mark = self.p.message_count(stem, "Edit_Message")
            xsession.Session.close(self, dialog, stem)
            with open(path) as stored:
                text = stored.read()
            print("%s: %r" % (what, text))
            assert text.startswith(PRINT_FRONT + interval + "\n"), "%s: %r" % (what, text)
            return text, mark

        dialog, stem = opened()
        self.line(stem, "Edit_Message", "the interval of 9", INTERVAL_NAMED, INTERVAL_NAMED)
        assert self.p.values(stem)[("ComboBox_TimeInterval", "Text")] == "60 min"
        self.shot("print-manager-interval", dialog)
        self.p.click_control(dialog, stem, "CheckBox_PrintMarks")
        text, mark = closed(dialog, stem, "9", "closed after unticking the marks")
        assert text.split("\n")[12] == "0", "the marks were not stored unticked: %r" % text

        dialog, stem = opened()
        self.line(stem, "Edit_Message", "the interval of 9 again", INTERVAL_NAMED, INTERVAL_NAMED,
                  after=mark)
        self.p.click_control(dialog, stem, "ComboBox_TimeInterval")
        self.p.click_control(dialog, stem, "ComboBox_TimeInterval.1")
        assert self.p.values(stem)[("ComboBox_TimeInterval", "Text")] == "30 min"
        self.shot("print-manager-picked", dialog)
        _, mark = closed(dialog, stem, "1", "closed after picking 30 min")

        dialog, stem = opened()
        values = self.p.values(stem)
        assert values[("ComboBox_TimeInterval", "Text")] == "30 min"
        said = [text for number, text in self.p.messages(stem, "Edit_Message")[0].items()
                if number > mark]
        print("said at the show after the pick (after message %d): %r" % (mark, said))
        assert not any("Interval" in text for text in said), said
        # A refusal would stay in the line until the user acts.
        assert values[("Edit_Message", "Text")] == "", values[("Edit_Message", "Text")]
        self.shot("print-manager-mended", dialog)
        closed(dialog, stem, "1", "closed unchanged")

    def wind_logs(self):
        """The two NMEA logs imported: no record, and which sentences they lack."""
        dialog, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindNMEA", "Import wind NMEA", "Button_Import")
        lacks = ("no ZDA (it has GGA, MWD, MWV)", "no ZDA, no MWD, no GLL or GGA (it has MWV, RMC)")
        for name, lack in zip(NMEA_FILES, lacks):
            mark = self.p.message_count(stem, "Edit_Message")
            self.click_row(dialog, stem, "ListBox_ListFiles", name)
            self.wait_job(dialog, stem, "Button_Import")
            self.line(stem, "Edit_Message", name, name + ": no wind record: " + NEEDS + lack, after=mark)
            assert self.p.values(stem)[("Edit_CountData", "Text")] == "0"
            self.shot(name, dialog)
        self.close(dialog)

    def export(self):
        """"Export wind" with no measured wind stored says so."""
        dialog, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindExport", "Export wind", "Button_Export")
        self.p.click_control(dialog, stem, "Button_Export")
        self.line(stem, "Edit_Message", "export with nothing stored",
                  'Nothing to export: no file in "DataWind"')
        self.shot("export", dialog)
        self.close(dialog)

    def course(self):
        """The cut course loaded: the message names the file and the line (the files are checked
        at the end)."""
        dialog, stem = self.by_button("Expander_Course", "SpeedButton_Courses", "Courses",
                                      "ListBox_ListLocal")
        # The course as the chart's load laid it out and stored it: the refused course must not
        # replace it.
        self.course_before = course_layout(self.root)
        self.click_row(dialog, stem, "ListBox_ListLocal", COURSE_LISTED)
        self.p.click_control(dialog, stem, "Button_LoadLocal")
        self.line(stem, "Edit_Message", "the cut course loaded", self.messages["course"])
        self.shot("course", dialog)
        self.close(dialog)

    def data_sets(self):
        """Each named data set typed a new name and saved: no owner key names its file, and the
        message line says so (the files are checked at the end). The set not stored is still
        edited: Close asks "Save before close?", and No closes."""
        for opener, item, caption, name, kind in DATA_SETS:
            if opener.startswith("MenuItem_"):
                dialog, stem = self.by_menu(opener, item, caption, "Button_Save")
            else:
                dialog, stem = self.by_button(opener, item, caption, "Button_Save")
            edit = self.p.control(stem, "Edit_Name")
            self.p.click(dialog, *centre(edit), what="the name edit of " + caption)
            self.p.type_text(dialog, name.lower())
            assert self.p.values(stem)[("Edit_Name", "Text")] == name
            give_item_a_size(self.p, dialog, stem, caption)
            self.p.click_control(dialog, stem, "Button_Save", timeout=120)
            self.line(stem, "Edit_Message", caption + " saved as " + name,
                      "No owner key for the file name: no %s file written" % kind)
            self.shot(name, dialog)
            self.p.click_control(dialog, stem, "Button_Close")
            self.p.click_control(self.p.window("Confirm"), "Form_MessageBox", "Button_No", timeout=120)
            wait_for("the dialog to close", lambda: self.p.session.window_gone(dialog), xsession.IDLE_S, 0.05,
                     self.p.describe)


def first_run(refusals, messages, root):
    refusals.messages, refusals.root = messages, root
    for journey in (refusals.tides, refusals.grib, refusals.model, refusals.polar, refusals.tracks,
                    refusals.wind_logs, refusals.export, refusals.course, refusals.data_sets,
                    refusals.print_manager):
        print("journey:", journey.__name__)
        journey()
    return refusals.course_before


def main(program, sample, work):
    xsession.require_tools()
    documents, layouts, root = xsession.sample_documents(sample, work)
    # A new user's data root: no coach-boat list, so no owner key of their own.
    os.remove(os.path.join(root, "Coachboats.txt"))
    messages = write_files(root)
    babel = gpsbabel_points(os.path.join(root, "ImportTracks", GPX_FILES[1]))
    assert babel in (None, messages["kept"]), "gpsbabel reads %s points" % babel
    before = file_digests(root)
    course = []  # the chart's course as stored before the cut one was loaded

    def started(runner, window):
        course.append(first_run(Refusals(runner, window, work, "refusal"), messages, root))
    with xsession.XSession(1440, 900) as session:
        xsession.run_gybeline(session, program, documents, layouts, work, started)
        after = file_digests(root)

        def started_again(refusals):
            refusals.messages = messages
            refusals.press_main_button("Expander_Boat", "ComboBox_PolarsORC")  # the box shown
            refusals.polar_shown()
            refusals.tides()
        xsession.run_gybeline(session, program, documents, layouts, work,
                              lambda runner, window: started_again(Refusals(runner, window, work, "refusal")))
    changed = sorted(path for path, digest in before.items()
                     if after.get(path) != digest and path not in SETTINGS_FILES + (PRINT_MANAGER,))
    assert not changed, "files changed or lost: %s" % changed
    assert course_layout(root) == course[0], "the chart settings' course changed"
    data_folders = ("GRIBWind", "Models", "Polars", "Tides", "DataWind", "DataTracks",
                    "ImportTracks", "ImportWind", "Courses", "Wind", "Cloud", "ExportCsv")
    added = sorted(path for path in after
                   if path not in before and path.split(os.sep)[0] in data_folders)
    tracks = [path for path in added if path.startswith("DataTracks")]
    assert added == tracks and len(tracks) == 2, "files added: %s (only the track's two)" % added
    points = [path for path in tracks if path.endswith(".trd")]
    size = os.path.getsize(os.path.join(root, points[0]))
    print("the stored track: %s, %d bytes" % (points[0], size))
    # Point records of 96 bytes each: as many as the file has points.
    assert size == 96 * messages["kept"], \
        "the stored track has %d bytes, not %d points" % (size, messages["kept"])
    print("all %d files of the data root unchanged" % (len(before) - len(SETTINGS_FILES)))


if __name__ == "__main__":
    main(*sys.argv[1:4])
