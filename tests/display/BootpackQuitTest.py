"""Bootpack on a new account (a home folder without an Applications folder) on a private X server
of a laptop's size: it starts and waits in its main window; in the folder dialog the user selects
the prefilled path with Ctrl+A and types the path of an existing folder, which the install takes;
and the system's request to end it (SIGTERM, as a logout or kill sends it; SIGHUP, its terminal
gone; SIGINT, Ctrl+C) ends it as its Quit does, with the main window, the license, the folder
dialog or a message box open, the last while the failed install's staging folder is still there:
the same exit status and nothing left behind that quitting does not leave, also when a second
request comes right after the first. Without a display, a script's install that a request ends
while its staging folder holds the expanded payload leaves what a scripted Quit leaves.

Usage: BootpackQuitTest.py <bootpack program> <make_bundle program> <work folder>"""
import os
import shutil
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import centre, save  # noqa: E402
from BootpackWindowTest import (  # noqa: E402
    INSTALL_S, PAYLOAD, TARGET, WINDOW_TITLE, agree_to_license, open_window)

# The folders a run's program may touch, below the run's own folder.
RUN_FOLDERS = ("home", "tmp", "run", "target")


def in_the_way(destination):
    """The message of an install whose destination's name a file of the user's takes."""
    return "Installation Failed\n\nA file that is no installation is in the way: " + destination


def make_run(work, name):
    """The run's folder: a fresh home folder that has a desktop but no Applications folder, and
    the run's own temporary, runtime and target folders."""
    root = os.path.join(work, name)
    for folder in ("home/Desktop", "tmp", "run", "target"):
        os.makedirs(os.path.join(root, folder))
    os.chmod(os.path.join(root, "run"), 0o700)
    return root


def run_environment(base, root):
    """base with the run's folders below root as the program's home and places."""
    env = dict(base, HOME=os.path.join(root, "home"), TMPDIR=os.path.join(root, "tmp"),
               XDG_RUNTIME_DIR=os.path.join(root, "run"),
               XDG_DESKTOP_DIR=os.path.join(root, "home/Desktop"))
    env.pop("BOOTPACK_SCRIPT", None)
    return env


def start(session, executable, work, name):
    """Starts the installer in a run of its own (make_run); gives the Program and the run's
    folder."""
    root = make_run(work, name)
    return launch(session, executable, root), root


def launch(session, executable, root):
    """Starts the installer on the home folder of the run's folder root (made by start, and
    perhaps used by an earlier start); gives the Program."""
    layouts = os.path.join(root, "layout")
    shutil.rmtree(layouts, ignore_errors=True)
    os.makedirs(layouts)
    env = dict(run_environment(session.env, root), GYB_DISPLAY_LAYOUT_DIR=layouts)
    with open(os.path.join(root, "bootpack.log"), "a") as log:
        process = subprocess.Popen([executable], env=env, stdout=log, stderr=subprocess.STDOUT)
    return xsession.Program(session, process, layouts)


def left_behind(root):
    """Every path below the run's folders, relative to the run's folder, sorted."""
    paths = []
    for folder in RUN_FOLDERS:
        for parent, folders, files in os.walk(os.path.join(root, folder)):
            for name in folders + files:
                paths.append(os.path.relpath(os.path.join(parent, name), root))
    return sorted(paths)


def ended(program, do, what):
    """The exit status once do() has ended the program."""
    try:
        return program.quit_by(do, what, INSTALL_S)
    finally:
        if program.process.poll() is None:
            program.process.kill()
            program.process.wait()


# The requests to end the program sent in each window: each signal alone, and a second one right
# after the first.
SIGNALS = ((signal.SIGTERM,), (signal.SIGHUP,), (signal.SIGINT,), (signal.SIGINT, signal.SIGHUP))


def names(signals):
    return " and ".join(signal.Signals(number).name for number in signals)


def send(process, signals):
    """Sends signals to process one right after the other."""
    for number in signals:
        os.kill(process.pid, number)


def terminate(program, signals):
    return lambda: send(program.process, signals)


def to_folder_dialog(program, root):
    """From the main window through the license (its screenshots into root) to the folder dialog;
    its window and stem."""
    window, stem = open_window(program, WINDOW_TITLE, "InstallBtn")
    program.click_control(window, stem, "InstallBtn")
    agree_to_license(program, root)
    return open_window(program, "Choose a Folder", "PathField")


