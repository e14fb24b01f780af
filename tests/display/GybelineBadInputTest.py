"""Bad input on the real Gybeline window, as a coach meets it: a truncated GRIB file applied over
a good one, a polar file of garbage lines opened and applied in the ORC editor, an NMEA wind log
whose sentences have wrong check sums followed as the hot file, a GPX track with a broken point
imported, and a timed wind pattern with a line that is no time opened in its editor. Each is refused with a message in its dialog, the chart shows what it showed
before, and every file of the data root is byte for byte what it was (only the two settings files
that quitting writes may differ). Last, a good NMEA wind log imported by this new user (no
coach-boat list) is stored under the default owner key instead of being refused, and the program
started again shows the good GRIB wind applied before as boat 1's wind.

Usage: GybelineBadInputTest.py <gybeline program> <sample data root> <work folder>"""
import hashlib
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import centre, differing_pixels, layout_listing, layout_stem, read_layout, save, settle, wait_for  # noqa: E402

STARTUP_S = 180
JOB_S = 120
GOOD_GRIB = "Havnholm_20240615.grb"
BROKEN_GRIB = "BROKEN.grb"          # sorts before the good file: row 0 of the dialog's list
BROKEN_POLAR = "Aground00000000000.ORC"  # row 0 of the editor's list, before the sample's "Arrow"
BAD_NMEA = "badsums.nmea"
BROKEN_GPX = "broken.gpx"
BROKEN_PATTERN = os.path.join("Wind", "Broken00000000000.wtp")  # its event's second line
GOOD_NMEA = "newuser.nmea"
# The day file of the good log's wind: the chart's region, the day and the default owner key.
NEW_USER_WIND = os.path.join("DataWind", "Havnholm2024Jun1500000000000.mwd")
ROW_HEIGHT = 19  # a list box row
# Written by quitting: the shown time, the panels and the chart's settings.
SETTINGS_FILES = ("GybelineDefault.ini", os.path.join("Maps", "Havnholm.mst"))


def nmea(body, wrong):
    """An NMEA sentence with its check sum (the XOR of the characters between "$" and "*"),
    or with that sum plus one."""
    total = 0
    for c in body:
        total ^= ord(c)
    return "$%s*%02X\r\n" % (body, (total + 1) % 256 if wrong else total)


