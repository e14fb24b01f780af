"""Quitting Gybeline on a data disk that takes no more writes: a small tmpfs filled to its last
block (full) or remounted read-only, mounted over the documents folder in a user and mount
namespace of the program's own. On the disk is a data root used once before (its folders made,
its cloud log begun), as a user's disk is when it fills up or turns read-only.
- Without a display the run ends by itself: it prints its routing report, says on standard error
  which files it could not write (the quit's cloud log entry, the settings files), never aborts,
  and exits with EX_IOERR (74); the files on the disk are byte for byte what they were.
- With the window (Xvfb), SIGTERM and "Quit Program" of the "System" menu each end the program
  within the idle limit, exit status 74, every failed write said once and no exception left
  unhandled (before, the quit's log entry threw at every round until the program was killed).
- Without a display, on the documents folder as it is, SIGTERM, SIGHUP and SIGINT (and two of
  them at once) sent during the run quit it as "Quit Program" does once the start-up has ended:
  exit status 0, the quit's files written and "Quit Gybeline" the cloud log's one quit entry
  (before, the signal ended the run where it stood).
- With the window, on the documents folder as it is, SIGTERM or closing the window while a job
  still runs (a big wind CSV import of the import dialog, the routing of all legs) ends the
  program with exit status 0 and no sanitizer report, and nothing stored is damaged: the import
  ends and stores every record however long a loaded machine takes, the quit writes its
  settings, no unfinished write is left (before, the dialogs were freed while the import still
  handed its progress to its dialog, and a quit cut the import after ten seconds, leaving a
  day's file empty and the next one unstored).
- With the window, closing it as soon as it shows, while the start-up still loads: the program
  ends with exit status 0 and no sanitizer report, its threads with it; the settings and course
  files are each as they were or written whole (every section kept), no unfinished write is
  left, and the next start on the same data root settles and quits as usual.
- A quit where the user changed nothing stores what was read, so that no number drifts from run
  to run. With the window, on the sample: started and quit, the chart settings file is byte for
  byte as it was; the chart zoomed in by "In" and quit, only the zoom's line changed, to the zoom
  the chart shows; started again and quit, the file is byte for byte as that quit left it (before,
  the start laid the course out anew at the new zoom and the quit stored its hidden start and
  finish line ends moved by a float step, 619571167 to 619571228 millionths of a minute).
  Lines a user left behind the end of three of its sections are named at the start and kept by the
  quit, and by a quit after a change of the section (the zoom). Without a display, on the sample: the run's quit leaves the chart settings file byte for byte
  as it was (before, it stored the zoom onto the course it took for its pictures, 12744232 for
  12753290, and the next start laid the course out anew at that zoom).

Usage: GybelineQuitTest.py <gybeline program> <sample data root> <work folder>"""
import os
import shlex
import shutil
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import IDLE_S, MAIN, SCALE, STARTUP_S, centre, save, wait_for  # noqa: E402
from GybelineChartTest import QUIT_TEXT, cloud_log_texts  # noqa: E402

EX_IOERR = 74  # sysexits.h: an error of input or output on a file
DISK_KB = 4096  # the tmpfs: the used data root and some room, filled up for the full disk
REASONS = {"full": "No space left on device", "read-only": "Read-only file system"}
# The files the quit writes: their writes fail, and each stays as it was.
QUIT_FILES = ("GybelineDefault.ini", os.path.join("Maps", "Havnholm.mst"),
              os.path.join("Log", "HavnholmCloud.log"))
QUIT_SAID = ("Quit not logged: ", "Settings not saved: ")
HEADLESS_S = 300  # a whole headless run, times SCALE
# The requests to end the program sent to a headless run: each signal alone, and two at once.
HEADLESS_SIGNALS = ((signal.SIGTERM,), (signal.SIGHUP,), (signal.SIGINT,),
                    (signal.SIGTERM, signal.SIGHUP))
OLD_TIME = 1e9  # a modification time long past, given to the files before a run


