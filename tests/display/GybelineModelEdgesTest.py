"""A tidal-model current where its tide table ends, on the real Gybeline window (1440 x 900).

Boat 1 sails in the static wind of the sample and in a tidal atlas over the course (one chart an
hour, every vector 1 knot):

- on the race day (15 June 2024, 14:00) the pointer's read-out shows the atlas's current at a
  point of open water and "All legs" routes boat 1 without a message;
- on 1 January 2023 at 02:00 local time the sample's first tide table has no high water yet (its
  first is at 08:58 GMT, so its first chart is at 02:58 GMT, 03:58 local): the read-out shows no
  current and "All legs" says "No current boat 1" and computes no leg of boat 1. The chart read
  out the atlas's charts continued back past the table's first tide, and the routing sailed in
  them, without a word;
- on 1 January 2024 at 00:05 local time (23:05 GMT on 31 December 2023) the current lies between
  the last chart of the 2023 table (20:58 GMT, six hours after its last high water) and the first
  of the 2024 table (05:09 GMT, six hours before its first): the two years' tables place it, so the
  read-out shows it and "All legs" routes boat 1 without a message;
- the sample's table of 2025 is damaged here (its year no number): a neighbour year's table is read
  only where the days around the shown one reach into its year, so on the race day of 2024 and at
  the turn of 2023 nothing is refused (the program read the tables of both neighbour years with
  the shown year's, and a damaged one took the tides, and so the current, of the whole year); on
  31 December 2024 at 23:50 the days reach 2025, the chart's title names the damaged table, the
  read-out shows no current and "All legs" says "No current boat 1";
- on 15 June 2026, a year without a tide table, the chart's title names the missing table (it
  showed no tide text, and the routing's "No current boat 1" was all that was said), the
  read-out shows no current and "All legs" says "No current boat 1".

Every step's screenshot stays in the work folder, named model-edges-<step>.png.

Usage: GybelineModelEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN  # noqa: E402
from GybelineGRIBEdgesTest import DATA_POINT, Edges  # noqa: E402
from GybelineRefusalsTest import MODEL, model_bytes  # noqa: E402
from GybelineResultsTest import rows_of  # noqa: E402
from GybelineWindowTest import ROUTING_S, expand, type_start_time  # noqa: E402

RACE_DAY, RACE_START = "15062024", "1400"
BEFORE_THE_TIDES_DAY, BEFORE_THE_TIDES = "01012023", "0200"
NEW_YEAR_DAY, AFTER_MIDNIGHT = "01012024", "0005"
YEAR_END_DAY, BEFORE_MIDNIGHT = "31122024", "2350"
NO_TABLE_DAY, NO_TABLE_YEAR = "15062026", 2026
DAMAGED_NEXT_YEAR = os.path.join("Tides", "Havnholm_2025.tid")
NOT_COMPUTED = "not computed"


def write_model(root):
    os.makedirs(os.path.join(root, "Models"), exist_ok=True)
    with open(os.path.join(root, "Models", MODEL), "wb") as f:
        f.write(model_bytes())


def write_model_and_damage_next_year(root):
    write_model(root)
    with open(os.path.join(root, DAMAGED_NEXT_YEAR), "wb") as f:
        f.write(b"\x03abc")


class ModelEdges(xsession.Session):
    pixel_of = Edges.pixel_of
    current_read_out = Edges.current_read_out

    def __init__(self, program, window, work):
        super().__init__(program, window, work, "model-edges")
        self.chart = self.p.layout(MAIN)["Image_Map"]

    def sail_in_static_wind_and_the_model(self):
        expand(self.p, self.window, "Expander_Wind", "RadioButton_TrueWind")
        self.p.click_control(self.window, MAIN, "RadioButton_TrueWind", timeout=JOB_S)
        dialog, stem = self.by_button("Expander_Current", "SpeedButton_ModelCurrent", "Model currents",
                                      "Button_Apply")
        self.p.click_row(dialog, stem, "ListBox_List", MODEL, timeout=JOB_S)
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.shot("1-model", dialog)
        message = self.values(stem, "Edit_Message").get("Text", "")
        self.close(dialog, stem)
        assert not message.strip(), "applying the model says %r" % message

    def at(self, day, start, step):
        """The shown day and start time typed; (the read-out at the data point, the routing's
        message after "All legs", the results panel's rows)."""
        self.p.click_control(self.window, MAIN, "DateEdit_DateLocal.d")
        self.p.type_text(self.window, day)
        type_start_time(self.p, self.window, start)
        self.p.wait_idle()
        self.p.click_control(self.window, MAIN, "Button_ZoomHome")
        shown = self.current_read_out(self.pixel_of(DATA_POINT))
        mark = self.p.message_count(MAIN, "Edit_Routing")
        self.p.click_control(self.window, MAIN, "Button_RoutingAll", timeout=ROUTING_S)
        self.p.wait_message(MAIN, "Edit_Routing", "the routing of %s %s" % (day, start), None, mark)
        said = self.p.routing_said(MAIN, mark)
        self.shot(step)
        print("%s %s: current read out %r, routing %r" % (day, start, shown, said))
        return shown.strip(), said, rows_of(self.p.values(MAIN), "ListView_Routing")

    def within_the_tides(self):
        shown, message, panel = self.at(RACE_DAY, RACE_START, "2-race-day")
        assert shown, "no current read out within the tide table's tides"
        assert message == "", "routed within the tides, the routing says %r" % message
        assert panel[("Results", "Course")] != NOT_COMPUTED, panel

    def before_the_first_tide(self):
        shown, message, panel = self.at(BEFORE_THE_TIDES_DAY, BEFORE_THE_TIDES, "3-before-the-first-tide")
        assert not shown, "before the table's first tide the current read out is %r" % shown
        assert message == "No current boat 1", "before the table's first tide the routing says %r" % message
        assert panel[("Results", "Course")] == NOT_COMPUTED, panel

    def across_the_year_change(self):
        shown, message, panel = self.at(NEW_YEAR_DAY, AFTER_MIDNIGHT, "4-across-the-year-change")
        assert shown, "between the last tide of 2023 and the first of 2024 no current is read out"
        assert message == "", "between the last tide of 2023 and the first of 2024 the routing says %r" % message
        assert panel[("Results", "Course")] != NOT_COMPUTED, panel

    def into_a_damaged_year(self):
        shown, message, panel = self.at(YEAR_END_DAY, BEFORE_MIDNIGHT, "5-into-a-damaged-year")
        title = self.p.values(MAIN)[("Expander_Map", "Text")]
        print("the title:", title)
        assert title.split(" - ")[-1].startswith(os.path.basename(DAMAGED_NEXT_YEAR) + " is damaged"), \
            "the days reach the damaged table of 2025, the title shows %r" % title
        assert not shown, "with the table of 2025 damaged the current read out is %r" % shown
        assert message == "No current boat 1", "with the table of 2025 damaged the routing says %r" % message
        assert panel[("Results", "Course")] == NOT_COMPUTED, panel

    def in_a_year_without_a_table(self):
        shown, message, panel = self.at(NO_TABLE_DAY, RACE_START, "6-in-a-year-without-a-table")
        title = self.p.values(MAIN)[("Expander_Map", "Text")]
        print("the title:", title)
        missing = "Havnholm_%d.tid is missing" % NO_TABLE_YEAR
        assert title.endswith(" - " + missing), "in %d the title shows %r" % (NO_TABLE_YEAR, title)
        assert not shown, "without a tide table the current read out is %r" % shown
        assert message == "No current boat 1", "without a tide table the routing says %r" % message
        assert panel[("Results", "Course")] == NOT_COMPUTED, panel


def main(program, sample, work):
    def act(runner, window, _root):
        edges = ModelEdges(runner, window, work)
        for step in (edges.sail_in_static_wind_and_the_model, edges.within_the_tides,
                     edges.before_the_first_tide, edges.across_the_year_change,
                     edges.into_a_damaged_year, edges.in_a_year_without_a_table):
            print(step.__name__)
            step()

    xsession.run_on_sample(program, sample, work, write_model_and_damage_next_year, act)


if __name__ == "__main__":
    main(*sys.argv[1:4])
