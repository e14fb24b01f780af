"""Bad input on the real Gybeline window, as a coach meets it: a truncated GRIB file applied over a
good one, a polar file of garbage lines opened and applied in the ORC editor, an NMEA wind log whose
sentences have wrong check sums followed as the hot file, a GPX track with a broken point previewed
(and a sound one after it, which shows no message), a laid-out current file with directions of 404
and -30, a latitude of 95 and speeds of -0.5 and 12.5 imported (those lines named and left out, the
three sound ones stored), a wind log of 0 bytes imported (the file named, and that it has no line), a wind log in the
default Expedition hot folder imported (its bad lines named by what is wrong with each, its three sound ones stored), a boat-data log of 0 bytes and one of its header alone loaded with "Load data" (each named, as
its preview names it), and a timed wind pattern with a line that is no time opened in its editor. Each is refused with a
message in its dialog, the chart shows what it showed before, and every file of the data root is
byte for byte what it was (only the two settings files that quitting writes may differ). Last, a
good NMEA wind log imported by this new user (no coach-boat list) is stored under the default owner
key instead of being refused; then a boat-data log of a row of 1990 and one of 01.01.2100 by the
region's local day imported (both named, neither stored), an NMEA wind log of 1990 (named, not
stored), and one whose last cycle lies on 01.01.2100 by the region's local day (its line named, only
its cycle of 31.12.2099 stored); and the program started again shows the good GRIB wind applied before as boat 1's wind.
Then a boat-data log cut inside its last line, an NMEA wind log of sentences on one line, one cut
inside its last check sum, a track log with a line of empty cells and an NMEA wind log of sentences
lacking their values imported: each names the lines it leaves out and why, and stores its whole
lines exactly; and an NMEA wind log followed as the hot file while its logger writes a sentence:
the cycle is stored once the sentence is ended, and no line is named skipped.

Usage: GybelineBadInputTest.py <gybeline program> <sample data root> <work folder>"""
import hashlib
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN, differing_pixels, save, wait_for  # noqa: E402

GOOD_GRIB = "Havnholm_20240615.grb"
BROKEN_GRIB = "BROKEN.grb"
BROKEN_POLAR = "Aground00000000000.ORC"
BROKEN_POLAR_LISTED = "Aground"  # the editor lists a polar by its boat
BAD_NMEA = "badsums.nmea"
BROKEN_GPX = "broken.gpx"
GOOD_GPX = "sound.gpx"  # previewed after the broken one: its read has nothing to say
EMPTY_WIND_CSV = "empty.csv"  # a keyword-header wind log of 0 bytes
EMPTY_WIND_CSV_SAID = "empty.csv: the file has no line"
# A wind log in the Expedition hot folder the settings give by default (no log root: it is no
# "Log*" folder of one): its third line's direction is 404, its fifth line's wind 0 at 0 deg, its
# sixth line has a ";" between its date and time (its values a column off) and its seventh an empty
# latitude; each is named by what is wrong with it and left out (the last two were named as
# "incomplete, given again by a line below", which no line is); three are stored.
EXPEDITION_CSV = "race.csv"
# A day apart from the other wind imports, so that its day file holds its records alone.
EXPEDITION_TEXT = ("DD/MM/YY,HHMMSS,TWS,TWD,Lat,Lon\n16.06.2024,12:00:00,10.1,200,55.17,10.30\n"
                   "16.06.2024,12:00:10,10.2,404,55.17,10.30\n16.06.2024,12:00:20,10.3,202,55.17,10.30\n"
                   "16.06.2024,12:00:30,0,0,55.17,10.30\n16.06.2024;12:00:40,10.4,203,55.17,10.30\n"
                   "16.06.2024,12:00:50,10.5,204,,10.30\n16.06.2024,12:01:00,10.6,205,55.17,10.30\n")
EXPEDITION_SAID = ('4 lines skipped: 1 separated by ";" (line 6); 1 with a latitude or longitude missing (line 7); '
                   "1 with a direction outside 0 to 360 degrees (line 3); 1 with a speed and direction of 0 (line 5)")
EXPEDITION_SPEEDS = (10.1, 10.3, 10.6)  # knots, of the lines stored
EXPEDITION_WIND = os.path.join("DataWind", "Havnholm2024Jun1600000000000.mwd")
# Boat-data logs loaded with "Load data", in this order: one of its header line alone (its columns
# are proposed, which enables "Preview data"), then one of 0 bytes (refused, no header taken).
BOAT_DATA_SAID = {"headeronly.csv": "headeronly.csv: the file has no data line below its header",
                  "empty.csv": "empty.csv: the file has no line"}
BROKEN_PATTERN = os.path.join("Wind", "Broken00000000000.wtp")  # its event's second line
BROKEN_PATTERN_LISTED = "Broken"  # the editor lists a pattern by its name
GOOD_NMEA = "newuser.nmea"
# A current file in the layout set below: its second line's direction is 404, its fourth line's
# -30, its sixth line lies at 95 N, its seventh line's speed is -0.5 and its eighth line's 12.5,
# more than a stored record holds. Those are left out and named; the other three are stored, and
# their arrows lie in the chart's upper half, above the part the restarted chart's wind is
# compared in.
LAID_OUT_CURRENT = "edges.txt"
LAID_OUT_LAYOUT = ("[MEASUREMENTS]\n0;0;0;1;2;3;4;5;6;7;8\n0;0;0;0;0;0;0;0;0;0;0\n",
                   # separator ",", UTC, columns 0 to 7; "dd.mm.yyyy", two DMM positions, knots,
                   # direction "to", wind ranges "a to b" and "a..b"
                   "[MEASUREMENTS]\n1;0;0;1;2;3;4;5;6;7\n0;0;0;1;1;1;0;0;2;2\n")