def on_disk(disk, before, kind, then):
    """A shell command that, in a user and mount namespace of its own, mounts the small disk over
    the folder disk, copies the folder before onto it, fills it (full) or makes it read-only,
    and runs then."""
    q = shlex.quote
    steps = ["mount -t tmpfs -o size=%dk tmpfs %s" % (DISK_KB, q(disk)),
             "cp -a %s/. %s" % (q(before), q(disk))]
    if kind == "full":
        fill = q(os.path.join(disk, "fill"))
        steps.append("{ dd if=/dev/zero of=%s bs=4k 2>/dev/null; true; }" % fill)
    else:
        steps.append("mount -o remount,ro %s" % q(disk))
    return ["unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
            " && ".join(steps) + " && " + then]


def can_mount_disk(work):
    """Whether this machine lets the test mount a small disk in namespaces of its own, and the
    disk, filled, then refuses a write."""
    probe = os.path.join(work, "probe")
    before = os.path.join(work, "probe-before")
    os.makedirs(probe)
    os.makedirs(before)
    command = on_disk(probe, before, "full", "! sh -c 'echo x > %s' 2>/dev/null"
                      % shlex.quote(os.path.join(probe, "x")))
    try:
        return subprocess.run(command, capture_output=True, timeout=30).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


def headless_env(documents, home):
    env = dict(os.environ, XDG_DOCUMENTS_DIR=documents, HOME=home)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def used_documents(program, sample, work):
    """A documents folder whose data root Gybeline has run on once, headless (which makes its
    folders and begins its cloud log): the content of every disk of the test."""
    documents, _, root = xsession.sample_documents(sample, work)
    ran = subprocess.run([program, os.path.join(work, "pictures")],
                         env=headless_env(documents, work), capture_output=True, text=True,
                         timeout=HEADLESS_S * SCALE)
    assert ran.returncode == 0, "the first run ended with %s: %s" % (ran.returncode, ran.stderr)
    return documents, root


def read(path):
    return open(path, "rb").read()


def check_said_once(said, kind):
    """Each failed write of the quit said with the disk's reason, the quit's cloud log entry once
    (not again at every round), and no exception left unhandled."""
    assert "Unhandled exception" not in said and "terminate called" not in said, said
    for start in QUIT_SAID:
        lines = [line for line in said.splitlines() if line.startswith(start)]
        assert lines, "%r not said: %s" % (start, said)
        assert all(line.endswith(REASONS[kind]) for line in lines), lines
    assert said.count("Quit not logged: ") == 1, said


def headless(program, documents, root, work, kind):
    """The run without a display on the disk: its report, its status, what it said, and the quit's
    files unchanged (copied out of the namespace after the run)."""
    disk, after = os.path.join(work, kind + "-disk"), os.path.join(work, kind + "-after")
    os.makedirs(disk)
    os.makedirs(after)
    out, err = os.path.join(work, kind + ".out"), os.path.join(work, kind + ".err")
    run = "%s > %s 2> %s; status=$?; cp -a %s/Gybeline/. %s; exit $status" % tuple(
        shlex.quote(p) for p in (program, out, err, disk, after))
    ran = subprocess.run(on_disk(disk, documents, kind, run), env=headless_env(disk, work),
                         timeout=HEADLESS_S * SCALE)
    report, said = open(out).read(), open(err).read()
    print("headless, %s disk: exit %d; %s" % (kind, ran.returncode, " / ".join(said.splitlines())))
    assert ran.returncode == EX_IOERR, "exit %d on a %s disk: %s" % (ran.returncode, kind, said)
    assert "Routing results:" in report and "Boat 4, leg 2: Run" in report, report
    # The pictures go to the documents folder, on the disk as well.
    assert "The pictures could not be written" in report, report
    check_said_once(said, kind)
    for name in QUIT_FILES:
        assert read(os.path.join(after, name)) == read(os.path.join(root, name)), name + " changed"


