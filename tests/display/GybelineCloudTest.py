"""The cloud's first use on the real Gybeline window: the start maps no HTTP library (libcurl
and the libraries it brings are opened at the first cloud call; the sign-in's loopback server,
cpp-httplib and the TLS libraries under it at the first sign-in), no crypto library (libcrypto is
opened at the first digest) and none of Bootpack's (its archives' libarchive). A boat-data log's
header then gets its digest all the same (its assignment is stored under the header's MD5), and
the maps dialog's Synchronize makes its call. There is no network here: the program is given a proxy that
this test listens as, which answers every request with 502, so the program's call reaches the
test as the proxy request for the service's host, and the program says "No internet".

Usage: GybelineCloudTest.py <gybeline program> <sample data root> <work folder>"""
import hashlib
import os
import socket
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402

HTTP_LIBRARY = "libcurl.so"
CRYPTO_LIBRARY = "libcrypto.so"
# Libraries the start has no use for: the cloud's HTTP, the sign-in's loopback server and the TLS
# under it, the digests' crypto and Bootpack's archives.
NOT_AT_START = (HTTP_LIBRARY, "libgyb-loopback.so", "libcpp-httplib.so", "libssl.so", CRYPTO_LIBRARY,
                "libarchive.so")
# A boat-data log whose header's assignment the extended import stores under the header's digest.
BOAT_DATA_FILE = "cloudlog.csv"
BOAT_DATA_HEADER = ("UTC", "LAT", "LON", "BSP", "HDG")
BOAT_DATA_TEXT = ",".join(BOAT_DATA_HEADER) + "\n" + "2024-06-15 10:00:00,55.16,10.29,5.0,80\n"
BOAT_DATA_COLUMN = "BSP"
BOAT_DATA_NAME = "Log"
SERVICE_HOST = "api.dropboxapi.com:443"
NO_INTERNET = "No internet"
# The longest wait for one proxy request, s; the listener stops when the test ends in any case.
ACCEPT_S = 5


class Proxy:
    """A proxy on a loopback port that takes each request's first line and refuses it."""

    def __init__(self):
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.listener.settimeout(ACCEPT_S)
        self.port = self.listener.getsockname()[1]
        self.requests = []
        self.stopped = threading.Event()
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while not self.stopped.is_set():
            try:
                connection, _ = self.listener.accept()
            except socket.timeout:
                continue
            with connection:
                connection.settimeout(ACCEPT_S)
                try:
                    self.requests.append(connection.makefile("rb").readline().decode("latin-1").strip())
                    connection.sendall(b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n")
                except OSError:
                    continue

    def stop(self):
        self.stopped.set()
        self.thread.join(2 * ACCEPT_S)
        self.listener.close()


def mapped_libraries(process):
    with open("/proc/%d/maps" % process.pid) as maps:
        return {line.split()[-1] for line in maps if ".so" in line}


def mapped(process, library):
    return any(library in os.path.basename(path) for path in mapped_libraries(process))


class Cloud(xsession.Session):
    def __init__(self, program, window, work, root, proxy):
        super().__init__(program, window, work, "cloud")
        self.root, self.proxy = root, proxy

    def start_maps_no_library_it_does_not_use(self):
        self.p.wait_idle()
        unused = [library for library in NOT_AT_START if mapped(self.p.process, library)]
        assert not unused, "the start mapped %s: %s" % (unused, sorted(mapped_libraries(self.p.process)))

    def first_digest(self):
        """The extended boat-data import: a log loaded and its first row given a column and a name
        stores the assignment in Boatdata.ini under the MD5 of the log's header, libcrypto opened
        for it."""
        window, stem = self.by_menu("MenuItem_Boats", "MenuItem_ImportBoatDataXCsv",
                                    "Import boat data - csv extended header", "Button_Load")
        self.p.click_row(window, stem, "ListBox_ListFiles", BOAT_DATA_FILE, timeout=xsession.JOB_S)
        self.p.click_control(window, stem, "Button_Load", timeout=xsession.JOB_S)
        # The row's column list: the log's header after an empty choice.
        self.p.click_control(window, stem, "ComboBox_1")
        self.p.click_control(window, stem, "ComboBox_1.%d" % (BOAT_DATA_HEADER.index(BOAT_DATA_COLUMN) + 1))
        self.p.replace_text(window, stem, "Edit_1", BOAT_DATA_NAME)
        self.p.wait_idle()
        self.shot("boat-data-named", window)
        said = self.p.messages(stem, "Edit_Message")[0]
        self.p.close(window)
        with open(os.path.join(self.root, "Boatdata.ini"), encoding="utf-8") as ini:
            sections = [line.strip()[1:-1] for line in ini if line.startswith("[")]
        digest = hashlib.md5(",".join(BOAT_DATA_HEADER).encode("ascii")).hexdigest()
        print("the import said %r; Boatdata.ini's sections %r" % (said, sections))
        assert not said, "the import said %r" % said
        assert sections == [digest], "Boatdata.ini's sections %r, not the header's digest %s" % (sections, digest)
        assert mapped(self.p.process, CRYPTO_LIBRARY), "the digest was made without %s" % CRYPTO_LIBRARY

    def first_cloud_call(self):
        """Synchronize in the maps dialog: the cloud's first call goes out, and its failure is
        said."""
        dialog, stem = self.by_menu("MenuItem_Locations", "MenuItem_Maps", "Maps", "Button_Close")
        if "Button_Sync" not in self.p.layout(stem):
            self.p.click_control(dialog, stem, "Expander_Cloud.Header")
        before = self.p.message_count(stem, "Edit_Sync")
        self.p.click_control(dialog, stem, "Button_Sync")
        said = self.p.wait_message(stem, "Edit_Sync", "the failed cloud call", NO_INTERNET, before,
                                   timeout=xsession.JOB_S)
        self.p.wait_idle()
        self.shot("no-internet", dialog)
        print("Synchronize said %r; the proxy was asked %r" % (said, self.proxy.requests))
        assert any(SERVICE_HOST in request for request in self.proxy.requests), \
            "the program's call did not reach the proxy: %r" % self.proxy.requests
        assert mapped(self.p.process, HTTP_LIBRARY), "the call was made without %s" % HTTP_LIBRARY
        self.close(dialog, stem)


def steps(cloud):
    for step in xsession.interactions((cloud.start_maps_no_library_it_does_not_use, cloud.first_digest,
                                       cloud.first_cloud_call)):
        step()


def main(program, sample, work):
    xsession.require_tools()
    documents, layouts, root = xsession.sample_documents(sample, work)
    os.makedirs(os.path.join(root, "ImportBoatdata"))
    with open(os.path.join(root, "ImportBoatdata", BOAT_DATA_FILE), "w", encoding="ascii", newline="") as log:
        log.write(BOAT_DATA_TEXT)
    proxy = Proxy()
    try:
        with xsession.XSession(1440, 900) as session:
            for name in ("no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY"):
                session.env.pop(name, None)
            for name in ("https_proxy", "HTTPS_PROXY"):
                session.env[name] = "http://127.0.0.1:%d" % proxy.port
            xsession.run_gybeline(session, program, documents, layouts, work,
                                  lambda runner, window: steps(Cloud(runner, window, work, root, proxy)))
    finally:
        proxy.stop()


if __name__ == "__main__":
    main(*sys.argv[1:4])
