"""Bootpack's windows on a private X server: the sample bundle's installer opens its main window,
Install shows the license, whose text scrolls with the wheel and which the user agrees to; the
folder dialog takes a typed destination; the install runs with its progress bar; the release
notes end it with OK, and the program quits 0 with the payload's files at the destination.

Usage: BootpackWindowTest.py <bootpack program> <make_bundle program> <work folder>"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import centre, differing_pixels, layout_listing, layout_stem, save, wait_for  # noqa: E402

WINDOW_S = 60
INSTALL_S = 120
# What the sample bundle holds (tests/installer/support/BundleWriter.h).
WINDOW_TITLE = "Tool Installer"
TARGET = "Tool"
PAYLOAD = {"bin/run.sh": "#!/bin/sh\necho Tool\n", "doc/readme.txt": "Tool, the sample payload.\n",
           "data/numbers.csv": "1,2,3\n4,5,6\n"}


def layout_of(layouts, title, control):
    """The window's layout once it lists control (the file is named after the window's title)."""
    return layout_listing(os.path.join(layouts, layout_stem(title) + ".layout"), control, WINDOW_S, 0.2)


def open_window(session, layouts, title, control):
    window = session.find_window(title, WINDOW_S)
    controls = layout_of(layouts, title, control)
    time.sleep(0.5)
    return window, controls


def press(session, window, controls, name):
    session.click(window, *centre(controls[name]))


def press_until_shown(session, window, controls, name, title, tries=3):
    """Presses name until the window title opens: on a loaded machine the first click can reach
    the window before it takes input. A press behind the opened modal window does nothing."""
    for _ in range(tries):
        press(session, window, controls, name)
        try:
            return session.find_window(title, WINDOW_S / tries)
        except AssertionError:
            continue
    raise AssertionError("pressing %s never opened %s" % (name, title))


def agree_to_license(session, layouts, work):
    """The license's text scrolls with the wheel; "I Agree" goes on."""
    window, controls = open_window(session, layouts, "License Agreement", "OKBtn")
    text = controls["AgreementEdit"]
    before = session.screenshot(window)
    save(before, os.path.join(work, "bootpack-license.png"))
    session.xdotool("mousemove", "--window", window, int(centre(text)[0]), int(centre(text)[1]))
    session.xdotool("click", "--repeat", 4, "--delay", 60, 5)
    after = wait_for("the license to scroll",
                     lambda: (lambda s: s if differing_pixels(before[2], s[2], text) > 0 else None)(session.screenshot(window)),
                     10, 0.3)
    save(after, os.path.join(work, "bootpack-license-scrolled.png"))
    press(session, window, controls, "OKBtn")
    wait_for("the license window to close", lambda: session.window_gone(window), WINDOW_S, 0.2)


def choose_folder(session, layouts, work, target):
    """Types the start of the destination's parent into the folder dialog's box, picks the
    parent from the list of subfolders that follows the typing, and presses Return."""
    window, controls = open_window(session, layouts, "Choose a Folder", "PathField")
    session.click(window, *centre(controls["PathField"]))
    session.xdotool("windowfocus", "--sync", window)
    session.xdotool("key", "--repeat", 300, "--delay", 2, "BackSpace")
    session.type_text(window, target[:-3])
    time.sleep(1)
    save(session.screenshot(window), os.path.join(work, "bootpack-folder.png"))
    entry = layout_of(layouts, "Choose a Folder", "Subfolder_0")["Subfolder_0"]
    session.click(window, *centre(entry))
    time.sleep(0.5)
    save(session.screenshot(window), os.path.join(work, "bootpack-folder-chosen.png"))
    session.keys(window, "Return")
    wait_for("the folder dialog to close", lambda: session.window_gone(window), WINDOW_S, 0.2)


def main():
    xsession.require_tools()
    program, make_bundle, work = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(work, ignore_errors=True)
    for folder in ("home/Applications", "home/Desktop", "tmp", "run", "layout", "media", "target"):
        os.makedirs(os.path.join(work, folder))
    os.chmod(os.path.join(work, "run"), 0o700)
    executable = subprocess.run([make_bundle, os.path.join(work, "media"), program], check=True,
                                capture_output=True, text=True).stdout.strip()
    target = os.path.join(work, "target")
    layouts = os.path.join(work, "layout")
    with xsession.XSession() as session:
        env = dict(session.env, HOME=os.path.join(work, "home"), TMPDIR=os.path.join(work, "tmp"),
                   XDG_RUNTIME_DIR=os.path.join(work, "run"), XDG_DESKTOP_DIR=os.path.join(work, "home/Desktop"),
                   GYB_DISPLAY_LAYOUT_DIR=layouts)
        env.pop("BOOTPACK_SCRIPT", None)
        with open(os.path.join(work, "bootpack.log"), "w") as log:
            installer = subprocess.Popen([executable], env=env, stdout=log, stderr=subprocess.STDOUT)
        try:
            window, controls = open_window(session, layouts, WINDOW_TITLE, "InstallBtn")
            save(session.screenshot(window), os.path.join(work, "bootpack-main.png"))
            press_until_shown(session, window, controls, "InstallBtn", "License Agreement")
            agree_to_license(session, layouts, work)
            choose_folder(session, layouts, work, target)
            # The install shows its progress in the main window.
            progress = layout_of(layouts, WINDOW_TITLE, "ProgressBar1")
            save(session.screenshot(window), os.path.join(work, "bootpack-progress.png"))
            notes, controls = open_window(session, layouts, "Release Notes", "ContinueBtn")
            save(session.screenshot(notes), os.path.join(work, "bootpack-notes.png"))
            assert progress["ProgressBar1"][4], "the progress bar is not shown enabled"
            press(session, notes, controls, "ContinueBtn")
            status = installer.wait(INSTALL_S)
        finally:
            if installer.poll() is None:
                installer.kill()
                installer.wait()
    assert status == 0, "bootpack quit with %s" % status
    for name, text in PAYLOAD.items():
        path = os.path.join(target, TARGET, name)
        assert os.path.isfile(path), "missing after the install: " + path
        assert open(path).read() == text, "wrong content: " + path
    print("bootpack installed the sample bundle through its windows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
