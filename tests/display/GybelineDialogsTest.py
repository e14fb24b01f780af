"""Every dialog of the real gybeline program, opened as a user opens it on a 1440 x 900 screen: from
its menu entry or from its button in the main window (the course dialogs after their course type
is picked). For each one, from the window's own widget tree (its layout file) and from its
screenshot: the window lies on the screen, its controls have a size and lie inside it, no empty
band of the window lies above its Close button, the buttons, boxes and lists are drawn (not a
blank form), every grid shows its cells; then its Close button (or, without one, the window's
close button) closes it and the main window takes input again (the next dialog opens from it;
after the last one its menu drops down). The print manager prints into a PDF through the print
dialog on the screen.

The table below names every form the program creates (shell/CFormGybelineDialogs.cpp, which
creates them, is read to check that); forms no menu or button shows say why.

Usage: GybelineDialogsTest.py <gybeline program> <sample data root> <CFormGybelineDialogs.cpp>
       <work folder>"""
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import centre, layout_listing, open_menu, read_layout, save, wait_for  # noqa: E402

SCREEN = (1440, 900)
STARTUP_S = 180
# The forms of the program: the main window, the dialogs, their base forms and the message form.
FORMS = 54
MAIN = "Form_Gybeline.layout"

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


def created_forms(source):
    """The form classes shell/CFormGybelineDialogs.cpp creates."""
    text = open(source, encoding="utf-8").read()
    return set(re.findall(r"\b(TForm_\w+)\*\s*Form_\w+\s*=", text)) | set(re.findall(r"AddDialog<(TForm_\w+)>", text))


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
    def __init__(self, session, window, layouts, work):
        self.session = session
        self.window = window
        self.layouts = layouts
        self.work = work
        self.failures = []
        self.seen = []

    def main_layout(self):
        return read_layout(os.path.join(self.layouts, MAIN))

    def wait_unlocked(self, timeout=STARTUP_S):
        """Until the main window's jobs are over: the routing buttons take input again."""
        path = os.path.join(self.layouts, MAIN)
        return wait_for("the main window's jobs to end",
                        lambda: (lambda c: c if c.get("Button_RoutingAll", (0,) * 5)[4] else None)(read_layout(path)),
                        timeout, 0.3)

    def expand(self, expander, control):
        """Opens expander, alone in its column, until control shows in the main window: with
        every panel open the lower ones lie below the screen."""
        if control in self.main_layout():
            return
        path = os.path.join(self.layouts, MAIN)
        self.session.click(self.window, *centre(self.main_layout()["SpeedButton_CloseAll"]))
        wait_for("the panels to close", lambda: control not in read_layout(path), 30, 0.2)
        time.sleep(0.5)
        header = self.main_layout()[expander]
        self.session.click(self.window, (header[0] + header[2]) / 2, header[1] + 10)
        layout_listing(os.path.join(self.layouts, MAIN), control)

    def pick_course(self, index):
        self.expand("Expander_Course", "ComboBox_Course")
        path = os.path.join(self.layouts, MAIN)
        self.session.click(self.window, *centre(self.main_layout()["ComboBox_Course"]))
        entry = "ComboBox_Course.%d" % index
        rows = layout_listing(path, entry)
        self.session.click(self.window, *centre(rows[entry]))
        layout_listing(path, entry, present=False)
        time.sleep(0.5)
        self.wait_unlocked()

    def open(self, how):
        kind, where, what = how
        path = os.path.join(self.layouts, MAIN)
        if kind == "menu":
            open_menu(self.session, self.window, path, where, what)
            return
        if kind == "course":
            self.pick_course(where)
            where = "Expander_Course"
        self.expand(where, what)
        self.session.click(self.window, *centre(self.main_layout()[what]))

    def new_window(self, before, caption):
        def found():
            ids = set(self.session.xdotool("search", "--onlyvisible", "--name", ".").split()) - before
            for wid in ids:
                title = self.session.xdotool("getwindowname", wid)
                if title.startswith(caption):
                    return int(wid), title
            return None
        return wait_for("the window " + (caption or "of the dialog"), found, 30, 0.2)

    def dialog_layout(self, since):
        """The layout file a dialog's window wrote since its opening, once it stands still."""
        def newest():
            files = [os.path.join(self.layouts, n) for n in os.listdir(self.layouts)
                     if n.endswith(".layout") and n != MAIN]
            files = [f for f in files if os.path.getmtime(f) >= since]
            return max(files, key=os.path.getmtime) if files else None
        path = wait_for("the dialog's layout file", newest, 30, 0.2)
        last = None
        for _ in range(20):
            time.sleep(0.3)
            text = open(path, encoding="utf-8").read()
            if text == last:
                break
            last = text
        return newest(), read_layout(newest())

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
        for p in problems:
            self.failures.append("%s (%s): %s" % (label, title, p))
        return shot

    def close(self, wid, controls):
        """The dialog's Close button, else its window's close button; the window goes."""
        if "Button_Close" in controls:
            self.session.click(wid, *centre(controls["Button_Close"]))
        else:
            self.session.close(wid)
        wait_for("the dialog to close", lambda: self.session.window_gone(wid), 30, 0.2)

    def run(self, how, caption, form):
        label = "%s %s" % (how[1], how[2])
        before = set(self.session.xdotool("search", "--onlyvisible", "--name", ".").split())
        since = time.time() - 0.01
        self.open(how)
        wid, title = self.new_window(before, caption)
        self.layout_path, controls = self.dialog_layout(since)
        self.seen.append((label, title, form))
        print("%-45s %-40s %s: %d controls" % (label, title, form, len(controls)), flush=True)
        self.check(label, wid, title, controls)
        if form == "TForm_PrintManager":
            self.print_to_pdf(wid)
            return
        self.close(wid, controls)

    def print_to_pdf(self, wid):
        """Print sheets: the print dialog on the screen takes a PDF file's name, its Print button
        prints the routing sheet into it (pdftotext reads it) and the print manager closes."""
        pdf = os.path.join(self.work, "sheets.pdf")
        controls = read_layout(self.layout_path)
        self.session.click(wid, *centre(controls["CornerButton_Print"]))
        box = self.session.find_window("Print$", 30)
        fields = layout_listing(os.path.join(self.layouts, "Form_Print.layout"), "Edit_File")
        self.session.click(box, *centre(fields["Edit_File"]))
        self.session.keys(box, "End", *["BackSpace"] * 80)
        self.session.type_text(box, pdf)
        save(self.session.screenshot(box), os.path.join(self.work, "dialog-print.png"))
        self.session.click(box, *centre(fields["Button_Print"]))
        wait_for("the print manager to close after printing", lambda: self.session.window_gone(wid), 120, 0.3)
        if not os.path.exists(pdf) or os.path.getsize(pdf) == 0:
            self.failures.append("Print manager: no PDF printed")
            return
        if shutil.which("pdftotext") is None:
            return
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, timeout=60).stdout
        if "Routing sheet" not in text:
            self.failures.append("Print manager: the printed PDF holds no routing sheet: %r" % text[:200])

    def main_takes_input(self):
        """After the last dialog, the main window's menu still drops down."""
        path = os.path.join(self.layouts, MAIN)
        bar = layout_listing(path, "MenuItem_Settings")
        self.session.click(self.window, *centre(bar["MenuItem_Settings"]))
        rows = layout_listing(path, "MenuItem_SettingsData")
        self.session.click(self.window, *centre(bar["MenuItem_Settings"]))
        layout_listing(path, "MenuItem_SettingsData", present=False)
        return rows


