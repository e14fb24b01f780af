"""The settings files where their data ends, on the real Gybeline window (1440 x 900).

Started on the sample whose main settings file holds the unit of currents 7 (there are three:
"kts", "m/min", "m/sec") and the wind strip chart's window from "25:00:00", no time of day, with
the strip chart shown: the routing's message line names both lines, the strip chart's window
shows its default start 11:00 (it showed "25:00" and an empty chart), and the settings dialog
shows the unit "kts" and names the unit's line in its own message line (it showed "kts" too, and
said nothing, while the rest of the program went on with the code 7). The two problems run past
the routing line's right edge: a click in it and End bring the message's end into view and Home
its start again, and the message stays while it is read (End left the front in view, and the
click made the message go at the next tick). After Apply, with no unit picked, and the quit the
file holds the unit 7 as stored (Apply wrote 0 over it), and the strip charts' section as stored,
the time that is none and the lines behind it, which the user did not change (the quit wrote the
defaults over all of them).

Started on the sample whose chart settings file holds a letter in the boat's true-wind angle, the
routing's message line names the file, its section and line (the chart opened at the section's
defaults and nothing was said). The quit keeps the section's stored lines, the damaged one and the
good ones behind it (the quit wrote the defaults over them).

Started on the sample whose main settings file is cut off inside the wind strip chart's window
start ("11:0", the file's last line), the routing's message line names the line as cut off (the
start took it for 11:00 without a word).

Started on the sample whose main settings file is run together on one line, the routing's message
line names its first line as no section header (every setting gave way to its default without a
word); after the quit the file is byte for byte what it was (the quit kept the line and wrote a
whole file of defaults behind it).

Started on the sample whose chart settings file is run together on one line, without its line
breaks, the routing's message line names its first line as no section header and says that the
window shows defaults in its place and that a save keeps the file; after the quit the file is byte
for byte what it was (the quit kept the line and wrote a whole file of defaults behind it, which
the next start read as the user's settings).

Started on the sample whose chart settings file is cut off inside line 4 of "[ROUTING]" (the first
boat's true-wind speed), the routing's message line names the line as cut off and says that the
defaults are shown and the file kept; after the quit the file is byte for byte what it was (the
quit wrote the section's defaults, a wind from 45 degrees in place of the stored 270, and every
section the cut had taken).

Started on the sample whose main settings file holds the currents strip chart's window from a time
cut within it ("11:00:"), the routing's message line names the whole line as no time of day (it
named an empty part as no integer).

Started on the sample whose chart settings file holds the zoom 1000000000, far past the chart's
largest zoom, the start ends, the chart is shown at home and the routing's message line names the
zoom's line (the start never ended: the program laid out a sea chart of billions of pixels).

Started on the sample whose main settings file lost its first header ("[COMMON]"), the routing's
message line names the lines that stand before any section (the program took the defaults
without a word, the unit of currents among them); after the quit the file still holds them.

Started on the sample whose main settings file gives its "[GRIB]" section a second time at its
end, the routing's message line names the second one's lines (they were read by nothing and said
by nothing); after the quit the file still holds them.

Started on the sample whose chart settings file holds a letter in the triangle's mark numbers (the
shown course is a Simple Beat/Run), choosing the triangle names the line in the routing's message
line (the triangle was laid out at the course's last parameters without a word).

Started on the sample with a feature-switch file whose sixth switch is "0x", the routing's message
line names the line (the window showed every part without a word).

Started on the sample whose print manager's file holds the series step -1 (the dialog offers
"15 min" to "60 min", 0 to 3), the print manager names the line in its message line and shows
"60 min", as for a missing line (a series printed at that step never reached its end; it showed
"15 min").

Started on the sample whose print manager's file holds the single time cut within it ("11:00:"),
the print manager names the line in its message line and shows the clock's time there; pressing
Close leaves the file as stored, the cut line and the good ones behind it (Close stored the
clock's time as if the user had set it, and the lines behind the cut at their defaults).

Started on the sample whose print manager's file holds letters in the series end ("1x:00:00")
with the step "30 min" and a single leg behind it, the print manager names the line, shows the
clock's time for the end and the stored step and leg (it showed "60 min" and all legs, the
defaults from the damaged line on); a choice of the time series and Close store the boxes as
shown, the end time and step and leg as well, and the dialog opened again shows them as before
without a word of damage (the file held the stored step, which the boxes had not shown).

Started on the sample whose main settings file holds the unit of currents 7 (line 3 of
"[COMMON]") and letters in the constant line 6, the routing's message line names line 3 first,
then line 6, in the file's order (it named the damaged line 6 first).

Started on the sample, whose "[HOTFOLDER]" lines are empty (the default folders under the data
root), the settings dialog shows the default folders; the Drogue folder set there and applied,
and the quit, store that folder and leave the other three lines empty (the quit filled them with
the default folders, which the user never chose).

Started on the sample whose chart settings file ends right behind "[ROUTING]" and its line end,
the routing's message line names the file as cut off behind the header and says that the file is
kept; after the quit the file is byte for byte what it was (nothing was said, and the quit wrote
the routing section's defaults and every section behind it).

Started on the sample whose main settings file is empty (0 bytes), the routing's message line
names the file as empty and says that it is kept; after the quit it is still empty (the quit
filled it with defaults, today's date and the hot folders among them).

Started on the sample whose chart settings file is cut off inside line 20 of "[MAP]", a pan of the
chart and the quit store the new centre in lines 2 and 3 and leave the rest as it stands: the
other lines of "[MAP]" as stored, the cut line last without its line end, no section behind it;
the next start names the cut again (the quit wrote the cut line and the lines the cut lost as the
window showed them, and the next start read the file as whole).

Started on the sample whose chart settings file lost its "[ROUTING]" section, the routing's message
line names the section as missing and its settings as the defaults; after the quit the file is
byte for byte what it was (nothing was said, and the quit wrote the section's defaults, a wind
from 45 degrees where the sample holds 270). The same for the main settings file without its
"[ANALYTICS]" section.

Started on the sample whose chart settings file is cut off inside line 2 of "[MAP]" (the centre's
longitude), and on one that ends right behind "[MAP]", a pan of the chart and the quit store the
new centre in lines 2 and 3 and nothing behind them: line 1 as stored (written with the zoom in
use where the file never held it), no line of "[MAP]" past 3, no section behind it, the last line
ended; the next start names nothing of the file, and its quit leaves the file as it stands (the
quit wrote "[MAP]" whole with the window's defaults, which the next start read as the user's, and
an empty "[ROUTING]" header the next start named as the cut; later, every start said that the
file ends behind line 3 of "[MAP]").

Started on the sample whose chart settings file is empty (0 bytes), the routing's message line
names the file as empty; "In" and the quit store "[MAP]" with the zoom shown and nothing else, its
line ended. The next start shows that zoom and names nothing of the file, and its quit leaves the
file byte for byte (every start after the zoom said that the file ends behind line 1 of "[MAP]",
of a file the program itself had written).

Started on the sample whose chart settings file is run together on one line, a pan and the quit
keep that line as it stands and store behind it a "[MAP]" of the three lines the pan wrote, and the
next start names the one line as before and nothing else (the quit wrote "[MAP]" whole with the
window's defaults, which the next start read as the user's).

Started on the sample with its GRIB wind applied and the time 17:00 typed (the file holds 14:00),
opening the settings dialog and closing it, and then applying the settings, leave the time shown
and the wind read out at the chart's centre as they were at 17:00, and "All legs" then routes from
17:00:00 (the dialog read the file's time into the program: the window went on showing 17:00
while it read out the wind of 14:00 and routed from 14:00:00).

Usage: GybelineSettingsEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN, Session  # noqa: E402
from GybelineResultsTest import rows_of  # noqa: E402
from GybelineWindowTest import ROUTING_S, expand, type_start_time  # noqa: E402

SETTINGS = "GybelineDefault.ini"
CHART_SETTINGS = os.path.join("Maps", "Havnholm.mst")
UNKNOWN_UNIT = "7"
NO_TIME_OF_DAY = "25:00:00"
CUT_TIME = "11:00:"  # a line cut within its time
CUT_SHORT = "11:0"  # the file's last line, without its line end
DEFAULT_FROM = "11:00"
LETTER_ANGLE = "4x"
LETTER_MARKS = "011x08009"  # the triangle's mark numbers, three digits each
TRIANGLE = 5  # the course choice
FAR_ZOOM = "1000000000000000"  # millionths: a zoom of 1000000000
STRIP_FROM = ("Label_StripWindTimeFromValue", "Text")
ROUTING_LINE = "Edit_Routing"
# Pixels of the routing line that differ between its start and its end shown: far more than the
# caret, which moves with them.
TEXT_MOVED = 100


def section(text, name):
    """(start, end) of the body lines of section name in the lines of text."""
    lines = text.split("\n")
    start = lines.index("[%s]" % name) + 1
    end = next((i for i in range(start, len(lines)) if lines[i].startswith("[")), len(lines))
    return lines, start, end


def set_line(path, name, line, value):
    """Line (counted from 1) of section name of the file at path set to value; gives the old."""
    lines, start, _ = section(open(path, encoding="utf-8").read(), name)
    old = lines[start + line - 1]
    lines[start + line - 1] = value
    open(path, "w", encoding="utf-8").write("\n".join(lines))
    return old


def line_of(path, name, line):
    lines, start, _ = section(open(path, encoding="utf-8").read(), name)
    return lines[start + line - 1]


def damage_main(root):
    settings = os.path.join(root, SETTINGS)
    set_line(settings, "COMMON", 3, UNKNOWN_UNIT)
    set_line(settings, "ANALYTICS", 1, "-1")  # the wind strip chart shown
    set_line(settings, "ANALYTICS", 13, NO_TIME_OF_DAY)


def main_settings(program, window, work, root):
    s = Session(program, window, work, "settings")
    said = program.wait_message(MAIN, "Edit_Routing", "the damaged main settings said",
                                lambda text: "[COMMON] line 3 (IndexUnit)" in text
                                and "StripWindFrom" in text, timeout=xsession.JOB_S)
    print("said:", said)
    assert "'%s' is no time of day" % NO_TIME_OF_DAY in said, said
    strip_from = program.values(MAIN).get(STRIP_FROM)
    assert strip_from == DEFAULT_FROM, "the wind strip chart's window starts at %s" % strip_from
    s.shot("main")
    read_routing_line(program, window, s, said)
    dialog, stem = s.by_menu("MenuItem_Settings", "MenuItem_SettingsData", "Settings Gybeline",
                             "ComboBox_Units")
    unit = s.values(stem, "ComboBox_Units").get("Text")
    assert unit == "kts", "the settings dialog shows the unit %r" % unit
    message = program.wait_message(stem, "Edit_Message", "the dialog naming the unit's line",
                                   lambda text: "line 3 (IndexUnit): 7 is no choice" in text)
    print("the dialog says:", message)
    s.shot("dialog", dialog)
    program.click_control(dialog, stem, "Button_Apply")
    s.close(dialog, stem)


def read_routing_line(program, window, s, said):
    """The message said, wider than the routing line, read to its end as a user does: a click in
    the line and End, then Home; the line reports the first character it shows while it is
    scrolled. Typing into it then changes no message (the typed text replaced it)."""
    line = program.control(MAIN, ROUTING_LINE)
    shown = s.values(MAIN, ROUTING_LINE)
    assert shown.get("Text") == said and "ShownFrom" not in shown, shown
    s.shot("routing-front")
    program.click_control(window, MAIN, ROUTING_LINE)
    program.keys(window, "End")
    end = s.shot("routing-end")
    shown = s.values(MAIN, ROUTING_LINE)
    assert shown.get("Text") == said, "the message left its line while it was read: %s" % shown
    first = int(shown.get("ShownFrom", "0"))
    print("End shows the message from character %d: ...%s" % (first, said[first:]))
    assert first > 0, "End left the message's front in view: %s" % shown
    program.keys(window, "Home")
    home = s.shot("routing-home")
    shown = s.values(MAIN, ROUTING_LINE)
    assert "ShownFrom" not in shown, "Home left the message scrolled: %s" % shown
    moved = xsession.differing_pixels(home[2], end[2], line)
    print("pixels of the line that End and Home change:", moved)
    assert moved > TEXT_MOVED, "End and Home show the line alike (%d pixels differ)" % moved
    # The line is the program's: typing in it changes no message (a key is an action in the
    # window, so the message may be cleared by now).
    program.type_text(window, "abc")
    program.keys(window, "BackSpace")
    shown = s.values(MAIN, ROUTING_LINE).get("Text")
    assert shown in (said, ""), "typing in the routing line made its message %r" % shown


def settings_section(root, name, path=SETTINGS):
    lines, start, end = section(open(os.path.join(root, path), encoding="utf-8").read(), name)
    return lines[start:end]


def check_main_stored(root, analytics):
    settings = os.path.join(root, SETTINGS)
    stored = (line_of(settings, "COMMON", 3), line_of(settings, "ANALYTICS", 13))
    print("stored unit and window start:", stored)
    assert stored == (UNKNOWN_UNIT, NO_TIME_OF_DAY), "the quit stored %s" % (stored,)
    assert settings_section(root, "ANALYTICS") == analytics, "the quit rewrote the strip charts"


def damage_chart(line, value):
    def damage(root):
        set_line(os.path.join(root, CHART_SETTINGS), *line, value)
    return damage


def said_on(program, sample, work, name, damage, expected):
    """The program run on the sample that damage(data root) damaged, until the routing's message
    line says expected; gives the data root and what damage gave."""
    kept = []

    def act(p, window, root):
        said = p.wait_message(MAIN, "Edit_Routing", "the damaged settings said",
                              lambda text: expected in text, timeout=xsession.JOB_S)
        print("said:", said)
        open(os.path.join(work, name, "said.txt"), "w", encoding="utf-8").write(said)
        Session(p, window, work, "settings").shot(name)
    xsession.run_on_sample(program, sample, os.path.join(work, name),
                           lambda root: kept.append((root, damage(root))), act)
    return kept[0]


def cut_main(root):
    """The main settings file cut off inside the wind strip chart's window start."""
    path = os.path.join(root, SETTINGS)
    lines, start, _ = section(open(path, encoding="utf-8").read(), "ANALYTICS")
    open(path, "w", encoding="utf-8").write("\n".join(lines[:start + 12]) + "\n" + CUT_SHORT)


