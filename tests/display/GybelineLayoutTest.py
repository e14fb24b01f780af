"""The texts of the real Gybeline window stay inside their controls on a 1440 x 900 screen, with
data in the grids that show it: no control is cut by the controls holding it, no caption is
wider than its button, label, check box, combo box or panel header, no grid cell's text wider than
its column (textfit.py, from the windows' layout and values files). Looked at: the main window
after a routing with the time on the leg shown (its time-shift buttons inside their row) and with
every panel open; the previews of the current and wind logs, the NMEA log and the GPX track; the
measured-current and measured-wind managers; the NMEA hot file's window. An import dialog whose
folder holds no file of its kind says so in its message line, naming the folder; the track
previews show that folder in their first row.

The test writes what the sample lacks into its copy of the data root first: a GPX track, a wind
log, an NMEA log, a current log and measured currents (GybelineGridsTest.py's files and more).

Usage: GybelineLayoutTest.py <gybeline program> <sample data root> <work folder>"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import textfit  # noqa: E402
import xsession  # noqa: E402
from GybelineBadInputTest import nmea  # noqa: E402
from GybelineGridsTest import write_files  # noqa: E402
from xsession import MAIN, centre  # noqa: E402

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
    documents, layouts, root = xsession.sample_documents(sample, work)
    write_logs(root)
    failures = []
    with xsession.XSession(1440, 900) as session:
        xsession.run_gybeline(session, program, documents, layouts, work,
                              lambda runner, window: failures.extend(steps(Layout(runner, window, root, work))))
    return failures


def steps(layout):
    """The layout's failures once every step is done."""
    for step in (layout.routed, layout.panels, layout.previews, layout.empty_lists, layout.managers,
                 layout.hot_file):
        print("step:", step.__name__, flush=True)
        step()
    return layout.failures


if __name__ == "__main__":
    found = main(*sys.argv[1:4])
    for failure in found:
        print("FAIL:", failure)
    sys.exit(1 if found else 0)