def type_folder(program, window, stem, path, work=None):
    """Selects the path box's text as a user does (a click in the box, then Ctrl+A) and types
    path in its place; the box then shows path alone."""
    program.click_control(window, stem, "PathField")
    prefilled = program.values(stem)[("PathField", "Text")]
    assert program.values(stem)[("PathField", "SelectedText")] == "", "the click left a selection"
    program.keys(window, "ctrl+a")
    assert program.values(stem)[("PathField", "SelectedText")] == prefilled, \
        "Ctrl+A did not select %r: %s" % (prefilled, program.values(stem))
    if work:
        save(program.shot(window), os.path.join(work, "bootpack-folder-selected.png"))
    program.type_text(window, path)
    shown = program.values(stem)
    assert shown[("PathField", "Text")] == path, "the box shows %r" % shown[("PathField", "Text")]
    if work:
        save(program.shot(window), os.path.join(work, "bootpack-folder-typed.png"))


def install_by_typed_path(session, executable, work):
    """A typed path of an existing folder installs there; the home folder gets no Applications."""
    program, root = start(session, executable, work, "typed")
    target = os.path.join(root, "target")
    window, stem = to_folder_dialog(program, root)
    prefilled = program.values(stem)
    assert prefilled[("PathField", "SelectedText")] == prefilled[("PathField", "Text")] != "", \
        "the prefilled path is not selected: %s" % prefilled
    save(program.shot(window), os.path.join(root, "bootpack-folder-opened.png"))
    type_folder(program, window, stem, target, root)
    program.act(lambda: session.keys(window, "Return"), "Return in the folder dialog", events=1,
                timeout=INSTALL_S)
    notes, notes_stem = open_window(program, "Release Notes", "ContinueBtn")
    status = ended(program, lambda: session.click(notes, *centre(program.control(
        notes_stem, "ContinueBtn"))), "Continue in the release notes")
    assert status == 0, "bootpack quit with %s" % status
    for name, text in PAYLOAD.items():
        path = os.path.join(target, TARGET, name)
        assert os.path.isfile(path), "missing after the install: " + path
        assert open(path).read() == text, "wrong content: " + path
    assert os.listdir(target) == [TARGET], "beside the installation: %s" % os.listdir(target)
    assert not os.path.exists(os.path.join(root, "home", "Applications")), \
        "the start made an Applications folder"


def quit_by_button(session, executable, work):
    """The reference: the Quit button of the main window. Gives the exit status and what the run
    leaves."""
    program, root = start(session, executable, work, "quit-button")
    window, stem = open_window(program, WINDOW_TITLE, "QuitBtn")
    quit_button = centre(program.control(stem, "QuitBtn"))
    status = ended(program, lambda: session.click(window, *quit_button), "Quit")
    return status, left_behind(root)


def in_main_window(program, root):
    open_window(program, WINDOW_TITLE, "InstallBtn")


def in_license(program, root):
    window, stem = open_window(program, WINDOW_TITLE, "InstallBtn")
    program.click_control(window, stem, "InstallBtn")
    open_window(program, "License Agreement", "OKBtn")


def in_folder_dialog(program, root):
    to_folder_dialog(program, root)


def quit_by_signals_in(session, executable, work, where, signals):
    """Bootpack brought to a window by where, then ended by signals; the exit status and the
    run's folder."""
    name = "%s-%s" % (where.__name__, "-".join(str(number) for number in signals))
    program, root = start(session, executable, work, name)
    where(program, root)
    what = "%s %s" % (names(signals), where.__name__.replace("_", " "))
    return ended(program, terminate(program, signals), what), root


def signals_in_failure_message(session, executable, work, signals):
    """The destination's name is taken by a file of the user's: the install fails, and its message
    box waits while the staging folder beside the destination still holds the expanded payload."""
    name = "message-%s" % "-".join(str(number) for number in signals)
    program, root = start(session, executable, work, name)
    target = os.path.join(root, "target")
    with open(os.path.join(target, TARGET), "w") as mine:
        mine.write("the user's own file\n")
    window, stem = to_folder_dialog(program, root)
    type_folder(program, window, stem, target)
    program.act(lambda: session.keys(window, "Return"), "Return in the folder dialog", events=1,
                timeout=INSTALL_S)
    box = program.window("Message", INSTALL_S)
    assert program.values("Message")[("MessageText", "Text")] == \
        in_the_way(os.path.join(target, TARGET)), program.values("Message")
    save(program.shot(box), os.path.join(work, "bootpack-failed-message.png"))
    staging = [name for name in os.listdir(target) if name.startswith("." + TARGET + "-install.")]
    assert staging, "no staging folder while the message waits: %s" % os.listdir(target)
    status = ended(program, terminate(program, signals), names(signals) + " in the message box")
    assert open(os.path.join(target, TARGET)).read() == "the user's own file\n"
    return status, root


