"""Bootpack installing into the Applications folder, ended by SIGKILL (as a crash or a power cut
ends it, with no chance to clear up) while its failed install's message box waits: the staging
folder beside the destination stays behind, and the next start of the installer removes it. An
old installation stranded in a staging folder (as a kill between the two renames of the swap
leaves it: moved aside, the new one not yet in place) is put back by the next start. The same for
an option's archive: killed while the message of its failed merge waits, its staging folder
beside the installation stays behind, and the next start removes it.

Usage: BootpackKillTest.py <bootpack program> <make_bundle program> <work folder>"""
import os
import shutil
import signal
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import centre, save, wait_for  # noqa: E402
from BootpackWindowTest import (  # noqa: E402
    INSTALL_S, PAYLOAD, TARGET, WINDOW_S, WINDOW_TITLE, agree_to_license, open_window)
from BootpackQuitTest import ended, in_the_way, launch, start  # noqa: E402

STAGING_LEAD = "." + TARGET + "-install."
OPTION_STAGING_LEAD = TARGET + "_Option."
# An option of the sample bundle into the installation itself whose archive holds a folder where
# the installation has the file "doc/readme.txt": its merge fails and says so.
OPTION = "Extra,extra.zip,,Extra files"
OPTIONS_FIELD = 23  # of the bundle's texts, counted from 1


def staging_folders(applications, lead=STAGING_LEAD):
    return sorted(name for name in os.listdir(applications) if name.startswith(lead))


def ended_and_gone(program, windows, do, what):
    """The exit status once do() has ended the program and its windows are gone, so that the next
    start's window is not taken for one of them."""
    status = ended(program, do, what)
    for window in windows:
        wait_for("the ended program's window to go", lambda: program.session.window_gone(window),
                 WINDOW_S)
    return status


def install_until_it_fails(program, root):
    """Install, the license agreed to; the destination's name is taken by the user's own file, so
    the install fails, its message box names the file and waits. Gives the message box's
    window."""
    window, stem = open_window(program, WINDOW_TITLE, "InstallBtn")
    program.click_control(window, stem, "InstallBtn")
    agree_to_license(program, root)
    box = program.window("Message", INSTALL_S)
    shown = program.values("Message")[("MessageText", "Text")]
    assert shown == in_the_way(os.path.join(root, "home", "Applications", TARGET)), shown
    return box


def start_and_quit(session, executable, root, shot):
    """Starts the installer on root's home folder, waits in its main window (saved as shot) and
    quits it by its Quit button."""
    program = launch(session, executable, root)
    window = program.window(WINDOW_TITLE)
    # The clearing yields while the start-up runs, when the window still has its first title: the
    # layout files follow the title once the start-up is done.
    stem = program.find_layout(WINDOW_TITLE, "QuitBtn")
    save(program.shot(window), shot)
    quit_button = centre(program.control(stem, "QuitBtn"))
    status = ended_and_gone(program, [window], lambda: session.click(window, *quit_button), "Quit")
    assert status == 0, "Quit ended bootpack with %s" % status


def killed_install_is_cleared(session, executable, work):
    program, root = start(session, executable, work, "killed")
    applications = os.path.join(root, "home", "Applications")
    os.makedirs(applications)
    mine = os.path.join(applications, TARGET)
    with open(mine, "w") as file:
        file.write("the user's own file\n")
    box = install_until_it_fails(program, root)
    save(program.shot(box), os.path.join(work, "bootpack-kill-message.png"))
    left = staging_folders(applications)
    assert len(left) == 1, "staging folders while the message waits: %s" % os.listdir(applications)
    status = ended_and_gone(program, [program.window(WINDOW_TITLE), box],
                            lambda: os.kill(program.process.pid, signal.SIGKILL), "SIGKILL")
    assert status == -signal.SIGKILL, "bootpack ended with %s" % status
    assert staging_folders(applications) == left, "the kill left %s" % os.listdir(applications)
    assert os.path.isfile(os.path.join(applications, left[0], TARGET + ".zip")), \
        "the killed install's zip is not in %s" % left[0]
    start_and_quit(session, executable, root, os.path.join(work, "bootpack-kill-restart.png"))
    assert sorted(os.listdir(applications)) == [TARGET], \
        "after the next start: %s" % os.listdir(applications)
    assert open(mine).read() == "the user's own file\n"
    return root


