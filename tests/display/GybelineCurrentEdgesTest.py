"""Measured currents and timed wind patterns at the edges of their data, on the real Gybeline window
as a user meets them: in the measured-current manager a speed box and then a direction box emptied
and saved (a message box says which box is empty, the boxes show the stored values again and the
measurement file keeps every byte; the box's text is seen in its screenshot, its lines being no
controls the program reports), a speed typed with a decimal comma saved as that speed (it was
refused as no number), and a speed typed past its limit saved (the box then shows what its
record stores, the limit; a direction past 360 is refused, see GybelineTablesEdgeTest.py), and so
with the speeds in m/sec and in m/min (3.5 m/sec typed showed 3.09 but stored 6.01 kts); with
the directions "deg from", a current from the north saved (stored
as 180, shown "000" as north "deg to" is: it showed "360"); a
keyword-header current log with a current of 12.5 kts imported
(its line named and left out: stored, it would read back as 9.99 kts); a laid-out current file with
a wind speed below 0, a wind angle of 400, a wind angle with a letter and a latitude of 70 minutes
imported (each line named, none stored); a keyword-header current log imported with currents on a
day whose tides are emptied in the table, beside it and at the first table's start (99999 minutes
to high water stored where a high water of a day without tides may be nearer, not the next day's
high water; elsewhere the minutes to the nearest); a Rivulet buoy's hot file whose last line ends
inside its time, beside a line whose latitude has 70 minutes, read by the activated sensor (only
the whole, sound line stored); timed wind patterns with a step past its list, cut inside their last
event or run together on one line, each chosen in the editor after a whole one (the file, the line
and the text named, none of the whole one's events left shown under the damaged one's name, the
file unchanged by a save); a static wind typed past its limits and applied (its boxes show the
wind boat 1 got, which the settings written at the quit keep: the angle box kept "400" over 359;
an angle of 360 is north, 0).

Every expected file content is worked out here from the file formats, not taken from the program.

Usage: GybelineCurrentEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, wait_for  # noqa: E402

# Measured currents of this user (owner key "00000000000") in the chart's region: one record a
# line of fixed-width fields: date-time (14), longitude and latitude in thousandths of a minute
# (10 + 10), minutes to high water (5), speed in hundredths of a knot (3), direction (3), hide
# mark, the wind speed and angle ranges (3 each, -1 none) and the owner key.
MSR_NAME = os.path.join("Measurements", "Havnholm00000000000.msr")


def msr_line(minute, speed, direction):
    return ("2024061509%02d00" % minute + "%10d%10d" % (618000 + minute * 100, 3310000 + minute * 50)
            + "%5d" % -120 + "%3d" % speed + "%3d" % direction + "0" + " -1" * 4 + "00000000000")


MSR_LINES = [msr_line(m, s, d) for m, s, d in ((1, 45, 90), (2, 52, 95), (3, 61, 100))]
# Typed past the limit of the manager's speed box (knots by the sample's settings): stored as the
# largest current, 6.0 kts.
PAST_LIMIT_ROW, PAST_LIMIT_SPEED = 2, "7.5"
LIMIT_SPEED, LIMIT_SPEED_HUNDREDTHS = "6.0", "600"
# The same limit typed past in the other speed units and shown as each gives it: stored as 600
# hundredths of a knot too (in m/sec, the limit held before the turn into knots, it stored 601).
# (unit, typed, shown after the save, hundredths of a knot stored): past the limit, and a speed the
# record's hundredths turn into another in the unit (20.0 m/min is 0.65 kts, 20.1 m/min).
UNIT_SAVES = (("m/sec", "3.5", "3.09", LIMIT_SPEED_HUNDREDTHS), ("m/min", "200", "185.2", LIMIT_SPEED_HUNDREDTHS),
              ("m/min", "20.0", "20.1", " 65"))
# The settings' speed units, by their place in the settings dialog's list.
SPEED_UNITS = ("kts", "m/min", "m/sec")
NORTH = "000"  # a direction of north as the manager shows it, stored as 0 or 360, "to" or "from"
# The settings' direction conventions, by their place in the settings dialog's list.
DIRECTIONS_TO, DIRECTIONS_FROM = 0, 1
# A static wind typed past its limits (6 to 30 kts, 0 to 359 degrees) and what boat 1 gets.
# The static winds typed (as keys), what the boxes then show, what they show applied and what the
# message line says; the settings keep the last.
STATIC_CASES = (
    (("12,5", "90"), ("125", "90"), ("30", "90"), "Wind speed 125 is outside 6 .. 30 kts: 30 kts used"),
    # A whole turn is north (it was named as past the range and sailed at 359 deg).
    (("45", "360"), ("45", "360"), ("30", "0"), "Wind speed 45 is outside 6 .. 30 kts: 30 kts used"),
    (("45", "400"), ("45", "400"), ("30", "359"),
     "Wind speed 45 is outside 6 .. 30 kts: 30 kts used; Wind angle 400 is outside 0 .. 359 deg: 359 deg used"))
STATIC_KEPT = STATIC_CASES[-1][2]
MAP_SETTINGS = os.path.join("Maps", "Havnholm.mst")
MILLIONTHS = 1000000
EMPTY_SAID = {"Edit_Speed": "Nothing saved: the speed box holds no number",
              "Edit_Dir": "Nothing saved: the direction box holds no number"}

# A keyword-header current log of the chart's region; its second data line is faster than a
# stored record holds, its fourth has no direction and its fifth no latitude (joined, the two
# would make a current of the fifth line's moment at the fourth line's latitude).
CSV_NAME = "fast.csv"
CSV_TEXT = ('DATE (LOC),"TIME (UTC, HHMMSS)",CURRENT SPEED (KTS),CURRENT DIRECTION (TO),LAT,LON\n'
            "15.06.2024,100000,0.8,90,55.17,10.30\n"
            "15.06.2024,100100,12.5,95,55.17,10.31\n"
            "15.06.2024,100200,0.9,100,55.17,10.32\n"
            "15.06.2024,100300,0.7,,55.18,10.33\n"
            "15.06.2024,100400,0.6,105,,10.34\n"
            "15.06.2024,100500,0.9,110,55.17,10.35\n")
CSV_SAID = ("3 lines skipped: 1 with a latitude or longitude missing (line 6); 1 with a speed or direction missing "
            "(line 5); 1 with a speed out of range (line 3)")
CSV_KEPT = ("20240615100000", "20240615100200", "20240615100500")

# A laid-out current file (separator ",", UTC, columns 0 to 7; "dd.mm.yyyy", "hh:mm:ss", two DMM
# positions, knots, direction "to", the wind speed range "a to b", one wind angle): its second
# line's wind speed begins below 0, its third line's wind angle is 400, its fourth's has a letter
# (stored, it was a wind not measured), and its fifth line's latitude has 70 minutes (stored, it
# was 55 10.28 N, a place in the chart's region).
LAID_OUT_NAME = "windranges.txt"
LAID_OUT_LAYOUT = ("[MEASUREMENTS]\n0;0;0;1;2;3;4;5;6;7;8\n0;0;0;0;0;0;0;0;0;0;0\n",
                   "[MEASUREMENTS]\n1;0;0;1;2;3;4;5;6;7\n0;0;0;1;1;1;0;0;2;1\n")
LAID_OUT_TEXT = ("14.06.2024,10:20:05,55:10.200N,010:17.700E,0.5,60,10 to 15,30\n"
                 "14.06.2024,10:21:05,55:10.220N,010:17.750E,0.6,65,-5 to 15,30\n"
                 "14.06.2024,10:22:05,55:10.240N,010:17.800E,0.7,70,10 to 15,400\n"
                 "14.06.2024,10:23:05,55:10.260N,010:17.850E,0.8,75,10 to 15,3x0\n"
                 "14.06.2024,10:24:05,54:70.280N,010:17.900E,0.9,80,10 to 15,30\n")
LAID_OUT_SAID = ("4 lines skipped: 1 with an unreadable latitude or longitude (line 5); 1 with an unreadable "
                 "number (line 4); 1 with a direction outside 0 to 360 degrees (line 3); 1 with a speed out "
                 "of range (line 2)")
LAID_OUT_KEPT = ("20240614102005",)

# A keyword-header current log with currents where the tide tables leave the nearest high water
# unknown (stored as 99999 minutes) and beside them: 10 March 2025 is emptied in the table (it
# stored the next day's high water, -1111), and the first table begins on 1 January 2023 (15
# minutes after, it stored the day's first high water, -523); after the last table's last high
# water it stored 99999 where the table's own day reaches as far (no later one can be nearer).
# Each time says whether a high water of a day without tides may be nearer than the nearest
# known one.
CHART = "Havnholm"
NO_TIME_TO_HW = 99999
EMPTIED_DAY = datetime.date(2025, 3, 10)
GAPS_CSV_NAME = "tidegaps.csv"
GAPS_TIMES = ((datetime.datetime(2025, 3, 10, 12, 0), "unknown"),  # on the emptied day
              (datetime.datetime(2025, 3, 9, 18, 0), "known"),  # near the day before's last
              (datetime.datetime(2025, 3, 9, 22, 0), "unknown"),  # its distance reaches the 10th
              (datetime.datetime(2025, 3, 11, 8, 0), "known"),  # near the day after's first
              (datetime.datetime(2023, 1, 1, 0, 15), "unknown"),  # the first table's start
              (datetime.datetime(2023, 1, 1, 9, 30), "known"),  # near its first high water
              (datetime.datetime(2025, 12, 31, 21, 0), "known"),  # after the last table's last
              (datetime.datetime(2025, 12, 31, 23, 50), "unknown"))  # its distance passes the end
GAPS_CSV_TEXT = (CSV_TEXT.splitlines(True)[0]
                 + "".join("%s,%s,0.5,%d,55.17,%.3f\n" % (at.strftime("%d.%m.%Y"), at.strftime("%H%M%S"),
                                                          90 + n, 10.30 + n / 1000)
                           for n, (at, _) in enumerate(GAPS_TIMES)))
TABLE_DAYS_PER_MONTH, SLOTS_PER_DAY, SLOT_BYTES = 31, 4, 5
HIGH_WATER, LOW_WATER = 2, 1  # the first byte of a slot; 0 an empty one

# A Rivulet buoy's hot file, its last line cut inside its time as the buoy writes it: "10300" read
# as 10:30:00 or 10:30:03 would be a measurement that was never made. Its second line's latitude
# has 70 minutes: stored, it was 55 10.25 N. Direction "from" 200 and 30 m/min, by the course.
RIVULET_FILE = "MeasurementLogFile.txt"  # the name the buoy writes its log under
RIVULET_TEXT = ("15.06.2024 x 200 30 5510.2000N 01018.0000E 1 2 3 4 5 6 7 102000\n"
                "15.06.2024 x 205 30 5470.2500N 01018.0500E 1 2 3 4 5 6 7 102500\n"
                "15.06.2024 x 210 30 5510.3000N 01018.1000E 1 2 3 4 5 6 7 10300")
RIVULET_KEPT = ("20240615102000",)

# Timed wind patterns, one event of ten lines a section: a whole one first (its two events shown
# before each damaged one, whose editor must then show none of them), then files the editor must
# refuse by name and line and leave unchanged: a linear speed step (line 7 of its event) past the
# 21 of its list; a file cut after the third line of its last event (the defaults would stand
# for a begin, a length and steps the file held); the whole file run together on one line (its
# header then stands on no line of its own, and the file gave no event without a word).
EVENT = "-1\n12:00:00\n00:00:00\n01:00:00\n0\n00:00:00\n%d\n14\n0\n0\n"
WHOLE_PATTERN = ("Calm", "[E-1]\n" + EVENT % 12 + "[E-2]\n" + EVENT % 13)
PATTERNS = (
    ("Steps", "[E-1]\n" + EVENT % 21,
     "Steps00000000000.wtp [E-1] line 7: '21' is no step of its list"),
    ("Cut", "[E-1]\n" + EVENT % 12 + "[E-2]\n-1\n12:00:00\n00:00:00\n",
     "Cut00000000000.wtp [E-2] line 4: missing (the section ends after line 3)"),
    ("Oneline", ("[E-1]\n" + EVENT % 12).replace("\n", " ") + "\n",
     "Oneline00000000000.wtp line 1: '[E-1]' is no section header of a line of its own"),
)


def pattern_path(name):
    return os.path.join("Wind", name + "00000000000.wtp")


def table_slots(root, year):
    """(header length, bytes) of the chart's tide table of year: a year text, the port (each
    length-prefixed), two mean ranges (4 bytes each), then 5-byte slots in month, day, slot order
    (kind, hour, minute, sign, tenths)."""
    data = open(os.path.join(root, "Tides", "%s_%d.tid" % (CHART, year)), "rb").read()
    port = 1 + data[0]
    return port + 1 + data[port] + 8, bytearray(data)


def slot_of(month, day, slot):
    return ((month - 1) * TABLE_DAYS_PER_MONTH + day - 1) * SLOTS_PER_DAY + slot - 1


def empty_day(root, day):
    header, data = table_slots(root, day.year)
    for slot in range(1, SLOTS_PER_DAY + 1):
        at = header + SLOT_BYTES * slot_of(day.month, day.day, slot)
        data[at:at + SLOT_BYTES] = bytes(SLOT_BYTES)
    open(os.path.join(root, "Tides", "%s_%d.tid" % (CHART, day.year)), "wb").write(bytes(data))


def table_tides(root):
    """(the GMT times of the high waters, the days with a high or low water) of every table of
    the chart."""
    highs, days = [], set()
    for name in os.listdir(os.path.join(root, "Tides")):
        if not re.fullmatch(CHART + r"_\d{4}\.tid", name):
            continue
        year = int(name[-8:-4])
        header, data = table_slots(root, year)
        slots = min((len(data) - header) // SLOT_BYTES, 12 * TABLE_DAYS_PER_MONTH * SLOTS_PER_DAY)
        for index in range(slots):
            at = header + SLOT_BYTES * index
            kind, hour, minute = data[at:at + 3]
            month, rest = divmod(index, TABLE_DAYS_PER_MONTH * SLOTS_PER_DAY)
            try:
                at = datetime.datetime(year, month + 1, rest // SLOTS_PER_DAY + 1, hour, minute)
            except ValueError:  # a day the month does not have, or no time of day
                continue
            if kind in (HIGH_WATER, LOW_WATER):
                days.add(at.date())
            if kind == HIGH_WATER:
                highs.append(at)
    return sorted(highs), days


def minutes_to_hw(highs, days, at):
    """Minutes from the nearest high water to at (negative before it, the later one of two as
    near), or None where the days that distance reaches on either side of at are not all days
    with tides (a span ending at midnight does not reach the next day)."""
    later = [h for h in highs if h >= at]
    earlier = [h for h in highs if h < at]
    if not later:
        nearest = earlier[-1]
    else:
        nearest = earlier[-1] if earlier and at - earlier[-1] < later[0] - at else later[0]
    reach = abs(nearest - at)
    first, last = (at - reach).date(), (at + reach - datetime.timedelta(microseconds=1)).date()
    spanned = range((max(last, first) - first).days + 1)
    if any(first + datetime.timedelta(days=n) not in days for n in spanned):
        return None
    minutes = int(reach.total_seconds()) // 60
    return -minutes if nearest > at else minutes


def write_measurements(root):
    """This user's measured currents, MSR_LINES, beside the sample."""
    os.makedirs(os.path.join(root, "Measurements"), exist_ok=True)
    with open(os.path.join(root, MSR_NAME), "w", newline="") as f:
        f.write("".join(line + "\n" for line in MSR_LINES))