def one_line_main(root):
    path = os.path.join(root, SETTINGS)
    text = open(path, encoding="utf-8").read()
    open(path, "w", encoding="utf-8").write(text.replace("\n", " ").rstrip() + "\n")
    return text


def one_line_chart(root):
    """The chart settings file without its line breaks; gives its bytes."""
    path = os.path.join(root, CHART_SETTINGS)
    data = open(path, "rb").read().replace(b"\n", b"")
    open(path, "wb").write(data)
    return data


CUT_SPEED = "1200"  # the front of the first boat's true-wind speed, 12000000


def cut_chart_routing(root):
    """The chart settings file cut off inside line 4 of "[ROUTING]"; gives its bytes."""
    path = os.path.join(root, CHART_SETTINGS)
    lines, start, _ = section(open(path, encoding="utf-8").read(), "ROUTING")
    assert lines[start + 3].startswith(CUT_SPEED), lines[start + 3]
    data = ("\n".join(lines[:start + 3]) + "\n" + CUT_SPEED).encode("utf-8")
    open(path, "wb").write(data)
    return data


def cut_chart_behind_routing(root):
    """The chart settings file cut off right behind "[ROUTING]" and its line end; gives its
    bytes and the header's line."""
    path = os.path.join(root, CHART_SETTINGS)
    lines, start, _ = section(open(path, encoding="utf-8").read(), "ROUTING")
    data = ("\n".join(lines[:start]) + "\n").encode("utf-8")
    open(path, "wb").write(data)
    return data, start


