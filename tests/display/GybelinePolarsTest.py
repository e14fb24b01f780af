"""Boat polars on the real Gybeline window (1440 x 900), as a new user on the sample meets them.

Polar files that give no table, each chosen in the ORC editor by one click and by a double
click (the boat's own polar shown between): one readable only in part (one cell "seven", one
line of bytes that are no UTF-8, which make the whole file read as Windows-1252), one with "fast"
in a cell, one cut off inside a line, one whose "Beat VMG" row holds 3e38, a speed no boat
has, one whose beat row is given twice (as velocities made good, then as boat speeds) and one
whose heading names other wind speeds. Each is refused with its file and line named in the dialog's message line, which keeps the
reason, and the grid shows no table: its value cells are empty, not a table of zeros. Apply then
writes nothing and names the first empty cell. One cell typed into the cut polar's empty grid
(a double click, "5.5", Return) is the only one that shows a value, the others stay empty, not
zeros; Save and Apply each refuse, naming the first empty cell by its row and column titles. The
files, boat 1's polar and the chart's settings stay byte for byte as they were, and the routing
of all legs gives the same results as before. Saved under a new name ("..." beside boat 1's polar, "x" typed after its name, Save), the
polar's file is written under the user's owner key from the sample's coach-boat list, holding the
golden polar as the file format writes it, and the owner label keeps the user's name.

The cut polar with one typed cell, Close pressed and "Save before close?" answered Yes: the Save
is refused, naming the first empty cell, and the editor stays open with the typed cell (it closed,
the typed table lost and the refusal unread); Close pressed again closes it without asking.

"7.x" typed into a cell of a polar with tack times of 25 to 31 s is refused, naming the cell, and
the cell and the tack times stay as they were; Save writes the file as it was. New shows a table
without values: empty cells, not zeros. A course
area set, a boundary set and a timed wind pattern saved under new names are written as well.

Started with boat 2's polar file damaged ("7.x" in a cell), the main window's message line
names the file, its line and the cell at once: the boat's table was left empty without a word.
Started with boat 1's polar giving its gybe angles in radians, the message line names the file,
and "Single leg" says "Polars refused boat 1: Golden10000000001.ORC line 14", the file and its
line (it said "Polars not found boat 1", sending the user after a file that is there): the
results list's polar rows show "not computed", as for a boat without a polar (they named the
refused polar "Golden"), the ORC box shows "none" (it showed "Golden", as if in use), and the
results window names no polar of boat 1. Started with the same refused ORC file beside HIR
tables of boat 1 that are read, "Single leg" routes boat 1 on them without a word: the ORC box
shows "none", the HIR boxes and the results list's polar rows name the HIR polar.

Asked to quit while the editor's message line shows the refusal (before it clears itself, 3 s
later), by SIGTERM with the editor open and by "Quit Program" of the "System" menu with it just
closed, the program ends with 0 and the sanitizers report nothing: every dialog is freed while
the message timer runs, and its tick once cleared the freed editor's message line.

Started with boat 1 sailing a HIR polar on both tacks, a HIR polar whose beat speed at 25 kts is
0.0 chosen in either HIR box is refused, naming the file, its line and the value, and the box and
the chart's settings keep the boat's polar (it was taken without a word, and a leg at 25 kts was
routed as a reach dead into the wind at the run speed).

Started on the sample, boat 1 in a static wind of 30 kts, past its ORC polar's last data column
(20 kts): "Single leg" says "Wind past polar boat 1: range 6 to 20 kts" (it said nothing,
routing 30 kts as 20 kts without a word) and its results stand; in 20 and 15 kts it says nothing.

Every expected text and file is worked out here from the files the test writes and the file
formats, not taken from the program.

Usage: GybelinePolarsTest.py <gybeline program> <sample data root> <work folder>"""
import hashlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import IDLE_S, JOB_S, MAIN, STARTUP_S, centre  # noqa: E402
from GybelineBadInputTest import Journeys  # noqa: E402
from GybelineCourseEdgesTest import give_item_a_size  # noqa: E402
from GybelineQuitTest import quit_program, sigterm  # noqa: E402
from GybelineResultsTest import rows_of  # noqa: E402
from GybelineWindowTest import apply_static_wind  # noqa: E402

GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "polars", "Golden.ORC")
BOAT_1_POLAR = "Golden10000000001.ORC"  # the sample's polar of boat 1
BROKEN = "Broken00000000000.ORC"
FAST = "Fast00000000000.ORC"
CUT = "Cut00000000000.ORC"
HUGE = "Huge00000000000.ORC"
TWICE = "Twice00000000000.ORC"
WINDS = "Winds00000000000.ORC"
SLOW = "Slow00000000000.ORC"
RADIANS = "Radians00000000000.ORC"
GRID = "TMSFMXGrid_Polars"
ORC_ROWS, ORC_COLUMNS = 13, 7  # the value cells of the ORC grid, below and beside its titles
SETTINGS = os.path.join("Maps", "Havnholm.mst")
# The refusal of a table with a cell that holds no value, naming the first such cell.
NO_VALUE = "No value for %s at %s: no polar file written"
# The cell typed over the cut polar's empty grid: its row (as the values number the rows) and
# the title of its column.
TYPED_ROW, TYPED_COLUMN = 5, "8 kts"
REGION = "Havnholm"  # the sample's chart, the region of its course areas and boundaries
SANITIZER_SAID = ("ERROR: AddressSanitizer", "runtime error:")


def broken_polar():
    """The golden polar with the third value of its 75° row written "seven" and, before its run
    row, a line of bytes that are no UTF-8; gives the bytes and the message naming the line."""
    lines = open(GOLDEN, "rb").read().split(b"\n")
    row = next(i for i, line in enumerate(lines) if line.startswith("75°".encode()))
    values = lines[row].split(b" ")
    assert values[3] == b"7.5", values
    values[3] = b"seven"
    lines[row] = b" ".join(values)
    run = next(i for i, line in enumerate(lines) if line.startswith(b"Run "))
    lines.insert(run, b"\xff\xfe\x80 5,5 6,6")
    # Line numbers count from 1.
    why = '%s: line %d ("75°") value 3 "seven" is not a number' % (BROKEN, row + 1)
    return b"\n".join(lines), why


def golden_lines():
    return open(GOLDEN, "rb").read().split(b"\n")


def row_of(lines, label):
    """The index of the line of label's values ("Beat" is not "Beat Angles")."""
    key = label.encode() + b" "
    return next(i for i, line in enumerate(lines) if line.startswith(key) and line[len(key):][:1].isdigit())


def fast_polar():
    """The golden polar with the third speed of its 60° row written "fast"."""
    lines = golden_lines()
    row = row_of(lines, "60°")
    values = lines[row].split(b" ")
    values[3] = b"fast"
    lines[row] = b" ".join(values)
    return b"\n".join(lines), '%s: line %d ("60°") value 3 "fast" is not a number' % (FAST, row + 1)


def cut_polar():
    """The golden polar cut off after the fourth speed of its 90° row."""
    lines = golden_lines()
    row = row_of(lines, "90°")
    lines[row] = b" ".join(lines[row].split(b" ")[:5])
    return b"\n".join(lines[:row + 1]), '%s: line %d ("90°") does not hold 7 values' % (CUT, row + 1)


def huge_polar():
    """The golden polar whose beat row is a "Beat VMG" row beginning with 3e38 knots."""
    lines = golden_lines()
    row = row_of(lines, "Beat")
    lines[row] = b"Beat VMG 3e38 5.6 6.1 6.4 6.5 6.6 6.7"
    why = '%s: line %d ("Beat VMG") value 1 "3e38" is no boat speed (0.1 to 100 knots)' % (HUGE, row + 1)
    return b"\n".join(lines), why


def twice_polar():
    """The golden polar whose beat row is given twice: as velocities made good, then as boat
    speeds (which were once taken for velocities made good and converted again)."""
    lines = golden_lines()
    row = row_of(lines, "Beat")
    lines.insert(row, b"Beat VMG 4.0 4.5 5.0 5.2 5.3 5.4 5.5")
    why = '%s: line %d ("Beat") gives again the values of line %d ("Beat VMG")' % (TWICE, row + 2, row + 1)
    return b"\n".join(lines), why


def winds_polar():
    """The golden polar under a heading of other wind speeds, each column one step lower."""
    lines = golden_lines()
    lines[0] = b"Wind Velocity 4 kts 6 kts 8 kts 10 kts 12 kts 14 kts 16 kts"
    why = ("%s: line 1 names the wind speeds 4 6 8 10 12 14 16 kts, the table's are 6 8 10 12 14 16 20 kts"
           % WINDS)
    return b"\n".join(lines), why


def radians_polar():
    """The golden polar with its beat angles given in radians: read as degrees, the beat would be
    sailed straight into the wind."""
    lines = golden_lines()
    row = row_of(lines, "Beat Angles")
    lines[row] = b"Beat Angles 0.768 0.742 0.716 0.698 0.689 0.681 0.681"
    why = ('%s: line %d ("Beat Angles") value 1 "0.768" is no beat angle (0 or 20 to 90 degrees)'
           % (RADIANS, row + 1))
    return b"\n".join(lines), why


def slow_polar():
    """The golden polar with tack times of 25 to 31 s, as the writer writes them."""
    lines = golden_lines()
    lines[row_of(lines, "Tack Time")] = b"Tack Time 25.0 26.0 27.0 28.0 29.0 30.0 31.0"
    return b"\n".join(lines)


def digests(root, paths):
    return {path: hashlib.sha256(open(os.path.join(root, path), "rb").read()).hexdigest() for path in paths}


