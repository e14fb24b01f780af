"""A private X server (Xvfb) for the display tests, and what a user does in it: find a window,
click, drag, type, close it by its close button, take a screenshot. Driven with xdotool; the close
request is the window manager's message, sent through libX11 since no window manager runs.

A test that cannot have an X server (no Xvfb or xdotool installed) exits with SKIP (77)."""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import time

import xwdpng

SKIP = 77


def require_tools():
    missing = [tool for tool in ("Xvfb", "xdotool", "xwd") if shutil.which(tool) is None]
    if missing:
        print("skipped: %s not installed (scripts/deps.sh installs them)" % ", ".join(missing))
        sys.exit(SKIP)


def wait_for(what, condition, timeout, step=0.2):
    """condition()'s first true answer, polled until timeout seconds; fails the test after that."""
    deadline = time.monotonic() + timeout
    while True:
        answer = condition()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %d s waiting for %s" % (timeout, what))
        time.sleep(step)


class XSession:
    """Xvfb on a display number the server picks and reports itself (-displayfd), so that display
    tests started together, here or in another build tree, never take the same one; stopped when
    the session ends."""

    def __init__(self, width=1920, height=1080):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp"],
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

    def click(self, window, x, y, repeat=1):
        self.xdotool("mousemove", "--window", window, int(x), int(y))
        time.sleep(0.1)
        self.xdotool("click", "--repeat", repeat, "--delay", 80, 1)

    def drag(self, window, start, end, steps=10):
        self.xdotool("mousemove", "--window", window, int(start[0]), int(start[1]))
        time.sleep(0.1)
        self.xdotool("mousedown", 1)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i / steps
            y = start[1] + (end[1] - start[1]) * i / steps
            self.xdotool("mousemove", "--window", window, int(x), int(y))
            time.sleep(0.03)
        self.xdotool("mouseup", 1)

    def type_text(self, window, text):
        """Types text into window, which takes the keyboard first."""
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("type", "--delay", 40, text)

    def keys(self, window, *names):
        """Presses the named keys ("BackSpace", "Return") in window."""
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", "--delay", 40, *names)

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


def start_gybeline(session, program, documents, layouts, work):
    """The program started on the documents folder, its layout files written into layouts and
    its output into work's "gybeline.log"."""
    env = dict(session.env, XDG_DOCUMENTS_DIR=documents, HOME=work, GYB_DISPLAY_LAYOUT_DIR=layouts)
    log = open(os.path.join(work, "gybeline.log"), "w")
    return subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)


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


def save(shot, path):
    """Writes a screenshot (width, height, rows) as a PNG file and names it in the output."""
    xwdpng.write_png(path, shot[0], shot[1], shot[2])
    print("screenshot:", path)


def layout_stem(caption):
    """The file name, without ".layout", of a window named by its caption: letters and digits
    kept, anything else "_" (as the display back ends write it)."""
    return "".join(c if c.isalnum() else "_" for c in caption)


def layout_listing(path, name, timeout=30, step=0.3, present=True):
    """The layout in path once it lists name (or, with present false, once it does not)."""
    return wait_for(name + (" shown" if present else " gone") + " in " + os.path.basename(path),
                    lambda: (lambda c: c if (name in c) == present else None)(read_layout(path)), timeout, step)


def drop_menu(session, window, path, menu, item, tries=3):
    """Drops menu down in window (whose layout file is path) and returns the layout once it lists
    item. A click the loaded server drops leaves the menu shut: the bar is clicked again, up to
    tries times."""
    bar = layout_listing(path, menu)
    for attempt in range(tries):
        session.click(window, *centre(bar[menu]))
        try:
            return layout_listing(path, item, timeout=15)
        except AssertionError:
            if attempt == tries - 1:
                raise


def open_menu(session, window, path, menu, item):
    """Drops menu down and picks item."""
    session.click(window, *centre(drop_menu(session, window, path, menu, item)[item]))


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


def differing_pixels(a, b, rect):
    """How many pixels of rect (left, top, right, bottom) differ between two screenshots' rows."""
    left, top, right, bottom = (int(v) for v in rect[:4])
    count = 0
    for y in range(top, bottom):
        row_a, row_b = a[y][left * 3:right * 3], b[y][left * 3:right * 3]
        if row_a != row_b:
            count += sum(1 for i in range(0, len(row_a), 3) if row_a[i:i + 3] != row_b[i:i + 3])
    return count
