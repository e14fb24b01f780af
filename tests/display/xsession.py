"""A private X server (Xvfb) for the display tests, and what a user does in it: find a window,
click, drag, type, close it by its close button, take a screenshot. Driven with xdotool; the close
request is the window manager's message, sent through libX11 since no window manager runs.

A program started for a test writes what it shows and whether it is idle into its layout folder
(GYB_DISPLAY_LAYOUT_DIR): Program acts through the session and, after each step, waits for the
program's own answer (the input taken, the work it started done, the pictures shown), never for
a fixed time.

A test that cannot have an X server (no Xvfb or xdotool installed) exits with SKIP (77)."""
import ctypes
import ctypes.util
import os
import re
import shlex
import shutil
import subprocess
import sys
import time

import xwdpng

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from testload import load_factor  # noqa: E402

SKIP = 77


def require_tools():
    missing = [tool for tool in ("Xvfb", "xdotool", "xwd") if shutil.which(tool) is None]
    if missing:
        print("skipped: %s not installed (scripts/deps.sh installs them)" % ", ".join(missing))
        sys.exit(SKIP)


def time_scale():
    """The factor every time limit of the display tests is multiplied by: GYB_TEST_TIME_SCALE when
    set; else 1, doubled for a sanitizer build (GYB_TEST_SANITIZED, set by the build), doubled
    again on two cores or fewer, and raised by the load beyond one task a core."""
    given = os.environ.get("GYB_TEST_TIME_SCALE")
    if given:
        return float(given)
    scale = 2.0 if os.environ.get("GYB_TEST_SANITIZED") == "1" else 1.0
    if len(os.sched_getaffinity(0)) <= 2:
        scale *= 2
    return scale * load_factor()


SCALE = time_scale()


def wait_for(what, condition, timeout, step=0.1, seen=None):
    """condition()'s first true answer, polled for timeout seconds times SCALE; after that the
    test fails, naming what it waited for and what seen() (when given) last gave."""
    deadline = time.monotonic() + timeout * SCALE
    while True:
        answer = condition()
        if answer:
            return answer
        if time.monotonic() > deadline:
            last = "" if seen is None else "; last seen: %s" % (seen(),)
            raise AssertionError("timed out after %d s waiting for %s%s" % (timeout * SCALE, what, last))
        time.sleep(step)


class XSession:
    """Xvfb on a display number the server picks and reports itself (-displayfd), so that display
    tests started together, here or in another build tree, never take the same one; stopped when
    the session ends. It never resets when its last client leaves: a program started again in
    the same session would otherwise connect during the reset and lose its connection."""

    def __init__(self, width=1920, height=1080):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp", "-noreset"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as report:
            number = report.readline().strip()  # written once the server takes connections
        if not number:
            raise AssertionError("Xvfb did not start")
        self.number = int(number)
        self.display = ":%d" % self.number
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.server.terminate()
        try:
            self.server.wait(10)
        except subprocess.TimeoutExpired:
            self.server.kill()

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                                text=True, timeout=30)
        return result.stdout.strip()

    def find_window(self, title, timeout=120):
        """The id of the visible window whose title starts with title."""
        def found():
            ids = self.xdotool("search", "--onlyvisible", "--name", "^" + title).split()
            return int(ids[0]) if ids else None
        return wait_for("the window " + title, found, timeout)

    def window_gone(self, window):
        ids = self.xdotool("search", "--onlyvisible", "--name", ".").split()
        return str(window) not in ids

    def geometry(self, window):
        """(left, top, width, height) of the window on the screen."""
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def click(self, window, x, y, repeat=1, button=1):
        """Moves the pointer to (x, y) of window and clicks there repeat times (2: a double
        click); button 4 and 5 turn the wheel away from and towards the user."""
        self.xdotool("mousemove", "--window", window, int(x), int(y),
                     "click", "--repeat", repeat, "--delay", 80, button)

    def click_focusing(self, window, x, y):
        """Clicks (x, y) of window, which takes the keyboard from the root window as the button
        goes down: the click of a user into a window that a window manager focuses on a click."""
        root = self.xdotool("search", "--maxdepth", 0, "--name", "")
        self.xdotool("windowfocus", "--sync", root, "mousemove", "--window", window, int(x), int(y),
                     "windowfocus", window, "click", 1)

    def move(self, window, x, y):
        self.xdotool("mousemove", "--window", window, int(x), int(y))

    def drag(self, window, start, end, steps=10):
        """Presses at start, moves in steps to end and releases there."""
        moves = []
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i / steps
            y = start[1] + (end[1] - start[1]) * i / steps
            moves += ["mousemove", "--window", window, int(x), int(y)]
        self.xdotool("mousemove", "--window", window, int(start[0]), int(start[1]),
                     "mousedown", 1, *moves, "mouseup", 1)

    def type_text(self, window, text):
        """Types text into window, which takes the keyboard first."""
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("type", "--delay", 40, "--", text)  # a text may begin with "-"

    def keys(self, window, *names, delay=40):
        """Presses the named keys ("BackSpace", "Return") in window, delay ms apart."""
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", "--delay", delay, *names)

    def close(self, window):
        """Asks the window to close, as its close button does (WM_DELETE_WINDOW)."""
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                        ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

        display = x11.XOpenDisplay(self.display.encode())
        event = ClientMessage()
        event.type = 33  # ClientMessage
        event.window = window
        event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        x11.XFlush(display)
        x11.XCloseDisplay(display)

    def screenshot(self, window):
        """The window's pixels as (width, height, rows of RGB bytes)."""
        left, top, width, height = self.geometry(window)
        dump = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True, timeout=30).stdout
        _, _, rows = xwdpng.read_xwd(dump)
        return width, height, xwdpng.crop(rows, left, top, width, height)


