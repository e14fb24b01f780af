"""A coach prepares a race on the real program, on a private X server, from a copy of the sample
data: a measured-wind file of an older data root is named with the account key at the first start, the chart opens on the course and is loaded again through the Maps dialog, the race day and start time are typed in after "Now" moved
the shown time away, a GRIB wind and a GRIB current are applied (barbs and arrows appear), the shown boat's
polar is looked at in its editor, boat 2 is given another ORC polar and its table looked at in
the editor, a course mark is moved, all legs are routed for the four boats,
the player steps the race on, the results window is looked at, the print manager prints the routing sheet for the race's start
typed as its print time into a PDF (pdftotext reads its polar, leg and start), and after quitting and starting again the course is as it was left and
the GRIB wind and current still chosen; then the coach imports an NMEA 0183 wind log and exports the
measured wind it became into a CSV file of "ExportCsv", which holds the log's records.
Every step's screenshot stays in the work folder, named journey-<step>.png.

Usage: GybelineJourneyTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import centre, differing_pixels, layout_listing, read_layout, save, wait_for  # noqa: E402
from GybelineBadInputTest import ROW_HEIGHT, nmea  # noqa: E402
from GybelineWindowTest import (FINISH_MARK, ROUTING_S, STARTUP_S, dialog_layout, settle,  # noqa: E402
                                type_race_day, window_width)

# Half the side of the square around a course mark in which its red symbol is looked for.
MARK_AROUND = 12
# Red pixels of a drawn course mark's symbol (a filled circle of about 14 pixels).
MARK_RED_PIXELS = 40
# How far north the finish mark is moved (pixels): its leg stays a beat in the westerly wind.
MARK_MOVE = 30


# The sample's race day and start time, typed after "Now" moved the shown time away from them.
RACE_DATE, RACE_START = "15062024", "1400"
# The chart's title line above it (chart name, date, local time, tide), left of the pointer's
# position read-out: its height and the share of the chart's width it takes.
TITLE_HEIGHT, TITLE_SHARE = 20, 0.6
# The sample's polar of boat 1, the boat the print manager prints.
BOAT_1_POLAR = "Golden"
# The wind panel's choices, first and last: the chosen one is drawn ticked.
WIND_CHOICES = ("RadioButton_NoneWind", "RadioButton_PatternWind")
# The current panel's choices, first and last.
CURRENT_CHOICES = ("RadioButton_NoneCurrent", "RadioButton_SynthCurrent")
# A GRIB current over the sample chart: the sample's GRIB wind with its wind components
# renumbered as current components (49, 50) and scaled to a tenth by eccodes' grib_set, a
# current of a knot or two that leaves the legs sailable.
GRIB_CURRENT = os.path.join("GRIBCurrent", "Havnholm_current.grb")
# Boat 2's polar list: entry 0 is the empty choice, then the sample's polars by name ("Arrow",
# boat 2's own, "Breeze", "Cruiser", "Golden"); boat 2 is given "Cruiser".
BOAT_2_POLAR_ENTRY = 3
# The chart's settings, written when the Maps dialog loads it.
CHART_SETTINGS = os.path.join("Maps", "Havnholm.mst")
# The wind log imported, and the CSV file the measured wind it became is exported into.
WIND_LOG = "journey.nmea"
WIND_CSV = os.path.join("ExportCsv", "Havnholm2024Jun1500000000000_wind.csv")
# The log's records: UTC time of day, true wind direction and speed (knots), near the course.
WIND_RECORDS = (("120000", "270.0", "12.5"), ("120100", "275.0", "13.5"), ("120200", "280.0", "14.5"))
JOB_S = 120
KNOT_M_S = 1852 / 3600
# The log's day, and its position (55 deg 10' N, 10 deg 18' E) in minutes of arc, as the CSV gives it.
WIND_DAY = datetime.date(2024, 6, 15)
WIND_LAT, WIND_LON = 55 * 60 + 10, 10 * 60 + 18
# The CSV's times are days since 30 December 1899, written with six decimals.
DAY_ZERO = datetime.date(1899, 12, 30)
# A measured-wind file of an older data root, named without an account key: the first start
# names it with the user's key, the default owner key of a user without a coach-boat list.
OLDER_WIND = os.path.join("Measurements", "Havnholm.msw")
OLDER_WIND_KEYED = os.path.join("Measurements", "Havnholm00000000000.msw")


def write_grib_current(root):
    """The GRIB current file, made from the sample's GRIB wind, in the data root's folder."""
    os.makedirs(os.path.join(root, "GRIBCurrent"), exist_ok=True)
    wind = os.path.join(root, "GRIBWind", os.listdir(os.path.join(root, "GRIBWind"))[0])
    halfway = os.path.join(root, "u_only.tmp")
    subprocess.run(["grib_set", "-w", "indicatorOfParameter=33", "-s",
                    "indicatorOfParameter=49,scaleValuesBy=0.1",
                    wind, halfway], check=True, timeout=60)
    subprocess.run(["grib_set", "-w", "indicatorOfParameter=34", "-s",
                    "indicatorOfParameter=50,scaleValuesBy=0.1",
                    halfway, os.path.join(root, GRIB_CURRENT)], check=True, timeout=60)
    os.remove(halfway)


def write_wind_log(root):
    """The NMEA 0183 log, with valid check sums, in the import folder of the data root."""
    os.makedirs(os.path.join(root, "ImportWind"), exist_ok=True)
    with open(os.path.join(root, "ImportWind", WIND_LOG), "w", newline="") as log:
        for utc, direction, speed in WIND_RECORDS:
            log.write(nmea("GPZDA,%s.00,15,06,2024,00,00" % utc, False))
            log.write(nmea("WIMWD,%s,T,%s,M,%s,N,%.1f,M" % (direction, direction, speed,
                                                             float(speed) * KNOT_M_S), False))
            log.write(nmea("GPGLL,5510.000,N,01018.000,E,%s.00,A,A" % utc, False))


def area(shot, controls, names):
    """The pixels of the rectangle from the first named control's top left to the last's bottom
    right, wherever the panels have put them."""
    first, last = controls[names[0]], controls[names[1]]
    return [bytes(row[int(first[0]) * 3:int(last[2]) * 3])
            for row in shot[2][int(first[1]):int(last[3])]]


def red_pixels(shot, x, y):
    """How many clearly red pixels lie in the square around (x, y)."""
    count = 0
    for row in shot[2][int(y) - MARK_AROUND:int(y) + MARK_AROUND]:
        for i in range((int(x) - MARK_AROUND) * 3, (int(x) + MARK_AROUND) * 3, 3):
            count += row[i] > 200 and row[i + 1] < 60 and row[i + 2] < 60
    return count


class Journey:
    def __init__(self, session, program, documents, layouts, work):
        self.session, self.program, self.documents = session, program, documents
        self.layouts, self.work = layouts, work
        self.main_layout = os.path.join(layouts, "Form_Gybeline.layout")

    def shot(self, step, area=None):
        shot = settle(self.session, self.window, area or self.chart, 60)
        save(shot, os.path.join(self.work, "journey-%s.png" % step))
        return shot

    def start(self, log_name):
        env = dict(self.session.env, XDG_DOCUMENTS_DIR=self.documents, HOME=self.work,
                   GYB_DISPLAY_LAYOUT_DIR=self.layouts)
        log = open(os.path.join(self.work, log_name), "w")
        self.process = subprocess.Popen([self.program], env=env, stdout=log, stderr=subprocess.STDOUT)
        self.window = self.session.find_window("Gybeline", STARTUP_S)
        self.controls = wait_for("the end of the start-up", lambda: (
            lambda c: c if c.get("Button_RoutingAll", (0,) * 5)[4] else None)(
            read_layout(self.main_layout)), STARTUP_S, 0.5)
        self.chart = self.controls["Image_Map"]

    def title(self):
        left, top, right = self.chart[0], self.chart[1], self.chart[2]
        return (left, top - TITLE_HEIGHT, left + (right - left) * TITLE_SHARE, top)

    def at_chart(self, point):
        return self.chart[0] + point[0], self.chart[1] + point[1]

    def quit(self):
        self.session.close(self.window)
        wait_for("gybeline to quit", lambda: self.process.poll() is not None, 120, 0.5)
        assert self.process.returncode == 0, "gybeline ended with %s" % self.process.returncode
        os.remove(self.main_layout)

    def apply_grib(self, button, caption, before, shot):
        """The GRIB dialog of the button applies the one file of its folder: the chart changes
        (wind barbs, current arrows) and the dialog is closed."""
        self.session.click(self.window, *centre(self.controls[button]))
        dialog = self.session.find_window(caption, 30)
        controls = dialog_layout(self.layouts, caption, "Button_Apply")
        files = controls["ListBox_List"]
        self.session.click(dialog, files[0] + 40, files[1] + 10)  # the folder's one GRIB file
        self.session.click(dialog, *centre(controls["Button_Apply"]))
        wait_for("the chart to show the " + caption, lambda: differing_pixels(
            before[2], self.session.screenshot(self.window)[2], self.chart) > 200, 120, 1)
        layout = os.path.join(self.layouts, [name for name in os.listdir(self.layouts)
                                             if name.startswith(xsession.layout_stem(caption))][0])
        controls = wait_for("the applied " + caption, lambda: (
            lambda c: c if c.get("Button_Close", (0,) * 5)[4] else None)(read_layout(layout)), 120, 0.5)
        save(self.session.screenshot(dialog), os.path.join(self.work, "journey-%s.png" % shot))
        self.session.click(dialog, *centre(controls["Button_Close"]))
        wait_for("the %s dialog to close" % caption, lambda: self.session.window_gone(dialog), 30, 0.3)

    def apply_grib_wind(self, before):
        self.apply_grib("SpeedButton_GRIBWind", "GRIB wind", before, "grib-dialog")

    def apply_grib_current(self, before):
        self.apply_grib("SpeedButton_GRIBCurrent", "GRIB currents", before, "grib-current-dialog")

    def look_at_polar(self):
        header = read_layout(self.main_layout)["Expander_Boat"]
        self.session.click(self.window, (header[0] + header[2]) / 2, header[1] + 10)
        controls = xsession.layout_listing(self.main_layout, "SpeedButton_Polars")
        self.session.click(self.window, *centre(controls["SpeedButton_Polars"]))
        editor = self.session.find_window("ORC polars editor", 30)
        time.sleep(1)
        save(self.session.screenshot(editor), os.path.join(self.work, "journey-polar.png"))
        self.session.close(editor)
        wait_for("the polar editor to close", lambda: self.session.window_gone(editor), 30, 0.3)

    def open_menu(self, menu, item):
        xsession.open_menu(self.session, self.window, self.main_layout, menu, item)

    def dialog(self, caption, control):
        """The window of the dialog whose caption starts with caption, and its layout file once
        it lists control."""
        window = self.session.find_window(caption, 30)
        stem = xsession.layout_stem(caption)

        def found():
            for name in os.listdir(self.layouts):
                path = os.path.join(self.layouts, name)
                if name.startswith(stem) and control in read_layout(path):
                    return path
            return None
        return window, wait_for("the layout of " + caption, found, 30, 0.3)

    def click_row(self, dialog, layout, listbox, row):
        box = read_layout(layout)[listbox]
        self.session.click(dialog, (box[0] + box[2]) / 2, box[1] + ROW_HEIGHT * row + ROW_HEIGHT / 2)

    def close_dialog(self, dialog, layout):
        self.session.click(dialog, *centre(read_layout(layout)["Button_Close"]))
        wait_for("the dialog to close", lambda: self.session.window_gone(dialog), 30, 0.3)

    def press_until(self, dialog, layout, button, what, condition):
        """Presses button until condition holds: a press lost on a loaded machine is pressed
        again, which only repeats the same job."""
        for attempt in range(3):
            self.session.click(dialog, *centre(read_layout(layout)[button]))
            try:
                return wait_for(what, condition, JOB_S if attempt == 2 else 20, 0.3)
            except AssertionError:
                if attempt == 2:
                    raise

    def load_chart(self):
        """Locations > Maps: the sample's one chart picked in the list and loaded; the job saves
        the chart's settings first and gives the routing buttons back at its end."""
        settings = os.path.join(self.documents, "Gybeline", CHART_SETTINGS)
        before = os.stat(settings).st_mtime_ns
        self.open_menu("MenuItem_Locations", "MenuItem_Maps")
        dialog, layout = self.dialog("Maps", "Button_Load")
        self.click_row(dialog, layout, "ListBox_List", 0)
        self.press_until(dialog, layout, "Button_Load", "the chart's settings saved by the load",
                         lambda: os.stat(settings).st_mtime_ns != before)
        wait_for("the end of the chart's load", lambda: read_layout(self.main_layout)
                 .get("Button_RoutingAll", (0,) * 5)[4] and read_layout(layout)["Edit_Load"][4], JOB_S, 0.3)
        save(settle(self.session, dialog, (0, 0) + tuple(self.session.geometry(dialog)[2:]), 60),
             os.path.join(self.work, "journey-maps-dialog.png"))
        self.close_dialog(dialog, layout)

    def pick_boat(self, button):
        """Shows the boat of the boat selection's button: the boat panel's caption names it."""
        controls = read_layout(self.main_layout)
        header = controls["Expander_Boat"]
        caption = (header[0], header[1], header[2], header[1] + 20)
        before = self.session.screenshot(self.window)
        for attempt in range(3):  # showing the same boat again changes nothing
            self.session.click(self.window, *centre(controls[button]))
            try:
                wait_for("the boat panel's caption of " + button, lambda: differing_pixels(
                    before[2], self.session.screenshot(self.window)[2], caption) > 0, 20, 0.3)
                return
            except AssertionError:
                if attempt == 2:
                    raise

    def give_boat_2_a_polar(self):
        """Boat 2 shown, another ORC polar picked in its list, its table looked at in the polar
        editor; boat 1 is shown again for the rest of the journey."""
        self.pick_boat("SpeedButton_Boat2")
        controls = read_layout(self.main_layout)
        if "ComboBox_PolarsORC" not in controls:
            header = controls["Expander_Boat"]
            self.session.click(self.window, (header[0] + header[2]) / 2, header[1] + 10)
            controls = layout_listing(self.main_layout, "ComboBox_PolarsORC")
        combo = controls["ComboBox_PolarsORC"]
        before = self.session.screenshot(self.window)
        self.session.click(self.window, *centre(combo))
        entry = "ComboBox_PolarsORC.%d" % BOAT_2_POLAR_ENTRY
        rows = layout_listing(self.main_layout, entry)
        self.session.click(self.window, *centre(rows[entry]))
        layout_listing(self.main_layout, entry, present=False)
        wait_for("boat 2's new polar in its list", lambda: differing_pixels(
            before[2], self.session.screenshot(self.window)[2], combo) > 0, 30, 0.3)
        self.shot("2-boat-2-polar", (0, 0, window_width(self.session, self.window), self.chart[3]))
        self.session.click(self.window, *centre(read_layout(self.main_layout)["SpeedButton_Polars"]))
        editor, layout = self.dialog("ORC polars editor", "Button_Apply")
        shot = settle(self.session, editor, (0, 0) + tuple(self.session.geometry(editor)[2:]), 60)
        save(shot, os.path.join(self.work, "journey-polar-boat-2.png"))
        self.session.close(editor)
        wait_for("the polar editor to close", lambda: self.session.window_gone(editor), 30, 0.3)
        self.pick_boat("SpeedButton_Boat1")

    def import_wind_log(self):
        """Wind > "Import Wind - NMEA 0183": the log picked and imported into a day file of
        measured wind."""
        folder = os.path.join(self.documents, "Gybeline", "DataWind")
        self.open_menu("MenuItem_Wind", "MenuItem_WindNMEA")
        dialog, layout = self.dialog("Import wind NMEA", "Button_Import")
        self.click_row(dialog, layout, "ListBox_ListFiles", 0)
        self.press_until(dialog, layout, "Button_Import", "the measured wind's day file", lambda: any(
            name.endswith(".mwd") for name in os.listdir(folder)) if os.path.isdir(folder) else False)
        wait_for("the end of the import", lambda: read_layout(layout)["Button_Import"][4], JOB_S, 0.3)
        save(settle(self.session, dialog, (0, 0) + tuple(self.session.geometry(dialog)[2:]), 60),
             os.path.join(self.work, "journey-wind-imported.png"))
        self.close_dialog(dialog, layout)

    def export_wind(self):
        """Wind > "Export Wind": the measured wind's day file picked and exported as CSV; the
        file's lines are returned."""
        csv = os.path.join(self.documents, "Gybeline", WIND_CSV)
        self.open_menu("MenuItem_Wind", "MenuItem_WindExport")
        dialog, layout = self.dialog("Export wind", "Button_Export")
        self.click_row(dialog, layout, "ListBox_ListFiles", 0)
        self.press_until(dialog, layout, "Button_Export", "the exported CSV file",
                         lambda: os.path.exists(csv) and os.path.getsize(csv) > 0)
        save(self.session.screenshot(dialog), os.path.join(self.work, "journey-wind-exported.png"))
        self.close_dialog(dialog, layout)
        return open(csv).read().splitlines()

    def move_finish_mark(self):
        mark = self.at_chart(FINISH_MARK)
        moved = (mark[0], mark[1] - MARK_MOVE)
        before = settle(self.session, self.window, self.chart, 60)
        assert red_pixels(before, *mark) > MARK_RED_PIXELS, "no course mark where the sample has it"
        self.session.click(self.window, *mark, repeat=2)
        time.sleep(1)
        self.session.drag(self.window, mark, moved)
        wait_for("the moved mark", lambda: red_pixels(self.session.screenshot(self.window), *moved)
                 > MARK_RED_PIXELS, 60, 0.5)
        self.session.click(self.window, *moved, repeat=2)
        return moved

    def route_all_legs(self, before):
        self.session.click(self.window, *centre(self.controls["Button_RoutingAll"]))
        wait_for("the routes on the chart", lambda: differing_pixels(
            before[2], self.session.screenshot(self.window)[2], self.chart) > 200, ROUTING_S, 1)
        width = window_width(self.session, self.window)
        return settle(self.session, self.window, (0, 0, width, self.chart[3]), ROUTING_S, 3)

    def step_player(self, routed):
        """The player runs until the shown time and the time on the leg have moved on."""
        controls = read_layout(self.main_layout)
        self.session.click(self.window, *centre(controls["SpeedButton_Play"]))
        for label in ("TimeEdit_TimeLocal", "Label_TimeOnLeg"):
            wait_for(label + " to move on", lambda: differing_pixels(
                routed[2], self.session.screenshot(self.window)[2], controls[label]) > 0, 120, 0.5)
        self.session.click(self.window, *centre(controls["SpeedButton_Pause"]))

    def look_at_results(self):
        """Results > Routing opens the results window over the main window; its Close closes it."""
        self.open_menu("MenuItem_Routing", "MenuItem_ResultsRouting")
        results = self.session.find_window("Routing Results", 30)
        controls = dialog_layout(self.layouts, "Routing Results", "Button_Close")
        time.sleep(1)
        save(self.session.screenshot(results), os.path.join(self.work, "journey-results.png"))
        self.session.click(results, *centre(controls["Button_Close"]))
        wait_for("the results window to close", lambda: self.session.window_gone(results), 30, 0.3)

    def print_sheets(self):
        """Printing > Print manager, its Print button: the print dialog takes a PDF file's name and
        prints the routing sheets into it; the text pdftotext reads from it is returned."""
        self.open_menu("MenuItem_Printing", "MenuItem_PrintManager")
        manager = self.session.find_window("Print manager", 30)
        controls = dialog_layout(self.layouts, "Print manager", "CornerButton_Print")
        # The sheets start at the print time: the race's start is typed as the single time, from
        # its hour's field on.
        single = controls["TimeEdit_SingleTime"]
        self.session.click(manager, single[0] + 10, centre(single)[1])
        self.session.type_text(manager, RACE_START)
        save(self.session.screenshot(manager), os.path.join(self.work, "journey-print-manager.png"))
        self.session.click(manager, *centre(controls["CornerButton_Print"]))
        box = self.session.find_window("Print$", 30)
        fields = xsession.layout_listing(os.path.join(self.layouts, "Form_Print.layout"), "Edit_File")
        pdf = os.path.join(self.work, "journey-sheets.pdf")
        self.session.click(box, *centre(fields["Edit_File"]))
        self.session.keys(box, "End", *["BackSpace"] * 80)
        self.session.type_text(box, pdf)
        self.session.click(box, *centre(fields["Button_Print"]))
        wait_for("the print manager to close after printing", lambda: self.session.window_gone(manager),
                 ROUTING_S, 0.5)
        assert os.path.exists(pdf) and os.path.getsize(pdf) > 0, "no PDF printed"
        return subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                              timeout=60).stdout