def handles_quit_signals(pid):
    """Whether process pid has a handler of its own for SIGTERM, SIGINT and SIGHUP (the signals
    it catches, as the system lists them)."""
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("SigCgt:"):
                caught = int(line.split()[1], 16)
                return all(caught >> (number - 1) & 1
                           for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP))
    return False


def headless_signals(program, sample, work, signals):
    """The run without a display on a fresh copy of the sample, sent signals one right after the
    other as soon as it handles them (its start-up then runs): it quits as "Quit Program" does."""
    names = " and ".join(signal.Signals(number).name for number in signals)
    run = os.path.join(work, "signals-" + "-".join(str(number) for number in signals))
    documents, _, root = xsession.sample_documents(sample, run)
    for name in QUIT_FILES:
        if os.path.exists(os.path.join(root, name)):
            os.utime(os.path.join(root, name), (OLD_TIME, OLD_TIME))
    with open(os.path.join(run, "out"), "w") as out, open(os.path.join(run, "err"), "w") as err:
        process = subprocess.Popen([program, os.path.join(run, "pictures")],
                                   env=headless_env(documents, run), stdout=out, stderr=err)
    try:
        xsession.wait_for("the run's handler of the requests to end it",
                          lambda: process.poll() is not None or handles_quit_signals(process.pid),
                          IDLE_S, 0.001)
        for number in signals:
            os.kill(process.pid, number)
        status = process.wait(timeout=HEADLESS_S * SCALE)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    said = open(os.path.join(run, "err")).read()
    print("headless, %s: exit %d" % (names, status))
    assert status == 0, "exit %d after %s: %s" % (status, names, said)
    for name in QUIT_FILES:
        path = os.path.join(root, name)
        assert os.path.exists(path) and os.stat(path).st_mtime > OLD_TIME, \
            "%s not written by the quit after %s" % (name, names)
    texts = cloud_log_texts(root)
    assert texts and texts[-1] == len(QUIT_TEXT) and texts.count(len(QUIT_TEXT)) == 1, \
        "after %s the cloud log's entries are %s long" % (names, texts)


def wrapper(program, documents, disk, kind, work):
    """An executable script that starts program on the disk."""
    return xsession.wrapper_script(os.path.join(work, "gybeline-%s.sh" % kind),
                                   on_disk(disk, documents, kind, "exec " + shlex.quote(program)))


def quit_program(session, program, window):
    """The quit asked by "Quit Program" of the "System" menu."""
    layout = program.drop_menu(window, MAIN, "MenuItem_Settings", "MenuItem_Quit")
    return lambda: session.click(window, *centre(layout["MenuItem_Quit"]))


def sigterm(session, program, window):
    """The quit asked from outside, as a logout or `kill` asks it."""
    return lambda: os.kill(program.process.pid, signal.SIGTERM)


def with_window(session, program_path, documents, work, kind, how, what):
    """The window on the disk, quit by how: the status, and what the program said."""
    disk, layouts = os.path.join(work, kind + "-window-disk"), os.path.join(work, kind + "-layouts")
    os.makedirs(disk)
    os.makedirs(layouts)
    log_name = "gybeline-%s.log" % kind
    process = xsession.start_gybeline(session, wrapper(program_path, documents, disk, kind, work),
                                      disk, layouts, work, log_name)
    try:
        program = xsession.Program(session, process, layouts)
        window = program.window("Gybeline", STARTUP_S)
        save(program.shot(window), os.path.join(work, "gybeline-%s-before-quit.png" % kind))
        code = program.quit_by(how(session, program, window), "%s on a %s disk" % (what, kind),
                               IDLE_S)
    finally:
        if process.poll() is None:
            process.kill()
    said = open(os.path.join(work, log_name), encoding="utf-8", errors="replace").read()
    print("window, %s disk, %s: exit %d; %s" % (kind, what, code, " / ".join(said.splitlines())))
    assert code == EX_IOERR, "exit %d after %s on a %s disk: %s" % (code, what, kind, said)
    check_said_once(said, kind)


# ---- A quit with nothing changed ----------------------------------------------------------------

