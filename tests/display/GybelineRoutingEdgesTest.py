"""Where a routing's data ends, on the real Gybeline window (1440 x 900).

Boat 1 sails in the static wind of the sample and in a GRIB current (made from the sample's GRIB
wind, whose last field is at 18:00 GMT, 20:00 local time):

- started an hour before the current's last field, "All legs" routes both legs of boat 1 in the
  current: no message, the current at every leg's finish shown;
- started so that the beat (leg 1) ends before the current's last field and the run (leg 2) after
  it, "Single leg" on the beat, which routes the run along with it, says nothing beside the beat's
  complete result and leaves the run "not computed" (it said "No current boat 1", the light green,
  beside a beat whose every figure was given); "All legs" says "No current boat 1 leg 2: Localtime
  to 15.06.2024 20:00", where the file ends (it said "No current boat 1 leg 2" alone);
- started ten minutes before it, the first leg would end past it: "All legs" says "No current
  boat 1: Localtime to 15.06.2024 20:00", and the results panel and the results window say "not computed" for every leg of boat
  1 (it sailed the legs past the current's end in slack water, without a word: the first leg in
  16:18 with the finish's current "not computed", the second in the time of no current at all);
  boats 2 to 4, without a current, are routed as before;
- with the same current moved east, so that its area ends between the two marks of the first
  leg (at 10 deg 18.6' E, the windward mark lying 0.9' west of it), "All legs" at the race's
  14:00 says "No current boat 1", without the file's times (they are not why), and computes no leg of boat 1 (it sailed to the mark outside
  the current's area in slack water, without a word);
- with a GRIB current whose bit map leaves out the points around both marks of the first leg (a
  grid cell without any point of data, 10.25 to 10.5 E, 55.0 to 55.25 N), "All legs" at 14:00
  says "No current boat 1" and computes no leg of boat 1, as with a mark outside the area (it
  sailed the leg in slack water, without a word).

In a pattern that is a calm (the static wind taken down to 0 kts), "Single leg" says "No wind
boat 1" (it sailed, without a word, in the minimum routing wind from north).

Before the current, boat 1 sails in a timed wind pattern whose one event runs from 23:30 to
00:30 local time and raises the static wind linearly by 5 kts and 5 deg. The "Pattern wind field"
dialog opened again after the pattern is applied shows it (it showed "none"). "Single leg" from 23:55
gives a wind at the leg's centre and finish that has risen further past midnight (they fell back
to the static wind at midnight, 2 kts below the start's). Before it, the chart's read-out at 23:45
is on the ramp (it took the pattern's times in the zone of a routing not yet run).

Then a coach boat's wind log in m/s (UTC, from 23:56 to 00:06 local time, 5 m/s from 270 deg) is
imported, which stores it in the day files of the 15th and of the 16th, and applied as the
"Coachboat wind field": the 15th's wind is its own records, from its first to its last (23:58).
At 23:59 the chart reads out no wind, "Single leg" says "No wind boat 1" and the wind strip of the
day's last hour ends at 23:58 (the day also took the next day's first record, so that a day whose
log had stopped at noon showed, until midnight, a wind measured the next morning).

In the sample's GRIB wind at 23:55, hours after its last field, "Set course angle to windward"
says "No wind boat 1: Localtime to 15.06.2024 20:00", where the forecast ends, and leaves the
course as it was (it did nothing without a word, then said "No wind boat 1" alone).

Every step's screenshot stays in the work folder, named routing-edges-<step>.png.

Usage: GybelineRoutingEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN  # noqa: E402
from GybelineJourneyTest import GRIB_CURRENT, write_grib_current  # noqa: E402
from GybelineResultsTest import rows_of  # noqa: E402
from GybelineWindowTest import ROUTING_S, apply_static_wind, expand, type_start_time  # noqa: E402
from GybelineGRIBEdgesTest import CURRENT_GRIB as HOLE_CURRENT, write_hole_current  # noqa: E402
from GybelineStripsTest import DAY_END, seconds_of, wind_strip_drawn  # noqa: E402

# The GRIB current moved east: its western edge between the windward mark (10 deg 17.659' E) and
# the leeward one (10 deg 19.542' E); its six columns 0.25 deg apart.
MOVED_CURRENT = os.path.join("GRIBCurrent", "Havnholm_current_east.grb")
MOVED_WEST_EDGE = 10.31
GRIB_COLUMNS, GRIB_STEP = 6, 0.25
RACE_START = "1400"
SUMMER_HOURS = 2  # the sample chart's Central European Time in June: GMT + 2 hours
NOT_COMPUTED = "not computed"
# The results window's rows of a leg's figures (row 1 is the polar's name), the best course's
# among them, and its boat columns.
FIGURE_ROWS = range(2, 20)
BEST_COURSE_ROW = 4
BOATS = 4


def minutes_of(duration):
    """'00:17:51 h:m:s' in minutes."""
    hours, minutes, seconds = (int(part) for part in duration.split()[0].split(":"))
    return hours * 60 + minutes + seconds / 60


def last_field(root, grib=GRIB_CURRENT):
    """The last field of a GRIB file of the data root (the GRIB current), GMT, as eccodes reads
    the file."""
    fields = subprocess.run(["grib_get", "-p", "validityDate,validityTime", os.path.join(root, grib)],
                            capture_output=True, text=True, check=True, timeout=60).stdout.splitlines()
    return max(datetime.datetime.strptime("%s %04d" % (day, int(clock)), "%Y%m%d %H%M")
               for day, clock in (line.split() for line in fields))


# A timed wind pattern as the editor saves it: one linear event from 23:30 local time, an hour
# long, of +5 kts (speed entry 15) and +5 deg (angle entry 19).
MIDNIGHT_PATTERN = ("MIDNIGHT", "[E-1]\n0\n23:30:00\n00:00:00\n01:00:00\n0\n00:00:00\n15\n19\n0\n0\n")


SAMPLE_GRIB_WIND = "Havnholm_20240615.grb"
# A coach boat's wind log across local midnight: 21:56 to 22:06 UTC, every two minutes.
MIDNIGHT_WIND = "midnight_wind.csv"
MIDNIGHT_WIND_CLOCKS = ("21:56:00", "21:58:00", "22:00:00", "22:02:00", "22:04:00", "22:06:00")
MIDNIGHT_WIND_TEXT = "DateTimeUTC,Wind Speed (msec),True Wind Direction,Lat,Lon\n" + "".join(
    "15.06.2024 %s,5.00,270,%.4f,%.4f\n" % (clock, 55.160 + k * 0.001, 10.290 + k * 0.001)
    for k, clock in enumerate(MIDNIGHT_WIND_CLOCKS))
# The day's last record of the log, local time: the 15th's wind ends there.
MIDNIGHT_LAST_RECORD = "23:58:00"
# How far short of it, s, the strip's last drawn column may end: a column of the hour's plot.
STRIP_COLUMN_S = 30
NO_WIND = "No wind boat 1"


def file_ends(root, grib=GRIB_CURRENT):
    """Where a GRIB file of the data root ends, as the routing says it: its last field in the
    chart's local time, in the words of the GRIB dialog's preview."""
    end = last_field(root, grib) + datetime.timedelta(hours=SUMMER_HOURS)
    return "Localtime to %s" % end.strftime("%d.%m.%Y %H:%M")


def clock_of(seconds):
    return "%02d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)


def chart_settings(root):
    """The chart's settings file, where the course and its angle are kept."""
    with open(os.path.join(root, "Maps", "Havnholm.mst"), "rb") as settings:
        return settings.read()


