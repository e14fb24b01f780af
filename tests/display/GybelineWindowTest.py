"""Gybeline's main window on a private X server: it opens on a copy of the sample data with its
menu bar; after "Now" the race date and start time are typed back in; a dialog opens from the
bar's drop-down menu (a day is typed into its date) and another modally from its button, a
message box of that dialog is answered by its button, a static wind typed into its dialog is
applied (its texts replaced after Ctrl+A and after a Tab), "All legs" draws the routes on the
chart, a drag on the chart moves it, a combo box entry is picked from its drop-down list, ">"
shows the second leg, the wind read-out follows the selected boat (boat 3 with a static wind of its
own), the player moves the shown time and the chart's title with it, the wheel scrolls the right column down to the leader board and the left
one down to the realtime measurements, Tab and Shift+Tab move the focus down and up that column and
it scrolls to show the focused control, and closing the main window quits the program with its
settings files written and the typed race day kept.

Usage: GybelineWindowTest.py <gybeline program> <sample data root> <work folder>"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import centre, differing_pixels, layout_listing, layout_stem, read_layout, save, settle, wait_for  # noqa: E402

STARTUP_S = 180
ROUTING_S = 300


def window_width(session, window):
    return session.geometry(window)[2]


def open_dialog(session, window, layouts, expander, button, caption, work):
    """Opens the expander holding button, presses the button: the dialog's window opens modally;
    a name typed and its Delete button ask in a message box, whose No button answers; the
    dialog's close button closes it again and the main window takes input once more."""
    layout = os.path.join(layouts, "Form_Gybeline.layout")
    controls = read_layout(layout)
    header = controls[expander]
    session.click(window, (header[0] + header[2]) / 2, header[1] + 10)
    controls = layout_listing(layout, button)
    session.click(window, *centre(controls[button]))
    dialog = session.find_window(caption, 30)
    time.sleep(1)
    shot = session.screenshot(dialog)
    save(shot, os.path.join(work, "gybeline-dialog.png"))
    answer_message_box(session, dialog, layouts, caption, work)
    session.close(dialog)
    wait_for("the dialog to close", lambda: session.window_gone(dialog), 30, 0.3)


def answer_message_box(session, dialog, layouts, caption, work):
    """Delete in a data dialog asks "Delete ...?" in a real message box; its No button answers it
    and the dialog takes input again."""
    controls = dialog_layout(layouts, caption, "Button_Delete")
    session.click(dialog, *centre(controls["Edit_Name"]))
    session.type_text(dialog, "Probe")
    session.click(dialog, *centre(controls["Button_Delete"]))
    box = session.find_window("Confirm", 30)
    buttons = layout_listing(os.path.join(layouts, "Form_MessageBox.layout"), "Button_No")
    assert "Button_Yes" in buttons, buttons
    save(session.screenshot(box), os.path.join(work, "gybeline-message-box.png"))
    session.click(box, *centre(buttons["Button_No"]))
    wait_for("the message box to close", lambda: session.window_gone(box), 30, 0.3)


def open_dialog_from_menu(session, window, layouts, menu, item, caption, work, inside=None):
    """The drawn menu bar: a click on a top item drops its list down, a click on a row opens the
    row's dialog; inside (when given) works in it; the dialog closes by its close button."""
    layout = os.path.join(layouts, "Form_Gybeline.layout")
    rows = xsession.drop_menu(session, window, layout, menu, item)
    save(session.screenshot(window), os.path.join(work, "gybeline-menu.png"))
    session.click(window, *centre(rows[item]))
    dialog = session.find_window(caption, 30)
    layout_listing(layout, item, present=False)  # the list closed
    time.sleep(1)
    save(session.screenshot(dialog), os.path.join(work, "gybeline-menu-dialog.png"))
    if inside:
        inside(session, dialog, layouts, caption, work)
    session.close(dialog)
    wait_for("the dialog to close", lambda: session.window_gone(dialog), 30, 0.3)