CHART_SETTINGS = os.path.join("Maps", "Havnholm.mst")
MAP_SECTION = "[MAP]"
MILLIONTHS = 1000000  # a stored Single is its value times this, as an integer text


def changed_lines(before, after):
    """[(line number, before, after)] of the lines of two texts that differ, and the line counts
    where they differ."""
    a, b = before.decode("latin-1").split("\n"), after.decode("latin-1").split("\n")
    changed = [(n + 1, x, y) for n, (x, y) in enumerate(zip(a, b)) if x != y]
    return changed + ([("lines", len(a), len(b))] if len(a) != len(b) else [])


def check_kept(before, after, what):
    """The chart settings file after a quit with nothing changed (what) is byte for byte as it
    was read."""
    changed = changed_lines(before, after)
    print("%s: chart settings %s" % (what, changed or "as read"))
    assert after == before, "%s stored %s" % (what, changed)


def quit_keeps_chart_settings(session, program_path, sample, work):
    """Three runs with the window on one copy of the sample: nothing changed, the zoom changed,
    nothing changed; each quit stores the chart settings as read, but for the zoom set."""
    run = os.path.join(work, "unchanged")
    documents, layouts, root = xsession.sample_documents(sample, run)
    path = os.path.join(root, CHART_SETTINGS)
    shown = {}

    def look(name):
        def act(program, window):
            save(program.shot(window), os.path.join(run, name + ".png"))
        return act

    def zoom_in(program, window):
        program.click_control(window, MAIN, "Button_ZoomIn")
        shown["zoom"] = float(program.values(MAIN)[("Image_Map", "Zoom")])
        save(program.shot(window), os.path.join(run, "zoomed.png"))

    def start_and_quit(act):
        before = read(path)
        xsession.run_gybeline(session, program_path, documents, layouts, run, act)
        return before, read(path)

    check_kept(*start_and_quit(look("unchanged")), "window, quit with nothing changed")
    before, zoomed = start_and_quit(zoom_in)
    lines = before.decode("latin-1").split("\n")
    line = lines.index(MAP_SECTION) + 2  # the zoom, the first line of "MAP"
    expected = [(line, lines[line - 1], str(round(shown["zoom"] * MILLIONTHS)))]
    print("window, zoomed in to %s and quit: %s" % (shown["zoom"], changed_lines(before, zoomed)))
    assert changed_lines(before, zoomed) == expected, changed_lines(before, zoomed)
    check_kept(*start_and_quit(look("after-zoom")), "window, started again and quit")


def headless_keeps_chart_settings(program, sample, work):
    """The run without a display on a fresh copy of the sample: its quit stores the chart settings
    as it read them (its zoom onto the course was for its pictures only)."""
    run = os.path.join(work, "headless-unchanged")
    documents, _, root = xsession.sample_documents(sample, run)
    path = os.path.join(root, CHART_SETTINGS)
    before = read(path)
    ran = subprocess.run([program, os.path.join(run, "pictures")], env=headless_env(documents, run),
                         capture_output=True, text=True, timeout=HEADLESS_S * SCALE)
    assert ran.returncode == 0, "the run ended with %s: %s" % (ran.returncode, ran.stderr)
    check_kept(before, read(path), "headless, quit")