def run_headless(executable, root, script_lines):
    """Starts the installer without a display on the home folder of the run's folder root (made
    by make_run), its user played by script_lines; gives the process."""
    script = os.path.join(root, "script.txt")
    with open(script, "w") as out:
        out.write("".join(line + "\n" for line in script_lines))
    env = dict(run_environment(os.environ, root), BOOTPACK_SCRIPT=script)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "GYB_DISPLAY_LAYOUT_DIR"):
        env.pop(name, None)
    with open(os.path.join(root, "bootpack.log"), "a") as log:
        return subprocess.Popen([executable], env=env, stdout=log, stderr=subprocess.STDOUT)


def expanded_in_staging(target):
    """Whether a staging folder beside the destination holds the expanded payload."""
    return any(name.startswith("." + TARGET + "-install.") and
               os.path.isdir(os.path.join(target, name, "content", TARGET))
               for name in os.listdir(target))


def headless_install_ended(executable, work, signals):
    """Without a display, a script that installs into the run's target folder; the request to
    end the program comes while the staging folder holds the expanded payload (the install then
    waits for its progress bar). The program ends 0 and leaves what a scripted Quit leaves: the
    staging folder is gone, and nothing is installed."""
    tag = "-".join(str(number) for number in signals)
    reference_root = make_run(work, "headless-quit-" + tag)
    quit = run_headless(executable, reference_root, ["press QuitBtn"])
    assert quit.wait(timeout=INSTALL_S * xsession.SCALE) == 0, "the scripted Quit failed"
    reference = left_behind(reference_root)
    root = make_run(work, "headless-" + tag)
    target = os.path.join(root, "target")
    process = run_headless(executable, root, ["press InstallBtn", "press OKBtn",
                                              "folder " + target, "press ContinueBtn"])
    try:
        xsession.wait_for("the expanded payload in the staging folder",
                          lambda: expanded_in_staging(target) or process.poll() is not None,
                          INSTALL_S, 0.01)
        assert process.poll() is None, "the install ended before the request: %s" % (
            open(os.path.join(root, "bootpack.log")).read())
        send(process, signals)
        status = process.wait(timeout=INSTALL_S * xsession.SCALE)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    what = names(signals) + " during the headless install"
    assert status == 0, "%s ended bootpack with %s" % (what, status)
    assert left_behind(root) == reference, "%s left %s, Quit leaves %s" % (
        what, left_behind(root), reference)


def main():
    xsession.require_tools()
    program, make_bundle, work = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "media"))
    executable = subprocess.run([make_bundle, os.path.join(work, "media"), program], check=True,
                                capture_output=True, text=True).stdout.strip()
    with xsession.XSession(1440, 900) as session:
        install_by_typed_path(session, executable, work)
        status, reference = quit_by_button(session, executable, work)
        assert status == 0, "Quit ended bootpack with %s" % status
        for where in (in_main_window, in_license, in_folder_dialog):
            for signals in SIGNALS:
                status, root = quit_by_signals_in(session, executable, work, where, signals)
                what = "%s %s" % (names(signals), where.__name__)
                assert status == 0, "%s: bootpack ended with %s" % (what, status)
                assert left_behind(root) == reference, "%s left %s, Quit leaves %s" % (
                    what, left_behind(root), reference)
        for signals in (SIGNALS[0], SIGNALS[-1]):
            status, root = signals_in_failure_message(session, executable, work, signals)
            what = names(signals) + " in the message box"
            assert status == 0, "%s ended bootpack with %s" % (what, status)
            assert left_behind(root) == sorted(reference + ["target/" + TARGET]), \
                "%s left %s" % (what, left_behind(root))
    for signals in (SIGNALS[0], SIGNALS[-1]):
        headless_install_ended(executable, work, signals)
    print("bootpack installed into a typed folder on a new account and ended as its Quit does "
          "on SIGTERM, SIGHUP and SIGINT, with its windows and without")
    return 0


if __name__ == "__main__":
    sys.exit(main())
