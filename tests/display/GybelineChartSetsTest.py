"""The main window's boundary and course-area boxes on the real Gybeline window (1440 x 900), with
sets whose files are refused and a "Courses" folder that takes no file:
- a boundary set whose file is cut off inside a line and a course-area set with a damaged
  position, chosen in their boxes: the routing's message line names the file and the line, the
  box shows the set still applied again ("none", then the good set chosen in between), and no
  file changes;
- started again with "Courses" read-only (a read-only bind in a mount namespace of the program's
  own, which holds for root too), a good set chosen in each box is applied but its file cannot be
  written: the message line says so in the words of the data-set editors ("The boundary file
  cannot be written").
Every file of "Courses" is byte for byte what it was.

Usage: GybelineChartSetsTest.py <gybeline program> <sample data root> <work folder>"""
import os
import shlex
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN  # noqa: E402
from GybelineBadInputTest import Journeys  # noqa: E402
from GybelineReadOnlyTest import can_make_read_only, read_only_command  # noqa: E402

OWNER = "10000000001"  # the sample's polars' owner
# Each box with its sets: (name, file text) of a good set and of a refused one, and what the
# message line says of the refused one. A boundary's lines: the link switch and the width, then
# two lines (longitude, latitude, millionths of a minute) for each of its ends and its centre; an
# area's its position and diameter. A good set is applied and so written again: its values are
# those a Single holds and its centre is that of its ends, so the program writes the same bytes.
BOXES = (
    ("ComboBox_Boundaries", ".crb", "boundary",
     ("REEF", "[SETTINGS]\n0\n925000000\n[B-1]\n617500000\n3309500000\n619500000\n3309500000\n"
              "618500000\n3309500000\n"),
     ("CUT", "[SETTINGS]\n0\n925000000\n[B-1]\n617500000\n3309500000\n6195"),
     "HavnholmCUT%s.crb line 7: the file is cut off inside this line" % OWNER),
    ("ComboBox_CourseAreas", ".car", "course area",
     ("BAY", "[North]\n618000000\n3309750000\n500000000\n"),
     ("DAMAGED", "[North]\n618000000\nnorth\n500000000\n"),
     "HavnholmDAMAGED%s.car [North] line 2: 'north' is not a valid floating point value" % OWNER),
)


def write_sets(root):
    folder = os.path.join(root, "Courses")
    os.makedirs(folder, exist_ok=True)
    for _, ext, _, good, refused, _ in BOXES:
        for name, text in (good, refused):
            with open(os.path.join(folder, "Havnholm" + name + OWNER + ext), "w", newline="") as f:
                f.write(text)
    return folder


def file_bytes(folder):
    return {name: open(os.path.join(folder, name), "rb").read() for name in os.listdir(folder)}


def row_of(box, name):
    """The row of name in box's list: "none", then the sets' names in the order of their files'."""
    names = next(sorted((good[0], refused[0])) for b, _, _, good, refused, _ in BOXES if b == box)
    return 0 if name == "none" else 1 + names.index(name)


class ChartSets(Journeys):
    def choose(self, box, name):
        """Drops box's list down and clicks the entry of the set name; gives the entry's row."""
        self.press_main_button("Expander_Course", box)
        row = row_of(box, name)
        entry = "%s.%d" % (box, row)
        self.p.click_control(self.window, MAIN, entry, timeout=JOB_S)
        assert entry not in self.p.layout(MAIN), "the list of %s stayed open" % box
        self.p.wait_idle(what="the job of " + box, timeout=JOB_S)
        return row

    def said(self, expected, what, after):
        """The routing's message line shows expected after message number after (from the
        program's record of its messages: the line itself clears a notice after 3 s)."""
        text = self.p.wait_message(MAIN, "Edit_Routing", what, expected, after, JOB_S)
        print("%s: %s" % (what, text))

    def mark(self):
        """The routing line's message count, for said."""
        return self.p.message_count(MAIN, "Edit_Routing")

    def shown(self, box):
        values = self.p.values(MAIN)
        return values.get((box, "Text")), values.get((box, "ItemIndex"))

    def refused_sets(self):
        for box, _, _, good, refused, said in BOXES:
            mark = self.mark()
            self.choose(box, refused[0])
            self.said(said, refused[0] + " chosen", mark)
            assert self.shown(box) == ("none", "0"), "%s shows %s" % (box, self.shown(box))
            self.shot(refused[0])
            row = self.choose(box, good[0])
            assert self.shown(box) == (good[0], str(row)), "%s shows %s" % (box, self.shown(box))
            mark = self.mark()
            self.choose(box, refused[0])
            self.said(said, refused[0] + " chosen after " + good[0], mark)
            assert self.shown(box) == (good[0], str(row)), "%s shows %s" % (box, self.shown(box))

    def unwritable_sets(self):
        for box, _, kind, good, _, _ in BOXES:
            self.choose(box, "none")
            mark = self.mark()
            self.choose(box, good[0])
            self.said("The %s file cannot be written" % kind, good[0] + " chosen, not written", mark)
            self.shot("%s-unwritten" % kind.replace(" ", "-"))


def main(program, sample, work):
    xsession.require_tools()
    documents, layouts, root = xsession.sample_documents(sample, work)
    folder = write_sets(root)
    before = file_bytes(folder)
    with xsession.XSession(1440, 900) as session:
        xsession.run_gybeline(session, program, documents, layouts, work,
                              lambda runner, window: ChartSets(runner, window, work, "chart-sets").refused_sets())
        assert file_bytes(folder) == before, "the Courses folder changed"
        if not can_make_read_only(work):
            print("the unwritable folder skipped: this machine lets no test make a folder read-only "
                  "for root (unshare --user --mount and mount --bind are refused)")
            return
        read_only = xsession.wrapper_script(os.path.join(work, "gybeline-courses-read-only.sh"),
                                            read_only_command([folder], "exec " + shlex.quote(program)))
        xsession.run_gybeline(session, read_only, documents, layouts, work,
                              lambda runner, window: ChartSets(runner, window, work, "chart-sets").unwritable_sets())
    assert file_bytes(folder) == before, "the Courses folder changed"


if __name__ == "__main__":
    main(*sys.argv[1:4])
