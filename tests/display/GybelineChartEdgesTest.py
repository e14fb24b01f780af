"""Charts and open-water areas where their data ends, on the real Gybeline window (1440 x 900).

Started on the sample with three charts beside Havnholm.map that cannot be shown: one of no
bytes, one whose north edge lies south of its south edge, one without a tile. Each is chosen in
"Maps" and loaded: the dialog names it and why in its message line, and Havnholm stays the chart,
in the title, the settings file and the dialog's zone and declination (the old program showed an
empty chart under the refused chart's name, with Havnholm's zone and declination, and the
settings named the refused chart for the next start).

In "Open waters" an area is typed with the bottom left corner's minutes of latitude "75" and
saved: the save names the field and stores nothing, and the field keeps what was typed (the old
program stored the area from 55 59 N, the minutes' limit, without a word). An area of the folder whose north edge lies south of
its south edge is loaded: the dialog names the file and why (the old program showed it upside
down, and Apply made it a chart all of land). An area 8 minutes wide typed across the date line is
refused on Save as crossing the date line, nothing stored and its corners as typed (the old
program swapped its longitudes and called it "Error: Area too big"). An area named "zero", typed in
lower case, is saved as "ZERO.mop" and listed so (the old program stored "zero.mop").

Started with the settings naming the upside-down chart, the routing's message line names it and
why (the old program showed an empty chart without a word).

Started with chart settings holding a view the chart does not take as it stands, each quit
without a change keeps Havnholm.mst byte for byte (before, home's zoom was written over a 0 and
over a zoom past the chart):
- with CRLF line ends and the zoom 0 the program stores for home, the chart opens at home without
  a word ("Home" then changes no pixel of it); started again, "In" steps from home by the step the
  chart reports, and the quit writes that zoom in its line with CRLF line ends kept;
- with a zoom far past the chart's largest in an otherwise clean "MAP", the start names the line
  and says that the chart opens at home and that the line stays as stored until the zoom is
  changed, and the chart opens at home;
- with boat 1's static wind stored as a number past any wind, the start names the line and the
  wind sailed, the "Static wind" dialog shows that wind, and the wind applied there is what the
  quit stores;
- with "MAP" last and cut inside its centre's line, and with the whole file run together on one
  line, the start names the damage and the chart opens at its middle.

Every expected text is worked out here from the files written.

Usage: GybelineChartEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import MAIN, JOB_S, centre, differing_pixels, save, wait_for  # noqa: E402
from GybelineChartTest import CHART_SETTINGS, P1, P2, ZOOM_VALUES, Projection, parse_position  # noqa: E402
from GybelineQuitTest import MILLIONTHS, changed_lines, check_kept  # noqa: E402

CHART = "Havnholm.map"
SETTINGS = "GybelineDefault.ini"
TITLE = ("Expander_Map", "Text")
FIXED = 1000  # a corner's minutes are stored times this, as 32-bit integers
NORTH_AT = 12  # byte of the chart's north edge, after its west, south and east edges
TILE_COUNT_AT = 29
MAP_HEADER = 29

# The sample chart's south edge: 55 00.000 N; the upside-down chart's north edge 10' south of it.
UPSIDE_NORTH = 55 * 60 - 10
REFUSED_CHARTS = [
    ("Empty.map", "Empty.map is damaged: 29 bytes needed at byte 0, 0 bytes left"),
    ("Upside.map", "Upside.map is damaged: its north edge 054:50.000N is not north of its south "
                   "edge 055:00.000N"),
    ("NoTiles.map", "NoTiles.map is damaged: it holds no tile"),
]

# An area of the folder, upside down: south-west corner (11 E, 57 N), north-east (12 E, 56 N).
UPSIDE_AREA = "UPSIDE.mop"
UPSIDE_AREA_SAID = ("Error loading UPSIDE.mop: the file is damaged: its north edge 056:00.000N is "
                    "not north of its south edge 057:00.000N")
# An area typed over the chart, 55 57 N to 56 05 N, with the bottom left minutes of latitude
# mistyped "75": read as 59 it made an area of a size the save takes.
TYPED_AREA = "TYPO"
TYPED = [("Edit_LatDegBL", "55"), ("Edit_LatMinBL", "75"), ("Edit_LatDMinBL", "000"),
         ("Edit_LonDegBL", "10"), ("Edit_LonMinBL", "10"), ("Edit_LonDMinBL", "000"),
         ("Edit_LatDegTR", "56"), ("Edit_LatMinTR", "05"), ("Edit_LatDMinTR", "000"),
         ("Edit_LonDegTR", "10"), ("Edit_LonMinTR", "15"), ("Edit_LonDMinTR", "000")]
TYPED_SAID = 'Error saving: bottom left latitude minutes "75" is not a whole number from 0 to 59'
# An area 8 minutes wide across the date line, 36 08 S 179 56 E to 36 00 S 179 56 W: ordered, its
# corners were swapped into an area round the rest of the world and refused as too big.
DATE_LINE_AREA = "DATELINE"
DATE_LINE_TYPED = [("Edit_LatDegBL", "36"), ("Edit_LatMinBL", "08"), ("Edit_LatDMinBL", "000"),
                   ("Edit_LatSignBL", "S"),
                   ("Edit_LonDegBL", "179"), ("Edit_LonMinBL", "56"), ("Edit_LonDMinBL", "000"),
                   ("Edit_LonSignBL", "E"),
                   ("Edit_LatDegTR", "36"), ("Edit_LatMinTR", "00"), ("Edit_LatDMinTR", "000"),
                   ("Edit_LatSignTR", "S"),
                   ("Edit_LonDegTR", "179"), ("Edit_LonMinTR", "56"), ("Edit_LonDMinTR", "000"),
                   ("Edit_LonSignTR", "W")]
DATE_LINE_SAID = "Error saving: the area crosses the date line"
# An area whose name is typed in lower case, over the chart (TYPED with its minutes as meant).
LOWER_AREA, LOWER_STORED = "zero", "ZERO.mop"
LOWER_TYPED = [(edit, "57" if text == "75" else text) for edit, text in TYPED] + [
    ("Edit_LatSignBL", "N"), ("Edit_LonSignBL", "E"), ("Edit_LatSignTR", "N"), ("Edit_LonSignTR", "E")]


def chart_named(root):
    """The chart the main settings file names."""
    return open(os.path.join(root, SETTINGS), encoding="utf-8").read().split("\n")[2]


def add_files(root):
    maps = os.path.join(root, "Maps")
    chart = bytearray(open(os.path.join(maps, CHART), "rb").read())
    open(os.path.join(maps, "Empty.map"), "wb").close()
    upside = bytearray(chart)
    upside[NORTH_AT:NORTH_AT + 4] = struct.pack("<i", UPSIDE_NORTH * FIXED)
    open(os.path.join(maps, "Upside.map"), "wb").write(bytes(upside))
    open(os.path.join(maps, "NoTiles.map"), "wb").write(bytes(chart[:MAP_HEADER]) + struct.pack("<i", 0))
    areas = os.path.join(root, "Openwaters")
    os.makedirs(areas, exist_ok=True)
    corners = struct.pack("<6i", 660 * FIXED, 3420 * FIXED, 720 * FIXED, 3360 * FIXED,
                          690 * FIXED, 3390 * FIXED)
    open(os.path.join(areas, UPSIDE_AREA), "wb").write(
        corners + struct.pack("<i", 1) + b"\x04none" + struct.pack("<i", 0))


class Edges(xsession.Session):
    def __init__(self, program, window, work, root):
        super().__init__(program, window, work, "chart-edges")
        self.root = root

    def refused_charts(self):
        shown = self.p.values(MAIN)[TITLE]
        assert shown.startswith("Havnholm - "), shown
        dialog, stem = self.by_menu("MenuItem_Locations", "MenuItem_Maps", "Maps", "ListBox_List")
        settings = {name: value for (control, name), value in self.p.values(stem).items()
                    if control in ("Edit_TimeZone", "Edit_Deviation") and name == "Text"}
        for chart, said in REFUSED_CHARTS:
            print("step: %s loaded in Maps" % chart, flush=True)
            mark = self.p.message_count(stem, "Edit_Message")
            self.p.click_row(dialog, stem, "ListBox_List", chart)
            self.p.click_control(dialog, stem, "Button_Load", timeout=JOB_S)
            # The load's job has ended (the click waited for it): its message is there or never.
            text = self.p.wait_message(stem, "Edit_Message", "the refusal of " + chart, None, mark)
            print("Maps, %s: %s" % (chart, text), flush=True)
            self.shot("maps-" + chart[:-4].lower(), dialog)
            assert text == said, "the dialog says %r, not %r" % (text, said)
            title = self.p.values(MAIN)[TITLE]
            assert title.startswith("Havnholm - "), "the chart's title is %r" % title
            now = {name: value for (control, name), value in self.p.values(stem).items()
                   if control in ("Edit_TimeZone", "Edit_Deviation") and name == "Text"}
            assert now == settings, "the dialog shows %s after the refusal, %s before" % (now, settings)
            assert chart_named(self.root) == CHART, "the settings name %r" % chart_named(self.root)
        self.shot("main-after-refusals")
        self.close(dialog, stem)

    def open_waters(self):
        dialog, stem = self.by_menu("MenuItem_Locations", "MenuItem_OpenWaters", "Open waters",
                                    "Button_Apply")
        print("step: an area typed with minutes 75", flush=True)
        self.p.replace_text(dialog, stem, "Edit_Name", TYPED_AREA)
        for edit, text in TYPED:
            self.p.replace_text(dialog, stem, edit, text)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, "Button_SaveLocal")
        text = self.p.wait_message(stem, "Edit_Message", "the save of a mistyped area", None, mark)
        print("Open waters, Save: %s" % text, flush=True)
        self.shot("open-waters-typo", dialog)
        assert text == TYPED_SAID, text
        assert self.p.values(stem)[("Edit_LatMinBL", "Text")] == "75"
        stored = os.path.join(self.root, "Openwaters", TYPED_AREA + ".mop")
        assert not os.path.exists(stored), "the mistyped area was stored"
        print("step: an upside-down area loaded", flush=True)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_row(dialog, stem, "ListBox_ListLocal", UPSIDE_AREA)
        self.p.click_control(dialog, stem, "Button_LoadLocal")
        text = self.p.wait_message(stem, "Edit_Message", "the load of an upside-down area", None, mark)
        print("Open waters, Load: %s" % text, flush=True)
        self.shot("open-waters-upside", dialog)
        assert text == UPSIDE_AREA_SAID, text
        self.area_across_date_line(dialog, stem)
        self.name_in_lower_case(dialog, stem)
        self.close(dialog, stem)

    def area_across_date_line(self, dialog, stem):
        """An area typed across the date line and saved: the refusal names the date line, nothing
        is stored and the corners stay as typed (they were swapped, and said to be too big)."""
        print("step: an area across the date line", flush=True)
        self.p.replace_text(dialog, stem, "Edit_Name", DATE_LINE_AREA)
        for edit, text in DATE_LINE_TYPED:
            self.p.replace_text(dialog, stem, edit, text)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, "Button_SaveLocal")
        text = self.p.wait_message(stem, "Edit_Message", "the save of an area across the date line",
                                   None, mark)
        self.p.wait_idle()
        values = self.p.values(stem)
        shown = [(edit, values.get((edit, "Text"))) for edit, _ in DATE_LINE_TYPED]
        print("Open waters, Save across the date line: %s; the corners show %r" % (text, shown), flush=True)
        self.shot("open-waters-date-line", dialog)
        assert text == DATE_LINE_SAID, text
        assert shown == DATE_LINE_TYPED, "the corners show %r, typed %r" % (shown, DATE_LINE_TYPED)
        stored = os.path.join(self.root, "Openwaters", DATE_LINE_AREA + ".mop")
        assert not os.path.exists(stored), "the area across the date line was stored"

    def name_in_lower_case(self, dialog, stem):
        """An area named in lower case and saved: stored and listed under its name in upper case
        (it was stored as typed)."""
        print("step: an area named %r" % LOWER_AREA, flush=True)
        self.p.replace_text(dialog, stem, "Edit_Name", LOWER_AREA)
        for edit, text in LOWER_TYPED:
            self.p.replace_text(dialog, stem, edit, text)
        before = sorted(os.listdir(os.path.join(self.root, "Openwaters")))
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, "Button_SaveLocal")
        listed = self.values(stem, "ListBox_ListLocal").get("Items", "")
        shown = self.values(stem, "Edit_Name").get("Text")
        stored = sorted(set(os.listdir(os.path.join(self.root, "Openwaters"))) - set(before))
        print("Open waters, %r saved: stored %r, listed %r, the name box shows %r"
              % (LOWER_AREA, stored, listed, shown), flush=True)
        said = self.p.messages(stem, "Edit_Message")[0]
        self.shot("open-waters-lower-case", dialog)
        assert self.p.message_count(stem, "Edit_Message") == mark, "the save said %r" % said
        assert stored == [LOWER_STORED], "the area %r was stored as %r" % (LOWER_AREA, stored)
        assert LOWER_STORED in listed.split("\n"), "the areas listed are %r" % listed


def named_at_start(program, window, work, root):
    said = "Upside.map is damaged: its north edge 054:50.000N is not north of its south edge 055:00.000N"
    text = program.wait_message(MAIN, "Edit_Routing", "the refusal of the chart at the start",
                                lambda shown: "Upside.map" in shown, 0, timeout=JOB_S)
    print("at the start: %s" % text, flush=True)
    save(program.shot(window), os.path.join(work, "chart-edges-start.png"))
    assert text == said, "the routing line says %r" % text


def name_upside_chart(root):
    add_files(root)
    path = os.path.join(root, SETTINGS)
    text = open(path, encoding="utf-8").read()
    assert "\n" + CHART + "\n" in text, "the sample's settings name no chart"
    open(path, "w", encoding="utf-8").write(text.replace("\n" + CHART + "\n", "\nUpside.map\n", 1))


# ---- Stored views the chart does not take as they stand ----------------------------------------

MAP_HEADER_LINE = b"[MAP]\n"
HOME = 1.0  # the zoom of home
# The zoom 0 the program stores for home, and a zoom far past the sample chart's largest.
HOME_STORED = b"0"
PAST_CHART = 500  # stored as its millionths
# The sample's "MAP" moved behind every other section and cut inside its centre's line: the zoom,
# then the first digits of the centre's longitude.
MAP_CUT_BODY = b"12753290\n618"
# How far (window pixels) the view's middle may lie from where the chart's middle is shown.
MIDDLE_PIXELS = 2


def with_map_line(text, line, value):
    """The bytes of a settings file (LF line ends) with line (from 1) of "MAP" holding value."""
    lines = text.split(b"\n")
    lines[lines.index(MAP_HEADER_LINE[:-1]) + line] = value
    return b"\n".join(lines)


def with_map_last_cut(text):
    """The sample's chart settings with "MAP" last, cut off inside its centre's line."""
    begin = text.index(MAP_HEADER_LINE)
    end = text.find(b"\n[", begin)
    rest = text[:begin] + (text[end + 1:] if end >= 0 else b"")
    return rest + MAP_HEADER_LINE + MAP_CUT_BODY


def run_stored_view(program, sample, work, name, make, act):
    """The program run on the sample whose chart settings make(the sample's bytes) gives: act(
    Program, window) once the chart is loaded. Gives the file's bytes as written and after the
    quit."""
    print("interaction: stored view, " + name, flush=True)
    files = {}

    def add(root):
        files["path"] = os.path.join(root, CHART_SETTINGS)
        files["written"] = make(open(files["path"], "rb").read())
        open(files["path"], "wb").write(files["written"])

    def loaded(p, window, root):
        wait_for("the chart loaded", lambda: p.values(MAIN).get(TITLE, "").startswith("Havnholm - "),
                 JOB_S)
        act(p, window)
    xsession.run_on_sample(program, sample, os.path.join(work, "view-" + name), add, loaded)
    return files["written"], open(files["path"], "rb").read()


def reported(p):
    """{name: number} of what the chart reports of its zoom."""
    values = {prop: value for (control, prop), value in p.values(MAIN).items() if control == "Image_Map"}
    return {name: float(values[name]) for name in ZOOM_VALUES}


def chart_settings_said(p):
    """What the routing line has said of the chart settings since the start."""
    return [text for text in p.messages(MAIN, "Edit_Routing")[0].values() if "Havnholm.mst" in text]


def shows_middle(p, window, what):
    """The chart's middle is shown in the middle of the chart's image (the position read-out
    there, within MIDDLE_PIXELS at the zoom the chart reports)."""
    image = p.control(MAIN, "Image_Map")
    # The chart shows the position under the pointer as it moves: from the image's corner (far
    # from the middle of the screen, where the pointer starts) to its middle.
    p.move(window, image[0] + 10, image[1] + 10)
    x, y = centre(image)
    p.move(window, x, y)
    lon, lat = parse_position(p.values(MAIN)[("Label_Map", "Text")])
    shown = reported(p)
    projection = Projection(image[2] - image[0], image[3] - image[1], shown)
    per_lon, per_parts = projection.at_zoom(shown["Zoom"])
    middle = ((P1[0] + P2[0]) / 2, (P1[1] + P2[1]) / 2)
    off = ((lon - middle[0]) / per_lon,
           (projection.meridional(lat) - projection.meridional(middle[1])) / per_parts)
    print("%s: the image's middle shows %.3f' %.3f', the chart's middle %s, %.1f and %.1f pixels off"
          % (what, lon, lat, middle, off[0], off[1]), flush=True)
    assert max(abs(off[0]), abs(off[1])) <= MIDDLE_PIXELS, \
        "%s: the chart opens %.1f, %.1f pixels from its middle" % (what, off[0], off[1])


def home_crlf(program, sample, work):
    """CRLF line ends and the zoom stored for home: opened at home without a word, "Home" changes
    nothing shown, a quit keeps the file; "In" steps from home, and its quit writes the zoom."""
    make = lambda text: with_map_line(text, 1, HOME_STORED).replace(b"\n", b"\r\n")  # noqa: E731

    def at_home(p, window):
        shown = reported(p)
        print("zoom 0 stored: the chart reports %s; said: %s" % (shown, chart_settings_said(p)), flush=True)
        assert shown["Zoom"] == HOME, "the chart opens at zoom %s" % shown["Zoom"]
        assert not chart_settings_said(p), "the start says %s" % chart_settings_said(p)
        image = p.control(MAIN, "Image_Map")
        before = p.shot(window)
        save(before, os.path.join(work, "view-home-opened.png"))
        p.click_control(window, MAIN, "Button_ZoomHome")
        after = p.shot(window)
        save(after, os.path.join(work, "view-home-pressed.png"))
        changed = differing_pixels(before[2], after[2], image)
        assert changed == 0, "\"Home\" changed %d pixels of the chart opened at the zoom 0" % changed
        assert reported(p)["Zoom"] == HOME
    check_kept(*run_stored_view(program, sample, work, "home-crlf", make, at_home),
               "zoom 0 and CRLF, \"Home\" pressed and quit")

    stepped = {}

    def zoom_in(p, window):
        home = reported(p)
        before = p.shot(window)
        p.click_control(window, MAIN, "Button_ZoomIn")
        after = p.shot(window)
        save(after, os.path.join(work, "view-home-in.png"))
        stepped["zoom"] = reported(p)["Zoom"]
        step = home["ZoomStep"]
        print("zoom 0 stored, \"In\": zoom %s, home's step %s" % (stepped["zoom"], step), flush=True)
        assert abs(stepped["zoom"] - (HOME + step)) < 1e-5, \
            "\"In\" stepped from home to %s, not by home's step %s" % (stepped["zoom"], step)
        changed = differing_pixels(before[2], after[2], p.control(MAIN, "Image_Map"))
        assert changed > 0, "\"In\" showed nothing new"
    written, stored = run_stored_view(program, sample, work, "home-crlf-in", make, zoom_in)
    lines = written.decode("latin-1").split("\n")
    line = lines.index("[MAP]\r") + 2
    expected = [(line, "0\r", "%d\r" % round(stepped["zoom"] * MILLIONTHS))]
    print("zoom 0 and CRLF, \"In\" and quit: %s" % changed_lines(written, stored), flush=True)
    assert changed_lines(written, stored) == expected, changed_lines(written, stored)
    assert stored.count(b"\n") == stored.count(b"\r\n"), "the quit wrote lines ending in LF alone"


def zoom_past_chart(program, sample, work):
    """A zoom far past the chart in a clean "MAP": named, opened at home, the file kept."""
    def named(p, window):
        text = p.wait_message(MAIN, "Edit_Routing", "the stored zoom named",
                              lambda shown: "Havnholm.mst" in shown, 0, timeout=JOB_S)
        shown = reported(p)
        said = ("Havnholm.mst [MAP] line 1 (MapZoom): %.1f is no zoom of the chart (1.0 to %.1f); the "
                "chart opens at home, and the line stays as stored until the zoom is changed"
                % (PAST_CHART, shown["ZoomMax"]))
        print("zoom %d stored: %s; the chart reports %s" % (PAST_CHART, text, shown), flush=True)
        save(p.shot(window), os.path.join(work, "view-zoom-past.png"))
        assert text == said, "the start says %r" % text
        assert shown["Zoom"] == HOME, "the chart opens at zoom %s" % shown["Zoom"]
    make = lambda text: with_map_line(text, 1, b"%d" % (PAST_CHART * MILLIONTHS))  # noqa: E731
    check_kept(*run_stored_view(program, sample, work, "zoom-past", make, named),
               "a zoom past the chart, quit")


def current_scale_beyond(program, sample, work):
    """A current scale of 0, below the buttons' reach: named with the scale drawn, the file kept."""
    said = ("Havnholm.mst [MAP] line 8 (MapScaleCurrent): 0.00 is no current scale (0.50 to 10.50); "
            "0.50 is used")

    def named(p, window):
        text = p.wait_message(MAIN, "Edit_Routing", "the stored current scale named",
                              lambda shown: "MapScaleCurrent" in shown, 0, timeout=JOB_S)
        save(p.shot(window), os.path.join(work, "view-current-scale.png"))
        assert said in text, "the start says %r" % text
    make = lambda text: with_map_line(text, 8, b"0")  # noqa: E731
    check_kept(*run_stored_view(program, sample, work, "current-scale", make, named),
               "a current scale of 0, quit")

    def scaled_up(p, window):
        named(p, window)
        p.click_control(window, MAIN, "SpeedButton_ScaleCurrentUp")
    written, after = run_stored_view(program, sample, work, "current-scale-up", make, scaled_up)
    changed = changed_lines(written, after)
    print("a current scale of 0, \"+\" clicked, quit: %s" % changed, flush=True)
    # 0.5 drawn, one step of 0.25 up: the user's scale is stored, nothing else.
    assert [value for _, _, value in changed] == ["750000"], changed