def sample_documents(sample, work):
    """work emptied, with the sample data root copied in as the documents' data root and an
    empty folder for the layout files: (documents folder, layout folder, data root)."""
    shutil.rmtree(work, ignore_errors=True)
    documents = os.path.join(work, "documents")
    layouts = os.path.join(work, "layouts")
    os.makedirs(layouts)
    root = os.path.join(documents, "Gybeline")
    shutil.copytree(sample, root)
    return documents, layouts, root


def start_gybeline(session, program, documents, layouts, work, log_name="gybeline.log"):
    """The program started on the documents folder, its layout files written into layouts
    (emptied first: the files of a run before would answer for this one) and its output into
    work's log_name."""
    for name in os.listdir(layouts):
        os.remove(os.path.join(layouts, name))
    env = dict(session.env, XDG_DOCUMENTS_DIR=documents, HOME=work, GYB_DISPLAY_LAYOUT_DIR=layouts)
    log = open(os.path.join(work, log_name), "w")
    return subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)


def wrapper_script(path, command):
    """An executable shell script at path that runs command (a list of words) in its own place,
    so that the process a test starts through it is the program (a signal reaches it)."""
    with open(path, "w") as script:
        script.write("#!/bin/sh\nexec %s\n" % " ".join(shlex.quote(word) for word in command))
    os.chmod(path, 0o755)
    return path


IDLE_S = 60  # a step's answer, times SCALE
STARTUP_S = 300  # from the start to the main window, times SCALE
JOB_S = 120  # a job a click starts (a file read, a list filled), times SCALE
MAIN = "Form_Gybeline"  # the main window's form: its layout and values files' stem
NOT_MEASURED = 99999  # a value the program stores for what was not measured


def run_gybeline(session, program, documents, layouts, work, act, startup_s=STARTUP_S):
    """Starts the program on the documents folder, lets act(Program, main window) work once the
    main window is idle, closes the window and checks that the program quit with 0."""
    gybeline = start_gybeline(session, program, documents, layouts, work)
    try:
        runner = Program(session, gybeline, layouts)
        window = runner.window("Gybeline", startup_s)
        act(runner, window)
        assert runner.quit_by(lambda: session.close(window), "closing the main window", 120) == 0
    finally:
        if gybeline.poll() is None:
            gybeline.kill()


def run_on_sample(program, sample, work, add_files, act):
    """The display test of one program run on the sample data: the sample copied into work with
    the files add_files(data root) writes beside it, then the program run on it in a 1440 x 900
    X server, act(Program, main window, data root) working once it is up (run_gybeline)."""
    require_tools()
    documents, layouts, root = sample_documents(sample, work)
    add_files(root)
    with XSession(1440, 900) as session:
        run_gybeline(session, program, documents, layouts, work,
                     lambda runner, window: act(runner, window, root))