def knots_of(wind):
    """'14.1 kts 272 deg' in knots."""
    return float(wind.split()[0])


def write_currents(root):
    """The GRIB current of the journey test, the same moved east, the one with a hole, the wind
    pattern across midnight and the coach boat's wind log across midnight."""
    name, text = MIDNIGHT_PATTERN
    for folder in ("Wind", "ImportWind"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
    with open(os.path.join(root, "Wind", name + "00000000000.wtp"), "w") as pattern:
        pattern.write(text)
    with open(os.path.join(root, "ImportWind", MIDNIGHT_WIND), "w", newline="") as log:
        log.write(MIDNIGHT_WIND_TEXT)
    write_grib_current(root)
    write_hole_current(root)
    east = MOVED_WEST_EDGE + (GRIB_COLUMNS - 1) * GRIB_STEP
    subprocess.run(["grib_set", "-s", "longitudeOfFirstGridPointInDegrees=%g,longitudeOfLastGridPointInDegrees=%g"
                    % (MOVED_WEST_EDGE, east), os.path.join(root, GRIB_CURRENT), os.path.join(root, MOVED_CURRENT)],
                   check=True, timeout=60)


class RoutingEdges(xsession.Session):
    def __init__(self, program, window, work, root):
        super().__init__(program, window, work, "routing-edges")
        self.root = root

    def a_pattern_past_midnight(self):
        dialog, stem = self.by_button("Expander_Wind", "SpeedButton_PatternWind", "Pattern wind field",
                                      "Button_Apply")
        self.p.click_control(dialog, stem, "ComboBox_Temporal")
        self.p.click_control(dialog, stem, "ComboBox_Temporal.1")
        assert self.values(stem, "ComboBox_Temporal")["Text"] == MIDNIGHT_PATTERN[0]
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.close(dialog, stem)
        # Opened again, the dialog shows the pattern applied (it showed "none").
        dialog, stem = self.by_button("Expander_Wind", "SpeedButton_PatternWind", "Pattern wind field",
                                      "Button_Apply")
        shown = self.values(stem, "ComboBox_Temporal").get("Text")
        self.shot("0-the-pattern-applied-reopened", dialog)
        print("the pattern dialog opened again shows %r" % shown)
        assert shown == MIDNIGHT_PATTERN[0], "opened again, the pattern dialog shows %r" % shown
        self.close(dialog, stem)
        self.p.click_control(self.window, MAIN, "RadioButton_PatternWind", timeout=JOB_S)
        # Before any routing, the chart's read-out at 23:45 is a quarter of the way up the ramp.
        type_start_time(self.p, self.window, "2345")
        left, top, right, bottom = self.p.control(MAIN, "Image_Map")[:4]
        self.p.move(self.window, (left + right) // 2 + 5, (top + bottom) // 2 + 5)
        self.p.move(self.window, (left + right) // 2, (top + bottom) // 2)
        read_out = self.values(MAIN, "Label_Wind")["Text"]
        print("the pattern's wind read out at 23:45: %r" % read_out)
        assert 12.5 < knots_of(read_out) < 14.0, "at 23:45 the chart reads out %r" % read_out
        message, panel = self.route_at("2355", "0-a-pattern-past-midnight", "Button_RoutingLeg")
        winds = [panel[("Wind on track", row)] for row in ("Start", "Center", "Finish")]
        print("the pattern across midnight: %r, wind on track %s" % (message, winds))
        assert message == "", "the routing from 23:55 in the pattern says %r" % message
        start, centre, finish = (knots_of(wind) for wind in winds)
        assert start < centre < finish <= start + 5, "past midnight the pattern's wind reads %s" % winds

    def coach_wind_across_midnight(self):
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindCsv", "Import wind csv-Header", "Button_Import")
        self.p.click_row(window, stem, "ListBox_ListFiles", MIDNIGHT_WIND, timeout=JOB_S)
        self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)
        self.close(window, stem)
        stored = sorted(name for name in os.listdir(os.path.join(self.root, "DataWind")) if "2024Jun1" in name)
        print("the log across midnight is stored in", stored)
        assert [name[8:17] for name in stored] == ["2024Jun15", "2024Jun16"], stored
        dialog, stem = self.by_button("Expander_Wind", "SpeedButton_SimulatorWind", "Coachboat wind field",
                                      "Button_Apply")
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.close(dialog, stem)
        type_start_time(self.p, self.window, "2359")
        read_out = self.wind_read_out()
        self.shot("0-coach-wind-read-out-2359")
        message, panel = self.route_at("2359", "0-coach-wind-across-midnight", "Button_RoutingLeg")
        start = panel.get(("Wind on track", "Start"), "")
        strip_last = self.coach_wind_strip_last_hour()
        print("the coach boat's wind at 23:59: read out %r; the routing says %r, its start's wind %r; the wind "
              "strip of the day's last hour draws it to %s" % (read_out, message, start, clock_of(strip_last)))
        assert read_out.strip() == "", "the chart reads out %r at 23:59, past the day's last record" % read_out
        assert message == NO_WIND, "the routing from 23:59 in the coach boat's wind says %r" % message
        assert start.strip() == "not computed", "the routing starts in %r" % start
        last = seconds_of(MIDNIGHT_LAST_RECORD)
        assert last - STRIP_COLUMN_S <= strip_last <= last + STRIP_COLUMN_S, \
            "the wind strip draws the coach boat's wind to %s, not to the day's last record" % clock_of(strip_last)

    def coach_wind_strip_last_hour(self):
        """The wind strip of the day's last hour (23:00 to 23:59:59): the time its speed line
        reaches to, from the line's last column."""
        drawn = wind_strip_drawn(self, "23:00", DAY_END, "0-coach-wind-strip")
        expand(self.p, self.window, "Expander_Start", "TimeEdit_TimeLocal")
        return max(drawn) if drawn else seconds_of("23:00")

    def wind_read_out(self):
        """The wind panel's read-out once the pointer has come to rest at the chart's centre."""
        left, top, right, bottom = self.p.control(MAIN, "Image_Map")[:4]
        x, y = (left + right) / 2, (top + bottom) / 2
        self.p.move(self.window, x + 40, y)
        self.p.move(self.window, x, y)  # a move of its own: the read-out follows the pointer's moves
        return self.p.values(MAIN)[("Label_Wind", "Text")]

    def no_wind_to_turn_the_course_to(self):
        dialog, stem = self.by_button("Expander_Wind", "SpeedButton_GRIBWind", "GRIB wind", "Button_Apply")
        self.p.click_row(dialog, stem, "ListBox_List", SAMPLE_GRIB_WIND)
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.close(dialog, stem)
        type_start_time(self.p, self.window, "2355")
        before = chart_settings(self.root)
        self.main_button("Expander_Course", "Button_LinkCourseToWind")
        mark = self.p.message_count(MAIN, "Edit_Routing")
        self.p.click_control(self.window, MAIN, "Button_LinkCourseToWind", timeout=JOB_S)
        said = self.p.wait_message(MAIN, "Edit_Routing", "the answer to the wind link", None, mark)
        self.shot("0-no-wind-to-turn-the-course-to")
        print("set course angle to windward past the GRIB wind: %r" % said)
        assert said == "No wind boat 1: " + file_ends(self.root, os.path.join("GRIBWind", SAMPLE_GRIB_WIND)), said
        assert chart_settings(self.root) == before, "the chart's settings changed with no wind"
        # Folded again: open, the course panel pushes the currents' buttons below the window.
        self.p.click_control(self.window, MAIN, "Expander_Course.Header")

    def sail_in_static_wind_and_grib_current(self):
        expand(self.p, self.window, "Expander_Wind", "RadioButton_TrueWind")
        self.p.click_control(self.window, MAIN, "RadioButton_TrueWind", timeout=JOB_S)
        self.apply_current(GRIB_CURRENT, "1-grib-current")

    def apply_current(self, grib, step):
        # The panels opened before (the course's) push the currents' buttons below the window's
        # edge, where a click does not reach them.
        self.p.click_control(self.window, MAIN, "SpeedButton_CloseAll")
        dialog, stem = self.by_button("Expander_Current", "SpeedButton_GRIBCurrent", "GRIB currents",
                                      "Button_Apply")
        self.p.click_row(dialog, stem, "ListBox_List", os.path.basename(grib))
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.shot(step, dialog)
        message = self.values(stem, "Edit_Message").get("Text")
        self.close(dialog, stem)
        return message

    def route_from(self, minutes_before_the_end, step, button="Button_RoutingAll"):
        """"All legs" (or the routing button given) from the given minutes before the current's
        last field: (the routing's message, the results panel's rows)."""
        start = last_field(self.root) + datetime.timedelta(hours=SUMMER_HOURS, minutes=-minutes_before_the_end)
        return self.route_at(start.strftime("%H%M"), step, button)

    def route_at(self, start, step, button="Button_RoutingAll"):
        expand(self.p, self.window, "Expander_Start", "TimeEdit_TimeLocal")
        type_start_time(self.p, self.window, start)
        mark = self.p.message_count(MAIN, "Edit_Routing")
        self.p.click_control(self.window, MAIN, button, timeout=ROUTING_S)
        self.p.wait_message(MAIN, "Edit_Routing", "the routing from %s" % start, None, mark)
        said = self.p.routing_said(MAIN, mark)
        self.shot(step)
        return said, rows_of(self.p.values(MAIN), "ListView_Routing")

    def results_window(self, step):
        """The results window's figure cells of every leg: [leg][boat] -> [cells]."""
        window, stem = self.by_menu("MenuItem_Routing", "MenuItem_ResultsRouting", "Routing Results",
                                    "TMSFMXGrid_Data")
        legs = []
        while True:
            cells = self.values(stem, "TMSFMXGrid_Data")
            legs.append([[cells.get("Cells[%d,%d]" % (boat, row)) for row in FIGURE_ROWS]
                         for boat in range(1, BOATS + 1)])
            self.shot("%s-leg-%d" % (step, len(legs)), window)
            label = self.values(stem, "Label_Leg")["Text"]
            self.p.click_control(window, stem, "SpeedButton_LegUp")
            if self.values(stem, "Label_Leg")["Text"] == label:
                break
        self.close(window, stem)
        return legs

    def within_the_current(self):
        message, panel = self.route_from(60, "2-an-hour-before-the-end")
        assert message == "", "routed within the GRIB current's times, the routing says %r" % message
        legs = self.results_window("2-results")
        for leg in legs:
            finish = leg[0][FIGURE_ROWS.index(16)]
            assert finish not in (None, "", NOT_COMPUTED), "a leg within the current shows its finish's current %r" % finish
        assert panel[("Currents on track", "Finish")] != NOT_COMPUTED, panel
        self.leg_minutes = [minutes_of(leg[0][FIGURE_ROWS.index(BEST_COURSE_ROW)]) for leg in legs]

    def the_run_past_the_current(self):
        beat, run = self.leg_minutes
        before = math.ceil(beat + run / 2)
        print("beat %.1f min, run %.1f min: routed %d minutes before the current's end" % (beat, run, before))
        assert before - beat >= 1 and beat + run - before >= 1, "the legs are too short to part: %s" % self.leg_minutes
        message, panel = self.route_from(before, "6-single-leg-the-run-past-the-current", "Button_RoutingLeg")
        assert message == "", "beside the beat's complete result \"Single leg\" says %r" % message
        for row in (("Results", "Course"), ("Results", "Best Course"), ("Currents on track", "Finish")):
            assert panel[row] != NOT_COMPUTED, "the beat's %s reads %r" % (row, panel[row])
        beat_leg, run_leg = self.results_window("6-results")
        assert NOT_COMPUTED not in beat_leg[0][:3], "the beat of boat 1 reads %s" % beat_leg[0]
        assert run_leg[0] == [NOT_COMPUTED] * len(FIGURE_ROWS), "the run of boat 1 reads %s" % run_leg[0]
        message, panel = self.route_from(before, "7-all-legs-the-run-past-the-current")
        expected = "No current boat 1 leg 2: " + file_ends(self.root)
        assert message == expected, "\"All legs\" says %r, not %r" % (message, expected)
        assert panel[("Results", "Course")] != NOT_COMPUTED, panel

    def past_the_current(self):
        message, panel = self.route_from(10, "3-ten-minutes-before-the-end")
        expected = "No current boat 1: " + file_ends(self.root)
        assert message == expected, "past the GRIB current's end the routing says %r, not %r" % (message, expected)
        for row in (("Results", "Course"), ("Results", "Start"), ("Results", "Best Course"),
                    ("Currents on track", "Start"), ("Currents on track", "Finish")):
            assert panel[row] == NOT_COMPUTED, "the panel's %s reads %r past the current's end" % (row, panel[row])
        legs = self.results_window("3-results")
        for number, leg in enumerate(legs, 1):
            print("leg %d of boat 1 past the current's end:" % number, leg[0])
            assert leg[0] == [NOT_COMPUTED] * len(FIGURE_ROWS), "leg %d of boat 1 reads %s" % (number, leg[0])
            for boat in range(1, BOATS):
                assert leg[boat][0] != NOT_COMPUTED, "boat %d without a current is not routed" % (boat + 1)


    def a_mark_outside_the_current(self):
        self.no_current_at_a_mark(MOVED_CURRENT, "4", "a-mark-outside-the-current")

    def a_mark_in_a_bit_map_gap(self):
        self.no_current_at_a_mark(HOLE_CURRENT, "5", "a-mark-in-a-bit-map-gap")

    def no_current_at_a_mark(self, grib, step, name):
        """The current applied, "All legs" at the race's start: boat 1 has no current at a mark."""
        message = self.apply_current(grib, "%s-current" % step)
        assert not message, "the GRIB current %s is refused: %r" % (grib, message)
        message, panel = self.route_at(RACE_START, "%s-%s" % (step, name))
        assert message == "No current boat 1", "%s: the routing says %r" % (name, message)
        assert panel[("Results", "Course")] == NOT_COMPUTED, panel
        for number, leg in enumerate(self.results_window("%s-results" % step), 1):
            assert leg[0] == [NOT_COMPUTED] * len(FIGURE_ROWS), "leg %d of boat 1 reads %s" % (number, leg[0])


# A timed pattern that takes the static wind of 6 kts down by 6 kts from 13:00 over three hours
# (speed entry 4): a calm from 16:00.
CALM_PATTERN = ("CALM", "[E-1]\n0\n13:00:00\n00:00:00\n03:00:00\n0\n00:00:00\n4\n14\n0\n0\n")


def a_calm_pattern(program, sample, work):
    """Boat 1 in the calm pattern at 16:30: "Single leg" says "No wind boat 1" and routes nothing
    (it sailed, without a word, in the minimum routing wind of 6 kts from north, which the routing
    panel and the printed sheet gave as the boat's wind)."""
    def write(root):
        os.makedirs(os.path.join(root, "Wind"), exist_ok=True)
        with open(os.path.join(root, "Wind", CALM_PATTERN[0] + "00000000000.wtp"), "w") as pattern:
            pattern.write(CALM_PATTERN[1])

    def act(runner, window, root):
        edges = RoutingEdges(runner, window, work, root)
        expand(runner, window, "Expander_Wind", "SpeedButton_TrueWind")
        apply_static_wind(runner, window, "6", "270", work, "routing-edges-6-static-wind")
        dialog, stem = edges.by_button("Expander_Wind", "SpeedButton_PatternWind", "Pattern wind field",
                                       "Button_Apply")
        runner.click_control(dialog, stem, "ComboBox_Temporal")
        runner.click_control(dialog, stem, "ComboBox_Temporal.1")
        assert edges.values(stem, "ComboBox_Temporal")["Text"] == CALM_PATTERN[0]
        runner.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        edges.close(dialog, stem)
        runner.click_control(window, MAIN, "RadioButton_PatternWind", timeout=JOB_S)
        message, panel = edges.route_at("1630", "6-a-calm-pattern", "Button_RoutingLeg")
        start = panel.get(("Wind on track", "Start"), "")
        print("a calm pattern at 16:30: the routing says %r, its start's wind %r" % (message, start))
        assert message == NO_WIND, "the routing in a calm says %r" % message
        assert start.strip() == "not computed", "the routing starts in %r" % start

    xsession.run_on_sample(program, sample, os.path.join(work, "calm"), write, act)


def main(program, sample, work):
    def act(runner, window, root):
        edges = RoutingEdges(runner, window, work, root)
        for step in (edges.a_pattern_past_midnight, edges.coach_wind_across_midnight,
                     edges.no_wind_to_turn_the_course_to,
                     edges.sail_in_static_wind_and_grib_current, edges.within_the_current,
                     edges.the_run_past_the_current, edges.past_the_current, edges.a_mark_outside_the_current, edges.a_mark_in_a_bit_map_gap):
            print(step.__name__)
            step()

    xsession.run_on_sample(program, sample, work, write_currents, act)
    print("a_calm_pattern")
    a_calm_pattern(program, sample, work)


if __name__ == "__main__":
    main(*sys.argv[1:4])
