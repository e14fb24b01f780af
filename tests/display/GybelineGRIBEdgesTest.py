"""GRIB wind and current where their data ends, on the real Gybeline window (1440 x 900).

Started on the sample, a GRIB current whose bit map leaves out four points in the middle of its
grid (a two by two block: one grid cell without any point of data, the sea between 10.25 and
10.5 E, 55.0 and 55.25 N) is applied: the chart draws the current's arrows where the file has data
and nothing in that cell, and the pointer's read-out shows a current beside the cell and none in
it. The chart drew a red "Slack" at every chart point of the cell, a current of 0 kts the file
does not give.

A copy of the sample's GRIB wind cut part-way into its last message is previewed in the GRIB wind
dialog, then applied: the preview names the cut in the words of Apply's refusal, says the file
cannot be applied and offers no time, and Apply refuses it with the same words, the wind applied
before staying applied. The preview listed the times of the messages read whole as if the file
were whole, and Apply then refused it; the report ended in "(1 more)", which did not say what
more.

The message of the cut file, wider than the dialog, is wrapped into lines in the dialog's
message area: it read whole only in the hint, cut at the dialog's edge in the window.

A whole GRIB wind over the open Atlantic, of no chart's region, is previewed and applied: the
preview says that Apply will refuse it, in Apply's words ("Invalid region"); it said nothing, and
only Apply refused the file.

A GRIB current of two fields after the shown time is applied with the time shift "+50 min": the
warning that it holds no current at the shown time quotes its times as applied, 50 minutes after
the file's own (as the current strip shows them); it quoted the file's own times.

The GRIB files are made here with eccodes' tools from the sample's own GRIB wind's rules; where
the cut lies and what it leaves whole is eccodes' (grib_ls).

Usage: GybelineGRIBEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "fixtures", "grib"))
sys.path.insert(0, os.path.join(HERE, "..", "sample"))
import make_fixtures as fixtures  # noqa: E402
import make_sample_grib as sample_grib  # noqa: E402
import textfit  # noqa: E402
import xsession  # noqa: E402
from xsession import JOB_S, MAIN, differing_pixels  # noqa: E402
from GybelineChartTest import parse_position  # noqa: E402

# The sample's GRIB wind, renumbered as a current (parameters 49 and 50) at a tenth of its speed,
# with a bit map: the points (i, j) of the hole are missing at every time.
HOLE_POINTS = [(i, j) for j in (1, 2) for i in (2, 3)]
CURRENT_GRIB = "Havnholm_hole.grb"
CURRENT_SCALE = 0.1
# A chart point (minutes of arc, lon and lat) on open water in the cell without data, and one
# west of it in a cell with data; the box (pixels either side) around each that is looked at.
HOLE_POINT = (622.5, 3302.5)
DATA_POINT = (607.5, 3302.5)
AROUND = 25
# The sample's GRIB wind and its copy cut this many bytes into its last message.
SAMPLE_GRIB = "Havnholm_20240615.grb"
CUT_GRIB = "Havnholm_cut.grb"
CUT_INTO_LAST = 100
# The preview grid's rows of the first and last times (GMT and local) and the time pattern, and
# its "GRIB data" row.
TIME_ROWS = range(6, 11)
DATA_ROW = 11
# The sample's GRIB wind moved to the open Atlantic, where no chart lies.
ELSEWHERE_GRIB = "Atlantic.grb"
ELSEWHERE = (40.0, -30.0)  # latitude and longitude of its first point
# A GRIB current of two fields at 13:00 and 16:00 GMT on the sample's day, after the shown time,
# and the time shift it is applied with: item 11 of the list, "+50 min" (the last the list shows
# without a scroll).
LATE_GRIB = "Havnholm_late.grb"
LATE_HOUR, LATE_STEPS = 13, (0, 3)
SHIFT_ITEM, SHIFT_TEXT, SHIFT_MIN = 11, "+50 min", 50
OUT_OF_TIME = "No GRIB data at the shown time: GMT "


def write_hole_current(root):
    """The current file with its hole, in the data root's "GRIBCurrent"."""
    hole = {sample_grib.NI * j + i for i, j in HOLE_POINTS}
    rules = fixtures.grid(ni=sample_grib.NI, nj=sample_grib.NJ, lat1=55.5, lon1=9.75)
    data = b""
    for step, speed, from_deg in zip(sample_grib.HOURS, sample_grib.SPEEDS, sample_grib.FROM_DEG):
        for param, values in zip((49, 50), sample_grib.components(speed, from_deg)):
            values = [fixtures.MISSING if k in hole else round(value * CURRENT_SCALE, 3)
                      for k, value in enumerate(values)]
            data += fixtures.message(param, values, hour=6, p1=step, bits=16, grid_rules=rules,
                                     bitmap=True)
    folder = os.path.join(root, "GRIBCurrent")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, CURRENT_GRIB), "wb") as f:
        f.write(data)


