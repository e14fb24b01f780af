"""Every dialog of the real gybeline program, opened as a user opens it on a 1440 x 900 screen: from
its menu entry or from its button in the main window (the course dialogs after their course type
is picked). For each one, from the window's own widget tree (its layout and values files) and
from its screenshot: the window lies on the screen, its controls have a size and lie inside it,
no text is cut or runs past its control (textfit.py), no empty band of the window lies above its
Close button, the buttons, boxes and lists are drawn (not a blank form), every grid shows its
cells; a click on another header of each tab control chooses
that tab (a data editor's Add gives it a second one first) and a click on another row of each list
selects that row; then its Close button (or, without one, the window's
close button) closes it and the main window takes input again (the next dialog opens from it;
after the last one its menu drops down). The print manager prints into a PDF through the print
dialog on the screen.

The table below names every form the program creates (shell/CFormGybelineDialogs.cpp, which
creates them, and the dialog list of shell/CTDialogKind.h, from which it creates the dialogs, are
read to check that); forms no menu or button shows say why.

Then two dialogs as a coach meets them. "Open waters": a box typed over the chart, Pacific time
chosen and "Apply open waters" pressed before the area was named and saved: the message line
says what could not be loaded and why, starting "Error loading", and every field keeps what was
typed. The track import's one dialog for GPX and VCC files: a VCC file chosen, the dialog closed
and opened again for GPX files: its Name box holds no file of the VCC list, and "Import data"
stores no track.

Usage: GybelineDialogsTest.py <gybeline program> <sample data root> <CFormGybelineDialogs.cpp>
       <CTDialogKind.h> <work folder>"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import textfit  # noqa: E402
import xsession  # noqa: E402
from xsession import MAIN, STARTUP_S, centre, layout_stem, save, wait_for  # noqa: E402

SCREEN = (1440, 900)
# The forms of the program: the main window, the dialogs, their base forms and the message form.
FORMS = 54

# How each dialog opens: ("menu", bar item, row), ("button", expander holding it, button) or
# ("course", course type index, "...") for the course dialogs; the caption its window starts with;
# its form.
DIALOGS = [
    (("menu", "MenuItem_Settings", "MenuItem_SettingsData"), "Settings Gybeline", "TForm_Settings"),
    (("menu", "MenuItem_Settings", "MenuItem_Light"), "Gybeline light", "TForm_Light"),
    (("menu", "MenuItem_Settings", "MenuItem_Log"), "Get logging", "TForm_Log"),
    (("menu", "MenuItem_DateTime", "MenuItem_StartTime"), "Start date and time", "TForm_DateTime"),
    (("menu", "MenuItem_Locations", "MenuItem_OpenWaters"), "Open waters", "TForm_OpenWaters"),
    (("menu", "MenuItem_Locations", "MenuItem_Maps"), "Maps", "TForm_Maps"),
    (("menu", "MenuItem_Current", "MenuItem_CurrentDataManagement"), "Data management currents",
     "TForm_ManageCurrent"),
    (("menu", "MenuItem_Current", "MenuItem_CurrentImport"), "Import currents", "TForm_ImportCurrent"),
    (("menu", "MenuItem_Current", "MenuItem_CurrentImportCsv"), "Import current csv-Header",
     "TForm_ImportCurrentCsv"),
    (("menu", "MenuItem_Current", "MenuItem_CurrentExport"), "Export currents", "TForm_ExportCurrent"),
    (("menu", "MenuItem_Current", "MenuItem_Rivulet"), "Rivulet measurements currents",
     "TForm_CurrentMeasurement"),
    (("menu", "MenuItem_Current", "MenuItem_Drogue"), "Drogue measurements currents",
     "TForm_CurrentMeasurement"),
    (("menu", "MenuItem_Wind", "MenuItem_WindDataManagement"), "Data management wind", "TForm_ManageWind"),
    (("menu", "MenuItem_Wind", "MenuItem_WindPatternsTime"), "", "TForm_WindPatternTime"),
    (("menu", "MenuItem_Wind", "MenuItem_WindExpedition"), "Import wind csv-Expedition",
     "TForm_ImportWindExpedition"),
    (("menu", "MenuItem_Wind", "MenuItem_WindCsv"), "Import wind csv-Header", "TForm_ImportWindcsv"),
    (("menu", "MenuItem_Wind", "MenuItem_WindNMEA"), "Import wind NMEA-0183", "TForm_ImportWindNMEA"),
    (("menu", "MenuItem_Wind", "MenuItem_WindExport"), "Export wind", "TForm_ExportWind"),
    (("menu", "MenuItem_Wind", "MenuItem_WindExpeditionHot"), "", "TForm_WindMeasurement"),
    (("menu", "MenuItem_Wind", "MenuItem_WindNMEAHot"), "", "TForm_WindMeasurement"),
    (("menu", "MenuItem_Tracks", "MenuItem_TrackDataManagement"), "Data management tracks",
     "TForm_ManageTracks"),
    (("menu", "MenuItem_Tracks", "MenuItem_ImportTracksCsv"), "Import tracks - Kelpmark csv",
     "TForm_ImportTracksCsv"),
    (("menu", "MenuItem_Tracks", "MenuItem_ImportTracksGpx"), "Import tracks - gpx", "TForm_ImportTracksGPX"),
    (("menu", "MenuItem_Tracks", "MenuItem_ImportTracksVcc"), "Import tracks - vcc", "TForm_ImportTracksGPX"),
    (("menu", "MenuItem_Boats", "MenuItem_BoatDataViewer"), "Boat data viewer", "TForm_BoatDataViewer"),
    (("menu", "MenuItem_Boats", "MenuItem_ImportBoatDataCsv"), "Import boat data - csv header",
     "TForm_ImportBoatDataCsv"),
    (("menu", "MenuItem_Boats", "MenuItem_ImportBoatDataXCsv"), "Import boat data - csv extended header",
     "TForm_ImportBoatDataXCsv"),
    (("menu", "MenuItem_Routing", "MenuItem_ResultsRouting"), "Routing Results", "TForm_Results"),
    (("menu", "MenuItem_Printing", "MenuItem_PrintManager"), "Print manager", "TForm_PrintManager"),
    (("button", "Expander_Boat", "SpeedButton_Polars"), "ORC polars editor", "TForm_EditPolars"),
    (("button", "Expander_Boat", "SpeedButton_HiRP"), "Hires polars editor", "TForm_EditPolarsHiR"),
    (("button", "Expander_Boat", "SpeedButton_HiRS"), "Hires polars editor", "TForm_EditPolarsHiR"),
    (("button", "Expander_Boat", "SpeedButton_MasterPolars"), "Master polars", "TForm_MasterPolars"),
    (("button", "Expander_Course", "SpeedButton_CourseAreas"), "Course areas", "TForm_CourseAreas"),
    (("button", "Expander_Course", "SpeedButton_Boundaries"), "Boundaries editor", "TForm_Boundaries"),
    (("button", "Expander_Tides", "SpeedButton_TideTables"), "Tide tables", "TForm_TideTables"),
    (("button", "Expander_Wind", "SpeedButton_TrueWind"), "Static wind", "TForm_TrueWind"),
    (("button", "Expander_Wind", "SpeedButton_GRIBWind"), "", "TForm_GRIBWind"),
    (("button", "Expander_Wind", "SpeedButton_SimulatorWind"), "Coachboat wind field", "TForm_SimulatorWind"),
    (("button", "Expander_Wind", "SpeedButton_PatternWind"), "Pattern wind field", "TForm_WindPattern"),
    (("button", "Expander_Current", "SpeedButton_ModelCurrent"), "Model currents", "TForm_CurrentModel"),
    (("button", "Expander_Current", "SpeedButton_GRIBCurrent"), "", "TForm_CurrentGRIB"),
    (("button", "Expander_Current", "SpeedButton_SimulatorCurrent"), "Measured currents field",
     "TForm_SimulatorCurrent"),
    (("button", "Expander_Current", "SpeedButton_TrackCurrent"), "", "TForm_CurrentTracks"),
    (("button", "Expander_Current", "SpeedButton_SynthCurrent"), "Synthetic currents", "TForm_CurrentSynthetic"),
    (("course", 0, "SpeedButton_Courses"), "Courses", "TForm_Waypoints"),
    (("course", 1, "SpeedButton_Courses"), "Courses", "TForm_SpecialBeat"),
    (("course", 2, "SpeedButton_Courses"), "Courses", "TForm_SpecialRun"),
    (("course", 3, "SpeedButton_Courses"), "Courses", "TForm_SimpleBeatRun"),
    (("course", 4, "SpeedButton_Courses"), "Courses", "TForm_UpDown"),
    (("course", 5, "SpeedButton_Courses"), "Courses", "TForm_Triangle"),
    (("course", 6, "SpeedButton_Courses"), "Courses", "TForm_Trapezoid"),
]

# Forms the program creates that no menu entry or button shows.
NEVER_SHOWN = {
    "TForm_Gybeline": "the main window itself",
    "TForm_Master": "the base form of the dialogs",
    "TForm_DataMaster": "the base form of the data editors",
    "TForm_CoursesMaster": "the base form of the course dialogs",
    "TForm_Message": "no code path shows it (messages open their own box)",
    "TForm_ImportTracksGarmin": "its menu entry \"Import Tracks - Garmin\" opens nothing",
}

# Name prefixes of the controls that draw a frame or a text of their own: a blank rectangle there
# means the control was not drawn.
DRAWN = ("Button_", "SpeedButton_", "CornerButton_", "Edit_", "ComboBox_", "ListBox_", "CheckBox_",
         "RadioButton_", "TMSFMXGrid_", "Memo_", "DateEdit_", "TimeEdit_")


def empty_band(controls):
    """The window's empty background above its Close button, if any: the rows above it end
    short of it (a window taller than its rows)."""
    close = controls.get("Button_Close")
    if close is None:
        return []
    above = [r[3] for n, r in controls.items()
             if n != "Button_Close" and "." not in n and r[3] <= close[1] + 0.5 and r[0] < close[2] and r[2] > close[0]]
    gap = close[1] - max(above) if above else 0
    return ["%g px of empty window above Button_Close" % gap] if gap > 1 else []


def created_forms(source, kinds):
    """The form classes shell/CFormGybelineDialogs.cpp creates: its own form variables, and a
    dialog of each kind that shell/CTDialogKind.h lists (kind X is a form of class TForm_X)."""
    text = open(source, encoding="utf-8").read()
    listed = open(kinds, encoding="utf-8").read()
    return (set(re.findall(r"\b(TForm_\w+)\*\s*Form_\w+\s*=", text))
            | {"TForm_" + kind for kind in re.findall(r"^\s*X\((\w+)\)", listed, re.MULTILINE)})


def colours(rows, rect):
    """The distinct colours of rect (left, top, right, bottom) in a screenshot's rows."""
    left, top, right, bottom = (int(round(v)) for v in rect[:4])
    seen = set()
    for y in range(max(top, 0), min(bottom, len(rows))):
        row = rows[y]
        for x in range(max(left, 0), min(right, len(row) // 3)):
            seen.add(row[x * 3:x * 3 + 3])
    return seen


def ruled_rows(rows, rect):
    """How many pixel rows of rect hold a run of 40 pixels or more of one colour other than the
    rect's commonest one: the cells and the lines between them. A grid that is not drawn shows
    only what lies behind it."""
    left, top, right, bottom = (int(round(v)) for v in rect[:4])
    lines = []
    for y in range(top + 2, bottom - 2):
        row = rows[y]
        pixels = [row[x * 3:x * 3 + 3] for x in range(left + 2, right - 2)]
        longest, run, colour = {}, 0, None
        for p in pixels:
            run = run + 1 if p == colour else 1
            colour = p
            longest[p] = max(longest.get(p, 0), run)
        lines.append(longest)
    counts = {}
    for longest in lines:
        for p, n in longest.items():
            counts[p] = counts.get(p, 0) + n
    if not counts:
        return 0
    background = max(counts, key=counts.get)
    return sum(1 for longest in lines if any(n >= 40 and p != background for p, n in longest.items()))


class Dialogs:
    def __init__(self, program, window, work):
        self.program = program
        self.session = program.session
        self.window = window
        self.work = work
        self.failures = []
        self.seen = []
        self.font = textfit.program_font()

    def expand(self, expander, control):
        """Opens expander, alone in its column, until control shows in the main window: with
        every panel open the lower ones lie below the screen."""
        if control in self.program.layout(MAIN):
            return
        self.program.click_control(self.window, MAIN, "SpeedButton_CloseAll")
        assert control not in self.program.layout(MAIN), "the panels stayed open"
        self.program.click_control(self.window, MAIN, expander + ".Header")
        self.program.control(MAIN, control)

    def pick_course(self, index):
        self.expand("Expander_Course", "ComboBox_Course")
        self.program.click_control(self.window, MAIN, "ComboBox_Course")
        entry = "ComboBox_Course.%d" % index
        self.program.click_control(self.window, MAIN, entry)
        assert entry not in self.program.layout(MAIN), "the course list stayed open"

    def open(self, how):
        kind, where, what = how
        if kind == "menu":
            self.program.open_menu(self.window, MAIN, where, what)
            return
        if kind == "course":
            self.pick_course(where)
            where = "Expander_Course"
        self.expand(where, what)
        self.program.click_control(self.window, MAIN, what)

    def new_window(self, before, caption):
        def found():
            ids = set(self.session.xdotool("search", "--onlyvisible", "--name", ".").split()) - before
            for wid in ids:
                title = self.session.xdotool("getwindowname", wid)
                if title.startswith(caption):
                    return int(wid), title
            return None
        return wait_for("the window " + (caption or "of the dialog"), found, xsession.IDLE_S, 0.05,
                        self.program.describe)

    def dialog_layout(self, title):
        """The stem and layout of the dialog's window: the one window besides the main one."""
        self.program.wait_idle()
        stems = [n[:-7] for n in os.listdir(self.program.layouts) if n.endswith(".layout") and n[:-7] != MAIN]
        if len(stems) > 1:
            stems = [stem for stem in stems if stem == layout_stem(title)]
        assert len(stems) == 1, "no single layout file for %s: %s" % (title, self.program.describe())
        return stems[0], self.program.layout(stems[0])

    def check(self, label, wid, title, controls):
        """The window on the screen, its controls sized and inside it, drawn; returns the shot."""
        left, top, width, height = self.session.geometry(wid)
        problems = []
        if left < 0 or top < 0 or left + width > SCREEN[0] or top + height > SCREEN[1]:
            problems.append("window %dx%d at %d,%d leaves the %dx%d screen" % (width, height, left, top, *SCREEN))
        shot = self.session.screenshot(wid)
        name = re.sub(r"\W+", "_", label).strip("_")
        save(shot, os.path.join(self.work, "dialog-%02d-%s.png" % (len(self.seen), name)))
        rows = shot[2]
        if len(controls) < 3:
            problems.append("only %d controls laid out: %s" % (len(controls), sorted(controls)))
        if len(colours(rows, (0, 0, width, height))) < 4:
            problems.append("the window is blank")
        for control, (l, t, r, b, _) in sorted(controls.items()):
            if "." in control:
                continue  # an open drop-down list's rows
            if r - l < 1 or b - t < 1:
                problems.append("%s has no size (%g x %g)" % (control, r - l, b - t))
                continue
            if l < -1 or t < -1 or r > width + 1 or b > height + 1:
                problems.append("%s (%g,%g,%g,%g) lies outside the %dx%d window" % (control, l, t, r, b, width, height))
                continue
            if control.startswith(DRAWN) and len(colours(rows, (l, t, r, b))) < 2:
                problems.append("%s is not drawn" % control)
            if control.startswith("TMSFMXGrid_") and ruled_rows(rows, (l, t, r, b)) < 2:
                problems.append("%s shows no cells" % control)
        problems += empty_band(controls)
        problems += textfit.misfits(self.font, controls, self.program.values(self.stem))
        for p in problems:
            self.failures.append("%s (%s): %s" % (label, title, p))
        return shot

    @staticmethod
    def parts(controls, control):
        """The indexes of control's named parts (a tab control's headers, a list's rows)."""
        return sorted(int(n[len(control) + 1:]) for n in controls if n.startswith(control + ".")
                      and n[len(control) + 1:].isdigit())

    def use_tabs(self, wid):
        """Each tab control: a click on a header other than the chosen one chooses it (a data
        editor's Add makes a second item first where it shows one); returns what failed."""
        problems = []
        controls = self.program.layout(self.stem)
        for tabs in sorted(n for n in controls if n.startswith("TabControl_") and "." not in n):
            if len(self.parts(controls, tabs)) < 2 and "Button_AAdd" in controls:
                self.program.click_control(wid, self.stem, "Button_AAdd")
                controls = self.program.layout(self.stem)
            headers = self.parts(controls, tabs)
            chosen = self.program.values(self.stem).get((tabs, "TabIndex"))
            others = [i for i in headers if str(i) != chosen]
            if not others:
                print("  %s: %d tab(s), none to switch to" % (tabs, len(headers)), flush=True)
                continue
            self.program.click_control(wid, self.stem, "%s.%d" % (tabs, others[0]))
            now = self.program.values(self.stem).get((tabs, "TabIndex"))
            print("  %s: header %d clicked, tab %s chosen" % (tabs, others[0], now), flush=True)
            if now != str(others[0]):
                problems.append("a click on header %d of %s left tab %s chosen" % (others[0], tabs, now))
        return problems

    def use_lists(self, wid):
        """Each list box with rows: a click on a row other than the selected one selects it;
        returns what failed."""
        problems = []
        controls = self.program.layout(self.stem)
        for box in sorted(n for n in controls if n.startswith("ListBox_") and "." not in n):
            if not controls[box][4]:
                continue  # a list the dialog shows disabled takes no input
            selected = self.program.values(self.stem).get((box, "ItemIndex"))
            rows = [i for i in self.parts(controls, box) if str(i) != selected]
            if not rows:
                print("  %s: no row to select" % box, flush=True)
                continue
            self.program.click_control(wid, self.stem, "%s.%d" % (box, rows[-1]))
            if self.session.window_gone(wid):
                break  # the row's handler closed the dialog
            now = self.program.values(self.stem).get((box, "ItemIndex"))
            print("  %s: row %d clicked, row %s selected" % (box, rows[-1], now), flush=True)
            if now != str(rows[-1]):
                problems.append("a click on row %d of %s left row %s selected" % (rows[-1], box, now))
        return problems

    def close(self, wid, controls):
        """The dialog's Close button, else its window's close button; the window goes. A data
        editor changed by the inputs above asks whether to save first: No."""
        if "Button_Close" not in controls:
            self.program.close(wid)
            return
        self.program.click(wid, *centre(controls["Button_Close"]), what="Close")
        asked = self.session.xdotool("search", "--onlyvisible", "--name", "^Confirm").split()
        if asked:
            self.program.control("Form_MessageBox", "Button_No")
            self.program.keys(int(asked[0]), "Escape")
        wait_for("the dialog to close", lambda: self.session.window_gone(wid), xsession.IDLE_S, 0.05,
                 self.program.describe)

    def run(self, how, caption, form):
        label = "%s %s" % (how[1], how[2])
        self.program.wait_idle()
        before = set(self.session.xdotool("search", "--onlyvisible", "--name", ".").split())
        self.open(how)
        wid, title = self.new_window(before, caption)
        self.stem, controls = self.dialog_layout(title)
        self.seen.append((label, title, form))
        print("%-45s %-40s %s: %d controls" % (label, title, form, len(controls)), flush=True)
        self.check(label, wid, title, controls)
        for problem in self.use_tabs(wid) + self.use_lists(wid):
            self.failures.append("%s (%s): %s" % (label, title, problem))
        if form == "TForm_PrintManager":
            self.print_to_pdf(wid)
            return
        self.close(wid, controls)

    def print_to_pdf(self, wid):
        """Print sheets: the print dialog on the screen takes a PDF file's name, its Print button
        prints the routing sheet into it (pdftotext reads it) and the print manager closes."""
        pdf = os.path.join(self.work, "sheets.pdf")
        self.program.click_control(wid, self.stem, "CornerButton_Print")
        box = self.program.window("Print$")
        self.program.replace_text(box, "Form_Print", "Edit_File", pdf)
        save(self.session.screenshot(box), os.path.join(self.work, "dialog-print.png"))
        self.program.click_control(box, "Form_Print", "Button_Print", timeout=120)
        wait_for("the print manager to close after printing", lambda: self.session.window_gone(wid),
                 xsession.IDLE_S, 0.05, self.program.describe)
        if not os.path.exists(pdf) or os.path.getsize(pdf) == 0:
            self.failures.append("Print manager: no PDF printed")
            return
        if shutil.which("pdftotext") is None:
            return
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, timeout=60).stdout
        if "Routing sheet" not in text:
            self.failures.append("Print manager: the printed PDF holds no routing sheet: %r" % text[:200])

    def main_takes_input(self):
        """After the last dialog, the main window's menu still drops down, and closes again."""
        self.program.drop_menu(self.window, MAIN, "MenuItem_Settings", "MenuItem_SettingsData")
        self.program.click_control(self.window, MAIN, "MenuItem_Settings")
        assert "MenuItem_SettingsData" not in self.program.layout(MAIN), "the menu stayed open"


# The open-water box typed: (edit, text) in the order a user fills them, bottom left first.
OPEN_WATERS_BOX = (("Edit_LatDegBL", "55"), ("Edit_LatMinBL", "9"), ("Edit_LonDegBL", "10"),
                   ("Edit_LonMinBL", "17"), ("Edit_LatDegTR", "55"), ("Edit_LatMinTR", "10"),
                   ("Edit_LonDegTR", "10"), ("Edit_LonMinTR", "19"))
PACIFIC = "Pacific Standard Time (PST)"
PACIFIC_ROW = 4  # its row in the zone list, which holds the zones in their stored order
NO_AREA_NAME = "Error loading: no area name given"
# A track file of each kind in the import folder: the GPX dialog's list and the VCC dialog's.
TRACK_FILES = {"evening-trine.vcc": "vcc", "evening-anna.gpx": "gpx"}


def track_file(kind):
    """A short track inside the sample's chart, as a GPX or a VCC file."""
    points = [("2024-06-15T10:%02d:00Z" % k, "%.5f" % (55.160 + 0.0002 * k), "%.5f" % (10.290 + 0.0003 * k))
              for k in range(10)]
    if kind == "gpx":
        return '<?xml version="1.0"?>\n<gpx version="1.1" creator="dialogs">\n<trk><trkseg>\n' + "".join(
            '<trkpt lat="%s" lon="%s"><time>%s</time></trkpt>\n' % (lat, lon, utc) for utc, lat, lon in points) + \
            "</trkseg>\n</trk>\n</gpx>\n"
    return '<?xml version="1.0" encoding="utf-8"?>\n<VelocitekControlCenter ' \
        'xmlns="http://www.velocitekspeed.com/VelocitekControlCenter">\n<CapturedTrack name="Race">\n' \
        '<Trackpoints>\n' + "".join(
            '<Trackpoint dateTime="%s" heading="90" speed="5" latitude="%s" longitude="%s" />\n' % point
            for point in points) + "</Trackpoints>\n</CapturedTrack>\n</VelocitekControlCenter>\n"


class CoachSteps(Dialogs):
    """Dialogs used as a coach uses them, each checked by what the program shows and stores."""

    def __init__(self, program, window, work, root):
        super().__init__(program, window, work)
        self.root = root

    def opened(self, how, caption, control):
        self.program.wait_idle()
        before = set(self.session.xdotool("search", "--onlyvisible", "--name", ".").split())
        self.open(how)
        wid, _ = self.new_window(before, caption)
        return wid, self.program.find_layout(caption, control)

    def open_waters_refusal(self):
        """A box typed, Pacific time chosen, Apply before the area was named: "Error loading" and
        why; every field as typed."""
        wid, stem = self.opened(("menu", "MenuItem_Locations", "MenuItem_OpenWaters"), "Open waters",
                                "Button_Apply")
        for edit, text in OPEN_WATERS_BOX:
            self.program.replace_text(wid, stem, edit, text)
        self.program.click_control(wid, stem, "ComboBox_TimeZone")
        self.program.click_control(wid, stem, "ComboBox_TimeZone.%d" % PACIFIC_ROW)
        typed = self.program.values(stem)
        assert typed[("ComboBox_TimeZone", "Text")] == PACIFIC, typed[("ComboBox_TimeZone", "Text")]
        mark = self.program.message_count(stem, "Edit_Message")
        self.program.click_control(wid, stem, "Button_Apply")
        said = self.program.wait_message(stem, "Edit_Message", "Apply of a box not saved",
                                         lambda text: text.startswith("Error loading"), mark)
        shown = self.program.values(stem)
        save(self.session.screenshot(wid), os.path.join(self.work, "open-waters-refused.png"))
        print("Open waters, Apply before the area was saved: %s" % said, flush=True)
        assert said == NO_AREA_NAME, said
        kept = {edit: shown[(edit, "Text")] for edit, _ in OPEN_WATERS_BOX}
        assert kept == dict(OPEN_WATERS_BOX), "the refused Apply left the box as %s" % kept
        assert shown[("ComboBox_TimeZone", "Text")] == PACIFIC, shown[("ComboBox_TimeZone", "Text")]
        self.close(wid, self.program.layout(stem))

    def gpx_name_box(self):
        """The VCC file chosen in the VCC dialog; the GPX dialog then opens with an empty Name
        box, and "Import data" stores no track."""
        vcc, stem = self.opened(("menu", "MenuItem_Tracks", "MenuItem_ImportTracksVcc"), "Import tracks - vcc",
                                "Edit_FileName")
        self.program.click_row(vcc, stem, "ListBox_ListFiles", "evening-trine.vcc")
        assert self.program.values(stem)[("Edit_FileName", "Text")] == "evening-trine.vcc"
        self.close(vcc, self.program.layout(stem))
        gpx, stem = self.opened(("menu", "MenuItem_Tracks", "MenuItem_ImportTracksGpx"), "Import tracks - gpx",
                                "Edit_FileName")
        shown = self.program.values(stem)
        save(self.session.screenshot(gpx), os.path.join(self.work, "gpx-name-box.png"))
        listed = shown[("ListBox_ListFiles", "Items")].split("\n")
        name = shown[("Edit_FileName", "Text")]
        print("GPX dialog after the VCC one: Name %r, list %s" % (name, listed), flush=True)
        assert name == "" or name in listed, "the GPX dialog opens with %r in its Name box" % name
        tracks = os.path.join(self.root, "DataTracks")
        stored = sorted(os.listdir(tracks)) if os.path.isdir(tracks) else []
        mark = self.program.message_count(stem, "Edit_Message")
        self.program.click_control(gpx, stem, "Button_Import", timeout=120)
        said = self.program.wait_message(stem, "Edit_Message", "Import data with an empty Name box", None, mark)
        print("GPX dialog, Import data: %s" % said, flush=True)
        now = sorted(os.listdir(tracks)) if os.path.isdir(tracks) else []
        assert now == stored, "Import data stored %s" % sorted(set(now) - set(stored))
        self.close(gpx, self.program.layout(stem))


def close_others(program, window):
    """Closes whatever a failed step left open, so that the next dialog is tried on its own."""
    for wid in program.session.xdotool("search", "--onlyvisible", "--name", ".").split():
        if int(wid) != window:
            program.session.close(int(wid))
    program.wait_idle()


def main(program, sample, source, kinds, work):
    xsession.require_tools()
    covered = {form for _, _, form in DIALOGS} | set(NEVER_SHOWN)
    assert len(covered) == FORMS, "the table names %d forms, not the program's %d" % (len(covered), FORMS)
    created = created_forms(source, kinds)
    missing = created - covered
    assert not missing, "forms the program creates without a row in the table: %s" % sorted(missing)
    print("forms of the table the program does not create:", sorted(covered - created))
    shutil.rmtree(work, ignore_errors=True)
    documents = os.path.join(work, "documents")
    layouts = os.path.join(work, "layouts")
    os.makedirs(layouts)
    shutil.copytree(sample, os.path.join(documents, "Gybeline"))
    root = os.path.join(documents, "Gybeline")
    os.makedirs(os.path.join(root, "ImportTracks"))
    for name, kind in TRACK_FILES.items():
        open(os.path.join(root, "ImportTracks", name), "w").write(track_file(kind))
    with xsession.XSession(*SCREEN) as session:
        env = dict(session.env, XDG_DOCUMENTS_DIR=documents, HOME=work, GYB_DISPLAY_LAYOUT_DIR=layouts)
        log = open(os.path.join(work, "gybeline.log"), "w")
        gybeline = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
        try:
            runner = xsession.Program(session, gybeline, layouts)
            window = runner.window("Gybeline", STARTUP_S)
            dialogs = CoachSteps(runner, window, work, root)
            save(session.screenshot(window), os.path.join(work, "main-window.png"))
            for how, caption, form in DIALOGS:
                try:
                    dialogs.run(how, caption, form)
                except AssertionError as error:
                    dialogs.failures.append("%s %s (%s): %s" % (how[1], how[2], form, error))
                    save(session.screenshot(window), os.path.join(work, "failed-%s.png" % how[2]))
                    close_others(runner, window)
            for step in (dialogs.open_waters_refusal, dialogs.gpx_name_box):
                try:
                    step()
                except AssertionError as error:
                    dialogs.failures.append("%s: %s" % (step.__name__, error))
                    save(session.screenshot(window), os.path.join(work, "failed-%s.png" % step.__name__))
                    close_others(runner, window)
            dialogs.main_takes_input()
            assert runner.quit_by(lambda: session.close(window), "closing the main window", 120) == 0
        finally:
            if gybeline.poll() is None:
                gybeline.kill()
    return dialogs.failures


if __name__ == "__main__":
    found = main(*sys.argv[1:6])
    for failure in found:
        print("FAIL:", failure)
    sys.exit(1 if found else 0)