def install(session, executable, root):
    """A whole install into the Applications folder of root's home folder."""
    program = launch(session, executable, root)
    window, stem = open_window(program, WINDOW_TITLE, "InstallBtn")
    program.click_control(window, stem, "InstallBtn")
    agree_to_license(program, root)
    notes, notes_stem = open_window(program, "Release Notes", "ContinueBtn")
    status = ended_and_gone(program, [window, notes], lambda: session.click(notes, *centre(
        program.control(notes_stem, "ContinueBtn"))), "Continue in the release notes")
    assert status == 0, "bootpack quit with %s" % status


def stranded_installation_is_put_back(session, executable, work, root):
    applications = os.path.join(root, "home", "Applications")
    os.remove(os.path.join(applications, TARGET))
    install(session, executable, root)
    installation = os.path.join(applications, TARGET)
    for name, text in PAYLOAD.items():
        assert open(os.path.join(installation, name)).read() == text, "not installed: " + name
    staging = os.path.join(applications, STAGING_LEAD + "K1lled")
    os.mkdir(staging, 0o700)
    os.rename(installation, os.path.join(staging, "previous"))
    start_and_quit(session, executable, root, os.path.join(work, "bootpack-kill-put-back.png"))
    assert sorted(os.listdir(applications)) == [TARGET], \
        "after the next start: %s" % os.listdir(applications)
    for name, text in PAYLOAD.items():
        path = os.path.join(installation, name)
        assert os.path.isfile(path) and open(path).read() == text, "not put back: " + path


def bundle_with_option(executable):
    """Adds OPTION and its archive to the bundle of executable."""
    resources = os.path.join(os.path.dirname(os.path.dirname(executable)), "Resources")
    texts_path = os.path.join(resources, "TextData")
    texts = open(texts_path, encoding="utf-8").read().split("|#|")
    texts[OPTIONS_FIELD - 1] = OPTION
    open(texts_path, "w", encoding="utf-8").write("|#|".join(texts))
    with zipfile.ZipFile(os.path.join(resources, "extra.zip"), "w") as archive:
        archive.writestr("doc/readme.txt/extra.txt", "a folder where the installation has a file\n")


def open_options(program, root):
    """From the installer's window through the licence to the options dialog: the installer's
    window, the dialog and its stem."""
    window, stem = open_window(program, WINDOW_TITLE, "InstallBtn")
    program.click_control(window, stem, "InstallBtn")
    agree_to_license(program, root)
    return (window, *open_window(program, "Select Options", "OptionCheckBox_0"))


def killed_option_install_is_cleared(session, executable, work):
    program, root = start(session, executable, work, "option")
    applications = os.path.join(root, "home", "Applications")
    window, options, options_stem = open_options(program, root)
    program.click_control(options, options_stem, "OptionCheckBox_0")
    program.click_control(options, options_stem, "ContinueBtn")
    box = program.window("Message", INSTALL_S)
    said = program.values("Message")[("MessageText", "Text")]
    assert said == "Failed to create " + os.path.join(applications, TARGET, "doc", "readme.txt"), said
    save(program.shot(box), os.path.join(work, "bootpack-kill-option-message.png"))
    left = staging_folders(applications, OPTION_STAGING_LEAD)
    assert len(left) == 1, "option staging folders while the message waits: %s" % os.listdir(applications)
    status = ended_and_gone(program, [window, box], lambda: os.kill(program.process.pid, signal.SIGKILL),
                            "SIGKILL")
    assert status == -signal.SIGKILL, "bootpack ended with %s" % status
    assert staging_folders(applications, OPTION_STAGING_LEAD) == left, \
        "the kill left %s" % os.listdir(applications)
    start_and_quit(session, executable, root, os.path.join(work, "bootpack-kill-option-restart.png"))
    assert sorted(os.listdir(applications)) == [TARGET], \
        "after the next start: %s" % os.listdir(applications)
    for name, text in PAYLOAD.items():
        assert open(os.path.join(applications, TARGET, name)).read() == text, "not kept: " + name


def main():
    xsession.require_tools()
    program, make_bundle, work = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "media"))
    executable = subprocess.run(
        [make_bundle, os.path.join(work, "media"), program, "--applications"], check=True,
        capture_output=True, text=True).stdout.strip()
    with xsession.XSession(1440, 900) as session:
        root = killed_install_is_cleared(session, executable, work)
        stranded_installation_is_put_back(session, executable, work, root)
        optioned = subprocess.run(
            [make_bundle, os.path.join(work, "media-option"), program, "--applications"],
            check=True, capture_output=True, text=True).stdout.strip()
        bundle_with_option(optioned)
        killed_option_install_is_cleared(session, optioned, work)
    print("bootpack's next start removed the staging folders a SIGKILL left, an install's and an "
          "option's, and put a stranded installation back")
    return 0


if __name__ == "__main__":
    sys.exit(main())