def write_bad_files(root):
    """The four damaged files, next to the sample's good ones."""
    grib = open(os.path.join(root, "GRIBWind", GOOD_GRIB), "rb").read()
    open(os.path.join(root, "GRIBWind", BROKEN_GRIB), "wb").write(grib[:len(grib) // 2])
    open(os.path.join(root, "Polars", BROKEN_POLAR), "w").write(
        "Wind Velocity 6 kts 8 kts\nthis is no polar table\n1;2;3\n")
    os.makedirs(os.path.join(root, "NMEA0183"), exist_ok=True)
    with open(os.path.join(root, "NMEA0183", BAD_NMEA), "w", newline="") as log:
        log.write("log started\r\n")  # the hot file's first line is never read
        for second in range(3):
            log.write(nmea("GPZDA,12000%d.00,15,06,2024,00,00" % second, True))
            log.write(nmea("WIMWD,270.0,T,268.0,M,12.5,N,6.4,M", True))
            log.write(nmea("GPGLL,5530.000,N,00945.000,E,12000%d.00,A,A" % second, True))
    os.makedirs(os.path.join(root, "ImportWind"), exist_ok=True)
    with open(os.path.join(root, "ImportWind", GOOD_NMEA), "w", newline="") as log:
        log.write(nmea("GPZDA,120000.00,15,06,2024,00,00", False))
        log.write(nmea("WIMWD,270.0,T,268.0,M,12.5,N,6.4,M", False))
        log.write(nmea("GPGLL,5510.000,N,01018.000,E,120000.00,A,A", False))  # by the course
    os.makedirs(os.path.join(root, "ImportTracks"), exist_ok=True)
    points = "".join('<trkpt lat="55.5"%s><time>2024-06-15T12:0%d:00Z</time></trkpt>\n'
                     % ("" if minute == 2 else ' lon="9.75"', minute) for minute in range(5))
    open(os.path.join(root, "ImportTracks", BROKEN_GPX), "w").write(
        '<?xml version="1.0"?>\n<gpx version="1.1">\n<trk><trkseg>\n' + points +
        "</trkseg>\n</trk>\n</gpx>\n")  # eleven lines; the point on line 6 has no longitude
    os.makedirs(os.path.join(root, "Wind"), exist_ok=True)
    open(os.path.join(root, BROKEN_PATTERN), "w").write("[E-1]\n-1\nnoon\n")


def file_digests(root):
    """{path below root: SHA-256 of its bytes} of every file of the data root."""
    digests = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            digests[os.path.relpath(path, root)] = hashlib.sha256(open(path, "rb").read()).hexdigest()
    return digests


def drawn_pixels(shot, rect):
    """How many pixels of rect are not the colour of its top left corner (text drawn in it)."""
    left, top, right, bottom = (int(v) for v in rect[:4])
    ground = shot[2][top + 1][(left + 1) * 3:(left + 2) * 3]
    return sum(1 for y in range(top + 2, bottom - 2) for x in range(left + 2, right - 2)
               if shot[2][y][x * 3:x * 3 + 3] != ground)


class Journeys:
    def __init__(self, session, window, layouts, work):
        self.session, self.window, self.layouts, self.work = session, window, layouts, work
        self.main_layout = os.path.join(layouts, "Form_Gybeline.layout")

    def main_controls(self):
        return read_layout(self.main_layout)

    def dialog(self, caption, control):
        """The window of the dialog whose caption starts with caption, and its layout file once
        it shows control."""
        window = self.session.find_window(caption, 30)
        stem = layout_stem(caption)

        def found():
            for name in os.listdir(self.layouts):
                if name.startswith(stem):
                    path = os.path.join(self.layouts, name)
                    if control in read_layout(path):
                        return path
            return None
        return window, wait_for("the layout of " + caption, found, 30, 0.3)

    def press_main_button(self, expander, button):
        controls = self.main_controls()
        if button not in controls:
            header = controls[expander]
            self.session.click(self.window, (header[0] + header[2]) / 2, header[1] + 10)
            controls = layout_listing(self.main_layout, button)
        self.session.click(self.window, *centre(controls[button]))

    def open_menu(self, menu, item):
        xsession.open_menu(self.session, self.window, self.main_layout, menu, item)

    def click_row(self, dialog, layout, listbox, row):
        box = read_layout(layout)[listbox]
        self.session.click(dialog, (box[0] + box[2]) / 2, box[1] + ROW_HEIGHT * row + ROW_HEIGHT / 2)

    def wait_job(self, dialog, layout, button):
        """Presses button and waits until the job it starts has given its controls back."""
        self.session.click(dialog, *centre(read_layout(layout)[button]))
        time.sleep(1)  # a job of a small file may give the button back before a poll sees it taken
        wait_for(button + " enabled again", lambda: read_layout(layout)[button][4], JOB_S, 0.3)

    def close(self, dialog):
        self.session.close(dialog)
        wait_for("the dialog to close", lambda: self.session.window_gone(dialog), 30, 0.3)

    def expect_message(self, dialog, layout, name, what):
        """The dialog's message line shows a text after the refusal (for three seconds, as
        every message line does); the screenshot showing it is kept."""
        message = read_layout(layout)["Edit_Message"]
        shot = wait_for(what + ": a message", lambda: (lambda s: s if drawn_pixels(s, message) > 30 else None)(
            self.session.screenshot(dialog)), 10, 0.1)
        save(shot, os.path.join(self.work, name))

    def wait_message_cleared(self, dialog, layout):
        """Until the message line is empty again, so that the next message is a new one."""
        message = read_layout(layout)["Edit_Message"]
        wait_for("the message line cleared",
                 lambda: drawn_pixels(self.session.screenshot(dialog), message) == 0, 10, 0.3)

    def chart(self):
        return self.main_controls()["Image_Map"]

    def apply_grib(self, row):
        """Applies row of the GRIB wind dialog's file list; gives the dialog and its layout."""
        self.press_main_button("Expander_Wind", "SpeedButton_GRIBWind")
        dialog, layout = self.dialog("GRIB wind", "Button_Apply")
        self.click_row(dialog, layout, "ListBox_List", row)
        self.wait_job(dialog, layout, "Button_Apply")
        return dialog, layout

    def grib(self):
        """A good GRIB wind applied, then the truncated file: refused, the chart keeps the good
        wind."""
        chart = self.chart()
        before = settle(self.session, self.window, chart, 60)
        self.close(self.apply_grib(1)[0])
        good = settle(self.session, self.window, chart, 60)
        save(good, os.path.join(self.work, "badinput-grib-good.png"))
        self.static_chart, self.grib_chart = before, good
        assert differing_pixels(before[2], good[2], chart) > 200, "the good GRIB wind changed nothing"
        dialog, layout = self.apply_grib(0)
        self.expect_message(dialog, layout, "badinput-grib-refused.png", "truncated GRIB")
        self.close(dialog)
        after = settle(self.session, self.window, chart, 60)
        save(after, os.path.join(self.work, "badinput-grib-after.png"))
        changed = differing_pixels(good[2], after[2], chart)
        assert changed == 0, "the refused GRIB file changed %d pixels of the chart" % changed

    def pick_boat_polar(self, row):
        """Picks entry row of boat 1's ORC polar list in the main window."""
        self.press_main_button("Expander_Boat", "ComboBox_PolarsORC")  # drops the list down
        entry = "ComboBox_PolarsORC.%d" % row
        rows = layout_listing(self.main_layout, entry)
        self.session.click(self.window, *centre(rows[entry]))
        layout_listing(self.main_layout, entry, present=False)

    def polar(self):
        """The garbage polar file picked for boat 1 in the main window says why in the routing's
        message line; opened in the ORC editor it says why, and Apply writes nothing."""
        line = self.main_controls()["Edit_Routing"]
        shot = None
        # The message stands 3 s; on a loaded machine a pick can be lost or the message missed
        # between two screenshots, so the garbage polar is picked again (after another one).
        for attempt in range(3):
            if attempt > 0:
                self.pick_boat_polar(2)
            self.pick_boat_polar(1)  # entry 0 is the empty choice, 1 "Aground", 2 the sample's "Arrow"
            try:
                shot = wait_for("a message in the routing line", lambda: (lambda s: s if drawn_pixels(s, line) > 30 else None)(
                    self.session.screenshot(self.window)), 10, 0.1)
                break
            except AssertionError:
                if attempt == 2:
                    raise
        save(shot, os.path.join(self.work, "badinput-polar-picked.png"))
        self.pick_boat_polar(2)
        self.press_main_button("Expander_Boat", "SpeedButton_Polars")
        dialog, layout = self.dialog("ORC polars editor", "Button_Apply")
        self.click_row(dialog, layout, "ListBox_List", 0)
        self.expect_message(dialog, layout, "badinput-polar-opened.png", "garbage polar opened")
        self.wait_message_cleared(dialog, layout)
        self.session.click(dialog, *centre(read_layout(layout)["Button_Apply"]))
        self.expect_message(dialog, layout, "badinput-polar-applied.png", "garbage polar applied")
        self.close(dialog)

    def nmea(self):
        """The NMEA log with wrong check sums, followed as the hot file: the message counts the
        skipped lines."""
        self.open_menu("MenuItem_Wind", "MenuItem_WindNMEAHot")
        dialog, layout = self.dialog("NMEA", "ComboBox_HotFile")
        combo = read_layout(layout)["ComboBox_HotFile"]
        self.session.click(dialog, *centre(combo))
        rows = layout_listing(layout, "ComboBox_HotFile.0")
        self.session.click(dialog, *centre(rows["ComboBox_HotFile.0"]))
        time.sleep(3)
        self.expect_message(dialog, layout, "badinput-nmea.png", "NMEA with wrong check sums")
        self.close(dialog)

    def gpx(self):
        """The GPX track with a broken point: the message names its line."""
        self.open_menu("MenuItem_Tracks", "MenuItem_ImportTracksGpx")
        dialog, layout = self.dialog("Import tracks - gpx", "Button_Import")
        self.click_row(dialog, layout, "ListBox_ListFiles", 0)
        self.wait_job(dialog, layout, "Button_Import")
        self.expect_message(dialog, layout, "badinput-gpx.png", "broken GPX")
        self.close(dialog)

    def wind_pattern(self):
        """The wind pattern with a line that is no time: the message names the file, the line
        and its text, and the file stays as it was (checked with the others at the end)."""
        self.open_menu("MenuItem_Wind", "MenuItem_WindPatternsTime")
        dialog, layout = self.dialog("Wind patterns editor", "ListBox_List")
        self.click_row(dialog, layout, "ListBox_List", 0)
        self.expect_message(dialog, layout, "badinput-windpattern.png", "broken wind pattern")
        self.close(dialog)

    def explained(self, menu, item, name):
        """A menu entry that opens nothing: a message box says why, and its OK button closes it."""
        self.open_menu(menu, item)

        def box():
            ids = self.session.xdotool("search", "--onlyvisible", "--name", "^Gybeline").split()
            return next((int(i) for i in ids if int(i) != self.window), None)
        window = wait_for("the message box of " + item, box, 30)
        buttons = layout_listing(os.path.join(self.layouts, "Form_MessageBox.layout"), "Button_OK")
        time.sleep(1)
        save(self.session.screenshot(window), os.path.join(self.work, name))
        self.session.click(window, *centre(buttons["Button_OK"]))
        wait_for("the message box to close", lambda: self.session.window_gone(window), 30, 0.3)

    def unavailable(self):
        """"Wind Patterns Regional" and "Import Tracks - Garmin" say why they open nothing."""
        self.explained("MenuItem_Wind", "MenuItem_WindPatternsArea", "badinput-regional.png")
        self.explained("MenuItem_Tracks", "MenuItem_ImportTracksGarmin", "badinput-garmin.png")

    def new_user_wind(self):
        """A good NMEA log imported with no coach boat chosen: stored, no owner-key refusal."""
        self.open_menu("MenuItem_Wind", "MenuItem_WindNMEA")
        dialog, layout = self.dialog("Import wind NMEA", "Button_Import")
        self.click_row(dialog, layout, "ListBox_ListFiles", 0)
        self.wait_job(dialog, layout, "Button_Import")
        save(self.session.screenshot(dialog), os.path.join(self.work, "badinput-new-user-wind.png"))
        self.close(dialog)


def run_program(session, program, documents, layouts, work, act):
    """Starts the program, waits for the end of its start-up, lets act(journeys) work in its
    window, closes the window and waits until the program has quit."""
    for name in os.listdir(layouts):  # a layout of the run before would end the wait at once
        os.remove(os.path.join(layouts, name))
    gybeline = xsession.start_gybeline(session, program, documents, layouts, work)
    try:
        window = session.find_window("Gybeline", STARTUP_S)
        journeys = Journeys(session, window, layouts, work)
        wait_for("the end of the start-up",
                 lambda: journeys.main_controls().get("Button_RoutingAll", (0,) * 5)[4], STARTUP_S, 0.5)
        act(journeys)
        session.close(window)
        wait_for("gybeline to quit", lambda: gybeline.poll() is not None, 120, 0.5)
    finally:
        if gybeline.poll() is None:
            gybeline.kill()
    assert gybeline.returncode == 0, "gybeline ended with %s" % gybeline.returncode


def all_journeys(journeys):
    for journey in (journeys.grib, journeys.polar, journeys.nmea, journeys.gpx, journeys.wind_pattern,
                    journeys.unavailable, journeys.new_user_wind):
        print("journey:", journey.__name__)
        journey()


def expect_grib_wind_again(journeys, first):
    """After the restart the chart shows boat 1's GRIB wind again, not the static wind it
    started with the first time (a measured-wind barb of the import may be all that differs),
    and the wind panel's choices are those of the applied GRIB wind ("GRIB wind field")."""
    chart = journeys.chart()
    shot = settle(journeys.session, journeys.window, chart, 60)
    save(shot, os.path.join(journeys.work, "badinput-restarted.png"))
    # The sample opens on its course, in the middle of the chart, where the imported log's coach
    # boat and its label are drawn: the barbs are compared in the part of the chart below it.
    left, top, right, bottom = chart[:4]
    below = (left, top + (bottom - top) * 0.55, right, bottom)
    from_grib = differing_pixels(first.grib_chart[2], shot[2], below)
    from_static = differing_pixels(first.static_chart[2], shot[2], below)
    print("restarted chart: %d pixels differ from the GRIB wind, %d from the static wind"
          % (from_grib, from_static))
    assert from_grib * 10 < from_static, "the restarted chart does not show the GRIB wind"
    controls = journeys.main_controls()
    first_choice, last_choice = controls["RadioButton_NoneWind"], controls["RadioButton_PatternWind"]
    choices = (first_choice[0], first_choice[1], last_choice[2], last_choice[3])
    changed = differing_pixels(first.grib_chart[2], shot[2], choices)
    assert changed == 0, "the wind choices differ from the applied GRIB wind's in %d pixels" % changed


def main(program, sample, work):
    xsession.require_tools()
    documents, layouts, root = xsession.sample_documents(sample, work)
    write_bad_files(root)
    before = file_digests(root)
    with xsession.XSession() as session:
        first = {}
        run_program(session, program, documents, layouts, work,
                    lambda journeys: (all_journeys(journeys), first.update(journeys=journeys)))
        after = file_digests(root)
        run_program(session, program, documents, layouts, work,
                    lambda journeys: expect_grib_wind_again(journeys, first["journeys"]))
    changed = sorted(path for path, digest in before.items()
                     if after.get(path) != digest and path not in SETTINGS_FILES)
    assert not changed, "files changed or lost: %s" % changed
    data_folders = ("GRIBWind", "Polars", "DataWind", "DataTracks", "NMEA0183", "ImportTracks")
    added = sorted(path for path in after if path not in before and path.split(os.sep)[0] in data_folders)
    assert added == [NEW_USER_WIND], "files added: %s (only %s expected)" % (added, NEW_USER_WIND)
    print("all %d files of the data root unchanged" % (len(before) - len(SETTINGS_FILES)))


if __name__ == "__main__":
    main(*sys.argv[1:4])
