"""The shown time at the very edge of the years 1991 to 2099 on the real Gybeline window
(1440 x 900), where the chart's zone and GMT fall on different days.

Started on the sample with its "DATE" at 31.12.2099 22:30 GMT (23:30 on Havnholm, an hour east of
GMT):
- In "Start date and time", 23:30 typed into the GMT time is refused by its local day, and the
  message line names the clock: "Error: 01.01.2100 local is outside the years 1991 to 2099" (it
  said "01.01.2100", a day the user never typed, as if it were the GMT typed).
- In the print manager, the date 01.01.1991 at the single time 00:30 is refused by its GMT day,
  "Error: 31.12.1990 GMT is outside the years 1991 to 2099", the manager stays open and no file is
  written (it was printed, the shown time a GMT of 1990 meanwhile).
- In "Maps", a chart nine hours east of GMT (Havnholm's copy with the zone of Japan) is loaded:
  its local time of the shown GMT is 01.01.2100 07:30. The dialog's and the routing's message
  lines say "Error: 01.01.2100 local is outside the years 1991 to 2099" (nothing was said), and
  the main window shows the last minute of the years, 31.12.2099 23:59 (it showed 01.01.2100
  07:30). The quit stores a DATE of the years.

Started on the sample (Havnholm keeps Central European summer time; its clocks go forward on
31.03.2024 and back on 27.10.2024, both at 01:00 GMT):
- In "Start date and time", the GMT 31.03.2024 01:00 shows the local 03:00 and "GMT+02:00 Hours
  (DST)" (it showed 02:00, a time that does not exist that day, and "Standard Time"); the GMT
  27.10.2024 01:30 shows 02:30 and "Standard Time" (it showed 03:30).
- In the main window, 02:30 typed on 31.03.2024 (the hour the clocks skip) shows as 03:30 (it
  stayed 02:30, a time that does not exist, with the GMT of 03:30).
- From 01:30 on 31.03.2024 "+30 m" three times shows 03:00, 03:30, 04:00 (it showed 02:00, 02:30,
  03:00, the last half an hour before the one before); from 02:30 on 27.10.2024 (the first
  reading, summer time) it shows 02:00, 02:30, 03:00: the repeated hour is reached (it jumped to
  03:00, 90 minutes on).
- The tide list under "Local Time" shows the low water of 02:33 GMT on 31.03.2024 as "L 04:33"
  (it showed "L 03:33").

Usage: GybelineZoneEdgeTest.py <gybeline program> <sample data root> <work folder>"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN, wait_for  # noqa: E402
from GybelineStartDateTest import date_section  # noqa: E402

SETTINGS = "GybelineDefault.ini"  # under the data root
EDGE_DATE = ["2099", "12", "31", "22", "30", "0", "0"]  # GMT, 23:30 on Havnholm
OUTSIDE = " is outside the years 1991 to 2099"
GMT_TYPED = "2330"  # into the dialog's GMT time: 00:30 local on 01.01.2100
GMT_TYPED_SAID = "Error: 01.01.2100 local" + OUTSIDE
PRINT_DAY, PRINT_TIME = "01011991", "0030"  # local: 23:30 GMT on 31.12.1990
PRINT_SAID = "Error: 31.12.1990 GMT" + OUTSIDE
EAST_CHART = "Eastholm.map"
ZONE_AT, JAPAN = 24, 5  # the chart header's time-zone byte; the zone nine hours east of GMT
CHART_SAID = "Error: 01.01.2100 local" + OUTSIDE
HELD = ("31.12.2099", "23:59")  # the last minute of the years, as the main window shows it
DATE_EDIT = ("DateEdit_DateLocal", "Text")
TIME_EDIT = ("TimeEdit_TimeLocal", "Text")


def add_files(root):
    settings = os.path.join(root, SETTINGS)
    text = open(settings, encoding="utf-8").read()
    kept = date_section(settings)
    edge = text.replace("[DATE]\n" + "\n".join(kept) + "\n", "[DATE]\n" + "\n".join(EDGE_DATE) + "\n")
    assert edge != text, "the sample's settings file has no DATE section to replace"
    open(settings, "w", encoding="utf-8").write(edge)
    maps = os.path.join(root, "Maps")
    chart = bytearray(open(os.path.join(maps, "Havnholm.map"), "rb").read())
    chart[ZONE_AT] = JAPAN
    open(os.path.join(maps, EAST_CHART), "wb").write(bytes(chart))


def first_message(program, stem, control, mark, what, also=lambda: False):
    """The first message control of window stem shows after mark, or None once also() holds."""
    def said():
        kept = program.messages(stem, control)[0]
        text = next((kept[n] for n in sorted(kept) if n > mark), None)
        return (text,) if text is not None or also() else None
    return wait_for(what, said, JOB_S, 0.05, lambda: program.messages(stem, control))[0]


class ZoneEdge(xsession.Session):
    def __init__(self, program, window, work, root):
        super().__init__(program, window, work, "zone-edge")
        self.root = root

    def gmt_typed(self):
        dialog, stem = self.by_menu("MenuItem_DateTime", "MenuItem_StartTime", "Start date and time",
                                    "TimeEdit_TimeGMT")
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, "TimeEdit_TimeGMT.h")
        self.p.type_text(dialog, GMT_TYPED)
        self.p.keys(dialog, "Return")
        said = first_message(self.p, stem, "Edit_Message", mark, "the refusal of the GMT typed")
        self.p.wait_idle()
        values = self.p.values(stem)
        shown = [values[(edit, "Text")] for edit in ("DateEdit_DateLocal", "TimeEdit_TimeLocal",
                                                     "DateEdit_DateGMT", "TimeEdit_TimeGMT")]
        print("dialog, GMT %s typed: %r; shows %s" % (GMT_TYPED, said, shown), flush=True)
        self.shot("gmt-typed", dialog)
        assert said == GMT_TYPED_SAID, "the dialog says %r, not %r" % (said, GMT_TYPED_SAID)
        assert shown[0] == "31.12.2099", "the dialog's local date shows %s" % shown[0]
        self.close(dialog, stem)

    def print_first_half_hour(self):
        manager, stem = self.by_menu("MenuItem_Printing", "MenuItem_PrintManager", "Print manager",
                                     "CornerButton_Print")
        self.p.click_control(manager, stem, "RadioButton_SingleTime")
        self.p.click_control(manager, stem, "DateEdit_PrintDate.d")
        self.p.type_text(manager, PRINT_DAY)
        self.p.click_control(manager, stem, "TimeEdit_SingleTime.h")
        self.p.type_text(manager, PRINT_TIME)
        values = self.p.values(stem)
        typed = (values[("DateEdit_PrintDate", "Text")], values[("TimeEdit_SingleTime", "Text")])
        assert typed == ("01.01.1991", "00:30"), "the manager shows %s" % (typed,)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(manager, stem, "CornerButton_Print")
        box = self.p.window("Print$")
        pdf = os.path.join(self.work, "zone-edge-1991.pdf")
        self.p.replace_text(box, "Form_Print", "Edit_File", pdf)
        self.p.click_control(box, "Form_Print", "Button_Print", timeout=JOB_S)
        said = first_message(self.p, stem, "Edit_Message", mark, "the print's answer",
                             lambda: self.p.session.window_gone(manager))
        print("print manager, 01.01.1991 00:30: %r; file written: %s" % (said, os.path.exists(pdf)),
              flush=True)
        assert said == PRINT_SAID, "the print manager says %r, not %r" % (said, PRINT_SAID)
        self.p.wait_idle()
        self.shot("print-1991", manager)
        assert not os.path.exists(pdf), "01.01.1991 00:30 was printed into %s" % pdf
        self.close(manager, stem)

    def east_chart(self):
        dialog, stem = self.by_menu("MenuItem_Locations", "MenuItem_Maps", "Maps", "ListBox_List")
        mark = self.p.message_count(MAIN, "Edit_Routing")
        dialog_mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_row(dialog, stem, "ListBox_List", EAST_CHART)
        self.p.click_control(dialog, stem, "Button_Load", timeout=JOB_S)
        # The click waited for the load's job: what it said is there, or never.
        self.p.wait_idle()
        said, dialog_said = ([kept[n] for n in sorted(kept) if n > after] for kept, after in (
            (self.p.messages(MAIN, "Edit_Routing")[0], mark),
            (self.p.messages(stem, "Edit_Message")[0], dialog_mark)))
        print("Maps, %s loaded: the dialog said %r" % (EAST_CHART, dialog_said), flush=True)
        self.shot("east-chart-dialog", dialog)
        assert dialog_said == [CHART_SAID], "the dialog said %r, not %r" % (dialog_said, CHART_SAID)
        self.close(dialog, stem)
        self.p.wait_idle()
        values = self.p.values(MAIN)
        shown = (values[DATE_EDIT], values[TIME_EDIT])
        print("Maps, %s loaded: the routing line said %r; the window shows %s" % (
            EAST_CHART, said, shown), flush=True)
        self.shot("east-chart")
        assert values[("Expander_Map", "Text")].startswith("Eastholm"), "the chart was not loaded"
        assert CHART_SAID in said, "the routing line said %r, not %r" % (said, CHART_SAID)
        assert shown == HELD, "the window shows %s, not %s" % (shown, HELD)


SPRING_DAY, AUTUMN_DAY = "31032024", "27102024"
GMT_EDITS = ("DateEdit_DateLocal", "TimeEdit_TimeLocal", "DateEdit_DateGMT", "TimeEdit_TimeGMT")
# The GMT typed into the dialog, the local date and time it must show and the zone's current offset.
DIALOG_MOMENTS = (((SPRING_DAY, "0100"), ("31.03.2024", "03:00"), "GMT+02:00 Hours (DST)"),
                  ((AUTUMN_DAY, "0130"), ("27.10.2024", "02:30"), "Standard Time"))
SKIPPED, SKIPPED_SHOWN = "0230", "03:30"  # typed on the spring day; the hour after it
# A local time typed, then what three "+30 m" show.
STEPS_ACROSS = ((SPRING_DAY, "0130", ["03:00", "03:30", "04:00"]),
                (AUTUMN_DAY, "0230", ["02:00", "02:30", "03:00"]))
STEP_BUTTON = "+30 m"
SPRING_LOW_WATER = "L   04:33"  # 02:33 GMT on the spring day, in the list's local time


def grid_cell(values, grid, column, row):
    """The text of a grid's cell (column, row) in a window's values."""
    return values.get((grid, "Cells[%d,%d]" % (column, row)))


class DaylightSaving(xsession.Session):
    def __init__(self, program, window, work):
        super().__init__(program, window, work, "zone-dst")

    def shown_time(self):
        return self.p.values(MAIN)[TIME_EDIT]

    def type_local(self, day, hhmm):
        self.p.wheel(self.window, 100, 600, 10)
        self.p.click_control(self.window, MAIN, "DateEdit_DateLocal.d")
        self.p.type_text(self.window, day)
        self.p.wait_idle()
        self.p.click_control(self.window, MAIN, "TimeEdit_TimeLocal.h")
        self.p.type_text(self.window, hhmm)
        self.p.click_control(self.window, MAIN, "SpeedButton_LocalTime", timeout=JOB_S)
        self.p.wait_idle()

    def gmt_on_change_days(self):
        dialog, stem = self.by_menu("MenuItem_DateTime", "MenuItem_StartTime", "Start date and time",
                                    "TimeEdit_TimeGMT")
        failures = []
        for (day, hhmm), local, current in DIALOG_MOMENTS:
            self.p.click_control(dialog, stem, "DateEdit_DateGMT.d")
            self.p.type_text(dialog, day)
            self.p.wait_idle()
            self.p.click_control(dialog, stem, "TimeEdit_TimeGMT.h")
            self.p.type_text(dialog, hhmm)
            self.p.keys(dialog, "Return")
            self.p.wait_idle()
            values = self.p.values(stem)
            shown = tuple(values[(edit, "Text")] for edit in GMT_EDITS)
            said = grid_cell(values, "TMSFMXGrid_Info", 1, 2)
            print("dialog, GMT %s %s: shows %s, %r" % (day, hhmm, shown, said), flush=True)
            self.shot("dialog-" + day, dialog)
            if shown[:2] != local or said != current:
                failures.append("GMT %s %s shows %s %r, not %s %r" % (day, hhmm, shown[:2], said,
                                                                      local, current))
        self.close(dialog, stem)
        assert not failures, "; ".join(failures)

    def skipped_hour_typed(self):
        self.type_local(SPRING_DAY, SKIPPED)
        shown = self.shown_time()
        title = self.p.values(MAIN)[("Expander_Map", "Text")]
        print("main window, %s typed on %s: shows %s; title %r" % (SKIPPED, SPRING_DAY, shown, title),
              flush=True)
        self.shot("skipped-hour")
        assert shown == SKIPPED_SHOWN, "%s typed shows %s, not %s" % (SKIPPED, shown, SKIPPED_SHOWN)

    def steps_across_the_changes(self):
        button = next(key[0] for key, text in self.p.values(MAIN).items()
                      if key[1] == "Text" and text == STEP_BUTTON)
        failures = []
        for day, start, expected in STEPS_ACROSS:
            self.type_local(day, start)
            shown = []
            for _ in expected:
                self.p.click_control(self.window, MAIN, button, timeout=JOB_S)
                self.p.wait_idle()
                shown.append(self.shown_time())
            print("from %s on %s, %s: %s" % (start, day, STEP_BUTTON, shown), flush=True)
            self.shot("steps-" + day)
            if shown != expected:
                failures.append("from %s on %s: %s, not %s" % (start, day, shown, expected))
        assert not failures, "; ".join(failures)

    def tides_in_local_time(self):
        self.type_local(SPRING_DAY, "1200")
        self.p.wheel(self.window, 100, 600, -10)
        if "ListView_Tides" not in self.p.layout(MAIN):
            self.p.click_control(self.window, MAIN, "Expander_Tides.Header")
            self.p.wheel(self.window, 100, 600, -10)
        self.p.click_control(self.window, MAIN, "RadioButton_TidesLocalTime")
        items = self.p.values(MAIN).get(("ListView_Tides", "Items"), "")
        rows = [row.split("\t")[0] for row in items.split("\n")]
        day = rows[rows.index("31.03.2024") + 1:] if "31.03.2024" in rows else []
        day = day[:next((i for i, row in enumerate(day) if re.fullmatch(r"\d\d\.\d\d\.\d{4}", row)),
                        len(day))]
        print("tide list, local time, 31.03.2024: %s" % day, flush=True)
        self.shot("tides-local")
        assert any(row.startswith(SPRING_LOW_WATER) for row in day), \
            "the list shows %s, no %r" % (day, SPRING_LOW_WATER)


def main(program, sample, work):
    def act(runner, window, root):
        edge = ZoneEdge(runner, window, work, root)
        for step in xsession.interactions([edge.gmt_typed, edge.print_first_half_hour, edge.east_chart]):
            step()
    xsession.run_on_sample(program, sample, work, add_files, act)
    stored = date_section(os.path.join(work, "documents", "Gybeline", SETTINGS))
    print("the quit stored the DATE", stored)
    assert 1991 <= int(stored[0]) <= 2099, "the quit stored the DATE %s" % stored

    def act_dst(runner, window, _root):
        dst = DaylightSaving(runner, window, work)
        for step in xsession.interactions([dst.gmt_on_change_days, dst.skipped_hour_typed,
                                           dst.steps_across_the_changes, dst.tides_in_local_time]):
            step()
    xsession.run_on_sample(program, sample, os.path.join(work, "dst"), lambda _root: None, act_dst)


if __name__ == "__main__":
    main(*sys.argv[1:4])
