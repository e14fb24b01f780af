"""Gybeline's main window on a private X server: it opens on a copy of the sample data with its
menu bar, a dialog opens from the bar's drop-down menu and another modally from its button, a
message box of that dialog is answered by its button, a static wind typed into its dialog is
applied, "All legs" draws the routes on the chart, a drag on the chart moves it, a combo box
entry is picked from its drop-down list, and closing the main window quits the program with its
settings files written.

Usage: GybelineWindowTest.py <gybeline program> <sample data root> <work folder>"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import centre, differing_pixels, layout_listing, layout_stem, read_layout, save, wait_for  # noqa: E402

STARTUP_S = 180
ROUTING_S = 300


def settle(session, window, rect, timeout, quiet=1):
    """The window's screenshot once the area rect has not changed for quiet seconds."""
    last = session.screenshot(window)
    deadline = time.monotonic() + timeout
    still = 0
    while time.monotonic() < deadline:
        time.sleep(1)
        shot = session.screenshot(window)
        still = still + 1 if differing_pixels(last[2], shot[2], rect) == 0 else 0
        if still >= quiet:
            return shot
        last = shot
    raise AssertionError("the window did not settle within %d s" % timeout)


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


def open_dialog_from_menu(session, window, layouts, menu, item, caption, work):
    """The drawn menu bar: a click on a top item drops its list down, a click on a row opens the
    row's dialog; the dialog closes by its close button."""
    layout = os.path.join(layouts, "Form_Gybeline.layout")
    bar = layout_listing(layout, menu)
    session.click(window, *centre(bar[menu]))
    rows = layout_listing(layout, item)
    save(session.screenshot(window), os.path.join(work, "gybeline-menu.png"))
    session.click(window, *centre(rows[item]))
    dialog = session.find_window(caption, 30)
    layout_listing(layout, item, present=False)  # the list closed
    time.sleep(1)
    save(session.screenshot(dialog), os.path.join(work, "gybeline-menu-dialog.png"))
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


def apply_static_wind(session, window, layouts, speed, angle, work):
    """The static wind dialog: speed and angle typed over the old ones (Tab moves from the speed
    to the angle), applied, closed."""
    main = read_layout(os.path.join(layouts, "Form_Gybeline.layout"))
    session.click(window, *centre(main["SpeedButton_TrueWind"]))
    dialog = session.find_window("Static wind", 30)
    controls = dialog_layout(layouts, "Static wind", "Button_Apply")
    session.click(dialog, *centre(controls["Edit_TrueWindSpeed"]))
    for key, text in ((None, speed), ("Tab", angle)):
        if key:
            session.keys(dialog, key)
        session.keys(dialog, *["BackSpace"] * 5)
        session.type_text(dialog, text + "x")  # the key filter drops the letter
    session.click(dialog, *centre(controls["Button_Apply"]))
    time.sleep(3)
    save(session.screenshot(dialog), os.path.join(work, "gybeline-static-wind.png"))
    session.click(dialog, *centre(controls["Button_Close"]))
    wait_for("the static wind dialog to close", lambda: session.window_gone(dialog), 30, 0.3)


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
    shutil.rmtree(work, ignore_errors=True)
    documents = os.path.join(work, "documents")
    layouts = os.path.join(work, "layouts")
    os.makedirs(layouts)
    shutil.copytree(sample, os.path.join(documents, "Gybeline"))
    root = os.path.join(documents, "Gybeline")
    started = time.time()
    time.sleep(0.01)
    with xsession.XSession() as session:
        env = dict(session.env, XDG_DOCUMENTS_DIR=documents, HOME=work, GYB_DISPLAY_LAYOUT_DIR=layouts)
        log = open(os.path.join(work, "gybeline.log"), "w")
        gybeline = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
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

    drag_mark(session, window, chart, work)
    before = settle(session, window, chart, 60)

    open_dialog_from_menu(session, window, layouts, "MenuItem_DateTime", "MenuItem_StartTime", "Start date and time",
                          work)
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

    session.close(window)
    wait_for("gybeline to quit", lambda: gybeline.poll() is not None, 120, 0.5)


if __name__ == "__main__":
    main(*sys.argv[1:4])