class Polars(Journeys):
    def __init__(self, program, window, work, root):
        super().__init__(program, window, work, "polars")
        self.root = root
        entry = open(os.path.join(root, "Coachboats.txt"), encoding="utf-8").readline().rstrip("\n")
        self.owner_key, self.owner_name = entry[:11], entry[11:]

    def routing_results(self):
        """Routes every leg of the four boats and gives the cells of the results window."""
        if "Button_RoutingAll" not in self.p.layout(MAIN):
            self.p.click_control(self.window, MAIN, "Expander_Routing.Header")
        self.p.click_control(self.window, MAIN, "Button_RoutingAll", timeout=300)
        window, stem = self.by_menu("MenuItem_Routing", "MenuItem_ResultsRouting", "Routing Results",
                                    "TMSFMXGrid_Data")
        cells = {prop: value for (name, prop), value in self.p.values(stem).items() if name == "TMSFMXGrid_Data"}
        self.close(window)
        return cells

    def orc_editor(self):
        return self.by_button("Expander_Boat", "SpeedButton_Polars", "ORC polars editor", "Button_Apply")

    def choose_broken(self, picture):
        """The partly readable polar chosen in the ORC editor: the editor, its layout's stem and
        what its message line says."""
        dialog, stem = self.orc_editor()
        self.click_row(dialog, stem, "ListBox_List", "Broken")
        return dialog, stem, self.expect_message(dialog, stem, picture, "the partly readable polar chosen")

    def value_cells(self, stem):
        grid = self.values(stem, GRID)
        return [grid.get("Cells[%d,%d]" % (c, r)) for r in range(1, ORC_ROWS + 1)
                for c in range(1, ORC_COLUMNS + 1)]

    def shows_no_table(self, dialog, stem, name, why, clicks):
        """The boat's polar shown, then the file name chosen by clicks clicks: the message line
        keeps the reason, the grid shows its titles and no values."""
        self.p.click_row(dialog, stem, "ListBox_List", "Golden", timeout=JOB_S)
        golden = self.p.values(stem)
        assert golden[("Edit_Message", "Text")] == "", golden[("Edit_Message", "Text")]
        assert self.value_cells(stem)[0] == "44.0°", self.value_cells(stem)[:7]
        self.p.click_row(dialog, stem, "ListBox_List", name, repeat=clicks, timeout=JOB_S)
        shown = self.p.values(stem)
        self.shot("refused-%s-%d" % (name.lower(), clicks), dialog)
        assert shown[("Edit_Message", "Text")] == why, \
            "%d click(s) on %s: the message line says %r, not %r" % (clicks, name, shown[("Edit_Message", "Text")], why)
        cells = self.value_cells(stem)
        assert cells == [""] * len(cells), "%d click(s) on %s: the grid shows %s" % (clicks, name, cells)
        grid = self.values(stem, GRID)
        assert (grid["Cells[0,1]"], grid["Cells[1,0]"]) == ("Beat angle", "6 kts"), grid

    def refused(self, text, why, others):
        """The files that give no table chosen by one click and by a double click: each shows
        no table and its reason stays. The partly readable one then applied, and the cut one
        with one typed cell applied and saved: refused; nothing stored changes, the routing
        neither."""
        before = self.routing_results()
        kept = [os.path.join("Polars", name) for name in (BROKEN, CUT, BOAT_1_POLAR)] + [SETTINGS]
        stored = digests(self.root, kept)
        dialog, stem = self.orc_editor()
        for name, reason in [("Broken", why)] + others:
            for clicks in (1, 2):
                self.shows_no_table(dialog, stem, name, reason, clicks)
        # Broken is chosen last: its reason still stands.
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, "Button_Apply", timeout=120)
        shown = self.expect_message(dialog, stem, "polars-refused-apply.png", "the refused polar applied", mark)
        assert shown == NO_VALUE % ("Beat angle", "6 kts"), shown
        self.typed_into_cut(dialog, stem)
        self.close_unsaved(dialog, stem)
        assert open(os.path.join(self.root, "Polars", BROKEN), "rb").read() == text
        assert digests(self.root, kept) == stored, "a polar file or the chart's settings changed"
        assert self.p.values(MAIN)[("ComboBox_PolarsORC", "Text")] == "Golden"
        after = self.routing_results()
        changed = sorted(k for k in before if before[k] != after.get(k))
        assert not changed, "the routing results changed in %s" % changed

    def typed_into_cut(self, dialog, stem):
        """The cut polar chosen, one cell typed (double click, 5.5, Return): that cell alone
        shows a value, the others stay empty; Save and then Apply each refuse, naming the first
        empty cell by its row and column titles, and write nothing. A refused store keeps the
        table edited, so Save and Apply each try again."""
        cut = os.path.join(self.root, "Polars", CUT)
        before = open(cut, "rb").read()
        self.p.click_row(dialog, stem, "ListBox_List", "Cut", timeout=JOB_S)
        self.p.replace_cell(dialog, stem, GRID, TYPED_ROW, TYPED_COLUMN, "5.5")
        cells = self.value_cells(stem)
        self.shot("cut-typed", dialog)
        typed = (TYPED_ROW - 1) * ORC_COLUMNS + self.p.column(stem, GRID, TYPED_COLUMN) - 1
        expected = [""] * len(cells)
        expected[typed] = "5.5"
        assert cells == expected, "one cell typed over the cut polar, the grid shows %s" % cells
        for button in ("Button_Save", "Button_Apply"):
            mark = self.p.message_count(stem, "Edit_Message")
            self.p.click_control(dialog, stem, button, timeout=120)
            shown = self.expect_message(dialog, stem, "polars-cut-%s.png" % button[7:].lower(),
                                        "the cut polar with one typed cell: " + button, mark)
            assert shown == NO_VALUE % ("Beat angle", "6 kts"), shown
            assert self.value_cells(stem) == expected, "%s changed the grid: %s" % (button, self.value_cells(stem))
            assert open(cut, "rb").read() == before, "%s wrote over %s" % (button, CUT)

    def close_unsaved(self, dialog, stem):
        """Close pressed over a table no Save has stored: "Save before close?" is asked (a refused
        Save keeps the edit), and No closes the editor without writing."""
        self.p.click_control(dialog, stem, "Button_Close")
        self.p.click_control(self.p.window("Confirm"), "Form_MessageBox", "Button_No", timeout=120)
        xsession.wait_for("the editor to close", lambda: self.session.window_gone(dialog), IDLE_S, 0.05,
                          self.p.describe)

    def close_refused(self):
        """The cut polar with one typed cell, Close pressed and "Save before close?" answered Yes:
        Save refuses, naming the first empty cell; the editor stays open with the typed cell and
        the refusal. Close pressed again asks again, the table still not stored, and No closes
        it; the cut file is as it was."""
        cut = os.path.join(self.root, "Polars", CUT)
        before = open(cut, "rb").read()
        dialog, stem = self.orc_editor()
        self.p.click_row(dialog, stem, "ListBox_List", "Cut", timeout=JOB_S)
        self.p.replace_cell(dialog, stem, GRID, TYPED_ROW, TYPED_COLUMN, "5.5")
        typed = self.value_cells(stem)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, "Button_Close")
        box = self.p.window("Confirm")
        self.shot("close-asks", box)
        self.p.click_control(box, "Form_MessageBox", "Button_Yes", timeout=120)

        def answered():
            """The editor's message after the mark, or "closed" once its window is gone."""
            if self.session.window_gone(dialog):
                return "closed"
            kept = self.p.messages(stem, "Edit_Message")[0]
            return next((kept[n] for n in sorted(kept) if n > mark), None)
        shown = xsession.wait_for("the editor's answer to Yes", answered, JOB_S, 0.05, self.p.describe)
        assert shown != "closed", "the editor closed over its refused Save, the typed cell lost"
        assert shown == NO_VALUE % ("Beat angle", "6 kts"), shown
        self.shot("close-refused", dialog)
        assert not self.session.window_gone(dialog), "the editor closed over its refused Save"
        assert self.value_cells(stem) == typed, "the refused Save changed the grid: %s" % self.value_cells(stem)
        self.close_unsaved(dialog, stem)
        assert open(cut, "rb").read() == before, "Close answered Yes wrote over %s" % CUT

    def typed_refused(self):
        """"7.x" typed into the beat speed at 8 kts of the slow polar: the cell keeps 5.6 and the
        message line names the cell and the text; the tack times of 25 to 31 s stay as they are.
        Save then writes the file as it was. New shows a table without values: empty cells."""
        slow = os.path.join(self.root, "Polars", SLOW)
        before = open(slow, "rb").read()
        dialog, stem = self.orc_editor()
        self.p.click_row(dialog, stem, "ListBox_List", "Slow", timeout=JOB_S)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.replace_cell(dialog, stem, GRID, 2, "8 kts", "7.x")
        shown = self.expect_message(dialog, stem, "polars-typed-7x.png", "7.x typed into a cell", mark)
        assert shown == 'Beat speed at 8 kts: "7.x" is not a number', shown
        cells = self.value_cells(stem)
        assert cells[ORC_COLUMNS + 1] == "5.6", cells[ORC_COLUMNS:2 * ORC_COLUMNS]
        tack = cells[2 * ORC_COLUMNS:3 * ORC_COLUMNS]
        assert tack == ["%d.0 sec" % t for t in range(25, 32)], tack
        self.p.click_control(dialog, stem, "Button_Save", timeout=120)
        assert open(slow, "rb").read() == before, "Save wrote another table over %s" % SLOW
        self.p.click_control(dialog, stem, "Button_New")
        self.shot("new", dialog)
        cells = self.value_cells(stem)
        assert cells == [""] * len(cells), "New shows %s" % cells
        self.close(dialog)

    def save_as(self):
        """The boat's polar saved as GOLDENX: its file holds the golden polar, named with the
        user's owner key; the owner label shows the user before and after Save."""
        dialog, stem = self.orc_editor()
        assert self.p.values(stem)[("Edit_Name", "Text")] == "Golden"
        edit = self.p.control(stem, "Edit_Name")
        self.p.click(dialog, edit[2] - 5, (edit[1] + edit[3]) / 2, what="the end of the name")
        self.p.keys(dialog, "End")
        self.p.type_text(dialog, "x")
        typed = self.p.values(stem)
        assert typed[("Edit_Name", "Text")] == "GOLDENX", typed[("Edit_Name", "Text")]
        assert typed[("Label_Owner", "Text")] == self.owner_name, typed[("Label_Owner", "Text")]
        self.p.click_control(dialog, stem, "Button_Save", timeout=120)
        saved = self.p.values(stem)
        self.shot("saved", dialog)
        assert saved[("Edit_Message", "Text")] == "", saved[("Edit_Message", "Text")]
        assert saved[("Label_Owner", "Text")] == self.owner_name, saved[("Label_Owner", "Text")]
        assert "GOLDENX" in saved[("ListBox_List", "Items")].split("\n")
        self.close(dialog)
        written = os.path.join(self.root, "Polars", "GOLDENX" + self.owner_key + ".ORC")
        assert open(written, "rb").read() == open(GOLDEN, "rb").read(), "GOLDENX holds another table"

    def save_set(self, open_it, caption, name):
        """A data set of the dialog saved under name; nothing said against it."""
        dialog, stem = self.dialog(open_it, caption, "Button_Save")
        edit = self.p.control(stem, "Edit_Name")
        self.p.click(dialog, *centre(edit), what="the name edit of " + caption)
        self.p.type_text(dialog, name.lower())
        give_item_a_size(self.p, dialog, stem, caption)
        self.p.click_control(dialog, stem, "Button_Save", timeout=120)
        saved = self.p.values(stem)
        assert saved[("Edit_Message", "Text")] == "", saved[("Edit_Message", "Text")]
        assert saved[("Label_Owner", "Text")] == self.owner_name, saved[("Label_Owner", "Text")]
        self.close(dialog)

    def other_sets(self):
        for button, caption, folder, file in (
                ("SpeedButton_CourseAreas", "Course areas", "Courses", REGION + "BAY%s.car"),
                ("SpeedButton_Boundaries", "Boundaries editor", "Courses", REGION + "REEF%s.crb")):
            name = file[len(REGION):file.index("%")]
            self.save_set(lambda: self.press_main_button("Expander_Course", button), caption, name)
            assert os.path.exists(os.path.join(self.root, folder, file % self.owner_key)), file
        self.save_set(lambda: self.open_menu("MenuItem_Wind", "MenuItem_WindPatternsTime"),
                      "Wind patterns editor", "GUST")
        assert os.path.exists(os.path.join(self.root, "Wind", "GUST%s.wtp" % self.owner_key))


