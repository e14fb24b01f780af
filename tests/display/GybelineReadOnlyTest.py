"""A data root whose settings files cannot be written, as on a full disk or a read-only folder:
Gybeline starts on a copy of the sample whose "GybelineDefault.ini" and "Maps/Havnholm.mst" are
read-only binds over themselves (in a mount namespace of the program's own, which holds for root
too, whom file permissions do not stop). The chart still loads and is drawn, the routing's
message line says that the settings were not saved, no exception goes unhandled, the window
closes (the program's status then says that the settings could not be saved: EX_IOERR, 74), and
both settings files are byte for byte what they were.

Started so again, the sample's GRIB wind applied (its save of the chart's settings said, not
raised: it left the dialog's Close disabled) and the time 17:00 typed (the file holds 14:00), the
time applied again in "Start date and time" stays the program's time though the file cannot take it:
the wind read out at the chart's centre is still that of 17:00 and "All legs" routes from
17:00:00 (the apply read the file's 14:00 back into the program: the window went on showing 17:00
while it read out the wind of 14:00 and routed from 14:00:00).

Usage: GybelineReadOnlyTest.py <gybeline program> <sample data root> <work folder>"""
import os
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN, STARTUP_S, Session, save  # noqa: E402
from GybelineSettingsEdgesTest import routed_from, typed_over_grib, wind_read_out  # noqa: E402

SETTINGS_FILES = ("GybelineDefault.ini", os.path.join("Maps", "Havnholm.mst"))
EX_IOERR = 74  # sysexits.h: an error of input or output on a file


def read_only_command(files, then):
    """A shell command that, in a user and mount namespace of its own, binds each file read-only
    over itself and then runs then."""
    binds = " && ".join("mount --bind {0} {0} && mount -o remount,bind,ro {0}".format(shlex.quote(f))
                        for f in files)
    return ["unshare", "--user", "--map-root-user", "--mount", "sh", "-c", binds + " && " + then]


def can_make_read_only(work):
    """Whether this machine lets the test bind a file read-only (user namespaces, mount), and the
    file then refuses a write whoever writes it."""
    probe = os.path.join(work, "probe.txt")
    open(probe, "w").write("probe\n")
    command = read_only_command([probe], "! sh -c 'echo x >> %s' 2>/dev/null" % shlex.quote(probe))
    try:
        return subprocess.run(command, capture_output=True, timeout=30).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


def wrapper(program, files, work):
    """An executable script that starts program with files read-only."""
    return xsession.wrapper_script(os.path.join(work, "gybeline-read-only.sh"),
                                   read_only_command(files, "exec " + shlex.quote(program)))


def colours_in(shot, rect, step):
    """(share of the pixels of rect, taken every step pixels, that are not of its most common
    colour; how many colours they have): a drawn chart or a text, not an empty box."""
    left, top, right, bottom = (int(v) for v in rect[:4])
    colours = {}
    for y in range(top + 2, bottom - 2, step):
        row = shot[2][y]
        for x in range(left + 2, right - 2, step):
            pixel = bytes(row[x * 3:x * 3 + 3])
            colours[pixel] = colours.get(pixel, 0) + 1
    total = sum(colours.values())
    return 1.0 - max(colours.values()) / total, len(colours)


def main(program, sample, work):
    xsession.require_tools()
    os.makedirs(work, exist_ok=True)
    if not can_make_read_only(work):
        print("skipped: this machine lets no test make a file read-only for root "
              "(unshare --user --mount and mount --bind are refused)")
        sys.exit(xsession.SKIP)
    run_read_only(program, sample, os.path.join(work, "both"), SETTINGS_FILES, chart_shown)
    run_read_only(program, sample, os.path.join(work, "applied"), SETTINGS_FILES, applied_time_kept)


def run_read_only(program, sample, work, files, act):
    """Gybeline on a copy of the sample whose files (names under the root) are read-only,
    act(Program, main window, work) once its window is up, then the window closed."""
    documents, layouts, root = xsession.sample_documents(sample, work)
    before = {name: open(os.path.join(root, name), "rb").read() for name in files}
    read_only = [os.path.join(root, name) for name in files]
    with xsession.XSession(1440, 900) as session:
        gybeline = xsession.start_gybeline(session, wrapper(program, read_only, work), documents,
                                           layouts, work)
        try:
            runner = xsession.Program(session, gybeline, layouts)
            window = session.find_window("Gybeline", STARTUP_S)
            act(runner, window, work)
            assert runner.quit_by(lambda: session.close(window), "closing the main window",
                                  120) == EX_IOERR
        finally:
            if gybeline.poll() is None:
                gybeline.kill()
    log = open(os.path.join(work, "gybeline.log"), encoding="utf-8", errors="replace").read()
    assert "Unhandled exception" not in log, log
    assert gybeline.returncode == EX_IOERR, "gybeline ended with %s" % gybeline.returncode
    assert "Settings not saved: " in log, log
    for name in files:
        assert open(os.path.join(root, name), "rb").read() == before[name], name + " changed"


def chart_shown(program, window, work):
    said = program.wait_message("Form_Gybeline", "Edit_Routing", "the settings' failure in the message line",
                                timeout=STARTUP_S)
    print("message:", said)
    assert said.startswith("Settings not saved"), said
    program.wait_idle(what="the end of the start-up", timeout=STARTUP_S)
    chart = program.control("Form_Gybeline", "Image_Map")
    shot = program.shot(window)
    save(shot, os.path.join(work, "gybeline-read-only-chart.png"))
    share, colours = colours_in(shot, chart, 4)
    assert share > 0.05 and colours > 10, "no chart drawn (%.3f drawn, %d colours)" % (share, colours)


def applied_time_kept(program, window, work):
    program.wait_idle(what="the end of the start-up", timeout=STARTUP_S)
    s = Session(program, window, work, "read-only")
    mark = program.message_count(MAIN, "Edit_Routing")

    def said_not_saved():
        said = program.wait_message(MAIN, "Edit_Routing", "the GRIB apply's failed save",
                                    lambda text: text.startswith("Settings not saved: "), mark)
        print("the GRIB apply said:", said)
    _, typed = typed_over_grib(s, said_not_saved)
    dialog, stem = s.by_menu("MenuItem_DateTime", "MenuItem_StartTime", "Start date and time",
                             "CornerButton_Apply")
    mark = program.message_count(MAIN, "Edit_Routing")
    program.click_control(dialog, stem, "CornerButton_Apply", timeout=JOB_S)
    s.shot("time-applied-dialog", dialog)
    s.close(dialog, stem)
    read_out = wind_read_out(program, window)
    values = program.values(MAIN)
    s.shot("time-applied")
    start = routed_from(s)
    s.shot("time-applied-routed")
    box, header = values[("TimeEdit_TimeLocal", "Text")], values[("Expander_Map", "Text")]
    print("applied: the time box %s, the header %r, the wind %r, all legs from %r"
          % (box, header, read_out, start))
    assert start and "17:00:00" in start, "applied, all legs routed from %r" % start
    assert box == "17:00" and "17:00:00" in header, (box, header)
    assert read_out == typed, "applied, the wind read out is %r" % read_out
    said = program.wait_message(MAIN, "Edit_Routing", "the apply's failed save",
                                lambda text: text.startswith("Settings not saved: "), mark)
    print("the routing line said:", said)


if __name__ == "__main__":
    main(*sys.argv[1:4])
