"""A coach prepares a race on the real program, on a private X server, from a copy of the sample
data: a measured-wind file of an older data root is named with the account key at the first start, the chart opens on the course (its marks stored where the sample has them) and is loaded again through the Maps dialog, the race day and start time are typed in after "Now" moved
the shown time away, a GRIB wind and a GRIB current are applied (barbs and arrows appear; past the
current's last field the pointer's read-out shows no current), the shown boat's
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
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN, STARTUP_S, centre, differing_pixels, red_pixels, save, wait_for  # noqa: E402
from GybelineBadInputTest import nmea  # noqa: E402
from GybelineWindowTest import FINISH_MARK, ROUTING_S, expand, type_race_day, type_start_time  # noqa: E402

# Red pixels of a drawn course mark's symbol (a filled circle of about 14 pixels).
MARK_RED_PIXELS = 40
# Red pixels of a state icon's warning (a red disc of 14 pixels), and half its side.
WARNING_RED_PIXELS = 40
ICON_AROUND = 8
# How far north the finish mark is moved (pixels): its leg stays a beat in the westerly wind.
MARK_MOVE = 30


# The sample's race day and start time, typed after "Now" moved the shown time away from them.
RACE_DATE, RACE_START = "15062024", "1400"
# The sample chart lies in Central European Time; in June its summer time is GMT + 2 hours.
SUMMER_HOURS = 2
# A chart point on open water inside the GRIB current's area (pixels from the chart's corner).
WATER_POINT = (200, 200)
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
# The sample's GRIB wind.
GRIB_WIND = os.path.join("GRIBWind", "Havnholm_20240615.grb")
# The sample's chart, as the Maps dialog lists it.
CHART = "Havnholm.map"
# Boat 2's polar list: entry 0 is the empty choice, then the sample's polars by name ("Arrow",
# boat 2's own, "Breeze", "Cruiser", "Golden"); boat 2 is given "Cruiser".
BOAT_2_POLAR_ENTRY = 3
# The chart's settings, written when the Maps dialog loads it.
CHART_SETTINGS = os.path.join("Maps", "Havnholm.mst")
# The wind log imported, and the CSV file the measured wind it became is exported into.
WIND_LOG = "journey.nmea"
WIND_CSV = os.path.join("ExportCsv", "Havnholm2024Jun1500000000000_wind.csv")
# The measured wind's day file the log became (the chart's, the day's and the owner's names).
WIND_DAY_FILE = "Havnholm2024Jun1500000000000.mwd"
# The log's records: UTC time of day, true wind direction and speed (knots), near the course.
WIND_RECORDS = (("120000", "270.0", "12.5"), ("120100", "275.0", "13.5"), ("120200", "280.0", "14.5"))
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


def course_settings(root):
    """The course sections of the chart's settings (its layouts' records, way points and marks),
    which stand before its [MAP] section."""
    text = open(os.path.join(root, CHART_SETTINGS), encoding="utf-8").read()
    return text[:text.index("[MAP]")]


class Journey(xsession.Session):
    def __init__(self, session, program, documents, layouts, work):
        self.session, self.program, self.documents = session, program, documents
        self.layouts, self.work = layouts, work
        self.process = None

    def start(self, log_name):
        self.process = xsession.start_gybeline(self.session, self.program, self.documents, self.layouts,
                                               self.work, log_name)
        program = xsession.Program(self.session, self.process, self.layouts)
        super().__init__(program, program.window("Gybeline", STARTUP_S), self.work, "journey")
        self.controls = self.p.layout(MAIN)
        self.chart = self.controls["Image_Map"]

    def at_chart(self, point):
        return self.chart[0] + point[0], self.chart[1] + point[1]

    def quit(self):
        code = self.p.quit_by(lambda: self.session.close(self.window), "closing the main window", 120)
        assert code == 0, "gybeline ended with %s" % code

    def apply_grib(self, button, caption, grib, before, shot):
        """The GRIB dialog of the button applies the one file of its folder: the chart changes
        (wind barbs, current arrows) and the dialog is closed."""
        dialog, stem = self.dialog(lambda: self.p.click_control(self.window, MAIN, button), caption, "Button_Apply")
        self.p.click_row(dialog, stem, "ListBox_List", grib)
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        assert differing_pixels(before[2], self.p.shot(self.window)[2], self.chart) > 200, \
            "the chart does not show the " + caption
        self.shot(shot, dialog)
        self.close(dialog, stem)

    def apply_grib_wind(self, before):
        self.apply_grib("SpeedButton_GRIBWind", "GRIB wind", os.path.basename(GRIB_WIND), before, "grib-dialog")

    def apply_grib_current(self, before):
        self.apply_grib("SpeedButton_GRIBCurrent", "GRIB currents", os.path.basename(GRIB_CURRENT), before,
                        "grib-current-dialog")

    def current_read_out(self, at):
        """The pointer moved to a chart point and back gives the current read-out there."""
        for point in (self.at_chart(at), self.at_chart((at[0] + 20, at[1] + 20)), self.at_chart(at)):
            self.p.move(self.window, *point)
        return self.p.values(MAIN)[("Label_Currents", "Text")]

    def warning_pixels(self, shot, image):
        """The red pixels of the state icon image in shot: its warning drawn, or none."""
        return red_pixels(shot, *centre(self.p.layout(MAIN)[image]), around=ICON_AROUND)

    def no_current_past_its_last_field(self, root):
        """Past the GRIB current's last field the chart draws no arrows, the read-out under
        the pointer says nothing either (it showed the current of the last field it reached), and
        the GRIB current's state icon warns, as it does not within the file's times."""
        inside = self.current_read_out(WATER_POINT)
        assert inside.strip(), "no current read out inside the GRIB current's times"
        assert self.warning_pixels(self.p.shot(self.window), "Image_GRIBCurrent") == 0, \
            "the GRIB current's icon warns within its times"
        fields = subprocess.run(["grib_get", "-p", "validityDate,validityTime", os.path.join(root, GRIB_CURRENT)],
                                capture_output=True, text=True, check=True, timeout=60).stdout.splitlines()
        last = max(datetime.datetime.strptime("%s %04d" % (day, int(clock)), "%Y%m%d %H%M")
                   for day, clock in (line.split() for line in fields))
        past = last + datetime.timedelta(hours=SUMMER_HOURS, minutes=30)
        type_start_time(self.p, self.window, past.strftime("%H%M"))
        past = self.current_read_out(WATER_POINT)
        shot = self.shot("2-past-the-current")
        assert not past.strip(), "past the GRIB current's last field the read-out shows %r" % past
        assert self.warning_pixels(shot, "Image_GRIBCurrent") > WARNING_RED_PIXELS, \
            "past the GRIB current's last field its state icon does not warn"
        type_start_time(self.p, self.window, RACE_START)
        assert self.current_read_out(WATER_POINT) == inside, "the race's current is no longer read out"

    def look_at_polar(self):
        expand(self.p, self.window, "Expander_Boat", "SpeedButton_Polars")
        self.p.click_control(self.window, MAIN, "SpeedButton_Polars")
        editor = self.p.window("ORC polars editor")
        self.shot("polar", editor)
        self.p.close(editor)

    def load_chart(self):
        """Locations > Maps: the sample's one chart picked in the list and loaded; the job saves
        the chart's settings first and gives the routing buttons back at its end."""
        settings = os.path.join(self.documents, "Gybeline", CHART_SETTINGS)
        before = os.stat(settings).st_mtime_ns
        dialog, stem = self.by_menu("MenuItem_Locations", "MenuItem_Maps", "Maps", "Button_Load")
        self.p.click_row(dialog, stem, "ListBox_List", CHART)
        self.p.click_control(dialog, stem, "Button_Load", timeout=JOB_S)
        assert os.stat(settings).st_mtime_ns != before, "the load saved no chart settings"
        self.p.control(MAIN, "Button_RoutingAll")  # enabled again
        self.shot("maps-dialog", dialog)
        self.close(dialog, stem)

    def pick_boat(self, boat):
        """Shows boat of the boat selection: the boat panel's caption names it."""
        self.p.click_control(self.window, MAIN, "SpeedButton_Boat%d" % boat)
        caption = self.p.values(MAIN)[("Expander_Boat", "Text")]
        assert caption.startswith("Boat %d" % boat), "the boat panel shows " + caption

    def give_boat_2_a_polar(self):
        """Boat 2 shown, another ORC polar picked in its list, its table looked at in the polar
        editor; boat 1 is shown again for the rest of the journey."""
        self.pick_boat(2)
        expand(self.p, self.window, "Expander_Boat", "ComboBox_PolarsORC")
        self.p.click_control(self.window, MAIN, "ComboBox_PolarsORC")
        entry = "ComboBox_PolarsORC.%d" % BOAT_2_POLAR_ENTRY
        self.p.click_control(self.window, MAIN, entry)
        assert entry not in self.p.layout(MAIN), "the polar list stayed open"
        picked = self.p.values(MAIN)[("ComboBox_PolarsORC", "ItemIndex")]
        assert picked == str(BOAT_2_POLAR_ENTRY), "boat 2's polar list shows entry " + picked
        self.shot("2-boat-2-polar")
        editor, _ = self.dialog(lambda: self.p.click_control(self.window, MAIN, "SpeedButton_Polars"),
                                "ORC polars editor", "Button_Apply")
        self.shot("polar-boat-2", editor)
        self.p.close(editor)
        self.pick_boat(1)

    def import_wind_log(self):
        """Wind > "Import Wind - NMEA 0183": the log picked and imported into a day file of
        measured wind."""
        folder = os.path.join(self.documents, "Gybeline", "DataWind")
        dialog, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindNMEA", "Import wind NMEA", "Button_Import")
        self.p.click_row(dialog, stem, "ListBox_ListFiles", WIND_LOG)
        self.p.click_control(dialog, stem, "Button_Import", timeout=JOB_S)
        assert any(name.endswith(".mwd") for name in os.listdir(folder)), "no measured wind's day file"
        self.shot("wind-imported", dialog)
        self.close(dialog, stem)

    def export_wind(self):
        """Wind > "Export Wind": the measured wind's day file picked and exported as CSV; the
        file's lines are returned."""
        csv = os.path.join(self.documents, "Gybeline", WIND_CSV)
        dialog, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindExport", "Export wind", "Button_Export")
        self.p.click_row(dialog, stem, "ListBox_ListFiles", WIND_DAY_FILE)
        self.p.click_control(dialog, stem, "Button_Export", timeout=JOB_S)
        assert os.path.exists(csv) and os.path.getsize(csv) > 0, "no CSV file exported"
        self.shot("wind-exported", dialog)
        self.close(dialog, stem)
        return open(csv).read().splitlines()

    def move_finish_mark(self):
        mark = self.at_chart(FINISH_MARK)
        moved = (mark[0], mark[1] - MARK_MOVE)
        before = self.p.shot(self.window)
        assert red_pixels(before, *mark) > MARK_RED_PIXELS, "no course mark where the sample has it"
        self.p.click(self.window, *mark, repeat=2, what="a double click on the finish mark")
        self.p.drag(self.window, mark, moved)
        assert red_pixels(self.p.shot(self.window), *moved) > MARK_RED_PIXELS, "the mark did not move"
        self.p.click(self.window, *moved, repeat=2, what="a double click on the moved mark")
        return moved

    def route_all_legs(self, before):
        """The routing's state icon warns until a routing result exists."""
        assert self.warning_pixels(before, "Image_Routing") > WARNING_RED_PIXELS, \
            "the routing's icon does not warn before any routing"
        self.p.click_control(self.window, MAIN, "Button_RoutingAll", timeout=ROUTING_S)
        routed = self.p.shot(self.window)
        assert differing_pixels(before[2], routed[2], self.chart) > 200, "no routes on the chart"
        assert self.warning_pixels(routed, "Image_Routing") == 0, "the routing's icon warns after the routing"
        return routed

    def step_player(self):
        """The player runs until the shown time and the time on the leg have moved on."""
        before = self.p.values(MAIN)
        self.p.click_control(self.window, MAIN, "SpeedButton_Play")
        for label in ("TimeEdit_TimeLocal", "Label_TimeOnLeg"):
            wait_for(label + " to move on", lambda: self.p.values(MAIN)[(label, "Text")] !=
                     before[(label, "Text")], 120, 0.2, self.p.describe)
        self.p.click_control(self.window, MAIN, "SpeedButton_Pause")

    def look_at_results(self):
        """Results > Routing opens the results window over the main window; its Close closes it."""
        results, stem = self.by_menu("MenuItem_Routing", "MenuItem_ResultsRouting", "Routing Results", "Button_Close")
        self.shot("results", results)
        self.close(results, stem)

    def print_sheets(self):
        """Printing > Print manager, its Print button: the print dialog takes a PDF file's name and
        prints the routing sheets into it; the text pdftotext reads from it is returned."""
        manager, stem = self.by_menu("MenuItem_Printing", "MenuItem_PrintManager", "Print manager",
                                     "CornerButton_Print")
        # The sheets start at the print time: the race's start is typed as the single time, from
        # its hour's field on.
        self.p.click_control(manager, stem, "TimeEdit_SingleTime.h")
        self.p.type_text(manager, RACE_START)
        self.shot("print-manager", manager)
        self.p.click_control(manager, stem, "CornerButton_Print")
        box = self.p.window("Print$")
        pdf = os.path.join(self.work, "journey-sheets.pdf")
        self.p.replace_text(box, "Form_Print", "Edit_File", pdf)
        self.p.click_control(box, "Form_Print", "Button_Print", timeout=ROUTING_S)
        wait_for("the print manager to close after printing", lambda: self.session.window_gone(manager),
                 xsession.IDLE_S, 0.05, self.p.describe)
        assert os.path.exists(pdf) and os.path.getsize(pdf) > 0, "no PDF printed"
        return subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                              timeout=60).stdout