def interactions(steps):
    """Each of steps, its name printed before it is taken, so that a failure's output says which
    step failed."""
    for step in steps:
        print("interaction:", step.__name__, flush=True)
        yield step


def save(shot, path):
    """Writes a screenshot (width, height, rows) as a PNG file and names it in the output."""
    xwdpng.write_png(path, shot[0], shot[1], shot[2])
    print("screenshot:", path)


def layout_stem(caption):
    """The file name, without ".layout", of a window named by its caption: letters and digits
    kept, anything else "_" (as the display back ends write it)."""
    return "".join(c if c.isalnum() else "_" for c in caption)


def read_layout(path):
    """{control name: (left, top, right, bottom, enabled)} from a window's layout file."""
    controls = {}
    if not os.path.exists(path):
        return controls
    for line in open(path, encoding="utf-8"):
        parts = line.split()
        if len(parts) == 6:
            controls[parts[0]] = tuple(float(v) for v in parts[1:5]) + (parts[5] == "1",)
    return controls


def centre(rect):
    return (rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2


# Half the side of the square around a course mark in which its red symbol is looked for.
MARK_AROUND = 12


def red_pixels(shot, x, y, around=MARK_AROUND):
    """How many clearly red pixels (a course mark's symbol) lie in the square around (x, y)."""
    count = 0
    for row in shot[2][int(y) - around:int(y) + around]:
        for i in range((int(x) - around) * 3, (int(x) + around) * 3, 3):
            count += row[i] > 200 and row[i + 1] < 60 and row[i + 2] < 60
    return count


def differing_pixels(a, b, rect):
    """How many pixels of rect (left, top, right, bottom) differ between two screenshots' rows."""
    left, top, right, bottom = (int(v) for v in rect[:4])
    count = 0
    for y in range(top, bottom):
        row_a, row_b = a[y][left * 3:right * 3], b[y][left * 3:right * 3]
        if row_a != row_b:
            count += sum(1 for i in range(0, len(row_a), 3) if row_a[i:i + 3] != row_b[i:i + 3])
    return count


def read_values(path):
    """{(control name, property): value} from a window's values file."""
    values = {}
    if not os.path.exists(path):
        return values
    escapes = {"n": "\n", "t": "\t", "\\": "\\"}
    for line in open(path, encoding="utf-8"):
        name, prop, value = line.rstrip("\n").split("\t", 2)
        values[(name, prop)] = re.sub(r"\\(.)", lambda m: escapes[m.group(1)], value)
    return values


class Program:
    """A started program as its tests see it: each step is made through the session once the
    program is idle, and waits until the program has taken the step's input events and pointer
    moves and is idle again: its windows' layout and values files then show the step's outcome.
    A step whose input is not taken fails with what the program last said, as does a control
    that is not shown or not enabled where a step needs it."""

    def __init__(self, session, process, layouts):
        self.session, self.process, self.layouts = session, process, layouts

    def state(self):
        """{"events": n, "moves": m, "idle": 0 or 1}; zeros before the first answer."""
        state = {"events": 0, "moves": 0, "idle": 0}
        path = os.path.join(self.layouts, "program.state")
        if os.path.exists(path):
            for line in open(path):
                key, _, value = line.partition(" ")
                if value.strip().isdigit():
                    state[key] = int(value)
        return state

    def describe(self):
        """What the program last said (its state and the windows it shows) and the windows the X
        server shows, for a time-out."""
        windows = sorted(name[:-7] for name in os.listdir(self.layouts) if name.endswith(".layout"))
        shown = [self.session.xdotool("getwindowname", wid)
                 for wid in self.session.xdotool("search", "--onlyvisible", "--name", ".").split()]
        return "%s, windows %s; on the screen: %s" % (self.state(), ", ".join(windows), ", ".join(shown))

    def wait_idle(self, events=0, moves=0, what="the program to be idle", timeout=IDLE_S):
        """Until the program has taken events input events and moves pointer moves in all and is
        idle; fails at once when it has ended."""
        def answered():
            if self.process.poll() is not None:
                raise AssertionError("the program ended (%s) while waiting for %s"
                                     % (self.process.returncode, what))
            state = self.state()
            return state["idle"] and state["events"] >= events and state["moves"] >= moves
        wait_for(what, answered, timeout, 0.05, self.describe)

    def act(self, do, what, events=0, moves=0, timeout=IDLE_S):
        """do() once the program is idle; then until it has taken events more input events and
        moves more pointer moves and is idle again."""
        self.wait_idle(what="the program to be idle before " + what)
        before = self.state()
        do()
        self.wait_idle(before["events"] + events, before["moves"] + moves, what, timeout)

    def layout_path(self, stem):
        return os.path.join(self.layouts, stem + ".layout")

    def layout(self, stem):
        """{control: (left, top, right, bottom, enabled)} of the window whose layout file is
        stem.layout, once the program is idle."""
        self.wait_idle()
        return read_layout(self.layout_path(stem))

    def values(self, stem):
        """{(control, property): value} of the window stem, once the program is idle."""
        self.wait_idle()
        return read_values(os.path.join(self.layouts, stem + ".values"))

    def messages(self, stem, control):
        """The record of the messages the message line control of window stem has shown: {n: text}
        of the newest it keeps (numbered in the order shown, 1 first) and its newest one's state,
        (n, "shown", "held" (kept past a notice's time) or "cleared"); (0, "") before the first.
        Read at once: the record lasts after a message line has cleared itself."""
        values = read_values(os.path.join(self.layouts, stem + ".values"))
        kept = {int(prop[len("Message "):]): text for (name, prop), text in values.items()
                if name == control and prop.startswith("Message ")}
        number, _, state = values.get((control, "MessageState"), "0 ").partition(" ")
        return kept, (int(number), state)

    def message_count(self, stem, control):
        """How many messages control of window stem has shown, once the program is idle: a mark
        for wait_message."""
        self.wait_idle()
        return self.messages(stem, control)[1][0]

    def wait_message(self, stem, control, what, expected=None, after=0, timeout=IDLE_S):
        """The first message control of window stem shows after message number after (a
        message_count) that is expected (a text, or a test of the text; None: any text), from the
        program's record of the messages it has shown, never from the message line at a moment
        (it clears itself). Gives the message's text; the program may still be busy."""
        def matches(text):
            return expected is None or (expected(text) if callable(expected) else text == expected)

        def found():
            if self.process.poll() is not None:
                raise AssertionError("the program ended (%s) while waiting for %s"
                                     % (self.process.returncode, what))
            kept = self.messages(stem, control)[0]
            return next((kept[n] for n in sorted(kept) if n > after and matches(kept[n])), None)
        return wait_for("%s: the message of %s in %s" % (what, control, stem), found, timeout, 0.05,
                        lambda: self.messages(stem, control))

    ROUTING_STEPS = ("Prepare routing", "Run routing")

    def routing_said(self, stem, after):
        """What the routing started after message number after (a message_count) of the routing
        line of window stem said at its end, once the program is idle: the message it ended on,
        or "" where it routed (its newest message is one of its own steps). From the program's
        record: the line clears itself seconds after, sooner than a loaded machine reads it."""
        self.wait_idle()
        kept = self.messages(stem, "Edit_Routing")[0]
        said = [kept[n] for n in sorted(kept) if n > after]
        if not said:
            raise AssertionError("the routing showed no message after number %d" % after)
        return "" if said[-1].startswith(self.ROUTING_STEPS) else said[-1]

    def control(self, stem, name, enabled=True):
        """The place of control name in window stem: it must be shown (and, with enabled, take
        input) once the program is idle."""
        controls = self.layout(stem)
        if name not in controls:
            raise AssertionError("%s is not shown in %s; %s" % (name, stem, self.describe()))
        if enabled and not controls[name][4]:
            raise AssertionError("%s is shown disabled in %s; %s" % (name, stem, self.describe()))
        return controls[name]

    def find_layout(self, caption, control):
        """The stem of the layout file of the window whose caption starts with caption (files
        are named after the window's name or its caption) that shows control."""
        stem = layout_stem(caption)

        def found():
            for name in sorted(os.listdir(self.layouts)):
                if name.startswith(stem) and name.endswith(".layout"):
                    if control in read_layout(os.path.join(self.layouts, name)):
                        return name[:-7]
            return None
        self.wait_idle()
        return wait_for("%s in the window %s" % (control, caption), found, IDLE_S, 0.05, self.describe)

    def window(self, caption, timeout=IDLE_S):
        """The X window whose title starts with caption, once the program is idle with it."""
        window = self.session.find_window(caption, timeout)
        self.wait_idle(what="the window " + caption, timeout=timeout)
        return window

    def click(self, window, x, y, repeat=1, what=None, timeout=IDLE_S):
        self.act(lambda: self.session.click(window, x, y, repeat), what or "a click at %d, %d" % (x, y),
                 events=2 * repeat, timeout=timeout)

    def click_control(self, window, stem, name, repeat=1, timeout=IDLE_S):
        """Clicks the centre of control name of window (whose layout is stem), which must be
        shown and enabled."""
        self.click(window, *centre(self.control(stem, name)), repeat=repeat,
                   what="a click on " + name, timeout=timeout)

    def click_control_focusing(self, window, stem, name):
        """Clicks control name of window as it takes the keyboard (Session.click_focusing)."""
        x, y = centre(self.control(stem, name))
        self.act(lambda: self.session.click_focusing(window, x, y),
                 "a click on %s that focuses its window" % name, events=2)

    def wheel(self, window, x, y, notches):
        """Turns the wheel at (x, y) by notches (> 0 away from the user)."""
        self.act(lambda: self.session.click(window, x, y, abs(notches), 4 if notches > 0 else 5),
                 "%d wheel notches" % notches, events=abs(notches))

    def move(self, window, x, y):
        """Moves the pointer to (x, y) of window, which must be another place than it is at."""
        self.act(lambda: self.session.move(window, x, y), "the pointer moved", moves=1)

    def drag(self, window, start, end, steps=10, timeout=IDLE_S):
        self.act(lambda: self.session.drag(window, start, end, steps), "a drag",
                 events=2, moves=1, timeout=timeout)

    def type_text(self, window, text):
        """Types text (one input event a character) into window."""
        self.act(lambda: self.session.type_text(window, text), "typing " + text, events=len(text))

    def keys(self, window, *names, delay=40):
        """Presses the named keys (each a key or a combination, "ctrl+a") in window."""
        self.act(lambda: self.session.keys(window, *names, delay=delay), "the keys " + " ".join(names[:5]),
                 events=len(names))

    def close(self, window, timeout=IDLE_S):
        """Asks window to close by its close button and waits until it is gone."""
        self.act(lambda: self.session.close(window), "a close request", events=1, timeout=timeout)
        wait_for("the window to close", lambda: self.session.window_gone(window), timeout, 0.05,
                 self.describe)

    def quit_by(self, do, what, timeout=IDLE_S):
        """do() once the program is idle; then until the program has ended. Gives its exit code."""
        self.wait_idle(what="the program to be idle before " + what)
        do()
        wait_for("the program to end after " + what, lambda: self.process.poll() is not None,
                 timeout, 0.05, self.describe)
        return self.process.returncode

    def shot(self, window):
        """The window's screenshot once the program is idle."""
        self.wait_idle()
        return self.session.screenshot(window)

    def part(self, stem, control, part):
        """The place of control's part (a grid's "Cells[c,r]", a list's row or a tab's header by
        its index) in window stem: it must be shown once the program is idle."""
        return self.control(stem, "%s.%s" % (control, part))

    def column(self, stem, grid, title):
        """The index of grid's column whose title (its cell in row 0) is title; a grid without a
        title row has its columns named by their index (an int title)."""
        if isinstance(title, int):
            return title
        titles = {prop: value for (name, prop), value in self.values(stem).items()
                  if name == grid and re.fullmatch(r"Cells\[\d+,0\]", prop)}
        for prop, value in titles.items():
            if value == title:
                return int(prop[6:-3])
        raise AssertionError("%s of %s has no column %r; its titles: %s" % (grid, stem, title, titles))

    def click_cell(self, window, stem, grid, row, title, repeat=1, timeout=IDLE_S):
        """Clicks the centre of grid's cell in row (as the values number it: 0 the title row)
        and the column titled title; it must be shown."""
        col = self.column(stem, grid, title)
        self.click(window, *centre(self.part(stem, grid, "Cells[%d,%d]" % (col, row))), repeat=repeat,
                   what="a click on %s's cell %s of row %d" % (grid, title, row), timeout=timeout)

    def click_row(self, window, stem, box, text, repeat=1, timeout=IDLE_S):
        """Clicks the centre of the row of the list box whose text is text (repeat times); it
        must be shown."""
        items = self.values(stem).get((box, "Items"), "").split("\n")
        if text not in items:
            raise AssertionError("%s of %s has no row %r; its rows: %s" % (box, stem, text, items))
        self.click(window, *centre(self.part(stem, box, items.index(text))), repeat=repeat,
                   what="a click on the row %s of %s" % (text, box), timeout=timeout)

    def click_tab(self, window, stem, tabs, tab):
        """Clicks the header of the tab control tabs whose text is tab, or the tab-th header
        (an int tab) where several headers show one text."""
        texts = self.values(stem).get((tabs, "Tabs"), "").split("\n")
        if not isinstance(tab, int) and tab not in texts:
            raise AssertionError("%s of %s has no tab %r; its tabs: %s" % (tabs, stem, tab, texts))
        index = tab if isinstance(tab, int) else texts.index(tab)
        self.click(window, *centre(self.part(stem, tabs, index)), what="a click on the tab %s of %s" % (tab, tabs))

    def replace_text(self, window, stem, control, text):
        """Replaces the text of the edit control with text as a user does: a click into it,
        Ctrl+A to select all it holds, and text typed over it; the values must then show it."""
        self.click_control(window, stem, control)
        self.keys(window, "ctrl+a")
        self.type_text(window, text)
        shown = self.values(stem).get((control, "Text"))
        if shown != text:
            raise AssertionError("%s of %s shows %r after %r was typed over its text" % (control, stem, shown, text))

    def replace_cell(self, window, stem, grid, row, title, text):
        """Replaces the text of grid's cell (row, column titled title) with text: a double click
        opens its editor with its text selected, text is typed over it (the editor must show it)
        and Return ends the editing."""
        self.click_cell(window, stem, grid, row, title, repeat=2)
        self.type_text(window, text)
        edited = "EditText[%d,%d]" % (self.column(stem, grid, title), row)
        shown = self.values(stem).get((grid, edited))
        if shown != text:
            raise AssertionError("%s's editor of %s shows %r after %r was typed" % (grid, stem, shown, text))
        self.keys(window, "Return")

    def drop_menu(self, window, stem, menu, item):
        """Drops menu of window's bar down; gives the layout, which lists item."""
        self.click_control(window, stem, menu)
        self.control(stem, item)
        return self.layout(stem)

    def open_menu(self, window, stem, menu, item):
        """Drops menu down and picks item."""
        self.click(window, *centre(self.drop_menu(window, stem, menu, item)[item]), what="the menu item " + item)


class Session:
    """A test's steps in a started program: p (its Program), its main window and the work folder
    its screenshots go to, named "<prefix>-<name>.png"; the dialogs it opens from the main
    window's menus and buttons."""

    def __init__(self, program, window, work, prefix):
        self.p, self.window, self.work, self.prefix = program, window, work, prefix

    def shot(self, name, window=None):
        """The screenshot of window (the main window when None), saved under name."""
        shot = self.p.shot(window or self.window)
        save(shot, os.path.join(self.work, "%s-%s.png" % (self.prefix, name)))
        return shot

    def values(self, stem, control):
        """{property: value} of control in window stem."""
        return {prop: value for (name, prop), value in self.p.values(stem).items() if name == control}

    def main_button(self, expander, button):
        """Opens the main window's panel expander when button is not shown; gives button's place."""
        if button not in self.p.layout(MAIN):
            self.p.click_control(self.window, MAIN, expander + ".Header")
        return self.p.control(MAIN, button)

    def dialog(self, open_it, caption, control):
        """Opens a dialog (open_it()); gives its window and the stem of its layout, which shows
        control."""
        open_it()
        return self.p.window(caption), self.p.find_layout(caption, control)

    def by_menu(self, menu, item, caption, control):
        """The dialog that item of the main window's menu opens."""
        return self.dialog(lambda: self.p.open_menu(self.window, MAIN, menu, item), caption, control)

    def by_button(self, expander, button, caption, control):
        """The dialog that button of the main window's panel expander opens."""
        return self.dialog(lambda: self.p.click(self.window, *centre(self.main_button(expander, button)),
                                                what="the button " + button), caption, control)

    def close(self, window, stem, button="Button_Close"):
        """Closes the dialog by its button and waits until it is gone."""
        self.p.click_control(window, stem, button)
        wait_for("the dialog to close", lambda: self.p.session.window_gone(window), IDLE_S, 0.05,
                 self.p.describe)
