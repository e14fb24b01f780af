"""The texts of the real Gybeline window stay whole and apart on a 1440 x 900 screen and on the
smallest one its layout is made for, 1100 x 700, with data in the grids that show it: no control is
cut by the controls holding it, no caption is wider than its button, label, check box, combo box
or panel header, no grid cell's text wider than its column (textfit.py, from the windows' layout
and values files). Looked at on both screens: the main window after a routing with the time on
the leg shown (its time-shift buttons inside their row, in one row or two) and with every panel
open; the chart's title apart from the position read-out; a coach boat near the chart's left edge
with its wind in the wind strip: its texts whole inside the chart, the strip's value boxes clear
of the graphs' other texts and its time labels apart, for three spans of time (from the
screenshot's ink). Looked at on the larger screen: the previews of the current and wind logs, the
NMEA log and the GPX track; the measured-current and measured-wind managers; the NMEA hot file's
window. An import dialog whose folder holds no file of its kind says so in its message line,
naming the folder; the track previews show that folder in their first row.

The test writes what the sample lacks into its copy of the data root first: a GPX track, a wind
log, an NMEA log, a current log and measured currents (GybelineGridsTest.py's files and more).

Usage: GybelineLayoutTest.py <gybeline program> <sample data root> <work folder>"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import textfit  # noqa: E402
import xsession  # noqa: E402
from GybelineBadInputTest import nmea  # noqa: E402
from GybelineGridsTest import write_files  # noqa: E402
from xsession import JOB_S, MAIN, centre  # noqa: E402

# The screens: the one the program is tried on and the smallest its layout is made for.
SCREENS = ((1440, 900), (1100, 700))

NMEA_LOG = "layout.nmea"
CURRENT_LOG = "layout.csv"
# A current log with the header words of the current import: date, time, speed, direction and
# position, twelve measurements a minute apart by the course.
CURRENT_LINES = (["Date (LOC),Time (LOC),Current speed (kts),Current direction (to),Lat,Lon"] +
                 ["15.06.2024,10:%02d:00,1.%d,%03d,55.17,10.30" % (m, m % 10, 90 + m) for m in range(12)])
# The panels of the right column, opened one after the other below the left column's presets.
RIGHT_PANELS = ("Expander_MapSettings", "Expander_MapSettingsBoat", "Expander_RoutingMethod",
                "Expander_Jumbos", "Expander_XJumbos")
# The previews looked at: menu, item, caption of the dialog.
PREVIEWS = [("MenuItem_Current", "MenuItem_CurrentImportCsv", "Import current csv-Header"),
            ("MenuItem_Wind", "MenuItem_WindCsv", "Import wind csv-Header"),
            ("MenuItem_Wind", "MenuItem_WindNMEA", "Import wind NMEA-0183"),
            ("MenuItem_Tracks", "MenuItem_ImportTracksGpx", "Import tracks - gpx")]
# The managers looked at: menu, item, caption.
MANAGERS = [("MenuItem_Current", "MenuItem_CurrentDataManagement", "Data management currents"),
            ("MenuItem_Wind", "MenuItem_WindDataManagement", "Data management wind")]
# Import dialogs whose folder holds no file of their kind: menu, item, caption, folder, kind.
EMPTY_LISTS = [("MenuItem_Tracks", "MenuItem_ImportTracksCsv", "Import tracks - Kelpmark csv",
                "ImportTracks", "csv"),
               ("MenuItem_Current", "MenuItem_CurrentImport", "Import currents", "ImportCurrent", "txt")]
# The track previews' first row: the folder as the user finds it in the documents folder.
TRACKS_FOLDER_ROW = "\\Documents\\Gybeline\\ImportTracks"
# A coach boat's wind log: a record a minute around the shown time (14:00 local, 12:00 UTC) at the
# place the test puts the boat, this far inside the chart's left edge, px, the wind from the south
# at 12.5 kts: its barb points down the chart, along the edge, and the boat's name above it and
# its wind below are wider than twice that room. Its texts are looked for this far above and
# below the boat, px.
COACH_LOG = "coach.nmea"
COACH_EDGE_PX = 30
COACH_TEXTS_PX = 100
# The position read-out: longitude, then latitude, in degrees, minutes and hemisphere.
READ_OUT = re.compile(r"(\d+):([\d.]+)([EW])\s+(\d+):([\d.]+)([NS])")
# The chart's title stands in its header this far from the left, px.
TITLE_INSET = 4
# The wind strip's graphs; their value boxes stand in their top this many px, their time labels
# below the time axis in their bottom this many px; the labels' size, px.
STRIP_IMAGES = ("Image_StripWindSpeed", "Image_StripWindDir")
STRIP_HEADER_PX, STRIP_LABELS_PX, STRIP_LABEL_SIZE = 25, 14, 10
# px kept clear either side of a value box.
BOX_APART = 3
# The strip's end of time moved on by these buttons, one click after the other: three spans.
STRIP_SPANS = (("Button_StripWindTimeToR",) * 4, ("Button_StripWindTimeToL",) * 6)


def write_logs(root):
    """The logs the sample lacks: the grids test's files, an NMEA log to import and to follow as
    the hot file, and a current log."""
    write_files(root)
    sentences = "".join(nmea("GPZDA,12000%d.00,15,06,2024,00,00" % s, False) +
                        nmea("WIMWD,270.0,T,268.0,M,12.5,N,6.4,M", False) +
                        nmea("GPGLL,5510.000,N,01018.000,E,12000%d.00,A,A" % s, False) for s in range(5))
    for folder in ("ImportWind", "NMEA0183"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        with open(os.path.join(root, folder, NMEA_LOG), "w", newline="") as log:
            log.write(sentences)
    os.makedirs(os.path.join(root, "ImportCurrent"), exist_ok=True)
    with open(os.path.join(root, "ImportCurrent", CURRENT_LOG), "w") as log:
        log.write("\n".join(CURRENT_LINES) + "\n")


def read_out(text):
    """(latitude, longitude) in degrees of the position read-out's text."""
    match = READ_OUT.search(text or "")
    assert match, "the position read-out shows %r" % text
    lon = (int(match.group(1)) + float(match.group(2)) / 60) * (-1 if match.group(3) == "W" else 1)
    lat = (int(match.group(4)) + float(match.group(5)) / 60) * (-1 if match.group(6) == "S" else 1)
    return lat, lon