def quit_in_message(session, program, documents, layouts, root, work, how, what, close_first):
    """The refusal shown in the ORC editor's message line, the editor closed first or not, and
    the quit asked by how at once: exit 0 and no sanitizer report."""
    log_name = "gybeline-quit-%s.log" % what.replace(" ", "-")
    process = xsession.start_gybeline(session, program, documents, layouts, work, log_name)
    try:
        runner = xsession.Program(session, process, layouts)
        window = runner.window("Gybeline", STARTUP_S)
        polars = Polars(runner, window, work, root)
        dialog, _, _ = polars.choose_broken("polars-quit-%s.png" % what.replace(" ", "-"))
        if close_first:
            polars.close(dialog)
        code = runner.quit_by(how(session, runner, window), what + " in a message", IDLE_S)
    finally:
        if process.poll() is None:
            process.kill()
    said = open(os.path.join(work, log_name), encoding="utf-8", errors="replace").read()
    assert code == 0 and not any(text in said for text in SANITIZER_SAID), \
        "%s in a message: exit %s; %s" % (what, code, said[-4000:])


# The sample's polar of boat 2, and its Beat line's second value made no number.
BOAT_2_POLAR = "Arrow10000000001.ORC"
BOAT_2_DAMAGED = BOAT_2_POLAR + ': line 3 ("Beat") value 2 "7.x" is not a number'


