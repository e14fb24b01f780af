"""Bootpack installing two options whose archives it downloads from a local server: a zip of
hundreds of megabytes, and one whose server closes the connection halfway through. The large one
is installed byte for byte while the installer's peak resident memory grows by far less than its
size: the download goes to its file as it arrives. The cut one says "Setup file download
failed." and then "Install failed for option Cut", and while its message waits nothing of it is
left in the temporary folder. The release notes follow and the installer quits 0.

Usage: BootpackDownloadTest.py <bootpack program> <make_bundle program> <work folder>"""
import hashlib
import http.server
import os
import shutil
import subprocess
import sys
import threading
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import centre, save, wait_for  # noqa: E402
from BootpackWindowTest import (  # noqa: E402
    INSTALL_S, PAYLOAD, TARGET, WINDOW_S, open_window)
from BootpackQuitTest import ended, start  # noqa: E402
from BootpackKillTest import OPTIONS_FIELD, open_options  # noqa: E402

LARGE_BYTES = 256 << 20
PIECE_BYTES = 1 << 20
CUT_BYTES = 8 << 20  # announced; half of it is sent
# The installer's peak resident memory may grow by a quarter of the large download at most (a
# sanitizer build's own bookkeeping included): a body held whole grows it by more than the body.
PEAK_SHARE = 4


def make_large_zip(path):
    """A zip of one stored entry, large.bin, of LARGE_BYTES random bytes; gives their SHA-256."""
    digest = hashlib.sha256()
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as archive:
        with archive.open("large.bin", "w") as entry:
            for _ in range(LARGE_BYTES // PIECE_BYTES):
                piece = os.urandom(PIECE_BYTES)
                digest.update(piece)
                entry.write(piece)
    return digest.hexdigest()


def file_digest(path):
    digest = hashlib.sha256()
    with open(path, "rb") as source:
        for piece in iter(lambda: source.read(PIECE_BYTES), b""):
            digest.update(piece)
    return digest.hexdigest()


def serve(large_zip):
    """A local HTTP server on its own thread: /Large.zip sends large_zip a piece at a time,
    /Cut.zip announces CUT_BYTES and closes the connection after half of them."""
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            if self.path == "/Large.zip":
                self.send_body(os.path.getsize(large_zip), open(large_zip, "rb"))
            elif self.path == "/Cut.zip":
                self.send_body(CUT_BYTES, None)
            else:
                self.send_error(404)

        def send_body(self, length, source):
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", str(length))
            self.end_headers()
            if source is None:
                self.wfile.write(b"c" * (CUT_BYTES // 2))
                return
            with source:
                for piece in iter(lambda: source.read(PIECE_BYTES), b""):
                    self.wfile.write(piece)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def bundle_with_options(executable, url):
    """Gives the bundle of executable the options Large and Cut, downloaded from url."""
    resources = os.path.join(os.path.dirname(os.path.dirname(executable)), "Resources")
    texts_path = os.path.join(resources, "TextData")
    texts = open(texts_path, encoding="utf-8").read().split("|#|")
    texts[OPTIONS_FIELD - 1] = "Large,%s/Large.zip,Large,tip|Cut,%s/Cut.zip,Cut,tip" % (url, url)
    open(texts_path, "w", encoding="utf-8").write("|#|".join(texts))


def peak_resident_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError("no VmHWM for process %d" % pid)


def answer_message(program, work, expected, shot):
    """Waits for the message box saying expected, saved as shot, and closes it with OK."""
    box = program.window("Message", INSTALL_S)
    said = program.values("Message")[("MessageText", "Text")]
    assert said == expected, "the message says %r, not %r" % (said, expected)
    save(program.shot(box), os.path.join(work, shot))
    program.click_control(box, xsession.layout_stem("Message"), "OKButton")
    wait_for("the message box to close", lambda: program.session.window_gone(box), WINDOW_S, 0.05,
             program.describe)


def download_options(session, executable, work, large_digest):
    program, root = start(session, executable, work, "download")
    try:
        return install_both(program, root, work, large_digest)
    finally:
        if program.process.poll() is None:
            program.process.kill()
            program.process.wait()


def install_both(program, root, work, large_digest):
    """Installs with both options ticked; gives the growth of the installer's peak resident
    memory, in kB, from the options dialog to the cut download's message."""
    temporary = os.path.join(root, "tmp")
    _, options, options_stem = open_options(program, root)
    program.click_control(options, options_stem, "OptionCheckBox_0")
    program.click_control(options, options_stem, "OptionCheckBox_1")
    peak_before_kb = peak_resident_kb(program.process.pid)
    program.click_control(options, options_stem, "ContinueBtn")
    program.window("Message", INSTALL_S)  # Large is installed; the message is Cut's
    growth_kb = peak_resident_kb(program.process.pid) - peak_before_kb
    assert os.listdir(temporary) == [], \
        "the cut download left %s while its message waits" % os.listdir(temporary)
    answer_message(program, work, "Setup file download failed.", "bootpack-download-cut.png")
    answer_message(program, work, "Install failed for option Cut", "bootpack-download-failed.png")
    notes, notes_stem = open_window(program, "Release Notes", "ContinueBtn")
    status = ended(program, lambda: program.session.click(notes, *centre(program.control(
        notes_stem, "ContinueBtn"))), "Continue in the release notes")
    assert status == 0, "bootpack quit with %s" % status
    installed = os.path.join(root, "home", "Applications", TARGET)
    assert file_digest(os.path.join(installed, "Large", "large.bin")) == large_digest, \
        "the downloaded option's file differs from the served one"
    assert not os.path.exists(os.path.join(installed, "Cut")), os.listdir(installed)
    for name, text in PAYLOAD.items():
        assert open(os.path.join(installed, name)).read() == text, "wrong content: " + name
    assert os.listdir(temporary) == [], "left in the temporary folder: %s" % os.listdir(temporary)
    print("the peak resident memory grew by %.1f MB for a download of %.1f MB" % (
        growth_kb / 1024, LARGE_BYTES / (1 << 20)))
    assert growth_kb * 1024 < LARGE_BYTES // PEAK_SHARE, \
        "the peak resident memory grew by %d kB for a download of %d bytes" % (growth_kb, LARGE_BYTES)
    return growth_kb


def main():
    xsession.require_tools()
    program, make_bundle, work = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "media"))
    large_zip = os.path.join(work, "Large.zip")
    large_digest = make_large_zip(large_zip)
    server = serve(large_zip)
    try:
        executable = subprocess.run(
            [make_bundle, os.path.join(work, "media"), program, "--applications"], check=True,
            capture_output=True, text=True).stdout.strip()
        bundle_with_options(executable, "http://127.0.0.1:%d" % server.server_address[1])
        with xsession.XSession(1440, 900) as session:
            download_options(session, executable, work, large_digest)
    finally:
        server.shutdown()
    print("bootpack installed a downloaded option of %d MB byte for byte and refused a cut one, "
          "leaving nothing of it" % (LARGE_BYTES >> 20))
    return 0


if __name__ == "__main__":
    sys.exit(main())
