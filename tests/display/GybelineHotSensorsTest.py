"""The sensor dialogs' hot files where there is nothing to read, on the real Gybeline window as a
user meets them: the NMEA wind log's dialog opened with no hot file chosen says so (it said "Data
complete"); a log of one junk line chosen says it holds no wind record, and once it is deleted and
"Realtime measurements" ticked the next read says it is missing (it said "Data complete"); the
Rivulet buoy's dialog opened without its hot file says the file is missing, and with realtime on
says so of a folder of that name and of an empty file in turn, and of a file of a measurement and a
line that does not read, "Data complete: 1 line skipped (line 2)" (the line went without a word),
and of two measurements run together on one line, that it has none and which line (the first was
read, the second lost);
the Drogue buoy's dialog says its hot file is missing (the buoys' message line stayed empty, their
grid at its header row, whatever the hot file was).

Usage: GybelineHotSensorsTest.py <gybeline program> <sample data root> <work folder>"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S  # noqa: E402

GONE_NMEA = "a_gone.nmea"  # one line of junk, then deleted while followed
RIVULET_FILE = "MeasurementLogFile.txt"  # the Rivulet buoy's hot file, by the settings' default
DROGUE_FILE = "Drogue.WCT"  # the Drogue buoy's, likewise; the folder holds no WCT file
NO_FILE_SAID = "No data read: no hot file chosen"
GONE_SAID = "No data read: %s is missing" % GONE_NMEA
JUNK_SAID = "No data read: %s: no wind record" % GONE_NMEA
RIVULET_SAID = ("No data read: %s is missing" % RIVULET_FILE,
                "No data read: %s is a folder, not a file" % RIVULET_FILE,
                "No data read: %s is empty" % RIVULET_FILE)
DROGUE_SAID = "No data read: %s is missing" % DROGUE_FILE
# A measurement at the sample's chart, and the same with a speed that is no number.
RIVULET_LINE = "15.06.2024 10:00:05 350 %s 5510.0000N 01018.0000E 1 2 3 4 5 6 7 100005\n"
RIVULET_DAMAGED = RIVULET_LINE % "25,5" + RIVULET_LINE % "2x"
DAMAGED_SAID = "Data complete: 1 line skipped (line 2)"
# Two measurements run together on one line: no measurement, and the line named.
RIVULET_ONE_LINE = (RIVULET_LINE % "25,5").strip() + " " + RIVULET_LINE % "30,0"
ONE_LINE_SAID = "No data read: %s: no current measurement; 1 line skipped (line 1)" % RIVULET_FILE
# A read follows 1 s after "Realtime measurements" is ticked, then every 10 s.
READ_S = JOB_S + 10


class HotSensors(xsession.Session):
    def __init__(self, program, window, root, work):
        super().__init__(program, window, work, "hotsensors")
        self.root = root

    def said(self, stem, what, expected, mark, window, shot):
        """The message line's first text after message number mark that expected takes, its
        screenshot kept."""
        text = self.p.wait_message(stem, "Edit_Message", what, expected, after=mark, timeout=READ_S)
        print("%s: %s" % (what, text))
        self.shot(shot, window)
        return text

    def tick(self, window, stem, on):
        """Clicks "Realtime measurements", which then shows ticked when on."""
        self.p.click_control(window, stem, "CheckBox_Activate")
        ticked = self.values(stem, "CheckBox_Activate").get("IsChecked")
        assert ticked == ("1" if on else "0"), "Realtime measurements is %r" % ticked

    def nmea_log_gone(self):
        """Opened with no log chosen (the junk log offered), then the junk log chosen, deleted and
        followed: each read says why it gave nothing, never "Data complete"."""
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindNMEAHot", "NMEA", "ComboBox_HotFile")
        self.said(stem, "the dialog opened with no log chosen", NO_FILE_SAID, 0, window, "nmea-none")
        assert self.values(stem, "ComboBox_HotFile").get("Text", "") == "", "a hot file is chosen"
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(window, stem, "ComboBox_HotFile")
        self.p.click_control(window, stem, "ComboBox_HotFile.0")
        chosen = self.values(stem, "ComboBox_HotFile").get("Text")
        assert chosen == GONE_NMEA, "the hot file chosen is %r" % chosen
        self.said(stem, "the junk log chosen", lambda text: text.startswith(JUNK_SAID), mark, window,
                  "nmea-junk")
        os.remove(gone_path(self.root))
        mark = self.p.message_count(stem, "Edit_Message")
        self.tick(window, stem, True)
        said = self.said(stem, "the log deleted and followed", lambda text: not text.startswith(JUNK_SAID),
                         mark, window, "nmea-gone")
        assert said == GONE_SAID, said
        self.tick(window, stem, False)
        self.close(window, stem)

    def rivulet_hot_file(self):
        """Opened without its hot file, then followed while the file's name is a folder and then an
        empty file: each read says which, and the grid keeps its header row."""
        window, stem = self.by_menu("MenuItem_Current", "MenuItem_Rivulet", "Rivulet measurements currents",
                                    "ComboBox_HotFile")
        missing, folder, empty = RIVULET_SAID
        self.said(stem, "the Rivulet dialog opened without its file", missing, 0, window, "rivulet-missing")
        path = os.path.join(self.root, "Rivulet", RIVULET_FILE)
        os.makedirs(path)
        mark = self.p.message_count(stem, "Edit_Message")
        self.tick(window, stem, True)
        said = self.said(stem, "the file's name a folder", lambda text: text != missing, mark, window,
                         "rivulet-folder")
        assert said == folder, said
        mark = self.p.message_count(stem, "Edit_Message")
        os.rmdir(path)
        open(path, "w").close()
        said = self.said(stem, "the file empty", lambda text: text not in (folder, missing), mark, window,
                         "rivulet-empty")
        assert said == empty, said
        rows = self.values(stem, "TMSFMXGrid_Data").get("RowCount")
        assert rows == "1", "the grid holds %s rows" % rows
        mark = self.p.message_count(stem, "Edit_Message")
        with open(path, "w") as f:
            f.write(RIVULET_DAMAGED)
        said = self.said(stem, "a measurement and a damaged line", lambda text: text.startswith("Data complete"),
                         mark, window, "rivulet-damaged")
        assert said == DAMAGED_SAID, said
        mark = self.p.message_count(stem, "Edit_Message")
        with open(path, "w") as f:
            f.write(RIVULET_ONE_LINE)
        said = self.said(stem, "measurements on one line", lambda text: text != DAMAGED_SAID, mark, window,
                         "rivulet-one-line")
        assert said == ONE_LINE_SAID, said
        self.tick(window, stem, False)
        self.close(window, stem)
        os.remove(path)

    def drogue_hot_file(self):
        """Opened with no WCT file in its folder: the stored name is said missing."""
        window, stem = self.by_menu("MenuItem_Current", "MenuItem_Drogue", "Drogue measurements currents",
                                    "ComboBox_HotFile")
        said = self.said(stem, "the Drogue dialog opened without its file", DROGUE_SAID, 0, window,
                         "drogue-missing")
        assert said == DROGUE_SAID, said
        self.close(window, stem)


def gone_path(root):
    return os.path.join(root, "NMEA0183", GONE_NMEA)


def write_gone_log(root):
    os.makedirs(os.path.dirname(gone_path(root)), exist_ok=True)
    with open(gone_path(root), "w", newline="") as log:
        log.write("junk\r\n")


def steps(sensors):
    for step in xsession.interactions((sensors.nmea_log_gone, sensors.rivulet_hot_file,
                                       sensors.drogue_hot_file)):
        step()


def main(program, sample, work):
    xsession.run_on_sample(program, sample, work, write_gone_log,
                           lambda runner, window, root: steps(HotSensors(runner, window, root, work)))


if __name__ == "__main__":
    main(*sys.argv[1:4])