LAID_OUT_FAULTS = {1: {"dir": "404"}, 3: {"dir": "-30"}, 5: {"lat": "95:10.300N"},
                   6: {"speed": "-0.5"}, 7: {"speed": "12.5"}}


def laid_out_line(k):
    cells = {"lat": "55:10.%03dN" % (200 + 20 * k), "lon": "010:17.%03dE" % (700 + 50 * k),
             "speed": "0.%d" % (5 + k), "dir": str(60 + 5 * k)}
    cells.update(LAID_OUT_FAULTS.get(k, {}))
    return "14.06.2024,10:2%d:05,%s,%s,%s,%s,10 to 15,30..50\n" % (
        k, cells["lat"], cells["lon"], cells["speed"], cells["dir"])


LAID_OUT_LINES = [laid_out_line(k) for k in range(8)]
LAID_OUT_KEPT = ("20240614102005", "20240614102205", "20240614102405")  # the UTC times stored
LAID_OUT_SAID = ("5 lines skipped: 1 with a position out of range (line 6); 2 with a direction outside 0 to "
                 "360 degrees (lines 2, 4); 2 with a speed out of range (lines 7-8)")
# The user's measured-current file: the chart's region and the default owner key.
NEW_USER_CURRENT = os.path.join("Measurements", "Havnholm00000000000.msr")
# The day file of the good log's wind: the chart's region, the day and the default owner key.
NEW_USER_WIND = os.path.join("DataWind", "Havnholm2024Jun1500000000000.mwd")
NEW_USER_WIND_SAID = ("2 lines skipped: 1 with a position out of range (line 9); 1 with a direction outside "
                      "0 to 360 degrees (line 5)")
# A day file of wind holds 4 bytes of index and 40 of record for each record.
WIND_RECORD_BYTES = 44
WIND_RECORD_SIZE = 40
WIND_SPEED_AT = 32  # the record's speed, a little-endian float
# Written by quitting: the shown time, the panels and the chart's settings.
SETTINGS_FILES = ("GybelineDefault.ini", os.path.join("Maps", "Havnholm.mst"))


def nmea(body, wrong):
    """An NMEA sentence with its check sum (the XOR of the characters between "$" and "*"),
    or with that sum plus one."""
    total = 0
    for c in body:
        total ^= ord(c)
    return "$%s*%02X\r\n" % (body, (total + 1) % 256 if wrong else total)