def with_routing_line(text, line, value):
    """The bytes of a settings file (LF line ends) with line (from 1) of "ROUTING" holding value."""
    lines = text.split(b"\n")
    lines[lines.index(b"[ROUTING]") + line] = value
    return b"\n".join(lines)


def static_wind_beyond(program, sample, work):
    """Boat 1's static wind stored as a number past any wind: named, sailed at the highest the
    static wind takes (the dialog shows it), the line kept by a quit; the wind the user applies
    is what is stored."""
    said = ("Havnholm.mst [ROUTING] line 4 (TrueWindSpeed, boat 1): 1000000.00 is no static wind (6.00 to "
            "30.00 kts); 30.00 is used")

    def named(p, window):
        text = p.wait_message(MAIN, "Edit_Routing", "the stored static wind named",
                              lambda shown: "TrueWindSpeed" in shown, 0, timeout=JOB_S)
        assert said in text, "the start says %r" % text
    make = lambda text: with_routing_line(text, 4, b"999999999999")  # noqa: E731
    check_kept(*run_stored_view(program, sample, work, "static-wind", make, named), "a static wind past any, quit")

    def applied(p, window):
        named(p, window)
        if "SpeedButton_TrueWind" not in p.layout(MAIN):
            p.click_control(window, MAIN, "Expander_Wind.Header")
        p.click(window, *centre(p.control(MAIN, "SpeedButton_TrueWind")), what="the static wind's button")
        dialog, stem = p.window("Static wind"), p.find_layout("Static wind", "Edit_TrueWindSpeed")
        shown = p.values(stem)[("Edit_TrueWindSpeed", "Text")]
        save(p.shot(dialog), os.path.join(work, "view-static-wind-dialog.png"))
        assert shown == "30", "the dialog shows a wind of %r" % shown
        p.replace_text(dialog, stem, "Edit_TrueWindSpeed", "20")
        p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        p.click_control(dialog, stem, "Button_Close")
        wait_for("the dialog to close", lambda: p.session.window_gone(dialog), JOB_S)
    written, after = run_stored_view(program, sample, work, "static-wind-applied", make, applied)
    changed = changed_lines(written, after)
    print("a static wind past any, 20 applied, quit: %s" % changed, flush=True)
    assert [value for _, _, value in changed] == ["20000000"], changed