def empty_main(root):
    open(os.path.join(root, SETTINGS), "wb").close()


MAP_CUT_LINE = 20  # MapZoomSpeedIndex


def cut_chart_map(root):
    """The chart settings file cut off inside line 20 of "[MAP]", behind its first character;
    gives its bytes."""
    path = os.path.join(root, CHART_SETTINGS)
    lines, start, _ = section(open(path, encoding="utf-8").read(), "MAP")
    cut = start + MAP_CUT_LINE - 1
    data = ("\n".join(lines[:cut]) + "\n" + lines[cut][:1]).encode("utf-8")
    open(path, "wb").write(data)
    return data


def pan_chart(program, window, work, _root, expected):
    s = Session(program, window, work, "settings")
    said = program.wait_message(MAIN, ROUTING_LINE, "the cut map section said",
                                lambda text: expected in text, timeout=xsession.JOB_S)
    print("said:", said)
    x, y = xsession.centre(program.control(MAIN, "Image_Map"))
    s.shot("mapcut")
    program.drag(window, (x, y), (x - 80, y - 50))
    s.shot("mapcut-panned")


def drop_section(path, name):
    """The file at path without "[name]" and its body; gives its bytes."""
    lines, start, end = section(open(path, encoding="utf-8").read(), name)
    data = "\n".join(lines[:start - 1] + lines[end:]).encode("utf-8")
    open(path, "wb").write(data)
    return data