def write_bad_files(root):
    """The four damaged files, next to the sample's good ones."""
    grib = open(os.path.join(root, "GRIBWind", GOOD_GRIB), "rb").read()
    open(os.path.join(root, "GRIBWind", BROKEN_GRIB), "wb").write(grib[:len(grib) // 2])
    open(os.path.join(root, "Polars", BROKEN_POLAR), "w").write(
        "Wind Velocity 6 kts 8 kts\nthis is no polar table\n1;2;3\n")
    os.makedirs(os.path.join(root, "NMEA0183"), exist_ok=True)
    with open(os.path.join(root, "NMEA0183", BAD_NMEA), "w", newline="") as log:
        log.write("log started\r\n")  # a logger's own first line: no sentence, passed over
        for second in range(3):
            log.write(nmea("GPZDA,12000%d.00,15,06,2024,00,00" % second, True))
            log.write(nmea("WIMWD,270.0,T,268.0,M,12.5,N,6.4,M", True))
            log.write(nmea("GPGLL,5530.000,N,00945.000,E,12000%d.00,A,A" % second, True))
    os.makedirs(os.path.join(root, "ImportWind"), exist_ok=True)
    with open(os.path.join(root, "ImportWind", GOOD_NMEA), "w", newline="") as log:
        log.write(nmea("GPZDA,120000.00,15,06,2024,00,00", False))
        log.write(nmea("WIMWD,270.0,T,268.0,M,12.5,N,6.4,M", False))
        log.write(nmea("GPGLL,5510.000,N,01018.000,E,120000.00,A,A", False))  # by the course
        # A direction past a turn, then a latitude past the pole: neither is stored, and the
        # sentence at fault is named by its line.
        log.write(nmea("GPZDA,120001.00,15,06,2024,00,00", False))
        log.write(nmea("WIMWD,404.0,T,268.0,M,12.5,N,6.4,M", False))
        log.write(nmea("GPGLL,5510.000,N,01018.000,E,120001.00,A,A", False))
        log.write(nmea("GPZDA,120002.00,15,06,2024,00,00", False))
        log.write(nmea("WIMWD,270.0,T,268.0,M,12.5,N,6.4,M", False))
        log.write(nmea("GPGLL,9510.000,N,01018.000,E,120002.00,A,A", False))
    os.makedirs(os.path.join(root, "ImportTracks"), exist_ok=True)
    points = "".join('<trkpt lat="55.5"%s><time>2024-06-15T12:0%d:00Z</time></trkpt>\n'
                     % ("" if minute == 2 else ' lon="9.75"', minute) for minute in range(5))
    # Twelve lines; the point on line 6 has no longitude, the one on line 9 the time of a clock
    # never set (the calendar's zero): stored, it would be a track of 30.12.1899.
    unset_clock = '<trkpt lat="55.5" lon="9.75"><time>1899-12-30T00:00:00Z</time></trkpt>\n'
    open(os.path.join(root, "ImportTracks", BROKEN_GPX), "w").write(
        '<?xml version="1.0"?>\n<gpx version="1.1">\n<trk><trkseg>\n' + points + unset_clock +
        "</trkseg>\n</trk>\n</gpx>\n")
    open(os.path.join(root, "ImportTracks", GOOD_GPX), "w").write(
        '<?xml version="1.0"?>\n<gpx version="1.1">\n<trk><trkseg>\n' +
        points.replace('lat="55.5">', 'lat="55.5" lon="9.75">') + "</trkseg>\n</trk>\n</gpx>\n")
    open(os.path.join(root, "ImportWind", EMPTY_WIND_CSV), "w").close()
    os.makedirs(os.path.join(root, "Expedition"), exist_ok=True)
    open(os.path.join(root, "Expedition", EXPEDITION_CSV), "w").write(EXPEDITION_TEXT)
    os.makedirs(os.path.join(root, "ImportBoatdata"), exist_ok=True)
    open(os.path.join(root, "ImportBoatdata", "empty.csv"), "w").close()
    open(os.path.join(root, "ImportBoatdata", "headeronly.csv"), "w").write("UTC,LAT,LON,BSP,HDG\n")
    os.makedirs(os.path.join(root, "Wind"), exist_ok=True)
    open(os.path.join(root, BROKEN_PATTERN), "w").write("[E-1]\n-1\nnoon\n")
    settings = os.path.join(root, "GybelineDefault.ini")
    text = open(settings, encoding="utf-8").read()
    assert LAID_OUT_LAYOUT[0] in text, "the sample's settings hold no current layout to replace"
    open(settings, "w", encoding="utf-8").write(text.replace(*LAID_OUT_LAYOUT))
    os.makedirs(os.path.join(root, "ImportCurrent"), exist_ok=True)
    open(os.path.join(root, "ImportCurrent", LAID_OUT_CURRENT), "w").write("".join(LAID_OUT_LINES))


def wind_speeds(path):
    """The speeds (knots, to 0.01) of a day file's wind records, in the file's order: its n check
    sums come first, then the n records, each with its speed as a float 32 bytes in."""
    data = open(path, "rb").read()
    count = len(data) // WIND_RECORD_BYTES
    first = 4 * count
    return tuple(round(struct.unpack_from("<f", data, first + WIND_RECORD_SIZE * k + WIND_SPEED_AT)[0], 2)
                 for k in range(count))


def file_digests(root):
    """{path below root: SHA-256 of its bytes} of every file of the data root."""
    digests = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            digests[os.path.relpath(path, root)] = hashlib.sha256(open(path, "rb").read()).hexdigest()
    return digests


class Journeys(xsession.Session):
    def __init__(self, program, window, work, prefix="badinput"):
        super().__init__(program, window, work, prefix)
        self.session = program.session

    def press_main_button(self, expander, button):
        self.main_button(expander, button)
        self.p.click_control(self.window, MAIN, button)

    def open_menu(self, menu, item):
        self.p.open_menu(self.window, MAIN, menu, item)

    def click_row(self, dialog, stem, listbox, text):
        self.p.click_row(dialog, stem, listbox, text, timeout=JOB_S)

    def wait_job(self, dialog, stem, button):
        """Presses button and waits until the job it starts has ended."""
        self.p.click_control(dialog, stem, button, timeout=JOB_S)

    def close(self, dialog):
        self.p.close(dialog)

    def message(self, stem, control, what, after=0):
        """The text of the first message the text control shows after message number after (from
        the program's record of its messages: a message line clears itself 3 s after a notice)."""
        return self.p.wait_message(stem, control, what, after=after, timeout=JOB_S)

    def expect_message(self, dialog, stem, name, what, after=0):
        """The dialog's message line shows a text; the screenshot taken then is kept."""
        text = self.message(stem, "Edit_Message", what, after)
        print("%s: %s" % (what, text))
        save(self.session.screenshot(dialog), os.path.join(self.work, name))
        return text

    def chart(self):
        return self.p.control(MAIN, "Image_Map")

    def apply_grib(self, name):
        """Applies the GRIB wind file name; gives the dialog and its layout."""
        dialog, stem = self.by_button("Expander_Wind", "SpeedButton_GRIBWind", "GRIB wind", "Button_Apply")
        self.click_row(dialog, stem, "ListBox_List", name)
        self.wait_job(dialog, stem, "Button_Apply")
        return dialog, stem

    def grib(self):
        """A good GRIB wind applied, then the truncated file: refused, the chart keeps the good
        wind."""
        chart = self.chart()
        before = self.p.shot(self.window)
        self.close(self.apply_grib(GOOD_GRIB)[0])
        good = self.p.shot(self.window)
        save(good, os.path.join(self.work, "badinput-grib-good.png"))
        self.static_chart, self.grib_chart = before, good
        assert differing_pixels(before[2], good[2], chart) > 200, "the good GRIB wind changed nothing"
        dialog, stem = self.apply_grib(BROKEN_GRIB)
        self.expect_message(dialog, stem, "badinput-grib-refused.png", "truncated GRIB")
        self.close(dialog)
        after = self.p.shot(self.window)
        save(after, os.path.join(self.work, "badinput-grib-after.png"))
        changed = differing_pixels(good[2], after[2], chart)
        assert changed == 0, "the refused GRIB file changed %d pixels of the chart" % changed

    def pick_boat_polar(self, row):
        """Picks entry row of boat 1's ORC polar list in the main window."""
        self.press_main_button("Expander_Boat", "ComboBox_PolarsORC")  # drops the list down
        entry = "ComboBox_PolarsORC.%d" % row
        self.p.click_control(self.window, MAIN, entry)
        assert entry not in self.p.layout(MAIN), "the polar list stayed open"

    def polar(self):
        """The garbage polar file picked for boat 1 in the main window says why in the routing's
        message line; opened in the ORC editor it says why, and Apply writes nothing."""
        mark = self.p.message_count(MAIN, "Edit_Routing")
        self.pick_boat_polar(1)  # entry 0 is the empty choice, 1 "Aground", 2 the sample's "Arrow"
        print("garbage polar picked:", self.message(MAIN, "Edit_Routing", "the garbage polar picked", mark))
        self.shot("polar-picked")
        self.pick_boat_polar(2)
        dialog, stem = self.by_button("Expander_Boat", "SpeedButton_Polars", "ORC polars editor",
                                      "Button_Apply")
        self.click_row(dialog, stem, "ListBox_List", BROKEN_POLAR_LISTED)
        self.expect_message(dialog, stem, "badinput-polar-opened.png", "garbage polar opened")
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, "Button_Apply")
        self.expect_message(dialog, stem, "badinput-polar-applied.png", "garbage polar applied", mark)
        self.close(dialog)

    def nmea(self):
        """The NMEA log with wrong check sums, followed as the hot file: the message counts the
        skipped lines."""
        dialog, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindNMEAHot", "NMEA", "ComboBox_HotFile")
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, "ComboBox_HotFile")
        self.p.click_control(dialog, stem, "ComboBox_HotFile.0")
        # The hot file is first read by the window's sync timer, a second after it is chosen; its
        # status is recorded as a message.
        said = self.message(stem, "Edit_Message", "NMEA with wrong check sums: the hot file's status", mark)
        print("NMEA with wrong check sums: %s" % said)
        save(self.session.screenshot(dialog), os.path.join(self.work, "badinput-nmea.png"))
        self.close(dialog)

    def gpx(self):
        """The GPX track with a broken point and one of a clock never set previewed: the message
        names their lines (the points are left out; GybelineTracksTest imports such a track)."""
        dialog, stem = self.by_menu("MenuItem_Tracks", "MenuItem_ImportTracksGpx", "Import tracks - gpx",
                                    "Button_Import")
        self.click_row(dialog, stem, "ListBox_ListFiles", BROKEN_GPX)
        self.wait_job(dialog, stem, "Button_PreView")
        text = self.expect_message(dialog, stem, "badinput-gpx.png", "broken GPX")
        assert text == ("broken.gpx: 2 of 6 points left out: 1 dated outside the years 1991 to 2099 (line 9); "
                        "1 with an unreadable lat or lon (line 6)"), text
        # The sound track previewed next has nothing to say: the broken one's message goes.
        self.click_row(dialog, stem, "ListBox_ListFiles", GOOD_GPX)
        self.wait_job(dialog, stem, "Button_PreView")
        text = self.values(stem, "Edit_Message").get("Text", "")
        save(self.session.screenshot(dialog), os.path.join(self.work, "badinput-gpx-sound.png"))
        assert text == "", "previewing %s still shows %r" % (GOOD_GPX, text)
        self.close(dialog)

    def imported(self, menu, item, caption, name, shot, what):
        """The file of that name imported through the dialog of that menu entry: the message it
        then shows and its count of data."""
        dialog, stem = self.by_menu(menu, item, caption, "Button_Import")
        self.click_row(dialog, stem, "ListBox_ListFiles", name)
        mark = self.p.message_count(stem, "Edit_Message")
        self.wait_job(dialog, stem, "Button_Import")
        text = self.expect_message(dialog, stem, shot, what, mark)
        count = self.values(stem, "Edit_CountData").get("Text")
        self.close(dialog)
        return text, count

    def laid_out_current(self):
        """The current file with directions of 404 and -30, a latitude of 95 and speeds of -0.5
        and 12.5 imported: the message names those lines and the count is of the three sound ones (what
        was stored is checked at the end)."""
        text, count = self.imported("MenuItem_Current", "MenuItem_CurrentImport", "Import currents",
                                    LAID_OUT_CURRENT, "badinput-laid-out-current.png", "laid-out current")
        assert text == LAID_OUT_SAID, text
        assert count == str(len(LAID_OUT_KEPT)), "the import counts %r currents" % count

    def empty_wind_csv(self):
        """A wind log of 0 bytes imported through the csv-Header dialog: the message names the file
        and says it has no line, and the count is 0."""
        text, count = self.imported("MenuItem_Wind", "MenuItem_WindCsv", "Import wind csv-Header",
                                    EMPTY_WIND_CSV, "badinput-empty-wind-csv.png", "empty wind csv")
        assert text == EMPTY_WIND_CSV_SAID, text
        assert count == "0", "the import counts %r records" % count

    def expedition_hot_folder(self):
        """The wind log listed from the Expedition hot folder imports: its bad lines are named, each
        by what is wrong with it, and the count is of the three sound ones, stored (checked at the
        end). The folder was offered by
        none of the dialog's choices, and every import answered that no folder was chosen."""
        text, count = self.imported("MenuItem_Wind", "MenuItem_WindExpedition", "Import wind csv-Expedition",
                                    EXPEDITION_CSV, "badinput-expedition.png", "Expedition wind csv")
        assert text == EXPEDITION_SAID, text
        assert count == str(len(EXPEDITION_SPEEDS)), "the import counts %r records" % count

    def boat_data_loaded(self):
        """Each boat-data log without data loaded with "Load data": the message line names the file
        and says what it lacks, as the log's preview then says it."""
        dialog, stem = self.by_menu("MenuItem_Boats", "MenuItem_ImportBoatDataCsv", "Import boat data - csv header",
                                    "Button_Load")
        for name, said in BOAT_DATA_SAID.items():
            self.click_row(dialog, stem, "ListBox_ListFiles", name)
            for button in ("Button_Load", "Button_PreView"):
                mark = self.p.message_count(stem, "Edit_Message")
                self.wait_job(dialog, stem, button)
                text = self.expect_message(dialog, stem, "badinput-boat-data-%s-%s.png" % (
                    os.path.splitext(name)[0], button[len("Button_"):].lower()), "%s of %s" % (button, name), mark)
                assert text == said, "%s of %s says %r" % (button, name, text)
        self.close(dialog)

    def wind_pattern(self):
        """The wind pattern with a line that is no time: the message names the file, the line
        and its text, and the file stays as it was (checked with the others at the end)."""
        dialog, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindPatternsTime", "Wind patterns editor",
                                    "ListBox_List")
        self.click_row(dialog, stem, "ListBox_List", BROKEN_PATTERN_LISTED)
        self.expect_message(dialog, stem, "badinput-windpattern.png", "broken wind pattern")
        self.close(dialog)

    def explained(self, menu, item, name):
        """A menu entry that opens nothing: a message box says why, and its OK button closes it."""
        self.open_menu(menu, item)

        def box():
            ids = self.session.xdotool("search", "--onlyvisible", "--name", "^Gybeline").split()
            return next((int(i) for i in ids if int(i) != self.window), None)
        window = wait_for("the message box of " + item, box, xsession.IDLE_S, 0.05, self.p.describe)
        save(self.p.shot(window), os.path.join(self.work, name))
        self.p.click_control(window, "Form_MessageBox", "Button_OK")
        wait_for("the message box to close", lambda: self.session.window_gone(window), xsession.IDLE_S, 0.05)

    def unavailable(self):
        """"Wind Patterns Regional" and "Import Tracks - Garmin" say why they open nothing."""
        self.explained("MenuItem_Wind", "MenuItem_WindPatternsArea", "badinput-regional.png")
        self.explained("MenuItem_Tracks", "MenuItem_ImportTracksGarmin", "badinput-garmin.png")

    def new_user_wind(self):
        """A good NMEA log imported with no coach boat chosen: stored, no owner-key refusal."""
        text, count = self.imported("MenuItem_Wind", "MenuItem_WindNMEA", "Import wind NMEA", GOOD_NMEA,
                                    "new-user-wind.png", "NMEA with values past their range")
        assert text == NEW_USER_WIND_SAID, text
        assert count == "1", "the import counts %r records" % count