def main(program, sample, work):
    xsession.require_tools()
    documents, layouts, root = xsession.sample_documents(sample, work)
    write_wind_log(root)
    write_grib_current(root)
    os.makedirs(os.path.join(root, "Measurements"), exist_ok=True)
    open(os.path.join(root, OLDER_WIND), "w").close()
    with xsession.XSession() as session:
        journey = Journey(session, program, documents, layouts, work)
        journey.sample_course = course_settings(sample)
        try:
            run(journey)
        finally:
            if journey.process is not None and journey.process.poll() is None:
                journey.process.kill()


def run(journey):
    journey.start("gybeline.log")
    started = journey.shot("1-started")
    root = os.path.join(journey.documents, "Gybeline")
    # The start laid the sample's course out and stored it: the marks are where the sample has them.
    assert course_settings(root) == journey.sample_course, "the first start moved the course's marks"
    assert os.path.exists(os.path.join(root, OLDER_WIND_KEYED)) and \
        not os.path.exists(os.path.join(root, OLDER_WIND)), \
        "the older measured-wind file is not named with the account key: %s" % \
        sorted(os.listdir(os.path.join(root, "Measurements")))
    journey.load_chart()
    journey.shot("1-chart-loaded")
    title = journey.p.values(MAIN)[("Expander_Map", "Text")]
    type_race_day(journey.p, journey.window, RACE_DATE, RACE_START, journey.work)
    started = journey.shot("1-race-day-typed")
    again = journey.p.values(MAIN)[("Expander_Map", "Text")]
    assert again == title, "the chart's title shows %r, not the sample's race day and start %r" % (again, title)
    journey.apply_grib_wind(started)
    grib = journey.shot("2-grib-wind")
    journey.apply_grib_current(grib)
    grib = journey.shot("2-grib-current")
    grib_controls = journey.controls
    journey.no_current_past_its_last_field(root)
    journey.look_at_polar()
    journey.give_boat_2_a_polar()
    mark = journey.move_finish_mark()
    moved = journey.shot("3-mark-moved")
    routed = journey.route_all_legs(moved)
    save(routed, os.path.join(journey.work, "journey-4-routes.png"))
    journey.step_player()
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
