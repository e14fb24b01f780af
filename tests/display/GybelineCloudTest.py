"""The cloud's first use on the real Gybeline window: the start maps no HTTP library (libcurl
and the libraries it brings are opened at the first cloud call) and none of Bootpack's (its
archives' libarchive), and the maps dialog's Synchronize
then makes its call all the same. There is no network here: the program is given a proxy that
this test listens as, which answers every request with 502, so the program's call reaches the
test as the proxy request for the service's host, and the program says "No internet".

Usage: GybelineCloudTest.py <gybeline program> <sample data root> <work folder>"""
import os
import socket
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402

HTTP_LIBRARY = "libcurl.so"
# Libraries the start has no use for: the cloud's HTTP and Bootpack's archives.
NOT_AT_START = (HTTP_LIBRARY, "libarchive.so")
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
    def __init__(self, program, window, work, proxy):
        super().__init__(program, window, work, "cloud")
        self.proxy = proxy

    def start_maps_no_library_it_does_not_use(self):
        self.p.wait_idle()
        unused = [library for library in NOT_AT_START if mapped(self.p.process, library)]
        assert not unused, "the start mapped %s: %s" % (unused, sorted(mapped_libraries(self.p.process)))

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
    for step in xsession.interactions((cloud.start_maps_no_library_it_does_not_use, cloud.first_cloud_call)):
        step()


def main(program, sample, work):
    xsession.require_tools()
    documents, layouts, _ = xsession.sample_documents(sample, work)
    proxy = Proxy()
    try:
        with xsession.XSession(1440, 900) as session:
            for name in ("no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY"):
                session.env.pop(name, None)
            for name in ("https_proxy", "HTTPS_PROXY"):
                session.env[name] = "http://127.0.0.1:%d" % proxy.port
            xsession.run_gybeline(session, program, documents, layouts, work,
                                  lambda runner, window: steps(Cloud(runner, window, work, proxy)))
    finally:
        proxy.stop()


if __name__ == "__main__":
    main(*sys.argv[1:4])