def started_with_polar(session, program, sample, work, name, polar, change, act, prepare=None):
    """A start on the sample in the work folder name, the lines of its polar file polar rewritten
    by change(lines) and prepare(root), where given, run on its data root; act(runner, window,
    root, work) then runs on the window."""
    work = os.path.join(work, name)
    documents, layouts, root = xsession.sample_documents(sample, work)
    if prepare:
        prepare(root)
    path = os.path.join(root, "Polars", polar)
    lines = open(path, encoding="utf-8").read().split("\n")
    open(path, "w", encoding="utf-8").write("\n".join(change(lines)))
    xsession.run_gybeline(session, program, documents, layouts, work,
                          lambda runner, window: act(runner, window, root, work))


def beat_value_no_number(lines):
    beat = lines[2].split(" ")
    beat[2] = "7.x"
    lines[2] = " ".join(beat)
    return lines


def started_with_damaged_polar(session, program, sample, work):
    """A start on the sample with boat 2's polar damaged names it in the routing's message line;
    "All legs" then computes no leg of boat 2, not even its kind (without laylines each leg was
    a "Reach")."""
    def act(runner, window, root, work):
        runner.wait_message(MAIN, "Edit_Routing", "the damaged polar of boat 2", BOAT_2_DAMAGED)
        xsession.Session(runner, window, work, "polars").shot("damaged-boat-2")
        cells = Polars(runner, window, work, root).routing_results()
        course = result_cell(cells, "Boat 2", "Course")
        print("boat 2's course after All legs:", course)
        assert course == "not computed", "boat 2 without a polar sails a %r" % course
    started_with_polar(session, program, sample, work, "damaged-boat-2", BOAT_2_POLAR, beat_value_no_number, act)