def grib_ls(path, *keys):
    """The values of keys of each message eccodes reads whole from path, one tuple a message
    (grib_ls exits non-zero on a cut file, after listing what it read)."""
    out = subprocess.run(["grib_ls", "-p", ",".join(keys), path],
                         capture_output=True, text=True, timeout=60).stdout
    return [tuple(line.split()) for line in out.splitlines()
            if len(line.split()) == len(keys) and line.split()[0].isdigit()]


def write_cut_wind(root):
    """The sample's GRIB wind cut into its last message, in the data root's "GRIBWind"."""
    folder = os.path.join(root, "GRIBWind")
    whole = open(os.path.join(folder, SAMPLE_GRIB), "rb").read()
    offset = int(grib_ls(os.path.join(folder, SAMPLE_GRIB), "count", "offset")[-1][1])
    with open(os.path.join(folder, CUT_GRIB), "wb") as f:
        f.write(whole[:offset + CUT_INTO_LAST])


def cut_report(root):
    """What the reader says of the cut file, from eccodes: the cut message (the first it does not
    read whole), where the file ends in it, and the valid times whose u or v went with the cut."""
    folder = os.path.join(root, "GRIBWind")
    keys = ("count", "offset", "totalLength", "validityDate", "validityTime")
    whole = grib_ls(os.path.join(folder, SAMPLE_GRIB), *keys)
    read = grib_ls(os.path.join(folder, CUT_GRIB), *keys)
    number, offset, length = whole[len(read)][:3]
    size = os.path.getsize(os.path.join(folder, CUT_GRIB))
    halves = [message[3:] for message in read]
    dropped = sum(1 for time in set(halves) if halves.count(time) == 1)
    assert dropped == 1, "eccodes reads %d valid times of the cut file without their pair" % dropped
    return ("GRIB message %s: the file is cut: it ends at byte %d, inside this message of %s bytes "
            "from byte %s; reading stopped (and 1 field dropped)" % (number, size, length, offset))


def write_elsewhere_wind(root):
    """The sample's wind on a grid over the open Atlantic, in the data root's "GRIBWind"."""
    rules = fixtures.grid(ni=sample_grib.NI, nj=sample_grib.NJ, lat1=ELSEWHERE[0], lon1=ELSEWHERE[1])
    data = b""
    for step, speed, from_deg in zip(sample_grib.HOURS, sample_grib.SPEEDS, sample_grib.FROM_DEG):
        for param, values in zip((33, 34), sample_grib.components(speed, from_deg)):
            data += fixtures.message(param, values, hour=6, p1=step, bits=16, grid_rules=rules)
    with open(os.path.join(root, "GRIBWind", ELSEWHERE_GRIB), "wb") as f:
        f.write(data)


def write_late_current(root):
    """The sample's first two winds as currents at a tenth of their speed, at the late fields'
    times, in the data root's "GRIBCurrent"."""
    rules = fixtures.grid(ni=sample_grib.NI, nj=sample_grib.NJ, lat1=55.5, lon1=9.75)
    data = b""
    for step, speed, from_deg in zip(LATE_STEPS, sample_grib.SPEEDS, sample_grib.FROM_DEG):
        for param, values in zip((49, 50), sample_grib.components(speed, from_deg)):
            values = [round(value * CURRENT_SCALE, 3) for value in values]
            data += fixtures.message(param, values, hour=LATE_HOUR, p1=step, bits=16, grid_rules=rules)
    with open(os.path.join(root, "GRIBCurrent", LATE_GRIB), "wb") as f:
        f.write(data)


def late_times_applied(root):
    """The first and last valid time of the late current (eccodes) moved by the time shift, as
    the warning quotes them."""
    times = sorted(datetime.datetime.strptime(date + time.zfill(4), "%Y%m%d%H%M")
                   for date, time in grib_ls(os.path.join(root, "GRIBCurrent", LATE_GRIB),
                                             "validityDate", "validityTime"))
    shift = datetime.timedelta(minutes=SHIFT_MIN)
    return " - ".join((t + shift).strftime("%d.%m.%Y %H:%M") for t in (times[0], times[-1]))