def lines_past_a_section_kept(session, program_path, sample, work):
    """Lines a user left behind the end of the shown course's section, the chart's and the
    routing's in the chart settings: the start names them in the routing line, and the quit keeps
    the file byte for byte (before, they were dropped without a word); a zoom changes its own line
    only (before, it dropped the lines behind the chart's section)."""
    run = os.path.join(work, "lines-past")
    documents, layouts, root = xsession.sample_documents(sample, run)
    path = os.path.join(root, CHART_SETTINGS)
    lines = read(path).decode("latin-1").split("\n")
    named = []
    for section, after in (("[SIMPLE BEAT/RUN]", "[MAP]"), (MAP_SECTION, "[ROUTING]"),
                           ("[ROUTING]", "[COURSEAREA]")):
        end = lines.index(after)
        held = end - lines.index(section) - 1
        lines[end:end] = ["extra 1", "extra 2"]
        named.append("Havnholm.mst %s lines %d to %d are not read: the section has %d lines"
                      % (section, held + 1, held + 2, held))
    before = "\n".join(lines).encode("latin-1")
    open(path, "wb").write(before)

    def act(program, window):
        said = program.wait_message(MAIN, "Edit_Routing", "the lines past three sections named",
                                    lambda text: all(name in text for name in named))
        print("lines past three sections: %r" % said)
        save(program.shot(window), os.path.join(run, "lines-past.png"))

    xsession.run_gybeline(session, program_path, documents, layouts, run, act)
    check_kept(before, read(path), "lines past three sections, quit")

    # A change in the section writes its lines anew: the lines behind them stay.
    shown = {}

    def zoom_in(program, window):
        program.click_control(window, MAIN, "Button_ZoomIn")
        shown["zoom"] = float(program.values(MAIN)[("Image_Map", "Zoom")])

    xsession.run_gybeline(session, program_path, documents, layouts, run, zoom_in)
    line = lines.index(MAP_SECTION) + 2  # the zoom, the first line of "MAP"
    expected = [(line, lines[line - 1], str(round(shown["zoom"] * MILLIONTHS)))]
    zoomed = changed_lines(before, read(path))
    print("lines past three sections, zoomed in and quit: %s" % zoomed)
    assert zoomed == expected, "the zoom's quit stored %s" % zoomed


# ---- The quit while a job runs -----------------------------------------------------------------

# What a sanitizer or the C++ run time writes when the program went wrong on its way out.
BROKEN_EXIT = ("ERROR: AddressSanitizer", "runtime error:", "Unhandled exception",
               "terminate called")
# Files an atomic write leaves beside its target until it is renamed into place.
UNFINISHED_WRITE = ".~tmp"
# The quit's settings files, written by every quit.
SETTINGS_FILES = ("GybelineDefault.ini", os.path.join("Maps", "Havnholm.mst"))
# The wind log imported: one record a second from 08:00 on two days (a different number of
# records each, so that each day's file is known by its size), at a place of the chart's region.
BIG_WIND_LOG = "quit-wind.csv"
BIG_WIND_DAYS = (("15/06/2024", 40000), ("16/06/2024", 25000))
WIND_FOLDER = "DataWind"
CHECK_SUM_BYTES = 4  # each record of a measured-wind file has a check sum of 32 bits


