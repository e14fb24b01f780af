"""Wind and boat-data logs at the edges of their data, on the real Gybeline window as a coach meets
them: a keyword-header wind log with a speed of 99999, the "not measured" marker, imported (its
line named and left out: stored, it was a wind of 99999 kts the grid showed without a speed); a
boat-data log loaded and imported whose lines give a date without a time of day (it was a point at
midnight), a true wind speed of -5 kts (stored as measured wind) and a true wind angle of 404 (shown
by the viewer), each named and left out, the two sound lines stored as the track's points and as
measured wind; then the boat data viewer on that track, showing its two points; then the
instrument panel on that track, giving the wind's side on its first and last points.

Every expected file content is worked out here from the file formats, not taken from the program.

Usage: GybelineBoatDataEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from GybelineWindowTest import expand  # noqa: E402
from xsession import JOB_S  # noqa: E402

OWNER = "00000000000"  # the user's own owner key in the sample's "Coachboats.txt"
WIND_RECORD = 44  # bytes of a measured-wind record and its check sum
POINT_RECORD = 96  # bytes of a track point
FIRST_TRACK_ITEM = 5  # an instrument panel's boat list holds "none" and the four routed boats first

# A wind log of the chart's region, in UTC; its second data line's speed is the marker.
WIND_NAME = "marker.csv"
WIND_TEXT = ("DD/MM/YY,HHMMSS,TWS,TWD,Lat,Lon\n16.06.2024,12:00:00,10.1,200,55.17,10.30\n"
             "16.06.2024,12:00:10,%d,201,55.17,10.30\n16.06.2024,12:00:20,10.3,202,55.17,10.30\n"
             % xsession.NOT_MEASURED)
WIND_SAID = "1 line skipped: 1 with a speed out of range (line 3)"
WIND_FILE = os.path.join("DataWind", "Havnholm2024Jun16" + OWNER + ".mwd")

# A boat's instrument log of the chart's region, in UTC, on the sample's shown day: its lines 3 to
# 7 give a date alone, a true wind speed below 0, a true wind angle of 404, a latitude with a
# letter in it and a boat speed of digits and a letter. The first sound line has the wind over the
# port side (a negative angle), the last over the starboard side.
BOAT_NAME = "edges.csv"
BOAT_TEXT = ("UTC,LAT,LON,BSP,HDG,TWA,TWS,TWD\n"
             "2024-06-15T10:00:00Z,55.1700,10.3000,6.0,80,-40,10.5,200\n"
             "2024-06-15,55.1701,10.3001,6.1,81,40,10.5,200\n"
             "2024-06-15T10:00:20Z,55.1702,10.3002,6.2,82,40,-5.0,200\n"
             "2024-06-15T10:00:30Z,55.1703,10.3003,6.3,83,404,10.5,200\n"
             "2024-06-15T10:00:32Z,55.17x3,10.3003,6.3,83,40,10.5,200\n"
             "2024-06-15T10:00:34Z,55.1703,10.3003,6.x3,83,40,10.5,200\n"
             "2024-06-15T10:00:40Z,55.1704,10.3004,6.4,84,40,10.5,200\n")
BOAT_SAID = ("5 lines skipped: 1 with an unreadable latitude or longitude (line 6); 1 with an unreadable "
             "number (line 7); 1 with a date or time missing (line 3); 1 with a direction outside 0 to 360 "
             "degrees (line 5); 1 with a speed out of range (line 4)")
BOAT_POINTS = 2
BOAT_WIND_FILE = os.path.join("DataWind", "Havnholm2024Jun15" + OWNER + ".mwd")


def write_files(root):
    for folder, name, text in (("ImportWind", WIND_NAME, WIND_TEXT), ("ImportBoatdata", BOAT_NAME, BOAT_TEXT)):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        with open(os.path.join(root, folder, name), "w", newline="") as f:
            f.write(text)


def size(root, name):
    path = os.path.join(root, name)
    return os.path.getsize(path) if os.path.exists(path) else 0


def point_files(root):
    folder = os.path.join(root, "DataTracks")
    if not os.path.isdir(folder):
        return {}
    return {name: os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder) if name.endswith(".trd")}


class Edges(xsession.Session):
    def __init__(self, program, window, root, work):
        super().__init__(program, window, work, "boatdata")
        self.root = root

    def pressed_and_said(self, window, stem, button):
        """button pressed and its job done: the messages the message line showed meanwhile, ""
        for none (the record outlasts the line, which clears itself)."""
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(window, stem, button, timeout=JOB_S)
        self.p.message_count(stem, "Edit_Message")  # once the program is idle again
        kept = self.p.messages(stem, "Edit_Message")[0]
        return " / ".join(kept[n] for n in sorted(kept) if n > mark)

    def wind_marker(self):
        """The line whose speed is the marker is named; the two others are stored."""
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindCsv", "Import wind csv-Header", "Button_Import")
        self.p.click_row(window, stem, "ListBox_ListFiles", WIND_NAME, timeout=JOB_S)
        said = self.pressed_and_said(window, stem, "Button_Import")
        count = self.values(stem, "Edit_CountData").get("Text")
        self.shot("wind-marker", window)
        self.close(window, stem)
        stored = size(self.root, WIND_FILE) // WIND_RECORD
        print("wind log: %r, count %s, %d records stored" % (said, count, stored))
        assert (said, count, stored) == (WIND_SAID, "2", 2), (said, count, stored)

    def boat_data(self):
        """The three lines are named; the track holds the two sound points, and so does the
        measured wind made of it."""
        before = point_files(self.root)
        window, stem = self.by_menu("MenuItem_Boats", "MenuItem_ImportBoatDataCsv", "Import boat data - csv header",
                                    "Button_Load")
        self.p.click_row(window, stem, "ListBox_ListFiles", BOAT_NAME, timeout=JOB_S)
        self.p.click_control(window, stem, "Button_Load", timeout=JOB_S)
        said = self.pressed_and_said(window, stem, "Button_Import")
        self.shot("boat-data", window)
        self.close(window, stem)
        added = {name: length for name, length in point_files(self.root).items() if name not in before}
        wind = size(self.root, BOAT_WIND_FILE) // WIND_RECORD
        print("boat-data log: %r, point files %s, %d wind records" % (said, added, wind))
        assert said == BOAT_SAID, said
        assert list(added.values()) == [BOAT_POINTS * POINT_RECORD], added
        assert wind == BOAT_POINTS, "the import stored %d wind records" % wind

    def viewer(self):
        """The viewer shows the imported track's two points, from its first to its last."""
        window, stem = self.by_menu("MenuItem_Boats", "MenuItem_BoatDataViewer", "Boat data viewer",
                                    "TMSFMXGrid_Data")
        shown = {box: self.values(stem, box).get("Text") for box in ("Edit_Count", "Edit_TimeFrom", "Edit_TimeTo")}
        self.shot("viewer", window)
        self.close(window, stem)
        print("viewer: %s" % shown)
        assert shown["Edit_Count"] == str(BOAT_POINTS), shown
        assert shown["Edit_TimeFrom"] != shown["Edit_TimeTo"], shown

    def show_time(self, hhmm, *steps):
        self.p.click_control(self.window, xsession.MAIN, "TimeEdit_TimeLocal.h")
        self.p.type_text(self.window, hhmm)
        self.p.keys(self.window, "Return")
        for button in steps:
            self.p.click_control(self.window, xsession.MAIN, button)

    def wind_side(self):
        shown = self.p.values(xsession.MAIN)
        return shown[("Label_TWALft", "Text")], shown[("Label_TWADLft", "Text")]

    def panel(self):
        """The left instrument panel on the track at its first point (12:00 local) gives the
        wind's side as the viewer does: port for the negative angle, starboard on the last point
        for the positive one."""
        expand(self.p, self.window, "Expander_Start", "TimeEdit_TimeLocal")
        self.show_time("1200")
        expand(self.p, self.window, "Expander_Jumbos", "ComboBox_BoatLft")
        self.p.click_control(self.window, xsession.MAIN, "ComboBox_BoatLft")
        self.p.click_control(self.window, xsession.MAIN, "ComboBox_BoatLft.%d" % FIRST_TRACK_ITEM)
        first = self.wind_side()
        self.shot("panel-first")
        self.show_time("1200", "Button_PS30", "Button_PS10")
        last = self.wind_side()
        self.shot("panel-last")
        print("panel: first point %s, last point %s" % (first, last))
        assert (first, last) == (("40.0", "P"), ("40.0", "S")), (first, last)


def steps(edges):
    for step in xsession.interactions((edges.wind_marker, edges.boat_data, edges.viewer, edges.panel)):
        step()


def main(program, sample, work):
    xsession.run_on_sample(program, sample, work, write_files,
                           lambda runner, window, root: steps(Edges(runner, window, root, work)))


if __name__ == "__main__":
    main(*sys.argv[1:4])
