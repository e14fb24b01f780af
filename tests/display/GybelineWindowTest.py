"""Gybeline's main window on a private X server: it opens on a copy of the sample data with its
menu bar; after "Now" the race date and start time are typed back in; a dialog opens from the
bar's drop-down menu (a day is typed into its date) and another modally from its button, a
message box of that dialog is answered by its button, a static wind typed into its dialog is
applied (its texts replaced after Ctrl+A and after a Tab), "All legs" draws the routes on the
chart, a drag on the chart moves it, a combo box entry is picked from its drop-down list, ">"
shows the second leg, the wind read-out follows the selected boat (boat 3 with a static wind of its
own), the player moves the shown time and the chart's title with it (its time to high water too), the wheel scrolls the right column down to the leader board and the left
one down to the realtime measurements, Tab and Shift+Tab move the focus down and up that column and
it scrolls to show the focused control, a dialog opens centred on the main window after the
window was made smaller and moved, and closing the main window quits the program with its
settings files written and the typed race day kept.

Usage: GybelineWindowTest.py <gybeline program> <sample data root> <work folder>"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import MAIN, STARTUP_S, centre, differing_pixels, save, wait_for  # noqa: E402

ROUTING_S = 300


def expand(program, window, expander, control):
    """Opens expander by its header unless control already shows."""
    if control not in program.layout(MAIN):
        program.click_control(window, MAIN, expander + ".Header")
    return program.control(MAIN, control)


def open_dialog(program, window, expander, button, caption, work):
    """Opens the expander holding button, presses the button: the dialog's window opens modally;
    a name typed and its Delete button ask in a message box, whose No button answers; the
    window's close button asks "Save before close?" for the name typed, as the dialog's Close
    does, and No closes it; the main window takes input once more."""
    expand(program, window, expander, button)
    program.click_control(window, MAIN, button)
    dialog = program.window(caption)
    save(program.shot(dialog), os.path.join(work, "gybeline-dialog.png"))
    answer_message_box(program, dialog, caption, work)
    program.act(lambda: program.session.close(dialog), "the dialog's close box", events=1)
    box = program.window("Confirm")
    program.click_control(box, "Form_MessageBox", "Button_No")
    wait_for("the dialog to close", lambda: program.session.window_gone(dialog), xsession.IDLE_S)


def answer_message_box(program, dialog, caption, work):
    """Delete in a data dialog asks "Delete ...?" in a real message box; its No button answers it
    and the dialog takes input again."""
    stem = program.find_layout(caption, "Button_Delete")
    program.click_control(dialog, stem, "Edit_Name")
    program.type_text(dialog, "Probe")
    name = program.values(stem)[("Edit_Name", "Text")]
    assert name.endswith("PROBE"), "the name's key filter took: " + name  # names are upper case
    program.click_control(dialog, stem, "Button_Delete")
    box = program.window("Confirm")
    program.control("Form_MessageBox", "Button_Yes")
    save(program.shot(box), os.path.join(work, "gybeline-message-box.png"))
    program.click_control(box, "Form_MessageBox", "Button_No")
    wait_for("the message box to close", lambda: program.session.window_gone(box), xsession.IDLE_S)


def open_dialog_from_menu(program, window, menu, item, caption, work, inside=None):
    """The drawn menu bar: a click on a top item drops its list down, a click on a row opens the
    row's dialog; inside (when given) works in it; the dialog closes by its close button."""
    rows = program.drop_menu(window, MAIN, menu, item)
    save(program.shot(window), os.path.join(work, "gybeline-menu.png"))
    program.click(window, *centre(rows[item]), what="the menu item " + item)
    dialog = program.window(caption)
    assert item not in program.layout(MAIN), "the menu stayed open"
    save(program.shot(dialog), os.path.join(work, "gybeline-menu-dialog.png"))
    if inside:
        inside(program, dialog, caption, work)
    program.close(dialog)