# A boat's log in UTC of the chart's region (east of Greenwich): its first row is of 1990 in UTC,
# its second within the years in UTC but of 01.01.2100 by the region's local day. Neither is stored
# (each was stored, with its wind, at a time that could never be shown), and each is named.
OUTSIDE_YEARS_BOAT_DATA = "outsideyears.csv"
OUTSIDE_YEARS_TEXT = ("UTC,LAT,LON,BSP,HDG,TWA,TWS,TWD\n"
                      "31.12.1990 23:59:59,55.1700,10.3000,6.0,80,40,10.5,200\n"
                      "31.12.2099 23:30:00,55.1701,10.3001,6.1,81,40,10.5,200\n")
OUTSIDE_YEARS_SAID = "2 lines skipped: 2 dated outside the years 1991 to 2099 (lines 2-3)"


# An NMEA wind log of the chart's region whose one cycle is dated 31.12.1990 23:59:59 UTC: its wind
# is not stored (it was, at a time that could never be shown), and the line that completed it is
# named.
OUTSIDE_YEARS_NMEA = "outsideyears.nmea"
OUTSIDE_YEARS_NMEA_SAID = "1 line skipped: 1 dated outside the years 1991 to 2099 (line 3)"


# An NMEA wind log of the chart's region (GMT+1) of two cycles within the years in UTC: the first of
# 31.12.2099 22:59:59 UTC, the last local second of 2099, the second of 23:00:00 UTC, 01.01.2100 by
# the region's local day. The second was stored, without a word, into a day file of 2100 the wind
# manager lists but refuses when chosen; it is named by the line that completed it, and only the
# first is stored, in the day file of 31.12.2099.
LOCAL_DAY_NMEA = "localday.nmea"
LOCAL_DAY_NMEA_SAID = "1 line skipped: 1 dated outside the years 1991 to 2099 (line 6)"
LOCAL_DAY_WIND = os.path.join("DataWind", "Havnholm2099Dec3100000000000.mwd")