def close_others(session, window):
    """Closes whatever a failed step left open, so that the next dialog is tried on its own."""
    for wid in session.xdotool("search", "--onlyvisible", "--name", ".").split():
        if int(wid) != window:
            session.close(int(wid))
    time.sleep(1)


def main(program, sample, source, work):
    xsession.require_tools()
    covered = {form for _, _, form in DIALOGS} | set(NEVER_SHOWN)
    assert len(covered) == FORMS, "the table names %d forms, not the program's %d" % (len(covered), FORMS)
    created = created_forms(source)
    missing = created - covered
    assert not missing, "forms the program creates without a row in the table: %s" % sorted(missing)
    print("forms of the table the program does not create:", sorted(covered - created))
    shutil.rmtree(work, ignore_errors=True)
    documents = os.path.join(work, "documents")
    layouts = os.path.join(work, "layouts")
    os.makedirs(layouts)
    shutil.copytree(sample, os.path.join(documents, "Gybeline"))
    with xsession.XSession(*SCREEN) as session:
        env = dict(session.env, XDG_DOCUMENTS_DIR=documents, HOME=work, GYB_DISPLAY_LAYOUT_DIR=layouts)
        log = open(os.path.join(work, "gybeline.log"), "w")
        gybeline = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
        try:
            window = session.find_window("Gybeline", STARTUP_S)
            dialogs = Dialogs(session, window, layouts, work)
            dialogs.wait_unlocked()
            save(session.screenshot(window), os.path.join(work, "main-window.png"))
            for how, caption, form in DIALOGS:
                try:
                    dialogs.run(how, caption, form)
                except AssertionError as error:
                    dialogs.failures.append("%s %s (%s): %s" % (how[1], how[2], form, error))
                    save(session.screenshot(window), os.path.join(work, "failed-%s.png" % how[2]))
                    close_others(session, window)
            dialogs.main_takes_input()
            session.close(window)
            wait_for("gybeline to quit", lambda: gybeline.poll() is not None, 120, 0.5)
        finally:
            if gybeline.poll() is None:
                gybeline.kill()
    return dialogs.failures


if __name__ == "__main__":
    found = main(*sys.argv[1:5])
    for failure in found:
        print("FAIL:", failure)
    sys.exit(1 if found else 0)