def pick_combo_entry(program, window, chart, expander, combo, row, work):
    """A click on a combo box drops its list of entries down over the form; a click on an entry
    picks it and closes the list (the routes' boats are drawn in the picked size)."""
    expand(program, window, expander, combo)
    before = program.shot(window)
    program.click_control(window, MAIN, combo)
    entry = "%s.%d" % (combo, row)
    rows = program.layout(MAIN)
    assert entry in rows, "the list of %s did not drop down" % combo
    save(program.shot(window), os.path.join(work, "gybeline-combo-list.png"))
    program.click(window, *centre(rows[entry]), what="the entry " + entry)
    assert entry not in program.layout(MAIN), "the list stayed open"
    assert program.values(MAIN)[(combo, "ItemIndex")] == str(row)
    picked = program.shot(window)
    assert differing_pixels(before[2], picked[2], chart) > 50, "the boats kept their size"
    save(picked, os.path.join(work, "gybeline-combo-picked.png"))


def type_dialog_date(program, dialog, caption, work):
    """The start time dialog's local date takes a typed day: the day's field shows it (closing the
    dialog without Apply discards it)."""
    stem = program.find_layout(caption, "DateEdit_DateLocal")
    program.click_control(dialog, stem, "DateEdit_DateLocal.d")
    program.type_text(dialog, "17")
    shown = program.values(stem)[("DateEdit_DateLocal", "Text")]
    assert shown.startswith("17."), "the typed day is not shown: " + shown
    save(program.shot(dialog), os.path.join(work, "gybeline-dialog-date-typed.png"))


def apply_static_wind(program, window, speed, angle, work, shot="gybeline-static-wind"):
    """The static wind dialog: Ctrl+A selects the speed's whole text and typing replaces it; Tab
    moves to the angle and selects its text, which typing replaces too; applied, closed."""
    program.click_control(window, MAIN, "SpeedButton_TrueWind")
    dialog = program.window("Static wind")
    stem = program.find_layout("Static wind", "Button_Apply")
    program.click_control(dialog, stem, "Edit_TrueWindSpeed")
    program.keys(dialog, "ctrl+a")
    program.type_text(dialog, speed + "x")  # the key filter drops the letter
    program.keys(dialog, "Tab")
    program.type_text(dialog, angle)
    values = program.values(stem)
    assert values[("Edit_TrueWindSpeed", "Text")] == speed, values
    assert angle in [value for (name, prop), value in values.items() if prop == "Text"], values
    save(program.shot(dialog), os.path.join(work, shot + "-typed.png"))
    program.click_control(dialog, stem, "Button_Apply")
    save(program.shot(dialog), os.path.join(work, shot + ".png"))
    program.click_control(dialog, stem, "Button_Close")
    wait_for("the static wind dialog to close", lambda: program.session.window_gone(dialog), xsession.IDLE_S)


def type_race_day(program, window, date, start, work):
    """"Now" moves the shown time to the computer's day, a year without tide tables; the race date
    typed into the date edit field by field and the start time typed into the time edit (applied
    by its button) bring the race day back."""
    program.click_control(window, MAIN, "Button_TimeNow")
    save(program.shot(window), os.path.join(work, "gybeline-now.png"))
    program.click_control(window, MAIN, "DateEdit_DateLocal.d")
    program.type_text(window, date)
    type_start_time(program, window, start)
    shown = program.values(MAIN)[("DateEdit_DateLocal", "Text")]
    assert shown == "%s.%s.%s" % (date[:2], date[2:4], date[4:]), shown
    save(program.shot(window), os.path.join(work, "gybeline-race-day-typed.png"))


def type_start_time(program, window, start):
    """The start time typed into the time edit from its hour's field on, applied by its button."""
    program.click_control(window, MAIN, "TimeEdit_TimeLocal.h")
    program.type_text(window, start)
    program.click_control(window, MAIN, "SpeedButton_LocalTime")
    shown = program.values(MAIN)[("TimeEdit_TimeLocal", "Text")]
    assert shown == "%s:%s" % (start[:2], start[2:]), shown


def step_leg(program, window, work):
    """The leg selection's ">" moves past "Leg 1": its label changes and so does the chart's
    routing results header."""
    before = program.values(MAIN)
    program.click_control(window, MAIN, "SpeedButton_LegUp")
    after = program.values(MAIN)
    for name in ("Label_Leg", "Expander_RoutingResults"):
        assert after[(name, "Text")] != before[(name, "Text")], "%s stayed %s" % (name, after[(name, "Text")])
    save(program.shot(window), os.path.join(work, "gybeline-leg-2.png"))


