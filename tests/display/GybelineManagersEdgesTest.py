"""The day boxes and message lines of the real Gybeline window's managers, as a coach meets them.

Started on the sample (shown day 15.06.2024) with day files of 31.12.1990 and 15.06.2024 in
"DataTracks", and in "DataWind" the user's wind of 31.12.1990 and 10.06.2024 and a 15.06.2024 file
that holds only wind of a boat the coach-boat list does not know:

- The track manager opens on the shown day, and 31.12.1990 chosen there is refused by name in its
  message line while the box goes back to 15.06.2024.
- The wind manager opens with no day in its box, for no wind of the shown day is loaded (it showed
  31.12.1990, the list's first day, whose wind is not the one shown). 31.12.1990 chosen is refused
  by name and the box shows no day again; 10.06.2024 chosen is taken (the caption and the box name
  it); 31.12.1990 chosen then is refused and the box goes back to 10.06.2024 (it kept the refused
  day, as if chosen).
- The sample's GRIB wind dated 01.01.2100 (eccodes' grib_set), applied in "GRIB wind" with "Set
  date and time to GRIB file time" ticked: the message line says the refusal of the day and that
  the file is applied without moving the shown time (the refusal alone read as if the file had
  been refused, yet its wind was applied), and the main window's date stays.
- That dialog closed by its close box with the refusal still shown, and opened again: its message
  line is empty (the refusal of a file no longer in view was still there).
- At a shown time of 00:30 (GMT+1), 01.01.1991 chosen in the wind manager, whose GMT at that time
  of day is still 1990: the day is shown at 01:00, the first minute of 1991 in GMT, with its wind
  (it was refused, though its wind begins at 10:00), and the message line says why the time moved.
- The user's current file "Havnholm00000000000.msr" of three sound records and eight damaged lines
  (a speed "ab", speed and direction blank, a date "2024ZZ16", a record cut short at 40
  characters, a direction of 400, a record running on past its end, a day blank, a record cut inside
  its owner key): the current manager ("All data") shows the three and names the eight by line
  and why in its message line (they showed as 0.0 kts or 40 deg, or were left out without a
  word), and every line is still in the file (the cut record, the record running on and the blank day were deleted at start-up).
- That file renamed away: "Save data" of a new speed and "Delete row" each say in the message line
  that the change was not saved and why, and the grid keeps the stored rows (it showed the new
  speed, and the delete emptied it, without a word).
- "Export Currents" of the file: the CSV file holds the three records and the message names the
  eight lines and why (it exported two of them as 0.00 kts and named only the bad date; the record
  cut inside its owner key was exported, and left out of the manager without a word).

Usage: GybelineManagersEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN  # noqa: E402
from GybelineWindowTest import expand  # noqa: E402

REGION = "Havnholm"
SHOWN_DAY = "15.06.2024"  # the sample's shown day
OWNER = "00000000000"  # the user's own owner key in the sample's "Coachboats.txt"
STRANGER = "99999999999"  # an owner key the coach-boat list does not know
DAY_ZERO = datetime.datetime(1899, 12, 30)  # a stored date-time counts days from it
REFUSED_DAY = "31.12.1990"
TAKEN_DAY = "10.06.2024"
EDGE_DAY = "01.01.1991"  # the years' first day: at 00:30 in GMT+1 its GMT is still 1990
# The wind day files: (day, owner of its samples). The list offers them in file-name order.
WIND_DAYS = ((datetime.datetime(1990, 12, 31), OWNER), (datetime.datetime(1991, 1, 1), OWNER),
             (datetime.datetime(2024, 6, 10), OWNER), (datetime.datetime(2024, 6, 15), STRANGER))
WIND_LISTED = (REFUSED_DAY, EDGE_DAY, TAKEN_DAY, SHOWN_DAY)
EDGE_SAID = "Error: 31.12.1990 GMT is outside the years 1991 to 2099"
TRACK_DAYS = ("1990Dec31", "2024Jun15")
TRACKS_LISTED = (REFUSED_DAY, SHOWN_DAY)
REFUSAL = "Error: 31.12.1990 local is outside the years 1991 to 2099"
SAMPLE_GRIB = "Havnholm_20240615.grb"
GRIB_2100 = "Havnholm_21000101.grb"
GRIB_2100_SAID = ("Error: 01.01.2100 local is outside the years 1991 to 2099; "
                  "the file is applied without moving the shown time")


# The user's current records: date-time (14), longitude and latitude in thousandths of a minute
# (10 + 10), minutes to high water (5), speed in hundredths of a knot (3), direction (3), hide
# mark, the wind speed and angle ranges (3 each) and the owner key: 69 characters.
MSR_NAME = "Havnholm00000000000.msr"


def msr_line(minute, speed="%3d" % 40, direction="%3d" % 101, date="20240615"):
    return (date + "09%02d00" % minute + "%10d%10d" % (618000 + minute * 100, 3310000 + minute * 50)
            + "%5d" % -120 + speed + direction + "0" + " -1" * 4 + OWNER)


CUT_LINE = msr_line(6)[:40]
MSR_LINES = (msr_line(1), msr_line(2, speed=" ab"), msr_line(3, speed="   ", direction="   "),
             msr_line(4, speed="%3d" % 52), msr_line(5, date="2024ZZ16"), CUT_LINE,
             msr_line(7, speed="%3d" % 61), msr_line(8, direction="400"), msr_line(9) + "EXTRA",
             msr_line(10, date="        "), msr_line(11)[:62])
MSR_SHOWN_SPEEDS = ["0.4", "0.5", "0.6"]  # lines 1, 4 and 7, to a tenth of a knot, in any order
SKIPPED = ("8 lines skipped: 2 with an unreadable date or time (lines 5, 10); 1 with an unreadable number "
           "(line 2); 1 with a speed or direction missing (line 3); 1 with a direction outside 0 to 360 "
           "degrees (line 8); 2 cut short before the record ends (lines 6, 11); 1 running on past the "
           "record's end (line 9)")
MANAGER_SKIPPED_SAID = MSR_NAME + ": " + SKIPPED
EXPORT_SAID = "Export ready; " + SKIPPED
# The refusal first, then the lines the manager still leaves out.
NOT_SAVED_SAID = "Change not saved: %s is not in Measurements; %s" % (MSR_NAME, MANAGER_SKIPPED_SAID)
EXPORTED_CSV = os.path.join("ExportCsv", "Havnholm00000000000_currents.csv")


def read(root, name):
    with open(os.path.join(root, name)) as f:
        return f.read()


def fletcher16(data):
    low = high = 0
    for byte in data:
        low = (low + byte) % 255
        high = (high + low) % 255
    return low | high << 8


def write_wind_day(root, day, owner):
    """A measured-wind day file of the user's: two samples of owner at the chart's centre."""
    sums, records = b"", b""
    for hour, speed in ((10, 10.0), (11, 11.0)):
        moment = struct.pack("<d", (day + datetime.timedelta(hours=hour) - DAY_ZERO).total_seconds() / 86400)
        position = struct.pack("<ff", 618.0, 3310.0)  # longitude, latitude in minutes
        sums += struct.pack("<I", fletcher16(moment) | fletcher16(position) << 16)
        records += struct.pack("<IIQ", 1, 0, int(owner)) + moment + position + struct.pack("<ff", speed, 250.0)
    name = "%s%s%s.mwd" % (REGION, day.strftime("%Y%b%d"), OWNER)
    with open(os.path.join(root, "DataWind", name), "wb") as f:
        f.write(sums + records)


def write_files(root):
    for folder in ("DataWind", "DataTracks", "Measurements"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
    for day, owner in WIND_DAYS:
        write_wind_day(root, day, owner)
    for day in TRACK_DAYS:
        open(os.path.join(root, "DataTracks", "%s%s%s.trd" % (REGION, day, OWNER)), "wb").close()
    with open(os.path.join(root, "Measurements", MSR_NAME), "w") as f:
        f.write("\n".join(MSR_LINES) + "\n")
    grib = os.path.join(root, "GRIBWind")
    subprocess.run(["grib_set", "-s", "dataDate=21000101", os.path.join(grib, SAMPLE_GRIB),
                    os.path.join(grib, GRIB_2100)], check=True)


class Managers(xsession.Session):
    def __init__(self, program, window, work, root):
        super().__init__(program, window, work, "managers")
        self.root = root

    def box(self, stem):
        return self.values(stem, "ComboBox_Available")

    def choose_day(self, window, stem, listed, day):
        """Drops "Data available on" down and picks day; gives the window's stem then (its
        caption names the shown day)."""
        self.p.click_control(window, stem, "ComboBox_Available")
        self.p.click_control(window, stem, "ComboBox_Available.%d" % listed.index(day), timeout=JOB_S)
        caption = self.p.session.xdotool("getwindowname", window).strip()
        return self.p.find_layout(caption, "ComboBox_Available")

    def refuse(self, window, stem, listed):
        """31.12.1990 chosen: refused by name in the message line; gives the box then."""
        mark = self.p.message_count(stem, "Edit_Sync")
        stem = self.choose_day(window, stem, listed, REFUSED_DAY)
        self.p.wait_message(stem, "Edit_Sync", "the refusal of 31.12.1990", REFUSAL, mark)
        return stem, self.box(stem)

    def track_manager(self):
        window, stem = self.by_menu("MenuItem_Tracks", "MenuItem_TrackDataManagement", "Data management tracks",
                                    "ComboBox_Available")
        opened = self.box(stem)
        assert opened["Text"] == SHOWN_DAY, "the track manager opened on %s" % opened
        stem, after = self.refuse(window, stem, TRACKS_LISTED)
        self.shot("tracks-refused", window)
        print("track manager: opened on %s, after the refusal %s" % (opened, after))
        assert after["Text"] == SHOWN_DAY, "after the refusal the track box shows %s" % after
        self.close(window, stem)

    def wind_manager(self):
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindDataManagement", "Data management wind",
                                    "ComboBox_Available")
        opened = self.box(stem)
        self.shot("wind-opened", window)
        print("wind manager opened with", opened)
        assert opened["ItemIndex"] == "-1", "with no wind of the shown day the box shows %s" % opened
        stem, after = self.refuse(window, stem, WIND_LISTED)
        assert after["ItemIndex"] == "-1", "after the refusal the wind box shows %s" % after
        stem = self.choose_day(window, stem, WIND_LISTED, TAKEN_DAY)
        taken = self.box(stem)
        caption = self.p.session.xdotool("getwindowname", window).strip()
        assert caption == "Data management wind " + TAKEN_DAY and taken["Text"] == TAKEN_DAY, (caption, taken)
        stem, after = self.refuse(window, stem, WIND_LISTED)
        self.shot("wind-refused", window)
        print("wind manager: %s taken, after the refusal %s" % (TAKEN_DAY, after))
        assert after["Text"] == TAKEN_DAY, "after the refusal the wind box shows %s" % after
        self.close(window, stem)

    def wind_edge_day(self):
        """01.01.1991 chosen at a shown time of 00:30: shown at 01:00 with its wind."""
        expand(self.p, self.window, "Expander_Start", "TimeEdit_TimeLocal")
        self.p.click_control(self.window, MAIN, "TimeEdit_TimeLocal.h")
        self.p.type_text(self.window, "0030")
        self.p.keys(self.window, "Return")
        xsession.wait_for("the shown time 00:30",
                          lambda: self.p.values(MAIN)[("TimeEdit_TimeLocal", "Text")] == "00:30", JOB_S)
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindDataManagement", "Data management wind",
                                    "ComboBox_Available")
        mark = self.p.message_count(stem, "Edit_Sync")
        stem = self.choose_day(window, stem, WIND_LISTED, EDGE_DAY)
        self.p.wait_message(stem, "Edit_Sync", "why the time moved", EDGE_SAID, mark, timeout=JOB_S)
        caption = self.p.session.xdotool("getwindowname", window).strip()
        stem = self.p.find_layout(caption, "ComboBox_Available")
        xsession.wait_for("the day's wind", lambda: self.values(stem, "Label_Count").get("Text") == "Count=2",
                          JOB_S)
        shown = self.p.values(MAIN)
        moment = (shown[("DateEdit_DateLocal", "Text")], shown[("TimeEdit_TimeLocal", "Text")])
        self.shot("wind-edge-day", window)
        print("wind manager, %s chosen at 00:30: caption %r, the window shows %s" % (EDGE_DAY, caption, moment))
        assert caption == "Data management wind " + EDGE_DAY, caption
        assert moment == (EDGE_DAY, "01:00"), moment
        self.close(window, stem)

    def current_speeds(self, stem):
        cells = self.values(stem, "TMSFMXGrid_Filter")
        return [cells.get("Cells[3,%d]" % row) for row in range(1, int(cells["RowCount"]))]

    def current_manager(self):
        """Opened on "All data": the sound records shown, the damaged lines named, none deleted."""
        window, stem = self.by_menu("MenuItem_Current", "MenuItem_CurrentDataManagement",
                                    "Data management currents", "TMSFMXGrid_Filter")
        if self.values(stem, "RadioButton_All").get("IsChecked") != "1":
            self.p.click_control(window, stem, "RadioButton_All", timeout=JOB_S)
        said = self.p.wait_message(stem, "Edit_Sync", "the damaged current lines named",
                                   lambda text: text.startswith(MSR_NAME), 0, timeout=JOB_S)
        xsession.wait_for("the sound records in the grid",
                          lambda: len(self.current_speeds(stem)) >= len(MSR_SHOWN_SPEEDS), JOB_S)
        speeds = self.current_speeds(stem)
        stored = read(self.root, os.path.join("Measurements", MSR_NAME)).splitlines()
        self.shot("currents-skipped", window)
        print("current manager: speeds %s; its message line %r" % (speeds, said))
        assert said == MANAGER_SKIPPED_SAID, said
        assert sorted(speeds) == MSR_SHOWN_SPEEDS, speeds
        assert stored == list(MSR_LINES), "the file's lines went or changed: %r" % stored
        return window, stem

    def current_not_saved(self):
        """The file renamed away: a save and a delete each said not saved; the grid as stored."""
        window, stem = self.current_manager()
        path = os.path.join(self.root, "Measurements", MSR_NAME)
        os.rename(path, path + ".away")
        try:
            self.p.click_cell(window, stem, "TMSFMXGrid_Filter", 1, "Time")
            self.p.replace_text(window, stem, "Edit_Speed", "1.5")
            for button, shot in (("Button_Save", "current-save-refused"), ("Button_Delete", "current-delete-refused")):
                mark = self.p.message_count(stem, "Edit_Sync")
                self.p.click_control(window, stem, button, timeout=JOB_S)
                said = self.p.wait_message(stem, "Edit_Sync", "the refusal of " + button,
                                           lambda text: text.startswith("Change not saved"), mark, timeout=JOB_S)
                speeds = self.current_speeds(stem)
                self.shot(shot, window)
                print("%s with the file renamed away: %r; the grid's speeds %s" % (button, said, speeds))
                assert said == NOT_SAVED_SAID, said
                assert sorted(speeds) == MSR_SHOWN_SPEEDS, speeds
        finally:
            os.rename(path + ".away", path)
        self.close(window, stem)

    def current_export(self):
        """Export Currents of the file: the sound records exported, the damaged lines named."""
        window, stem = self.by_menu("MenuItem_Current", "MenuItem_CurrentExport", "Export currents", "Button_Export")
        self.p.click_row(window, stem, "ListBox_ListFiles", MSR_NAME)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(window, stem, "Button_Export", timeout=JOB_S)
        said = self.p.wait_message(stem, "Edit_Message", "the export's message",
                                   lambda text: text.startswith("Export"), mark, timeout=JOB_S)
        exported = read(self.root, EXPORTED_CSV).splitlines()
        self.shot("currents-exported", window)
        print("export of %s: %r; %d lines written" % (MSR_NAME, said, len(exported)))
        assert said == EXPORT_SAID, said
        assert [line.split(",")[3] for line in exported[1:]] == ["0.40", "0.52", "0.61"], exported
        self.close(window, stem)

    def grib_dialog(self):
        return self.dialog(lambda: self.p.click_control(self.window, MAIN, "SpeedButton_GRIBWind"), "GRIB wind",
                           "Button_Apply")

    def grib_2100_linked(self):
        date = self.p.values(MAIN)[("DateEdit_DateLocal", "Text")]
        window, stem = self.grib_dialog()
        self.p.click_row(window, stem, "ListBox_List", GRIB_2100, timeout=JOB_S)
        if self.p.values(stem)[("CheckBox_LinkDateTime", "IsChecked")] != "1":
            self.p.click_control(window, stem, "CheckBox_LinkDateTime")
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(window, stem, "Button_Apply", timeout=JOB_S)
        self.p.wait_message(stem, "Edit_Message", "the refusal of the GRIB's 01.01.2100",
                            lambda text: text.startswith("Error: 01.01.2100"), mark, timeout=JOB_S)
        said = self.values(stem, "Edit_Message")["Text"]
        self.shot("grib2100", window)
        print("GRIB of 01.01.2100 linked: %r" % said)
        assert said == GRIB_2100_SAID, "the message line says %r" % said
        shown = self.p.values(MAIN)[("DateEdit_DateLocal", "Text")]
        assert shown == date, "the window's date became %s, not %s" % (shown, date)
        return window

    def grib_opened_again(self):
        """The dialog closed by its close box with the refusal shown, then opened again."""
        window = self.grib_2100_linked()
        self.p.close(window)
        window, stem = self.grib_dialog()
        line = self.values(stem, "Edit_Message")
        self.shot("grib-again", window)
        print("GRIB dialog opened again: its message line %r" % line.get("Text"))
        assert line.get("Text") == "", "the dialog opened again shows %r" % line.get("Text")
        self.close(window, stem)


def main(program, sample, work):
    def act(runner, window, root):
        managers = Managers(runner, window, work, root)
        for step in xsession.interactions((managers.current_not_saved, managers.current_export,
                                           managers.track_manager, managers.wind_manager,
                                           managers.grib_opened_again, managers.wind_edge_day)):
            step()
    xsession.run_on_sample(program, sample, work, write_files, act)


if __name__ == "__main__":
    main(*sys.argv[1:4])
