"""The chart of the real Gybeline window on a 1440 x 900 screen, as a new user tries it, checked
against computations from the sample chart's corners and the Mercator projection, with the
constant and the zoom's widths and steps the chart reports with its image's values (Zoom,
ZoomStep, ZoomMax, ZoomStepWidth, HomeWidth, MercatorConstant):
- at the start the position read-out shows no place off the chart;
- a click on the chart's title bar (where an arrow would be, and on its caption) leaves the chart
  shown, unchanged;
- the mouse wheel over the chart changes nothing (the main window gives the chart's wheel no
  action): the picture and the position read-out under the pointer stay;
- "In" and "Out" step the zoom by the reported zoom step, about the chart's centre: the position
  read-out 200 pixels either side of the centre gives the pixels per minute of longitude, which
  match the sea chart's width at the stepped zoom (the home width and a step width a zoom unit);
- "Home" brings the home width back, and "In" pressed on steps up to the reported limit and
  stops there;
- "+" and "-" in the chart's corner change the current arrows' scale by a quarter each, and the
  current legend beside them is drawn anew;
- a plain drag on a course mark pans the chart (the mark stays where it is on the water); a
  double click on the mark starts its edit, a drag then moves it by the pointer's displacement,
  and a double click ends the edit;
- SIGTERM quits the program as its "Quit Program" does, exit code 0: the chart's settings (zoom,
  centre, current scale, the moved mark) and the shown time stepped before are written, and the
  quit is in the cloud log; then, with the start time dialog open, SIGTERM, SIGHUP (its terminal
  gone) and SIGINT (Ctrl+C) each do the same, and two signals sent at once make one quit.

Usage: GybelineChartTest.py <gybeline program> <sample data root> <work folder>"""
import math
import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import MAIN, STARTUP_S, centre, differing_pixels, red_pixels  # noqa: E402

QUIT_S = 30  # from a signal to the program's end, times SCALE
# The requests to end the program sent with the start time dialog open, one row a start: each
# signal alone, and a second one sent while the first is taken.
DIALOG_QUITS = ((signal.SIGTERM,), (signal.SIGHUP,), (signal.SIGINT,),
                (signal.SIGINT, signal.SIGTERM))

# The sample chart's corners, minutes of arc (10 deg 00' E 55 deg 00' N to 10 deg 40' E
# 55 deg 20' N), and its settings file.
P1, P2 = (600.0, 3300.0), (640.0, 3320.0)
CHART_SETTINGS = os.path.join("Maps", "Havnholm.mst")
# The sample's course is a simple beat and run whose course is marks 11 and 8 ("4" and "1").
COURSE_SECTION = "SIMPLE BEAT/RUN"
MARK = 8
OTHER_MARK = 11
# A chart pan, and then the mark's own move, in screen pixels (the mark stays on deep water).
PAN = (-60, -40)
MOVE = (30, 60)
# Where the chart is double-clicked to end the mark's edit: up and left of its centre, on water.
END_EDIT = (-150, 120)
# How far from the chart's centre the read-out is taken to measure the scale, and how far from
# the chart's edges at the most.
READ_OUT_SPAN = 200
READ_OUT_MARGIN = 10
# Minutes of arc the read-out shows a position to, and the scale it is compared to.
READ_OUT_MIN = 0.001
SCALE_TOLERANCE = 0.003
QUIT_TEXT = "Quit Gybeline"
# The cloud log of the sample chart's region, which the menu's quit writes into.
CLOUD_LOG = os.path.join("Log", "HavnholmCloud.log")


# ---- The chart's projection, from what the chart reports --------------------------------------

# What the chart reports of its zoom with its image's values.
ZOOM_VALUES = ("Zoom", "ZoomStep", "ZoomMax", "ZoomStepWidth", "HomeWidth", "MercatorConstant")
# "In" presses from home that reach the zoom limit of any chart, and far more than the sample's
# needs: a press that steps by less than the reported step fails before.
MOST_PRESSES_TO_LIMIT = 200


