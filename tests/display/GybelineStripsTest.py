"""The boat strip chart of a coach's debrief on the real Gybeline window (1440 x 900), shown first
and alone: no other strip has been shown before, so it has nothing to go by but its own width.

The coach imports one boat's GPX track (a point a minute from 10:00 to 11:59 UTC on the sample's
day, that is 12:00 to 13:59 in the region's summer time: the first hour at 6.3 kts, the second
at 3.3 kts, zigzagging north and south to stay on the sample's chart), shows it in the left
instrument panel, moves the shown time to 16:30 and ticks the boat strip. The strip's left graph
must then draw the track's speed through the water as a line over the track's two hours, at the
height of 6.3 kts and then of 3.3 kts on its speed axis, and nothing before the track begins or
after it ends (a time without a value is a gap, not 0).

Then the coach applies a GRIB wind whose 15:00 UTC field is missing (the sample's forecast of
06:00 to 18:00 UTC every 3 hours with that field cut out by grib_copy) and ticks the wind strip:
its speed graph must mark with a square each field the file holds, 08:00, 11:00, 14:00 and 20:00
local, and none at 17:00, where there is no field, only the wind interpolated from 14:00 to 20:00.

A GRIB current of one field (the sample forecast's 18:00 UTC field, 20:00 local, renumbered as a
current) is applied and the currents strip ticked and widened past 20:00: its header names the
file and its speed graph marks the one value with a square at 20:00, as the wind strip marks a
field; a line from one value to none draws nothing.

Then a coach boat's wind log (12:00 to 19:50 local) is imported and applied as the boat's wind,
the shown time set to 23:59 and the player run at 10x over local midnight and paused on the 16th:
the wind strip must then be gathered for the 16th, as a typed time would gather it, its header
reading "Coachboat wind field 16.06.2024" and its speed graph empty (the log has nothing on the
16th), where it kept the 15th's header and curve under the new date.

Where the line must lie is worked out here from the track written and the graph's layout:
margins of 30 pixels left and right, 25 above and 20 below the plot; the time axis from the
strip's shown start to its end; a speed axis of whole knots from round(3.3) - 1 = 2 to
round(6.3) + 1 = 7, ticks one knot apart.

Usage: GybelineStripsTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from GybelineBadInputTest import nmea  # noqa: E402
from GybelineChartTest import sections  # noqa: E402
from GybelineDebriefTest import FIRST_TRACK_ITEM, local_seconds  # noqa: E402
from GybelineWindowTest import expand, type_start_time  # noqa: E402
from xsession import JOB_S, MAIN, wait_for  # noqa: E402

GPX_FILE = "strip.gpx"
START_UTC = datetime.datetime(2024, 6, 15, 10, 0, 0)
POINTS = 120  # one a minute
FAST_KTS, SLOW_KTS = 6.3, 3.3  # the ways of the first and of the second hour
LEG = 10  # points between turns
MARGIN_LEFT, MARGIN_RIGHT, MARGIN_TOP, MARGIN_BOTTOM = 30, 30, 25, 20
AXIS_LOW, AXIS_HIGH = 2, 7  # knots
TOLERANCE_PX = 2.5
SAMPLE_GRIB = "Havnholm_20240615.grb"
GAP_GRIB = "Havnholm_20240615gap.grb"
GAP_STEP_H = 9  # the forecast hour left out: 06:00 + 9 h = 15:00 UTC
GRIB_FIELDS_UTC = [datetime.datetime(2024, 6, 15, h) for h in (6, 9, 12, 18)]
MISSING_UTC = datetime.datetime(2024, 6, 15, 15)
MARK_SIDE = 4  # pixels of a field's square
LONE_GRIB = "Havnholm_current_one.grb"
LONE_STEP_H = 12  # the one forecast hour kept: 06:00 + 12 h = 18:00 UTC
LONE_FIELD_UTC = datetime.datetime(2024, 6, 15, 18)
COACH_LOG = "strips-coach.nmea"
COACH_FIRST_UTC = datetime.datetime(2024, 6, 15, 10, 0)
COACH_RECORDS = 48  # one each 10 minutes: 12:00 to 19:50 local
BEFORE_MIDNIGHT = "2359"
DAY_BEFORE, DAY_AFTER = "15.06.2024", "16.06.2024"
COACH_HEADER = "Coachboat wind field "
FASTEST_STEP = "10x"
DAY_END = "23:59:59"  # the last second of the shown day, the latest a strip may end at
# The wind strip's end in the [ANALYTICS] section of "GybelineDefault.ini".
ANALYTICS_WIND_TO = 13


def track():
    """[(UTC time, lat, lon)] of the track: due north or south along one meridian, a minute of
    latitude being a sea mile, so each minute's way is the hour's speed / 60 minutes of arc."""
    points, lat, north = [], 55.158, 1
    for k in range(POINTS):
        points.append((START_UTC + datetime.timedelta(minutes=k), lat, 10.300))
        if k % LEG == LEG - 1:
            north = -north
        lat += north * (FAST_KTS if k < POINTS // 2 else SLOW_KTS) / 60 / 60
    return points


def write_files(root):
    lines = "".join('<trkpt lat="%.7f" lon="%.7f"><time>%s</time></trkpt>\n'
                    % (lat, lon, utc.strftime("%Y-%m-%dT%H:%M:%SZ")) for utc, lat, lon in track())
    folder = os.path.join(root, "ImportTracks")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, GPX_FILE), "w", encoding="ascii") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="strips">\n<trk><trkseg>\n' + lines +
                "</trkseg>\n</trk>\n</gpx>\n")


def write_gap_grib(sample, root):
    """The sample's GRIB wind without its 15:00 UTC field, beside it in "GRIBWind"."""
    folder = os.path.join(root, "GRIBWind")
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["grib_copy", "-w", "stepRange!=%d" % GAP_STEP_H, os.path.join(sample, "GRIBWind", SAMPLE_GRIB),
                    os.path.join(folder, GAP_GRIB)], check=True, capture_output=True)


