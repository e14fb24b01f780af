"""What a coach does in Gybeline's real window, timed: the Release program started under a
private 1440 x 900 X server on a fresh copy of the sample data root, each action made with the
pointer and keys as a user makes it (xdotool, through tests/display/xsession.py; the timed click
itself through the X server's test extension, see Buttons), and timed from the user's input to
the program's own answer that it has taken the input, shown every changed picture and runs no
work any more (its "program.state": a higher events count and "idle 1"). The set-up each action
needs (the program started, a dialog opened, a row picked) is made untimed and waited for in the
same way.

Actions:
  start        the program started, to its first idle answer (its window shown, the start-up
               done); also "window": to the window's first picture
  route        "All legs" pressed for the sample's four boats at the default accuracy
  route_best   the same at the accuracy "best"
  grib_preview the GRIB wind dialog's "Preview GRIB" pressed on a truncated GRIB file
  grib_apply   the GRIB wind dialog's Apply pressed on the sample's GRIB file
  print1       the print dialog's Print pressed: one sheet (one leg at one time) into a PDF
  print2       the same for two sheets (two legs at one time)
  route_best_print1  "All legs" at "best", then one sheet printed: the print's own time; also
               "peak_MB", the program's peak resident memory over the start, the routing and the
               print (the whole run)
  quit         the main window's close button pressed, to the end of the process; its
               "peak_MB" is read just before the close
  quit_early   the same as soon as the window shows, while the start-up still loads

Usage: GybelineWindowActions.py <gybeline program> <sample data root> <work folder> <action>
Prints one line "<figure> <seconds>" for each figure the action gives, and for a timed click a
line "span <begin> <end>" of the monotonic clock, which a profiler's record of the same run (perf
record -k mono) is cut to; exits 77 without an X server."""
import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "display"))
import xsession  # noqa: E402
from xsession import centre  # noqa: E402

MAIN = "Form_Gybeline"
GOOD_GRIB = "Havnholm_20240615.grb"
BROKEN_GRIB = "BROKEN.grb"  # sorts before the good file: row 0 of the dialog's list
ROW_HEIGHT = 19  # a list box row
# How often the program's answer is looked at while a figure is timed, s: far below the figures.
POLL_S = 0.002
ANSWER_S = 120


class Buttons:
    """The left button pressed and released straight through the X server's XTest extension, as
    xdotool does it; xdotool itself sleeps its click delay (100 ms unless given) after the last
    click before it ends, a time that is the tool's, not the program's."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise AssertionError("no connection to the X server " + display)

    def click(self):
        for pressed in (1, 0):
            self.xtst.XTestFakeButtonEvent(self.display, 1, pressed, 0)
        self.x11.XFlush(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class Timer:
    """A started program and the session it runs in, with timed waits for its answer."""

    def __init__(self, session, program, layouts):
        self.session = session
        self.program = program
        self.layouts = layouts
        # The program's peak resident memory, MB, as last read while it ran.
        self.peak = 0.0

    def read_peak(self):
        """The peak so far read from the running program (an ended one has no status to read)."""
        self.peak = peak_megabytes(self.program.process.pid)

    def state(self):
        return self.program.state()

    def until(self, what, condition):
        """Polls condition every POLL_S until it holds; the monotonic time it first held."""
        deadline = time.monotonic() + ANSWER_S * xsession.SCALE
        while not condition():
            if self.program.process.poll() is not None:
                raise AssertionError("the program ended while waiting for " + what)
            if time.monotonic() > deadline:
                raise AssertionError("no answer for %s: %s" % (what, self.program.describe()))
            time.sleep(POLL_S)
        return time.monotonic()

    def answered(self, events):
        """Until the program has taken events input events in all and is idle."""
        def idle():
            state = self.state()
            return state["idle"] and state["events"] >= events
        return self.until("the program's idle answer", idle)

    def timed_click(self, window, x, y):
        """The pointer moved to (x, y) untimed, then one click: seconds from the click to the
        program's idle answer."""
        self.program.wait_idle()
        self.session.move(window, x, y)
        self.program.wait_idle()
        events = self.state()["events"] + 2
        buttons = Buttons(self.session.display)
        try:
            begin = time.monotonic()
            buttons.click()
            end = self.answered(events)
        finally:
            buttons.close()
        # The span on the monotonic clock, for a profiler's record of the same run (perf -k mono).
        print("span %.6f %.6f" % (begin, end))
        return end - begin

    def timed_control(self, window, stem, name):
        return self.timed_click(window, *centre(self.program.control(stem, name)))


