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
from GybelineDebriefTest import FIRST_TRACK_ITEM, local_seconds  # noqa: E402
from GybelineWindowTest import expand  # noqa: E402
from xsession import JOB_S, MAIN  # noqa: E402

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


def seconds_of(text):
    """Seconds of the day of a shown "hh:mm"."""
    hours, minutes = text.split(":")[:2]
    return int(hours) * 3600 + int(minutes) * 60


def is_series(pixel):
    """A pixel of the blue series line (also where it is smoothed into the white)."""
    red, green, blue = pixel
    return blue > 0x80 and red < 0x80 and green < 0x80


def is_mark(pixel):
    """A pixel of a field's red square (the dotted least-squares line is thinner and paler)."""
    red, green, blue = pixel
    return red > 200 and green < 60 and blue < 60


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
        for arrow, label, edge in (("Button_StripWindTimeFromL", "Label_StripWindTimeFromValue", first),
                                   ("Button_StripWindTimeToR", "Label_StripWindTimeToValue", last)):
            for _ in range(24):
                if seconds_of(self.p.values(MAIN)[(label, "Text")]) == edge:
                    break
                self.p.click_control(self.window, MAIN, arrow, timeout=JOB_S)
        self.p.control(MAIN, "Image_StripWindSpeed")
        return self.shot("wind-gap")

    def check_fields(self, shot):
        """A square at each field the file holds and at no other time."""
        values = self.p.values(MAIN)
        begin = seconds_of(values[("Label_StripWindTimeFromValue", "Text")])
        end = seconds_of(values[("Label_StripWindTimeToValue", "Text")])
        rect = self.p.control(MAIN, "Image_StripWindSpeed")
        axis = rect[2] - rect[0] - MARGIN_LEFT - MARGIN_RIGHT
        plot = (rect[0] + MARGIN_LEFT, rect[1] + MARGIN_TOP, rect[2] - MARGIN_RIGHT + 1, rect[3] - MARGIN_BOTTOM)
        marks = [begin + (x - rect[0] - MARGIN_LEFT) * (end - begin) / axis for x in mark_columns(shot, plot)]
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

    def run(self):
        self.import_track()
        self.show_track()
        self.check_line(self.show_boat_strip())
        self.apply_gap_grib()
        self.check_fields(self.show_wind_strip())


def main(program, sample, work):
    def add_files(root):
        write_files(root)
        write_gap_grib(sample, root)

    xsession.run_on_sample(program, sample, work, add_files,
                           lambda runner, window, _: Strips(runner, window, work).run())


if __name__ == "__main__":
    main(*sys.argv[1:4])
