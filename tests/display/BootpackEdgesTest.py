"""Bootpack at the edges of its data, on a private X server: the sample bundle spoiled the way a
release engineer's bundle can be, installed through the windows into a folder the user chooses.
Each run says in its message box what it refuses and installs nothing: a payload cut short (which
`unzip -t` finds damaged too), a split payload with a part missing between others (the relocated
copy names the parts it joined), an empty destination folder name; and an alias the user ticked
whose item the payload does not hold, or whose Desktop is a file, says so, the rest installed. An option into subfolders
that are not there yet installs into them; one whose archive is not in the bundle says which. Texts saved by an editor with
CR LF line ends and a final line end install as they read: no empty release notes window. A
payload whose names are marked UTF-8 installs them as unzip lists them; a patch that cannot
replace one file says so once and goes on to the release notes. Install clicked and Return pressed
while the install's progress bar runs do nothing: Install is shown disabled, and the install ends
with its release notes. Choices and options of one caption, or of captions differing only in
letter case, install what was picked. An old installation whose file the system keeps from
deletion is replaced, and a message says where its rest is left. A payload with a README beside
its folder installs the folder and names the README.

Usage: BootpackEdgesTest.py <bootpack program> <make_bundle program> <work folder>"""
import os
import shutil
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import centre, layout_stem, read_layout, save, wait_for  # noqa: E402
from BootpackWindowTest import (  # noqa: E402
    INSTALL_S, PAYLOAD, TARGET, WINDOW_TITLE, agree_to_license, open_window)
from BootpackQuitTest import ended, launch, make_run, type_folder  # noqa: E402

# The parts the sample's payload is split into for the split payload's run.
SPLIT_PARTS = 4

# The bytes of the payload stored in reverse order (tests/installer/support/BundleWriter.h).
ENCRYPTION_LENGTH = 33


def resources(root):
    return os.path.join(root, "media", "Tool.app", "Contents", "Resources")


def make_bundle(make_bundle_program, program, root):
    """The sample bundle in the run's folder root; gives its executable."""
    return subprocess.run([make_bundle_program, os.path.join(root, "media"), program], check=True,
                          capture_output=True, text=True).stdout.strip()


def text_fields(root):
    """The fields of the bundle's "TextData", counted from 0."""
    return open(os.path.join(resources(root), "TextData"), newline="").read().split("|#|")


def write_text_fields(root, fields, end=""):
    """Writes the fields as the bundle's "TextData", followed by end."""
    with open(os.path.join(resources(root), "TextData"), "w", newline="") as out:
        out.write("|#|".join(fields) + end)


def restored_zip(stored, path):
    """Writes the zip the stored payload bytes stand for (its head turned back) to path."""
    head = stored[:ENCRYPTION_LENGTH][::-1]
    with open(path, "wb") as out:
        out.write(head + stored[ENCRYPTION_LENGTH:])


def pick_in(program, title, member, indices):
    """In the dialog titled title, clicks the members of the indices (none: the dialog's own
    selection stays) and Continue."""
    dialog, stem = open_window(program, title, "ContinueBtn")
    for index in indices:
        program.click_control(dialog, stem, "%s_%d" % (member, index))
    program.click_control(dialog, stem, "ContinueBtn")


def install_into_target(program, root, choose=True, ends=False, alias=False, options=None,
                        choices=None):
    """Install (with alias, after a tick of the alias box), the license agreed to, the choice of
    the index in choices clicked (when given; empty: the first stays selected), the options of
    the indices in options ticked (when given), and with choose the run's target folder typed
    into the folder dialog; with ends the install may end the program without another window."""
    window, stem = open_window(program, WINDOW_TITLE, "InstallBtn")
    if alias:
        program.click_control(window, stem, "AliasCheckBox")
    program.click_control(window, stem, "InstallBtn")
    agree_to_license(program, root)
    if choices is not None:
        pick_in(program, "Pick One Choice", "ChoiceRadio", choices)
    if options is not None:
        pick_in(program, "Select Options", "OptionCheckBox", options)
    if not choose:
        return
    folder, folder_stem = open_window(program, "Choose a Folder", "PathField")
    type_folder(program, folder, folder_stem, os.path.join(root, "target"))
    if ends:
        program.wait_idle()
        program.session.keys(folder, "Return")
        return
    program.act(lambda: program.session.keys(folder, "Return"), "Return in the folder dialog",
                events=1, timeout=INSTALL_S)