def cut_chart_map_at(line, keep):
    """The damage that cuts the chart settings file off inside line (from 1) of "[MAP]" behind
    keep characters of it (line 0: right behind the header and its line end); gives its bytes."""
    def cut(root):
        path = os.path.join(root, CHART_SETTINGS)
        lines, start, _ = section(open(path, encoding="utf-8").read(), "MAP")
        kept = "\n".join(lines[:start + max(line - 1, 0)]) + "\n"
        data = (kept + lines[start + line - 1][:keep] if line else kept).encode("utf-8")
        open(path, "wb").write(data)
        return data
    return cut


def map_lines(root):
    """The lines of "[MAP]" of the chart settings file, without the empty text behind the line end
    of the file's last line."""
    body = settings_section(root, "MAP", CHART_SETTINGS)
    return body[:-1] if body and body[-1] == "" else body


def panned_map(program, sample, work, name, damage, expected):
    """The program run on the sample that damage(data root) damaged until the routing's message
    line says expected, the chart panned and the program quit; gives the data root, the bytes
    damage gave and those the quit left."""
    roots = []
    print("interaction:", name, flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, name),
                           lambda root: roots.append((root, damage(root))),
                           lambda p, window, root: pan_chart(p, window, work, root, expected))
    root, data = roots[0]
    after = open(os.path.join(root, CHART_SETTINGS), "rb").read()
    print("after the pan and the quit the chart settings end in", repr(after[-80:]))
    return root, data, after


def check_kept(root, data):
    after = open(os.path.join(root, CHART_SETTINGS), "rb").read()
    print("after the quit the chart settings end in", repr(after[-40:]))
    assert after == data, "the quit changed the chart settings it could not read whole"


def drop_first_header(root):
    """The main settings file without its first line, "[COMMON]"; gives the text written."""
    path = os.path.join(root, SETTINGS)
    text = open(path, encoding="utf-8").read().split("\n", 1)[1]
    open(path, "w", encoding="utf-8").write(text)
    return text


SECOND_GRIB = "[GRIB]\n256\n"


def grib_twice(root):
    """The main settings file with "[GRIB]" a second time at its end; gives its header's line."""
    path = os.path.join(root, SETTINGS)
    text = open(path, encoding="utf-8").read()
    open(path, "w", encoding="utf-8").write(text + SECOND_GRIB)
    return text.count("\n") + 1


def choose_damaged_triangle(program, window, work, _root):
    s = Session(program, window, work, "settings")
    s.main_button("Expander_Course", "ComboBox_Course")
    program.click_control(window, MAIN, "ComboBox_Course")
    program.click_control(window, MAIN, "ComboBox_Course.%d" % TRIANGLE)
    said = program.wait_message(MAIN, "Edit_Routing", "the damaged triangle said",
                                lambda text: "Havnholm.mst [TRIANGLE] line 2 (WayPoints)" in text,
                                timeout=xsession.JOB_S)
    print("said:", said)
    s.shot("triangle")


def print_manager_step(root):
    """The print manager's file with the series step -1, its other lines as the dialog saves."""
    open(os.path.join(root, "PrintManager.ini"), "w", encoding="utf-8").write(
        "[SETTINGS]\n15.06.2024\n12:00:00\n12:00:00\n14:00:00\n-1\n"
        "0\n-1\n0\n-1\n0\n-1\n-1\n0\n0\n")


PRINT_MANAGER_CUT = ("[SETTINGS]\n15.06.2024\n%s\n12:00:00\n14:00:00\n1\n"
                     "0\n-1\n0\n-1\n0\n-1\n-1\n0\n0\n" % CUT_TIME)


def print_manager_cut_time(root):
    open(os.path.join(root, "PrintManager.ini"), "w", encoding="utf-8").write(PRINT_MANAGER_CUT)


def print_manager_close(program, window, work, root):
    s = Session(program, window, work, "settings")
    dialog, stem = s.by_menu("MenuItem_Printing", "MenuItem_PrintManager", "Print manager",
                             "CornerButton_Print")
    said = program.wait_message(stem, "Edit_Message", "the print manager naming the cut time",
                                lambda text: "line 2 (TimeSingleLOC): '%s'" % CUT_TIME in text)
    print("the print manager says:", said)
    print("its single time shows:", s.values(stem, "TimeEdit_SingleTime").get("Text"))
    s.shot("print-manager-cut", dialog)
    s.close(dialog, stem)
    stored = open(os.path.join(root, "PrintManager.ini"), encoding="utf-8").read()
    print("after Close the file holds:", repr(stored))
    assert stored == PRINT_MANAGER_CUT, "Close rewrote the print manager's file"