class Projection:
    """The sea chart of the sample in a view of width x height pixels, with the Mercator
    constant, the home width and the zoom step's width the chart reports: its width at a zoom,
    minutes of longitude and meridional parts per pixel."""

    def __init__(self, width, height, reported):
        self.view = (width, height)
        self.constant = reported["MercatorConstant"]
        self.home_width = reported["HomeWidth"]
        self.zoom_step_width = reported["ZoomStepWidth"]
        self.lon = P2[0] - P1[0]
        self.parts = self.meridional(P2[1]) - self.meridional(P1[1])
        self.lat_lon_ratio = self.parts / (P2[1] - P1[1])

    def meridional(self, lat):
        """Meridional parts (minutes) of a latitude in minutes."""
        return self.constant * math.log10(math.tan((lat / 120 + 45) * math.pi / 180))

    def inverse_meridional(self, parts):
        """The latitude in minutes whose meridional parts are parts."""
        return (math.atan(10 ** (parts / self.constant)) * 180 / math.pi - 45) * 120

    def sea_width(self, zoom):
        return max((zoom - 1) * self.zoom_step_width + self.home_width, self.view[0])

    def scales(self, sea_width):
        """(minutes of longitude, meridional parts) per pixel of a sea chart that wide; the
        longitude span is widened where the chart is narrower than its Mercator height."""
        height = max(math.trunc(sea_width * (P2[1] - P1[1]) / self.lon * self.lat_lon_ratio),
                     self.view[1])
        per_pixel_lon = self.lon / (sea_width - 1)
        per_pixel_lat = self.parts / (height - 1)
        if per_pixel_lon < per_pixel_lat:
            widen = (per_pixel_lat - per_pixel_lon) * sea_width / 120
            per_pixel_lon = (self.lon + 2 * widen) / (sea_width - 1)
        return per_pixel_lon, per_pixel_lat

    def at_zoom(self, zoom):
        return self.scales(self.sea_width(zoom))


# ---- The files --------------------------------------------------------------------------------

def sections(path):
    """{section name: [lines]} of a sectioned settings file."""
    result, lines = {}, None
    for line in open(path, encoding="utf-8", errors="replace").read().splitlines():
        if line.startswith("[") and line.endswith("]"):
            lines = result.setdefault(line[1:-1], [])
        elif lines is not None:
            lines.append(line)
    return result


def chart_settings(root):
    """(zoom, centre, current scale, marks) stored in the chart's settings file; a stored real
    number is its value times a million, a mark two 12-character fields of such numbers."""
    found = sections(os.path.join(root, CHART_SETTINGS))
    chart = [int(v) / 1e6 for v in found["MAP"][:8]]
    packed = found[COURSE_SECTION][2]
    marks = [(int(packed[i:i + 12]) / 1e6, int(packed[i + 12:i + 24]) / 1e6)
             for i in range(0, len(packed), 24)]
    return chart[0], (chart[1], chart[2]), chart[7], marks


def shown_date(root):
    """The shown time's section "DATE" of the main settings file."""
    return sections(os.path.join(root, "GybelineDefault.ini"))["DATE"]


def cloud_log_texts(root):
    """The lengths of the cloud log's texts, oldest first: a record is six 16-bit words of its
    time, a length byte and that many scrambled characters."""
    path = os.path.join(root, CLOUD_LOG)
    if not os.path.exists(path):
        return []
    data = open(path, "rb").read()
    lengths, at = [], 0
    while at + 13 <= len(data):
        lengths.append(data[at + 12])
        at += 13 + data[at + 12]
    return lengths


def parse_position(text):
    """Minutes of arc (lon, lat) of a read-out "ddd:mm.mmmE  ddd:mm.mmmN"."""
    def minutes(part):
        degrees, rest = part[:-1].split(":")
        value = int(degrees) * 60 + float(rest)
        return -value if part[-1] in "WS" else value
    lon, lat = text.split()
    return minutes(lon), minutes(lat)


# ---- The session ------------------------------------------------------------------------------

