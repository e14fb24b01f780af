"""The grids of the real Gybeline window take a user's pointer and keys, on a 1440 x 900 screen,
and only where the program takes what is typed: the ORC polar editor's beat speeds are typed in,
applied, found in the polar file and change the routing results; a beat speed typed without
Return is kept by Save and by the window's close box; a cell of an HIR table typed in and applied
is found in its file; a track's show box ticked in the track manager draws or hides
the track on the chart, and its class typed in is found in its parameter file; the third row of
the measured-current manager deleted and another row's speed saved are found in the measurement
file, while a double click and typing in its grid open no editor and change nothing; an import
preview is sorted by its date title in date order; a long preview is scrolled by its bar and by
the wheel; the imported wind's speeds in the measured-wind manager sort as numbers by their
title; a hot file written into the Drogue folder while the drogue dialog is open is offered
when its "Hot File" list is clicked.

The test writes what the sample lacks into its copy of the data root first: an HIR table, a GPX
track, a measured-current file, a wind log and an empty Drogue folder. Every expected file
content and order is worked out here from the file formats, not taken from the program.

Usage: GybelineGridsTest.py <gybeline program> <sample data root> <work folder>"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import MAIN, centre, differing_pixels, wait_for  # noqa: E402

# The sample's ORC polar of boat 1, as the polar file format writes it: the title line, the beat
# angles with "°", then one line a row of values with one decimal.
ORC_NAME = "Arrow10000000001.ORC"
ORC_LISTED = "Arrow"  # the editor's list names a table by its boat
ORC_BEAT_ROW = 2  # the editor's rows: the titles, the beat angles, the beat speeds ...
ORC_LINES = ["Wind Velocity 6 kts 8 kts 10 kts 12 kts 14 kts 16 kts 20 kts",
             "Beat Angles 41.0° 39.5° 38.0° 37.0° 36.5° 36.0° 36.0°",
             "Beat %s",
             "Tack Time 8.0 7.0 6.0 6.0 5.5 5.0 5.0",
             "52° 6.0 7.1 7.7 7.9 8.1 8.2 8.4",
             "60° 6.4 7.4 7.9 8.1 8.3 8.5 8.6",
             "75° 6.6 7.6 8.2 8.5 8.7 8.9 9.1",
             "90° 6.5 7.6 8.3 8.7 9.0 9.2 9.5",
             "110° 6.3 7.4 8.2 8.7 9.1 9.4 9.9",
             "120° 5.8 7.1 8.0 8.6 9.0 9.4 10.0",
             "135° 5.1 6.3 7.3 8.0 8.5 9.0 9.7",
             "150° 4.3 5.4 6.5 7.3 7.9 8.4 9.2",
             "Run 3.9 5.0 6.0 6.8 7.5 8.0 8.8",
             "Gybe Angles 145.0° 148.0° 153.0° 158.0° 168.0° 173.0° 180.0°"]
ORC_BEAT = ["5.2", "6.1", "6.7", "7.0", "7.2", "7.3", "7.5"]
# Typed into the beat row, one cell after the other with Tab; "4,4" in the other notation.
ORC_TYPED = ["4.1", "4.6", "4,4", "5.0", "5.1", "5.2", "5.3"]
ORC_WRITTEN = ["4.1", "4.6", "4.4", "5.0", "5.1", "5.2", "5.3"]
# Typed without Return once those were applied: into the 6 kts beat speed before Save, into the
# 8 kts one before the window's close box.
ORC_SAVED, ORC_BOXED = "3.8", "4.3"


def orc_lines(beat):
    """The ORC polar file with the beat speeds beat."""
    return [line % " ".join(beat) if line.startswith("Beat %") else line for line in ORC_LINES]


# An HIR table for the port tack: 20 wind speeds from 6 to 25 knots.
HIR_NAME = "Swift00000000000.HIR"
HIR_KNOTS = range(6, 26)
HIR_LISTED = "Swift"
HIR_RUN_ROW = 4  # after the titles, the beat angles, speeds and tack times


def hir_lines(run_6_kts):
    def row(label, value, unit=""):
        return label + "".join(" %.1f%s" % (value(k), unit) for k in HIR_KNOTS)
    return ["Wind Velocity" + "".join(" %d kts" % k for k in HIR_KNOTS),
            row("Beat Angles", lambda k: 45 - k / 2, "°"),
            row("Beat", lambda k: 4 + k / 5),
            row("Tack Time", lambda k: 6),
            row("Run", lambda k: run_6_kts if k == 6 else 3 + k / 4),
            row("Gybe Angles", lambda k: 140 + k, "°"),
            row("Gybe Time", lambda k: 5)]


# A track sailed along the course on the sample's day, one point a minute.
GPX = "grids.gpx"


def gpx_text():
    points = "".join('<trkpt lat="%.5f" lon="%.5f"><time>2024-06-15T10:%02d:00Z</time></trkpt>\n'
                     % (55.15 + 0.0012 * m, 10.26 + 0.0025 * m, m) for m in range(30))
    return ('<?xml version="1.0"?>\n<gpx version="1.1">\n<trk><trkseg>\n' + points +
            "</trkseg>\n</trk>\n</gpx>\n")


# Measured currents of this user (owner key "00000000000") in the chart's region: one record a
# line of fixed-width fields: date-time (14), longitude and latitude in thousandths of a minute
# (10 + 10), minutes to high water (5), speed in hundredths of a knot (3), direction (3), hide
# mark, the wind speed and angle ranges (3 each, -1 none) and the owner key.
MSR_NAME = os.path.join("Measurements", "Havnholm00000000000.msr")


def msr_line(minute, speed, direction):
    return ("2024061509%02d00" % minute + "%10d%10d" % (618000 + minute * 100, 3310000 + minute * 50)
            + "%5d" % -120 + "%3d" % speed + "%3d" % direction + "0" + " -1" * 4 + "00000000000")


MSR_RECORDS = [(1, 45, 90), (2, 52, 95), (3, 61, 100), (4, 70, 105), (5, 83, 110)]

# A wind log of two days, oldest first: the preview shows it newest first. The days lie in two
# months, so that as text the later one ("01.07.2024") would sort first; the wind speeds have one
# and two digits before the point, so that as text "10.0" would sort before "8.0".
WIND_CSV = "grids.csv"
WIND_DAYS = ("15/06/2024", "01/07/2024")
WIND_PER_DAY = 20


def wind_speed(i):
    return 8 + (i * 7 % 13) / 2


def wind_csv_text():
    lines = ["DATETIMEUTC,TWS,TWD,LAT,LON"]
    for day in WIND_DAYS:
        for i in range(WIND_PER_DAY):
            lines.append("%s 10:%02d:00,%.1f,%d,55.17,10.3" % (day, i * 2, wind_speed(i), 200 + i))
    return "\n".join(lines) + "\n"


# A buoy's hot file written into the Drogue folder while the dialog is open.
DROGUE_FILE = "buoy1.WCT"


def write_files(root):
    os.makedirs(os.path.join(root, "Drogue"))
    with open(os.path.join(root, "Polars", HIR_NAME), "w", encoding="utf-8") as f:
        f.write("\n".join(hir_lines(3.5)) + "\n")
    for folder, name, text in (("ImportTracks", GPX, gpx_text()), ("ImportWind", WIND_CSV, wind_csv_text()),
                               ("Measurements", os.path.basename(MSR_NAME),
                                "".join(msr_line(*r) + "\n" for r in MSR_RECORDS))):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        with open(os.path.join(root, folder, name), "w", encoding="utf-8", newline="") as f:
            f.write(text)


def lines_of(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


class Grids(xsession.Session):
    def __init__(self, program, window, root, work):
        super().__init__(program, window, work, "grids")
        self.root = root

    # ---- polars ---------------------------------------------------------------------------

    def routing_results(self):
        """Routes every leg and gives the cells of the results window."""
        self.p.click(self.window, *centre(self.main_button("Expander_Routing", "Button_RoutingAll")),
                     what="the routing of all legs", timeout=300)
        window, stem = self.by_menu("MenuItem_Routing", "MenuItem_ResultsRouting", "Routing Results",
                                    "TMSFMXGrid_Data")
        cells = self.values(stem, "TMSFMXGrid_Data")
        self.shot("results", window)
        self.close(window, stem)
        return cells

    def orc_polar(self):
        """The beat speeds typed into the ORC editor (Tab from cell to cell), applied: the file
        holds them as the format writes them and the routing results change."""
        before = self.routing_results()
        window, stem = self.by_button("Expander_Boat", "SpeedButton_Polars", "ORC polars editor",
                                      "TMSFMXGrid_Polars")
        self.p.click_row(window, stem, "ListBox_List", ORC_LISTED)
        self.p.click_cell(window, stem, "TMSFMXGrid_Polars", ORC_BEAT_ROW, "6 kts")
        for i, typed in enumerate(ORC_TYPED):
            self.p.type_text(window, typed)
            self.p.keys(window, "Tab" if i < len(ORC_TYPED) - 1 else "Return")
        cells = self.values(stem, "TMSFMXGrid_Polars")
        shown = [cells["Cells[%d,2]" % c] for c in range(1, 8)]
        assert shown == ORC_WRITTEN, "the grid shows %s" % shown
        self.shot("orc-edited", window)
        self.p.click_control(window, stem, "Button_Apply", timeout=120)
        self.close(window, stem)
        written = lines_of(os.path.join(self.root, "Polars", ORC_NAME))
        assert written == orc_lines(ORC_WRITTEN), "the ORC file holds %s" % written
        after = self.routing_results()
        changed = sorted(k for k in before if before[k] != after.get(k))
        print("routing results changed in", changed)
        assert changed, "the routing results did not change with the slower beat"

    def orc_polar_left_unconfirmed(self):
        """A beat speed typed without Return and Save pressed at once, then another one typed and
        the window's close box pressed at once: Save writes the first, the close box asks "Save
        before close?" and Yes writes the second, as leaving the cell hands its typed text to the
        editor before either runs."""
        window, stem = self.by_button("Expander_Boat", "SpeedButton_Polars", "ORC polars editor",
                                      "TMSFMXGrid_Polars")
        self.p.click_row(window, stem, "ListBox_List", ORC_LISTED)
        path = os.path.join(self.root, "Polars", ORC_NAME)

        def type_unconfirmed(kts, typed):
            self.p.click_cell(window, stem, "TMSFMXGrid_Polars", ORC_BEAT_ROW, kts)
            self.p.type_text(window, typed)
            editor = "EditText[%d,%d]" % (self.p.column(stem, "TMSFMXGrid_Polars", kts), ORC_BEAT_ROW)
            shown = self.values(stem, "TMSFMXGrid_Polars").get(editor)
            assert shown == typed, "the cell's editor shows %r after %s was typed" % (shown, typed)

        type_unconfirmed("6 kts", ORC_SAVED)
        self.p.click_control(window, stem, "Button_Save", timeout=120)
        beat = [ORC_SAVED] + ORC_WRITTEN[1:]
        written = lines_of(path)
        assert written == orc_lines(beat), "after %s and Save the ORC file holds %s" % (ORC_SAVED, written)
        type_unconfirmed("8 kts", ORC_BOXED)
        self.shot("orc-typed-unconfirmed", window)
        self.p.act(lambda: self.p.session.close(window), "the editor's close box", events=1)
        def asked():
            return self.p.session.xdotool("search", "--onlyvisible", "--name", "^Confirm")

        wait_for("a question or the editor closed", lambda: asked() or self.p.session.window_gone(window),
                 xsession.IDLE_S, 0.05, self.p.describe)
        assert asked(), "the close box asked nothing after %s was typed: the speed was lost" % ORC_BOXED
        box = self.p.window("Confirm")
        self.shot("orc-close-box-asks", box)
        self.p.click_control(box, "Form_MessageBox", "Button_Yes")
        wait_for("the editor to close", lambda: self.p.session.window_gone(window), xsession.IDLE_S, 0.05,
                 self.p.describe)
        beat[1] = ORC_BOXED
        written = lines_of(path)
        assert written == orc_lines(beat), \
            "after %s typed and the close box the ORC file holds %s" % (ORC_BOXED, written)

    def hir_polar(self):
        """The run speed of 6 knots typed into the HIR editor (a double click opens the cell's
        editor) and applied: the file holds the new value, every other value as it was."""
        window, stem = self.by_button("Expander_Boat", "SpeedButton_HiRP", "Hires polars editor",
                                      "TMSFMXGrid_Polars")
        self.p.click_row(window, stem, "ListBox_List", HIR_LISTED)
        self.p.replace_cell(window, stem, "TMSFMXGrid_Polars", HIR_RUN_ROW, "6 kts", "4.4")
        self.shot("hir-edited", window)
        self.p.click_control(window, stem, "Button_Apply", timeout=120)
        self.close(window, stem)
        written = lines_of(os.path.join(self.root, "Polars", HIR_NAME))
        assert written == hir_lines(4.4), "the HIR file holds %s" % written

    # ---- tracks ---------------------------------------------------------------------------

    def import_track(self):
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_ImportTracksGpx", "Import tracks - gpx",
                                    "Button_Import")
        self.p.click_row(window, stem, "ListBox_ListFiles", GPX)
        self.p.click_control(window, stem, "Button_Import", timeout=120)
        self.close(window, stem)

    def track_manager(self):
        """The show box of the imported track ticked off and on: the chart loses the track and
        shows it again; its class typed in reaches its parameter file."""
        self.import_track()
        chart = self.p.control(MAIN, "Image_Map")
        shown = self.shot("track-shown")
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_TrackDataManagement", "Data management tracks",
                                    "TMSFMXGrid_Filter")
        state = self.values(stem, "TMSFMXGrid_Filter")
        assert state.get("Checked[0,1]") == "1", "the imported track is not shown: %s" % state
        self.p.click_cell(window, stem, "TMSFMXGrid_Filter", 1, "Show")
        assert self.values(stem, "TMSFMXGrid_Filter")["Checked[0,1]"] == "0"
        self.shot("track-manager", window)
        hidden = self.shot("track-hidden")
        gone = differing_pixels(shown[2], hidden[2], chart)
        assert gone > 100, "the chart changed in %d pixels only when the track was hidden" % gone
        self.p.click_cell(window, stem, "TMSFMXGrid_Filter", 1, "Show")
        self.p.replace_cell(window, stem, "TMSFMXGrid_Filter", 1, "Class", "Dragon")
        self.close(window, stem)
        again = self.shot("track-again")
        back = differing_pixels(shown[2], again[2], chart)
        assert back * 10 < gone, "the track ticked again differs from the first picture in %d pixels" % back
        folder = os.path.join(self.root, "DataTracks")
        params = [lines_of(os.path.join(folder, n)) for n in os.listdir(folder) if n.endswith(".txt")]
        assert len(params) == 1, "track parameter files: %s" % os.listdir(folder)
        assert params[0][0] == "-1" and params[0][5] == "Dragon", "the parameter file holds %s" % params[0][:9]

    # ---- measured currents ----------------------------------------------------------------

    def current_manager(self):
        """Row 3 (the third newest measurement) selected and deleted: its line in the file is
        marked deleted; row 1 selected, a speed typed and saved: its speed field changes; a
        double click and typing on the grid's speed open no editor, and saving again leaves the
        file as it was."""
        window, stem = self.by_menu("MenuItem_Current", "MenuItem_CurrentDataManagement",
                                    "Data management currents", "TMSFMXGrid_Filter")
        self.p.click_cell(window, stem, "TMSFMXGrid_Filter", 3, "Time")
        self.p.click_control(window, stem, "Button_Delete", timeout=120)
        self.shot("current-deleted", window)
        lines = [msr_line(*r) for r in MSR_RECORDS]
        lines[2] = "X" + lines[2]  # the third newest of five: 09:03
        written = lines_of(os.path.join(self.root, MSR_NAME))
        assert written == lines, "the measurement file holds %s" % written
        self.p.click_cell(window, stem, "TMSFMXGrid_Filter", 1, "Time")
        self.p.replace_text(window, stem, "Edit_Speed", "1.5")
        self.p.click_control(window, stem, "Button_Save", timeout=120)
        self.shot("current-saved", window)
        lines[4] = msr_line(5, 150, 110)  # the newest
        written = lines_of(os.path.join(self.root, MSR_NAME))
        assert written == lines, "the measurement file holds %s" % written
        # The speed is edited in its box, not in the grid: typing into the grid shows nothing
        # that saving would then drop.
        self.p.click_cell(window, stem, "TMSFMXGrid_Filter", 1, "kts", repeat=2)
        self.p.type_text(window, "2.5")
        cells = self.values(stem, "TMSFMXGrid_Filter")
        typed = [k for k in cells if k.startswith("EditText")]
        assert not typed and cells["Cells[3,1]"] == "1.5", "the grid took the typing: %s" % cells
        self.shot("current-typed", window)
        self.p.click_control(window, stem, "Button_Save", timeout=120)
        self.close(window, stem)
        written = lines_of(os.path.join(self.root, MSR_NAME))
        assert written == lines, "the measurement file holds %s" % written

    # ---- import preview --------------------------------------------------------------------

    def sorted_as(self, stem, grid, col, direction):
        values = self.values(stem, grid)
        shown = (values.get("SortColumn"), values.get("SortDirection"))
        assert shown == (str(col), direction), "the grid shows its sort as %s" % (shown,)
        return values

    def preview(self):
        """The wind log previewed newest first; the date title sorts it oldest day first, a
        second click newest first again; the thumb dragged to the bar's end and the wheel turned
        back show the last rows, then rows further up. Then the log is imported."""
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindCsv", "Import wind csv-Header",
                                    "Button_PreView")
        self.p.click_row(window, stem, "ListBox_ListFiles", WIND_CSV)
        self.p.click_control(window, stem, "Button_PreView", timeout=120)
        grid = "TMSFMXGrid_Data"
        first = self.values(stem, grid)
        rows = 2 * WIND_PER_DAY
        assert first["RowCount"] == str(rows + 1), "the preview has %s rows" % first["RowCount"]
        assert first["Cells[0,1]"] == "01.07.2024", first
        self.p.click_cell(window, stem, grid, 0, "Date")
        assert self.sorted_as(stem, grid, 0, "ascending")["Cells[0,1]"] == "15.06.2024"
        self.p.click_cell(window, stem, grid, 0, "Date")
        assert self.sorted_as(stem, grid, 0, "descending")["Cells[0,1]"] == "01.07.2024"
        g = self.p.control(stem, grid)
        top = self.shot("preview-top", window)
        thumb = centre(self.p.part(stem, grid, "Thumb"))
        self.p.drag(window, thumb, (thumb[0], g[3] + 40))  # past the bar's end
        bottom = self.values(stem, grid)
        last = "Cells[0,%d]" % rows
        assert last in bottom and bottom[last] == "15.06.2024", "the last row is not shown: %s" % bottom
        self.shot("preview-bottom", window)
        self.p.wheel(window, *centre(g), 2)
        up = self.values(stem, grid)
        assert int(up["TopRow"]) == int(bottom["TopRow"]) - 6, (bottom["TopRow"], up["TopRow"])
        assert last not in up
        scrolled = self.shot("preview-wheel", window)
        assert differing_pixels(top[2], scrolled[2], g) > 100, "the scrolled grid looks as before"
        self.p.click_control(window, stem, "Button_Import", timeout=120)
        self.close(window, stem)

    # ---- measured wind ---------------------------------------------------------------------

    def wind_manager(self):
        """The wind imported for the shown day (15.06.2024) sorted by the speed title: its
        speeds in numeric order, smallest first, then largest first."""
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindDataManagement", "Data management wind",
                                    "TMSFMXGrid_Filter")
        grid = "TMSFMXGrid_Filter"
        speeds = sorted(wind_speed(i) for i in range(WIND_PER_DAY))
        for direction, expected in (("ascending", speeds), ("descending", speeds[::-1])):
            self.p.click_cell(window, stem, grid, 0, "Kts")
            values = self.sorted_as(stem, grid, 1, direction)
            shown = [values.get("Cells[1,%d]" % r) for r in range(1, WIND_PER_DAY + 1)]
            assert shown == ["%.1f" % v for v in expected], "the speeds %s show as %s" % (direction, shown)
        self.shot("wind-sorted", window)
        self.close(window, stem)

    # ---- drogue hot file -------------------------------------------------------------------

    def drogue(self):
        """A hot file written into the Drogue folder while the dialog is open is listed when the
        "Hot File" list is clicked, and can be chosen there."""
        window, stem = self.by_menu("MenuItem_Current", "MenuItem_Drogue", "Drogue measurements currents",
                                    "ComboBox_HotFile")
        row = "ComboBox_HotFile.0"
        assert self.p.values(stem)[("ComboBox_HotFile", "Text")] == ""
        with open(os.path.join(self.root, "Drogue", DROGUE_FILE), "w", encoding="utf-8"):
            pass
        self.p.click_control(window, stem, "ComboBox_HotFile")
        listed = self.p.layout(stem)
        assert row in listed, "the clicked list shows no file: %s" % sorted(listed)
        self.shot("drogue-list", window)
        self.p.click(window, *centre(listed[row]), what="the listed hot file", timeout=120)
        chosen = self.p.values(stem)[("ComboBox_HotFile", "Text")]
        assert chosen == DROGUE_FILE, "the hot file chosen is %r" % chosen
        self.close(window, stem)


def main(program, sample, work):
    xsession.run_on_sample(program, sample, work, write_files,
                           lambda runner, window, root: steps(Grids(runner, window, root, work)))


def steps(grids):
    # The HIR table applied last: applying it takes the ORC table from the boat.
    for step in xsession.interactions((grids.preview, grids.wind_manager, grids.current_manager,
                                       grids.drogue, grids.track_manager, grids.orc_polar,
                                       grids.orc_polar_left_unconfirmed, grids.hir_polar)):
        step()


if __name__ == "__main__":
    main(*sys.argv[1:4])