def pick_combo_entry(session, window, layouts, chart, expander, combo, row, work):
    """A click on a combo box drops its list of entries down over the form; a click on an entry
    picks it and closes the list (the routes' boats are drawn in the picked size)."""
    layout = os.path.join(layouts, "Form_Gybeline.layout")
    header = read_layout(layout)[expander]
    session.click(window, (header[0] + header[2]) / 2, header[1] + 10)
    controls = layout_listing(layout, combo)
    before = settle(session, window, chart, 60)
    session.click(window, *centre(controls[combo]))
    entry = "%s.%d" % (combo, row)
    rows = layout_listing(layout, entry)
    save(session.screenshot(window), os.path.join(work, "gybeline-combo-list.png"))
    session.click(window, *centre(rows[entry]))
    layout_listing(layout, entry, present=False)
    wait_for("the boats in the picked size",
             lambda: differing_pixels(before[2], session.screenshot(window)[2], chart) > 50, 60, 0.5)
    save(settle(session, window, chart, 60), os.path.join(work, "gybeline-combo-picked.png"))


def type_dialog_date(session, dialog, layouts, caption, work):
    """The start time dialog's local date takes a typed day: the day's field shows it (closing the
    dialog without Apply discards it)."""
    controls = dialog_layout(layouts, caption, "DateEdit_DateLocal")
    day = controls["DateEdit_DateLocal"]
    before = session.screenshot(dialog)
    session.click(dialog, day[0] + 12, centre(day)[1])
    session.type_text(dialog, "17")
    wait_for("the typed day", lambda: differing_pixels(before[2], session.screenshot(dialog)[2], day) > 20, 30, 0.3)
    save(session.screenshot(dialog), os.path.join(work, "gybeline-dialog-date-typed.png"))


def dialog_layout(layouts, caption, control):
    """The layout of the dialog whose caption starts with caption, once it shows control."""
    stem = layout_stem(caption)

    def found():
        for name in os.listdir(layouts):
            if name.startswith(stem):
                controls = read_layout(os.path.join(layouts, name))
                if control in controls:
                    return controls
        return None
    return wait_for("the layout of " + caption, found, 30, 0.3)


def apply_static_wind(session, window, layouts, speed, angle, work, shot="gybeline-static-wind"):
    """The static wind dialog: Ctrl+A selects the speed's whole text and typing replaces it; Tab
    moves to the angle and selects its text, which typing replaces too; applied, closed."""
    main = read_layout(os.path.join(layouts, "Form_Gybeline.layout"))
    session.click(window, *centre(main["SpeedButton_TrueWind"]))
    dialog = session.find_window("Static wind", 30)
    controls = dialog_layout(layouts, "Static wind", "Button_Apply")
    session.click(dialog, *centre(controls["Edit_TrueWindSpeed"]))
    session.keys(dialog, "ctrl+a")
    session.type_text(dialog, speed + "x")  # the key filter drops the letter
    session.keys(dialog, "Tab")
    session.type_text(dialog, angle)
    time.sleep(1)
    save(session.screenshot(dialog), os.path.join(work, shot + "-typed.png"))
    session.click(dialog, *centre(controls["Button_Apply"]))
    time.sleep(3)
    save(session.screenshot(dialog), os.path.join(work, shot + ".png"))
    session.click(dialog, *centre(controls["Button_Close"]))
    wait_for("the static wind dialog to close", lambda: session.window_gone(dialog), 30, 0.3)


def wait_for_job(layout, control="Button_RoutingAll"):
    """A job disables the window's buttons while it runs: the layout once control takes input."""
    time.sleep(1)
    return wait_for("the job's end", lambda: (lambda c: c if c.get(control, (0,) * 5)[4] else None)(
        read_layout(layout)), 120, 0.3)


def type_race_day(session, window, layouts, date, start, work):
    """"Now" moves the shown time to the computer's day, a year without tide tables; the race date
    typed into the date edit field by field and the start time typed into the time edit (applied
    by its button) bring the race day back."""
    layout = os.path.join(layouts, "Form_Gybeline.layout")
    controls = read_layout(layout)
    session.click(window, *centre(controls["Button_TimeNow"]))
    controls = wait_for_job(layout)
    save(session.screenshot(window), os.path.join(work, "gybeline-now.png"))
    day = controls["DateEdit_DateLocal"]
    session.click(window, day[0] + 12, centre(day)[1])  # the day's field
    session.type_text(window, date)
    wait_for_job(layout)
    type_start_time(session, window, layouts, start)
    save(session.screenshot(window), os.path.join(work, "gybeline-race-day-typed.png"))