def fresh_documents(sample, work):
    documents, layouts, root = xsession.sample_documents(sample, work)
    grib = open(os.path.join(root, "GRIBWind", GOOD_GRIB), "rb").read()
    open(os.path.join(root, "GRIBWind", BROKEN_GRIB), "wb").write(grib[:len(grib) // 2])
    return documents, layouts


def start(session, gybeline, sample, work, settled=True):
    """The program started on a fresh data root: (timer, {"window": s, "start": s}), "start"
    only when settled (waited for)."""
    documents, layouts = fresh_documents(sample, work)
    begin = time.monotonic()
    process = xsession.start_gybeline(session, gybeline, documents, layouts, work)
    program = xsession.Program(session, process, layouts)
    timer = Timer(session, program, layouts)
    layout = os.path.join(layouts, MAIN + ".layout")
    figures = {"window": timer.until("the main window", lambda: os.path.exists(layout)) - begin}
    if settled:
        idle = timer.until("the start-up's idle answer", lambda: timer.state()["idle"])
        figures["start"] = idle - begin
    return timer, figures


def main_window(timer):
    return timer.program.window("Gybeline")


def dialog(timer, window, button, caption, control):
    timer.program.click_control(window, MAIN, button)
    box = timer.program.window(caption)
    return box, timer.program.find_layout(caption, control)


def pick_row(timer, box, stem, listbox, row):
    rect = timer.program.control(stem, listbox)
    timer.program.click(box, (rect[0] + rect[2]) / 2, rect[1] + ROW_HEIGHT * row + ROW_HEIGHT / 2)


def pick_best_accuracy(timer):
    """The routing accuracy "best" picked in the routing settings, opened for it."""
    window = main_window(timer)
    if "ComboBox_MethodAccuracy" not in timer.program.layout(MAIN):
        header = timer.program.control(MAIN, "Expander_RoutingMethod")
        timer.program.click(window, (header[0] + header[2]) / 2, header[1] + 10)
    timer.program.click_control(window, MAIN, "ComboBox_MethodAccuracy")
    timer.program.click_control(window, MAIN, "ComboBox_MethodAccuracy.0")
    picked = timer.program.values(MAIN)[("ComboBox_MethodAccuracy", "ItemIndex")]
    if picked != "0":
        raise AssertionError("the accuracy list shows entry " + picked)


def grib(timer, row, button):
    window = main_window(timer)
    box, stem = dialog(timer, window, "SpeedButton_GRIBWind", "GRIB wind", "Button_Apply")
    pick_row(timer, box, stem, "ListBox_List", row)
    seconds = timer.timed_control(box, stem, button)
    timer.program.close(box)
    return seconds


def print_sheets(timer, work, legs):
    """The print manager set to the shown day and time, one leg or all legs, its Print pressed
    and the PDF's name typed into the print dialog; its Print button timed. The PDF's pages are
    checked."""
    window = main_window(timer)
    timer.program.open_menu(window, MAIN, "MenuItem_Printing", "MenuItem_PrintManager")
    manager = timer.program.window("Print manager")
    stem = timer.program.find_layout("Print manager", "CornerButton_Print")
    for name in ("SpeedButton_CopyDate", "SpeedButton_CopySingleTime", "RadioButton_SingleTime",
                 "RadioButton_PrintSingleLeg" if legs == 1 else "RadioButton_PrintAllLegs"):
        timer.program.click_control(manager, stem, name)
    timer.program.click_control(manager, stem, "CornerButton_Print")
    box = timer.program.window("Print$")
    pdf = os.path.join(work, "sheets.pdf")
    timer.program.click_control(box, "Form_Print", "Edit_File")
    timer.program.keys(box, "End", *["BackSpace"] * 80)
    timer.program.type_text(box, pdf)
    seconds = timer.timed_control(box, "Form_Print", "Button_Print")
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, timeout=60).stdout
    pages = [line.split()[-1] for line in info.splitlines() if line.startswith("Pages:")]
    if pages != [str(legs)]:
        raise AssertionError("the PDF has %s pages, not %d" % (pages, legs))
    return seconds


def quit_program(timer, settled=True):
    window = timer.session.find_window("Gybeline")
    if settled:
        timer.program.wait_idle()
    elif timer.state()["idle"]:
        # A start-up already over would time a plain quit under the early quit's name.
        raise AssertionError("the start-up had ended before the close: no quit while starting")
    process = timer.program.process
    # Read while the program still runs: the quit ends it.
    timer.read_peak()
    begin = time.monotonic()
    timer.session.close(window)
    while process.poll() is None:
        if time.monotonic() - begin > ANSWER_S * xsession.SCALE:
            raise AssertionError("the program did not end")
        time.sleep(POLL_S)
    end = time.monotonic()
    if process.returncode != 0:
        raise AssertionError("gybeline ended with %s" % process.returncode)
    return end - begin


def act(timer, action, work):
    if action == "route":
        return timer.timed_control(main_window(timer), MAIN, "Button_RoutingAll")
    if action == "route_best":
        pick_best_accuracy(timer)
        return timer.timed_control(main_window(timer), MAIN, "Button_RoutingAll")
    if action == "grib_preview":
        return grib(timer, 0, "Button_Preview")
    if action == "grib_apply":
        return grib(timer, 1, "Button_Apply")
    if action == "print1":
        return print_sheets(timer, work, 1)
    if action == "print2":
        return print_sheets(timer, work, 2)
    if action == "route_best_print1":
        pick_best_accuracy(timer)
        timer.timed_control(main_window(timer), MAIN, "Button_RoutingAll")
        return print_sheets(timer, work, 1)
    if action == "quit":
        return quit_program(timer)
    if action == "quit_early":
        return quit_program(timer, settled=False)
    raise SystemExit("unknown action " + action)


def peak_megabytes(pid):
    """The process's peak resident memory so far (VmHWM), MB."""
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def end(timer):
    """The program closed as a user closes it (the actions leave no dialog open), so that a
    profiler around it writes its record; killed when it does not end."""
    process = timer.program.process
    if process.poll() is None:
        try:
            timer.program.quit_by(lambda: timer.session.close(main_window(timer)), "the close")
        except AssertionError:
            pass
    if process.poll() is None:
        process.kill()
    process.wait()


def main(gybeline, sample, work, action):
    xsession.require_tools()
    with xsession.XSession(1440, 900) as session:
        timer, figures = start(session, gybeline, sample, work, action != "quit_early")
        try:
            if action != "start":
                figures = {action: act(timer, action, work)}
            if timer.program.process.poll() is None:
                timer.read_peak()
            figures["peak_MB"] = timer.peak
        finally:
            end(timer)
    for name, seconds in figures.items():
        print("%s %.4f" % (name, seconds))


if __name__ == "__main__":
    main(*sys.argv[1:5])