def write_files(root):
    write_measurements(root)
    os.makedirs(os.path.join(root, "ImportCurrent"), exist_ok=True)
    with open(os.path.join(root, "ImportCurrent", CSV_NAME), "w", newline="") as f:
        f.write(CSV_TEXT)
    with open(os.path.join(root, "ImportCurrent", LAID_OUT_NAME), "w", newline="") as f:
        f.write(LAID_OUT_TEXT)
    with open(os.path.join(root, "ImportCurrent", GAPS_CSV_NAME), "w", newline="") as f:
        f.write(GAPS_CSV_TEXT)
    empty_day(root, EMPTIED_DAY)
    settings = os.path.join(root, "GybelineDefault.ini")
    text = open(settings, encoding="utf-8").read()
    assert LAID_OUT_LAYOUT[0] in text, "the sample's settings hold no current layout to replace"
    open(settings, "w", encoding="utf-8").write(text.replace(*LAID_OUT_LAYOUT))
    os.makedirs(os.path.join(root, "Rivulet"), exist_ok=True)
    with open(os.path.join(root, "Rivulet", RIVULET_FILE), "w", newline="") as f:
        f.write(RIVULET_TEXT)
    os.makedirs(os.path.join(root, "Wind"), exist_ok=True)
    for name, text in (WHOLE_PATTERN,) + tuple(p[:2] for p in PATTERNS):
        with open(os.path.join(root, pattern_path(name)), "w", newline="") as f:
            f.write(text)