def type_start_time(session, window, layouts, start):
    """The start time typed into the time edit from its hour's field on, applied by its button."""
    layout = os.path.join(layouts, "Form_Gybeline.layout")
    controls = wait_for_job(layout)
    clock = controls["TimeEdit_TimeLocal"]
    session.click(window, clock[0] + 10, centre(clock)[1])  # the hour's field
    session.type_text(window, start)
    session.click(window, *centre(controls["SpeedButton_LocalTime"]))
    wait_for_job(layout)


def step_leg(session, window, layouts, work):
    """The leg selection's ">" moves past "Leg 1": its label changes and so does the chart's
    routing results header."""
    layout = os.path.join(layouts, "Form_Gybeline.layout")
    controls = read_layout(layout)
    label = controls["Label_Leg"]
    before = session.screenshot(window)
    session.click(window, *centre(controls["SpeedButton_LegUp"]))
    wait_for("the next leg's label",
             lambda: differing_pixels(before[2], session.screenshot(window)[2], label) > 10, 60, 0.5)
    save(session.screenshot(window), os.path.join(work, "gybeline-leg-2.png"))


def scroll_column_to(session, window, layouts, column_name, panel, work):
    """A side column scrolls by the wheel until panel, below the window's bottom at first, shows
    within the window."""
    layout = os.path.join(layouts, "Form_Gybeline.layout")
    controls = read_layout(layout)
    height = session.geometry(window)[3]
    box = controls[panel]
    column = controls[column_name]
    assert box[3] > height, "%s already shows: %s in %d" % (panel, box, height)
    x, y = column[0] + 60, column[1] + 12  # the first panel's header: no control takes the wheel
    for _ in range(40):
        session.xdotool("mousemove", "--window", window, int(x), int(y))
        session.xdotool("click", "5")  # the wheel towards the user
        time.sleep(0.2)
        box = read_layout(layout)[panel]
        if box[3] <= height:
            break
    assert box[3] <= height, "%s stays below the window: %s" % (panel, box)
    time.sleep(1)
    save(session.screenshot(window), os.path.join(work, "gybeline-%s.png" % panel.split("_")[1].lower()))


def tab_until(session, window, layout, key, name, shown, presses=40):
    """Presses key until the control name lies within the view (shown)."""
    for _ in range(presses):
        session.keys(window, key)
        time.sleep(0.2)
        rect = read_layout(layout)[name]
        if shown(rect):
            return
    raise AssertionError("%s stays out of view after %d presses of %s: %s" % (name, presses, key, rect))


def tab_through_column(session, window, layouts, work):
    """The realtime measurements' panel, opened at the foot of the scrolled-down left column,
    puts its sensor edits below the column's fold: Tab from the wind pattern's memo moves the
    focus down to them and the column scrolls to show the focused one; Shift+Tab moves the focus
    back up to the race date above the column's top, and the column scrolls back to show it."""
    layout = os.path.join(layouts, "Form_Gybeline.layout")
    controls = read_layout(layout)
    column = controls["VertScrollBox_Boats"]
    header = controls["Expander_Realtime"]
    session.click(window, (header[0] + header[2]) / 2, header[1] + 10)
    controls = layout_listing(layout, "Edit_WindSensor")

    def shown(rect):
        return column[1] <= rect[1] and rect[3] <= column[3]
    for name in ("Edit_WindSensor", "DateEdit_DateLocal"):
        assert not shown(controls[name]), "%s already shows: %s in %s" % (name, controls[name], column)
    session.click(window, *centre(controls["Memo_WindPattern"]))
    tab_until(session, window, layout, "Tab", "Edit_WindSensor", shown)
    time.sleep(1)
    save(session.screenshot(window), os.path.join(work, "gybeline-tabbed-down.png"))
    tab_until(session, window, layout, "shift+Tab", "DateEdit_DateLocal", shown)
    time.sleep(1)
    save(session.screenshot(window), os.path.join(work, "gybeline-tabbed-up.png"))


def select_boat(session, window, layouts, boat):
    """The boat selection's button: the window shows that boat's settings once its jobs end."""
    layout = os.path.join(layouts, "Form_Gybeline.layout")
    session.click(window, *centre(read_layout(layout)["SpeedButton_Boat%d" % boat]))
    return wait_for_job(layout)