# Boat 1's gybe angles, 142 to 178 degrees, given in radians.
GYBE_RADIANS = "2.478 2.531 2.618 2.705 2.880 2.967 3.107"
# What the program shows for a boat without a polar in the results list's polar rows.
NO_POLAR = "not computed"


def gybe_angles_in_radians(lines):
    lines[row_of([line.encode() for line in lines], "Gybe Angles")] = "Gybe Angles " + GYBE_RADIANS
    return lines


def radians_refusal():
    """What the start says of boat 1's polar with its gybe angles in radians, and the line."""
    line = row_of(golden_lines(), "Gybe Angles") + 1
    return ('%s: line %d ("Gybe Angles") value 1 "2.478" is no gybe angle (0 or 90 to 180 degrees)'
            % (BOAT_1_POLAR, line), line)


def single_leg_of_refused(runner, window, root, work, name):
    """The start's refusal of boat 1's polar read, then "Single leg": what the routing said, the
    results list's polar rows and the three polar boxes' texts (ORC, HIR port, HIR starboard)."""
    refused, _ = radians_refusal()
    runner.wait_message(MAIN, "Edit_Routing", "the refused polar of boat 1", refused)
    polars = Polars(runner, window, work, root)
    polars.main_button("Expander_Boat", "ComboBox_PolarsORC")
    polars.main_button("Expander_RoutingResults", "ListView_Routing")
    polars.main_button("Expander_RunRouting", "Button_RoutingLeg")
    mark = runner.message_count(MAIN, "Edit_Routing")
    runner.click_control(window, MAIN, "Button_RoutingLeg", timeout=300)
    said = runner.routing_said(MAIN, mark)
    values = runner.values(MAIN)
    rows = rows_of(values, "ListView_Routing")
    shown = (rows.get(("Results", "Polars P")), rows.get(("Results", "Polars S")))
    boxes = tuple(values.get((box, "Text")) for box in POLAR_BOXES)
    polars.shot(name)
    print("%s, Single leg: %r; the polar rows %r; the boxes %r" % (name, said, shown, boxes))
    return polars, said, shown, boxes


# The main window's polar boxes of the shown boat: ORC, HIR port, HIR starboard.
POLAR_BOXES = ("ComboBox_PolarsORC", "ComboBox_PolarsHIRP", "ComboBox_PolarsHIRS")
# What a polar box shows for a boat that sails by no polar of its kind.
NO_BOX_POLAR = "none"


def started_with_gybe_angles_in_radians(session, program, sample, work):
    """A start on the sample with boat 1's polar giving its gybe angles in radians: the routing's
    message line names the file, its line and the value; "Single leg" says that boat 1's polar
    was refused, naming the file and the line, and the results list, which named the refused
    polar ("Polars P" Golden), shows what it shows for a boat without one, as does the ORC box.
    The results window names no polar for boat 1 either."""
    _, line = radians_refusal()

    def act(runner, window, root, work):
        polars, said, shown, boxes = single_leg_of_refused(runner, window, root, work,
                                                           "radians-boat-1-single-leg")
        expected = "Polars refused boat 1: %s line %d" % (BOAT_1_POLAR, line)
        assert said == expected, "Single leg says %r, not %r" % (said, expected)
        assert shown == (NO_POLAR, NO_POLAR), "the results list names the polar rows %r" % (shown,)
        assert boxes == (NO_BOX_POLAR,) * 3, "the polar boxes show %r" % (boxes,)
        named = result_cell(polars.routing_results(), "Boat 1", "Polars")
        assert named == "", "the results window names boat 1's polar %r" % named
    started_with_polar(session, program, sample, work, "radians-boat-1", BOAT_1_POLAR, gybe_angles_in_radians, act)


