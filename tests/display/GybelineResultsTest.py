"""What a coach trusts on the real program, from a blank start on a 1440 x 900 screen to the
printed sheet, each result checked against values worked out here from the data files:

- the chart fits its image at the start: its scale bars and tide bar are drawn inside the window;
- a GRIB wind applied for a race a week after the file's day says so in its dialog, with the
  file's times as eccodes reads them, and "All legs" does not sail that boat in a made-up wind;
- applied again with "Set date and time to GRIB file time", the chart's title shows the new day's
  tide (worked out from the tide table file);
- after routing, "+1 m" and "+5 m" move the boats on the chart; the routing start stays the typed
  one, and "Routing" brings the shown time back to it;
- the print manager, opened for the first time, prints the race at its start: each sheet's start
  and time to high water are those of its leg, and "Topmark approach" stands apart from its value;
- a race started ten minutes before the GRIB wind's last field sails no leg past it: "No wind
  boat 1: Localtime to 15.06.2024 20:00" (where the forecast ends; it said "No wind boat 1"
  alone), and the panel, the results window and the sheets say "not computed", never a made-up
  wind of 6 knots from north;
- a mark position typed into the Course dialog and then closed, and a mark dragged on the chart and
  left without a second double click, are where they were left after quitting and starting again:
  the chart settings keep a mark's minutes of arc in millionths (1.85 mm of latitude), finer than
  the 32-bit float the program holds it in (a step of 2^-12' = 0.45 m at 55 deg N), so a mark
  comes back as the very float that was stored: the same position to the 0.001' the program
  shows, and the leg as many whole metres long as before (it came back 8 m shorter).

Every step's screenshot stays in the work folder, named results-<step>.png.

Usage: GybelineResultsTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN, STARTUP_S, centre, differing_pixels, wait_for  # noqa: E402
from GybelineWindowTest import ROUTING_S, expand, type_race_day, type_start_time  # noqa: E402

# The race a week after the sample GRIB file's day.
RACE_WEEK_LATER = "22062024"
RACE_START = "1130"
# The sample chart lies in Central European Time; in June its summer time is GMT + 2 hours.
SUMMER_HOURS = 2
GRIB_FILE = os.path.join("GRIBWind", "Havnholm_20240615.grb")
TIDES_2024 = os.path.join("Tides", "Havnholm_2024.tid")
# Dark pixels (every channel below DARK) that the chart's own drawings leave near its lower edge:
# the distance scale bar at the right, the current scale arrow at the left and the tide bar
# above the right corner; none of them shows when the chart is larger than its image.
DARK = 80
DRAWN_PIXELS = 100
# Boat pixels that must change on the chart when the shown time moves on by a minute or more.
MOVED_PIXELS = 50
# The movable marks that the Simple Beat/Run course offers after the course centre: mark "9"
# (the windward mark, entry 1) and mark "12" (the leeward one, entry 2).
WINDWARD_ENTRY, LEEWARD_ENTRY = 1, 2
# The leeward mark is typed 0.100 minutes of latitude (185 m) further south.
TYPED_SOUTH = 100
# How far north the windward mark is dragged (pixels).
DRAG_NORTH = 30


def grib_times(root):
    """The first and last valid time (GMT) of the sample GRIB file, as eccodes reads it."""
    out = subprocess.run(["grib_get", "-p", "validityDate,validityTime", os.path.join(root, GRIB_FILE)],
                         capture_output=True, text=True, check=True, timeout=60).stdout
    times = sorted(datetime.datetime.strptime("%s %04d" % (day, int(clock)), "%Y%m%d %H%M")
                   for day, clock in (line.split() for line in out.splitlines()))
    return times[0], times[-1]


def no_wind(last):
    """What the routing says of boat 1 started past the sample GRIB wind's last field (GMT): the
    lack and where the file ends, in the chart's local time as the GRIB dialog's preview gives it."""
    end = last + datetime.timedelta(hours=SUMMER_HOURS)
    return "No wind boat 1: Localtime to %s" % end.strftime("%d.%m.%Y %H:%M")


def high_waters(root):
    """The high waters (GMT) of June 2024 from the tide table: a length-prefixed year and port,
    two 4-byte ranges, then 5-byte slots of 12 months x 31 days x 4, a slot's first byte 2 for a
    high water, then its hour and minute."""
    data = open(os.path.join(root, TIDES_2024), "rb").read()
    at = 1 + data[0]
    at += 1 + data[at] + 8
    waters = []
    for day in range(1, 31):
        for slot in range(4):
            index = at + 5 * (5 * 124 + (day - 1) * 4 + slot)
            if data[index] == 2:
                waters.append(datetime.datetime(2024, 6, day, data[index + 1], data[index + 2]))
    return waters


def time_to_high_water(waters, local):
    """The chart title's and the sheet's tide text for a local time: the whole minutes to the
    nearest high water, before or after it, and its local time."""
    gmt = local - datetime.timedelta(hours=SUMMER_HOURS)
    nearest = min(waters, key=lambda water: abs(water - gmt))
    minutes = int(abs((gmt - nearest).total_seconds()) // 60)
    at = (nearest + datetime.timedelta(hours=SUMMER_HOURS)).strftime("%H:%M")
    if minutes < 1:
        return "HW at  " + at
    side = "before" if gmt < nearest else "after"
    return "%02d:%02d %s HW at  %s" % (minutes // 60, minutes % 60, side, at)


def dark_pixels(shot, left, top, right, bottom):
    count = 0
    for row in shot[2][int(top):int(bottom)]:
        for i in range(int(left) * 3, int(right) * 3, 3):
            count += row[i] < DARK and row[i + 1] < DARK and row[i + 2] < DARK
    return count


def rows_of(values, control):
    """{(section, row text): detail} of a list view's values; a row without detail is the header
    of the rows below it ("Track", "Results", "Wind on track" ...)."""
    rows, section = {}, ""
    for line in values.get((control, "Items"), "").split("\n"):
        text, _, detail = line.partition("\t")
        if detail:
            rows[(section, text)] = detail
        else:
            section = text
    return rows


def minutes_of(text):
    """'010:18.603E  055:09.402N' as (longitude, latitude) in minutes of arc."""
    lon, lat = text.split()
    return (int(lon[:3]) * 60 + float(lon[4:10]), int(lat[:3]) * 60 + float(lat[4:10]))


def latitude_of(values):
    """The latitude (minutes of arc) that the Course dialog's position editor shows."""
    return (int(values[("Edit_LatDeg", "Text")]) * 60 + int(values[("Edit_LatMin", "Text")]) +
            int(values[("Edit_LatDMin", "Text")]) / 1000.0)