class ChartSession(xsession.Session):
    started = []  # every program started, ended at the test's end whatever happened

    def __init__(self, session, program_path, documents, layouts, root, work):
        self.root = root
        # What the last program answered is not this one's answer.
        for name in os.listdir(layouts):
            os.remove(os.path.join(layouts, name))
        process = xsession.start_gybeline(session, program_path, documents, layouts, work)
        ChartSession.started.append(process)
        program = xsession.Program(session, process, layouts)
        super().__init__(program, program.window("Gybeline", STARTUP_S), work, "chart")
        self.p.wait_idle(what="the end of the start-up", timeout=STARTUP_S)
        self.chart = self.p.control(MAIN, "Image_Map")
        width, height = self.chart[2] - self.chart[0], self.chart[3] - self.chart[1]
        self.projection = Projection(width, height, self.reported())
        self.middle = (self.chart[0] + width // 2, self.chart[1] + height // 2)

        self.pointer = None

    # Every step that moves the pointer goes through these, so that a read-out is always taken
    # after a move of the pointer (the chart shows the position under it only as it moves).
    def move(self, x, y):
        self.p.move(self.window, x, y)
        self.pointer = (x, y)

    def click(self, x, y, repeat=1, what=None):
        self.p.click(self.window, x, y, repeat=repeat, what=what)
        self.pointer = (int(x), int(y))

    def drag(self, start, end):
        self.p.drag(self.window, start, end)
        self.pointer = (int(end[0]), int(end[1]))

    def wheel(self, x, y, notches):
        self.p.wheel(self.window, x, y, notches)
        self.pointer = (int(x), int(y))

    def press(self, button):
        x, y = centre(self.p.control(MAIN, button))
        self.click(x, y, what="a click on " + button)

    def reported(self):
        """{name: number} of what the chart reports of its zoom (ZOOM_VALUES)."""
        values = self.values(MAIN, "Image_Map")
        missing = [name for name in ZOOM_VALUES if name not in values]
        assert not missing, "the chart reports no %s; its values: %s" % (missing, values)
        return {name: float(values[name]) for name in ZOOM_VALUES}

    def read_out(self, x, y):
        """The position the chart shows for the point (x, y) of the window."""
        x, y = int(x), int(y)
        if (x, y) == self.pointer:
            self.move(x, y + 3)
        self.move(x, y)
        return parse_position(self.p.values(MAIN)[("Label_Map", "Text")])

    def measure(self, span=READ_OUT_SPAN):
        """(pixels per minute of longitude, position at the chart's middle) by the read-out span
        pixels either side of the middle."""
        x, y = self.middle
        west = self.read_out(x - span, y)
        east = self.read_out(x + span, y)
        return 2 * span / (east[0] - west[0]), self.read_out(x, y)

    def on_screen(self, position, zoom):
        """Where position is in the window, from the read-out at the chart's middle."""
        per_lon, per_parts = self.projection.at_zoom(zoom)
        middle = self.read_out(*self.middle)
        meridional = self.projection.meridional
        return (self.middle[0] + (position[0] - middle[0]) / per_lon,
                self.middle[1] - (meridional(position[1]) - meridional(middle[1])) / per_parts)

    def quit_by_signals(self, signals, what):
        """Sends signals one right after the other; the program ends with 0."""
        process = self.p.process
        names = " and ".join(signal.Signals(number).name for number in signals)

        def send():
            for number in signals:
                os.kill(process.pid, number)
        code = self.p.quit_by(send, "%s %s" % (names, what), QUIT_S)
        assert code == 0, "gybeline ended with %s after %s %s" % (code, names, what)


def check_read_out_at_start(s):
    """Before the pointer has moved over the loaded chart the read-out shows no position, or one
    on the chart: the pointer that stood over the window while it loaded read as 0' 0'."""
    shown = s.p.values(MAIN).get(("Label_Map", "Text"), "")
    if shown:
        lon, lat = parse_position(shown)
        assert P1[0] <= lon <= P2[0] and P1[1] <= lat <= P2[1], \
            "at the start the read-out shows %r, off the chart" % shown


def check_title_bar(s):
    """Where an arrow would be and on the caption: the chart stays shown as it was."""
    before = s.shot("start")
    header = s.p.part(MAIN, "Expander_Map", "Header")
    for x in (header[0] + 10, centre(header)[0]):
        s.click(x, centre(header)[1], what="a click on the chart's title bar")
        assert s.p.control(MAIN, "Image_Map") == s.chart, "the chart's title bar moved it"
    after = s.shot("title-clicked")
    changed = differing_pixels(before[2], after[2], s.chart)
    assert changed == 0, "a click on the title bar changed %d pixels of the chart" % changed


def check_wheel(s):
    """Over the other course mark: no zoom, no scroll, the read-out stays."""
    _, _, _, marks = chart_settings(s.root)
    x, y = s.on_screen(marks[OTHER_MARK], s.zoom)
    shown = s.read_out(x, y)
    before = s.shot("before-wheel")
    s.wheel(x, y, 3)
    s.wheel(x, y, -2)
    after = s.shot("wheel")
    changed = differing_pixels(before[2], after[2], s.chart)
    assert changed == 0, "the wheel changed %d pixels of the chart" % changed
    assert s.read_out(x, y) == shown, "the wheel moved the chart under the pointer"


def reported_zoom(s, expected, what):
    """The zoom the chart reports, which is expected after what."""
    zoom = s.reported()["Zoom"]
    assert abs(zoom - expected) < 1e-5 * expected, \
        "after %s the chart reports the zoom %s, not %s" % (what, zoom, expected)
    return zoom


def check_scale(s, what, span=READ_OUT_SPAN):
    """The chart's scale, as the read-out measures it, is that of the sea chart's width at the
    zoom s.zoom; gives the position at the chart's middle."""
    per_lon, _ = s.projection.at_zoom(s.zoom)
    measured, middle = s.measure(span)
    assert abs(measured * per_lon - 1) < SCALE_TOLERANCE, \
        "%s: %.3f pixels a minute of longitude, %.3f by the projection at zoom %.4f" % (
            what, measured, 1 / per_lon, s.zoom)
    return middle


def check_zoom(s, button, sign):
    """A press of button steps the zoom by the reported step (sign: up or down), within 1 and
    the limit, about the chart's centre."""
    before = s.reported()
    expected = min(before["ZoomMax"], max(1.0, before["Zoom"] + sign * before["ZoomStep"]))
    _, middle_before = s.measure()
    s.press(button)
    s.zoom = reported_zoom(s, expected, button)
    per_lon, _ = s.projection.at_zoom(s.zoom)
    middle = check_scale(s, button)
    for axis in (0, 1):
        assert abs(middle[axis] - middle_before[axis]) <= 2 * READ_OUT_MIN + per_lon, \
            "%s moved the chart's centre: %s, then %s" % (button, middle_before, middle)
    s.shot("zoom-" + button[len("Button_Zoom"):].lower())


def check_home_and_limit(s):
    """"Home" brings the home width back; "In" pressed on steps by the reported step up to the
    reported limit, and a press there leaves the zoom at the limit."""
    s.press("Button_ZoomHome")
    s.zoom = reported_zoom(s, 1.0, "Home")
    check_scale(s, "Home")
    s.shot("zoom-home")
    limit = s.reported()["ZoomMax"]
    for _ in range(MOST_PRESSES_TO_LIMIT):
        if s.zoom >= limit:
            break
        step = s.reported()["ZoomStep"]
        s.press("Button_ZoomIn")
        s.zoom = reported_zoom(s, min(limit, s.zoom + step), "In at zoom %s" % s.zoom)
    assert s.zoom == limit, "the zoom stopped at %s, below the limit %s" % (s.zoom, limit)
    s.press("Button_ZoomIn")
    reported_zoom(s, limit, "In at the limit")
    # Read across most of the chart: at the limit a minute spans few pixels.
    check_scale(s, "In at the limit", (s.chart[2] - s.chart[0]) // 2 - READ_OUT_MARGIN)
    s.shot("zoom-limit")


def check_current_scale(s):
    """"+" twice and "-" once: the legend beside the buttons is drawn anew, the rest stays."""
    buttons = s.p.control(MAIN, "Layout_ScaleCurrent")
    legend = (buttons[0], buttons[3], buttons[0] + 160, s.chart[3])
    above = (s.chart[0], s.chart[1], s.chart[2], buttons[1] - 4)
    before = s.shot("before-current-scale")
    s.press("SpeedButton_ScaleCurrentUp")
    after = s.shot("current-scale-up")
    assert differing_pixels(before[2], after[2], legend) > 20, "the current legend stayed"
    assert differing_pixels(before[2], after[2], above) == 0, "the chart above the legend changed"
    s.press("SpeedButton_ScaleCurrentUp")
    s.press("SpeedButton_ScaleCurrentDn")


def move_mark(s, start_marks):
    """A plain drag on the mark pans the chart; after a double click on it, a drag moves it.
    Gives the window pixels the chart was panned by, as the read-out shows them."""
    mark = s.on_screen(start_marks[MARK], s.zoom)
    shot = s.shot("before-pan")
    assert red_pixels(shot, *mark) > 40, "no course mark at %s, where the sample has it" % (mark,)
    centre_before = s.read_out(*s.middle)
    panned_to = (mark[0] + PAN[0], mark[1] + PAN[1])
    s.drag(mark, panned_to)
    shot = s.shot("panned")
    assert red_pixels(shot, *panned_to) > 40, "the pan did not take the mark along"
    assert s.on_screen(start_marks[MARK], s.zoom)[0] < mark[0] - 50, "the chart did not pan"
    mark = s.on_screen(start_marks[MARK], s.zoom)
    s.click(*mark, repeat=2, what="a double click on the mark")
    moved_to = (mark[0] + MOVE[0], mark[1] + MOVE[1])
    s.drag(mark, moved_to)
    shot = s.shot("mark-moved")
    assert red_pixels(shot, *moved_to) > 40, "the mark did not follow the drag"
    end = (s.middle[0] + END_EDIT[0], s.middle[1] + END_EDIT[1])
    s.click(*end, repeat=2, what="the double click that ends the edit")
    s.shot("mark-edit-ended")
    return centre_before


def expected_mark(s, mark):
    """The mark moved by MOVE screen pixels at the zoom it was moved at (y grows southward)."""
    per_lon, per_parts = s.projection.at_zoom(s.zoom)
    parts = s.projection.meridional(mark[1]) - MOVE[1] * per_parts
    return mark[0] + MOVE[0] * per_lon, s.projection.inverse_meridional(parts)


def first_session(session, program_path, documents, layouts, root, work):
    s = ChartSession(session, program_path, documents, layouts, root, work)
    zoom, _, current_scale, marks = chart_settings(root)
    s.zoom = reported_zoom(s, zoom, "the start on the stored zoom")
    check_read_out_at_start(s)
    check_title_bar(s)
    check_wheel(s)
    check_scale(s, "the start")
    check_zoom(s, "Button_ZoomIn", 1)
    check_zoom(s, "Button_ZoomOut", -1)
    zoom_out = s.zoom
    check_current_scale(s)
    centre_before = move_mark(s, marks)
    shown_before = shown_date(root)
    s.press("Button_P10")
    s.shot("time-stepped")
    logged = len(cloud_log_texts(root))
    s.quit_by_signals((signal.SIGTERM,), "with no dialog open")

    stored_zoom, stored_centre, stored_scale, stored_marks = chart_settings(root)
    assert abs(stored_zoom - zoom_out) < 1e-4 * zoom_out, (stored_zoom, zoom_out)
    assert stored_scale == current_scale + 0.25, (stored_scale, current_scale)
    per_lon, per_parts = s.projection.at_zoom(zoom_out)
    projection = s.projection
    panned = (centre_before[0] - PAN[0] * per_lon,
              projection.inverse_meridional(projection.meridional(centre_before[1]) + PAN[1] * per_parts))
    for axis, tolerance in ((0, per_lon), (1, per_parts)):
        assert abs(stored_centre[axis] - panned[axis]) < 1.5 * tolerance, \
            "the chart's centre stored at %s, by hand %s after the pan" % (stored_centre, panned)
    moved = expected_mark(s, marks[MARK])
    for axis, tolerance in ((0, per_lon), (1, per_parts)):
        assert abs(stored_marks[MARK][axis] - moved[axis]) < tolerance, \
            "mark %d stored at %s, by hand %s" % (MARK, stored_marks[MARK], moved)
    assert stored_marks[OTHER_MARK] == marks[OTHER_MARK], "the course's other end moved"
    assert shown_date(root) != shown_before, "the stepped shown time was not written"
    texts = cloud_log_texts(root)
    assert len(texts) == logged + 1 and texts[-1] == len(QUIT_TEXT), \
        "the quit is not the cloud log's last entry: %s" % texts
    return shown_date(root)


def dialog_session(session, program_path, documents, layouts, root, work, signals, shown_before):
    """The start time dialog is open when signals come: it closes, and the program quits once,
    as from its menu, writing the shown time stepped before the dialog was opened. The first of
    these sessions tries "Home" and the zoom limit before. Gives the shown time written."""
    s = ChartSession(session, program_path, documents, layouts, root, work)
    if signals == DIALOG_QUITS[0]:
        check_home_and_limit(s)
    s.press("Button_P5")
    s.p.open_menu(s.window, MAIN, "MenuItem_DateTime", "MenuItem_StartTime")
    dialog = s.p.window("Start")
    if signals == DIALOG_QUITS[0]:
        s.shot("dialog-open", dialog)
    logged = len(cloud_log_texts(root))
    s.quit_by_signals(signals, "with the start time dialog open")
    assert shown_date(root) != shown_before, "the shown time stepped before the dialog is lost"
    texts = cloud_log_texts(root)
    assert len(texts) == logged + 1 and texts[-1] == len(QUIT_TEXT), texts
    return shown_date(root)


def main(program_path, sample, work):
    xsession.require_tools()
    documents, layouts, root = xsession.sample_documents(sample, work)
    with xsession.XSession(1440, 900) as session:
        args = (session, program_path, documents, layouts, root, work)
        try:
            shown = first_session(*args)
            for signals in DIALOG_QUITS:
                shown = dialog_session(*args, signals, shown)
        finally:
            for process in ChartSession.started:
                if process.poll() is None:
                    process.kill()
    print("chart: title bar, wheel, zoom steps, home, zoom limit, current scale, mark move and "
          "SIGTERM, SIGHUP and SIGINT as expected")


if __name__ == "__main__":
    main(*sys.argv[1:4])
