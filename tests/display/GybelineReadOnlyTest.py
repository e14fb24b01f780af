"""A data root whose settings files cannot be written, as on a full disk or a read-only folder:
Gybeline starts on a copy of the sample whose "GybelineDefault.ini" and "Maps/Havnholm.mst" are
read-only binds over themselves (in a mount namespace of the program's own, which holds for root
too, whom file permissions do not stop). The chart still loads and is drawn, the routing's
message line says that the settings were not saved, no exception goes unhandled, the window
closes (the program's status then says that the settings could not be saved: EX_IOERR, 74), and
both settings files are byte for byte what they were.

Usage: GybelineReadOnlyTest.py <gybeline program> <sample data root> <work folder>"""
import os
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import STARTUP_S, save  # noqa: E402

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


def wrapper(program, root, work):
    """An executable script that starts program with the settings files of root read-only."""
    files = [os.path.join(root, name) for name in SETTINGS_FILES]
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
    documents, layouts, root = xsession.sample_documents(sample, work)
    if not can_make_read_only(work):
        print("skipped: this machine lets no test make a file read-only for root "
              "(unshare --user --mount and mount --bind are refused)")
        sys.exit(xsession.SKIP)
    before = {name: open(os.path.join(root, name), "rb").read() for name in SETTINGS_FILES}
    with xsession.XSession() as session:
        gybeline = xsession.start_gybeline(session, wrapper(program, root, work), documents,
                                           layouts, work)
        try:
            run(session, gybeline, layouts, work)
        finally:
            if gybeline.poll() is None:
                gybeline.kill()
    log = open(os.path.join(work, "gybeline.log"), encoding="utf-8", errors="replace").read()
    assert "Unhandled exception" not in log, log
    assert gybeline.returncode == EX_IOERR, "gybeline ended with %s" % gybeline.returncode
    assert "Settings not saved: " in log, log
    for name in SETTINGS_FILES:
        assert open(os.path.join(root, name), "rb").read() == before[name], name + " changed"


def run(session, gybeline, layouts, work):
    program = xsession.Program(session, gybeline, layouts)
    window = session.find_window("Gybeline", STARTUP_S)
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
    assert program.quit_by(lambda: session.close(window), "closing the main window", 120) == EX_IOERR


if __name__ == "__main__":
    main(*sys.argv[1:4])