def read_out_wind(session, window, layouts, chart, boat, work):
    """The pointer over the chart reads the wind out into the wind panel's header: the screenshot
    once that read-out stands still, with boat selected."""
    controls = select_boat(session, window, layouts, boat)
    label = controls["Label_Wind"]
    x, y = centre(chart)
    for dx in (40, 0):  # a move of its own: the read-out follows the pointer's moves
        session.xdotool("mousemove", "--window", window, int(x + dx), int(y))
        time.sleep(0.3)
    shot = settle(session, window, label, 60, 2)
    save(shot, os.path.join(work, "gybeline-wind-boat%d.png" % boat))
    return shot, label


def shown_boats_wind(session, window, layouts, chart, work):
    """Boat 3 gets a static wind of its own; the wind read-out shows the selected boat's wind, not
    boat 1's, and boat 1's again once boat 1 is selected."""
    first, label = read_out_wind(session, window, layouts, chart, 1, work)
    assert len(colours(first, label)) > 1, "no wind read out for boat 1"
    select_boat(session, window, layouts, 3)
    apply_static_wind(session, window, layouts, "6", "90", work, "gybeline-static-wind-boat3")
    third, _ = read_out_wind(session, window, layouts, chart, 3, work)
    assert differing_pixels(first[2], third[2], label) > 10, "boat 3's read-out shows boat 1's wind"
    again, _ = read_out_wind(session, window, layouts, chart, 1, work)
    assert differing_pixels(first[2], again[2], label) == 0, "boat 1's read-out changed"


def colours(shot, rect):
    """The set of colours in rect of a screenshot."""
    left, top, right, bottom = (int(v) for v in rect[:4])
    return {bytes(row[x * 3:x * 3 + 3]) for row in shot[2][top:bottom] for x in range(left, right)}


def play_moves_title(session, window, layouts, work):
    """The time shift bar's player, at its fastest step, moves the shown time on: the time field
    changes, and the chart's title (which names the shown time) moves with it; "||" stops it."""
    layout = os.path.join(layouts, "Form_Gybeline.layout")
    controls = read_layout(layout)
    field = controls["TimeEdit_TimeLocal"]
    chart_box = controls["Expander_Map"]
    title = (chart_box[0] + 20, chart_box[1] + 2, controls["Label_Map"][0] - 10, chart_box[1] + 20)
    for _ in range(9):
        session.click(window, *centre(controls["SpeedButton_StepUp"]))
        time.sleep(0.1)
    before = session.screenshot(window)
    session.click(window, *centre(controls["SpeedButton_Play"]))
    moved = wait_for("the player to move the shown time",
                     lambda: (lambda s: s if differing_pixels(before[2], s[2], field) > 5 else None)(
                         session.screenshot(window)), 120, 0.5)
    save(moved, os.path.join(work, "gybeline-playing.png"))
    session.click(window, *centre(controls["SpeedButton_Pause"]))
    assert differing_pixels(before[2], moved[2], title) > 5, "the chart's title stayed while playing"
    stopped = settle(session, window, title, 60, 3)
    save(stopped, os.path.join(work, "gybeline-player-stopped.png"))
    type_start_time(session, window, layouts, "1230")  # the shown time the settings keep
    # The scroll box keeps its focused control in view: the wind pattern's memo, lower down in the
    # column, takes the focus from the time edit so that the column scrolls all the way down.
    session.click(window, *centre(read_layout(layout)["Memo_WindPattern"]))


# Where the sample course's finish mark ("Course mark 9") lies in the chart image at start-up.
FINISH_MARK = (191.2, 400.2)


def drag_mark(session, window, chart, work):
    """A double click on a course mark starts its edit, a drag moves it, a double click on it in
    its new place ends the edit: the chart shows the mark moved."""
    mark = (chart[0] + FINISH_MARK[0], chart[1] + FINISH_MARK[1])
    moved = (mark[0], mark[1] - 30)  # north: the first leg stays a beat in the west wind
    before = session.screenshot(window)
    session.click(window, *mark, repeat=2)
    time.sleep(1)
    session.drag(window, mark, moved)
    around = (mark[0] - 20, moved[1] - 20, mark[0] + 20, mark[1] + 20)
    wait_for("the moved mark",
             lambda: differing_pixels(before[2], session.screenshot(window)[2], around) > 50, 60, 0.5)
    session.click(window, *moved, repeat=2)
    save(settle(session, window, chart, 60), os.path.join(work, "gybeline-mark-moved.png"))