def write_lone_current(sample, root):
    """The sample forecast's 18:00 UTC field alone, its wind components renumbered as current
    components (49, 50) and scaled to a tenth, in "GRIBCurrent"."""
    folder = os.path.join(root, "GRIBCurrent")
    os.makedirs(folder, exist_ok=True)
    one, halfway = os.path.join(root, "one.tmp"), os.path.join(root, "u_only.tmp")
    subprocess.run(["grib_copy", "-w", "stepRange=%d" % LONE_STEP_H, os.path.join(sample, "GRIBWind", SAMPLE_GRIB),
                    one], check=True, capture_output=True)
    subprocess.run(["grib_set", "-w", "indicatorOfParameter=33", "-s", "indicatorOfParameter=49,scaleValuesBy=0.1",
                    one, halfway], check=True, capture_output=True)
    subprocess.run(["grib_set", "-w", "indicatorOfParameter=34", "-s", "indicatorOfParameter=50,scaleValuesBy=0.1",
                    halfway, os.path.join(folder, LONE_GRIB)], check=True, capture_output=True)
    os.remove(one)
    os.remove(halfway)


def write_coach_log(root):
    """A coach boat's NMEA 0183 wind log of the 15th near the course, in "ImportWind"."""
    folder = os.path.join(root, "ImportWind")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, COACH_LOG), "w", newline="") as log:
        for k in range(COACH_RECORDS):
            utc = (COACH_FIRST_UTC + datetime.timedelta(minutes=10 * k)).strftime("%H%M%S")
            knots = 10 + k % 5
            log.write(nmea("GPZDA,%s.00,15,06,2024,00,00" % utc, False) +
                      nmea("WIMWD,200.0,T,197.0,M,%.1f,N,%.2f,M" % (knots, knots * 1852 / 3600), False) +
                      nmea("GPGLL,5510.000,N,01018.000,E,%s.00,A,A" % utc, False))


def seconds_of(text):
    """Seconds of the day of a shown "hh:mm" or "hh:mm:ss"."""
    parts = [int(part) for part in text.split(":")] + [0]
    return parts[0] * 3600 + parts[1] * 60 + parts[2]


def is_series(pixel):
    """A pixel of the blue series line (also where it is smoothed into the white)."""
    red, green, blue = pixel
    return blue > 0x80 and red < 0x80 and green < 0x80


def is_mark(pixel):
    """A pixel of a field's red square (the dotted least-squares line is thinner and paler)."""
    red, green, blue = pixel
    return red > 200 and green < 60 and blue < 60