def stored_data(root):
    """The names of the files of the folders an import stores tracks and wind in."""
    return {os.path.join(folder, name) for folder in ("DataTracks", "DataWind")
            if os.path.isdir(os.path.join(root, folder)) for name in os.listdir(os.path.join(root, folder))}


def imported_outside_years(journeys, root, menu, item, caption, name, shot):
    """The file of that name imported through the dialog of that menu entry (a boat-data log's
    columns loaded first): what its message line said ("" for nothing, from the program's record
    once it is idle) and the track and wind files it added."""
    before = stored_data(root)
    boat_data = item == "MenuItem_ImportBoatDataCsv"
    dialog, stem = journeys.by_menu(menu, item, caption, "Button_Load" if boat_data else "Button_Import")
    journeys.click_row(dialog, stem, "ListBox_ListFiles", name)
    if boat_data:
        journeys.wait_job(dialog, stem, "Button_Load")
    mark = journeys.p.message_count(stem, "Edit_Message")
    journeys.wait_job(dialog, stem, "Button_Import")
    journeys.p.message_count(stem, "Edit_Message")
    kept = journeys.p.messages(stem, "Edit_Message")[0]
    text = " / ".join(kept[n] for n in sorted(kept) if n > mark)
    save(journeys.session.screenshot(dialog), os.path.join(journeys.work, shot))
    journeys.close(dialog)
    added = sorted(stored_data(root) - before)
    print("%s: %r, files added %s" % (name, text, added))
    return text, added


def nmea_outside_years(journeys, root):
    """The NMEA log of 1990 imported: the message line names its line, and no wind file is added."""
    with open(os.path.join(root, "ImportWind", OUTSIDE_YEARS_NMEA), "w", newline="") as log:
        log.write(nmea("GPZDA,235959.00,31,12,1990,00,00", False))
        log.write(nmea("WIMWD,270.0,T,268.0,M,12.5,N,6.4,M", False))
        log.write(nmea("GPGLL,5510.000,N,01018.000,E,235959.00,A,A", False))
    text, added = imported_outside_years(journeys, root, "MenuItem_Wind", "MenuItem_WindNMEA", "Import wind NMEA",
                                         OUTSIDE_YEARS_NMEA, "badinput-nmea-outside-years.png")
    assert text == OUTSIDE_YEARS_NMEA_SAID, text
    assert not added, "the import stored %s" % added