def main(program, sample, work):
    xsession.require_tools()
    documents, layouts, root = xsession.sample_documents(sample, work)
    started = time.time()
    time.sleep(0.01)
    with xsession.XSession() as session:
        gybeline = xsession.start_gybeline(session, program, documents, layouts, work)
        try:
            run(session, gybeline, layouts, work)
        finally:
            if gybeline.poll() is None:
                gybeline.kill()
    assert gybeline.returncode == 0, "gybeline ended with %s" % gybeline.returncode
    written = [name for name in ("GybelineDefault.ini",)
               if os.path.getmtime(os.path.join(root, name)) > started]
    assert written, "closing the window wrote no settings file"
    print("settings written:", written)
    lines = open(os.path.join(root, "GybelineDefault.ini"), encoding="utf-8").read().split("\n")
    year, month, day, _, minute = (int(v) for v in lines[lines.index("[DATE]") + 1:][:5])
    # The typed race day and start time (12:30 local: whole hours from UTC) were kept.
    assert (year, month, day, minute) == (2024, 6, 15, 30), lines[lines.index("[DATE]"):][:8]


def run(session, gybeline, layouts, work):
    window = session.find_window("Gybeline", STARTUP_S)
    main_layout = os.path.join(layouts, "Form_Gybeline.layout")
    # The start-up is over once the routing buttons take input.
    controls = wait_for("the end of the start-up",
                        lambda: (lambda c: c if c.get("Button_RoutingAll", (0,) * 5)[4] else None)(
                            read_layout(main_layout)), STARTUP_S, 0.5)
    chart = controls["Image_Map"]
    before = settle(session, window, chart, 60)
    save(before, os.path.join(work, "gybeline-started.png"))

    type_race_day(session, window, layouts, "15062024", "1230", work)
    drag_mark(session, window, chart, work)
    before = settle(session, window, chart, 60)

    open_dialog_from_menu(session, window, layouts, "MenuItem_DateTime", "MenuItem_StartTime", "Start date and time",
                          work, type_dialog_date)
    open_dialog(session, window, layouts, "Expander_Boat", "SpeedButton_Polars", "ORC polars editor", work)

    apply_static_wind(session, window, layouts, "18", "270", work)
    before = settle(session, window, chart, 60)

    session.click(window, *centre(controls["Button_RoutingAll"]))
    wait_for("the routes on the chart",
             lambda: differing_pixels(before[2], session.screenshot(window)[2], chart) > 200, ROUTING_S, 1)
    # The routing is over once the progress bars and the results stand still too.
    routed = settle(session, window, (0, 0, window_width(session, window), chart[3]), ROUTING_S, 3)
    save(routed, os.path.join(work, "gybeline-routes.png"))

    x, y = centre(chart)
    session.drag(window, (x, y), (x - 150, y + 80))
    wait_for("the dragged chart",
             lambda: differing_pixels(routed[2], session.screenshot(window)[2], chart) > 1000, 60, 0.5)
    dragged = settle(session, window, chart, 60)
    save(dragged, os.path.join(work, "gybeline-dragged.png"))

    pick_combo_entry(session, window, layouts, chart, "Expander_MapSettings", "ComboBox_BoatSizeRouting", 4, work)
    step_leg(session, window, layouts, work)
    shown_boats_wind(session, window, layouts, chart, work)
    play_moves_title(session, window, layouts, work)
    scroll_column_to(session, window, layouts, "VertScrollBox_Rgt", "Expander_LeaderBoard", work)
    scroll_column_to(session, window, layouts, "VertScrollBox_Boats", "Expander_Realtime", work)
    tab_through_column(session, window, layouts, work)

    session.close(window)
    wait_for("gybeline to quit", lambda: gybeline.poll() is not None, 120, 0.5)


if __name__ == "__main__":
    main(*sys.argv[1:4])