# Boat 1's HIR polar for both tacks, beside its ORC polar in the chart's settings.
HIR_NAME = "Keel"
GOLDEN_HIR = os.path.join(os.path.dirname(GOLDEN), "Golden.HIR")


def with_hir_of_boat_1(root, owner_key="10000000001"):
    """The golden HIR polar written as boat 1's port and starboard polar, both chosen in the
    chart's settings beside its ORC polar: the section holds the port tables of boats 1 to 4,
    then their starboard tables, each as active, name and owner key."""
    open(os.path.join(root, "Polars", HIR_NAME + owner_key + ".HIR"), "wb").write(open(GOLDEN_HIR, "rb").read())
    path = os.path.join(root, SETTINGS)
    lines = open(path, encoding="latin-1").read().split("\n")
    section = lines.index("[POLARSHIR]")
    for first in (section + 1, section + 1 + 4 * 3):
        lines[first:first + 3] = ["-1", HIR_NAME, owner_key]
    open(path, "w", encoding="latin-1").write("\n".join(lines))


def started_with_refused_orc_beside_hir(session, program, sample, work):
    """A start on the sample with boat 1's ORC polar refused (gybe angles in radians) and its HIR
    polars read: "Single leg" routes boat 1 on the HIR polars and says nothing of the refused
    one; the ORC box shows "none", the HIR boxes and the results list name the HIR polar."""
    def act(runner, window, root, work):
        _, said, shown, boxes = single_leg_of_refused(runner, window, root, work,
                                                      "refused-orc-beside-hir-single-leg")
        assert said == "", "Single leg says %r" % said
        assert shown == (HIR_NAME, HIR_NAME), "the results list names the polar rows %r" % (shown,)
        assert boxes == (NO_BOX_POLAR, HIR_NAME, HIR_NAME), "the polar boxes show %r" % (boxes,)
    started_with_polar(session, program, sample, work, "refused-orc-beside-hir", BOAT_1_POLAR,
                       gybe_angles_in_radians, act, with_hir_of_boat_1)


def result_cell(cells, boat, row):
    """The results window's cell of boat's column in the row titled row ("" for an empty one)."""
    def index(title, key):
        return next(i for i in range(100) if cells.get(key(i)) == title)
    column = index(boat, lambda c: "Cells[%d,0]" % c)
    return cells.get("Cells[%d,%d]" % (column, index(row, lambda r: "Cells[0,%d]" % r)), "")


# Beside boat 1's HIR polars, the golden HIR polar with its beat speed at 25 kts written 0.0:
# routed on, a leg at 25 kts was sailed as a reach dead into the wind at the run speed.
ZERO_BEAT_HIR = "Hirzero10000000001.HIR"


def zero_beat_hir():
    """The golden HIR polar with its last beat speed 0.0, and the refusal of choosing it."""
    lines = open(GOLDEN_HIR, "rb").read().split(b"\n")
    row = row_of(lines, "Beat")
    values = lines[row].split(b" ")
    values[-1] = b"0.0"
    lines[row] = b" ".join(values)
    why = ('%s: line %d ("Beat") value 20 "0.0" is no boat speed (0.1 to 100 knots); the boat keeps its polar'
           % (ZERO_BEAT_HIR, row + 1))
    return b"\n".join(lines), why


def started_with_zero_beat_beside_hir(session, program, sample, work):
    """A start on the sample with boat 1 sailing the HIR polar "Keel" on both tacks: the polar
    whose beat speed at 25 kts is 0.0 chosen in each HIR box is refused, naming the file, its line
    and the value, and the box shows "Keel" again; the chart's settings still name it (it was
    taken without a word, and a leg at 25 kts routed as a reach into the wind)."""
    text, why = zero_beat_hir()

    def prepare(root):
        with_hir_of_boat_1(root)
        open(os.path.join(root, "Polars", ZERO_BEAT_HIR), "wb").write(text)

    def act(runner, window, root, work):
        polars = Polars(runner, window, work, root)
        stored = digests(root, [SETTINGS])
        listed = sorted(name for name in os.listdir(os.path.join(root, "Polars")) if name.endswith(".HIR"))
        entry = 1 + listed.index(ZERO_BEAT_HIR)  # entry 0 is "none", then the files by name
        for box in POLAR_BOXES[1:]:
            mark = runner.message_count(MAIN, "Edit_Routing")
            polars.press_main_button("Expander_Boat", box)  # drops the list down
            runner.click_control(window, MAIN, "%s.%d" % (box, entry), timeout=JOB_S)
            said = runner.wait_message(MAIN, "Edit_Routing", "the zero beat polar chosen in " + box,
                                       why, mark, JOB_S)
            shown = runner.values(MAIN)[(box, "Text")]
            polars.shot("zero-beat-" + box[len("ComboBox_Polars"):].lower())
            print("%s: %r; the box shows %r" % (box, said, shown))
            assert shown == HIR_NAME, "%s shows %r after the refusal, not %r" % (box, shown, HIR_NAME)
        assert digests(root, [SETTINGS]) == stored, "the chart's settings changed"
    started_with_polar(session, program, sample, work, "zero-beat-hir", BOAT_1_POLAR, lambda lines: lines, act,
                       prepare)