def print_manager(program, window, work, _root):
    s = Session(program, window, work, "settings")
    dialog, stem = s.by_menu("MenuItem_Printing", "MenuItem_PrintManager", "Print manager",
                             "CornerButton_Print")
    said = program.wait_message(stem, "Edit_Message", "the print manager naming the step's line",
                                lambda text: "line 5 (Interval): -1 is no choice" in text)
    print("the print manager says:", said)
    step = s.values(stem, "ComboBox_TimeInterval").get("Text")
    assert step == "60 min", "the print manager shows the step %r" % step
    s.shot("print-manager", dialog)
    s.close(dialog, stem)


PRINT_MANAGER_END = ("[SETTINGS]\n15.06.2024\n12:00:00\n12:00:00\n1x:00:00\n1\n"
                     "-1\n0\n0\n-1\n0\n-1\n-1\n0\n0\n")
SERIES_STEP = "30 min"  # line 5 of PRINT_MANAGER_END


def print_manager_end(root):
    open(os.path.join(root, "PrintManager.ini"), "w", encoding="utf-8").write(PRINT_MANAGER_END)


def print_manager_shows(s, stem):
    """What the print manager's boxes of the series and the choices show."""
    checked = lambda name: s.values(stem, name).get("IsChecked") == "1"  # noqa: E731
    return {"end": s.values(stem, "TimeEdit_TimeSeriesTo").get("Text"),
            "step": s.values(stem, "ComboBox_TimeInterval").get("Text"),
            "series": checked("RadioButton_TimeSeries"),
            "legs": [name for name in ("RadioButton_PrintBeatRun", "RadioButton_PrintAllLegs",
                                       "RadioButton_PrintSingleLeg") if checked(name)]}


def print_manager_change(program, window, work, root):
    s = Session(program, window, work, "settings")
    dialog, stem = s.by_menu("MenuItem_Printing", "MenuItem_PrintManager", "Print manager",
                             "CornerButton_Print")
    said = program.wait_message(stem, "Edit_Message", "the print manager naming the series end",
                                lambda text: "line 4 (TimeEndLOC): '1x:00:00'" in text)
    print("the print manager says:", said)
    assert "the line takes its default" in said, said
    shown = print_manager_shows(s, stem)
    print("it shows:", shown)
    s.shot("print-manager-end", dialog)
    assert shown["step"] == SERIES_STEP, "the step behind the damaged line shows %r" % shown["step"]
    assert shown["legs"] == ["RadioButton_PrintSingleLeg"], "the legs shown: %s" % shown["legs"]
    program.click_control(dialog, stem, "RadioButton_TimeSeries")
    messages = program.message_count(stem, "Edit_Message")
    s.close(dialog, stem)
    stored = open(os.path.join(root, "PrintManager.ini"), encoding="utf-8").read().split("\n")
    print("after Close the file holds:", stored)
    # The end time was not touched: its stored line stays until the user sets one.
    assert stored[4] == "1x:00:00", "the untouched end time was stored as %r" % stored[4]
    assert stored[5] == "1" and stored[6:11] == ["0", "-1", "0", "-1", "0"], stored

    dialog, stem = s.by_menu("MenuItem_Printing", "MenuItem_PrintManager", "Print manager",
                             "CornerButton_Print")
    said = program.wait_message(stem, "Edit_Message", "the print manager naming the end again",
                                lambda text: "line 4 (TimeEndLOC): '1x:00:00'" in text,
                                after=messages)
    again = print_manager_shows(s, stem)
    print("opened again it shows:", again, "and says:", said)
    s.shot("print-manager-again", dialog)
    # The end shown is the default, which follows the clock: compared apart from it.
    assert dict(again, end=None) == dict(shown, series=True, end=None), \
        "opened again it shows %s" % again
    s.close(dialog, stem)


def damage_common_order(root):
    settings = os.path.join(root, SETTINGS)
    set_line(settings, "COMMON", 3, UNKNOWN_UNIT)
    set_line(settings, "COMMON", 6, "x")


def hot_folders(program, window, work, root):
    s = Session(program, window, work, "settings")
    dialog, stem = s.by_menu("MenuItem_Settings", "MenuItem_SettingsData", "Settings Gybeline",
                             "Edit_Drogue")
    shown = s.values(stem, "Edit_Rivulet").get("Text")
    print("the Rivulet folder shown:", shown)
    assert os.path.realpath(shown) == os.path.realpath(os.path.join(root, "Rivulet")), shown
    drogue = os.path.join(root, "MyDrogue")
    program.replace_text(dialog, stem, "Edit_Drogue", drogue)
    s.shot("hot-folders", dialog)
    program.click_control(dialog, stem, "Button_Apply")
    s.close(dialog, stem)