def refused_with(session, executable, root, expected, shot, choose=True):
    """Runs the install of the bundle in root into its target folder (chosen in the folder dialog
    when choose): a message box says expected, OK on it ends the installer with status 0, and the
    target folder stays empty."""
    program = launch(session, executable, root)
    install_into_target(program, root, choose)
    box = program.window("Message", INSTALL_S)
    shown = program.values("Message")[("MessageText", "Text")]
    save(program.shot(box), os.path.join(root, shot))
    assert shown == expected, "the message box says %r, not %r" % (shown, expected)
    status = ended(program, lambda: session.click(box, *centre(program.control("Message", "OKButton"))),
                   "OK in the message box")
    assert status == 0, "bootpack quit with %s" % status
    target = os.path.join(root, "target")
    assert os.listdir(target) == [], "installed although refused: %s" % os.listdir(target)


def payload_cut_short(session, program, make_bundle_program, work):
    """Data2 cut to half its length: unzip -t finds the restored zip damaged, and the installer
    says the payload is damaged."""
    root = make_run(work, "cut")
    executable = make_bundle(make_bundle_program, program, root)
    data2 = os.path.join(resources(root), "Data2")
    stored = open(data2, "rb").read()
    with open(data2, "wb") as out:
        out.write(stored[:len(stored) // 2])
    restored_zip(stored[:len(stored) // 2], os.path.join(root, "cut.zip"))
    tested = subprocess.run(["unzip", "-t", os.path.join(root, "cut.zip")], capture_output=True,
                            text=True)
    assert tested.returncode != 0, "unzip -t takes the cut payload: %s" % tested.stdout
    refused_with(session, executable, root,
                 "Installation Failed\n\nThe payload Data2 is damaged.", "bootpack-cut.png")


class RelocatedCopy:
    """The relocated copy of a split payload's installer, which its launching instance started:
    its process as a Program's process, seen by its id."""

    def __init__(self, pid):
        self.pid, self.returncode = pid, None

    def poll(self):
        try:
            running = open("/proc/%d/stat" % self.pid).read().split()[2] != "Z"
        except OSError:
            running = False
        if not running:
            self.returncode = 0
        return None if running else 0


def split_payload_with_a_gap(session, program, make_bundle_program, work):
    """The payload split into Data#1 (in "Resources"), Data#2, Data#3 and Data#End (beside the
    bundle), Data#3 lost: the launching instance hands over to its relocated copy, which joins
    Data#1, Data#2 and Data#End and says so in its message; nothing is installed."""
    root = make_run(work, "split")
    executable = make_bundle(make_bundle_program, program, root)
    data2 = os.path.join(resources(root), "Data2")
    stored = open(data2, "rb").read()
    os.remove(data2)
    size = (len(stored) + SPLIT_PARTS - 1) // SPLIT_PARTS
    parts = [stored[k * size:(k + 1) * size] for k in range(SPLIT_PARTS)]
    places = (os.path.join(resources(root), "Data#1"), os.path.join(root, "media", "Data#2"), None,
              os.path.join(root, "media", "Data#End"))
    for place, part in zip(places, parts):
        if place:
            with open(place, "wb") as out:
                out.write(part)
    first = launch(session, executable, root)
    window, stem = open_window(first, WINDOW_TITLE, "InstallBtn")
    first.click_control(window, stem, "InstallBtn")
    license_window, license_stem = open_window(first, "License Agreement", "OKBtn")
    session.click(license_window, *centre(first.control(license_stem, "OKBtn")))
    wait_for("the launching instance to end", lambda: first.process.poll() is not None, INSTALL_S)
    assert first.process.returncode == 0, "the launching instance ended with %s" % first.process.returncode

    def copy_pid():
        found = subprocess.run(["pgrep", "-f", os.path.join(root, "tmp")], capture_output=True,
                               text=True).stdout.split()
        return int(found[0]) if found else None
    first.process = RelocatedCopy(wait_for("the relocated copy", copy_pid, INSTALL_S))
    folder, folder_stem = open_window(first, "Choose a Folder", "PathField")
    type_folder(first, folder, folder_stem, os.path.join(root, "target"))
    first.act(lambda: session.keys(folder, "Return"), "Return in the folder dialog", events=1,
              timeout=INSTALL_S)
    box = first.window("Message", INSTALL_S)
    shown = first.values("Message")[("MessageText", "Text")]
    save(first.shot(box), os.path.join(root, "bootpack-split.png"))
    assert shown == ("Installation Failed\n\nThe payload joined from Data#1, Data#2, Data#End is "
                     "damaged."), shown
    session.click(box, *centre(first.control("Message", "OKButton")))
    wait_for("the relocated copy to end", lambda: first.process.poll() is not None, INSTALL_S)
    assert os.listdir(os.path.join(root, "target")) == [], os.listdir(os.path.join(root, "target"))


def empty_folder_name(session, program, make_bundle_program, work):
    """The destination folder's name (field 7 of the texts) left empty: the message says so, before
    a folder is asked for."""
    root = make_run(work, "empty-name")
    executable = make_bundle(make_bundle_program, program, root)
    fields = text_fields(root)
    fields[6] = ""
    write_text_fields(root, fields)
    refused_with(session, executable, root,
                 "Installation Failed\n\nThe destination folder's name \"\" is no folder name.",
                 "bootpack-empty-name.png", choose=False)


def texts_with_line_ends(session, program, make_bundle_program, work):
    """All 28 texts, the release notes empty, saved with CR LF after the last: the install ends
    without a release notes window, the payload at the destination."""
    root = make_run(work, "crlf")
    executable = make_bundle(make_bundle_program, program, root)
    fields = text_fields(root)
    fields[27] = ""
    write_text_fields(root, fields, "\r\n")
    program_ = launch(session, executable, root)
    install_into_target(program_, root, ends=True)

    def notes_shown():
        return session.xdotool("search", "--onlyvisible", "--name", "^Release Notes").split()
    wait_for("the install to end", lambda: program_.process.poll() is not None or notes_shown(),
             INSTALL_S)
    shown = notes_shown()
    if shown:
        save(session.screenshot(int(shown[0])), os.path.join(root, "bootpack-empty-notes.png"))
        program_.process.kill()
        program_.process.wait()
    assert not shown, "an empty release notes window is shown"
    assert program_.process.returncode == 0, "bootpack quit with %s" % program_.process.returncode
    for name, text in PAYLOAD.items():
        path = os.path.join(root, "target", TARGET, name)
        assert open(path).read() == text, "wrong or missing after the install: " + path


def alias_refused(session, program, make_bundle_program, work):
    """The alias box shown (texts 10 to 12) and ticked where no alias can be made: an item the
    payload does not hold, or a Desktop that is a file of the user's. A message box says why, the
    payload installs, the Desktop is left as it was."""
    for name, item, desktop_is_file in (("alias", "bin/missing.sh", False),
                                        ("alias-desktop-file", "bin/run.sh", True)):
        root = make_run(work, name)
        desktop = os.path.join(root, "home", "Desktop")
        if desktop_is_file:
            os.rmdir(desktop)
            open(desktop, "w").write("mine")
        executable = make_bundle(make_bundle_program, program, root)
        fields = text_fields(root)
        fields[9:12] = ["1", item, "Tool"]
        write_text_fields(root, fields)
        program_ = launch(session, executable, root)
        install_into_target(program_, root, alias=True)
        box = program_.window("Message", INSTALL_S)
        shown = program_.values("Message")[("MessageText", "Text")]
        save(program_.shot(box), os.path.join(root, "bootpack-%s.png" % name))
        reason = ("The Desktop %s is not a folder." % desktop if desktop_is_file else
                  "%s does not exist." % os.path.join(root, "target", TARGET, item))
        assert shown == "Alias Not Created\n\n" + reason, shown
        program_.click_control(box, "Message", "OKButton")
        notes, notes_stem = open_window(program_, "Release Notes", "ContinueBtn")
        status = ended(program_, lambda: session.click(notes, *centre(program_.control(
            notes_stem, "ContinueBtn"))), "Continue in the release notes")
        assert status == 0, "bootpack quit with %s" % status
        if desktop_is_file:
            assert open(desktop).read() == "mine", "the Desktop file changed"
        else:
            assert os.listdir(desktop) == [], "something on the Desktop"
        for path, text in PAYLOAD.items():
            path = os.path.join(root, "target", TARGET, path)
            assert open(path).read() == text, "wrong or missing after the install: " + path


def option_into_new_subfolders(session, program, make_bundle_program, work):
    """An option (text 23) whose archive in "Resources" expands into Plugins/Audio of the
    installation, neither of which the payload holds: ticked, it installs there without a
    message."""
    root = make_run(work, "option")
    executable = make_bundle(make_bundle_program, program, root)
    with zipfile.ZipFile(os.path.join(resources(root), "plug.zip"), "w") as archive:
        archive.writestr("audio.txt", "an audio plug-in\n")
    fields = text_fields(root)
    fields[22] = "Audio plug-in,plug.zip,Plugins/Audio,Installs the audio plug-in"
    write_text_fields(root, fields)
    program_ = launch(session, executable, root)
    install_into_target(program_, root, options=[0])

    def shown(title):
        return session.xdotool("search", "--onlyvisible", "--name", "^" + title).split()
    wait_for("the release notes or a message", lambda: shown("Release Notes") or shown("Message"),
             INSTALL_S)
    if shown("Message"):
        save(program_.shot(int(shown("Message")[0])), os.path.join(root, "bootpack-option.png"))
        said = program_.values("Message")[("MessageText", "Text")]
        program_.process.kill()
        program_.process.wait()
        raise AssertionError("the option was refused: %r" % said)
    notes, notes_stem = open_window(program_, "Release Notes", "ContinueBtn")
    status = ended(program_, lambda: session.click(notes, *centre(program_.control(
        notes_stem, "ContinueBtn"))), "Continue in the release notes")
    assert status == 0, "bootpack quit with %s" % status
    plugin = os.path.join(root, "target", TARGET, "Plugins", "Audio", "audio.txt")
    assert open(plugin).read() == "an audio plug-in\n", "the option is not at " + plugin


def option_archive_missing(session, program, make_bundle_program, work):
    """An option (text 23) whose archive is not in "Resources": ticked, its message names the
    archive's path; the payload installs, the release notes follow."""
    root = make_run(work, "option-missing")
    executable = make_bundle(make_bundle_program, program, root)
    fields = text_fields(root)
    fields[22] = "Audio plug-in,plug.zip,Plugins/Audio,Installs the audio plug-in"
    write_text_fields(root, fields)
    program_ = launch(session, executable, root)
    install_into_target(program_, root, options=[0])
    box = program_.window("Message", INSTALL_S)
    shown = program_.values("Message")[("MessageText", "Text")]
    save(program_.shot(box), os.path.join(root, "bootpack-option-missing.png"))
    expected = "Install failed for option Audio plug-in\n\n%s does not exist." % os.path.join(
        resources(root), "plug.zip")
    assert shown == expected, "the message box says %r, not %r" % (shown, expected)
    program_.click_control(box, "Message", "OKButton")
    notes, notes_stem = open_window(program_, "Release Notes", "ContinueBtn")
    status = ended(program_, lambda: session.click(notes, *centre(program_.control(
        notes_stem, "ContinueBtn"))), "Continue in the release notes")
    assert status == 0, "bootpack quit with %s" % status
    assert not os.path.exists(os.path.join(root, "target", TARGET, "Plugins")), "Plugins was made"


def write_payload(root, entries):
    """Writes the zip of entries (name, data, Unix mode) as the bundle's Data2, its head turned
    as the builder stores it; gives the zip's path. zipfile marks names that are not ASCII as
    UTF-8, as most archivers do."""
    path = os.path.join(root, "payload.zip")
    with zipfile.ZipFile(path, "w") as archive:
        for name, data, mode in entries:
            info = zipfile.ZipInfo(name)
            info.create_system, info.external_attr = 3, mode << 16
            archive.writestr(info, data)
    stored = open(path, "rb").read()
    with open(os.path.join(resources(root), "Data2"), "wb") as out:
        out.write(stored[:ENCRYPTION_LENGTH][::-1] + stored[ENCRYPTION_LENGTH:])
    return path


def installed_names(folder):
    """The names below folder as the archive would list them: folders with a final "/", as
    bytes."""
    names = []
    for top, folders, files in os.walk(os.fsencode(folder)):
        relative = os.path.relpath(top, os.fsencode(folder))
        prefix = b"" if relative == b"." else relative + b"/"
        names += [prefix + f + b"/" for f in folders] + [prefix + f for f in files]
    return sorted(names)


def ends_with_notes(program, shot, what):
    """The install goes on to the release notes with no message box (failing with what the box
    says and a screenshot of it at shot), Continue there ends the program with status 0; the
    notes' screenshot is saved at shot."""
    def shown(title):
        return program.session.xdotool("search", "--onlyvisible", "--name", "^" + title).split()
    wait_for("the release notes or a message", lambda: shown("Release Notes") or shown("Message"),
             INSTALL_S)
    if shown("Message"):
        save(program.shot(int(shown("Message")[0])), shot)
        said = program.values("Message")[("MessageText", "Text")]
        program.process.kill()
        program.process.wait()
        raise AssertionError("%s: %r" % (what, said))
    notes, notes_stem = open_window(program, "Release Notes", "ContinueBtn")
    save(program.shot(notes), shot)
    status = ended(program, lambda: program.session.click(notes, *centre(program.control(
        notes_stem, "ContinueBtn"))), "Continue in the release notes")
    assert status == 0, "bootpack quit with %s" % status


def payload_with_utf8_names(session, program, make_bundle_program, work):
    """A payload whose names are not ASCII and marked UTF-8, which unzip -t takes: it installs
    without a message, every name as unzip lists it, byte for byte."""
    root = make_run(work, "utf8")
    executable = make_bundle(make_bundle_program, program, root)
    zip_path = write_payload(root, [
        (TARGET + "/", b"", 0o40755), (TARGET + "/bin/", b"", 0o40755),
        (TARGET + "/bin/run.sh", b"#!/bin/sh\n", 0o100755), (TARGET + "/caf\u00e9/", b"", 0o40755),
        (TARGET + "/caf\u00e9/na\u00efve \u00fc.txt", b"umlaut\n", 0o100644)])
    tested = subprocess.run(["unzip", "-t", zip_path], capture_output=True, text=True)
    assert tested.returncode == 0, "unzip -t refuses the payload: %s" % tested.stdout
    listed = sorted(subprocess.run(["unzip", "-Z1", zip_path], capture_output=True,
                                   check=True).stdout.splitlines())
    program_ = launch(session, executable, root)
    install_into_target(program_, root)
    ends_with_notes(program_, os.path.join(root, "bootpack-utf8.png"), "the payload was refused")
    installed = installed_names(os.path.join(root, "target"))
    assert installed == listed, "installed %r, unzip lists %r" % (installed, listed)


def patch_failed_on_a_file(session, program, make_bundle_program, work):
    """A patch (text 13) whose bin/run.sh cannot go where the installation has a file bin: one
    message names that file, OK goes on with no further message to the release notes, and the
    rest of the patch is merged."""
    root = make_run(work, "patch-failed")
    executable = make_bundle(make_bundle_program, program, root)
    fields = text_fields(root)
    fields[12] = "1"
    write_text_fields(root, fields)
    write_payload(root, [
        (TARGET + "Patch/", b"", 0o40755), (TARGET + "Patch/bin/", b"", 0o40755),
        (TARGET + "Patch/bin/run.sh", b"#!/bin/sh\necho patched\n", 0o100755),
        (TARGET + "Patch/new.txt", b"new\n", 0o100644),
        (TARGET + "Patch/old*Delete*.txt", b"", 0o100644)])
    installation = os.path.join(root, "target", TARGET)
    os.makedirs(installation)
    open(os.path.join(installation, "bin"), "w").write("a file where the patch has a folder\n")
    open(os.path.join(installation, "old.txt"), "w").write("old\n")
    program_ = launch(session, executable, root)
    install_into_target(program_, root)
    box = program_.window("Message", INSTALL_S)
    shown = program_.values("Message")[("MessageText", "Text")]
    assert shown == "Patch Failed: " + os.path.join(installation, "bin", "run.sh"), shown
    save(program_.shot(box), os.path.join(root, "bootpack-patch-file.png"))
    program_.click_control(box, "Message", "OKButton", timeout=INSTALL_S)
    ends_with_notes(program_, os.path.join(root, "bootpack-patch-failed.png"),
                    "a second message after the failed patch file")
    assert sorted(os.listdir(installation)) == ["bin", "new.txt"], os.listdir(installation)
    assert open(os.path.join(installation, "bin")).read().startswith("a file"), "bin changed"
    assert os.listdir(os.path.join(root, "target")) == [TARGET], os.listdir(
        os.path.join(root, "target"))


def first_shown(program, *titles):
    """The first of titles that a window the X server shows starts with, once one does."""
    def shown():
        names = [program.session.xdotool("getwindowname", wid) for wid in
                 program.session.xdotool("search", "--onlyvisible", "--name", ".").split()]
        return [title for title in titles if any(name.startswith(title) for name in names)]
    return wait_for("a window " + " or ".join(titles), shown, INSTALL_S, 0.05, program.describe)[0]


def stop_at(program, title, shot, what):
    """Saves a screenshot of the window title at shot, ends the program and fails with what."""
    save(program.session.screenshot(int(program.session.find_window(title))), shot)
    program.process.kill()
    program.process.wait()
    raise AssertionError(what)


def install_pressed_during_install(session, program, make_bundle_program, work):
    """A payload large enough for a progress bar of seconds: while it runs, Return and a click on
    Install, which the program takes, start nothing: no second License Agreement, no message, and
    the main window shows Install disabled; the install ends with its release notes and the
    payload at the destination as unzip lists it."""
    root = make_run(work, "install-again")
    executable = make_bundle(make_bundle_program, program, root)
    zip_path = write_payload(root, [(TARGET + "/", b"", 0o40755),
                                    (TARGET + "/big.bin", os.urandom(15_000_000), 0o100644)])
    program_ = launch(session, executable, root)
    try:
        install_into_target(program_, root, ends=True)
        window = session.find_window(WINDOW_TITLE)
        layout = program_.layout_path(layout_stem(WINDOW_TITLE))
        controls = wait_for("the progress bar of the install", lambda: (
            lambda shown: "ProgressBar1" in shown and shown)(read_layout(layout)), INSTALL_S, 0.02,
            program_.describe)
        save(session.screenshot(window), os.path.join(root, "bootpack-install-again.png"))
        taken = program_.state()["events"]
        session.keys(window, "Return")
        session.click(window, *centre(controls["InstallBtn"]))
        wait_for("Return and the click on Install taken during the install",
                 lambda: program_.state()["events"] >= taken + 3, INSTALL_S, 0.02,
                 program_.describe)
        assert "ProgressBar1" in read_layout(layout), "the install ended before Install was pressed"
        title = first_shown(program_, "Release Notes", "License Agreement", "Message")
        if title != "Release Notes":
            stop_at(program_, title, os.path.join(root, "bootpack-install-again-second.png"),
                    "Install pressed during the install opened %s" % title)
        assert not controls["InstallBtn"][4], "Install was shown enabled while the install ran"
        ends_with_notes(program_, os.path.join(root, "bootpack-install-again-notes.png"),
                        "a message after Install pressed during the install")
    finally:
        if program_.process.poll() is None:
            program_.process.kill()
            program_.process.wait()
    installed_as_unzip_lists(root, zip_path)


def installed_as_unzip_lists(root, zip_path, under=b""):
    """The target holds exactly the payload's entries under under as `unzip -Z1` lists them."""
    listed = sorted(name for name in subprocess.run(["unzip", "-Z1", zip_path], capture_output=True,
                                                    check=True).stdout.splitlines()
                    if name.startswith(under))
    installed = installed_names(os.path.join(root, "target"))
    assert installed == listed, "installed %r, unzip lists %r" % (installed, listed)


def zip_of(root, name, member, text):
    """Writes the archive name into "Resources" holding the file member with text; gives its
    path."""
    path = os.path.join(resources(root), name)
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr(member, text)
    return path


def picked_by_place(session, program, make_bundle_program, work):
    """Two choices of one caption ("Same"), the first left selected; two options whose captions
    differ only in letter case ("extra", "EXTRA"), the second ticked: the first choice's archive
    and the second option's install, each as unzip lists it, and nothing else."""
    root = make_run(work, "same-captions")
    executable = make_bundle(make_bundle_program, program, root)
    a_zip = zip_of(root, "a.zip", "a.txt", "A\n")
    b_zip = zip_of(root, "b.zip", "b.txt", "B\n")
    fields = text_fields(root)
    fields[21] = "Same,a.zip,ChoiceA,first|Same,b.zip,ChoiceB,second"
    fields[22] = "extra,a.zip,Lower,first|EXTRA,b.zip,Upper,second"
    write_text_fields(root, fields)
    program_ = launch(session, executable, root)
    install_into_target(program_, root, choices=[], options=[1])
    ends_with_notes(program_, os.path.join(root, "bootpack-same-captions.png"),
                    "a message after the picked choice and option")
    installation = os.path.join(root, "target", TARGET)
    added = sorted(set(installed_names(installation)) -
                   {name.encode() for name in PAYLOAD} - {b"bin/", b"doc/", b"data/"})

    def listed(path, folder):
        return [folder + b"/"] + [folder + b"/" + name for name in subprocess.run(
            ["unzip", "-Z1", path], capture_output=True, check=True).stdout.splitlines()]
    expected = sorted(listed(a_zip, b"ChoiceA") + listed(b_zip, b"Upper"))
    assert added == expected, "installed %r beside the payload, picked %r" % (added, expected)


def message_before_notes(program_, shot, missing):
    """The message box the install shows before its release notes, its screenshot saved at shot:
    (its window, its text). Fails with missing when the release notes come first."""
    if first_shown(program_, "Message", "Release Notes") != "Message":
        stop_at(program_, "Release Notes", shot, missing + ": the release notes came")
    box = program_.window("Message", INSTALL_S)
    shown = program_.values("Message")[("MessageText", "Text")]
    save(program_.shot(box), shot)
    return box, shown


def old_installation_kept_in_part(session, program, make_bundle_program, work):
    """The old installation at the destination has bin/run.sh marked immutable (chattr +i), which
    nobody can delete: the new installation is put in place, and a message says where the old
    one's rest is; OK goes on to the release notes. Skipped where no file can be so marked."""
    root = make_run(work, "old-immutable")
    executable = make_bundle(make_bundle_program, program, root)
    old_run = os.path.join(root, "target", TARGET, "bin", "run.sh")
    os.makedirs(os.path.dirname(old_run))
    open(old_run, "w").write("old run\n")
    open(os.path.join(root, "target", TARGET, "settings.txt"), "w").write("user settings\n")
    if subprocess.run(["chattr", "+i", old_run], capture_output=True).returncode != 0:
        print("skipped old_installation_kept_in_part: chattr +i is refused here")
        return
    program_ = None
    try:
        program_ = launch(session, executable, root)
        install_into_target(program_, root)
        box, shown = message_before_notes(program_, os.path.join(root, "bootpack-old-immutable.png"),
                                          "no message on the old installation's rest")
        staging = [name for name in os.listdir(os.path.join(root, "target"))
                   if name.startswith("." + TARGET + "-install.")]
        assert len(staging) == 1, "staging folders: %s" % staging
        rest = os.path.join(root, "target", staging[0], "previous")
        expected = ("The old installation could not be removed wholly.  What is left of it is in "
                    + rest)
        assert shown == expected, "the message box says %r, not %r" % (shown, expected)
        program_.click_control(box, "Message", "OKButton")
        ends_with_notes(program_, os.path.join(root, "bootpack-old-immutable-notes.png"),
                        "a second message after the old installation's rest")
        for name, text in PAYLOAD.items():
            path = os.path.join(root, "target", TARGET, name)
            assert open(path).read() == text, "wrong or missing after the install: " + path
        assert not os.path.exists(os.path.join(root, "target", TARGET, "settings.txt"))
        assert open(os.path.join(rest, "bin", "run.sh")).read() == "old run\n"
    finally:
        if program_ and program_.process.poll() is None:
            program_.process.kill()
            program_.process.wait()
        # Wherever the install moved it.
        subprocess.run(["chattr", "-R", "-i", os.path.join(root, "target")], capture_output=True)


def payload_with_an_item_beside(session, program, make_bundle_program, work):
    """The payload holds a README beside its folder Tool: a message names it, OK goes on to the
    release notes; Tool installs as unzip lists it, and nothing lands beside it."""
    root = make_run(work, "beside")
    executable = make_bundle(make_bundle_program, program, root)
    zip_path = write_payload(root, [(TARGET + "/", b"", 0o40755),
                                    (TARGET + "/run.sh", b"#!/bin/sh\n", 0o100755),
                                    ("README", b"beside the folder\n", 0o100644)])
    program_ = launch(session, executable, root)
    try:
        install_into_target(program_, root)
        box, shown = message_before_notes(program_, os.path.join(root, "bootpack-beside.png"),
                                          "nothing said of the README beside the folder")
        expected = ("The payload Data2 holds items beside the folder \"%s\", which were not "
                    "installed: README" % TARGET)
        assert shown == expected, "the message box says %r, not %r" % (shown, expected)
        program_.click_control(box, "Message", "OKButton")
        ends_with_notes(program_, os.path.join(root, "bootpack-beside-notes.png"),
                        "a second message after the README beside the folder")
    finally:
        if program_.process.poll() is None:
            program_.process.kill()
            program_.process.wait()
    installed_as_unzip_lists(root, zip_path, TARGET.encode() + b"/")


def main():
    xsession.require_tools()
    program, make_bundle_program, work = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    with xsession.XSession(1440, 900) as session:
        payload_cut_short(session, program, make_bundle_program, work)
        split_payload_with_a_gap(session, program, make_bundle_program, work)
        empty_folder_name(session, program, make_bundle_program, work)
        texts_with_line_ends(session, program, make_bundle_program, work)
        alias_refused(session, program, make_bundle_program, work)
        option_into_new_subfolders(session, program, make_bundle_program, work)
        option_archive_missing(session, program, make_bundle_program, work)
        payload_with_utf8_names(session, program, make_bundle_program, work)
        patch_failed_on_a_file(session, program, make_bundle_program, work)
        install_pressed_during_install(session, program, make_bundle_program, work)
        picked_by_place(session, program, make_bundle_program, work)
        old_installation_kept_in_part(session, program, make_bundle_program, work)
        payload_with_an_item_beside(session, program, make_bundle_program, work)
    print("bootpack named what it refused in its message box and installed nothing")
    return 0


if __name__ == "__main__":
    sys.exit(main())
