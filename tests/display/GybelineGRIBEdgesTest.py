"""GRIB wind and current where their data ends, on the real Gybeline window (1440 x 900).

Started on the sample, a GRIB current whose bit map leaves out four points in the middle of its
grid (a two by two block: one grid cell without any point of data, the sea between 10.25 and
10.5 E, 55.0 and 55.25 N) is applied: the chart draws the current's arrows where the file has data
and nothing in that cell, and the pointer's read-out shows a current beside the cell and none in
it. The chart drew a red "Slack" at every chart point of the cell, a current of 0 kts the file
does not give.

Then the sample's GRIB wind is applied to boat 1 and after it a copy of that file cut inside its
sixth message: the dialog says why the cut file is refused and that no GRIB file is applied, the
main window's wind choice is the static wind again and the pointer's read-out shows the static
wind it showed before any GRIB. The boat kept the GRIB wind of the file applied before, a wind
from another file than the one asked for.

The GRIB files are made here with eccodes' tools from the sample's own GRIB wind's rules.

Usage: GybelineGRIBEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "fixtures", "grib"))
sys.path.insert(0, os.path.join(HERE, "..", "sample"))
import make_fixtures as fixtures  # noqa: E402
import make_sample_grib as sample_grib  # noqa: E402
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
SAMPLE_WIND_GRIB = "Havnholm_20240615.grb"
CUT_WIND_GRIB = "Havnholm_cut.grb"
CUT_WIND_BYTES = 900  # inside the sample's sixth message (grib_ls: bytes 840 to 1007)
CUT_WIND_REFUSAL = "GRIB loading error: GRIB message 6: the file is cut: it ends at byte 900, " \
                   "inside this message of 168 bytes from byte 840; reading stopped"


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


def write_cut_wind(root):
    """The sample's GRIB wind cut inside a message, beside it in the data root's "GRIBWind"."""
    folder = os.path.join(root, "GRIBWind")
    whole = open(os.path.join(folder, SAMPLE_WIND_GRIB), "rb").read()
    with open(os.path.join(folder, CUT_WIND_GRIB), "wb") as f:
        f.write(whole[:CUT_WIND_BYTES])


def write_files(root):
    write_hole_current(root)
    write_cut_wind(root)


class Edges(xsession.Session):
    def __init__(self, program, window, work):
        super().__init__(program, window, work, "gribedges")
        self.chart = self.p.layout(MAIN)["Image_Map"]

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

    def read_out(self, label, point):
        """The text of the main window's read-out label once the pointer rests at the window
        point."""
        self.p.move(self.window, point[0] + 20, point[1] + 20)
        self.p.move(self.window, *point)
        return self.p.values(MAIN)[(label, "Text")]

    def current_read_out(self, point):
        return self.read_out("Label_Currents", point)

    def apply_wind(self, name):
        """The GRIB wind dialog applies the file name: gives the messages it shows for it, the
        last the job's last word (none: no message), and its "GRIB data" row; the dialog is
        closed again."""
        dialog, stem = self.by_button("Expander_Wind", "SpeedButton_GRIBWind", "GRIB wind", "Button_Apply")
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_row(dialog, stem, "ListBox_List", name, timeout=JOB_S)
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.shot("wind-dialog-" + name, dialog)
        kept = self.p.messages(stem, "Edit_Message")[0]
        messages = [kept[n] for n in sorted(kept) if n > mark]
        applied = self.values(stem, "TMSFMXGrid_PreView").get("Cells[1,11]")
        self.close(dialog, stem)
        return messages, applied

    def wind_choice(self):
        values = self.p.values(MAIN)
        return [name for name in ("RadioButton_TrueWind", "RadioButton_GRIBWind")
                if values.get((name, "IsChecked")) == "1"]

    def a_refused_wind_leaves_the_static_wind(self):
        """The cut file applied after the whole one: refused with its reason, and the boat's
        wind is the static wind again, not the whole file's."""
        self.main_button("Expander_Wind", "Label_Wind")
        self.p.click_control(self.window, MAIN, "Button_ZoomHome")
        point = self.pixel_of(DATA_POINT)
        static = self.read_out("Label_Wind", point)
        messages, applied = self.apply_wind(SAMPLE_WIND_GRIB)
        assert not messages, "applying the sample's GRIB wind says %r" % messages
        assert applied == "Applied: " + SAMPLE_WIND_GRIB, "GRIB data after the sample's file: %r" % applied
        assert self.wind_choice() == ["RadioButton_GRIBWind"], self.wind_choice()
        grib = self.read_out("Label_Wind", point)
        print("wind at %s: static %r, GRIB %r" % (DATA_POINT, static, grib))
        assert grib and grib != static, "the GRIB wind reads %r, the static wind %r" % (grib, static)
        messages, applied = self.apply_wind(CUT_WIND_GRIB)
        print("the cut file: %r, GRIB data %r" % (messages, applied))
        assert messages and messages[-1] == CUT_WIND_REFUSAL, "the cut file says %r" % messages
        assert applied == "Not applied", "GRIB data after the cut file: %r" % applied
        self.shot("refused-wind")
        assert self.wind_choice() == ["RadioButton_TrueWind"], \
            "after the cut file the wind choice is %s" % self.wind_choice()
        after = self.read_out("Label_Wind", point)
        assert after == static, "after the cut file the wind reads %r, the static wind %r" % (after, static)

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


def main(program, sample, work):
    def act(runner, window, _root):
        edges = Edges(runner, window, work)
        for step in xsession.interactions([edges.no_slack_where_the_file_has_no_data,
                                           edges.a_refused_wind_leaves_the_static_wind]):
            step()

    xsession.run_on_sample(program, sample, os.path.join(work, "hole"), write_files, act)


if __name__ == "__main__":
    main(*sys.argv[1:4])
