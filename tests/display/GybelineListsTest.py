"""A list longer than its box on the real Gybeline window (1440 x 900): ten GPX files in the track
import dialog's file list, which shows six and a strip of the seventh. What the list reports of a
row is where the row shows, so that a click at its centre takes it; file 10 is reached by the
wheel, by the keys (a press on the first file, then Page Down and Down) and by dragging the scroll
bar's thumb, shows whole once chosen, and each time "Import data" stores file 10's own points:
one track, the same file imported again being that one track still.

The expected points are worked out here from the GPX files written, and the stored ones read as
the tracks test reads them, not taken from the program.

Usage: GybelineListsTest.py <gybeline program> <sample data root> <work folder>"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from GybelineTracksTest import same_points, stored_points  # noqa: E402
from xsession import JOB_S, centre  # noqa: E402

LIST = "ListBox_ListFiles"
FILES = ["track%02d.gpx" % k for k in range(1, 11)]  # the list's order (by name)
LAST = len(FILES) - 1


def points(k):
    """(lat, lon) in degrees of file k (0-based): one a minute for 20 minutes from 08:00 + k h UTC on
    the sample's day, each file's line a little north of the one before, inside the sample's chart."""
    return [(55.158 + 0.001 * k + 0.0002 * m, 10.285 + 0.0008 * m) for m in range(20)]


def gpx(k):
    lines = ['<trkpt lat="%.5f" lon="%.5f"><time>2024-06-15T%02d:%02d:00Z</time></trkpt>\n'
             % (lat, lon, 8 + k, m) for m, (lat, lon) in enumerate(points(k))]
    return ('<?xml version="1.0"?>\n<gpx version="1.1" creator="test">\n<trk><trkseg>\n' + "".join(lines)
            + "</trkseg>\n</trk>\n</gpx>\n")


def write_files(root):
    folder = os.path.join(root, "ImportTracks")
    os.makedirs(folder, exist_ok=True)
    for k, name in enumerate(FILES):
        open(os.path.join(folder, name), "w").write(gpx(k))


class Lists(xsession.Session):
    def __init__(self, program, window, root, work):
        super().__init__(program, window, work, "lists")
        self.root = root

    def open_dialog(self):
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_ImportTracksGpx", "Import tracks - gpx",
                                    "Button_Import")
        rows = self.values(stem, LIST).get("Items", "").split("\n")
        assert rows == FILES, "the list shows %s" % rows
        return window, stem

    def shown_rows(self, stem):
        """{row index: its reported place} of the list's rows, each checked to lie inside the box."""
        layout = self.p.layout(stem)
        box = layout[LIST]
        rows = {}
        for name, place in layout.items():
            if name.startswith(LIST + ".") and name[len(LIST) + 1:].isdigit():
                assert box[1] <= place[1] < place[3] <= box[3], "row %s at %s outside the box %s" % (
                    name, place[:4], box[:4])
                rows[int(name[len(LIST) + 1:])] = place
        return rows

    def first_look(self, window, stem):
        """The list as it opens: rows 0 to 6, the seventh a strip inside the box, and a thumb.
        Gives a whole row's height."""
        rows = self.shown_rows(stem)
        self.shot("opened", window)
        assert sorted(rows) == list(range(7)), "rows shown: %s" % sorted(rows)
        assert LIST + ".Thumb" in self.p.layout(stem), "the list has no scroll bar"
        return rows[0][3] - rows[0][1]

    def by_wheel(self, window, stem):
        self.p.wheel(window, *centre(self.p.control(stem, LIST)), -3)
        self.p.click_row(window, stem, LIST, FILES[LAST])

    def by_keys(self, window, stem):
        self.p.click_row(window, stem, LIST, FILES[0])
        self.p.keys(window, "Next", "Down", "Down", "Down")

    def by_scroll_bar(self, window, stem):
        thumb = self.p.part(stem, LIST, "Thumb")
        box = self.p.control(stem, LIST)
        x, y = centre(thumb)
        self.p.drag(window, (x, y), (x, box[3] + 40))
        self.p.click_row(window, stem, LIST, FILES[LAST])

    def reach_and_import(self, way):
        window, stem = self.open_dialog()
        row_height = self.first_look(window, stem)
        way(window, stem)
        chosen = self.values(stem, LIST)
        shown = self.shown_rows(stem)
        self.shot(way.__name__, window)
        assert chosen["ItemIndex"] == str(LAST), "%s chose row %s" % (way.__name__, chosen["ItemIndex"])
        assert LAST in shown, "%s: the chosen row does not show: %s" % (way.__name__, sorted(shown))
        place = shown[LAST]
        assert place[3] - place[1] == row_height, "row 10 shows cut: %s" % (place[:4],)
        name = self.values(stem, "Edit_FileName").get("Text")
        assert name == FILES[LAST], "%s: the file name shows %r" % (way.__name__, name)
        self.p.click_control(window, stem, "Button_Import", timeout=JOB_S)
        self.p.close(window)
        tracks = list(stored_points(self.root).values())
        assert len(tracks) == 1 and same_points(tracks[0], points(LAST)), \
            "after %s the stored tracks are of files %s" % (
                way.__name__, [[k + 1 for k in range(len(FILES)) if same_points(t, points(k))] for t in tracks])


def steps(lists):
    for way in xsession.interactions((lists.by_wheel, lists.by_keys, lists.by_scroll_bar)):
        lists.reach_and_import(way)


def main(program, sample, work):
    xsession.run_on_sample(program, sample, work, write_files,
                           lambda runner, window, root: steps(Lists(runner, window, root, work)))


if __name__ == "__main__":
    main(*sys.argv[1:4])
