"""Bootpack's windows on a private X server: the sample bundle's installer opens its main window
(on a home folder without an Applications folder, as a new account has it),
Install, clicked as the window takes the keyboard (a window manager focusing on a click), shows
the license, whose text scrolls with the wheel and which the user agrees to; the
folder dialog takes a typed destination; the install runs with its progress bar; the release
notes end it with OK, and the program quits 0 with the payload's files at the destination.

Usage: BootpackWindowTest.py <bootpack program> <make_bundle program> <work folder>"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import centre, differing_pixels, layout_stem, save, wait_for  # noqa: E402

WINDOW_S = 60
INSTALL_S = 120
# What the sample bundle holds (tests/installer/support/BundleWriter.h).
WINDOW_TITLE = "Tool Installer"
TARGET = "Tool"
PAYLOAD = {"bin/run.sh": "#!/bin/sh\necho Tool\n", "doc/readme.txt": "Tool, the sample payload.\n",
           "data/numbers.csv": "1,2,3\n4,5,6\n"}


def open_window(program, title, control):
    """The window titled title once the installer waits in it, and its layout's stem; it shows
    control."""
    window = program.window(title, WINDOW_S)
    stem = layout_stem(title)
    program.control(stem, control)
    return window, stem


def close_by(program, window, stem, button):
    """Presses button of window, which closes it."""
    program.click_control(window, stem, button)
    wait_for("the window to close", lambda: program.session.window_gone(window), WINDOW_S, 0.05,
             program.describe)


def agree_to_license(program, work):
    """The license's text scrolls with the wheel; "I Agree" goes on."""
    window, stem = open_window(program, "License Agreement", "OKBtn")
    text = program.control(stem, "AgreementEdit")
    before = program.shot(window)
    save(before, os.path.join(work, "bootpack-license.png"))
    program.wheel(window, *centre(text), -4)  # towards the user
    after = program.shot(window)
    assert differing_pixels(before[2], after[2], text) > 0, "the license did not scroll"
    save(after, os.path.join(work, "bootpack-license-scrolled.png"))
    close_by(program, window, stem, "OKBtn")


def choose_folder(program, work, target):
    """Types the start of the destination's parent into the folder dialog's box, picks the
    parent from the list of subfolders that follows the typing, and presses Return."""
    window, stem = open_window(program, "Choose a Folder", "PathField")
    program.replace_text(window, stem, "PathField", target[:-3])
    save(program.shot(window), os.path.join(work, "bootpack-folder.png"))
    program.click_control(window, stem, "Subfolder_0")
    save(program.shot(window), os.path.join(work, "bootpack-folder-chosen.png"))
    program.act(lambda: program.session.keys(window, "Return"), "Return in the folder dialog", events=1,
                timeout=INSTALL_S)


def main():
    xsession.require_tools()
    program, make_bundle, work = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(work, ignore_errors=True)
    for folder in ("home/Desktop", "tmp", "run", "layout", "media", "target"):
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
            program = xsession.Program(session, installer, layouts)
            window, stem = open_window(program, WINDOW_TITLE, "InstallBtn")
            save(program.shot(window), os.path.join(work, "bootpack-main.png"))
            program.click_control_focusing(window, stem, "InstallBtn")
            agree_to_license(program, work)
            choose_folder(program, work, target)
            # The install has shown its progress in the main window.
            assert program.control(stem, "ProgressBar1"), "the progress bar is not shown enabled"
            save(program.shot(window), os.path.join(work, "bootpack-progress.png"))
            notes, notes_stem = open_window(program, "Release Notes", "ContinueBtn")
            save(program.shot(notes), os.path.join(work, "bootpack-notes.png"))
            status = program.quit_by(lambda: program.session.click(notes, *centre(program.control(
                notes_stem, "ContinueBtn"))), "Continue in the release notes", INSTALL_S)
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
