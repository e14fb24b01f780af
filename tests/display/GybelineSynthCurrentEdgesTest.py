"""Synthetic currents and the GRIB preview at their edges, on the real Gybeline window (1440 x 900).

At 13:55 local time the "Synthetic currents" dialog loads an empty file (0 bytes), which is said
to be damaged, then a whole file of three fields whose three preview pictures are each of 0
bytes: the damaged file's message goes, the three previews are titled with their fields' times
(13:55, 14:25, 14:55) and captioned "field 1", "field 2", "field 3", and the program logs no
exception. The message stayed, only the first preview was titled and each picture raised "picture
of 0 bytes is not a readable PNG", unhandled, on the UI thread.

The file is applied (its chart "SailingArea.map", here the sample's chart under that name, is
loaded first); its square lies at the chart's origin, far from the course. The currents strip is
shown and "All legs" routes at 16:00: the routing says "No current boat 1" (boat 1's current has
no data at the marks) and the currents strip draws no line where the synthetic current has no
data. The routing sailed in slack water without a word and the strip drew a flat 0 at 90 deg
"deg to" across its span.

A GRIB wind of no chart's region (the open Atlantic) is previewed: its first and last times are
shown in GMT, and no local time (there is no region whose zone would give it). It showed them an
hour off the chart's own local time.

Every step's screenshot stays in the work folder, named synthedges-<step>.png.

Usage: GybelineSynthCurrentEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import os
import shutil
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN  # noqa: E402
from GybelineWindowTest import ROUTING_S, expand, type_start_time  # noqa: E402
from GybelineStripsTest import plot_of, series_pixels  # noqa: E402
from GybelineGRIBEdgesTest import ELSEWHERE_GRIB, write_elsewhere_wind  # noqa: E402

FOLDER = "SynthCurrent"
EMPTY_FILE = "b_empty.syn"
EMPTY_SAID = "b_empty.syn is damaged: 8 bytes needed at byte 0, 0 bytes left"
THREE_FILE = "c_three.syn"
THREE_HEADER = 'Synthetic currents "c_three"'
# Grid spacing (tenths), points a side, and every point's packed vector: 90 deg x 1,000,000 +
# 50 hundredths of a knot x 1000.
SPACING, SIDE, PACKED = 2500, 21, 90 * 1000000 + 50 * 1000
CAPTIONS = ("field 1", "field 2", "field 3")
LOAD_AT, FIELD_TIMES = "1355", ("13:55", "14:25", "14:55")
ROUTE_AT = "1600"
SAILING_AREA = "SailingArea"
# The GRIB preview grid's rows of the first and last time in GMT and in local time.
GMT_ROWS, LOCAL_ROWS = (6, 7), (8, 9)


def synth_bytes():
    """A whole synthetic file of three fields whose preview pictures are of 0 bytes."""
    data = struct.pack("<ii", SPACING, SIDE)
    data += struct.pack("<%di" % (3 * SIDE * SIDE), *([PACKED] * (3 * SIDE * SIDE)))
    for caption in CAPTIONS:
        data += bytes([len(caption)]) + caption.encode("ascii") + struct.pack("<i", 0)
    return data


def write_files(root):
    folder = os.path.join(root, FOLDER)
    os.makedirs(folder, exist_ok=True)
    open(os.path.join(folder, EMPTY_FILE), "wb").close()
    with open(os.path.join(folder, THREE_FILE), "wb") as f:
        f.write(synth_bytes())
    maps = os.path.join(root, "Maps")
    for ext in (".map", ".mst"):
        shutil.copy(os.path.join(maps, "Havnholm" + ext), os.path.join(maps, SAILING_AREA + ext))
    write_elsewhere_wind(root)


class SynthEdges(xsession.Session):
    def __init__(self, program, window, work):
        super().__init__(program, window, work, "synthedges")
        self.failures = []

    def check(self, held, what):
        """A failed check is kept and the steps go on, so that one run shows every edge."""
        if not held:
            print("FAILED:", what, flush=True)
            self.failures.append(what)

    def log(self):
        with open(os.path.join(self.work, "gybeline.log"), encoding="utf-8", errors="replace") as f:
            return f.read()

    def dialog_synth(self):
        return self.by_button("Expander_Current", "SpeedButton_SynthCurrent", "Synthetic currents",
                              "Button_Load")

    def load(self, dialog, stem, name):
        self.p.click_row(dialog, stem, "ListBox_List", name, timeout=JOB_S)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, "Button_Load", timeout=JOB_S)
        return mark

    def load_after_a_damaged_file(self):
        type_start_time(self.p, self.window, LOAD_AT)
        dialog, stem = self.dialog_synth()
        mark = self.load(dialog, stem, EMPTY_FILE)
        said = self.p.wait_message(stem, "Edit_Message", "the empty file loaded", None, mark, JOB_S)
        self.shot("1-empty-file", dialog)
        self.load(dialog, stem, THREE_FILE)
        self.p.wait_idle()
        values = self.p.values(stem)
        self.shot("2-three-fields-no-pictures", dialog)
        self.close(dialog, stem)
        print("the empty file: %r" % said)
        self.check(said == EMPTY_SAID, "the empty file is said to be %r" % said)
        message = values.get(("Edit_Message", "Text"), "")
        self.check(message == "", "after the whole file's load the message line reads %r" % message)
        for k in range(3):
            title = values.get(("Expander_Preview%d" % (k + 1), "Text"))
            caption = values.get(("Label_Preview%d" % (k + 1), "Text"))
            print("preview %d: %r, %r" % (k + 1, title, caption))
            self.check(title == "Preview currents at " + FIELD_TIMES[k], "preview %d is titled %r" % (k + 1, title))
            self.check(caption == CAPTIONS[k], "preview %d is captioned %r" % (k + 1, caption))
        unhandled = [line for line in self.log().splitlines() if "Unhandled exception" in line]
        self.check(not unhandled, "the log says %s" % unhandled)

    def apply_synth(self):
        dialog, stem = self.dialog_synth()
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.p.wait_idle()
        self.shot("3-applied", dialog)
        self.close(dialog, stem)

    def route_away_from_the_square(self):
        """Applied, the currents strip shown and "All legs" at 16:00: no current at the marks."""
        self.apply_synth()
        self.p.click_control(self.window, MAIN, "SpeedButton_CloseAll")
        expand(self.p, self.window, "Expander_StripCharts", "CheckBox_StripCurrents")
        if self.p.values(MAIN).get(("CheckBox_StripCurrents", "IsChecked")) != "1":
            self.p.click_control(self.window, MAIN, "CheckBox_StripCurrents", timeout=JOB_S)
        self.p.click_control(self.window, MAIN, "SpeedButton_CloseAll")
        expand(self.p, self.window, "Expander_Start", "TimeEdit_TimeLocal")
        type_start_time(self.p, self.window, ROUTE_AT)
        mark = self.p.message_count(MAIN, "Edit_Routing")
        self.p.click_control(self.window, MAIN, "Button_RoutingAll", timeout=ROUTING_S)
        self.p.wait_message(MAIN, "Edit_Routing", "the routing at %s" % ROUTE_AT, None, mark)
        said = self.p.routing_said(MAIN, mark)
        shot = self.shot("4-all-legs-at-1600")
        values = self.p.values(MAIN)
        header = values.get(("Label_StripCurrents", "Text"))
        span = (values.get(("Label_StripCurrentsTimeFromValue", "Text")),
                values.get(("Label_StripCurrentsTimeToValue", "Text")))
        drawn = {graph: series_pixels(shot, plot_of(self.p.control(MAIN, graph)))
                 for graph in ("Image_StripCurrentsSpeed", "Image_StripCurrentsDir")}
        print("chart %r; all legs at %s: %r; strip %r %s: line pixels %s"
              % (values.get(("Label_MapName", "Text")), ROUTE_AT, said, header, span, drawn))
        self.check(said == "No current boat 1", "\"All legs\" away from the square says %r" % said)
        self.check(header == THREE_HEADER, "the currents strip's header is %r" % header)
        self.check(not any(drawn.values()), "the currents strip draws a line where there is no current: %s" % drawn)

    def grib_of_no_region_shows_no_local_time(self):
        dialog, stem = self.by_button("Expander_Wind", "SpeedButton_GRIBWind", "GRIB wind", "Button_Preview")
        self.p.click_row(dialog, stem, "ListBox_List", ELSEWHERE_GRIB, timeout=JOB_S)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, "Button_Preview", timeout=JOB_S)
        said = self.p.wait_message(stem, "Edit_Message", "the Atlantic file previewed", None, mark, JOB_S)
        grid = self.values(stem, "TMSFMXGrid_PreView")
        cells = {row: grid.get("Cells[1,%d]" % row, "") for row in GMT_ROWS + LOCAL_ROWS}
        self.shot("5-grib-of-no-region", dialog)
        self.close(dialog, stem)
        print("preview of a GRIB file of no region: %r; times %s" % (said, cells))
        self.check(all(cells[row] for row in GMT_ROWS), "the GMT times read %s" % cells)
        self.check(not any(cells[row] for row in LOCAL_ROWS), "a file of no region shows local times %s" % cells)


def main(program, sample, work):
    def act(runner, window, _root):
        edges = SynthEdges(runner, window, work)
        for step in xsession.interactions([edges.load_after_a_damaged_file,
                                           edges.route_away_from_the_square,
                                           edges.grib_of_no_region_shows_no_local_time]):
            step()
        assert not edges.failures, "failed: %s" % edges.failures

    xsession.run_on_sample(program, sample, work, write_files, act)


if __name__ == "__main__":
    main(*sys.argv[1:4])