def plot_of(rect):
    """The plot of a graph image (left, top, right, bottom): inside its axes."""
    return (rect[0] + MARGIN_LEFT, rect[1] + MARGIN_TOP, rect[2] - MARGIN_RIGHT + 1, rect[3] - MARGIN_BOTTOM)


def wind_strip_drawn(session, begin, end, step):
    """The wind strip of the main window ticked and moved, an hour a click, to begin..end ("hh:mm"),
    its screenshot taken as step, and unticked again: the times of day (s) of the speed plot's
    columns where its line is drawn."""
    p, window = session.p, session.window
    p.click_control(window, MAIN, "SpeedButton_CloseAll")
    expand(p, window, "Expander_StripCharts", "CheckBox_StripWind")
    p.click_control(window, MAIN, "CheckBox_StripWind", timeout=JOB_S)
    labels = ("Label_StripWindTimeFromValue", "Label_StripWindTimeToValue")
    for _ in range(48):
        values = p.values(MAIN)
        shown = tuple(values[(label, "Text")] for label in labels)
        if shown == (begin, end):
            break
        # Widened first: the strip's start never passes its end.
        if seconds_of(shown[1]) < seconds_of(end):
            button = "Button_StripWindTimeToR"
        elif seconds_of(shown[0]) > seconds_of(begin):
            button = "Button_StripWindTimeFromL"
        elif shown[0] != begin:
            button = "Button_StripWindTimeFromR"
        else:
            button = "Button_StripWindTimeToL"
        p.click_control(window, MAIN, button, timeout=JOB_S)
    shot = session.shot(step)
    left, top, right, bottom = (int(v) for v in plot_of(p.control(MAIN, "Image_StripWindSpeed")))
    columns = [x for x in range(left, right)
               if any(is_series(shot[2][y][x * 3:x * 3 + 3]) for y in range(top, bottom))]
    p.click_control(window, MAIN, "CheckBox_StripWind", timeout=JOB_S)
    p.click_control(window, MAIN, "SpeedButton_CloseAll")
    assert shown == (begin, end), shown
    first, last = seconds_of(begin), seconds_of(end)
    return [first + (x - left) / (right - 1 - left) * (last - first) for x in columns]


def series_pixels(shot, rect):
    """How many pixels of the series' blue line lie inside rect, clear of its axes."""
    left, top, right, bottom = (int(v) for v in rect[:4])
    return sum(1 for y in range(top, bottom) for x in range(left + 2, right - 2)
               if is_series(shot[2][y][x * 3:x * 3 + 3]))


def mark_columns(shot, rect):
    """The x of each square's centre in rect: runs of columns that hold a vertical run of red."""
    left, top, right, bottom = (int(v) for v in rect[:4])
    marked = []
    for x in range(left, right):
        run = best = 0
        for y in range(top, bottom):
            run = run + 1 if is_mark(shot[2][y][x * 3:x * 3 + 3]) else 0
            best = max(best, run)
        if best >= MARK_SIDE - 1:
            marked.append(x)
    groups = []
    for x in marked:
        if groups and x - groups[-1][-1] <= 1:
            groups[-1].append(x)
        else:
            groups.append([x])
    return [(g[0] + g[-1]) / 2 for g in groups]