def damaged_centre(program, sample, work):
    """"MAP" cut inside its centre's line, and the file run together on one line: each named at the
    start, opened at the chart's middle, kept by the quit."""
    for name, make, said in (
            ("map-cut", with_map_last_cut,
             "Havnholm.mst [MAP] line 2 (MapCenter.Lon): the file is cut off inside this line; the "
             "section keeps its defaults from there on; the window shows defaults for what the file no "
             "longer holds, and a save keeps the file as it stands until a setting is changed"),
            ("one-line", lambda text: text.replace(b"\n", b""),
             "Havnholm.mst line 1: '[COURSE]' is no section header of a line of its own; what stands on "
             "its line is not read, the window shows defaults in its place, and a save keeps the file as "
             "it stands until a setting is changed")):
        def opened(p, window):
            text = p.wait_message(MAIN, "Edit_Routing", "the damage named",
                                  lambda shown: "Havnholm.mst" in shown, 0, timeout=JOB_S)
            print("%s: %s" % (name, text), flush=True)
            save(p.shot(window), os.path.join(work, "view-%s.png" % name))
            assert text == said, "the start says %r" % text
            shows_middle(p, window, name)
        check_kept(*run_stored_view(program, sample, work, name, make, opened), name + ", quit")


def main(program, sample, work):
    def dialogs(p, window, root):
        edges = Edges(p, window, work, root)
        for step in xsession.interactions([edges.refused_charts, edges.open_waters]):
            step()
    xsession.run_on_sample(program, sample, os.path.join(work, "dialogs"), add_files, dialogs)
    print("interaction: the settings name a damaged chart", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "start"), name_upside_chart,
                           lambda p, window, root: named_at_start(p, window, work, root))
    for stored_views in (home_crlf, zoom_past_chart, current_scale_beyond, static_wind_beyond, damaged_centre):
        stored_views(program, sample, work)


if __name__ == "__main__":
    main(*sys.argv[1:4])