def nmea_outside_local_day(journeys, root):
    """The NMEA log reaching 01.01.2100 by the local day imported: the message line names the line
    of its 2100 cycle, and only the day file of 31.12.2099 is added."""
    with open(os.path.join(root, "ImportWind", LOCAL_DAY_NMEA), "w", newline="") as log:
        for time in ("225959.00", "230000.00"):
            log.write(nmea("GPZDA,%s,31,12,2099,00,00" % time, False))
            log.write(nmea("WIMWD,270.0,T,268.0,M,12.5,N,6.4,M", False))
            log.write(nmea("GPGLL,5510.000,N,01018.000,E,%s,A,A" % time, False))
    text, added = imported_outside_years(journeys, root, "MenuItem_Wind", "MenuItem_WindNMEA", "Import wind NMEA",
                                         LOCAL_DAY_NMEA, "badinput-nmea-outside-local-day.png")
    assert text == LOCAL_DAY_NMEA_SAID, text
    assert added == [LOCAL_DAY_WIND], "the import stored %s" % added


def boat_data_outside_years(journeys, root):
    """The boat-data log of rows outside the years loaded and imported: the message line names
    both rows, and no track or wind file is added."""
    with open(os.path.join(root, "ImportBoatdata", OUTSIDE_YEARS_BOAT_DATA), "w", newline="") as log:
        log.write(OUTSIDE_YEARS_TEXT)
    text, added = imported_outside_years(journeys, root, "MenuItem_Boats", "MenuItem_ImportBoatDataCsv",
                                         "Import boat data - csv header", OUTSIDE_YEARS_BOAT_DATA,
                                         "badinput-boat-data-outside-years.png")
    assert text == OUTSIDE_YEARS_SAID, text
    assert not added, "the import stored %s" % added


def all_journeys(journeys):
    for journey in (journeys.grib, journeys.polar, journeys.nmea, journeys.gpx, journeys.laid_out_current,
                    journeys.empty_wind_csv, journeys.expedition_hot_folder, journeys.boat_data_loaded,
                    journeys.wind_pattern, journeys.unavailable, journeys.new_user_wind):
        print("journey:", journey.__name__)
        journey()


def expect_grib_wind_again(journeys, first):
    """After the restart the chart shows boat 1's GRIB wind again, not the static wind it
    started with the first time (a measured-wind barb of the import may be all that differs),
    and the wind panel's choices are those of the applied GRIB wind ("GRIB wind field")."""
    chart = journeys.chart()
    shot = journeys.p.shot(journeys.window)
    save(shot, os.path.join(journeys.work, "badinput-restarted.png"))
    # The sample opens on its course, in the middle of the chart, where the imported log's coach
    # boat and its label are drawn: the barbs are compared in the part of the chart below it.
    left, top, right, bottom = chart[:4]
    below = (left, top + (bottom - top) * 0.55, right, bottom)
    from_grib = differing_pixels(first.grib_chart[2], shot[2], below)
    from_static = differing_pixels(first.static_chart[2], shot[2], below)
    print("restarted chart: %d pixels differ from the GRIB wind, %d from the static wind"
          % (from_grib, from_static))
    assert from_grib * 10 < from_static, "the restarted chart does not show the GRIB wind"
    controls = journeys.p.layout(MAIN)
    first_choice, last_choice = controls["RadioButton_NoneWind"], controls["RadioButton_PatternWind"]
    choices = (first_choice[0], first_choice[1], last_choice[2], last_choice[3])
    changed = differing_pixels(first.grib_chart[2], shot[2], choices)
    assert changed == 0, "the wind choices differ from the applied GRIB wind's in %d pixels" % changed


def main(program, sample, work):
    xsession.require_tools()
    documents, layouts, root = xsession.sample_documents(sample, work)
    write_bad_files(root)
    before = file_digests(root)
    with xsession.XSession() as session:
        first = {}
        xsession.run_gybeline(session, program, documents, layouts, work, lambda runner, window: (
            lambda journeys: (all_journeys(journeys), boat_data_outside_years(journeys, root),
                              nmea_outside_years(journeys, root), nmea_outside_local_day(journeys, root),
                              first.update(journeys=journeys)))(
            Journeys(runner, window, work)))
        after = file_digests(root)
        xsession.run_gybeline(session, program, documents, layouts, work, lambda runner, window: (
            lambda journeys: (expect_grib_wind_again(journeys, first["journeys"]), cut_and_one_line_logs(journeys, root),
                             lacking_sentences_log(journeys, root), growing_hot_nmea(journeys, root)))(
            Journeys(runner, window, work)))
    changed = sorted(path for path, digest in before.items()
                     if after.get(path) != digest and path not in SETTINGS_FILES)
    assert not changed, "files changed or lost: %s" % changed
    data_folders = ("GRIBWind", "Polars", "DataWind", "DataTracks", "NMEA0183", "ImportTracks")
    added = sorted(path for path in after if path not in before and path.split(os.sep)[0] in data_folders)
    expected = sorted([NEW_USER_WIND, EXPEDITION_WIND, LOCAL_DAY_WIND])
    assert added == expected, "files added: %s (only %s expected)" % (added, expected)
    # The laid-out currents: the three sound lines, none of the faulty ones.
    stored = sorted(line.lstrip("X")[:14] for line in
                    open(os.path.join(root, NEW_USER_CURRENT), encoding="utf-8").read().splitlines())
    assert tuple(stored) == LAID_OUT_KEPT, "the currents stored are of %s" % stored
    wind_bytes = os.path.getsize(os.path.join(root, NEW_USER_WIND))
    assert wind_bytes == WIND_RECORD_BYTES, "the NMEA import stored %d bytes of wind" % wind_bytes
    speeds = wind_speeds(os.path.join(root, EXPEDITION_WIND))
    assert speeds == EXPEDITION_SPEEDS, "the Expedition import stored winds of %s kts" % (speeds,)
    print("all %d files of the data root unchanged" % (len(before) - len(SETTINGS_FILES)))


