"""Measured-wind day files at their edges, in the real Gybeline window, as a coach meets them.

Started on the sample (shown day 15.06.2024) with the user's wind day files in "DataWind":
12.06.2024 with one record at 12:00, 13.06.2024 with records at 10:00, 11:00 and 12:00, 16.06.2024
whose middle record's date-time is 0 (a day of 1899), and 14.06.2024 cut to 30 bytes, inside its
first record:

- The team's list "Coachboats.txt" ends with a blank line, and a line without an owner key
  follows: the routing line names that line at start (the start stopped at the blank line, "''
  is not a valid integer value", and nothing of the data was loaded).
- 13.06.2024 chosen in the wind manager, the shown time 03:00: the chart draws no coach boat
  (the chart with "Display coachboats" unticked is the same; the boat was drawn with the wind of
  10:00, taken through the day before's record at 12:00). At 10:30 the boat is drawn.
- 16.06.2024 chosen in the wind manager: the boat shows the day's two records only ("Count=2",
  begin 10:00:00; the 1899 record was listed at 00:00:00 and the boat began then), and the message
  line names the record left out and why.
- 14.06.2024 chosen: the message line names the file as damaged, where it is cut (it said
  nothing, and the day read as one without wind).
- "Export wind" of the 16.06.2024 file: the CSV file holds the day's two records (the 1899 one
  was written with a time of -1.96 days) and the message line names the record left out.
- 17.06.2024, on which the user's boat measured from 10:00 to 10:30 and a second coach boat from
  11:00 to 11:30, applied as the "Coachboat wind field": at 10:45, when nobody measured, "Single
  leg" says "No wind boat 1" (it sailed in the minimum routing wind from north) and the wind strip
  from 10:00 to 12:00 draws nothing between the two boats' measurements (it drew a calm of 0 kts);
  at 10:15 the leg is routed in the measured wind.

Usage: GybelineWindDaysTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN, differing_pixels  # noqa: E402
from GybelineManagersEdgesTest import fletcher16  # noqa: E402
from GybelineWindowTest import ROUTING_S, expand, type_start_time  # noqa: E402
from GybelineStripsTest import seconds_of, wind_strip_drawn  # noqa: E402

REGION = "Havnholm"
OWNER = "00000000000"  # the user's own owner key in the sample's "Coachboats.txt"
SECOND_OWNER = "12345678901"  # a second coach boat of the team
DAY_ZERO = datetime.datetime(1899, 12, 30)  # a stored date-time counts days from it
OTHER_DAY_FILE = "%s2024Jun16%s.mwd" % (REGION, OWNER)
CUT_FILE = "%s2024Jun14%s.mwd" % (REGION, OWNER)
CUT_BYTES = 30
LISTED = ("12.06.2024", "13.06.2024", "14.06.2024", "16.06.2024", "17.06.2024")
# 17.06.2024: the user's boat measured from 10:00 to 10:30, the second boat from 11:00 to 11:30.
TWO_BOATS_DAY = datetime.datetime(2024, 6, 17)
TWO_BOATS = ((OWNER, 10), (SECOND_OWNER, 11))
NO_WIND = "No wind boat 1"
NO_KEY_LINE = "Third boat"
NO_KEY_SAID = "Coachboats.txt: 1 line skipped (line 4): no owner key of 11 digits"
OTHER_DAY_SAID = OTHER_DAY_FILE + ": record 2 left out: time 30.12.1899 00:00:00 is not on 16.06.2024"
CUT_SAID = (CUT_FILE + ": damaged: its 30 bytes end inside a record (44 bytes each); "
            "0 whole records before the cut read")


def day_value(moment):
    return (moment - DAY_ZERO).total_seconds() / 86400


def wind_file(values, owner=OWNER):
    """The bytes of a day file of a boat: one record per (date-time value, kts, deg)."""
    sums, records = b"", b""
    for value, speed, direction in values:
        moment = struct.pack("<d", value)
        position = struct.pack("<ff", 618.1, 3310.0)  # longitude, latitude in minutes
        sums += struct.pack("<I", fletcher16(moment) | fletcher16(position) << 16)
        records += (struct.pack("<IIQ", 1, 0, int(owner)) + moment + position +
                    struct.pack("<ff", speed, direction))
    return sums + records


def records_of(day):
    return [(day_value(day + datetime.timedelta(hours=hour)), speed, direction)
            for hour, speed, direction in ((10, 9.0, 190.0), (11, 16.0, 260.0), (12, 10.5, 200.0))]


def write_files(root):
    folder = os.path.join(root, "DataWind")
    os.makedirs(folder, exist_ok=True)
    other_day = records_of(datetime.datetime(2024, 6, 16))
    other_day[1] = (0.0, 16.0, 260.0)
    with open(os.path.join(folder, OTHER_DAY_FILE), "wb") as f:
        f.write(wind_file(other_day))
    with open(os.path.join(folder, CUT_FILE), "wb") as f:
        f.write(wind_file(records_of(datetime.datetime(2024, 6, 14)))[:CUT_BYTES])
    with open(os.path.join(folder, "%s2024Jun13%s.mwd" % (REGION, OWNER)), "wb") as f:
        f.write(wind_file(records_of(datetime.datetime(2024, 6, 13))))
    with open(os.path.join(folder, "%s2024Jun12%s.mwd" % (REGION, OWNER)), "wb") as f:
        f.write(wind_file([(day_value(datetime.datetime(2024, 6, 12, 12)), 10.5, 200.0)]))
    for owner, hour in TWO_BOATS:
        start = TWO_BOATS_DAY + datetime.timedelta(hours=hour)
        with open(os.path.join(folder, "%s2024Jun17%s.mwd" % (REGION, owner)), "wb") as f:
            f.write(wind_file([(day_value(start + datetime.timedelta(minutes=m)), 12.0 + m / 10, 250.0)
                               for m in range(0, 31, 5)], owner))
    # The sample's list ends with a line end: the second boat follows a blank line, and a line
    # without an owner key follows it.
    with open(os.path.join(root, "Coachboats.txt"), "a") as f:
        f.write("\n%sSecond boat\n%s\n" % (SECOND_OWNER, NO_KEY_LINE))


class WindDays(xsession.Session):
    def __init__(self, program, window, work, root):
        super().__init__(program, window, work, "winddays")
        self.root = root

    def choose_day(self, window, stem, day):
        """Drops "Data available on" down and picks day; gives the window's stem then (its
        caption names the shown day)."""
        self.p.click_control(window, stem, "ComboBox_Available")
        self.p.click_control(window, stem, "ComboBox_Available.%d" % LISTED.index(day), timeout=JOB_S)
        caption = self.p.session.xdotool("getwindowname", window).strip()
        return self.p.find_layout(caption, "ComboBox_Available")

    def manager_window(self):
        return self.by_menu("MenuItem_Wind", "MenuItem_WindDataManagement", "Data management wind",
                            "ComboBox_Available")

    def shown_time(self, hhmm):
        """Types the shown local time hh:mm in the main window; gives the chart's screenshot."""
        expand(self.p, self.window, "Expander_Start", "TimeEdit_TimeLocal")
        self.p.click_control(self.window, MAIN, "TimeEdit_TimeLocal.h")
        self.p.type_text(self.window, hhmm.replace(":", ""))
        self.p.keys(self.window, "Return")
        xsession.wait_for("the shown time " + hhmm,
                          lambda: self.p.values(MAIN)[("TimeEdit_TimeLocal", "Text")] == hhmm, JOB_S)
        return self.p.shot(self.window)

    def boats_shown(self, shown):
        window, stem = self.manager_window()
        if (self.values(stem, "CheckBox_Boats")["IsChecked"] == "1") != shown:
            self.p.click_control(window, stem, "CheckBox_Boats", timeout=JOB_S)
        self.close(window, stem)

    def coach_boats_list(self):
        self.p.wait_idle()
        said = list(self.p.messages(MAIN, "Edit_Routing")[0].values())
        print("at start the routing line said %s" % said)
        assert NO_KEY_SAID in said, said

    def coach_boat_outside_its_wind(self):
        window, stem = self.manager_window()
        stem = self.choose_day(window, stem, "13.06.2024")
        xsession.wait_for("the boat's wind of 13.06.2024",
                          lambda: self.values(stem, "TMSFMXGrid_CoachBoats").get("Cells[1,1]"), JOB_S)
        self.close(window, stem)
        boat_at_1030 = self.shown_time("10:30")
        chart = self.p.control(MAIN, "Image_Map")
        before_wind = self.shown_time("03:00")
        xsession.save(before_wind, os.path.join(self.work, "winddays-0300.png"))
        self.boats_shown(False)
        no_boat = self.shown_time("03:00")
        none_at_1030 = self.shown_time("10:30")
        self.boats_shown(True)
        xsession.save(boat_at_1030, os.path.join(self.work, "winddays-1030.png"))
        drawn = differing_pixels(boat_at_1030[2], none_at_1030[2], chart)
        early = differing_pixels(before_wind[2], no_boat[2], chart)
        print("13.06.2024: the coach boat takes %d pixels of the chart at 10:30 and %d at 03:00" % (drawn, early))
        assert drawn > 0, "no coach boat drawn at 10:30"
        assert early == 0, "a coach boat drawn at 03:00, 7 hours before its wind"

    def manager(self):
        window, stem = self.manager_window()
        stem = self.choose_day(window, stem, "16.06.2024")
        xsession.wait_for("the boat's wind of 16.06.2024",
                          lambda: self.values(stem, "TMSFMXGrid_CoachBoats").get("Cells[1,1]"), JOB_S)
        count = self.values(stem, "Label_Count")["Text"]
        begin = self.values(stem, "TMSFMXGrid_CoachBoats")["Cells[1,1]"]
        said = self.values(stem, "Edit_Sync")["Text"]
        self.shot("other-day", window)
        print("16.06.2024: %s, the boat begins %s, the line says %r" % (count, begin, said))
        assert count == "Count=2" and begin == "10:00:00", (count, begin)
        assert said == OTHER_DAY_SAID, said
        mark = self.p.message_count(stem, "Edit_Sync")
        stem = self.choose_day(window, stem, "14.06.2024")
        try:
            self.p.wait_message(stem, "Edit_Sync", "the damage of 14.06.2024's file",
                                lambda text: "damaged" in text, mark, timeout=JOB_S)
        finally:
            self.shot("cut", window)
        said = self.values(stem, "Edit_Sync")["Text"]
        print("14.06.2024: the line says %r" % said)
        assert said == CUT_SAID, said
        self.close(window, stem)

    def export(self):
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindExport", "Export wind", "Button_Export")
        self.p.click_row(window, stem, "ListBox_ListFiles", OTHER_DAY_FILE, timeout=JOB_S)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(window, stem, "Button_Export")
        self.p.wait_message(stem, "Edit_Message", "the export's answer",
                            lambda text: text.startswith("Export"), mark, timeout=JOB_S)
        said = self.values(stem, "Edit_Message")["Text"]
        csv = os.path.join(self.root, "ExportCsv", OTHER_DAY_FILE[:-4] + "_wind.csv")
        with open(csv) as f:
            rows = [line for line in f.read().splitlines()[1:] if line]
        self.shot("export", window)
        print("export: %r; its rows %s" % (said, rows))
        assert said == "Export ready; " + OTHER_DAY_SAID, said
        assert len(rows) == 2 and not any(row.startswith("-") for row in rows), rows
        self.close(window, stem)

    def coach_wind_between_two_boats(self):
        window, stem = self.manager_window()
        stem = self.choose_day(window, stem, "17.06.2024")
        xsession.wait_for("the boats' wind of 17.06.2024",
                          lambda: self.values(stem, "TMSFMXGrid_CoachBoats").get("Cells[1,1]"), JOB_S)
        self.close(window, stem)
        dialog, stem = self.by_button("Expander_Wind", "SpeedButton_SimulatorWind", "Coachboat wind field",
                                      "Button_Apply")
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.close(dialog, stem)
        between = self.single_leg("1045")
        measured = self.single_leg("1015")
        drawn = wind_strip_drawn(self, "10:00", "12:00", "two-boats-strip")
        gap = [clock for clock in drawn if seconds_of("10:31") <= clock <= seconds_of("10:59")]
        print("17.06.2024, two boats 10:00-10:30 and 11:00-11:30: a leg from 10:45 says %r, from 10:15 %r; "
              "the wind strip draws %d columns, %d between the boats" % (between, measured, len(drawn), len(gap)))
        assert between == NO_WIND, "the leg from 10:45, when nobody measured, says %r" % between
        assert measured == "", "the leg from 10:15 in the first boat's wind says %r" % measured
        assert drawn and not gap, "the wind strip draws %d columns between the boats' measurements" % len(gap)

    def single_leg(self, hhmm):
        """What "Single leg" from the shown time hh:mm says at its end ("" where it routed)."""
        expand(self.p, self.window, "Expander_Start", "TimeEdit_TimeLocal")
        type_start_time(self.p, self.window, hhmm)
        mark = self.p.message_count(MAIN, "Edit_Routing")
        self.p.click_control(self.window, MAIN, "Button_RoutingLeg", timeout=ROUTING_S)
        self.p.wait_message(MAIN, "Edit_Routing", "the routing from %s" % hhmm, None, mark)
        said = self.p.routing_said(MAIN, mark)
        self.shot("two-boats-leg-" + hhmm)
        return said


def main(program, sample, work):
    def act(runner, window, root):
        days = WindDays(runner, window, work, root)
        for step in xsession.interactions((days.coach_boats_list, days.coach_boat_outside_its_wind, days.manager, days.export,
                                                 days.coach_wind_between_two_boats)):
            step()
    xsession.run_on_sample(program, sample, work, write_files, act)


if __name__ == "__main__":
    main(*sys.argv[1:4])