def write_files(root):
    write_hole_current(root)
    write_cut_wind(root)
    write_elsewhere_wind(root)
    write_late_current(root)


class Edges(xsession.Session):
    def __init__(self, program, window, work, root):
        super().__init__(program, window, work, "gribedges")
        self.root = root
        self.chart = self.p.layout(MAIN)["Image_Map"]
        self.font = textfit.program_font()

    def message_reads_whole(self, stem):
        """The dialog's message shows whole in its message area, in the lines it wraps into."""
        if self.font is None:
            print("no font to measure the message with: its fit is left to the screenshot")
            return
        cut = textfit.message_cut(self.font, self.p.layout(stem), self.p.values(stem), "Edit_Message")
        assert cut is None, cut

    def apply_current(self, name):
        """The GRIB currents dialog applies the file name; the dialog is closed again."""
        dialog, stem = self.by_button("Expander_Current", "SpeedButton_GRIBCurrent", "GRIB currents",
                                      "Button_Apply")
        self.p.click_row(dialog, stem, "ListBox_List", name, timeout=JOB_S)
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.shot("current-dialog", dialog)
        message = self.values(stem, "Edit_Message").get("Text", "")
        self.close(dialog, stem)
        return message

    def pixel_of(self, position):
        """The window point of a chart position, from the read-out at two points of the chart."""
        left, top, right, bottom = self.chart[:4]
        points = [(int(left) + 100, int(top) + 100), (int(right) - 100, int(bottom) - 100)]
        read = []
        for x, y in points:
            self.p.move(self.window, x, y + 3)
            self.p.move(self.window, x, y)
            read.append(parse_position(self.p.values(MAIN)[("Label_Map", "Text")]))
        (x0, y0), (x1, y1) = points
        (lon0, lat0), (lon1, lat1) = read
        return (int(x0 + (position[0] - lon0) * (x1 - x0) / (lon1 - lon0)),
                int(y0 + (position[1] - lat0) * (y1 - y0) / (lat1 - lat0)))

    def current_read_out(self, point):
        """The current read out under the pointer at the window point."""
        self.p.move(self.window, point[0] + 20, point[1] + 20)
        self.p.move(self.window, *point)
        return self.p.values(MAIN)[("Label_Currents", "Text")]

    def no_slack_where_the_file_has_no_data(self):
        """Nothing is drawn in the cell without data, arrows beside it; the read-out alike."""
        self.p.click_control(self.window, MAIN, "Button_ZoomHome")
        hole, data = self.pixel_of(HOLE_POINT), self.pixel_of(DATA_POINT)
        before = self.shot("before-current")
        message = self.apply_current(CURRENT_GRIB)
        assert not message.strip(), "applying the current says %r" % message
        after = self.shot("hole-current")

        def changed(point):
            x, y = point
            return differing_pixels(before[2], after[2], (x - AROUND, y - AROUND, x + AROUND, y + AROUND))

        assert changed(data) > 0, "no current drawn at %s, where the file has data" % (DATA_POINT,)
        assert changed(hole) == 0, \
            "%d pixels drawn (\"Slack\") at %s, where the file has no data" % (changed(hole), HOLE_POINT)
        assert self.current_read_out(data).strip(), "no current read out where the file has data"
        shown = self.current_read_out(hole)
        assert not shown.strip(), "the current read out where the file has no data is %r" % shown

    def press(self, dialog, stem, button, what, expected):
        """Presses the dialog's button; gives the message its job shows that is expected, from
        the program's record (the line clears itself), and the preview grid's values column."""
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, button, timeout=JOB_S)
        said = self.p.wait_message(stem, "Edit_Message", what, expected, mark, JOB_S)
        grid = self.values(stem, "TMSFMXGrid_PreView")
        return said, [grid.get("Cells[1,%d]" % row, "") for row in range(DATA_ROW + 1)]

    def a_cut_file_is_refused_at_its_preview(self):
        """The sample's file applied, then the cut file previewed: the message names the cut as
        Apply will, says the file cannot be applied, and no time is offered; applied: refused in
        the same words, the sample's file stays the one applied."""
        report = cut_report(self.root)
        dialog, stem = self.by_button("Expander_Wind", "SpeedButton_GRIBWind", "GRIB wind",
                                      "Button_Preview")
        self.p.click_row(dialog, stem, "ListBox_List", SAMPLE_GRIB, timeout=JOB_S)
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        applied = self.values(stem, "TMSFMXGrid_PreView").get("Cells[1,%d]" % DATA_ROW)
        assert applied == "Applied: " + SAMPLE_GRIB, "GRIB data after the sample's apply: %r" % applied
        self.p.click_row(dialog, stem, "ListBox_List", CUT_GRIB, timeout=JOB_S)
        said, cells = self.press(dialog, stem, "Button_Preview", "the cut file previewed",
                                 report + " - the file cannot be applied")
        print("preview of the cut file: %s; rows %s" % (said, cells))
        self.shot("cut-preview", dialog)
        self.message_reads_whole(stem)
        offered = {row: cells[row] for row in TIME_ROWS if cells[row]}
        assert not offered, "the preview of a file Apply refuses offers the times %s" % offered
        assert cells[DATA_ROW] == "Preview", "GRIB data after the preview: %r" % cells[DATA_ROW]
        said, cells = self.press(dialog, stem, "Button_Apply", "the cut file applied",
                                 "GRIB loading error: " + report)
        print("apply of the cut file: %s; GRIB data %s" % (said, cells[DATA_ROW]))
        self.shot("cut-apply", dialog)
        self.message_reads_whole(stem)
        assert cells[DATA_ROW] == applied, \
            "GRIB data after the refused apply: %r, before it %r" % (cells[DATA_ROW], applied)
        self.close(dialog, stem)

    def a_file_of_no_charts_region_is_refused_at_its_preview(self):
        """The Atlantic wind previewed: Apply's refusal is said, the region row says no chart's;
        applied: refused in those words, the wind applied before staying applied."""
        dialog, stem = self.by_button("Expander_Wind", "SpeedButton_GRIBWind", "GRIB wind",
                                      "Button_Preview")
        applied = self.values(stem, "TMSFMXGrid_PreView").get("Cells[1,%d]" % DATA_ROW)
        self.p.click_row(dialog, stem, "ListBox_List", ELSEWHERE_GRIB, timeout=JOB_S)
        said, cells = self.press(dialog, stem, "Button_Preview", "the Atlantic file previewed",
                                 "Invalid region - the file cannot be applied")
        print("preview of the Atlantic file: %s; rows %s" % (said, cells))
        self.shot("region-preview", dialog)
        assert cells[0] == "not available", "the preview's region row: %r" % cells[0]
        said, cells = self.press(dialog, stem, "Button_Apply", "the Atlantic file applied",
                                 "Invalid region")
        print("apply of the Atlantic file: %s; GRIB data %s" % (said, cells[DATA_ROW]))
        assert cells[DATA_ROW] == applied, \
            "GRIB data after the refused apply: %r, before it %r" % (cells[DATA_ROW], applied)
        self.close(dialog, stem)

    def a_shifted_current_is_quoted_at_its_times_as_applied(self):
        """The late current applied with "+50 min": it stays applied, and the message, which
        stays, quotes its times 50 minutes after the file's."""
        dialog, stem = self.by_button("Expander_Current", "SpeedButton_GRIBCurrent", "GRIB currents",
                                      "Button_Apply")
        self.p.click_row(dialog, stem, "ListBox_List", LATE_GRIB, timeout=JOB_S)
        self.p.click_control(dialog, stem, "ComboBox_TimeShift")
        self.p.click_control(dialog, stem, "ComboBox_TimeShift.%d" % SHIFT_ITEM)
        shift = self.values(stem, "ComboBox_TimeShift").get("Text")
        assert shift == SHIFT_TEXT, "the time shift chosen: %r" % shift
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.shot("shifted-current", dialog)
        message = self.values(stem, "Edit_Message").get("Text", "")
        print("apply of the late current shifted by %s: %r" % (shift, message))
        expected = OUT_OF_TIME + late_times_applied(self.root)
        assert message == expected, "the apply says %r, not %r" % (message, expected)
        applied = self.values(stem, "TMSFMXGrid_PreView").get("Cells[1,%d]" % DATA_ROW)
        assert applied == "Applied: " + LATE_GRIB, "GRIB data after the apply: %r" % applied
        self.close(dialog, stem)


def main(program, sample, work):
    def act(runner, window, root):
        edges = Edges(runner, window, work, root)
        for step in xsession.interactions([edges.no_slack_where_the_file_has_no_data,
                                           edges.a_cut_file_is_refused_at_its_preview,
                                           edges.a_file_of_no_charts_region_is_refused_at_its_preview,
                                           edges.a_shifted_current_is_quoted_at_its_times_as_applied]):
            step()

    xsession.run_on_sample(program, sample, os.path.join(work, "hole"), write_files, act)


if __name__ == "__main__":
    main(*sys.argv[1:4])