def scroll_column_to(program, window, column_name, panel, work):
    """A side column scrolls by the wheel until panel, below the window's bottom at first, shows
    within the window."""
    controls = program.layout(MAIN)
    height = program.session.geometry(window)[3]
    box = controls[panel]
    column = controls[column_name]
    assert box[3] > height, "%s already shows: %s in %d" % (panel, box, height)
    x, y = column[0] + 60, column[1] + 12  # the first panel's header: no control takes the wheel
    for _ in range(40):
        program.wheel(window, x, y, -1)  # towards the user
        box = program.layout(MAIN)[panel]
        if box[3] <= height:
            break
    assert box[3] <= height, "%s stays below the window: %s" % (panel, box)
    save(program.shot(window), os.path.join(work, "gybeline-%s.png" % panel.split("_")[1].lower()))


def tab_until(program, window, key, name, shown, presses=40):
    """Presses key until the control name lies within the view (shown)."""
    for _ in range(presses):
        program.keys(window, key)
        rect = program.layout(MAIN)[name]
        if shown(rect):
            return
    raise AssertionError("%s stays out of view after %d presses of %s: %s" % (name, presses, key, rect))


def tab_through_column(program, window, work):
    """The realtime measurements' panel, opened at the foot of the scrolled-down left column,
    puts its sensor edits below the column's fold: Tab from the wind pattern's memo moves the
    focus down to them and the column scrolls to show the focused one; Shift+Tab moves the focus
    back up to the race date above the column's top, and the column scrolls back to show it."""
    column = program.control(MAIN, "VertScrollBox_Boats")
    controls = {name: expand(program, window, "Expander_Realtime", name)
                for name in ("Edit_WindSensor", "DateEdit_DateLocal")}

    def shown(rect):
        return column[1] <= rect[1] and rect[3] <= column[3]
    for name, rect in controls.items():
        assert not shown(rect), "%s already shows: %s in %s" % (name, rect, column)
    program.click_control(window, MAIN, "Memo_WindPattern")
    tab_until(program, window, "Tab", "Edit_WindSensor", shown)
    save(program.shot(window), os.path.join(work, "gybeline-tabbed-down.png"))
    tab_until(program, window, "shift+Tab", "DateEdit_DateLocal", shown)
    save(program.shot(window), os.path.join(work, "gybeline-tabbed-up.png"))


def read_out_wind(program, window, chart, boat, work):
    """The pointer over the chart reads the wind out into the wind panel's header: its text once
    the pointer has come to the chart's centre, with boat selected."""
    program.click_control(window, MAIN, "SpeedButton_Boat%d" % boat)
    x, y = centre(chart)
    program.move(window, x + 40, y)
    program.move(window, x, y)  # a move of its own: the read-out follows the pointer's moves
    save(program.shot(window), os.path.join(work, "gybeline-wind-boat%d.png" % boat))
    return program.values(MAIN)[("Label_Wind", "Text")]


def shown_boats_wind(program, window, chart, work):
    """Boat 3 gets a static wind of its own; the wind read-out shows the selected boat's wind, not
    boat 1's, and boat 1's again once boat 1 is selected."""
    first = read_out_wind(program, window, chart, 1, work)
    assert first, "no wind read out for boat 1"
    program.click_control(window, MAIN, "SpeedButton_Boat3")
    apply_static_wind(program, window, "6", "90", work, "gybeline-static-wind-boat3")
    third = read_out_wind(program, window, chart, 3, work)
    assert third != first, "boat 3's read-out shows boat 1's wind: " + third
    again = read_out_wind(program, window, chart, 1, work)
    assert again == first, "boat 1's read-out changed: %s, was %s" % (again, first)


DAY_S = 24 * 3600
# The chart title's shown time and its time to high water: "Local time 14:01:10 - 04:28 after HW at
# 09:33" (none but "HW at" within its minute).
TIME_TO_HIGH_WATER = re.compile(r"Local time (\d\d):(\d\d):(\d\d) - "
                                r"(?:(\d\d):(\d\d) (after|before) )?HW at  (\d\d):(\d\d)")