def sections_missing_and_cut(program, sample, work, step):
    """A section missing from a file read whole, a pan where the chart settings are cut in front
    of the lines it writes, and a pan where they are run together on one line."""
    for name, path, missing in (("norouting", CHART_SETTINGS, "ROUTING"),
                                ("noanalytics", SETTINGS, "ANALYTICS")):
        root, data = step(name, lambda root: drop_section(os.path.join(root, path), missing),
                          "%s has no section '[%s]': its settings take their defaults, and a save "
                          "leaves it out until one of them is changed"
                          % (os.path.basename(path), missing))
        after = open(os.path.join(root, path), "rb").read()
        print("after the quit %s holds %d bytes, %d before" % (path, len(after), len(data)))
        assert after == data, "the quit wrote into %s without a change" % path

    for name, line, keep, said in (("mapcutcentre", 2, 2, "Havnholm.mst [MAP] line 2"),
                                   ("mapcutbehind", 0, 0, "the file is cut off behind '[MAP]'")):
        root, data, after = panned_map(program, sample, work, name, cut_chart_map_at(line, keep),
                                       said)
        text = after.decode("utf-8")
        body = map_lines(root)
        stored = section(data.decode("utf-8"), "MAP")[0]
        print("[MAP] after the pan holds", body)
        assert text.endswith("\n") and text.split("\n")[-2] == body[2], \
            "the file does not end with the pan's latitude"
        assert len(body) == 3 and "[ROUTING]" not in text, "the quit wrote what the cut took"
        assert text.startswith(data.decode("utf-8").split("[MAP]")[0] + "[MAP]\n"), \
            "the quit changed what stands in front of [MAP]"
        if line > 1:
            assert body[0] == stored[stored.index("[MAP]") + 1], "the stored zoom was rewritten"
        check_kept(quiet_on(program, sample, work, name + "again", after), after)

    root, data, after = panned_map(program, sample, work, "onelinepan", one_line_chart,
                                   "Havnholm.mst line 1: '[COURSE]' is no section header")
    text = after.decode("utf-8")
    print("after the pan the file holds %d lines behind the one line" % (text.count("\n") - 1))
    assert text.startswith(data.decode("utf-8") + "\n[MAP]\n"), "the quit changed the one line"
    assert len(map_lines(root)) == 3, "the quit wrote [MAP] whole with the window's defaults"
    restarted, _ = step("onelinepanagain",
                        lambda root: open(os.path.join(root, CHART_SETTINGS), "wb").write(after),
                        "Havnholm.mst line 1: '[COURSE]' is no section header")
    said = open(os.path.join(work, "onelinepanagain", "said.txt"), encoding="utf-8").read()
    assert " - " not in said and "cut off" not in said, "the start named more: %s" % said
    check_kept(restarted, after)


def quiet_on(program, sample, work, name, data, check=None):
    """The program run on the sample whose chart settings file holds data, which a save of its own
    wrote: once the start has ended (the program idle), the routing's message line has named
    nothing of the file, and check(program), when given, checks what the window shows. Gives the
    data root."""
    roots = []

    def act(p, window, root):
        p.wait_idle(what="the start to end")
        said = list(p.messages(MAIN, ROUTING_LINE)[0].values())
        print("the start said:", said)
        Session(p, window, work, "settings").shot(name)
        assert not any(os.path.basename(CHART_SETTINGS) in text for text in said), \
            "the start named the file the program wrote: %s" % said
        if check:
            check(p)
    print("interaction:", name, flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, name),
                           lambda root: (roots.append(root), open(
                               os.path.join(root, CHART_SETTINGS), "wb").write(data)), act)
    return roots[0]


def zoom_in_emptied(program, window, work, shown):
    s = Session(program, window, work, "settings")
    said = program.wait_message(MAIN, ROUTING_LINE, "the emptied chart settings said",
                                lambda text: "Havnholm.mst is empty" in text,
                                timeout=xsession.JOB_S)
    print("said:", said)
    s.shot("emptied")
    program.click_control(window, MAIN, "Button_ZoomIn")
    shown["zoom"] = float(program.values(MAIN)[("Image_Map", "Zoom")])
    s.shot("emptied-zoomed")


def emptied_chart_zoomed(program, sample, work):
    """An emptied chart settings file, "In" and the quit; then a start on what the quit wrote."""
    print("interaction: emptiedzoom", flush=True)
    roots, shown = [], {}
    xsession.run_on_sample(program, sample, os.path.join(work, "emptiedzoom"),
                           lambda root: (roots.append(root), open(
                               os.path.join(root, CHART_SETTINGS), "wb").close()),
                           lambda p, window, root: zoom_in_emptied(p, window, work, shown))
    written = open(os.path.join(roots[0], CHART_SETTINGS), "rb").read()
    print("after In and the quit the chart settings hold %r (zoom %s)" % (written, shown["zoom"]))
    assert written == b"[MAP]\n%d\n" % round(shown["zoom"] * 1e6), \
        "the quit wrote %r for the zoom %s" % (written, shown["zoom"])

    def same_zoom(p):
        zoom = float(p.values(MAIN)[("Image_Map", "Zoom")])
        print("the next start shows the zoom", zoom)
        assert abs(zoom - shown["zoom"]) < 1e-6, "the next start shows the zoom %s" % zoom
    check_kept(quiet_on(program, sample, work, "emptiedzoomagain", written, same_zoom), written)


SAMPLE_GRIB_WIND = "Havnholm_20240615.grb"
TYPED_TIME = "1700"  # the sample's settings file holds 14:00


def wind_read_out(program, window):
    """The wind panel's read-out once the pointer has come to rest at the chart's centre."""
    expand(program, window, "Expander_Wind", "Label_Wind")
    left, top, right, bottom = program.control(MAIN, "Image_Map")[:4]
    x, y = (left + right) / 2, (top + bottom) / 2
    program.move(window, x + 40, y)
    program.move(window, x, y)  # a move of its own: the read-out follows the pointer's moves
    return program.values(MAIN)[("Label_Wind", "Text")]