def main(program, sample, work):
    xsession.require_tools()
    shutil.rmtree(work, ignore_errors=True)
    documents = os.path.join(work, "documents")
    layouts = os.path.join(work, "layouts")
    os.makedirs(layouts)
    shutil.copytree(sample, os.path.join(documents, "Gybeline"))
    write_wind_log(os.path.join(documents, "Gybeline"))
    write_grib_current(os.path.join(documents, "Gybeline"))
    os.makedirs(os.path.join(documents, "Gybeline", "Measurements"), exist_ok=True)
    open(os.path.join(documents, "Gybeline", OLDER_WIND), "w").close()
    with xsession.XSession() as session:
        journey = Journey(session, program, documents, layouts, work)
        try:
            run(journey)
        finally:
            if journey.process.poll() is None:
                journey.process.kill()


def run(journey):
    journey.start("gybeline.log")
    started = journey.shot("1-started")
    root = os.path.join(journey.documents, "Gybeline")
    assert os.path.exists(os.path.join(root, OLDER_WIND_KEYED)) and \
        not os.path.exists(os.path.join(root, OLDER_WIND)), \
        "the older measured-wind file is not named with the account key: %s" % \
        sorted(os.listdir(os.path.join(root, "Measurements")))
    journey.load_chart()
    journey.shot("1-chart-loaded")
    type_race_day(journey.session, journey.window, journey.layouts, RACE_DATE, RACE_START, journey.work)
    typed = journey.shot("1-race-day-typed")
    assert differing_pixels(started[2], typed[2], journey.title()) == 0, \
        "the chart's title does not show the sample's race day and start time again"
    started = typed
    journey.apply_grib_wind(started)
    grib = journey.shot("2-grib-wind")
    journey.apply_grib_current(grib)
    grib = journey.shot("2-grib-current")
    grib_controls = journey.controls
    journey.look_at_polar()
    journey.give_boat_2_a_polar()
    mark = journey.move_finish_mark()
    moved = journey.shot("3-mark-moved")
    routed = journey.route_all_legs(moved)
    save(routed, os.path.join(journey.work, "journey-4-routes.png"))
    journey.step_player(routed)
    journey.shot("5-player-stepped")
    journey.look_at_results()
    sheets = journey.print_sheets()
    open(os.path.join(journey.work, "journey-sheets.txt"), "w").write(sheets)
    for expected in ("Routing sheet", "Havnholm", "Polars", BOAT_1_POLAR, "Leg 1"):
        assert expected in sheets, "the printed sheet does not name %r" % expected
    start = [line.split() for line in sheets.splitlines() if line.startswith("Start Time")]
    race_start = ["%s.%s.%s" % (RACE_DATE[:2], RACE_DATE[2:4], RACE_DATE[4:]),
                  "%s:%s:00" % (RACE_START[:2], RACE_START[2:])]
    assert start and start[0][2:4] == race_start, \
        "the sheet's start is %r, not the race's start %r" % (start, race_start)
    journey.quit()

    journey.start("gybeline-again.log")
    again = journey.shot("6-started-again")
    assert red_pixels(again, *mark) > MARK_RED_PIXELS, "the moved mark is not where it was left"
    assert red_pixels(again, *journey.at_chart(FINISH_MARK)) < MARK_RED_PIXELS / 4, \
        "the moved mark is back in its old place"
    assert area(grib, grib_controls, WIND_CHOICES) == area(again, journey.controls, WIND_CHOICES), \
        "the GRIB wind is no longer chosen"
    assert area(grib, grib_controls, CURRENT_CHOICES) == area(again, journey.controls, CURRENT_CHOICES), \
        "the GRIB current is no longer chosen"
    journey.import_wind_log()
    journey.shot("7-wind-imported")
    lines = journey.export_wind()
    print("exported wind:", *lines, sep="\n  ")
    assert lines[0] == "UTC,Lat,Lon,TWS,TWD", "the exported CSV's header is %r" % lines[0]
    records = [line.split(",") for line in lines[1:]]
    assert len(records) == len(WIND_RECORDS), "%d records exported, not %d" % (len(records), len(WIND_RECORDS))
    for (utc, direction, speed), record in zip(WIND_RECORDS, records):
        day = (WIND_DAY - DAY_ZERO).days + (int(utc[:2]) * 60 + int(utc[2:4])) / (24 * 60)
        assert (abs(float(record[0]) - day) < 2e-6 and float(record[1]) == WIND_LAT and
                float(record[2]) == WIND_LON and abs(float(record[3]) - float(speed)) < 0.1 and
                float(record[4]) == float(direction)), \
            "the exported record %s is not the log's %s" % (record, (utc, direction, speed))
    journey.quit()


if __name__ == "__main__":
    main(*sys.argv[1:4])