def check_time_to_high_water(title):
    """The title's time to high water is that of the title's shown time, in whole minutes cut
    down: it stood at the last time change's while the player moved the time beside it on."""
    found = TIME_TO_HIGH_WATER.search(title)
    assert found, "the title %r names no time to high water" % title
    hour, minute, second, to_hours, to_minutes, side, hw_hour, hw_minute = found.groups()
    shown = int(hour) * 3600 + int(minute) * 60 + int(second)
    high_water = int(hw_hour) * 3600 + int(hw_minute) * 60
    apart = (high_water - shown if side == "before" else shown - high_water) % DAY_S
    expected = apart // 60
    given = int(to_hours) * 60 + int(to_minutes) if side else 0
    assert given == expected, \
        "the title %r shows %d minutes to high water, not %d" % (title, given, expected)
    print("time to high water:", title)


def play_moves_title(program, window, work):
    """The time shift bar's player, at its fastest step, moves the shown time on: the time field
    changes, and the chart's title (which names the shown time) moves with it; "||" stops it."""
    for _ in range(9):
        program.click_control(window, MAIN, "SpeedButton_StepUp")
    before = program.values(MAIN)
    program.click_control(window, MAIN, "SpeedButton_Play")
    moved = wait_for("the player to move the shown time",
                     lambda: (lambda v: v if v[("TimeEdit_TimeLocal", "Text")] != before[("TimeEdit_TimeLocal", "Text")]
                              else None)(program.values(MAIN)), 120, 0.2, program.describe)
    save(program.shot(window), os.path.join(work, "gybeline-playing.png"))
    program.click_control(window, MAIN, "SpeedButton_Pause")
    assert moved[("Expander_Map", "Text")] != before[("Expander_Map", "Text")], "the chart's title stayed while playing"
    stopped = program.values(MAIN)[("Expander_Map", "Text")]
    check_time_to_high_water(stopped)
    save(program.shot(window), os.path.join(work, "gybeline-player-stopped.png"))
    assert program.values(MAIN)[("Expander_Map", "Text")] == stopped, "the title moves after the stop"
    type_start_time(program, window, "1230")  # the shown time the settings keep
    # The scroll box keeps its focused control in view: the wind pattern's memo, lower down in the
    # column, takes the focus from the time edit so that the column scrolls all the way down.
    program.click_control(window, MAIN, "Memo_WindPattern")


# Where the sample course's finish mark ("Course mark 9") lies in the chart image at start-up:
# on the view's middle row, 343.8 px west of its centre (535) at the zoom 13673801 the sample once
# stored, so 343.8 * 12802928 / 13673801 = 321.9 px west at the zoom to the course it stores now.
FINISH_MARK = (213.1, 400.2)


def drag_mark(program, window, chart, work):
    """A double click on a course mark starts its edit, a drag moves it, a double click on it in
    its new place ends the edit: the chart shows the mark moved."""
    mark = (chart[0] + FINISH_MARK[0], chart[1] + FINISH_MARK[1])
    moved = (mark[0], mark[1] - 30)  # north: the first leg stays a beat in the west wind
    before = program.shot(window)
    program.click(window, *mark, repeat=2, what="a double click on the finish mark")
    program.drag(window, mark, moved)
    around = (mark[0] - 20, moved[1] - 20, mark[0] + 20, mark[1] + 20)
    assert differing_pixels(before[2], program.shot(window)[2], around) > 50, "the mark did not move"
    program.click(window, *moved, repeat=2, what="a double click on the moved mark")
    save(program.shot(window), os.path.join(work, "gybeline-mark-moved.png"))


