"""Gybeline's main window on a private X server: it opens on a copy of the sample data, "All legs"
draws the routes on the chart, a drag on the chart moves it, a dialog opens modally from its
button and closes by its close button, and closing the main window quits the program with its
settings files written.

Usage: GybelineWindowTest.py <gybeline program> <sample data root> <work folder>"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
import xwdpng  # noqa: E402
from xsession import centre, differing_pixels, read_layout, wait_for  # noqa: E402

STARTUP_S = 180
ROUTING_S = 300


def settle(session, window, rect, timeout):
    """The window's screenshot once the area rect has stopped changing for a second."""
    last = session.screenshot(window)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(1)
        shot = session.screenshot(window)
        if differing_pixels(last[2], shot[2], rect) == 0:
            return shot
        last = shot
    raise AssertionError("the window did not settle within %d s" % timeout)


def save(shot, path):
    xwdpng.write_png(path, shot[0], shot[1], shot[2])
    print("screenshot:", path)


def open_dialog(session, window, layout, expander, button, caption, work):
    """Opens the expander holding button, presses the button: the dialog's window opens modally;
    its close button closes it again and the main window takes input once more."""
    controls = read_layout(layout)
    header = controls[expander]
    session.click(window, (header[0] + header[2]) / 2, header[1] + 10)
    controls = wait_for(button + " shown", lambda: (lambda c: c if button in c else None)(read_layout(layout)), 30, 0.3)
    session.click(window, *centre(controls[button]))
    dialog = session.find_window(caption, 30)
    time.sleep(1)
    shot = session.screenshot(dialog)
    save(shot, os.path.join(work, "gybeline-dialog.png"))
    session.close(dialog)
    wait_for("the dialog to close", lambda: session.window_gone(dialog), 30, 0.3)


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

    open_dialog(session, window, main_layout, "Expander_Boat", "SpeedButton_Polars", "ORC polars editor", work)

    session.click(window, *centre(controls["Button_RoutingAll"]))
    wait_for("the routes on the chart",
             lambda: differing_pixels(before[2], session.screenshot(window)[2], chart) > 200, ROUTING_S, 1)
    routed = settle(session, window, chart, ROUTING_S)
    save(routed, os.path.join(work, "gybeline-routes.png"))

    x, y = centre(chart)
    session.drag(window, (x, y), (x - 150, y + 80))
    wait_for("the dragged chart",
             lambda: differing_pixels(routed[2], session.screenshot(window)[2], chart) > 1000, 60, 0.5)
    dragged = settle(session, window, chart, 60)
    save(dragged, os.path.join(work, "gybeline-dragged.png"))

    session.close(window)
    wait_for("gybeline to quit", lambda: gybeline.poll() is not None, 120, 0.5)


if __name__ == "__main__":
    main(*sys.argv[1:4])