class Strips(xsession.Session):
    def __init__(self, program, window, work):
        super().__init__(program, window, work, "strips")

    def import_track(self):
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_ImportTracksGpx", "Import tracks - gpx",
                                    "Button_Import")
        self.p.click_row(window, stem, "ListBox_ListFiles", GPX_FILE)
        self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)
        self.p.close(window)

    def show_track(self):
        """The track in the left instrument panel at 16:30 local, after the track has ended."""
        self.p.click_control(self.window, MAIN, "SpeedButton_CloseAll")
        expand(self.p, self.window, "Expander_Start", "TimeEdit_TimeLocal")
        self.p.click_control(self.window, MAIN, "TimeEdit_TimeLocal.h")
        self.p.type_text(self.window, "1630")
        self.p.keys(self.window, "Return")
        expand(self.p, self.window, "Expander_Jumbos", "ComboBox_BoatLft")
        self.p.click_control(self.window, MAIN, "ComboBox_BoatLft")
        self.p.click_control(self.window, MAIN, "ComboBox_BoatLft.%d" % FIRST_TRACK_ITEM)

    def show_boat_strip(self):
        """The boat strip ticked, the first and only strip shown; gives the screenshot."""
        expand(self.p, self.window, "Expander_StripCharts", "CheckBox_StripJumbos")
        self.p.click_control(self.window, MAIN, "CheckBox_StripJumbos", timeout=JOB_S)
        self.p.control(MAIN, "Image_StripJumbosLft")
        return self.shot("boat-first")

    def check_line(self, shot):
        values = self.p.values(MAIN)
        begin = seconds_of(values[("Label_StripBoatsTimeFromValue", "Text")])
        end = seconds_of(values[("Label_StripBoatsTimeToValue", "Text")])
        left, top, right, bottom = (int(v) for v in self.p.control(MAIN, "Image_StripJumbosLft")[:4])
        axis = right - left - MARGIN_LEFT - MARGIN_RIGHT
        plot_bottom = bottom - MARGIN_BOTTOM
        knot = (bottom - top - MARGIN_TOP - MARGIN_BOTTOM) / (AXIS_HIGH - AXIS_LOW)
        first, _ = local_seconds(START_UTC)
        last = first + (POINTS - 1) * 60
        half = first + POINTS // 2 * 60
        print("strip %s to %s over %d pixels; track %s to %s" % (begin, end, axis, first, last), flush=True)
        assert begin < first and last < seconds_of("16:00") < end, (begin, end)

        def column(t):
            return left + MARGIN_LEFT + (t - begin) * axis / (end - begin)

        def series_rows(x):
            return [y for y in range(top + MARGIN_TOP, plot_bottom) if is_series(shot[2][y][x * 3:x * 3 + 3])]

        wrong = []
        drawn = 0
        for x in range(int(column(begin)) + 2, int(column(seconds_of("16:00")))):
            t = begin + (x - left - MARGIN_LEFT) * (end - begin) / axis
            rows = series_rows(x)
            if first + 120 < t < last - 120 and abs(t - half) > 120:
                speed = FAST_KTS if t < half else SLOW_KTS
                expected = plot_bottom - (speed - AXIS_LOW) * knot
                if not rows or max(abs(y - expected) for y in rows) > TOLERANCE_PX:
                    wrong.append((x, t, expected, rows))
                drawn += 1
            elif (t < first - 120 or t > last + 120) and rows:
                wrong.append((x, t, None, rows))
        assert drawn > 50 and not wrong, "%d of the columns are wrong (x, t, expected y, drawn rows): %s" % (
            len(wrong), wrong[:8])

    def apply_gap_grib(self):
        dialog, stem = self.by_button("Expander_Wind", "SpeedButton_GRIBWind", "GRIB wind", "Button_Apply")
        self.p.click_row(dialog, stem, "ListBox_List", GAP_GRIB, timeout=JOB_S)
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.p.close(dialog)

    def show_wind_strip(self):
        """The wind strip ticked and widened by an hour a click to the forecast's first and last
        fields; gives the screenshot."""
        expand(self.p, self.window, "Expander_StripCharts", "CheckBox_StripWind")
        self.p.click_control(self.window, MAIN, "CheckBox_StripWind", timeout=JOB_S)
        first, last = (local_seconds(GRIB_FIELDS_UTC[i])[0] for i in (0, -1))
        self.widen_to("Button_StripWindTimeFromL", "Label_StripWindTimeFromValue", first, False)
        self.widen_to("Button_StripWindTimeToR", "Label_StripWindTimeToValue", last, True)
        self.p.control(MAIN, "Image_StripWindSpeed")
        return self.shot("wind-gap")

    def check_fields(self, shot):
        """A square at each field the file holds and at no other time."""
        values = self.p.values(MAIN)
        begin = seconds_of(values[("Label_StripWindTimeFromValue", "Text")])
        end = seconds_of(values[("Label_StripWindTimeToValue", "Text")])
        marks = self.mark_times(shot, "Image_StripWindSpeed", begin, end)
        axis = self.axis_pixels("Image_StripWindSpeed")
        fields = [local_seconds(utc)[0] for utc in GRIB_FIELDS_UTC]
        missing = local_seconds(MISSING_UTC)[0]
        print("wind strip %s to %s: squares at %s; fields at %s" % (begin, end, [round(m) for m in marks], fields),
              flush=True)
        assert begin <= fields[0] and fields[-1] <= end, (begin, end)
        near = (end - begin) / axis * 3  # three pixels of the time axis
        assert not any(abs(m - missing) <= near for m in marks), "a square marks the missing field at %s: %s" % (
            missing, marks)
        assert len(marks) == len(fields) and all(abs(m - f) <= near for m, f in zip(marks, fields)), (
            "the squares stand at %s, the fields at %s" % (marks, fields))

    def wind_strip_to_day_end(self):
        """The wind strip's "Time to" moved on an hour a click: the click that would pass the
        day's end stops at its last second, which the label shows whole ("23:59", a minute
        early, would hide it), and one more click changes nothing, as nothing lies past the day.
        The forecast's squares still stand at its fields only: nothing is drawn past its last
        field at 20:00. The settings written at the quit keep the end (main)."""
        label = "Label_StripWindTimeToValue"
        for _ in range(24):
            if self.p.values(MAIN)[(label, "Text")] == DAY_END:
                break
            self.p.click_control(self.window, MAIN, "Button_StripWindTimeToR", timeout=JOB_S)
        shot = self.shot("wind-to-day-end")
        shown = self.p.values(MAIN)[(label, "Text")]
        print("the wind strip's end moved on as far as it goes: %s" % shown, flush=True)
        assert shown == DAY_END, "the wind strip's end stops at %s" % shown
        self.p.click_control(self.window, MAIN, "Button_StripWindTimeToR")
        assert self.p.values(MAIN)[(label, "Text")] == DAY_END, self.p.values(MAIN)[(label, "Text")]
        self.check_fields(shot)
        values = self.p.values(MAIN)
        begin = seconds_of(values[("Label_StripWindTimeFromValue", "Text")])
        rect = self.p.control(MAIN, "Image_StripWindSpeed")
        last = local_seconds(GRIB_FIELDS_UTC[-1])[0]
        past = rect[0] + MARGIN_LEFT + (last - begin) * self.axis_pixels("Image_StripWindSpeed") / (
            seconds_of(DAY_END) - begin) + MARK_SIDE
        plot = plot_of(rect)
        drawn = series_pixels(shot, (past, plot[1], plot[2], plot[3])) + len(mark_columns(shot, (past,) + plot[1:]))
        assert drawn == 0, "the wind strip draws past the forecast's last field (%d pixels)" % drawn

    def axis_pixels(self, image):
        rect = self.p.control(MAIN, image)
        return rect[2] - rect[0] - MARGIN_LEFT - MARGIN_RIGHT

    def mark_times(self, shot, image, begin, end):
        """The times (seconds of the day) of the squares a graph image shows over begin to end."""
        rect = self.p.control(MAIN, image)
        axis = self.axis_pixels(image)
        return [begin + (x - rect[0] - MARGIN_LEFT) * (end - begin) / axis for x in mark_columns(shot, plot_of(rect))]

    def widen_to(self, arrow, label, edge, later):
        """A strip's end moved by its arrow, an hour a click, until it lies at or past edge
        (later) or at or before it."""
        for _ in range(24):
            shown = seconds_of(self.p.values(MAIN)[(label, "Text")])
            if (shown >= edge) if later else (shown <= edge):
                return
            self.p.click_control(self.window, MAIN, arrow, timeout=JOB_S)
        raise AssertionError("%s does not reach %s" % (label, edge))

    def lone_current(self):
        """The one-field GRIB current applied and the currents strip shown over its field: the
        header names the file and the speed graph marks the one value at its time."""
        dialog, stem = self.by_button("Expander_Current", "SpeedButton_GRIBCurrent", "GRIB currents", "Button_Apply")
        self.p.click_row(dialog, stem, "ListBox_List", LONE_GRIB, timeout=JOB_S)
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.p.close(dialog)
        self.p.click_control(self.window, MAIN, "SpeedButton_CloseAll")
        expand(self.p, self.window, "Expander_StripCharts", "CheckBox_StripCurrents")
        self.p.click_control(self.window, MAIN, "CheckBox_StripCurrents", timeout=JOB_S)
        field = local_seconds(LONE_FIELD_UTC)[0]
        self.widen_to("Button_StripCurrentsTimeFromL", "Label_StripCurrentsTimeFromValue", field - 3600, False)
        self.widen_to("Button_StripCurrentsTimeToR", "Label_StripCurrentsTimeToValue", field + 3600, True)
        shot = self.shot("current-one-field")
        values = self.p.values(MAIN)
        header = values[("Label_StripCurrents", "Text")]
        assert header == "GRIB file " + LONE_GRIB, header
        begin = seconds_of(values[("Label_StripCurrentsTimeFromValue", "Text")])
        end = seconds_of(values[("Label_StripCurrentsTimeToValue", "Text")])
        marks = self.mark_times(shot, "Image_StripCurrentsSpeed", begin, end)
        near = (end - begin) / self.axis_pixels("Image_StripCurrentsSpeed") * 3
        print("currents strip %s to %s: squares at %s; the field at %s"
              % (begin, end, [round(m) for m in marks], field), flush=True)
        assert len(marks) == 1 and abs(marks[0] - field) <= near, (
            "the one field at %s is marked at %s" % (field, marks))

    def apply_coach_wind(self):
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindNMEA", "Import wind NMEA", "Button_Import")
        self.p.click_row(window, stem, "ListBox_ListFiles", COACH_LOG)
        self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)
        self.close(window, stem)
        window, stem = self.by_button("Expander_Wind", "SpeedButton_SimulatorWind", "Coachboat wind field",
                                      "Button_Apply")
        self.p.click_control(window, stem, "Button_Apply", timeout=JOB_S)
        self.close(window, stem)

    def wind_header(self):
        return self.p.values(MAIN)[("Label_StripWind", "Text")]

    def play_past_midnight(self):
        """At 23:59 on the 15th the wind strip shows the log's curve under the 15th's header; the
        player at 10x, paused once the date reads the 16th, leaves it gathered for the 16th."""
        self.apply_coach_wind()
        self.p.click_control(self.window, MAIN, "SpeedButton_CloseAll")
        expand(self.p, self.window, "Expander_Start", "TimeEdit_TimeLocal")
        type_start_time(self.p, self.window, BEFORE_MIDNIGHT)
        assert self.wind_header() == COACH_HEADER + DAY_BEFORE, self.wind_header()
        drawn = series_pixels(self.shot("coach-wind-2359"), plot_of(self.p.control(MAIN, "Image_StripWindSpeed")))
        assert drawn > 50, "the coach boat's wind is not drawn at 23:59 (%d pixels)" % drawn
        for _ in range(10):
            if self.p.values(MAIN)[("Label_StepPlayer", "Text")] == FASTEST_STEP:
                break
            self.p.click_control(self.window, MAIN, "SpeedButton_StepUp")
        self.p.click_control(self.window, MAIN, "SpeedButton_Play")
        wait_for("the player to reach " + DAY_AFTER,
                 lambda: self.p.values(MAIN)[("DateEdit_DateLocal", "Text")] == DAY_AFTER, JOB_S, 0.2,
                 self.p.describe)
        self.p.click_control(self.window, MAIN, "SpeedButton_Pause")
        wait_for("the wind strip's header to name " + DAY_AFTER,
                 lambda: self.wind_header() == COACH_HEADER + DAY_AFTER, JOB_S, 0.2, self.wind_header)
        shot = self.shot("coach-wind-after-midnight")
        title = self.p.values(MAIN)[("Expander_Map", "Text")]
        left = series_pixels(shot, plot_of(self.p.control(MAIN, "Image_StripWindSpeed")))
        print("paused: %r; wind strip %r with %d series pixels" % (title, self.wind_header(), left), flush=True)
        assert DAY_AFTER in title, title
        assert left == 0, "the wind strip still draws the 15th's wind on the 16th (%d pixels)" % left

    def run(self):
        self.import_track()
        self.show_track()
        self.check_line(self.show_boat_strip())
        self.apply_gap_grib()
        self.check_fields(self.show_wind_strip())
        self.wind_strip_to_day_end()
        self.lone_current()
        self.play_past_midnight()


def main(program, sample, work):
    def add_files(root):
        write_files(root)
        write_gap_grib(sample, root)
        write_lone_current(sample, root)
        write_coach_log(root)

    roots = []
    xsession.run_on_sample(program, sample, work, add_files,
                           lambda runner, window, root: (roots.append(root), Strips(runner, window, work).run()))
    kept = sections(os.path.join(roots[0], "GybelineDefault.ini"))["ANALYTICS"][ANALYTICS_WIND_TO]
    print("the settings written at the quit keep the wind strip's end at", kept, flush=True)
    assert kept == DAY_END, kept


if __name__ == "__main__":
    main(*sys.argv[1:4])
