"""Charts and open-water areas where their data ends, on the real Gybeline window (1440 x 900).

Started on the sample with three charts beside Havnholm.map that cannot be shown: one of no
bytes, one whose north edge lies south of its south edge, one without a tile. Each is chosen in
"Maps" and loaded: the dialog names it and why in its message line, and Havnholm stays the chart,
in the title, the settings file and the dialog's zone and declination (the old program showed an
empty chart under the refused chart's name, with Havnholm's zone and declination, and the
settings named the refused chart for the next start).

In "Open waters" an area is typed with the bottom left corner's minutes of latitude "75" and
saved: the save names the field and stores nothing, and the field keeps what was typed (the old
program stored the area from 55 59 N, the minutes' limit, without a word). An area of the folder whose north edge lies south of
its south edge is loaded: the dialog names the file and why (the old program showed it upside
down, and Apply made it a chart all of land).

Started with the settings naming the upside-down chart, the routing's message line names it and
why (the old program showed an empty chart without a word).

Every expected text is worked out here from the files written.

Usage: GybelineChartEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import MAIN, JOB_S, save  # noqa: E402

CHART = "Havnholm.map"
SETTINGS = "GybelineDefault.ini"
TITLE = ("Expander_Map", "Text")
FIXED = 1000  # a corner's minutes are stored times this, as 32-bit integers
NORTH_AT = 12  # byte of the chart's north edge, after its west, south and east edges
TILE_COUNT_AT = 29
MAP_HEADER = 29

# The sample chart's south edge: 55 00.000 N; the upside-down chart's north edge 10' south of it.
UPSIDE_NORTH = 55 * 60 - 10
REFUSED_CHARTS = [
    ("Empty.map", "Empty.map is damaged: 29 bytes needed at byte 0, 0 bytes left"),
    ("Upside.map", "Upside.map is damaged: its north edge 054:50.000N is not north of its south "
                   "edge 055:00.000N"),
    ("NoTiles.map", "NoTiles.map is damaged: it holds no tile"),
]

# An area of the folder, upside down: south-west corner (11 E, 57 N), north-east (12 E, 56 N).
UPSIDE_AREA = "UPSIDE.mop"
UPSIDE_AREA_SAID = ("Error loading UPSIDE.mop: the file is damaged: its north edge 056:00.000N is "
                    "not north of its south edge 057:00.000N")
# An area typed over the chart, 55 57 N to 56 05 N, with the bottom left minutes of latitude
# mistyped "75": read as 59 it made an area of a size the save takes.
TYPED_AREA = "TYPO"
TYPED = [("Edit_LatDegBL", "55"), ("Edit_LatMinBL", "75"), ("Edit_LatDMinBL", "000"),
         ("Edit_LonDegBL", "10"), ("Edit_LonMinBL", "10"), ("Edit_LonDMinBL", "000"),
         ("Edit_LatDegTR", "56"), ("Edit_LatMinTR", "05"), ("Edit_LatDMinTR", "000"),
         ("Edit_LonDegTR", "10"), ("Edit_LonMinTR", "15"), ("Edit_LonDMinTR", "000")]
TYPED_SAID = 'Error saving: bottom left latitude minutes "75" is not a whole number from 0 to 59'


def chart_named(root):
    """The chart the main settings file names."""
    return open(os.path.join(root, SETTINGS), encoding="utf-8").read().split("\n")[2]


def add_files(root):
    maps = os.path.join(root, "Maps")
    chart = bytearray(open(os.path.join(maps, CHART), "rb").read())
    open(os.path.join(maps, "Empty.map"), "wb").close()
    upside = bytearray(chart)
    upside[NORTH_AT:NORTH_AT + 4] = struct.pack("<i", UPSIDE_NORTH * FIXED)
    open(os.path.join(maps, "Upside.map"), "wb").write(bytes(upside))
    open(os.path.join(maps, "NoTiles.map"), "wb").write(bytes(chart[:MAP_HEADER]) + struct.pack("<i", 0))
    areas = os.path.join(root, "Openwaters")
    os.makedirs(areas, exist_ok=True)
    corners = struct.pack("<6i", 660 * FIXED, 3420 * FIXED, 720 * FIXED, 3360 * FIXED,
                          690 * FIXED, 3390 * FIXED)
    open(os.path.join(areas, UPSIDE_AREA), "wb").write(
        corners + struct.pack("<i", 1) + b"\x04none" + struct.pack("<i", 0))


class Edges(xsession.Session):
    def __init__(self, program, window, work, root):
        super().__init__(program, window, work, "chart-edges")
        self.root = root

    def refused_charts(self):
        shown = self.p.values(MAIN)[TITLE]
        assert shown.startswith("Havnholm - "), shown
        dialog, stem = self.by_menu("MenuItem_Locations", "MenuItem_Maps", "Maps", "ListBox_List")
        settings = {name: value for (control, name), value in self.p.values(stem).items()
                    if control in ("Edit_TimeZone", "Edit_Deviation") and name == "Text"}
        for chart, said in REFUSED_CHARTS:
            print("step: %s loaded in Maps" % chart, flush=True)
            mark = self.p.message_count(stem, "Edit_Message")
            self.p.click_row(dialog, stem, "ListBox_List", chart)
            self.p.click_control(dialog, stem, "Button_Load", timeout=JOB_S)
            # The load's job has ended (the click waited for it): its message is there or never.
            text = self.p.wait_message(stem, "Edit_Message", "the refusal of " + chart, None, mark)
            print("Maps, %s: %s" % (chart, text), flush=True)
            self.shot("maps-" + chart[:-4].lower(), dialog)
            assert text == said, "the dialog says %r, not %r" % (text, said)
            title = self.p.values(MAIN)[TITLE]
            assert title.startswith("Havnholm - "), "the chart's title is %r" % title
            now = {name: value for (control, name), value in self.p.values(stem).items()
                   if control in ("Edit_TimeZone", "Edit_Deviation") and name == "Text"}
            assert now == settings, "the dialog shows %s after the refusal, %s before" % (now, settings)
            assert chart_named(self.root) == CHART, "the settings name %r" % chart_named(self.root)
        self.shot("main-after-refusals")
        self.close(dialog, stem)

    def open_waters(self):
        dialog, stem = self.by_menu("MenuItem_Locations", "MenuItem_OpenWaters", "Open waters",
                                    "Button_Apply")
        print("step: an area typed with minutes 75", flush=True)
        self.p.replace_text(dialog, stem, "Edit_Name", TYPED_AREA)
        for edit, text in TYPED:
            self.p.replace_text(dialog, stem, edit, text)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, "Button_SaveLocal")
        text = self.p.wait_message(stem, "Edit_Message", "the save of a mistyped area", None, mark)
        print("Open waters, Save: %s" % text, flush=True)
        self.shot("open-waters-typo", dialog)
        assert text == TYPED_SAID, text
        assert self.p.values(stem)[("Edit_LatMinBL", "Text")] == "75"
        stored = os.path.join(self.root, "Openwaters", TYPED_AREA + ".mop")
        assert not os.path.exists(stored), "the mistyped area was stored"
        print("step: an upside-down area loaded", flush=True)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_row(dialog, stem, "ListBox_ListLocal", UPSIDE_AREA)
        self.p.click_control(dialog, stem, "Button_LoadLocal")
        text = self.p.wait_message(stem, "Edit_Message", "the load of an upside-down area", None, mark)
        print("Open waters, Load: %s" % text, flush=True)
        self.shot("open-waters-upside", dialog)
        assert text == UPSIDE_AREA_SAID, text
        self.close(dialog, stem)


def named_at_start(program, window, work, root):
    said = "Upside.map is damaged: its north edge 054:50.000N is not north of its south edge 055:00.000N"
    text = program.wait_message(MAIN, "Edit_Routing", "the refusal of the chart at the start",
                                lambda shown: "Upside.map" in shown, 0, timeout=JOB_S)
    print("at the start: %s" % text, flush=True)
    save(program.shot(window), os.path.join(work, "chart-edges-start.png"))
    assert text == said, "the routing line says %r" % text


def name_upside_chart(root):
    add_files(root)
    path = os.path.join(root, SETTINGS)
    text = open(path, encoding="utf-8").read()
    assert "\n" + CHART + "\n" in text, "the sample's settings name no chart"
    open(path, "w", encoding="utf-8").write(text.replace("\n" + CHART + "\n", "\nUpside.map\n", 1))


def main(program, sample, work):
    def dialogs(p, window, root):
        edges = Edges(p, window, work, root)
        for step in xsession.interactions([edges.refused_charts, edges.open_waters]):
            step()
    xsession.run_on_sample(program, sample, os.path.join(work, "dialogs"), add_files, dialogs)
    print("interaction: the settings name a damaged chart", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "start"), name_upside_chart,
                           lambda p, window, root: named_at_start(p, window, work, root))


if __name__ == "__main__":
    main(*sys.argv[1:4])