# Logs whose lines are not as a line reader takes them, imported after the restart (what they store
# is checked by themselves, apart from the files the first run must leave as they were), each on a
# day of its own so that its day files hold its records alone.
POINT_RECORD_BYTES = 96  # a track point in a ".trd" file
# A boat's log of the chart's region cut inside the longitude of its last line: that line is named
# as cut at the end of the file (it was named without a reason), and the three whole lines are
# stored, as the track's points and as measured wind of their own speeds.
CUT_BOAT_DATA = "cutboatdata.csv"
CUT_BOAT_DATA_TEXT = ("UTC,LAT,LON,BSP,HDG,TWA,TWS,TWD\n"
                      "2024-06-17T10:00:00Z,55.1700,10.3000,6.0,80,40,10.1,200\n"
                      "2024-06-17T10:00:10Z,55.1701,10.3001,6.1,81,40,10.2,201\n"
                      "2024-06-17T10:00:20Z,55.1702,10.3002,6.2,82,40,10.3,202\n"
                      "2024-06-17T10:00:30Z,55.1703,10.30")
CUT_BOAT_DATA_SAID = "1 line skipped: 1 incomplete at the end of the file (line 5)"
CUT_BOAT_DATA_SPEEDS = (10.1, 10.2, 10.3)
# An NMEA wind log whose three cycles stand on one line, without line ends: refused as sentences not
# one to a line (it was named as a line of a wrong check sum), nothing stored.
ONE_LINE_NMEA = "oneline.nmea"
ONE_LINE_NMEA_SAID = "1 line skipped: 1 with sentences run together, not one to a line (line 1)"
# The same cycles one to a line, the log cut inside the check sum of its last line: that line is
# named as cut at the end of the file (it was named as a wrong check sum), the two whole cycles stored.
CUT_NMEA = "cut.nmea"
CUT_NMEA_SAID = "1 line skipped: 1 incomplete at the end of the file (line 9)"
CUT_NMEA_SPEEDS = (10.5, 11.5)
# A track log with a line of empty cells between its points: named by what it lacks (it was passed
# over without a word), the two points stored.
EMPTY_CELLS_TRACK = "emptycells.csv"
EMPTY_CELLS_TRACK_TEXT = "DateTime,Lat,Lon\n2024-06-20T10:00:00Z,55.17,10.30\n,,\n2024-06-20T10:00:10Z,55.171,10.301\n"
EMPTY_CELLS_TRACK_SAID = "1 line skipped: 1 with a date or time missing (line 3)"


def nmea_cycles(day):
    """Three cycles of ZDA, MWD and GLL of day ("dd,mm,yyyy") a second apart, winds of 10.5, 11.5 and
    12.5 kts by the course, each sentence without its line end."""
    return [nmea(body % second, False).rstrip("\r\n") for second in range(3) for body in (
        "GPZDA,12000%d.00," + day + ",00,00", "WIMWD,270.0,T,268.0,M,1%d.5,N,6.4,M",
        "GPGLL,5510.000,N,01018.000,E,12000%d.00,A,A")]


def stored_of(root, added, ext):
    """The one file of added with the extension ext, as a path below root."""
    files = [name for name in added if name.endswith(ext)]
    assert len(files) == 1, "files added: %s" % added
    return os.path.join(root, files[0])


def cut_and_one_line_logs(journeys, root):
    """The cut boat-data log, the one-line and the cut NMEA wind logs and the track log with a line
    of empty cells imported: each message line names the lines left out and why, and what is stored
    is the whole lines' exactly."""
    for folder, name, text in (("ImportBoatdata", CUT_BOAT_DATA, CUT_BOAT_DATA_TEXT),
                               ("ImportWind", ONE_LINE_NMEA, "".join(nmea_cycles("18,06,2024"))),
                               ("ImportWind", CUT_NMEA, "\r\n".join(nmea_cycles("19,06,2024"))[:-1]),
                               ("ImportTracks", EMPTY_CELLS_TRACK, EMPTY_CELLS_TRACK_TEXT)):
        with open(os.path.join(root, folder, name), "w", newline="") as log:
            log.write(text)
    text, added = imported_outside_years(journeys, root, "MenuItem_Boats", "MenuItem_ImportBoatDataCsv",
                                         "Import boat data - csv header", CUT_BOAT_DATA, "badinput-cut-boat-data.png")
    assert text == CUT_BOAT_DATA_SAID, text
    points = os.path.getsize(stored_of(root, added, ".trd")) // POINT_RECORD_BYTES
    assert points == len(CUT_BOAT_DATA_SPEEDS), "the track holds %d points" % points
    speeds = wind_speeds(stored_of(root, added, ".mwd"))
    assert speeds == CUT_BOAT_DATA_SPEEDS, "the boat-data import stored winds of %s kts" % (speeds,)
    text, added = imported_outside_years(journeys, root, "MenuItem_Wind", "MenuItem_WindNMEA", "Import wind NMEA",
                                         ONE_LINE_NMEA, "badinput-one-line-nmea.png")
    assert text == ONE_LINE_NMEA_SAID, text
    assert not added, "the import stored %s" % added
    text, added = imported_outside_years(journeys, root, "MenuItem_Wind", "MenuItem_WindNMEA", "Import wind NMEA",
                                         CUT_NMEA, "badinput-cut-nmea.png")
    assert text == CUT_NMEA_SAID, text
    speeds = wind_speeds(stored_of(root, added, ".mwd"))
    assert speeds == CUT_NMEA_SPEEDS, "the NMEA import stored winds of %s kts" % (speeds,)
    text, added = imported_outside_years(journeys, root, "MenuItem_Tracks", "MenuItem_ImportTracksCsv",
                                         "Import tracks - Kelpmark csv", EMPTY_CELLS_TRACK,
                                         "badinput-empty-cells-track.png")
    assert text == EMPTY_CELLS_TRACK_SAID, text
    points = os.path.getsize(stored_of(root, added, ".trd")) // POINT_RECORD_BYTES
    assert points == 2, "the track holds %d points" % points