def degrees_minutes(value, digits):
    degrees = int(abs(value))
    return "%0*d%06.3f" % (digits, degrees, (abs(value) - degrees) * 60)


def write_coach_log(root, lat, lon):
    """The coach boat's NMEA log in the wind import folder: 13:40 to 14:19 local."""
    with open(os.path.join(root, "ImportWind", COACH_LOG), "w", newline="") as log:
        for minute in range(40, 80):
            utc = "%02d%02d00" % (11 + minute // 60, minute % 60)
            log.write(nmea("GPZDA,%s.00,15,06,2024,00,00" % utc, False) +
                      nmea("WIMWD,180.0,T,178.0,M,12.5,N,6.4,M", False) +
                      nmea("GPGLL,%s,N,%s,E,%s.00,A,A" % (degrees_minutes(lat, 2), degrees_minutes(lon, 3), utc),
                           False))


def apart(first, second):
    """Whether two rectangles (left, top, right, bottom) share no pixel."""
    return first[2] <= second[0] or second[2] <= first[0] or first[3] <= second[1] or second[3] <= first[1]


class Layout(xsession.Session):
    def __init__(self, program, window, root, work):
        super().__init__(program, window, work, "layout")
        self.root = root
        self.font = textfit.program_font()
        if self.font is None:
            print("no fontconfig: the captions' and cells' widths are not checked")
        self.failures = []

    def look(self, window, stem, what):
        """The screenshot of window, and what of its texts is cut or runs past its control."""
        self.shot(what, window)
        found = textfit.misfits(self.font, self.p.layout(stem), self.p.values(stem))
        self.failures += ["%s: %s" % (what, problem) for problem in found]

    def routed(self):
        """After a routing and five minutes on, the time on the leg shows between the minus and
        plus buttons, all of which keep inside their row."""
        self.p.click(self.window, *centre(self.main_button("Expander_RunRouting", "Button_RoutingAll")),
                     what="the routing of all legs", timeout=300)
        self.p.click_control(self.window, MAIN, "Button_P5")
        shown = self.p.values(MAIN).get(("Label_TimeOnLeg", "Text"))
        assert shown == "05:00", "the time on the leg shows %r" % shown
        controls = self.p.layout(MAIN)
        row = controls["Layout_TimeMMin"]
        for name in sorted(n for n in controls if n.startswith(("Button_M", "Button_P"))):
            left, top, right, bottom, _ = controls[name]
            if left < row[0] - 0.5 or right > row[2] + 0.5:
                self.failures.append("%s (%g to %g) leaves the time-shift row (%g to %g)"
                                     % (name, left, right, row[0], row[2]))
        self.look(self.window, MAIN, "main-routed")

    def header(self):
        """The chart's title and the position read-out, each measured at its place, share no
        pixel, and both lie inside the chart's panel."""
        if self.font is None:
            return
        controls, values = self.p.layout(MAIN), self.p.values(MAIN)
        chart = controls["Expander_Map"]
        title = values[("Expander_Map", "Text")]
        title_box = (chart[0] + TITLE_INSET, chart[1], chart[0] + TITLE_INSET + self.font.width(title),
                     chart[1] + 20)
        label = controls["Label_Map"]
        shown = values.get(("Label_Map", "Text"), "")
        read_out_box = (label[0], label[1], label[0] + self.font.width(shown), label[3])
        if not apart(title_box, read_out_box):
            self.failures.append("the chart's title %r %s runs into the read-out %r %s"
                                 % (title, title_box, shown, read_out_box))
        for name, box in (("title", title_box), ("read-out", read_out_box)):
            if box[2] > chart[2] - 0.5:
                self.failures.append("the chart's %s reaches past its panel (%g > %g)" % (name, box[2], chart[2]))

    def coach_boat(self):
        """The wind strip shown, a coach boat's log imported for a place COACH_EDGE_PX inside the
        chart's left edge (read from the read-out there) and its wind applied as the shown
        boat's wind: its boat and barb stand near the edge, its texts reach past it unless moved."""
        self.p.click_control(self.window, MAIN, "SpeedButton_CloseAll")
        self.main_button("Expander_StripCharts", "CheckBox_StripWind")
        self.p.click_control(self.window, MAIN, "CheckBox_StripWind")
        chart = self.p.control(MAIN, "Image_Map")
        self.p.move(self.window, chart[0] + COACH_EDGE_PX, (chart[1] + chart[3]) / 2)
        write_coach_log(self.root, *read_out(self.p.values(MAIN).get(("Label_Map", "Text"))))
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindNMEA", "Import wind NMEA", "Button_Import")
        self.p.click_row(window, stem, "ListBox_ListFiles", COACH_LOG)
        self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)
        self.close(window, stem)
        window, stem = self.by_button("Expander_Wind", "SpeedButton_SimulatorWind", "Coachboat wind field",
                                      "Button_Apply")
        self.p.click_control(window, stem, "Button_Apply", timeout=JOB_S)
        self.close(window, stem)
        self.p.move(self.window, (chart[0] + chart[2]) / 2, (chart[1] + chart[3]) / 2)

    def chart_texts(self):
        """The coach boat's texts whole inside the chart; in the wind strip, no text against a
        value box and the time labels apart, over three spans of time."""
        self.coach_boat()
        shot = self.shot("chart-texts")
        controls = self.p.layout(MAIN)
        chart = controls["Image_Map"]
        middle = (chart[1] + chart[3]) / 2
        texts = (chart[0], middle - COACH_TEXTS_PX, chart[2], middle + COACH_TEXTS_PX)
        for side in textfit.ink_at_edges(shot, texts, 2):
            self.failures.append("a text by the coach boat is cut at the chart's %s edge" % side)
        for image in STRIP_IMAGES:
            graph = controls[image]
            header = (graph[0], graph[1], graph[2], graph[1] + STRIP_HEADER_PX)
            self.failures += ["%s: %s" % (image, found) for found in textfit.texts_against_boxes(shot, header, BOX_APART)]
        self.header()
        for span, clicks in enumerate(((),) + STRIP_SPANS):
            for button in clicks:
                self.p.click_control(self.window, MAIN, button)
            self.time_labels(self.shot("strip-span-%d" % span))

    def time_labels(self, shot):
        """The wind strip's time labels apart and inside its graphs."""
        if self.font is None:
            return
        values, controls = self.p.values(MAIN), self.p.layout(MAIN)
        labels = [values[("Label_StripWindTime%sValue" % end, "Text")] for end in ("From", "To")]
        for image in STRIP_IMAGES:
            graph = controls[image]
            band = (graph[0], graph[3] - STRIP_LABELS_PX, graph[2], graph[3])
            found = textfit.labels_run_together(self.font, shot, band, labels, STRIP_LABEL_SIZE)
            self.failures += ["%s from %s to %s: %s" % (image, labels[0], labels[1], f) for f in found]

    def panels(self):
        """Every panel of both columns open."""
        self.p.click_control(self.window, MAIN, "SpeedButton_OpenAll")
        for panel in RIGHT_PANELS:
            self.p.click_control(self.window, MAIN, panel + ".Header")
        self.look(self.window, MAIN, "main-panels")
        self.p.click_control(self.window, MAIN, "SpeedButton_CloseAll")

    def previews(self):
        """Each log previewed from the first file of its list; no message line speaks of a
        missing file then."""
        for menu, item, caption in PREVIEWS:
            window, stem = self.by_menu(menu, item, caption, "Button_PreView")
            message = self.p.messages(stem, "Edit_Message")[0]  # also one the line has cleared since
            if message:
                self.failures.append("%s: the message line says %r beside a list of files" % (caption, message))
            self.p.click_control(window, stem, "ListBox_ListFiles.0")
            self.p.click_control(window, stem, "Button_PreView", timeout=xsession.JOB_S)
            self.look(window, stem, "preview-" + item)
            self.close(window, stem)

    def empty_lists(self):
        """An import dialog with nothing to list names the folder its files belong in."""
        for menu, item, caption, folder, kind in EMPTY_LISTS:
            window, stem = self.by_menu(menu, item, caption, "Button_PreView")
            values = self.p.values(stem)
            expected = "No %s files in %s" % (kind, os.path.join(self.root, folder))
            message = values.get(("Edit_Message", "Text"))  # a note that stays, no timed message
            if message != expected:
                self.failures.append("%s: the message line says %r, not %r" % (caption, message, expected))
            if folder == "ImportTracks" and values.get(("TMSFMXGrid_PreView", "Cells[1,0]")) != TRACKS_FOLDER_ROW:
                self.failures.append("%s: the preview's first row shows %r" % (
                    caption, values.get(("TMSFMXGrid_PreView", "Cells[1,0]"))))
            self.look(window, stem, "empty-" + item)
            self.close(window, stem)

    def managers(self):
        """The measurement managers' grids with the measured currents and the imported wind."""
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindCsv", "Import wind csv-Header", "Button_Import")
        self.p.click_control(window, stem, "ListBox_ListFiles.0")
        self.p.click_control(window, stem, "Button_Import", timeout=xsession.JOB_S)
        self.close(window, stem)
        for menu, item, caption in MANAGERS:
            window, stem = self.by_menu(menu, item, caption, "TMSFMXGrid_Filter")
            rows = self.p.values(stem).get(("TMSFMXGrid_Filter", "RowCount"))
            assert rows and int(rows) > 1, "%s shows no measurement" % caption
            self.look(window, stem, "manager-" + item)
            self.close(window, stem)

    def hot_file(self):
        """The NMEA log followed as the hot file: its window lists the wind read."""
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindNMEAHot", "NMEA-0183 measurements wind",
                                    "ComboBox_HotFile")
        self.p.click_control(window, stem, "ComboBox_HotFile")
        self.p.click_control(window, stem, "ComboBox_HotFile.0", timeout=xsession.JOB_S)
        rows = self.p.values(stem).get(("TMSFMXGrid_Data", "RowCount"))
        assert rows and int(rows) > 1, "the hot file's window shows no wind"
        self.look(window, stem, "hot-file")
        self.p.close(window)


def main(program, sample, work):
    xsession.require_tools()
    failures = []
    for screen in SCREENS:
        size = "%dx%d" % screen
        screen_work = os.path.join(work, size)
        documents, layouts, root = xsession.sample_documents(sample, screen_work)
        write_logs(root)
        with xsession.XSession(*screen) as session:
            xsession.run_gybeline(
                session, program, documents, layouts, screen_work,
                lambda runner, window: failures.extend(
                    "%s: %s" % (size, failure)
                    for failure in steps(Layout(runner, window, root, screen_work), screen == SCREENS[0])))
    return failures


def steps(layout, dialogs):
    """The layout's failures once every step is done: those of the main window, and with dialogs
    those of the dialogs."""
    for step in ((layout.routed, layout.panels, layout.chart_texts) +
                 ((layout.previews, layout.empty_lists, layout.managers, layout.hot_file) if dialogs else ())):
        print("step:", step.__name__, flush=True)
        step()
    return layout.failures


if __name__ == "__main__":
    found = main(*sys.argv[1:4])
    for failure in found:
        print("FAIL:", failure)
    sys.exit(1 if found else 0)