def routed_from(s):
    """"All legs" pressed: the start of the routing results."""
    s.p.click_control(s.window, MAIN, "SpeedButton_CloseAll")
    expand(s.p, s.window, "Expander_Start", "TimeEdit_TimeLocal")
    mark = s.p.message_count(MAIN, "Edit_Routing")
    s.p.click_control(s.window, MAIN, "Button_RoutingAll", timeout=ROUTING_S)
    s.p.wait_message(MAIN, "Edit_Routing", "the routing of all legs", None, mark,
                     timeout=ROUTING_S)
    return rows_of(s.p.values(MAIN), "ListView_Routing").get(("Results", "Start"))


def shown_after(s, press, name):
    """The settings dialog opened, press pressed (when given) and closed: the time box, the
    chart's header, the wind read out and the start of "All legs" then."""
    dialog, stem = s.by_menu("MenuItem_Settings", "MenuItem_SettingsData", "Settings Gybeline",
                             "ComboBox_Units")
    if press:
        s.p.click_control(dialog, stem, press, timeout=JOB_S)
    s.close(dialog, stem)
    read_out = wind_read_out(s.p, s.window)
    values = s.p.values(MAIN)
    s.shot("time-kept-" + name)
    start = routed_from(s)
    s.shot("time-kept-%s-routed" % name)
    shown = (values[("TimeEdit_TimeLocal", "Text")], values[("Expander_Map", "Text")], read_out,
             start)
    print("settings %s: the time box %s, the header %r, the wind %r, all legs from %r"
          % ((name,) + shown))
    return shown


def typed_over_grib(s, applied=lambda: None):
    """The sample's GRIB wind applied (applied() called once its Apply has ended), then 17:00
    typed in the time box: the wind read out at the stored 14:00 and at 17:00, which differ."""
    program, window = s.p, s.window
    dialog, stem = s.by_button("Expander_Wind", "SpeedButton_GRIBWind", "GRIB wind",
                               "Button_Apply")
    program.click_row(dialog, stem, "ListBox_List", SAMPLE_GRIB_WIND, timeout=JOB_S)
    program.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
    applied()
    s.close(dialog, stem)
    stored = wind_read_out(program, window)
    program.click_control(window, MAIN, "SpeedButton_CloseAll")
    expand(program, window, "Expander_Start", "TimeEdit_TimeLocal")
    type_start_time(program, window, TYPED_TIME)
    typed = wind_read_out(program, window)
    s.shot("time-typed")
    print("the wind read out at 14:00: %r, at 17:00: %r" % (stored, typed))
    assert typed != stored, "the sample's GRIB wind reads out %r at 14:00 and 17:00" % typed
    return stored, typed


def shown_time_kept(program, window, work, _root):
    s = Session(program, window, work, "settings")
    stored, typed = typed_over_grib(s)
    shown = {name: shown_after(s, press, name)
             for press, name in ((None, "closed"), ("Button_Apply", "applied"))}
    for name, (box, header, read_out, start) in shown.items():
        assert box == "17:00" and "17:00:00" in header, (name, box, header)
        assert read_out == typed, "settings %s, the wind read out is %r" % (name, read_out)
        assert start and "17:00:00" in start, "settings %s, all legs routed from %r" % (name, start)


