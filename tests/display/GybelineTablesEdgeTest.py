"""Where a table or a unit ends, on the real Gybeline window (1440 x 900), as a new user on the
sample meets it: the program says so, and never shows or stores a plausible number.

In the ORC polar editor, boat 1's polar shown, the beat speed at 20 kts emptied (a double click,
BackSpace, Return): the cell stays empty (it showed its old value again without a word) and Save
names it in the message line, "No value for Beat speed at 20 kts: no polar file written"; the
polar file keeps every byte, and Close asks "Save before close?" (the table was edited), answered
No.

The shown day typed to 15 June 2031, a year without a tide table of the chart: the main window's
tide list names the missing table, "Havnholm_2031.tid is missing", as the chart's title does (the
list was empty, as for a table without tides), under "Local Time" and under "GMT".

In the measured-current manager a direction of 400 typed and saved, with the directions "deg to"
and then "deg from": a message box names it ("Direction 400 is outside 0 .. 360 deg", seen in its
screenshot: its lines are no controls the program reports), the boxes show the row's stored values
again and the measurement file keeps every byte (it stored 360, and "deg from" 220, shown as 040).

The shown day typed to 31 December 2025, the last day of the sample's last table: the tide list
shows the day's tides and, under 1 January 2026, names the missing table of 2026, "Havnholm_2026.tid
is missing" (it said only "no data" under "GMT" and "incomplete" under "Local Time", where the day's
first hour still comes from 2025's table), under either time base.

Every expected text and file is worked out here from the files the test writes and the file
formats, not taken from the program.

Usage: GybelineTablesEdgeTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN, wait_for  # noqa: E402
from GybelineBadInputTest import Journeys  # noqa: E402
from GybelineCurrentEdgesTest import DIRECTIONS_FROM, DIRECTIONS_TO, MSR_LINES, MSR_NAME, Edges  # noqa: E402
from GybelinePolarsTest import BOAT_1_POLAR, GRID, NO_VALUE  # noqa: E402
from GybelineTideEdgesTest import (CHART, WINTER_HOURS, Named, day_tides, list_follows_the_time_base,  # noqa: E402
                                   missing, tide_rows)

EMPTIED_ROW, EMPTIED_COLUMN = 2, "20 kts"  # the beat speed at 20 kts of the ORC grid
NO_TABLE_YEAR = 2031  # the sample's tide tables are of 2023 to 2025
NO_TABLE_DAY = "1506%d" % NO_TABLE_YEAR
LAST_TABLE_DAY = datetime.date(2025, 12, 31)  # the last day of the sample's last table
PAST_TURN = "400"  # a direction typed, past 0 .. 360 degrees


def read_bytes(root, name):
    with open(os.path.join(root, name), "rb") as f:
        return f.read()


def write_measurements(root):
    os.makedirs(os.path.join(root, os.path.dirname(MSR_NAME)), exist_ok=True)
    with open(os.path.join(root, MSR_NAME), "w", newline="") as f:
        f.write("".join(line + "\n" for line in MSR_LINES))


class Tables(Journeys):
    def __init__(self, program, window, work, root):
        super().__init__(program, window, work, "tablesedge")
        self.root = root

    def polar_cell_emptied(self):
        """Boat 1's beat speed at 20 kts emptied: the cell stays empty, Save names it and writes
        nothing; Close asks to save the edited table, and No closes the editor."""
        polar = os.path.join("Polars", BOAT_1_POLAR)
        stored = read_bytes(self.root, polar)
        dialog, stem = self.by_button("Expander_Boat", "SpeedButton_Polars", "ORC polars editor", "Button_Apply")
        column = self.p.column(stem, GRID, EMPTIED_COLUMN)
        shown = self.values(stem, GRID).get("Cells[%d,%d]" % (column, EMPTIED_ROW))
        assert shown, "boat 1's polar shows no beat speed at 20 kts"
        self.p.click_cell(dialog, stem, GRID, EMPTIED_ROW, EMPTIED_COLUMN, repeat=2)
        self.p.keys(dialog, "BackSpace")
        edited = self.values(stem, GRID).get("EditText[%d,%d]" % (column, EMPTIED_ROW))
        assert edited == "", "the cell's editor shows %r after BackSpace" % edited
        self.p.keys(dialog, "Return")
        after = self.values(stem, GRID).get("Cells[%d,%d]" % (column, EMPTIED_ROW), "")
        self.shot("polar-emptied", dialog)
        print("the beat speed at 20 kts (%s) emptied: the cell shows %r" % (shown, after))
        assert after == "", "the emptied cell shows %r again" % after
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, "Button_Save", timeout=JOB_S)
        said = self.expect_message(dialog, stem, "tablesedge-polar-save.png", "Save of the emptied cell", mark)
        assert said == NO_VALUE % ("Beat speed", EMPTIED_COLUMN), said
        assert read_bytes(self.root, polar) == stored, "Save wrote over %s" % BOAT_1_POLAR
        self.p.click_control(dialog, stem, "Button_Close")
        self.p.click_control(self.p.window("Confirm"), "Form_MessageBox", "Button_No", timeout=JOB_S)
        wait_for("the editor to close", lambda: self.p.session.window_gone(dialog), xsession.IDLE_S, 0.05,
                 self.p.describe)
        assert read_bytes(self.root, polar) == stored, "Close wrote over %s" % BOAT_1_POLAR

    def tide_list_rows(self):
        items = self.p.values(MAIN).get(("ListView_Tides", "Items"), "")
        return [row.split("\t")[0] for row in items.split("\n") if row]

    def tides_without_table(self):
        """A day of a year without a tide table: the tide list names the missing table under
        either time base."""
        named = Named(self.p, self.window, self.work, "tablesedge")
        named.type_day(NO_TABLE_DAY)
        self.p.wheel(self.window, 100, 600, -10)
        if "ListView_Tides" not in self.p.layout(MAIN):
            self.p.click_control(self.window, MAIN, "Expander_Tides.Header")
            self.p.wheel(self.window, 100, 600, -10)
        expected = ["%s_%d.tid is missing" % (CHART, NO_TABLE_YEAR)]
        for base in ("RadioButton_TidesGMT", "RadioButton_TidesLocalTime"):
            self.p.click_control(self.window, MAIN, base)
            rows = self.tide_list_rows()
            self.shot("tides-" + base[len("RadioButton_Tides"):].lower())
            print("%s: the tide list shows %r" % (base, rows))
            assert rows == expected, "under %s the tide list shows %r, not %r" % (base, rows, expected)

    def tides_into_a_year_without_table(self):
        """The last day of the last table: the day after it names the next year's missing table
        below the tides of it that the last table gives, under either time base."""
        named = Named(self.p, self.window, self.work, "tablesedge")
        named.type_day(LAST_TABLE_DAY.strftime("%d%m%Y"))
        next_day = LAST_TABLE_DAY + datetime.timedelta(days=1)
        known = day_tides(self.root, LAST_TABLE_DAY)
        list_follows_the_time_base(named, "next-year", WINTER_HOURS, next_day,
                                   lambda hours: tide_rows(next_day, known, hours) + [missing(next_day.year)])
        named.finish()

    def direction_refused(self, edges, convention):
        """400 typed into the manager's direction box of its first row and saved: a message box,
        the boxes show the row again, the file keeps every byte."""
        window, stem = self.by_menu("MenuItem_Current", "MenuItem_CurrentDataManagement",
                                    "Data management currents", "TMSFMXGrid_Filter")
        self.p.click_cell(window, stem, "TMSFMXGrid_Filter", 1, "Time")
        shown = {box: self.values(stem, box).get("Text") for box in ("Edit_Speed", "Edit_Dir")}
        stored = read_bytes(self.root, MSR_NAME)
        self.p.replace_text(window, stem, "Edit_Dir", PAST_TURN)
        before = self.values(stem, "TMSFMXGrid_Filter").get("Cells[4,1]")
        self.p.click_control(window, stem, "Button_Save", timeout=JOB_S)

        def answered():
            """The message box's window, or "saved" once the grid's row shows another direction."""
            ids = self.p.session.xdotool("search", "--onlyvisible", "--name", "^Gybeline").split()
            box = next((int(i) for i in ids if int(i) not in (self.window, window)), None)
            if box is not None:
                return box
            return "saved" if self.values(stem, "TMSFMXGrid_Filter").get("Cells[4,1]") != before else None
        answer = wait_for("the manager's answer to Save", answered, JOB_S, 0.05, self.p.describe)
        written = read_bytes(self.root, MSR_NAME)
        if answer == "saved":
            self.shot("direction-saved-" + convention.replace(" ", "-"), window)
        assert answer != "saved", "%s %s saved: the grid shows %r" % (
            PAST_TURN, convention, self.values(stem, "TMSFMXGrid_Filter").get("Cells[4,1]"))
        edges.message_box("direction %s %s" % (PAST_TURN, convention.replace(" ", "-")), window)
        again = {box: self.values(stem, box).get("Text") for box in ("Edit_Speed", "Edit_Dir")}
        self.shot("direction-refused-" + convention.replace(" ", "-"), window)
        print("%s typed %s and saved: a message box; the boxes show %r" % (PAST_TURN, convention, again))
        assert again == shown, "the boxes show %r after the refusal, %r before" % (again, shown)
        assert written == stored and read_bytes(self.root, MSR_NAME) == stored, \
            "the measurement file holds %r" % read_bytes(self.root, MSR_NAME)
        self.close(window)

    def directions_past_a_turn(self):
        edges = Edges(self.p, self.window, self.root, self.work)
        edges.prefix = "tablesedge"
        self.direction_refused(edges, "deg to")
        assert edges.choose_directions(DIRECTIONS_FROM) == "deg from"
        self.direction_refused(edges, "deg from")
        assert edges.choose_directions(DIRECTIONS_TO) == "deg to"


def main(program, sample, work):
    def act(runner, window, root):
        tables = Tables(runner, window, work, root)
        for step in xsession.interactions((tables.polar_cell_emptied, tables.directions_past_a_turn,
                                           tables.tides_without_table,
                                           tables.tides_into_a_year_without_table)):
            step()
    xsession.run_on_sample(program, sample, work, write_measurements, act)


if __name__ == "__main__":
    main(*sys.argv[1:4])
