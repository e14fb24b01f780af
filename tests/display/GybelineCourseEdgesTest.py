"""The race course where its data ends, on the real Gybeline window (1440 x 900).

Started on the sample (a Simple Beat/Run course), the course dialog's "Course distance [m]"
emptied and left is refused and named ("Error: Course distance [m] is not a number"): the edit
shows the stored distance again and the chart's settings file keeps every byte (it was read as 0,
the course laid out with no length and saved). The same for the starting line's length of a
Special Beat (it was read as 0 m, below the 20 m a typed length is held to).

A course distance of 0 is no leg to sail: it is refused and named ("Error: Course distance [m]
must be above 0"), the edit shows the stored distance again and the chart's settings keep every
byte (it was taken, marks "4" and "1" laid at one place). A course distance of 1 m, a leg shorter
than the routing grid's first step, keeps its direction and kind and "Single leg" names it "Leg
distance short" (it said "Error: Irregular conditions").

The waypoint course with mark "1" twice in a row has a leg of no length: the main window's course
list shows its distance of 0 m and no direction, "not computed" (it showed "90 deg", the direction
the zero vector is given). "Single leg" routes it as "not computed" and says "Leg distance short"
(it was routed as a "Run" and said "Error: Irregular conditions").

A course saved in the dialog and then damaged in its file (its length written as letters) is
refused on Load and named by file, section, line and field; the course shown and the file stay as
they were (the letters were read as a course distance of 0). A mark's latitude emptied in the
same file is named the same way, by its field and its value (it was named by its line alone).
The same file laid out on one line still lists its courses; Load names the header that stands on
no line of its own (it said only "Error loading course data").

A Beat/Run of three loops shown at its last leg (leg 7), then given one loop (three legs): the
window shows leg 3, its marks named (it stayed at "Leg 7" of a course of three legs, a leg with
nothing to show, route or print).

A course saved and then given, in its file, a mark "1" far off the chart (latitude 0) is refused on
Load and named by file, section, line, the mark's position and its name; the course shown, its legs
and the file stay as they were (it loaded without a word: every leg was said to be sailed in
"Error: Irregular conditions", the first 7741638 m long).

A course saved and then given, in its file, a mark "1" on the land inside the chart is refused on
Load with "Mark ashore or invalid: the course is not loaded"; the shown leg, the course distance and
the chart's settings stay as they were, after the quit too (the mark was taken all the same: leg 1
ran 2822 m over the land, was routed as a "Reach" in "Error: Irregular conditions", and the chart's
settings kept the mark ashore over a restart).

Each refused Load is no edit: the routing's results of the shown leg, routed before, stay through
the dialog's Close (the Close reset them, though nothing had changed).

A team mate's course in the cloud copy of the chart's courses, its mark "1" on the same land, is
refused on Download the same way, and the local course file keeps every byte (the course's section
was written into it all the same, and listed with the chart's courses).

The whole course moved, in its file, half a minute north onto the land: its lengths and angles
kept, its marks still show its settings, so they are not laid out again; Load refuses it with
"Mark ashore or invalid: the course is not loaded" (it was taken without a word, its legs over the
land).

The shown day typed as 29.02.2025, a day that does not exist, is refused in the routing's message
line ("Error: 29.02.2025 is not a date") and the date edit keeps its day (it showed 28.02.2025).

A course area's centre typed with 75 minutes and thousandths "5" and saved under a set name: the
boxes show what the set's file stores, 59 minutes and "500" (they kept "75" and "5" over it).

The waypoint course emptied and its leg 1 routed, then a waypoint added and the dialog closed:
the leg ends at the new mark and shows no best course (the old leg's "Best Course" and routes
stayed under the new leg).

The waypoint course's leg routed, then a waypoint added and the dialog closed by its window's close
box: as by Close, the results show no best course and the chart's settings hold the added waypoint
(the close box reset nothing and saved nothing: the old leg's results stayed under the new leg).

A course distance the chart refuses ("Mark ashore or invalid"), then one it takes: the message
line is cleared with the success (the refusal stood beside the distance taken).

A course distance the chart refuses typed and the dialog closed at once, by Close or by its close
box: the dialog stays open with "Mark ashore or invalid" to read, the chart's settings unchanged;
the next Close closes (it closed, the refusal seen only when the dialog was opened again).

The shown leg routed at 900 m, then the distance changed to 1200 m in the open dialog: the main
window's results panel keeps the routed leg's 900 m beside the routed "Best Course" (it showed the
new distance beside the old figures); the dialog's Close resets the routing, and the panel then
shows the new leg and no best course.

A course angle of 400 is named ("Course angle 400 is outside 0 .. 359 deg: 359 deg used"; when the
chart refuses the course at 359 deg, "Course angle 400 is outside 0 .. 359 deg; Mark ashore or
invalid", no angle named as used, the one before kept): it was taken as 359 without a word, or
answered "Mark ashore or invalid" alone, or named 359 as used beside the refusal.

An open-water area east to 180 deg is refused by name: the position editor takes whole degrees
0 .. 179 ('Error saving: top right longitude degrees "180" is not a whole number from 0 to 179'),
nothing stored; the same area to 179 59.999 E, the editor's last longitude, is stored without a
word (it does not cross the date line).

A Special Beat's mark "1" typed onto the start line's centre, a course distance of 0: refused as a
distance of 0 typed ("Error: Course distance [m] must be above 0"), the distance and the chart's
settings kept (it was taken without a word, the distance shown as 0 and stored so).

A mark of a Triangle, a Beat/Run and a Simple Beat/Run typed ashore: "Mark ashore", and the chart's
settings keep every byte (the course record and the marks were rewritten all the same). Its
latitude typed with 60 minutes or 90 degrees is refused by the field and its range ('Error: Mark
latitude minutes "60" is not a whole number from 0 to 59'), the position shown as stored (it was
read as 59 minutes or 89 degrees and answered "Mark ashore").

A Simple Beat/Run's course angle typed as 360 is north: taken as 0 without a word, and the dialog
opened again shows 0 (it said "Course angle 360 is outside 0 .. 359 deg: 359 deg used").

A boundary of no length (P1 = P2) is refused on Save and on Apply by its tab ("Error: B-1 has no
length: P1 and P2 are one position"), and a set linked to the course at a width of 0 by the
width's caption ("Error: Width [m] must be above 0"); no boundary file is written (the .crb held
three identical positions, and the invisible boundary blocked the layline).

A course area of no diameter, and one whose diameter is emptied, are refused on Save and on Apply
("Error: Diameter [m] must be above 0", "Error: Diameter [m] is not a number"); no course-area
file is written (it stored "[no name] 0 0 0", and 0 for the emptied diameter).

The waypoint course with both lines hidden and one waypoint has no leg: the dialog says "No leg:
fewer than two course marks", and "Single leg" says it in the routing line and leaves the routing
icon red (it prepared and ran every boat, cleared the line and turned the icon green).

Started on the sample again, its Simple Beat/Run's leg 1 (from "Course mark 12" to "Course mark
9", 2000 m) routed, then "Course mark 12" typed to a longitude just west of "Course mark 9" in the
course dialog and the dialog closed: the main window shows the leg of 115 m and no best course
(the 2000 m leg's routed results stayed: a typed mark was no change of the course).

Usage: GybelineCourseEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN, centre, red_pixels, wait_for  # noqa: E402
from GybelineChartTest import sections  # noqa: E402
from GybelineJourneyTest import ICON_AROUND  # noqa: E402
from GybelineResultsTest import rows_of  # noqa: E402
from GybelineWindowTest import ROUTING_S  # noqa: E402

SETTINGS = os.path.join("Maps", "Havnholm.mst")  # the chart's settings, the course's among them
COURSE_FILE = os.path.join("Courses", "Havnholm_3.crs")  # the Simple Beat/Run courses of the chart
COURSE_NAME = "EDGE"
LENGTH_FIELD = slice(2, 7)  # the course distance in the packed course record
LETTERS = "abcde"
RECORD_LINE, POSITIONS_LINE = 1, 3  # lines of a course's section
LATITUDE_FIELD = slice(12, 24)  # the first mark's latitude among the mark positions
POSITION_WIDTH = 24  # a stored position: its longitude and its latitude, 12 characters each
MARK_1 = 8  # mark "1" among the stored positions (from 0)
MARK_1_LATITUDE = slice(MARK_1 * POSITION_WIDTH + 12, (MARK_1 + 1) * POSITION_WIDTH)
EQUATOR = "%12d" % 0  # a latitude of 0 minutes: far off the chart
MARK_1_POSITION = slice(MARK_1 * POSITION_WIDTH, (MARK_1 + 1) * POSITION_WIDTH)
ASHORE = "%12d%12d" % (617657043, 3311000000)  # on the land north of the course, inside the chart
ASHORE_SAID = "Mark ashore or invalid: the course is not loaded"
# The course (then a Simple Beat/Run of 900 m, east-west about 55 09.9'N) moved half a minute
# north: its marks onto the island's south shore, its lengths kept to a fifth of a metre.
NORTH_ONTO_LAND = (0, 500000)
CLOUD_COPY = os.path.join("Cloud", "Havnholm_3.crs")  # the cloud copy of the chart's courses
CLOUD_SECTION = "ASHORE_TEAM"  # a team mate's course in it
NO_DATE, NO_DATE_SAID = "29022025", "Error: 29.02.2025 is not a date"
EMPTY_CELL = " " * (LATITUDE_FIELD.stop - LATITUDE_FIELD.start)
WAYPOINTS, SPECIAL_BEAT, SIMPLE_BEAT_RUN, BEAT_RUN = 0, 1, 3, 4  # entries of the main window's course types
FAR, NEAR = "50000", "6000"  # course distances the chart refuses and takes
REFUSED_FAR = "Mark ashore or invalid"
MARK_ASHORE = "Mark ashore"  # a mark move the chart refuses
NO_LEG_SAID = "Error: Course distance [m] must be above 0"
ROUTED_DISTANCE, CHANGED_DISTANCE = "900", "1200"  # a course routed, then changed in the dialog
BOX_DISTANCE = "1500"  # typed and the dialog closed by its close box at once
ANGLE_OUTSIDE = "Course angle 400 is outside 0 .. 359 deg"
ANGLE_SAID = ANGLE_OUTSIDE + ": 359 deg used"
# An open-water area 8 minutes square east to the date line, 36 00 S 179 52 E to 35 52 S 180 E: the
# editor takes whole degrees 0 .. 179, so its last longitude is 179 59.999.
DATE_LINE_EDGE = "EDGE180"
AREA_WEST_SOUTH = [("Edit_LatDegBL", "36"), ("Edit_LatMinBL", "00"), ("Edit_LatDMinBL", "000"),
                   ("Edit_LatSignBL", "S"),
                   ("Edit_LonDegBL", "179"), ("Edit_LonMinBL", "52"), ("Edit_LonDMinBL", "000"),
                   ("Edit_LonSignBL", "E"),
                   ("Edit_LatDegTR", "35"), ("Edit_LatMinTR", "52"), ("Edit_LatDMinTR", "000"),
                   ("Edit_LatSignTR", "S"), ("Edit_LonSignTR", "E")]
TO_180 = AREA_WEST_SOUTH + [("Edit_LonDegTR", "180"), ("Edit_LonMinTR", "00"), ("Edit_LonDMinTR", "000")]
TO_179 = AREA_WEST_SOUTH + [("Edit_LonDegTR", "179"), ("Edit_LonMinTR", "59"), ("Edit_LonDMinTR", "999")]
TO_180_SAID = 'Error saving: top right longitude degrees "180" is not a whole number from 0 to 179'
THREE_LOOPS, ONE_LOOP = 2, 0  # entries of the Beat/Run's "Count of loops"
# A course area's centre typed past its limits (75 minutes; thousandths "5", read as their leading
# digit) and saved under a set name: what its boxes must show after the save.
AREA_SET = "EDGE"
AREA_FILE = os.path.join("Courses", "Havnholm%s00000000000.car" % AREA_SET)
AREA_TYPED = (("Edit_P1LatMin", "75", "59"), ("Edit_P1LatDMin", "5", "500"))
# An area's section: its name, then its centre's longitude and latitude in millionths of a minute.
AREA_LATITUDE_LINE, MILLIONTHS = 2, 1000000
MAX_WAYPOINTS = 12  # the longest waypoint list
WAYPOINTS_SECTION, WAYPOINT_WIDTH = "WAYPOINTS", 3  # the waypoint course's section; a mark's digits
TRIANGLE = 5  # entry of the main window's course types
# The movable-mark entries of the Special Beat (marks 0, 2 and 8): the start line's centre and mark
# "1"; of every number layout: the course centre.
START_CENTRE_ENTRY, SPECIAL_MARK_1_ENTRY, CENTRE_ENTRY = 1, 2, 0
POSITION_PARTS = ("LatSign", "LatDeg", "LatMin", "LatDMin", "LonSign", "LonDeg", "LonMin", "LonDMin")
# The course centre typed with these latitude minutes lies ashore (far north of the chart's water).
ASHORE_MINUTES = "59"
# A Simple Beat/Run this long fits between the island and the sea's southern shore pointing north.
NORTH_FITS = "600"
PAST_RANGE = (("Edit_LatMin", "60", 'Error: Mark latitude minutes "60" is not a whole number from 0 to 59'),
              ("Edit_LatDeg", "90", 'Error: Mark latitude degrees "90" is not a whole number from 0 to 89'))

# The Simple Beat/Run's movable marks "Course mark 9" and "Course mark 12" (marks 8 and 11); the
# latter typed this many thousandths of a minute of longitude west of the former (115 m).
SIMPLE_MARK_9_ENTRY, SIMPLE_MARK_12_ENTRY, BEYOND_MARK_9 = 1, 2, 109

NO_COURSE_LEG = "No leg: fewer than two course marks"
# One place typed as both corners of a boundary, 55 09.500 N 10 18.000 E, and the sets' names.
ONE_PLACE = (("LatDeg", "55"), ("LatMin", "09"), ("LatDMin", "500"), ("LatSign", "N"),
             ("LonDeg", "10"), ("LonMin", "18"), ("LonDMin", "000"), ("LonSign", "E"))
BOUNDARY_SET, WIDE_SET, AREAS_SET = "ONEPT", "ZEROW", "ZERO"
NO_LENGTH_SAID = "Error: B-1 has no length: P1 and P2 are one position"
NO_WIDTH_SAID = "Error: Width [m] must be above 0"
NO_DIAMETER = (("0", "Error: Diameter [m] must be above 0"), ("", "Error: Diameter [m] is not a number"))


class CourseEdges(xsession.Session):
    def __init__(self, program, window, work, root):
        super().__init__(program, window, work, "course-edges")
        self.root = root

    def read(self, name):
        with open(os.path.join(self.root, name), "rb") as stored:
            return stored.read()

    def course_dialog(self):
        return self.by_button("Expander_Course", "SpeedButton_Courses", "Courses", "Edit_LatDeg")

    def leave_edit(self, dialog, stem, edit, typed):
        """typed put into edit (emptied when typed is empty) and the edit left for the course
        name's edit; gives the message count from before."""
        before = self.p.message_count(stem, "Edit_Message")
        if typed:
            self.p.replace_text(dialog, stem, edit, typed)
        else:
            self.p.click_control(dialog, stem, edit)
            self.p.keys(dialog, "ctrl+a", "BackSpace")
        self.p.click_control(dialog, stem, "Edit_CourseName")
        return before

    def refuse_empty(self, dialog, stem, edit, caption, name):
        self.refuse_typed(dialog, stem, edit, "", "Error: %s is not a number" % caption, name)

    def refuse_typed(self, dialog, stem, edit, typed, expected, name):
        """typed (the edit emptied when "") left in edit: refused with expected, the edit shows
        what it showed before and the chart's settings keep every byte."""
        stored = self.read(SETTINGS)
        shown = self.values(stem, edit)["Text"]
        before = self.leave_edit(dialog, stem, edit, typed)
        message = self.p.wait_message(stem, "Edit_Message", "the refusal of %r in %s" % (typed, edit),
                                      expected, before)
        again = self.values(stem, edit)["Text"]
        print("%s left with %r: %r, the edit shows %r again (was %r)" % (edit, typed, message, again, shown))
        self.shot(name, dialog)
        assert again == shown, "%s shows %r after %r, not the stored %r" % (edit, again, typed, shown)
        assert self.read(SETTINGS) == stored, "the chart's settings changed after %r in %s" % (typed, edit)

    def area_centre_past_limits(self):
        """A course area's centre typed with 75 minutes and thousandths "5" and saved: each box then
        shows what the set's file stores (they kept "75" and "5" over a stored 59.500 minutes)."""
        dialog, stem = self.by_button("Expander_Course", "SpeedButton_CourseAreas", "Course areas",
                                      "TabControl_AData")
        self.p.replace_text(dialog, stem, "Edit_Name", AREA_SET)
        give_item_a_size(self.p, dialog, stem, "Course areas")
        for edit, typed, _ in AREA_TYPED:
            self.p.replace_text(dialog, stem, edit, typed)
        self.p.click_control(dialog, stem, "Button_Save")
        wait_for("the course area set's file", lambda: os.path.exists(os.path.join(self.root, AREA_FILE)),
                 JOB_S, 0.05)
        shown = {edit: self.values(stem, edit).get("Text")
                 for edit in [typed[0] for typed in AREA_TYPED] + ["Edit_P1LatDeg"]}
        stored = self.read(AREA_FILE).decode().splitlines()
        self.shot("8-area-centre", dialog)
        print("centre typed %r and saved: the boxes show %r; the file holds %r"
              % ([typed for _, typed, _ in AREA_TYPED], shown, stored))
        latitude = int(stored[AREA_LATITUDE_LINE]) / MILLIONTHS
        expected = int(shown["Edit_P1LatDeg"] or 0) * 60 + 59.5
        assert abs(latitude - expected) < 0.0005, "the file stores the latitude %r, %r expected" % (
            latitude, expected)
        for edit, typed, kept in AREA_TYPED:
            assert shown[edit] == kept, "%s shows %r over a stored %s (typed %r)" % (edit, shown[edit], kept, typed)
        self.close(dialog, stem)

    def empty_distance(self):
        dialog, stem = self.course_dialog()
        self.refuse_empty(dialog, stem, "Edit_UpDownLength", "Course distance [m]", "1-empty-distance")
        self.close(dialog, stem)

    def pick_course(self, entry):
        self.main_button("Expander_Course", "ComboBox_Course")
        self.p.click_control(self.window, MAIN, "ComboBox_Course")
        self.p.click_control(self.window, MAIN, "ComboBox_Course.%d" % entry)

    def loops(self, entry):
        """The Beat/Run's loops chosen in the course dialog; gives its preview of the marks."""
        dialog, stem = self.course_dialog()
        self.p.click_control(dialog, stem, "ComboBox_UpDownLoops")
        self.p.click_control(dialog, stem, "ComboBox_UpDownLoops.%d" % entry)
        preview = self.values(stem, "Edit_UpDownPreview")["Text"]
        self.close(dialog, stem)
        self.p.wait_idle()
        return preview

    def shown_leg(self):
        values = self.p.values(MAIN)
        rows = rows_of(values, "ListView_Routing")
        return (values.get(("Label_Leg", "Text")), values.get(("Expander_RoutingResults", "Text")),
                rows.get(("Track", "Start")), rows.get(("Track", "Finish")))

    def legs_past_the_course(self):
        self.pick_course(BEAT_RUN)
        long_course = self.loops(THREE_LOOPS)
        legs = long_course.count("-")
        self.main_button("Expander_Legs", "SpeedButton_LegUp")
        for _ in range(legs - 1):
            self.p.click_control(self.window, MAIN, "SpeedButton_LegUp", timeout=xsession.JOB_S)
        print("%s: %s" % (long_course, self.shown_leg()))
        short_course = self.loops(ONE_LOOP)
        last = short_course.count("-")
        shown = self.shown_leg()
        print("%s: %s" % (short_course, shown))
        self.shot("5-fewer-legs")
        assert shown[0] == "Leg %d" % last, "the course %s shows %s" % (short_course, shown[0])
        assert shown[1].endswith("Leg %d" % last), "the results are titled %r" % shown[1]
        assert shown[2] and shown[3], "the shown leg's marks are not named: %s" % (shown,)

    def empty_start_line(self):
        self.pick_course(SPECIAL_BEAT)
        dialog, stem = self.course_dialog()
        self.refuse_empty(dialog, stem, "Edit_StartLine", "Starting line [m]", "2-empty-start-line")
        self.close(dialog, stem)

    def set_distance(self, metres):
        """The course distance typed in the course dialog; gives the shown leg's distance and
        direction."""
        dialog, stem = self.course_dialog()
        self.leave_edit(dialog, stem, "Edit_UpDownLength", metres)
        self.close(dialog, stem)
        self.p.wait_idle()
        rows = rows_of(self.p.values(MAIN), "ListView_Routing")
        return rows.get(("Track", "Distance")), rows.get(("Track", "Direction"))

    def route_single_leg(self, what):
        """"Single leg" on the shown leg; gives the routing line's message and the leg's course."""
        self.main_button("Expander_RunRouting", "Button_RoutingLeg")
        mark = self.p.message_count(MAIN, "Edit_Routing")
        self.p.click_control(self.window, MAIN, "Button_RoutingLeg", timeout=ROUTING_S)
        message = self.p.wait_message(MAIN, "Edit_Routing", "the routing of " + what, "Leg distance short", mark)
        self.p.wait_idle()
        course = rows_of(self.p.values(MAIN), "ListView_Routing").get(("Results", "Course"))
        print("%s routed: %r, its course %r" % (what, message, course))
        return course

    def leg_of_no_length(self):
        """A course distance of 0 is no leg to sail: refused and named in the dialog, the edit
        shows the stored distance again and the chart's settings keep every byte (it was taken,
        marks "4" and "1" laid at one place)."""
        dialog, stem = self.course_dialog()
        self.refuse_typed(dialog, stem, "Edit_UpDownLength", "0", NO_LEG_SAID, "3-leg-of-no-length")
        self.close(dialog, stem)

    def waypoint_twice(self):
        """The waypoint course with mark "1" twice in a row (left so by the steps before): its leg
        2 has no length; the main window's course list shows 0 m and no direction, "not
        computed" (it showed "90 deg", the direction the zero vector is given). "Single leg"
        routes it as "not computed" and says "Leg distance short" (it was routed as a "Run" and
        said "Error: Irregular conditions")."""
        self.pick_course(WAYPOINTS)
        self.p.wait_idle()
        self.main_button("Expander_Legs", "SpeedButton_LegUp")
        for _ in range(MAX_WAYPOINTS):
            label = self.shown_track()[0]
            if label == "Leg 2":
                break
            button = "SpeedButton_LegUp" if label == "Leg 1" else "SpeedButton_LegDn"
            self.p.click_control(self.window, MAIN, button, timeout=xsession.JOB_S)
            self.p.wait_idle()
        label, track = self.shown_track()
        leg = track.get(("Track", "Distance")), track.get(("Track", "Direction"))
        print("the waypoint course at %s: %r" % (label, track))
        self.shot("3-waypoint-twice")
        assert label == "Leg 2", "the course shows %r, not its leg 2" % label
        assert track.get(("Track", "Start")) == track.get(("Track", "Finish")), \
            "leg 2 runs from %r to %r, not from a mark to itself" % (track.get(("Track", "Start")),
                                                                  track.get(("Track", "Finish")))
        assert leg == ("0 m", "not computed"), "the leg of no length shows %s, %s" % leg
        course = self.route_single_leg("the leg of no length")
        self.shot("3-waypoint-twice-routed")
        assert course == "not computed", "the leg of no length is routed as a %r" % course

    def leg_of_one_metre(self):
        """A leg shorter than the grid's first step: it has a direction, so it keeps its kind, and
        the routing names it too short rather than sailed in irregular conditions."""
        leg = self.set_distance("1")
        print("a course distance of 1: the leg shows %s, %s" % leg)
        assert leg[0] == "1 m" and leg[1] != "not computed", "the leg of 1 m shows %s, %s" % leg
        course = self.route_single_leg("the leg of one metre")
        self.shot("3-leg-of-one-metre-routed")
        assert course in ("Beat", "Run"), "the leg of one metre is routed as a %r" % course

    def save_damaged(self, dialog, stem, line, field, text):
        """The shown course saved as COURSE_NAME, then the field (a slice) of line (from 1) of its
        section written as text; gives the section's name and the damaged file."""
        return self.save_changed(dialog, stem, line, lambda held: held[:field.start] + text + held[field.stop:])

    def save_changed(self, dialog, stem, line, change):
        """The shown course saved as COURSE_NAME, then line (from 1) of its section written as
        change(the line); gives the section's name and the changed file."""
        self.p.replace_text(dialog, stem, "Edit_CourseName", COURSE_NAME)
        self.p.click_control(dialog, stem, "Button_SaveLocal")
        lines = self.read(COURSE_FILE).decode("ascii").split("\n")
        header = header_of(lines)
        section = lines[header][1:-1]
        lines[header + line] = change(lines[header + line].rstrip("\r"))
        damaged = "\n".join(lines).encode("ascii")
        with open(os.path.join(self.root, COURSE_FILE), "wb") as stored:
            stored.write(damaged)
        return section, damaged

    def refuse_load(self, dialog, stem, section, damaged, why, name, where=None):
        """Load of the damaged section refused with why after the file and where (the section
        when None) and line; the course distance and the file stay as they were."""
        before = self.p.message_count(stem, "Edit_Message")
        self.p.click_row(dialog, stem, "ListBox_ListLocal", section)
        self.p.click_control(dialog, stem, "Button_LoadLocal")
        where = "[%s] " % section if where is None else where
        expected = "Error loading course data: Havnholm_3.crs %s%s" % (where, why)
        message = self.p.wait_message(stem, "Edit_Message", "the refusal of a damaged course", expected, before)
        shown = self.values(stem, "Edit_UpDownLength")["Text"]
        print("%s: %r; the distance shows %r" % (name, message, shown))
        self.shot(name, dialog)
        assert shown == "900", "the course distance shows %r after the refused load, not 900" % shown
        assert self.read(COURSE_FILE) == damaged, "the refused course file changed"

    def damaged_course(self):
        dialog, stem = self.course_dialog()
        self.leave_edit(dialog, stem, "Edit_UpDownLength", "900")
        section, damaged = self.save_damaged(dialog, stem, RECORD_LINE, LENGTH_FIELD, LETTERS)
        why = "line 1: field 3 of the course record ('%s') is no number" % LETTERS
        self.refuse_load(dialog, stem, section, damaged, why, "4-damaged-course")
        self.close(dialog, stem)

    def empty_mark_cell(self):
        dialog, stem = self.course_dialog()
        section, damaged = self.save_damaged(dialog, stem, POSITIONS_LINE, LATITUDE_FIELD, EMPTY_CELL)
        why = "line 3: field 2 of the mark positions ('%s') is no number" % EMPTY_CELL
        self.refuse_load(dialog, stem, section, damaged, why, "6-empty-mark-cell")
        self.close(dialog, stem)

    def mark_off_the_chart(self):
        """Mark "1" moved, in the course file, far off the chart: Load refuses it by the mark's
        position and name, and the course, its legs and the file stay as they were."""
        legs_before = rows_of(self.p.values(MAIN), "ListView_Routing").get(("Track", "Distance"))
        dialog, stem = self.course_dialog()
        distance = self.values(stem, "Edit_UpDownLength")["Text"]
        section, damaged = self.save_damaged(dialog, stem, POSITIONS_LINE, MARK_1_LATITUDE, EQUATOR)
        before = self.p.message_count(stem, "Edit_Message")
        self.p.click_row(dialog, stem, "ListBox_ListLocal", section)
        self.p.click_control(dialog, stem, "Button_LoadLocal")
        start = "Error loading course data: Havnholm_3.crs [%s] line 3: position %d" % (section, MARK_1 + 1)
        message = self.p.wait_message(stem, "Edit_Message", "the refusal of a mark off the chart",
                                      lambda text: text.startswith(start), before)
        shown = self.values(stem, "Edit_UpDownLength")["Text"]
        print("mark 1 off the chart: %r; the distance shows %r (was %r)" % (message, shown, distance))
        self.shot("9-mark-off-the-chart", dialog)
        self.close(dialog, stem)
        self.p.wait_idle()
        legs_after = rows_of(self.p.values(MAIN), "ListView_Routing").get(("Track", "Distance"))
        print("the shown leg measures %r (was %r)" % (legs_after, legs_before))
        assert message.endswith("', 0') lies off the chart"), message
        assert shown == distance, "the course distance shows %r after the refused load, not %r" % (
            shown, distance)
        assert legs_after == legs_before, "the shown leg measures %r after the refused load, not %r" % (
            legs_after, legs_before)
        assert self.read(COURSE_FILE) == damaged, "the refused course file changed"

    def shown_track(self):
        """The shown leg's number and its track's rows: start, finish, distance and direction."""
        values = self.p.values(MAIN)
        rows = rows_of(values, "ListView_Routing")
        return values.get(("Label_Leg", "Text")), {key: text for key, text in rows.items() if key[0] == "Track"}

    def mark_ashore(self):
        """Mark "1" moved, in the course file, onto the land inside the chart: Load refuses the
        course and takes nothing of it; the shown leg, the course distance and the chart's
        settings stay as they were."""
        damaged = self.refuse_ashore("mark 1 ashore", "9-mark-ashore", mark_1_ashore)
        assert self.read(COURSE_FILE) == damaged, "the refused course file changed"

    def routing_results(self):
        """The shown leg routed by "Single leg"; gives the results' rows it shows."""
        self.main_button("Expander_RunRouting", "Button_RoutingLeg")
        mark = self.p.message_count(MAIN, "Edit_Routing")
        self.p.click_control(self.window, MAIN, "Button_RoutingLeg", timeout=ROUTING_S)
        said = self.p.routing_said(MAIN, mark)
        results = self.results_shown()
        print("the shown leg routed (%r): %r" % (said, results))
        assert results, "the routing of the shown leg shows no results"
        return results

    def results_shown(self):
        self.p.wait_idle()
        rows = rows_of(self.p.values(MAIN), "ListView_Routing")
        return {key: text for key, text in rows.items() if key[0] == "Results"}

    def routing_kept(self, results, name, what):
        """After a refused load's Close: the main window (its screenshot saved under name) shows
        the routing's results as they were, and its routing icon does not warn (a reset of the
        routing turns it red, the stale results still listed)."""
        shown = self.results_shown()
        shot = self.shot(name)
        warning = red_pixels(shot, *centre(self.p.layout(MAIN)["Image_Routing"]), around=ICON_AROUND)
        print("after the Close: the results %r, %d red pixels in the routing icon" % (shown, warning))
        assert shown == results, "the routing's results are %r after %s, not %r" % (shown, what, results)
        assert warning == 0, "the routing was reset by the Close after %s" % what

    def refuse_ashore(self, what, name, change):
        """The shown leg routed, then the course saved with its positions' line written as
        change(the line) and loaded: refused with ASHORE_SAID, it takes nothing: the course
        distance, the shown leg, the routing's results (a Close after a change resets them) and
        the chart's settings stay as they were. Gives the changed course file."""
        results = self.routing_results()
        leg_before = self.shown_track()
        settings = self.read(SETTINGS)
        dialog, stem = self.course_dialog()
        distance = self.values(stem, "Edit_UpDownLength")["Text"]
        section, damaged = self.save_changed(dialog, stem, POSITIONS_LINE, change)
        before = self.p.message_count(stem, "Edit_Message")
        self.p.click_row(dialog, stem, "ListBox_ListLocal", section)
        self.p.click_control(dialog, stem, "Button_LoadLocal")
        message = self.p.wait_message(stem, "Edit_Message", "the refusal of " + what, ASHORE_SAID, before)
        shown = self.values(stem, "Edit_UpDownLength")["Text"]
        print("%s: %r; the distance shows %r (was %r)" % (what, message, shown, distance))
        self.shot(name, dialog)
        self.close(dialog, stem)
        self.p.wait_idle()
        leg_after = self.shown_track()
        print("the shown leg: %r (was %r)" % (leg_after, leg_before))
        self.routing_kept(results, name + "-main", "the refused load")
        assert shown == distance, "the course distance shows %r after the refused load, not %r" % (
            shown, distance)
        assert leg_after == leg_before, "the shown leg is %r after the refused load, not %r" % (
            leg_after, leg_before)
        assert self.read(SETTINGS) == settings, "the chart's settings changed with the refused load"
        return damaged

    def course_moved_ashore(self):
        """The whole course moved, in its file, onto the land north of it: every length and angle
        stays, so its marks show its settings and are not laid out again; Load refuses it all the
        same (it was taken without a word, every leg over the land)."""
        damaged = self.refuse_ashore("the course moved ashore", "11-course-moved-ashore",
                                              lambda held: moved(held, NORTH_ONTO_LAND))
        assert self.read(COURSE_FILE) == damaged, "the refused course file changed"

    def cloud_course_ashore(self):
        """A course of the team's cloud copy with mark "1" ashore, downloaded: refused as a Load,
        and the local course file keeps every byte (its section stayed there, listed with the
        chart's courses)."""
        local = self.read(COURSE_FILE)
        lines = local.decode("ascii").split("\n")
        header = header_of(lines)
        course = lines[header + 1:header + POSITIONS_LINE]
        positions = mark_1_ashore(lines[header + POSITIONS_LINE].rstrip("\r"))
        with open(os.path.join(self.root, CLOUD_COPY), "w") as copy:
            copy.write("\n".join(["[%s]" % CLOUD_SECTION] + course + [positions, ""]))
        results = self.routing_results()
        dialog, stem = self.course_dialog()
        listed = self.values(stem, "ListBox_ListLocal")["Items"]
        before = self.p.message_count(stem, "Edit_Message")
        self.p.click_row(dialog, stem, "ListBox_List", CLOUD_SECTION)
        self.p.click_control(dialog, stem, "Button_LoadCloud")
        message = self.p.wait_message(stem, "Edit_Message", "the refusal of a cloud course", ASHORE_SAID, before)
        after = self.values(stem, "ListBox_ListLocal")["Items"]
        print("%s downloaded: %r; the local courses %r (were %r)" % (CLOUD_SECTION, message, after, listed))
        self.shot("12-cloud-course-ashore", dialog)
        self.close(dialog, stem)
        assert after == listed, "the local courses are %r after the refused download, not %r" % (
            after, listed)
        assert self.read(COURSE_FILE) == local, "the refused cloud course changed the local course file"
        self.routing_kept(results, "12-cloud-course-ashore-main", "the refused download")

    def day_that_does_not_exist(self):
        """The shown day typed as 29.02.2025: refused by name in the routing's line; the date
        edit and the window's title keep the day shown before."""
        values = self.p.values(MAIN)
        day, title = values.get(("DateEdit_DateLocal", "Text")), values.get(("Expander_Map", "Text"))
        mark = self.p.message_count(MAIN, "Edit_Routing")
        self.p.click_control(self.window, MAIN, "DateEdit_DateLocal.d")
        self.p.type_text(self.window, NO_DATE)
        message = self.p.wait_message(MAIN, "Edit_Routing", "the refusal of 29.02.2025", NO_DATE_SAID, mark)
        self.p.wait_idle()
        values = self.p.values(MAIN)
        shown = values.get(("DateEdit_DateLocal", "Text")), values.get(("Expander_Map", "Text"))
        print("%s typed: %r; the date shows %r, the title %r (were %r, %r)"
              % (NO_DATE, message, shown[0], shown[1], day, title))
        self.shot("10-day-that-does-not-exist")
        assert shown == (day, title), "after 29.02.2025 the window shows %r, not %r" % (shown, (day, title))

    def one_line_file(self):
        """The course file laid out on one line: its courses are listed, and Load names the
        header that stands on no line of its own (it said only "Error loading course data")."""
        dialog, stem = self.course_dialog()
        section, _ = self.save_damaged(dialog, stem, RECORD_LINE, slice(0, 0), "")
        text = self.read(COURSE_FILE).decode("ascii")
        damaged = (text.replace("\r", "").replace("\n", "") + "\n").encode("ascii")
        with open(os.path.join(self.root, COURSE_FILE), "wb") as stored:
            stored.write(damaged)
        first = text.split("]", 1)[0] + "]"
        why = "line 1: '%s' is no section header of a line of its own" % first
        self.refuse_load(dialog, stem, section, damaged, why, "7-one-line-file", where="")
        self.close(dialog, stem)


    def empty_waypoints(self, dialog, stem):
        """Every waypoint of the open waypoint course's dialog deleted."""
        for _ in range(MAX_WAYPOINTS):
            if not self.values(stem, "ListBox_Waypoints").get("Items", "").strip():
                break
            self.p.click_control(dialog, stem, "Button_DeleteWaypoint")

    def waypoint_added_after_routing(self):
        """The waypoint course emptied (leg 1 from the starting to the finishing line) and its leg
        routed; then a waypoint added and the dialog closed: the shown leg ends at the new mark and
        the old leg's results go (they stayed, with its routes on the chart, under the new leg)."""
        self.pick_course(WAYPOINTS)
        dialog, stem = self.course_dialog()
        self.empty_waypoints(dialog, stem)
        self.close(dialog, stem)
        routed = self.routing_results()
        leg_routed = self.shown_track()
        dialog, stem = self.course_dialog()
        self.p.click_control(dialog, stem, "Button_AddWaypoint")
        added = self.values(stem, "ListBox_Waypoints").get("Items")
        self.shot("13-waypoint-added", dialog)
        self.close(dialog, stem)
        leg_after = self.shown_track()
        results = self.results_shown()
        print("a waypoint added (%r): the leg %r (was %r), the results %r (were %r)"
              % (added, leg_after, leg_routed, results, routed))
        self.shot("13-waypoint-added-main")
        assert leg_after[1][("Track", "Finish")] != leg_routed[1][("Track", "Finish")], \
            "the leg still ends at %r" % leg_after[1][("Track", "Finish")]
        best = results.get(("Results", "Best Course"))
        assert best == "not computed", "the changed leg shows the old leg's best course %r" % best

    def waypoint_added_closed_by_the_box(self):
        """The waypoint course's leg routed, then a waypoint added and the dialog closed by its
        window's close box: the results go and the chart's settings hold the waypoint, as Close
        does (the close box reset nothing and saved nothing)."""
        self.pick_course(WAYPOINTS)
        routed = self.routing_results()
        stored = waypoints_stored(self.root)
        dialog, stem = self.course_dialog()
        self.p.click_control(dialog, stem, "Button_AddWaypoint")
        added = self.values(stem, "ListBox_Waypoints").get("Items")
        self.shot("15-waypoint-added-before-the-close-box", dialog)
        self.p.close(dialog)
        results = self.results_shown()
        now = waypoints_stored(self.root)
        print("a waypoint added (%r), closed by the close box: the results %r (were %r); stored "
              "waypoints %r (were %r)" % (added, results, routed, now, stored))
        self.shot("15-waypoint-added-closed-by-the-box-main")
        assert routed.get(("Results", "Best Course")) != "not computed", "the leg was not routed"
        best = results.get(("Results", "Best Course"))
        assert best == "not computed", "the changed leg shows the old leg's best course %r" % best
        assert now == (str(WAYPOINTS), stored[1] + WAYPOINT_WIDTH), \
            "the chart's settings hold the course %r and %d digits of waypoints after the close box" % now

    def refusal_cleared_by_success(self):
        """A course distance the chart refuses, then one it takes: the refusal goes from the
        message line with the success (it stood beside the distance taken)."""
        self.pick_course(SIMPLE_BEAT_RUN)
        dialog, stem = self.course_dialog()
        before = self.leave_edit(dialog, stem, "Edit_UpDownLength", FAR)
        said = self.p.wait_message(stem, "Edit_Message", "the refusal of %s m" % FAR, REFUSED_FAR, before)
        self.leave_edit(dialog, stem, "Edit_UpDownLength", NEAR)
        self.p.wait_idle()
        shown = self.values(stem, "Edit_Message").get("Text")
        state = self.p.messages(stem, "Edit_Message")[1]
        distance = self.values(stem, "Edit_UpDownLength")["Text"]
        print("%s m: %r; then %s m: the distance shows %r, the message line %r (%r)"
              % (FAR, said, NEAR, distance, shown, state))
        self.shot("14-refusal-cleared", dialog)
        self.close(dialog, stem)
        assert distance == NEAR, "the course distance shows %r, not %s" % (distance, NEAR)
        assert not shown and state[1] == "cleared", \
            "after %s m was taken the message line shows %r (%r)" % (NEAR, shown, state)

    def refusal_kept_open_by_close(self):
        """A course distance the chart refuses typed and the dialog closed at once, by Close and by
        the window's close box: the dialog stays open with the refusal to read and the chart's
        settings keep every byte; the next Close closes (it closed with the refusal written into
        a hidden dialog, seen only when it was opened again)."""
        self.pick_course(SIMPLE_BEAT_RUN)
        dialog, stem = self.course_dialog()
        stored = self.read(SETTINGS)
        ways = (("Close", lambda: self.p.click_control(dialog, stem, "Button_Close")),
                ("the close box", lambda: self.p.act(lambda: self.p.session.close(dialog), "a close request",
                                                     events=1)))
        for way, close in ways:
            before = self.p.message_count(stem, "Edit_Message")
            self.p.replace_text(dialog, stem, "Edit_UpDownLength", FAR)
            close()
            said = self.p.wait_message(stem, "Edit_Message", "the refusal of %s m on %s" % (FAR, way),
                                       REFUSED_FAR, before)
            self.p.wait_idle()
            open_still = not self.p.session.window_gone(dialog)
            print("%s m typed, %s pressed: %r, the dialog open: %s" % (FAR, way, said, open_still))
            self.shot("20-refusal-kept-open-" + way.split()[-1], dialog)
            assert open_still, "the dialog closed on %s over the refusal %r" % (way, said)
        self.close(dialog, stem)
        assert self.read(SETTINGS) == stored, "the chart's settings changed with the refused distance"

    def distance_closed_by_the_box(self):
        """A course distance typed and the dialog closed by its window's close box without
        leaving the edit: the distance is taken, as the Close button takes it (the close box
        lost it)."""
        dialog, stem = self.course_dialog()
        self.p.replace_text(dialog, stem, "Edit_UpDownLength", BOX_DISTANCE)
        self.p.close(dialog)
        self.p.wait_idle()
        shown = self.shown_track()[1]
        self.shot("19-distance-closed-by-the-box")
        print("%s m typed, closed by the close box: %r" % (BOX_DISTANCE, shown))
        assert shown[("Track", "Distance")] == BOX_DISTANCE + " m", \
            "the leg is %r after %s m typed and the close box" % (shown[("Track", "Distance")], BOX_DISTANCE)

    def distance_beside_old_results(self):
        """The shown leg routed, then the course distance changed in the open dialog: the main
        window's results panel keeps the routed leg's distance beside the routed figures (it
        showed the new distance beside the old "Best Course"); the dialog's Close resets the
        routing, and the panel then shows the new distance and no best course."""
        dialog, stem = self.course_dialog()
        self.leave_edit(dialog, stem, "Edit_UpDownLength", ROUTED_DISTANCE)
        self.close(dialog, stem)
        routed = self.routing_results()
        leg_routed = self.shown_track()[1]
        dialog, stem = self.course_dialog()
        before = self.p.message_count(stem, "Edit_Message")
        self.leave_edit(dialog, stem, "Edit_UpDownLength", CHANGED_DISTANCE)
        self.p.wait_idle()
        taken = self.values(stem, "Edit_UpDownLength")["Text"]
        said = {n: text for n, text in self.p.messages(stem, "Edit_Message")[0].items() if n > before}
        open_leg, open_results = self.shown_track()[1], self.results_shown()
        self.shot("16-distance-changed-dialog-open")
        print("%s m routed: %r %r; %s m typed (%r, said %r), the dialog open: %r %r"
              % (ROUTED_DISTANCE, leg_routed, routed, CHANGED_DISTANCE, taken, said, open_leg, open_results))
        self.close(dialog, stem)
        self.p.wait_idle()
        closed_leg, closed_results = self.shown_track()[1], self.results_shown()
        print("after the Close: %r %r" % (closed_leg, closed_results))
        self.shot("16-distance-changed-closed")
        assert taken == CHANGED_DISTANCE, "the dialog did not take %s m: %r, %r" % (CHANGED_DISTANCE, taken, said)
        assert routed.get(("Results", "Best Course")) != "not computed", "the leg was not routed"
        assert open_results == routed, "the open dialog changed the results to %r" % open_results
        assert open_leg == leg_routed, \
            "the results %r stand beside the leg %r, not the routed %r" % (open_results, open_leg, leg_routed)
        assert closed_leg[("Track", "Distance")] != leg_routed[("Track", "Distance")], \
            "after the Close the leg measures %r still" % closed_leg[("Track", "Distance")]
        best = closed_results.get(("Results", "Best Course"))
        assert best == "not computed", "after the Close the changed leg shows the best course %r" % best

    def angle_past_its_range(self):
        """A course angle of 400 is named as past the range it is held to, with the angle used, or
        without one when the chart refuses the course at 359 and the angle before is kept (it was
        taken as 359 without a word, or answered "Mark ashore or invalid" alone)."""
        dialog, stem = self.course_dialog()
        stored = self.read(SETTINGS)
        angle = self.values(stem, "Edit_UpDownAngle")["Text"]
        before = self.leave_edit(dialog, stem, "Edit_UpDownAngle", "400")
        said = self.p.wait_message(stem, "Edit_Message", "the answer to an angle of 400",
                                   lambda text: text.startswith(ANGLE_OUTSIDE), before)
        shown = self.values(stem, "Edit_UpDownAngle")["Text"]
        print("a course angle of 400 (was %r): %r; the edit shows %r" % (angle, said, shown))
        self.shot("17-angle-past-its-range", dialog)
        self.close(dialog, stem)
        if said == ANGLE_SAID:
            assert shown == "359", "the angle held to 359 shows %r" % shown
            assert self.read(SETTINGS) != stored, "the angle held to 359 was not saved"
        else:
            assert said == ANGLE_OUTSIDE + "; " + REFUSED_FAR, "an angle of 400 is answered %r" % said
            assert shown == angle, "the refused angle shows %r, not the stored %r" % (shown, angle)
            assert self.read(SETTINGS) == stored, "the chart's settings changed with the refused angle"

    def area_to_the_date_line(self):
        """An open-water area east to 180 deg: the position editor takes whole degrees 0 .. 179, so
        "180" is refused by name and nothing stored; the same area to 179 59.999 E, the last
        longitude the editor takes, is stored: it does not cross the date line."""
        dialog, stem = self.by_menu("MenuItem_Locations", "MenuItem_OpenWaters", "Open waters",
                                    "Button_Apply")
        for east, expected in ((TO_180, TO_180_SAID), (TO_179, None)):
            self.p.replace_text(dialog, stem, "Edit_Name", DATE_LINE_EDGE)
            for edit, text in east:
                self.p.replace_text(dialog, stem, edit, text)
            mark = self.p.message_count(stem, "Edit_Message")
            self.p.click_control(dialog, stem, "Button_SaveLocal")
            stored = os.path.join(self.root, "Openwaters", DATE_LINE_EDGE + ".mop")
            if expected is None:
                wait_for("the area to 179 59.999 E stored", lambda: os.path.exists(stored), JOB_S, 0.05)
                self.p.wait_idle()
                said = {n: text for n, text in self.p.messages(stem, "Edit_Message")[0].items() if n > mark}
                print("an area to 179 59.999 E: stored, said %r" % said)
                self.shot("18-area-to-179-59", dialog)
                assert not said, "the area to 179 59.999 E was answered %r" % said
                continue
            said = self.p.wait_message(stem, "Edit_Message", "the save of an area to 180 E", None, mark)
            print("an area to 180 E: %r" % said)
            self.shot("18-area-to-180", dialog)
            assert said == expected, "an area to 180 E is answered %r" % said
            assert not os.path.exists(stored), "the area to 180 E was stored"
        self.close(dialog, stem)

    def choose_mark(self, dialog, stem, entry):
        """The movable mark of entry chosen; gives the position its editor then shows."""
        self.p.click_control(dialog, stem, "ComboBox_MovableMarks")
        self.p.click_control(dialog, stem, "ComboBox_MovableMarks.%d" % entry)
        return self.position_shown(stem)

    def said_since(self, stem, before):
        """The messages of the dialog's message line after message number before (a
        message_count), once the program is idle."""
        self.p.wait_idle()
        kept = self.p.messages(stem, "Edit_Message")[0]
        return [kept[n] for n in sorted(kept) if n > before]

    def position_shown(self, stem):
        return {part: self.values(stem, "Edit_" + part)["Text"] for part in POSITION_PARTS}

    def mark_on_the_start_line(self):
        """The Special Beat's mark "1" typed onto the start line's centre, part by part: the last
        part left makes a course of no length, refused as a distance of 0 typed; the distance and
        the chart's settings stay as the parts before left them (it was taken, the distance 0)."""
        self.pick_course(SPECIAL_BEAT)
        dialog, stem = self.course_dialog()
        start = self.choose_mark(dialog, stem, START_CENTRE_ENTRY)
        mark_1 = self.choose_mark(dialog, stem, SPECIAL_MARK_1_ENTRY)
        parts = [part for part in POSITION_PARTS if start[part] != mark_1[part]]
        print("the start line's centre %r, mark 1 %r" % (start, mark_1))
        assert parts, "mark 1 already lies on the start line's centre"
        for part in parts[:-1]:
            self.p.replace_text(dialog, stem, "Edit_" + part, start[part])
        self.p.click_control(dialog, stem, "Edit_CourseName")
        self.p.wait_idle()
        distance = self.values(stem, "Edit_UpDownLength")["Text"]
        stored = self.read(SETTINGS)
        before = self.leave_edit(dialog, stem, "Edit_" + parts[-1], start[parts[-1]])
        said = self.said_since(stem, before)
        shown = self.values(stem, "Edit_UpDownLength")["Text"]
        print("mark 1 typed onto the start line: %r; the distance shows %r (was %r)" % (said, shown, distance))
        self.shot("21-mark-on-the-start-line", dialog)
        self.close(dialog, stem)
        assert said == [NO_LEG_SAID], "mark 1 on the start line is answered %r" % said
        assert shown == distance, "the distance shows %r, not %r" % (shown, distance)
        assert self.read(SETTINGS) == stored, "the chart's settings changed with the refused mark"

    def mark_ashore_stores_nothing(self):
        """The course centre of a Triangle, a Beat/Run and a Simple Beat/Run typed ashore: "Mark
        ashore", and the chart's settings keep every byte (its course record and marks were
        rewritten all the same)."""
        for course, name in ((TRIANGLE, "triangle"), (BEAT_RUN, "beat-run"), (SIMPLE_BEAT_RUN, "simple")):
            self.pick_course(course)
            dialog, stem = self.course_dialog()
            self.choose_mark(dialog, stem, CENTRE_ENTRY)
            stored = self.read(SETTINGS)
            before = self.leave_edit(dialog, stem, "Edit_LatMin", ASHORE_MINUTES)
            said = self.said_since(stem, before)
            print("%s: the centre at %s minutes: %r" % (name, ASHORE_MINUTES, said))
            self.shot("22-mark-ashore-" + name, dialog)
            self.close(dialog, stem)
            assert said == [MARK_ASHORE], "the mark ashore is answered %r" % said
            assert self.read(SETTINGS) == stored, "the chart's settings changed with the refused %s mark" % name

    def latitude_past_its_range(self):
        """A Triangle's centre typed with 60 latitude minutes, then 90 degrees: each refused by
        the field and its range before any ashore test, the position shown as stored and the
        chart's settings kept (read as 59 and 89, they were answered "Mark ashore")."""
        self.pick_course(TRIANGLE)
        dialog, stem = self.course_dialog()
        position = self.choose_mark(dialog, stem, CENTRE_ENTRY)
        stored = self.read(SETTINGS)
        for edit, typed, expected in PAST_RANGE:
            before = self.leave_edit(dialog, stem, edit, typed)
            said = self.said_since(stem, before)
            shown = self.position_shown(stem)
            print("%s %s: %r; the position shows %r (was %r)" % (edit, typed, said, shown, position))
            self.shot("23-latitude-%s-%s" % (edit, typed), dialog)
            assert said == [expected], "%s %s is answered %r" % (edit, typed, said)
            assert shown == position, "the position shows %r, not the stored %r" % (shown, position)
        self.close(dialog, stem)
        assert self.read(SETTINGS) == stored, "the chart's settings changed with a refused latitude"

    def angle_of_360(self):
        """A Simple Beat/Run's course angle typed as 360 is north: taken as 0 without a word, and
        the dialog opened again shows 0 from the chart's settings (it was held to 359 and said so)."""
        self.pick_course(SIMPLE_BEAT_RUN)
        dialog, stem = self.course_dialog()
        self.leave_edit(dialog, stem, "Edit_UpDownLength", NORTH_FITS)
        before = self.leave_edit(dialog, stem, "Edit_UpDownAngle", "360")
        said = self.said_since(stem, before)
        shown = self.values(stem, "Edit_UpDownAngle")["Text"]
        self.shot("24-angle-of-360", dialog)
        self.close(dialog, stem)
        dialog, stem = self.course_dialog()
        again = self.values(stem, "Edit_UpDownAngle")["Text"]
        self.shot("24-angle-of-360-opened-again", dialog)
        self.close(dialog, stem)
        print("a course angle of 360: said %r, the edit shows %r, opened again %r" % (said, shown, again))
        assert not said, "an angle of 360 is answered %r" % said
        assert shown == "0" and again == "0", "an angle of 360 shows %r, opened again %r" % (shown, again)

    # ---- Boundaries, course areas and a course with no leg --------------------------------------

    def set_file(self, name, ext):
        return os.path.join(self.root, "Courses", "Havnholm%s00000000000.%s" % (name, ext))

    def refuse_set(self, dialog, stem, name, ext, said, shot):
        """Save and then Apply of the set typed as name: each refused with said, and no file of
        the set written."""
        self.p.replace_text(dialog, stem, "Edit_Name", name)
        for button in ("Button_Save", "Button_Apply"):
            mark = self.p.message_count(stem, "Edit_Message")
            self.p.click_control(dialog, stem, button)
            message = self.said_since(stem, mark)
            stored = os.path.exists(self.set_file(name, ext))
            print("%s %s: %r; its file written: %s" % (name, button, message, stored))
            self.shot("%s-%s" % (shot, button.split("_")[1].lower()), dialog)
            assert message == [said], "%s of %s is answered %r, not %r" % (button, name, message, said)
            assert not stored, "%s of %s wrote its file" % (button, name)

    def close_unsaved(self, dialog, stem):
        """Close over a set that no Save stored: "Save before close?" answered No."""
        self.p.click_control(dialog, stem, "Button_Close")
        self.p.click_control(self.p.window("Confirm"), "Form_MessageBox", "Button_No")
        wait_for("the dialog to close", lambda: self.p.session.window_gone(dialog), JOB_S, 0.05)

    def boundary_of_no_length(self):
        """A boundary whose two corners are one place, and a set linked to the course at a width
        of 0, refused by name on Save and Apply; no boundary file written."""
        dialog, stem = self.by_button("Expander_Course", "SpeedButton_Boundaries", "Boundaries editor",
                                      "Button_Apply")
        if self.values(stem, "CheckBox_LinkCourse").get("IsChecked") == "1":
            self.p.click_control(dialog, stem, "CheckBox_LinkCourse")
        for corner in ("P1", "P2"):
            for part, text in ONE_PLACE:
                self.p.replace_text(dialog, stem, "Edit_%s%s" % (corner, part), text)
        self.refuse_set(dialog, stem, BOUNDARY_SET, "crb", NO_LENGTH_SAID, "21-boundary-of-no-length")
        self.p.click_control(dialog, stem, "CheckBox_LinkCourse")
        self.p.replace_text(dialog, stem, "Edit_Width", "0")
        self.refuse_set(dialog, stem, WIDE_SET, "crb", NO_WIDTH_SAID, "21-linked-at-no-width")
        self.close_unsaved(dialog, stem)

    def area_of_no_diameter(self):
        """A course area of diameter 0, then emptied: refused by name on Save and Apply; no
        course-area file written."""
        dialog, stem = self.by_button("Expander_Course", "SpeedButton_CourseAreas", "Course areas",
                                      "Button_Apply")
        for typed, said in NO_DIAMETER:
            if typed:
                self.p.replace_text(dialog, stem, "Edit_ADiameter", typed)
            else:
                self.p.click_control(dialog, stem, "Edit_ADiameter")
                self.p.keys(dialog, "ctrl+a", "BackSpace")
            self.refuse_set(dialog, stem, AREAS_SET, "car", said,
                            "22-area-diameter-%s" % (typed or "emptied"))
        self.close_unsaved(dialog, stem)

    def typed_mark_resets_routing(self):
        """The sample's Simple Beat/Run (leg 1 from "Course mark 12" to "Course mark 9", 2000 m)
        routed; "Course mark 12"'s longitude typed again as shown and the dialog closed: the
        routing and the course's file stay; then "Course mark 12" typed to a longitude 0.109 minutes west of "Course mark 9" in
        the course dialog and the dialog closed: the main window shows the moved mark's leg and no
        best course (it showed the leg of 115 m beside the 2000 m leg's routed figures: the typed
        mark was no change of the course, and the Close kept the routing)."""
        routed = self.routing_results()
        leg_routed = self.shown_track()[1]
        # Typed again as shown, the position is no change: the course's file keeps every byte and
        # the routing stays (the shown thousandths were taken, the marks moved by less than a
        # metre, the file was written and the routing reset).
        stored = self.read(SETTINGS)
        dialog, stem = self.course_dialog()
        mark_12 = self.choose_mark(dialog, stem, SIMPLE_MARK_12_ENTRY)
        self.leave_edit(dialog, stem, "Edit_LonDMin", mark_12["LonDMin"])
        self.close(dialog, stem)
        self.p.wait_idle()
        kept = self.results_shown().get(("Results", "Best Course"))
        print("mark 12's longitude typed again as shown (%s): best course %r, the file %s"
              % (mark_12["LonDMin"], kept, "kept" if self.read(SETTINGS) == stored else "rewritten"))
        assert self.read(SETTINGS) == stored, "the course's file was rewritten by a position typed as shown"
        assert kept == routed.get(("Results", "Best Course")), "the routing went: %r" % kept
        dialog, stem = self.course_dialog()
        mark_9 = self.choose_mark(dialog, stem, SIMPLE_MARK_9_ENTRY)
        self.choose_mark(dialog, stem, SIMPLE_MARK_12_ENTRY)
        thousandths = int(mark_9["LonMin"]) * 1000 + int(mark_9["LonDMin"]) - BEYOND_MARK_9
        before = self.p.message_count(stem, "Edit_Message")
        for part, typed in (("LonMin", thousandths // 1000), ("LonDMin", thousandths % 1000)):
            self.leave_edit(dialog, stem, "Edit_" + part, str(typed))
        said = self.said_since(stem, before)
        shown = self.position_shown(stem)
        self.shot("31-mark-typed-dialog", dialog)
        self.close(dialog, stem)
        self.p.wait_idle()
        leg, results = self.shown_track()[1], self.results_shown()
        self.shot("31-mark-typed-closed")
        print("routed %r %r; mark 12 typed to %r (said %r); after the Close: %r %r"
              % (leg_routed, routed, shown, said, leg, results))
        assert not said, "the typed mark is answered %r" % said
        assert routed.get(("Results", "Best Course")) != "not computed", "the leg was not routed"
        assert leg[("Track", "Distance")] != leg_routed[("Track", "Distance")], \
            "the leg measures %r still after the mark was moved" % leg[("Track", "Distance")]
        best = results.get(("Results", "Best Course"))
        assert best == "not computed", "the moved mark's leg shows the routed best course %r" % best

    def course_of_one_mark(self):
        """The waypoint course with both lines hidden and one waypoint: the dialog says it has no
        leg, and "Single leg" says so and leaves the routing icon red."""
        self.pick_course(WAYPOINTS)
        dialog, stem = self.course_dialog()
        self.empty_waypoints(dialog, stem)
        for line in ("CheckBox_HideStartingLine", "CheckBox_HideFinishingLine"):
            if self.values(stem, line).get("IsChecked") != "1":
                self.p.click_control(dialog, stem, line)
        mark = self.p.message_count(stem, "Edit_Message")
        self.p.click_control(dialog, stem, "Button_AddWaypoint")
        said_in_dialog = self.said_since(stem, mark)
        print("both lines hidden, one waypoint: %r" % said_in_dialog)
        self.shot("23-course-of-one-mark", dialog)
        self.close(dialog, stem)
        self.main_button("Expander_RunRouting", "Button_RoutingLeg")
        mark = self.p.message_count(MAIN, "Edit_Routing")
        self.p.click_control(self.window, MAIN, "Button_RoutingLeg", timeout=ROUTING_S)
        said = self.p.routing_said(MAIN, mark)
        shot = self.shot("23-course-of-one-mark-routed")
        warning = red_pixels(shot, *centre(self.p.layout(MAIN)["Image_Routing"]), around=ICON_AROUND)
        print("\"Single leg\" on the course of one mark: %r; %d red pixels in the routing icon"
              % (said, warning))
        assert NO_COURSE_LEG in said_in_dialog, "the dialog said %r of a course of one mark" % said_in_dialog
        assert said == NO_COURSE_LEG, "the routing of a course of one mark said %r" % said
        assert warning > 0, "the routing icon turned from red after routing a course of no leg"


# What a new item of a set needs before its set is stored: an area a diameter, a boundary a second
# corner apart from its first.
ITEM_SIZE = {"Course areas": ("Edit_ADiameter", "1000"), "Boundaries editor": ("Edit_P2LatDeg", "1")}


def give_item_a_size(program, dialog, stem, caption):
    """The shown item of the set dialog caption given the size its Save asks for (nothing for a
    dialog whose items have none)."""
    if caption in ITEM_SIZE:
        program.replace_text(dialog, stem, *ITEM_SIZE[caption])


def waypoints_stored(root):
    """The course type the chart's settings hold and the length of their waypoint list."""
    stored = sections(os.path.join(root, SETTINGS))
    return stored["COURSE"][0], len(stored[WAYPOINTS_SECTION][1])


def header_of(lines):
    """The line number of COURSE_NAME's section header among a course file's lines."""
    return next(i for i, line in enumerate(lines) if line.startswith("[%s_" % COURSE_NAME))


def mark_1_ashore(positions):
    """A course's positions line with mark "1" at ASHORE."""
    return positions[:MARK_1_POSITION.start] + ASHORE + positions[MARK_1_POSITION.stop:]


def moved(positions, shift):
    """A course's positions line with every position moved by shift, (longitude, latitude) in
    the millionths of a minute the file stores."""
    cell = POSITION_WIDTH // 2
    cells = [int(positions[i:i + cell]) for i in range(0, len(positions), cell)]
    return "".join("%12d" % (value + shift[n % 2]) for n, value in enumerate(cells))


def act(program, window, work, root):
    steps = CourseEdges(program, window, work, root)
    for step in xsession.interactions([steps.empty_distance, steps.leg_of_no_length, steps.leg_of_one_metre,
                                       steps.damaged_course,
                                       steps.empty_mark_cell, steps.mark_off_the_chart, steps.mark_ashore,
                                       steps.cloud_course_ashore, steps.course_moved_ashore,
                                       steps.one_line_file, steps.day_that_does_not_exist,
                                       steps.legs_past_the_course,
                                       steps.empty_start_line, steps.area_centre_past_limits,
                                       steps.waypoint_added_after_routing,
                                       steps.waypoint_added_closed_by_the_box, steps.waypoint_twice,
                                       steps.refusal_cleared_by_success, steps.refusal_kept_open_by_close,
                                       steps.distance_beside_old_results, steps.distance_closed_by_the_box,
                                       steps.angle_past_its_range,
                                       steps.area_to_the_date_line, steps.mark_on_the_start_line,
                                       steps.mark_ashore_stores_nothing, steps.latitude_past_its_range,
                                       steps.angle_of_360,
                                       steps.boundary_of_no_length, steps.area_of_no_diameter,
                                       steps.course_of_one_mark]):
        step()


def main(program, sample, work):
    xsession.run_on_sample(program, sample, work, lambda root: None,
                           lambda p, window, root: act(p, window, work, root))
    with open(os.path.join(work, "documents", "Gybeline", SETTINGS), "rb") as stored:
        settings = stored.read().decode("ascii")
    assert ASHORE not in settings, "the chart's settings keep the refused mark"
    # On the sample's course as it comes: the steps above changed it.
    print("interaction: typed_mark_resets_routing", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "typed-mark"), lambda root: None,
                           lambda p, window, root: CourseEdges(p, window, work, root).typed_mark_resets_routing())


if __name__ == "__main__":
    main(*sys.argv[1:4])