def longitude_of(values):
    return (int(values[("Edit_LonDeg", "Text")]) * 60 + int(values[("Edit_LonMin", "Text")]) +
            int(values[("Edit_LonDMin", "Text")]) / 1000.0)


class Results(xsession.Session):
    def __init__(self, session, program, documents, layouts, work):
        self.session, self.program, self.documents = session, program, documents
        self.layouts, self.work = layouts, work
        self.root = os.path.join(documents, "Gybeline")
        self.process = None

    def start(self, log_name):
        self.process = xsession.start_gybeline(self.session, self.program, self.documents, self.layouts,
                                               self.work, log_name)
        program = xsession.Program(self.session, self.process, self.layouts)
        super().__init__(program, program.window("Gybeline", STARTUP_S), self.work, "results")
        self.chart = self.p.control(MAIN, "Image_Map")

    def main_values(self):
        return self.p.values(MAIN)

    def quit(self):
        code = self.p.quit_by(lambda: self.session.close(self.window), "closing the main window", 120)
        assert code == 0, "gybeline ended with %s" % code

    # ----- The chart at the start ----------------------------------------------------------------

    def chart_fits(self):
        shot = self.shot("1-started")
        left, top, right, bottom = self.chart[:4]
        width, height = self.session.geometry(self.window)[2:]
        assert right <= width and bottom <= height, "the chart %s reaches past the window %dx%d" % (
            self.chart[:4], width, height)
        drawn = {"the distance scale bar": dark_pixels(shot, right - 280, bottom - 20, right - 4, bottom - 4),
                 "the current scale arrow": dark_pixels(shot, left + 40, bottom - 30, left + 120, bottom - 4),
                 "the tide bar": dark_pixels(shot, right - 40, bottom - 240, right - 16, bottom - 70)}
        for what, count in drawn.items():
            assert count > DRAWN_PIXELS, "%s is not drawn inside the chart (%d dark pixels)" % (what, count)

    # ----- GRIB wind of another day --------------------------------------------------------------

    def apply_grib(self, link, step):
        """The GRIB wind dialog applies the folder's one file (with or without the time link);
        gives the dialog's values."""
        dialog, stem = self.dialog(lambda: self.p.click_control(self.window, MAIN, "SpeedButton_GRIBWind"),
                                   "GRIB wind", "Button_Apply")
        self.p.click_row(dialog, stem, "ListBox_List", os.path.basename(GRIB_FILE))
        if self.p.values(stem)[("CheckBox_LinkDateTime", "IsChecked")] != ("1" if link else "0"):
            self.p.click_control(dialog, stem, "CheckBox_LinkDateTime")
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        values = self.p.values(stem)
        self.shot(step, dialog)
        self.close(dialog, stem)
        return values

    def grib_of_another_day(self):
        type_race_day(self.p, self.window, RACE_WEEK_LATER, RACE_START, self.work)
        first, last = grib_times(self.root)
        values = self.apply_grib(False, "2-grib-week-later")
        expected = "No GRIB data at the shown time: GMT %s - %s" % (
            first.strftime("%d.%m.%Y %H:%M"), last.strftime("%d.%m.%Y %H:%M"))
        # A warning that stays in the line (no message that clears itself).
        assert values[("Edit_Message", "Text")] == expected, \
            "the GRIB dialog says %r, not %r" % (values[("Edit_Message", "Text")], expected)
        mark = self.p.message_count(MAIN, "Edit_Routing")
        self.p.click_control(self.window, MAIN, "Button_RoutingAll", timeout=ROUTING_S)
        self.p.wait_message(MAIN, "Edit_Routing", "the routing without wind", no_wind(last), mark)
        self.shot("2-routed-week-later")
        values = self.main_values()
        best = rows_of(values, "ListView_Routing").get(("Results", "Best Course"))
        assert best == "not computed", "boat 1 was routed without wind: best course %r" % best

    def grib_linked_tide(self):
        """Applied with the link, the shown time moves to the file's first field, and the chart's
        title shows that day's tide."""
        first, _ = grib_times(self.root)
        self.apply_grib(True, "3-grib-linked")
        local = first + datetime.timedelta(hours=SUMMER_HOURS)
        expected = "Havnholm - %s - Local time %s - %s" % (
            local.strftime("%d.%m.%Y"), local.strftime("%H:%M:%S"),
            time_to_high_water(high_waters(self.root), local))
        title = self.main_values()[("Expander_Map", "Text")]
        assert title == expected, "the chart's title is %r, not %r" % (title, expected)
        self.shot("3-linked-title")

    # ----- The player and the routing start ------------------------------------------------------

    def route(self, step):
        self.p.click_control(self.window, MAIN, "Button_RoutingAll", timeout=ROUTING_S)
        shot = self.shot(step)
        start = rows_of(self.main_values(), "ListView_Routing").get(("Results", "Start"))
        return shot, start

    def boats_follow_the_player(self):
        type_start_time(self.p, self.window, RACE_START)
        shot, start = self.route("4-routed")
        typed = "%s:%s:00 h:m:s" % (RACE_START[:2], RACE_START[2:])
        assert start == typed, "the routing starts at %r, not %r" % (start, typed)
        for button, step in (("Button_P1", "4-plus-1-min"), ("Button_P5", "4-plus-5-min")):
            self.p.click_control(self.window, MAIN, button, timeout=JOB_S)
            later = self.shot(step)
            moved = differing_pixels(shot[2], later[2], self.chart)
            assert moved > MOVED_PIXELS, "%s moved no boat on the chart (%d pixels)" % (button, moved)
            shot = later
        shown = self.main_values()[("TimeEdit_TimeLocal", "Text")]
        assert shown == "11:36", "the shown time is %r after six minutes" % shown
        # The routing keeps its start; "Routing" shows it again and "All legs" routes from it.
        self.p.click_control(self.window, MAIN, "Button_TimeRouting", timeout=JOB_S)
        shown = self.main_values()[("TimeEdit_TimeLocal", "Text")]
        assert shown == "%s:%s" % (RACE_START[:2], RACE_START[2:]), "\"Routing\" shows %r" % shown
        _, start = self.route("4-routed-again")
        assert start == typed, "the routing starts at %r after the player, not %r" % (start, typed)

    # ----- The printed sheets --------------------------------------------------------------------

    def print_all_legs(self, start=RACE_START, step="5"):
        """The print manager prints all legs at start (hhmm): opened for the first time it shows
        the race's start, later its time is copied from the shown one."""
        manager, stem = self.by_menu("MenuItem_Printing", "MenuItem_PrintManager", "Print manager",
                                     "CornerButton_Print")
        if start != RACE_START:
            self.p.click_control(manager, stem, "SpeedButton_CopySingleTime")
        values = self.p.values(stem)
        for control, expected in (("DateEdit_PrintDate", "15.06.2024"),
                                  ("TimeEdit_SingleTime", "%s:%s" % (start[:2], start[2:]))):
            assert values[(control, "Text")] == expected, "the print manager's %s shows %r" % (
                control, values[(control, "Text")])
        self.p.click_control(manager, stem, "RadioButton_PrintAllLegs")
        self.shot("%s-print-manager" % step, manager)
        self.p.click_control(manager, stem, "CornerButton_Print")
        box = self.p.window("Print$")
        pdf = os.path.join(self.work, "results-sheets-%s.pdf" % step)
        self.p.replace_text(box, "Form_Print", "Edit_File", pdf)
        self.p.click_control(box, "Form_Print", "Button_Print", timeout=ROUTING_S)
        wait_for("the print manager to close after printing", lambda: self.session.window_gone(manager),
                 xsession.IDLE_S, 0.05, self.p.describe)
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                              timeout=60).stdout
        open(os.path.join(self.work, "results-sheets-%s.txt" % step), "w").write(text)
        return text

    def sheets_time_and_tide(self):
        values = self.main_values()
        panel = rows_of(values, "ListView_Routing")
        leg = values[("Label_Leg", "Text")]
        text = self.print_all_legs()
        self.sheet_says_what_the_panel_says(text, leg, panel)
        pages = [page for page in text.split("\f") if "Start Time" in page]
        assert len(pages) >= 2, "%d sheets printed for all legs" % len(pages)
        waters = high_waters(self.root)
        starts = []
        for number, page in enumerate(pages, 1):
            line = " ".join(next(line for line in page.splitlines() if line.startswith("Start Time")).split())
            found = re.fullmatch(r"Start Time (\d\d\.\d\d\.\d{4}) (\d\d:\d\d:\d\d) Time (.*)", line)
            assert found, "sheet %d's start reads %r" % (number, line)
            start = datetime.datetime.strptime(found[1] + " " + found[2], "%d.%m.%Y %H:%M:%S")
            expected = " ".join(time_to_high_water(waters, start).split())
            assert found[3] == expected, "sheet %d (start %s) reads %r, not %r" % (
                number, found[2], found[3], expected)
            starts.append(start)
        assert starts[0].strftime("%H:%M:%S") == "%s:%s:00" % (RACE_START[:2], RACE_START[2:]), \
            "the first sheet starts at %s" % starts[0]
        assert starts == sorted(starts) and starts[1] > starts[0], "the legs' starts are %s" % starts
        topmark = re.search(r"Topmark approach( *)\d+ deg", text)
        assert topmark and topmark[1], "\"Topmark approach\" runs into its value: %r" % (
            topmark[0] if topmark else text)

    @staticmethod
    def sheet_says_what_the_panel_says(text, leg, panel):
        """The sheet of the leg the results panel shows gives its losses as the panel does
        ("not computed" where the panel says so, never a time of zero); a reach's sheet has no
        losses rows."""
        page = next((page for page in text.split("\f") if re.search(r"^\s*%s\b" % leg, page, re.M)), None)
        assert page is not None, "no sheet of %s" % leg
        for label, row in (("Losses left side", "Losses Left"), ("Losses right side", "Losses Right")):
            printed = re.search(r"^\s*%s\s+(.+?)\s*$" % label, page, re.M)
            shown = panel[("Results", row)]
            print("%s: the panel says %r, the sheet %r" % (row, shown, printed and printed[1]))
            if panel[("Results", "Course")] == "Reach":
                assert printed is None, "the sheet of a reach prints %r" % printed[0]
                continue
            assert printed is not None, "no %r on the sheet of a %s" % (label, panel[("Results", "Course")])
            assert printed[1] == shown, "the sheet's %s reads %r, the panel's %r" % (label, printed[1], shown)

    # ----- A race past the end of the forecast ---------------------------------------------------

    def past_the_forecast(self):
        """Started ten minutes before the GRIB wind's last field, "All legs" sails no leg past
        it: the routing says "No wind boat 1" and where the forecast ends, the results panel, the results window and the
        printed sheets say "not computed" for the legs the wind does not cover (the first leg's
        sheet gives the time it was printed for as its start, the later legs' none), and nothing
        shows a wind of the minimum 6 knots from north, which nobody forecast."""
        _, last = grib_times(self.root)
        start = (last + datetime.timedelta(hours=SUMMER_HOURS, minutes=-10)).strftime("%H%M")
        type_start_time(self.p, self.window, start)
        mark = self.p.message_count(MAIN, "Edit_Routing")
        self.p.click_control(self.window, MAIN, "Button_RoutingAll", timeout=ROUTING_S)
        self.p.wait_message(MAIN, "Edit_Routing", "the routing past the forecast", no_wind(last), mark)
        self.shot("8-past-the-forecast")
        panel = rows_of(self.main_values(), "ListView_Routing")
        made_up = re.compile(r"6\.0 kts +0 deg")
        assert not any(made_up.search(detail) for detail in panel.values()), panel
        for row in (("Results", "Course"), ("Results", "Start"), ("Results", "Best Course"),
                    ("Wind on track", "Start"), ("Wind on track", "Finish")):
            assert panel[row] == "not computed", "the panel's %s reads %r past the forecast" % (row, panel[row])
        window, stem = self.by_menu("MenuItem_Routing", "MenuItem_ResultsRouting", "Routing Results",
                                    "TMSFMXGrid_Data")
        cells = {prop: value for (name, prop), value in self.p.values(stem).items()
                 if name == "TMSFMXGrid_Data"}
        self.shot("8-results-window", window)
        self.close(window, stem)
        boat_1 = [cells.get("Cells[1,%d]" % row) for row in range(2, 20)]
        print("the results window's boat 1 past the forecast:", boat_1)
        assert boat_1 == ["not computed"] * len(boat_1), boat_1
        text = self.print_all_legs(start, "8")
        pages = [page for page in text.split("\f") if "Start Time" in page]
        assert pages, "no sheet printed past the forecast"
        assert not made_up.search(text), "a sheet prints the minimum wind from north"
        # The first leg starts at the time printed for; every later one after a leg not sailed.
        first_start = (last + datetime.timedelta(hours=SUMMER_HOURS, minutes=-10)).strftime("%d.%m.%Y %H:%M:%S")
        for number, page in enumerate(pages, 1):
            for label, expected in (("Start Time", first_start if number == 1 else "not computed"),
                                    ("Wind GRIB \\(C\\)", "not computed")):
                printed = re.search(r"^\s*%s\s+(.+?)\s*$" % label, page, re.M)
                assert printed and " ".join(printed[1].split()).startswith(expected), \
                    "sheet %d reads %r past the forecast, not %r" % (number, printed and printed[0], expected)

    # ----- Marks kept across a restart -----------------------------------------------------------

    def course_dialog(self):
        expand(self.p, self.window, "Expander_Course", "SpeedButton_Courses")
        return self.dialog(lambda: self.p.click_control(self.window, MAIN, "SpeedButton_Courses"), "Courses",
                           "Edit_LatDeg")

    def pick_mark(self, dialog, stem, entry):
        self.p.click_control(dialog, stem, "ComboBox_MovableMarks")
        self.p.click_control(dialog, stem, "ComboBox_MovableMarks.%d" % entry)
        return self.p.values(stem)

    def type_leeward_mark(self):
        """Gives the windward mark's position; the leeward mark's latitude typed and the dialog
        closed at once; gives the leeward mark's typed position too."""
        dialog, stem = self.course_dialog()
        windward = self.pick_mark(dialog, stem, WINDWARD_ENTRY)
        leeward = self.pick_mark(dialog, stem, LEEWARD_ENTRY)
        typed = int(leeward[("Edit_LatDMin", "Text")]) - TYPED_SOUTH
        assert typed >= 0, leeward
        self.p.replace_text(dialog, stem, "Edit_LatDMin", "%03d" % typed)
        self.shot("6-course-typed", dialog)
        self.close(dialog, stem)
        return ((longitude_of(windward), latitude_of(windward)),
                (longitude_of(leeward), latitude_of(leeward) - TYPED_SOUTH / 1000.0))

    def pointer_at(self, x, y):
        self.p.move(self.window, x, y)
        return minutes_of(self.main_values()[("Label_Map", "Text")])

    def drag_windward_mark(self, windward):
        """The pointer's read-out gives the chart's scale; the windward mark is double-clicked
        where its position lies and dragged north, and the edit left open. Gives its expected
        latitude and the leg's distance and direction as the course list then shows them."""
        left, top, right, bottom = self.chart[:4]
        a = (left + 100, top + 100)
        b = (right - 100, bottom - 100)
        at_a, at_b = self.pointer_at(*a), self.pointer_at(*b)
        per_x = (at_b[0] - at_a[0]) / (b[0] - a[0])
        per_y = (at_b[1] - at_a[1]) / (b[1] - a[1])
        mark = (a[0] + (windward[0] - at_a[0]) / per_x, a[1] + (windward[1] - at_a[1]) / per_y)
        moved = (mark[0], mark[1] - DRAG_NORTH)
        self.p.click(self.window, *mark, repeat=2, what="a double click on the windward mark")
        self.p.drag(self.window, mark, moved)
        self.shot("6-mark-dragged")
        values = self.main_values()
        rows = rows_of(values, "ListView_Routing")
        # While a mark is dragged the position read-out shows where the mark is stored.
        dragged = minutes_of(values[("Label_Map", "Text")])
        assert abs(dragged[1] - (windward[1] - DRAG_NORTH * per_y)) < 2 * abs(per_y), \
            "the dragged mark is at %s, not %d px north of %s" % (dragged, DRAG_NORTH, windward)
        return dragged, (rows.get(("Track", "Distance")), rows.get(("Track", "Direction")))

    def marks_after_restart(self, windward, leeward, leg):
        self.shot("7-started-again")
        rows = rows_of(self.main_values(), "ListView_Routing")
        again = (rows.get(("Track", "Distance")), rows.get(("Track", "Direction")))
        print("the leg before the quit: %s, after the restart: %s" % (leg, again))
        assert again == leg, "the leg is %s after the restart, not %s as left" % (again, leg)
        dialog, stem = self.course_dialog()
        for entry, expected, what in ((WINDWARD_ENTRY, windward, "dragged windward mark"),
                                      (LEEWARD_ENTRY, leeward, "typed leeward mark")):
            values = self.pick_mark(dialog, stem, entry)
            shown = (longitude_of(values), latitude_of(values))
            print("%s: %.3f' %.3f', left at %.3f' %.3f'" % ((what,) + shown + expected))
            assert all(abs(a - b) < 0.0005 for a, b in zip(shown, expected)), \
                "the %s is at %.3f' %.3f', not %.3f' %.3f'" % ((what,) + shown + expected)
        self.shot("7-course-again", dialog)
        self.close(dialog, stem)


def main(program, sample, work):
    xsession.require_tools()
    documents, layouts, _ = xsession.sample_documents(sample, work)
    with xsession.XSession(1440, 900) as session:
        results = Results(session, program, documents, layouts, work)
        try:
            run(results)
        finally:
            if results.process is not None and results.process.poll() is None:
                results.process.kill()


def run(results):
    results.start("gybeline.log")
    results.chart_fits()
    results.grib_of_another_day()
    results.grib_linked_tide()
    results.boats_follow_the_player()
    results.sheets_time_and_tide()
    results.past_the_forecast()
    windward, leeward = results.type_leeward_mark()
    dragged, leg = results.drag_windward_mark(windward)
    results.quit()
    results.start("gybeline-again.log")
    results.marks_after_restart(dragged, leeward, leg)
    results.quit()


if __name__ == "__main__":
    main(*sys.argv[1:4])