def big_wind_csv(path):
    with open(path, "w", newline="") as log:
        log.write("DATETIMEUTC,TWS,TWD,LAT,LON\n")
        for day, records in BIG_WIND_DAYS:
            for second in range(records):
                hours, rest = divmod(second, 3600)
                speed, direction = 6 + second % 90 / 10, 180 + second % 120
                log.write("%s %02d:%02d:%02d,%.1f,%d,55.17,10.3\n"
                          % (day, 8 + hours, rest // 60, rest % 60, speed, direction))


def wind_files(root):
    folder = os.path.join(root, WIND_FOLDER)
    if not os.path.isdir(folder):
        return {}
    return {name: os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder)
            if name.endswith(".mwd")}


class WindImport:
    """Wind > "Import wind csv-Header": the big log picked and imported; the job holds the
    dialog's buttons until it ends."""
    name = "wind import"

    def prepare(self, root):
        os.makedirs(os.path.join(root, "ImportWind"), exist_ok=True)
        big_wind_csv(os.path.join(root, "ImportWind", BIG_WIND_LOG))
        self.before = wind_files(root)

    def start(self, program, window):
        program.open_menu(window, MAIN, "MenuItem_Wind", "MenuItem_WindCsv")
        dialog = program.window("Import wind csv-Header")
        stem = program.find_layout("Import wind csv-Header", "Button_Import")
        files = program.control(stem, "ListBox_ListFiles")
        program.click(dialog, files[0] + 40, files[1] + 10, what="the wind log")
        button = program.control(stem, "Button_Import")
        program.wait_idle(what="the program to be idle before the import")
        clicked = program.state()["events"] + 2
        program.session.click(dialog, *centre(button))

        # The held button lasts only while the import runs: a loaded machine may see it end.
        def running_or_done():
            if not xsession.read_layout(program.layout_path(stem)).get("Button_Import", (0,) * 5)[4]:
                return "running"
            state = program.state()
            return "done" if state["idle"] and state["events"] >= clicked else None
        print("the import when the quit is asked:",
              wait_for("the import to run (its dialog's button held) or end", running_or_done, IDLE_S, 0.02,
                       program.describe))
        return dialog

    def check_stored(self, root):
        """A file a day, new, holding each of the day's records and its check sum."""
        new = {name: size for name, size in wind_files(root).items() if name not in self.before}
        assert len(new) == len(BIG_WIND_DAYS), "the import stored %s" % new
        per_record = {size / records for size, (_, records) in
                      zip(sorted(new.values(), reverse=True), BIG_WIND_DAYS)}
        assert len(per_record) == 1, "the days' files hold a part of their records: %s" % new
        assert per_record.pop() > CHECK_SUM_BYTES, new


class RoutingRun:
    """The routing of all legs of every boat, started by "All legs"; the run names the boat it
    routes in the routing line until it ends."""
    name = "routing"

    def prepare(self, root):
        pass

    def start(self, program, window):
        button = program.control(MAIN, "Button_RoutingAll")
        program.wait_idle(what="the program to be idle before the routing")
        mark = program.messages(MAIN, "Edit_Routing")[1][0]
        program.session.click(window, *centre(button))
        program.wait_message(MAIN, "Edit_Routing", "the routing to run (its boat named)",
                             lambda text: text.startswith("Run routing boat"), mark)
        return None

    def check_stored(self, root):
        pass


def signal_while_running(session, program, window, dialog):
    os.kill(program.process.pid, signal.SIGTERM)


def close_while_running(session, program, window, dialog):
    """The job's dialog closed by its close button, then the main window."""
    if dialog is not None:
        session.close(dialog)
        wait_for("the dialog to close", lambda: session.window_gone(dialog), IDLE_S, 0.02,
                 program.describe)
    session.close(window)


QUITS_WHILE_RUNNING = ((signal_while_running, "SIGTERM"),
                       (close_while_running, "closing the window"))


def unfinished_writes(root):
    return [os.path.join(folder, name) for folder, _, names in os.walk(root) for name in names
            if UNFINISHED_WRITE in name]


def ended_whole(process, run, what):
    """The program ended with 0 and its log bears no mark of a broken exit (a sanitizer's report,
    a crash)."""
    said = open(os.path.join(run, "gybeline.log"), encoding="utf-8", errors="replace").read()
    assert process.returncode == 0, "exit %d after %s: %s" % (process.returncode, what, said)
    broken = [line for line in said.splitlines() if any(mark in line for mark in BROKEN_EXIT)]
    assert not broken, "%s: %s" % (what, said)


def quit_while_job_runs(session, program_path, sample, work, job, how, what):
    """The window on a fresh copy of the sample, quit by how while job runs: the program ends
    with 0 and no report of a sanitizer, the quit writes its settings and the job's stores
    are whole."""
    run = os.path.join(work, ("%s-%s" % (job.name, what)).replace(" ", "-"))
    documents, layouts, root = xsession.sample_documents(sample, run)
    job.prepare(root)
    for name in SETTINGS_FILES:
        os.utime(os.path.join(root, name), (OLD_TIME, OLD_TIME))
    process = xsession.start_gybeline(session, program_path, documents, layouts, run)
    try:
        program = xsession.Program(session, process, layouts)
        window = program.window("Gybeline", STARTUP_S)
        dialog = job.start(program, window)
        save(session.screenshot(window), os.path.join(run, "running.png"))
        how(session, program, window, dialog)
        wait_for("the program to end after %s during the %s" % (what, job.name),
                 lambda: process.poll() is not None, IDLE_S, 0.05, program.describe)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    print("window, %s during the %s: exit %d" % (what, job.name, process.returncode))
    ended_whole(process, run, "%s during the %s" % (what, job.name))
    for name in SETTINGS_FILES:
        assert os.stat(os.path.join(root, name)).st_mtime > OLD_TIME, \
            "%s not written by the quit after %s during the %s" % (name, what, job.name)
    assert not unfinished_writes(root), unfinished_writes(root)
    texts = cloud_log_texts(root)
    logged = 1 if how is signal_while_running else 0  # the menu's quit logs, the window's close not
    assert texts.count(len(QUIT_TEXT)) == logged and (not logged or texts[-1] == len(QUIT_TEXT)), \
        "after %s during the %s the cloud log's entries are %s long" % (what, job.name, texts)
    job.check_stored(root)


# ---- The quit while the program starts --------------------------------------------------------

def sections(path):
    """The section lines of a settings file, in order: a write cut short loses the last ones."""
    with open(path, encoding="latin-1") as settings:
        return [line.strip() for line in settings if line.startswith("[")]


def quit_while_starting(session, program_path, sample, work):
    """The window closed by its close button as soon as it shows: the program ends with 0 and
    leaves its files whole; started again, it settles and quits as usual."""
    run = os.path.join(work, "starting")
    documents, layouts, root = xsession.sample_documents(sample, run)
    before = {name: sections(os.path.join(root, name)) for name in SETTINGS_FILES}
    process = xsession.start_gybeline(session, program_path, documents, layouts, run)
    try:
        program = xsession.Program(session, process, layouts)
        wait_for("the main window to show", lambda: process.poll() is not None or os.path.exists(
            program.layout_path(MAIN)), STARTUP_S, 0.002, program.describe)
        window = session.find_window("Gybeline")
        busy = not program.state()["idle"]
        session.close(window)
        wait_for("the program to end after closing it while it starts",
                 lambda: process.poll() is not None, IDLE_S, 0.05, program.describe)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    print("window, closed while %s: exit %d" % ("starting" if busy else "settled", process.returncode))
    ended_whole(process, run, "closing it while it starts")
    assert not unfinished_writes(root), unfinished_writes(root)
    for name in SETTINGS_FILES:
        assert sections(os.path.join(root, name)) == before[name], name + " cut"
    for name in SETTINGS_FILES:
        os.utime(os.path.join(root, name), (OLD_TIME, OLD_TIME))
    xsession.run_gybeline(session, program_path, documents, layouts, run,
                          lambda program, window: program.wait_idle())
    for name in SETTINGS_FILES:
        assert os.stat(os.path.join(root, name)).st_mtime > OLD_TIME, \
            "%s not written by the quit of the next start" % name


def main(program, sample, work):
    xsession.require_tools()
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    headless_keeps_chart_settings(program, sample, work)
    for signals in HEADLESS_SIGNALS:
        headless_signals(program, sample, work, signals)
    with xsession.XSession() as session:
        quit_keeps_chart_settings(session, program, sample, work)
        lines_past_a_section_kept(session, program, sample, work)
        quit_while_starting(session, program, sample, work)
        for job in (WindImport(), RoutingRun()):
            for how, what in QUITS_WHILE_RUNNING:
                quit_while_job_runs(session, program, sample, work, job, how, what)
    if not can_mount_disk(work):
        print("skipped: this machine lets no test mount a small disk (unshare --user --mount and "
              "mount -t tmpfs are refused)")
        sys.exit(xsession.SKIP)
    documents, root = used_documents(program, sample, os.path.join(work, "used"))
    for kind in ("full", "read-only"):
        headless(program, documents, root, work, kind)
    with xsession.XSession() as session:
        with_window(session, program, documents, work, "full", sigterm, "SIGTERM")
        with_window(session, program, documents, work, "read-only", quit_program, "Quit Program")
    print("quit: headless on signals, with the window while a job runs, and headless and with the "
          "window on a full and a read-only disk, as expected")


if __name__ == "__main__":
    main(*sys.argv[1:4])