def dialog_centred_where_moved(program, window, work):
    """The window system makes the main window smaller and moves it (as a user drags its corner
    and its title bar): a dialog opened then is centred on the main window where it is now (X's
    own account of both windows' places), to the pixel: on the whole window, the menu bar above
    the client area included, not on the client area alone (which lies half the bar lower)."""
    left, top, width, height = program.session.geometry(window)
    size = (width - 300, height - 200)
    place = (left + 150, top + 80)
    column = program.control(MAIN, "VertScrollBox_Rgt")
    program.session.xdotool("windowsize", "--sync", window, *size)
    wait_for("the main window's right column to follow its new width",
             lambda: program.layout(MAIN)["VertScrollBox_Rgt"][2] == column[2] - 300,
             xsession.IDLE_S, 0.1, program.describe)
    program.session.xdotool("windowmove", "--sync", window, *place)
    assert program.session.geometry(window) == place + size, program.session.geometry(window)
    bar = program.control(MAIN, "MenuItem_DateTime")[3]  # the menu bar's titles span its height
    assert bar > 0, "the main window shows no menu bar"
    program.open_menu(window, MAIN, "MenuItem_DateTime", "MenuItem_StartTime")
    dialog = program.window("Start date and time")
    screen = program.session.xdotool("search", "--maxdepth", 0, "--name", "")  # the root window
    save(program.shot(screen), os.path.join(work, "gybeline-dialog-centred.png"))
    d_left, d_top, d_width, d_height = program.session.geometry(dialog)
    main = (place[0], place[1], place[0] + size[0], place[1] + size[1])
    offset = (d_left + d_width / 2 - centre(main)[0], d_top + d_height / 2 - centre(main)[1])
    # Half a pixel at most: an odd difference of the two sizes cannot be halved evenly.
    assert all(abs(axis) <= 0.5 for axis in offset), \
        "the dialog %s is %s off the centre of the main window %s (its menu bar %d px)" % (
            (d_left, d_top, d_width, d_height), offset, main, bar)
    program.close(dialog)


def main(program, sample, work):
    xsession.require_tools()
    documents, layouts, root = xsession.sample_documents(sample, work)
    settings = os.path.join(root, "GybelineDefault.ini")
    copied = os.stat(settings).st_mtime_ns  # the sample's own time: copied with the file
    with xsession.XSession() as session:
        gybeline = xsession.start_gybeline(session, program, documents, layouts, work)
        try:
            run(xsession.Program(session, gybeline, layouts), work)
        finally:
            if gybeline.poll() is None:
                gybeline.kill()
    assert gybeline.returncode == 0, "gybeline ended with %s" % gybeline.returncode
    assert os.stat(settings).st_mtime_ns != copied, "closing the window wrote no settings file"
    lines = open(settings, encoding="utf-8").read().split("\n")
    year, month, day, _, minute = (int(v) for v in lines[lines.index("[DATE]") + 1:][:5])
    # The typed race day and start time (12:30 local: whole hours from UTC) were kept.
    assert (year, month, day, minute) == (2024, 6, 15, 30), lines[lines.index("[DATE]"):][:8]


def run(program, work):
    # The start-up is over once the program is idle with its window.
    window = program.window("Gybeline", STARTUP_S)
    chart = program.control(MAIN, "Image_Map")
    save(program.shot(window), os.path.join(work, "gybeline-started.png"))

    type_race_day(program, window, "15062024", "1230", work)
    drag_mark(program, window, chart, work)

    open_dialog_from_menu(program, window, "MenuItem_DateTime", "MenuItem_StartTime", "Start date and time",
                          work, type_dialog_date)
    open_dialog(program, window, "Expander_Boat", "SpeedButton_Polars", "ORC polars editor", work)

    apply_static_wind(program, window, "18", "270", work)
    before = program.shot(window)

    program.click_control(window, MAIN, "Button_RoutingAll", timeout=ROUTING_S)
    routed = program.shot(window)
    assert differing_pixels(before[2], routed[2], chart) > 200, "no routes on the chart"
    save(routed, os.path.join(work, "gybeline-routes.png"))

    x, y = centre(chart)
    program.drag(window, (x, y), (x - 150, y + 80))
    dragged = program.shot(window)
    assert differing_pixels(routed[2], dragged[2], chart) > 1000, "the chart did not follow the drag"
    save(dragged, os.path.join(work, "gybeline-dragged.png"))

    pick_combo_entry(program, window, chart, "Expander_MapSettings", "ComboBox_BoatSizeRouting", 4, work)
    step_leg(program, window, work)
    shown_boats_wind(program, window, chart, work)
    play_moves_title(program, window, work)
    scroll_column_to(program, window, "VertScrollBox_Rgt", "Expander_LeaderBoard", work)
    scroll_column_to(program, window, "VertScrollBox_Boats", "Expander_Realtime", work)
    tab_through_column(program, window, work)
    dialog_centred_where_moved(program, window, work)

    assert program.quit_by(lambda: program.session.close(window), "closing the main window", 120) == 0


if __name__ == "__main__":
    main(*sys.argv[1:4])