# Boat 1's static wind, from 270 degrees: past its polar's last data column, at it and within the
# table; "Single leg" in each.
STATIC_FROM = "270"
PAST_THE_POLAR = "Wind past polar boat 1: range %d to %d kts"


def polar_range(path):
    """The wind speeds of an ORC file's first and last data column, from its heading line
    ("Wind Velocity 6 kts 8 kts ... 20 kts")."""
    words = open(path, encoding="latin-1").readline().split()
    speeds = [float(word) for word in words if word.replace(".", "", 1).isdigit()]
    return speeds[0], speeds[-1]


def started_in_static_wind_past_the_polar(session, program, sample, work):
    """A start on the sample, boat 1 sailing by its ORC polar (data columns 6 to 20 kts) in a
    static wind: "Single leg" in 30 kts says that the wind lies past the polar, naming the boat
    and the polar's range (it said nothing, routing 30 kts as the 20 kts column without a word);
    the results stand. In 20 and 15 kts it says nothing."""
    work = os.path.join(work, "wind-past-the-polar")
    documents, layouts, root = xsession.sample_documents(sample, work)
    first, last = polar_range(os.path.join(root, "Polars", BOAT_1_POLAR))

    def act(runner, window):
        polars = Polars(runner, window, work, root)
        polars.main_button("Expander_Wind", "RadioButton_TrueWind")
        runner.click_control(window, MAIN, "RadioButton_TrueWind", timeout=JOB_S)
        for knots, expected in (("30", PAST_THE_POLAR % (first, last)), ("%d" % last, ""), ("15", "")):
            apply_static_wind(runner, window, knots, STATIC_FROM, work, "polars-static-wind-%s" % knots)
            polars.main_button("Expander_RunRouting", "Button_RoutingLeg")
            mark = runner.message_count(MAIN, "Edit_Routing")
            runner.click_control(window, MAIN, "Button_RoutingLeg", timeout=300)
            said = runner.routing_said(MAIN, mark)
            polars.shot("static-wind-%s-single-leg" % knots)
            best = rows_of(runner.values(MAIN), "ListView_Routing").get(("Results", "Best Course"))
            print("static wind %s kts, Single leg: %r; Best Course %r" % (knots, said, best))
            assert said == expected, "Single leg in %s kts says %r, not %r" % (knots, said, expected)
            assert best and best != NO_POLAR, "Single leg in %s kts: Best Course %r" % (knots, best)
    xsession.run_gybeline(session, program, documents, layouts, work, act)


def main(program, sample, work):
    xsession.require_tools()
    documents, layouts, root = xsession.sample_documents(sample, work)
    text, why = broken_polar()
    open(os.path.join(root, "Polars", BROKEN), "wb").write(text)
    others = []
    open(os.path.join(root, "Polars", SLOW), "wb").write(slow_polar())
    for file, (bytes_, reason) in ((FAST, fast_polar()), (CUT, cut_polar()), (HUGE, huge_polar()),
                                   (TWICE, twice_polar()), (WINDS, winds_polar()),
                                   (RADIANS, radians_polar())):
        open(os.path.join(root, "Polars", file), "wb").write(bytes_)
        others.append((file[:file.index("0")], reason))
    with xsession.XSession(1440, 900) as session:
        def act(runner, window):
            polars = Polars(runner, window, work, root)
            for step in (lambda: polars.refused(text, why, others), polars.save_as, polars.close_refused,
                         polars.typed_refused, polars.other_sets):
                step()
        xsession.run_gybeline(session, program, documents, layouts, work, act)
        for how, what, close_first in ((sigterm, "SIGTERM", False),
                                       (quit_program, "Quit Program", True)):
            quit_in_message(session, program, documents, layouts, root, work, how, what, close_first)
        started_with_damaged_polar(session, program, sample, work)
        started_with_gybe_angles_in_radians(session, program, sample, work)
        started_with_refused_orc_beside_hir(session, program, sample, work)
        started_with_zero_beat_beside_hir(session, program, sample, work)
        started_in_static_wind_past_the_polar(session, program, sample, work)


if __name__ == "__main__":
    main(*sys.argv[1:4])