# An NMEA wind log whose sentences lack what their kind gives, between three whole cycles: a ZDA
# without its time (line 4), an MWD without its direction (line 5), a GLL without its latitude
# (line 6) and an MWD cut in its speed, without the check sum the log's MWDs carry (line 10). Each
# is named by what it lacks (they were named by their lines alone), the three cycles stored.
LACKING_NMEA = "lacking.nmea"
LACKING_NMEA_SAID = ("4 lines skipped: 1 with a date or time missing (line 4); 1 with a latitude or "
                     "longitude missing (line 6); 1 with a speed or direction missing (line 5); 1 cut "
                     "short before the sentence ends (line 10)")
LACKING_NMEA_SPEEDS = (10.5, 11.5, 12.5)


def lacking_sentences_log(journeys, root):
    """The NMEA wind log of sentences lacking values imported: the message line names each of
    those lines by what it lacks, and the three whole cycles are stored."""
    cycles = [line + "\r\n" for line in nmea_cycles("21,06,2024")]
    lacking = [nmea("GPZDA,,21,06,2024,00,00", False), nmea("WIMWD,,T,268.0,M,12.5,N,6.4,M", False),
               nmea("GPGLL,,N,01018.000,E,120000.50,A,A", False)]
    text = "".join(cycles[:3] + lacking + cycles[3:6] + ["$WIMWD,270.0,T,268.0,M,12\r\n"] + cycles[6:])
    with open(os.path.join(root, "ImportWind", LACKING_NMEA), "w", newline="") as log:
        log.write(text)
    said, added = imported_outside_years(journeys, root, "MenuItem_Wind", "MenuItem_WindNMEA", "Import wind NMEA",
                                         LACKING_NMEA, "badinput-lacking-nmea.png")
    assert said == LACKING_NMEA_SAID, said
    speeds = wind_speeds(stored_of(root, added, ".mwd"))
    assert speeds == LACKING_NMEA_SPEEDS, "the NMEA import stored winds of %s kts" % (speeds,)


GROWING_NMEA = "growing.nmea"  # followed as the hot file while its logger writes it
GROWING_SPEED = 13.3


def growing_hot_nmea(journeys, root):
    """An NMEA wind log chosen as the hot file and followed while its logger writes it: the read
    that finds the cycle's GLL half written names no line skipped, and once the sentence is ended
    the cycle's wind is stored in the shown day's file. The half sentence was named skipped and never read again,
    and the log's first line, the cycle's ZDA, was never read."""
    path = os.path.join(root, "NMEA0183", GROWING_NMEA)
    cycle = (nmea("GPZDA,120000.00,15,06,2024,00,00", False) + nmea("WIMWD,233.0,T,231.0,M,13.3,N,6.8,M", False)
             + nmea("GPGLL,5510.000,N,01018.000,E,120000.00,A,A", False))
    with open(path, "w", newline="") as log:
        log.write(cycle[:-8])  # the GLL's check sum not yet written
    stored = os.path.join(root, NEW_USER_WIND)
    assert not os.path.exists(stored) or GROWING_SPEED not in wind_speeds(stored)
    dialog, stem = journeys.by_menu("MenuItem_Wind", "MenuItem_WindNMEAHot", "NMEA", "ComboBox_HotFile")
    mark = journeys.p.message_count(stem, "Edit_Message")
    files = sorted(os.listdir(os.path.dirname(path)))  # the list holds the folder's logs by name
    journeys.p.click_control(dialog, stem, "ComboBox_HotFile")
    journeys.p.click_control(dialog, stem, "ComboBox_HotFile.%d" % files.index(GROWING_NMEA))
    chosen = journeys.p.values(stem).get(("ComboBox_HotFile", "Text"))
    assert chosen == GROWING_NMEA, "the hot file chosen is %r" % chosen
    said = journeys.message(stem, "Edit_Message", "the growing log's first read", mark)
    print("growing NMEA log, its GLL half written: %s" % said)
    save(journeys.session.screenshot(dialog), os.path.join(journeys.work, "badinput-growing-nmea-cut.png"))
    assert "skipped" not in said, said
    # Followed from here on: read anew from its start, then every second, the sentence still half
    # written until it is ended below.
    journeys.p.click_control(dialog, stem, "CheckBox_Activate")
    assert journeys.p.values(stem).get(("CheckBox_Activate", "IsChecked")) == "1", "the log is not followed"
    with open(path, "w", newline="") as log:
        log.write(cycle)

    def stored_speeds():
        try:
            return GROWING_SPEED in wind_speeds(stored)
        except (OSError, struct.error):
            return False  # the day file is being written
    wait_for("the growing log's cycle stored once its GLL ended", stored_speeds, JOB_S, 0.2,
             lambda: wind_speeds(stored))
    journeys.p.wait_idle()
    save(journeys.session.screenshot(dialog), os.path.join(journeys.work, "badinput-growing-nmea-ended.png"))
    journeys.p.click_control(dialog, stem, "CheckBox_Activate")
    journeys.close(dialog)


if __name__ == "__main__":
    main(*sys.argv[1:4])