def main(program, sample, work):
    print("interaction: a unit of currents and a strip window past their range", flush=True)
    roots = []
    xsession.run_on_sample(program, sample, os.path.join(work, "main"),
                           lambda root: (damage_main(root), roots.append(
                               (root, settings_section(root, "ANALYTICS")))),
                           lambda p, window, root: main_settings(p, window, work, root))
    check_main_stored(*roots[0])

    def step(name, damage, expected):
        print("interaction:", name, flush=True)
        return said_on(program, sample, work, name, damage, expected)

    def damaged_routing(root):
        damage_chart(("ROUTING", 5), LETTER_ANGLE)(root)
        return settings_section(root, "ROUTING", CHART_SETTINGS)
    root, routing = step("angle", damaged_routing,
                         "Havnholm.mst [ROUTING] line 5 (TrueWindAngle): '%s'" % LETTER_ANGLE)
    after = settings_section(root, "ROUTING", CHART_SETTINGS)
    print("the quit left the routing section's line 5 as", repr(after[4]))
    assert after == routing, "the quit rewrote the damaged routing section"
    step("cutoff", cut_main, "GybelineDefault.ini [ANALYTICS] line 13 (StripWindFrom): the file "
         "is cut off inside this line")
    root, text = step("oneline", one_line_main, "GybelineDefault.ini line 1: '[COMMON]' is no "
                      "section header of a line of its own")
    after = open(os.path.join(root, SETTINGS), encoding="utf-8").read()
    assert after == text.replace("\n", " ").rstrip() + "\n", "the quit changed the one-line file"
    kept = ", and a save keeps the file as it stands until a setting is changed"
    check_kept(*step("chartoneline", one_line_chart,
                     "Havnholm.mst line 1: '[COURSE]' is no section header of a line of its own; "
                     "what stands on its line is not read, the window shows defaults in its place"
                     + kept))
    check_kept(*step("chartcut", cut_chart_routing,
                     "Havnholm.mst [ROUTING] line 4 (TrueWindSpeed): the file is cut off inside "
                     "this line; the section keeps its defaults from there on; the window shows "
                     "defaults for what the file no longer holds" + kept))
    root, text = step("noheader", drop_first_header, "GybelineDefault.ini lines 1 to 9 stand "
                      "before any section header and are not read")
    after = open(os.path.join(root, SETTINGS), encoding="utf-8").read()
    assert after.startswith(text.split("[", 1)[0]), "the quit dropped the lines before any header"
    first = len(open(os.path.join(sample, SETTINGS), encoding="utf-8").read().split("\n"))
    root, header = step("twice", grib_twice, "GybelineDefault.ini lines %d to %d: '[GRIB]' is "
                        "given a second time and is not read" % (first, first + 1))
    after = open(os.path.join(root, SETTINGS), encoding="utf-8").read()
    assert header == first, "the second GRIB section begins on line %d" % header
    assert after.endswith("\n" + SECOND_GRIB), "the quit dropped the second GRIB section"
    print("interaction: a course chosen whose stored layout is damaged", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "triangle"),
                           damage_chart(("TRIANGLE", 2), LETTER_MARKS),
                           lambda p, window, root: choose_damaged_triangle(p, window, work, root))
    step("light", lambda root: open(os.path.join(root, "GybelineLight.ini"), "w").write(
        "[SETTINGS]\n-1\n-1\n-1\n-1\n-1\n0x\n"),
         "GybelineLight.ini [SETTINGS] line 6 (GRIBWind): '0x'")
    print("interaction: a print manager's series step below its choices", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "printstep"), print_manager_step,
                           lambda p, window, root: print_manager(p, window, work, root))
    print("interaction: a print manager's time cut within it, closed unchanged", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "printcut"), print_manager_cut_time,
                           lambda p, window, root: print_manager_close(p, window, work, root))
    print("interaction: a print manager's series end damaged, then a choice changed", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "printend"), print_manager_end,
                           lambda p, window, root: print_manager_change(p, window, work, root))
    common = "GybelineDefault.ini [COMMON] "
    root, _ = step("order", damage_common_order, common + "line 6 (constant)")
    said = open(os.path.join(work, "order", "said.txt"), encoding="utf-8").read()
    assert said.index(common + "line 3 (IndexUnit)") < said.index(common + "line 6"), said
    print("interaction: the hot folders of empty lines, one set", flush=True)
    roots = []
    xsession.run_on_sample(program, sample, os.path.join(work, "hotfolders"), roots.append,
                           lambda p, window, root: hot_folders(p, window, work, root))
    stored = settings_section(roots[0], "HOTFOLDER")
    print("after the quit [HOTFOLDER] holds:", stored)
    assert stored[:4] == ["", os.path.join(roots[0], "MyDrogue") + "/", "", ""], stored
    step("zoom", damage_chart(("MAP", 1), FAR_ZOOM),
         "Havnholm.mst [MAP] line 1 (MapZoom): 1000000000.0 is no zoom")
    step("cut", lambda root: set_line(os.path.join(root, SETTINGS), "ANALYTICS", 15, CUT_TIME),
         "[ANALYTICS] line 15 (StripCurrentsFrom): '%s' is no time of day" % CUT_TIME)
    cut_kept = "; the window shows defaults for what the file no longer holds" + kept
    cut = []
    root, _ = step("chartcutheader", lambda root: cut.append(cut_chart_behind_routing(root)),
                   "Havnholm.mst line ")
    data, header = cut[0]
    said = open(os.path.join(work, "chartcutheader", "said.txt"), encoding="utf-8").read()
    assert ("Havnholm.mst line %d: the file is cut off behind '[ROUTING]'" % header + cut_kept
            in said), said
    check_kept(root, data)
    root, _ = step("emptymain", empty_main, "GybelineDefault.ini is empty: every setting takes "
                   "its default" + kept)
    size = os.path.getsize(os.path.join(root, SETTINGS))
    print("after the quit the main settings file holds %d bytes" % size)
    assert size == 0, "the quit filled the empty main settings file"
    map_cut = ("Havnholm.mst [MAP] line %d (MapZoomSpeedIndex): the file is cut off inside this "
               "line; the section keeps its defaults from there on" % MAP_CUT_LINE + cut_kept)
    print("interaction: a pan in a chart whose settings are cut inside the map section", flush=True)
    roots = []
    xsession.run_on_sample(program, sample, os.path.join(work, "mapcut"),
                           lambda root: roots.append((root, cut_chart_map(root))),
                           lambda p, window, root: pan_chart(p, window, work, root, map_cut))
    root, data = roots[0]
    after = open(os.path.join(root, CHART_SETTINGS), "rb").read()
    print("after the pan and the quit the chart settings end in", repr(after[-60:]))
    lines, start, end = section(data.decode("utf-8"), "MAP")
    stored, body = lines[start:end], settings_section(root, "MAP", CHART_SETTINGS)
    print("the centre was %s and is %s" % (stored[1:3], body[1:3]))
    assert after.endswith(b"\n" + data.split(b"\n")[-1]) and not after.endswith(b"\n"), \
        "the quit did not keep the cut line last"
    assert len(body) == MAP_CUT_LINE and body[1:3] != stored[1:3], body
    assert body[:1] + body[3:] == stored[:1] + stored[3:], "the quit rewrote the map section"
    assert "[ROUTING]" not in after.decode("utf-8"), "the quit wrote what the cut took"
    step("mapcutagain", lambda root: open(os.path.join(root, CHART_SETTINGS), "wb").write(after),
         map_cut)

    sections_missing_and_cut(program, sample, work, step)
    emptied_chart_zoomed(program, sample, work)
    print("interaction: the settings opened and applied after a time typed", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "shownTime"), lambda root: None,
                           lambda p, window, root: shown_time_kept(p, window, work, root))


if __name__ == "__main__":
    main(*sys.argv[1:4])