def read(root, name):
    with open(os.path.join(root, name), encoding="utf-8", newline="") as f:
        return f.read()


class Edges(xsession.Session):
    def __init__(self, program, window, root, work):
        super().__init__(program, window, work, "edges")
        self.root = root

    def message_box(self, what, beside):
        """The message box the program shows over the main window and the dialog beside: closed
        by its OK button once its screenshot (which shows its text: its lines are no named
        controls the program reports) is kept."""
        def box():
            ids = self.p.session.xdotool("search", "--onlyvisible", "--name", "^Gybeline").split()
            return next((int(i) for i in ids if int(i) not in (self.window, beside)), None)
        window = wait_for("the message box of " + what, box, xsession.IDLE_S, 0.05, self.p.describe)
        self.shot(what.replace(" ", "-"), window)
        self.p.click_control(window, "Form_MessageBox", "Button_OK")
        wait_for("the message box to close", lambda: self.p.session.window_gone(window), xsession.IDLE_S, 0.05)

    def manager_empty_boxes(self):
        """Each of the two boxes emptied and "Save data" pressed: the message box names the box,
        the boxes show the row's stored values again and the file keeps every byte."""
        window, stem = self.by_menu("MenuItem_Current", "MenuItem_CurrentDataManagement",
                                    "Data management currents", "TMSFMXGrid_Filter")
        stored = read(self.root, MSR_NAME)
        for box in ("Edit_Speed", "Edit_Dir"):
            self.p.click_cell(window, stem, "TMSFMXGrid_Filter", 1, "Time")
            shown = self.values(stem, box).get("Text")
            self.p.click_control(window, stem, box)
            self.p.keys(window, "ctrl+a", "BackSpace")
            assert self.values(stem, box).get("Text", "") == "", "%s was not emptied" % box
            self.p.click_control(window, stem, "Button_Save", timeout=JOB_S)
            self.message_box("empty " + box, window)
            print("%s emptied and saved: a message box (%s in the unit tests)" % (box, EMPTY_SAID[box]))
            again = self.values(stem, box).get("Text")
            assert again == shown, "%s shows %r after the refusal, %r before" % (box, again, shown)
            written = read(self.root, MSR_NAME)
            assert written == stored, "the measurement file holds %r" % written
        self.decimal_comma_saved(window, stem)
        self.shot("manager-after", window)
        self.close(window, stem)

    def decimal_comma_saved(self, window, stem):
        """A speed typed with a decimal comma, which the box lets through, is saved as that speed
        (it was refused as no number): the grid's first row shows it and its record stores 75
        hundredths of a knot, every other record as it was."""
        self.p.click_cell(window, stem, "TMSFMXGrid_Filter", 1, "Time")
        stored = read(self.root, MSR_NAME).splitlines()
        self.p.replace_text(window, stem, "Edit_Speed", "0,75")
        self.p.click_control(window, stem, "Button_Save", timeout=JOB_S)
        wait_for("the saved speed in the grid",
                 lambda: self.values(stem, "TMSFMXGrid_Filter").get("Cells[3,1]") == "0.8", JOB_S, 0.05)
        written = read(self.root, MSR_NAME).splitlines()
        changed = [line for line, was in zip(written, stored) if line != was]
        assert len(written) == len(stored) and len(changed) == 1, "the file holds %r" % written
        assert changed[0].lstrip("X")[39:42] == " 75", "the saved record is %r" % changed[0]
        self.shot("manager-comma-saved", window)

    def manager_shows_stored(self):
        """A speed typed past its limit and saved: the box then shows what its record stores, as
        the grid's row does, the limit."""
        self.saved_past_limit("kts", PAST_LIMIT_SPEED, LIMIT_SPEED, lambda stem: PAST_LIMIT_ROW)

    def saved_past_limit(self, unit, typed, limit, row_of, hundredths=LIMIT_SPEED_HUNDREDTHS):
        """In the manager the speed typed into row row_of(stem) and saved: the grid's row and the
        box show limit, what the record stores as the unit gives it, and the record stores
        hundredths of a knot (the limit's 6.00 kts unless given)."""
        window, stem = self.by_menu("MenuItem_Current", "MenuItem_CurrentDataManagement",
                                    "Data management currents", "TMSFMXGrid_Filter")
        row = row_of(stem)
        self.p.click_cell(window, stem, "TMSFMXGrid_Filter", row, "Time")
        stored = read(self.root, MSR_NAME).splitlines()
        self.p.replace_text(window, stem, "Edit_Speed", typed)
        self.p.click_control(window, stem, "Button_Save", timeout=JOB_S)
        wait_for("the saved speed in the grid",
                 lambda: self.values(stem, "TMSFMXGrid_Filter").get("Cells[3,%d]" % row) == limit,
                 JOB_S, 0.05)
        written = read(self.root, MSR_NAME).splitlines()
        changed = [line.lstrip("X") for line, was in zip(written, stored) if line != was]
        assert len(written) == len(stored) and len(changed) == 1, "the file holds %r" % written
        record_speed = changed[0][39:42]
        shown = self.values(stem, "Edit_Speed").get("Text")
        self.shot("manager-past-limits-%s-%s" % (unit.replace("/", ""), typed), window)
        print("typed %r %s, saved: the box shows %r, the record stores %r hundredths of a knot"
              % (typed, unit, shown, record_speed))
        assert record_speed == hundredths, "the record stores %r" % record_speed
        assert shown == limit, "the speed box shows %r" % shown
        self.close(window, stem)

    def manager_limit_in_other_units(self):
        """With the settings' speed unit m/sec, then m/min, a speed typed past the limit into a
        row below it and saved stores 6.00 kts, as in knots; a speed the record keeps to another
        in the unit shows what is kept. Back to knots after."""
        for unit, typed, limit, hundredths in UNIT_SAVES:
            assert self.choose("ComboBox_Units", SPEED_UNITS.index(unit)) == unit

            def below_limit(stem):
                cells = self.values(stem, "TMSFMXGrid_Filter")
                rows = (row for row in range(1, int(cells["RowCount"])) if cells.get("Cells[3,%d]" % row) != limit)
                return next(rows)
            self.saved_past_limit(unit, typed, limit, below_limit, hundredths)
        assert self.choose("ComboBox_Units", SPEED_UNITS.index("kts")) == "kts"

    def choose(self, box, index):
        """The settings dialog's choice box set to its entry index and applied: the entry's text."""
        dialog, stem = self.by_menu("MenuItem_Settings", "MenuItem_SettingsData", "Settings Gybeline", box)
        self.p.click_control(dialog, stem, box)
        self.p.click_control(dialog, stem, "%s.%d" % (box, index))
        chosen = self.values(stem, box).get("Text")
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.close(dialog, stem)
        return chosen

    def choose_directions(self, convention):
        """The settings dialog's "Direction currents" set to the convention's entry and applied."""
        return self.choose("ComboBox_Direction", convention)

    def manager_north_from(self):
        """With the currents' directions "deg from", a current from the north (typed "0") saved in
        the manager: its record stores 180 (it flows south) and the grid's row and the direction
        box show north as "deg to" does, "000" (they showed "360"). Back to "deg to" after."""
        chosen = self.choose_directions(DIRECTIONS_FROM)
        assert chosen == "deg from", "the settings dialog chose %r" % chosen
        window, stem = self.by_menu("MenuItem_Current", "MenuItem_CurrentDataManagement",
                                    "Data management currents", "TMSFMXGrid_Filter")
        self.p.click_cell(window, stem, "TMSFMXGrid_Filter", 1, "Time")
        stored = read(self.root, MSR_NAME).splitlines()
        before = self.values(stem, "TMSFMXGrid_Filter").get("Cells[4,1]")
        self.p.replace_text(window, stem, "Edit_Dir", "0")
        self.p.click_control(window, stem, "Button_Save", timeout=JOB_S)

        def saved():
            cell = self.values(stem, "TMSFMXGrid_Filter").get("Cells[4,1]")
            return cell if cell != before else None
        grid = wait_for("the saved direction in the grid", saved, JOB_S, 0.05)
        box = self.values(stem, "Edit_Dir").get("Text")
        written = read(self.root, MSR_NAME).splitlines()
        changed = [line.lstrip("X") for line, was in zip(written, stored) if line != was]
        self.shot("manager-north-from", window)
        print("\"deg from\", typed 0 and saved: the grid shows %r, the box %r, the record stores %r"
              % (grid, box, changed and changed[0][42:45]))
        assert len(written) == len(stored) and len(changed) == 1, "the file holds %r" % written
        assert changed[0][42:45] == "180", "the record stores the direction %r" % changed[0][42:45]
        assert grid == NORTH and box == NORTH, "north \"deg from\" shows %r in the grid, %r in the box" % (grid, box)
        self.close(window, stem)
        assert self.choose_directions(DIRECTIONS_TO) == "deg to"

    def static_wind_limited(self):
        """A static wind typed past its limits and applied: the message line names each value
        limited and the limit used, and each box shows the wind the boat got; the last one the
        settings written at the quit keep (main). "12,5" reaches the box as 125: the key filter
        lets only digits through."""
        window, stem = self.by_button("Expander_Wind", "SpeedButton_TrueWind", "Static wind", "Button_Apply")
        boxes = ("Edit_TrueWindSpeed", "Edit_TrueWindAngle")
        for typed, arrived, kept, said in STATIC_CASES:
            for box, text, reached in zip(boxes, typed, arrived):
                self.p.click_control(window, stem, box)
                self.p.keys(window, "ctrl+a")
                self.p.type_text(window, text)
                shown = self.values(stem, box).get("Text")
                assert shown == reached, "%r typed into %s shows %r" % (text, box, shown)
            mark = self.p.message_count(stem, "Edit_Message")
            self.p.click_control(window, stem, "Button_Apply", timeout=JOB_S)
            message = self.p.wait_message(stem, "Edit_Message", "the static wind limited", after=mark,
                                          timeout=JOB_S)
            shown = tuple(self.values(stem, box).get("Text") for box in boxes)
            self.shot("static-wind-past-limits-%s" % "-".join(typed).replace(",", "_"), window)
            print("static wind typed %r, applied: the boxes show %r, the message %r" % (typed, shown, message))
            assert message == said, message
            assert shown == kept, "the boxes show %r over a wind of %r" % (shown, kept)
        self.close(window, stem)

    def imported(self, item, caption, name, what):
        """The file imported through the dialog of the "Currents" menu's item: its message and
        count."""
        window, stem = self.by_menu("MenuItem_Current", item, caption, "Button_Import")
        self.p.click_row(window, stem, "ListBox_ListFiles", name, timeout=JOB_S)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)
        said = self.p.wait_message(stem, "Edit_Message", what, after=mark, timeout=JOB_S)
        count = self.values(stem, "Edit_CountData").get("Text")
        self.shot(what.replace(" ", "-"), window)
        self.close(window, stem)
        print("%s: %r, count %s" % (what, said, count))
        return said, count

    def stored_times(self):
        return sorted(line.lstrip("X")[:14] for line in read(self.root, MSR_NAME).splitlines())

    def import_names_and_keeps(self, item, caption, name, said_expected, kept, what):
        """The import named the lines it left out and stored exactly the kept currents."""
        before = self.stored_times()
        said, count = self.imported(item, caption, name, what)
        assert said == said_expected and count == str(len(kept)), (said, count)
        added = sorted(set(self.stored_times()) - set(before))
        assert tuple(added) == kept, "the import stored the currents of %s" % added

    def fast_csv_current(self):
        """The log's current of 12.5 kts is named by its line and stored neither as itself nor
        as 9.99 kts; the lines of an empty cell are named and not joined; the others are stored."""
        self.import_names_and_keeps("MenuItem_CurrentImportCsv", "Import current csv-Header",
                                    CSV_NAME, CSV_SAID, CSV_KEPT, "fast csv current")

    def laid_out_wind_ranges(self):
        """The lines with a wind speed below 0, a wind angle of 400 or with a letter, and a
        latitude of 70 minutes are named, not stored."""
        self.import_names_and_keeps("MenuItem_CurrentImport", "Import currents", LAID_OUT_NAME,
                                    LAID_OUT_SAID, LAID_OUT_KEPT, "laid-out wind ranges")

    def hw_in_tide_gaps(self):
        """The log imported: each current stores the minutes to its nearest high water, or
        99999 where a high water of a day without tides (or before the first table) may be
        nearer, as the chart's title shows none there."""
        window, stem = self.by_menu("MenuItem_Current", "MenuItem_CurrentImportCsv",
                                    "Import current csv-Header", "Button_Import")
        self.p.click_row(window, stem, "ListBox_ListFiles", GAPS_CSV_NAME, timeout=JOB_S)
        self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)  # idle once stored
        count = self.values(stem, "Edit_CountData").get("Text")
        self.shot("tide-gaps", window)
        self.close(window, stem)
        assert count == str(len(GAPS_TIMES)), "the import counted %s currents" % count
        # The packed record: the date-time (14), the two positions (10 + 10), the minutes (5).
        stored = {line.lstrip("X")[:14]: int(line.lstrip("X")[34:39])
                  for line in read(self.root, MSR_NAME).splitlines()}
        highs, days = table_tides(self.root)
        for at, kind in GAPS_TIMES:
            minutes = minutes_to_hw(highs, days, at)
            assert (minutes is None) == (kind == "unknown"), "%s is no case of a %s high water" % (at, kind)
            expected = NO_TIME_TO_HW if minutes is None else minutes
            got = stored.get(at.strftime("%Y%m%d%H%M%S"))
            print("%s GMT: stored %s minutes to high water, %s expected" % (at, got, expected))
            assert got == expected, "%s GMT stored %s minutes to high water, not %s" % (at, got, expected)

    def rivulet_cut_time(self):
        """The buoy's hot file, read once the Rivulet sensor is activated: its whole line is
        stored, its line cut inside the time and its line of 70 minutes latitude are not."""
        before = self.stored_times()
        window, stem = self.by_menu("MenuItem_Current", "MenuItem_Rivulet", "Rivulet measurements currents",
                                    "ComboBox_HotFile")
        chosen = self.p.values(stem)[("ComboBox_HotFile", "Text")]
        assert chosen == RIVULET_FILE, "the hot file offered is %r" % chosen
        self.p.click_control(window, stem, "CheckBox_Activate")  # read a second later, then every 10 s
        wait_for("the hot file's measurement stored", lambda: set(self.stored_times()) - set(before),
                 JOB_S, 0.2)
        self.p.click_control(window, stem, "CheckBox_Activate")
        self.shot("rivulet", window)
        self.close(window, stem)
        added = sorted(set(self.stored_times()) - set(before))
        print("Rivulet hot file stored the currents of %s" % added)
        assert tuple(added) == RIVULET_KEPT, "the hot file stored the currents of %s" % added

    def wind_patterns(self):
        """Each damaged pattern, chosen after the whole one, is named in the editor's message
        line by its file, line and text; the editor then shows none of the whole one's events
        and no name, as after New: an event added and "Save" pressed ask for a name, and the
        file stays as it was. The event not stored keeps the editor edited: Close asks "Save
        before close?" (it closed without a word), and No closes it."""
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindPatternsTime", "Wind patterns editor",
                                    "ListBox_List")
        for name, text, expected in PATTERNS:
            self.p.click_row(window, stem, "ListBox_List", WHOLE_PATTERN[0], timeout=JOB_S)
            shown = self.values(stem, "TabControl_AData")["Tabs"]
            assert shown == "E-1\nE-2", "the whole pattern shows the tabs %r" % shown
            mark = self.p.message_count(stem, "Edit_Message")
            self.p.click_row(window, stem, "ListBox_List", name, timeout=JOB_S)
            said = self.p.wait_message(stem, "Edit_Message", "the refusal of " + name, after=mark,
                                       timeout=JOB_S)
            self.shot("pattern-" + name, window)
            print("pattern %s: %r" % (name, said))
            assert said == expected, said
            values = self.p.values(stem)
            shown = (values[("Edit_Name", "Text")], values[("TabControl_AData", "Tabs")],
                     values[("ComboBox_SpeedLin", "Text")])
            assert shown == ("", "E-1", "0"), "after the refusal the editor shows %r" % (shown,)
            mark = self.p.message_count(stem, "Edit_Message")
            self.p.click_control(window, stem, "Button_AAdd")
            self.p.click_control(window, stem, "Button_Save")
            said = self.p.wait_message(stem, "Edit_Message", "the save without a name", after=mark,
                                       timeout=JOB_S)
            assert said == "Error: Empty name", said
            assert read(self.root, pattern_path(name)) == text, "the pattern file %s changed" % name
        self.p.click_control(window, stem, "Button_Close")
        self.p.click_control(self.p.window("Confirm"), "Form_MessageBox", "Button_No", timeout=JOB_S)
        wait_for("the editor to close", lambda: self.p.session.window_gone(window), xsession.IDLE_S, 0.05,
                 self.p.describe)


def steps(edges):
    for step in xsession.interactions((edges.manager_empty_boxes, edges.manager_shows_stored,
                                       edges.manager_north_from,
                                       edges.fast_csv_current, edges.laid_out_wind_ranges,
                                       edges.hw_in_tide_gaps, edges.rivulet_cut_time,
                                       edges.wind_patterns, edges.static_wind_limited,
                                       edges.manager_limit_in_other_units)):
        step()


def boat1_static_wind(root):
    """Boat 1's static wind speed and angle as the chart's settings file keeps them, in millionths:
    the lines after the routing section's three of all boats."""
    lines = read(root, MAP_SETTINGS).splitlines()
    first = lines.index("[ROUTING]") + 4
    return tuple(int(v) / MILLIONTHS for v in lines[first:first + 2])


def main(program, sample, work):
    roots = []
    xsession.run_on_sample(program, sample, work, lambda root: (roots.append(root), write_files(root)),
                           lambda runner, window, root: steps(Edges(runner, window, root, work)))
    kept = boat1_static_wind(roots[0])
    print("the settings written at the quit keep boat 1's static wind", kept)
    assert kept == tuple(float(v) for v in STATIC_KEPT), kept


if __name__ == "__main__":
    main(*sys.argv[1:4])
