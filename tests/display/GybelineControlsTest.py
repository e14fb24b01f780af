"""The controls of the real gybeline program that take input of their own, used with pointer and
keys on a 1440 x 900 screen as a new user uses them, each effect read from what the program shows
(its values and layout files, its screenshots): the tab headers of the dialogs with tab controls
(course areas, boundaries, wind patterns) choose their tab and the dialog shows that tab's item; a
double click on a chart in the Maps list loads it (the sample's chart copied under a second name);
a time typed into the main window's time field applies by Return; Escape and the window's close
box close a dialog as its Close button does (asking first, or putting back a time not applied) and
the keys typed at once reach the main window; with one menu open a click on another menu's title
opens that one and Escape closes it; the pointer
resting on the polars' ">>" button shows its hint, before anything is pressed; and a wind pattern
of 300 events keeps its event's fields and buttons inside the editor, its header rows scrolling
within a few rows: Add gives the 301st event, Copy a 302nd and Delete takes that away, each event
chosen shown by its header, and Save stores the 301.

Usage: GybelineControlsTest.py <gybeline program> <sample data root> <work folder>"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN, centre, read_values, wait_for  # noqa: E402

# The sample's one chart, and the name it is copied under so that the Maps list has two.
CHART, SECOND_CHART = "Havnholm", "Skerrow"
# The hint of the polars' copy button, and the colour a hint's tip is drawn in (RGB).
COPY_HINT = "Copy polars to all boats"
HINT_RGB = (0xFF, 0xFF, 0xE1)
# A wind pattern of many events, one section of ten lines each, its linear speed steps varied; a
# new event as Add makes it (begin after the start at 00:00:00, local begin 12:00:00, no duration,
# linear, every step on its "0").
LONG_PATTERN, LONG_EVENTS = "LONG", 300
LONG_FILE = os.path.join("Wind", LONG_PATTERN + "00000000000.wtp")
# A start time typed into the date and time dialog and not applied.
UNAPPLIED_TIME = "03:00"
EVENT = "-1\n12:00:00\n00:00:00\n00:10:00\n0\n00:00:00\n%d\n14\n0\n0\n"
NEW_EVENT = "-1\n12:00:00\n00:00:00\n00:00:00\n0\n00:00:00\n10\n14\n0\n0\n"
# What the user edits an event with, and its item buttons: each must lie inside the editor, and
# Copy, in the row below them, where a click reaches it.
EVENT_CONTROLS = ("RadioButton_BeginLocalTime", "TimeEdit_BeginLocalTime", "TimeEdit_Length",
                  "ComboBox_SpeedPer", "TimeEdit_Period", "ComboBox_SpeedLin", "ComboBox_AngleLin",
                  "Button_AAdd", "Button_ADelete", "TabControl_AData")
REACHED_CONTROLS = ("Button_ACopy",)

def long_pattern_text(events):
    return "".join("[E-%d]\n" % (n + 1) + EVENT % (n % 21) for n in range(events))


class Controls(xsession.Session):
    """The running program and the steps of the table below."""

    def __init__(self, program, window, work, root):
        super().__init__(program, window, work, "controls")
        self.root = root
        program.control(MAIN, "Button_RoutingAll")  # the start-up is over

    def switch_tabs(self, window, stem, tabs, shown):
        """Clicks each header of the tab control, the tabs given by their texts (or by their
        indexes where texts repeat), the last and the first again; after each click the values
        show its TabIndex and shown(values) the edited item of that tab."""
        for index in list(range(len(tabs))) + [len(tabs) - 1, 0]:
            self.p.click_tab(window, stem, "TabControl_AData", tabs[index])
            values = self.p.values(stem)
            assert values[("TabControl_AData", "TabIndex")] == str(index), \
                "the click on header %d left tab %s chosen" % (index, values[("TabControl_AData", "TabIndex")])
            shown(index, values)

    def close_unsaved(self, window, stem):
        """Escape presses the dialog's Close, which asks "Save before close?"; Escape answers
        that box No, and the dialog closes."""
        self.p.keys(window, "Escape")
        box = self.p.window("Confirm")
        self.p.control("Form_MessageBox", "Button_No")
        self.p.keys(box, "Escape")
        wait_for("the dialog to close", lambda: self.p.session.window_gone(window), 30, 0.05)

    # ------------------------------------------------------------------------------------------
    # The steps

    def course_area_tabs(self):
        window, stem = self.by_button("Expander_Course", "SpeedButton_CourseAreas", "Course areas",
                                      "TabControl_AData")
        for _ in range(2):
            self.p.click_control(window, stem, "Button_AAdd")
        self.p.replace_text(window, stem, "Edit_AName", "WEST")
        self.switch_tabs(window, stem, [0, 1, 2], lambda i, v: self.expect(
            v[("Edit_AName", "Text")] == ("WEST" if i == 2 else "no name"), "the area of tab %d shows %r"
            % (i, v[("Edit_AName", "Text")])))
        # The name typed was taken when the first header was pressed.
        assert self.p.values(stem)[("TabControl_AData", "Tabs")] == "no name\nno name\nWEST"
        self.shot("course-areas", window)
        self.close_unsaved(window, stem)

    def boundary_tabs(self):
        window, stem = self.by_button("Expander_Course", "SpeedButton_Boundaries", "Boundaries editor",
                                      "TabControl_AData")
        for _ in range(2):
            self.p.click_control(window, stem, "Button_AAdd")
        self.p.replace_text(window, stem, "Edit_P1LatDeg", "55")
        assert self.p.values(stem)[("TabControl_AData", "Tabs")] == "B-1\nB-2\nB-3"
        self.switch_tabs(window, stem, ["B-1", "B-2", "B-3"], lambda i, v: self.expect(
            v[("Edit_P1LatDeg", "Text")] == ("55" if i == 2 else "0"), "boundary %d shows the corner latitude %r"
            % (i, v[("Edit_P1LatDeg", "Text")])))
        self.shot("boundaries", window)
        self.close_unsaved(window, stem)

    def wind_pattern_tabs(self):
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindPatternsTime", "Wind patterns editor",
                                    "TabControl_AData")
        for _ in range(2):
            self.p.click_control(window, stem, "Button_AAdd")
        # The third event gets a linear speed change of +2 kts, picked from its list.
        self.p.click_control(window, stem, "ComboBox_SpeedLin")
        self.p.click_control(window, stem, "ComboBox_SpeedLin.12")
        assert self.p.values(stem)[("TabControl_AData", "Tabs")] == "E-1\nE-2\nE-3"
        self.switch_tabs(window, stem, ["E-1", "E-2", "E-3"], lambda i, v: self.expect(
            v[("ComboBox_SpeedLin", "Text")] == ("+2" if i == 2 else "0"), "event %d shows the speed change %r"
            % (i, v[("ComboBox_SpeedLin", "Text")])))
        self.shot("wind-patterns", window)
        self.close_unsaved(window, stem)

    def inside(self, window, stem, names, whole=True):
        """Each of the controls names lies whole inside window, uncut by the controls holding it;
        with whole False, its centre (where a click lands) shows."""
        _, _, width, height = self.p.session.geometry(window)
        values = self.p.values(stem)
        for name in names:
            place = self.p.control(stem, name)[:4]
            clipped = values.get((name, "Clipped"))
            shown = tuple(float(v) for v in clipped.split()) if clipped else place
            shown = (max(shown[0], 0), max(shown[1], 0), min(shown[2], width), min(shown[3], height))
            x, y = centre(place)
            if whole:
                assert shown == place, "%s lies at %s, shown only at %s in the %dx%d editor" \
                    % (name, place, shown, width, height)
            else:
                assert shown[0] <= x <= shown[2] and shown[1] <= y <= shown[3], \
                    "%s at %s is out of reach: shown at %s" % (name, place, shown)

    def stored_events(self, events):
        """The long pattern's file once it holds events events; None before."""
        with open(os.path.join(self.root, LONG_FILE), encoding="utf-8", newline="") as f:
            text = f.read()
        return text if text.count("[E-") == events else None

    def item_button(self, window, stem, button, count, chosen):
        """Presses the editor's item button: the pattern then has count events, the tab of event
        chosen (counted from 0) is chosen, its header shows in the strip, and the fields and
        buttons stay in reach."""
        self.p.click_control(window, stem, button)
        values = self.values(stem, "TabControl_AData")
        tabs = values["Tabs"].split("\n")
        assert len(tabs) == count and tabs[-1] == "E-%d" % count, "after %s the tabs end %r" % (button, tabs[-3:])
        assert values["TabIndex"] == str(chosen), "after %s tab %s is chosen" % (button, values["TabIndex"])
        strip = self.p.control(stem, "TabControl_AData")
        header = self.p.part(stem, "TabControl_AData", chosen)
        assert strip[0] <= header[0] and header[2] <= strip[2] and strip[1] <= header[1] \
            and header[3] <= strip[3], "after %s the chosen header %s lies outside its strip %s" \
            % (button, header, strip)
        self.inside(window, stem, EVENT_CONTROLS)
        self.inside(window, stem, REACHED_CONTROLS, whole=False)

    def many_pattern_events(self):
        """The pattern of 300 events: its fields and buttons in reach; Add appends a 301st event,
        Copy a copy of it, Delete takes the copy away again, each showing the event it chooses;
        Save stores the 301 events."""
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindPatternsTime", "Wind patterns editor",
                                    "ListBox_List")
        self.p.click_row(window, stem, "ListBox_List", LONG_PATTERN, timeout=JOB_S)
        tabs = self.values(stem, "TabControl_AData")["Tabs"].split("\n")
        assert len(tabs) == LONG_EVENTS, "the pattern shows %d tabs" % len(tabs)
        self.shot("pattern-300", window)
        self.inside(window, stem, EVENT_CONTROLS)
        self.inside(window, stem, REACHED_CONTROLS, whole=False)
        self.item_button(window, stem, "Button_AAdd", LONG_EVENTS + 1, LONG_EVENTS)
        assert self.p.values(stem)[("ComboBox_SpeedLin", "Text")] == "0"
        self.shot("pattern-301", window)
        self.item_button(window, stem, "Button_ACopy", LONG_EVENTS + 2, LONG_EVENTS + 1)
        self.item_button(window, stem, "Button_ADelete", LONG_EVENTS + 1, LONG_EVENTS)
        self.p.click_control(window, stem, "Button_Save")
        stored = wait_for("the pattern saved with its new event", lambda: self.stored_events(LONG_EVENTS + 1),
                          JOB_S, 0.05)
        expected = long_pattern_text(LONG_EVENTS) + "[E-%d]\n" % (LONG_EVENTS + 1) + NEW_EVENT
        assert stored == expected, "the stored pattern ends %r" % stored[-200:]
        self.close(window, stem)

    def pattern_closed_by_the_box(self):
        """The long pattern given one more event, its editor closed by the window's close box: it
        asks "Save before close?" as its Close button does, and Yes stores the new event (the
        close box closed it without a word, the event lost)."""
        window, stem = self.by_menu("MenuItem_Wind", "MenuItem_WindPatternsTime", "Wind patterns editor",
                                    "ListBox_List")
        self.p.click_row(window, stem, "ListBox_List", LONG_PATTERN, timeout=JOB_S)
        self.item_button(window, stem, "Button_AAdd", LONG_EVENTS + 2, LONG_EVENTS + 1)
        self.p.act(lambda: self.p.session.close(window), "the editor's close box", events=1)
        box = self.p.window("Confirm")
        self.shot("pattern-close-box-asks", box)
        self.p.click_control(box, "Form_MessageBox", "Button_Yes")
        stored = wait_for("the pattern saved with its second new event",
                          lambda: self.stored_events(LONG_EVENTS + 2), JOB_S, 0.05)
        assert stored.endswith(("[E-%d]\n" + NEW_EVENT) % (LONG_EVENTS + 2)), \
            "the stored pattern ends %r" % stored[-200:]
        wait_for("the editor to close", lambda: self.p.session.window_gone(window), 30, 0.05)

    def time_closed_by_the_box(self):
        """A start time typed into "Start date and time" and not applied, the dialog closed by
        its close box: the time typed is discarded, as Close discards it (it stayed the shown
        time, not applied, and the dialog opened again with it)."""
        window, stem = self.by_menu("MenuItem_DateTime", "MenuItem_StartTime", "Start date and time",
                                    "TimeEdit_TimeLocal")
        shown = self.p.values(stem)[("TimeEdit_TimeLocal", "Text")]
        self.p.click_control(window, stem, "TimeEdit_TimeLocal.h")
        self.p.type_text(window, UNAPPLIED_TIME.replace(":", ""))
        typed = self.p.values(stem)[("TimeEdit_TimeLocal", "Text")]
        assert typed == UNAPPLIED_TIME, "the dialog's time shows %r after typing" % typed
        self.p.close(window)
        window, stem = self.by_menu("MenuItem_DateTime", "MenuItem_StartTime", "Start date and time",
                                    "TimeEdit_TimeLocal")
        again = self.p.values(stem)[("TimeEdit_TimeLocal", "Text")]
        self.shot("time-close-box-reopened", window)
        assert again == shown, "closed by its close box at %s, the dialog opens again at %s, not %s" \
            % (typed, again, shown)
        self.close(window, stem)
        self.expect_time(shown)

    def chart_by_double_click(self):
        window, stem = self.by_menu("MenuItem_Locations", "MenuItem_Maps", "Maps", "ListBox_List")
        assert self.p.values(MAIN)[("Expander_Map", "Text")].startswith(CHART + " - ")
        assert self.p.values(stem)[("ListBox_List", "Items")] == "%s.map\n%s.map" % (CHART, SECOND_CHART)
        self.p.click_row(window, stem, "ListBox_List", SECOND_CHART + ".map", repeat=2)
        assert self.p.values(stem)[("Edit_Load", "Text")] == SECOND_CHART + ".map"
        title = self.p.values(MAIN)[("Expander_Map", "Text")]
        assert title.startswith(SECOND_CHART + " - "), "after the double click the chart is %r" % title
        self.shot("chart-loaded")
        self.p.keys(window, "Escape")
        wait_for("the Maps dialog to close", lambda: self.p.session.window_gone(window), 30, 0.05)

    def click_hours(self):
        """A click on the hours of the main window's time field."""
        self.p.click_control(self.window, MAIN, "TimeEdit_TimeLocal.h")

    def expect_time(self, time):
        values = self.p.values(MAIN)
        assert values[("TimeEdit_TimeLocal", "Text")] == time, values[("TimeEdit_TimeLocal", "Text")]
        title = values[("Expander_Map", "Text")]
        assert "Local time %s:00" % time in title, "the chart's title %r is not at %s" % (title, time)

    def time_by_return(self):
        self.click_hours()
        self.p.type_text(self.window, "1130")
        self.p.keys(self.window, "Return")
        self.expect_time("11:30")

    def keys_after_escape(self):
        """The time field focused, a dialog opened from the menu and closed by Escape: the keys
        typed next, without a click, reach the main window's time field."""
        self.click_hours()
        window, _ = self.by_menu("MenuItem_Locations", "MenuItem_Maps", "Maps", "ListBox_List")
        self.p.keys(window, "Escape")
        wait_for("the Maps dialog to close", lambda: self.p.session.window_gone(window), 30, 0.05)
        session = self.p.session
        self.p.act(lambda: session.xdotool("type", "--delay", 40, "0945"), "typing without a click",
                         events=4)
        self.p.act(lambda: session.xdotool("key", "Return"), "Return without a click", events=1)
        self.expect_time("09:45")

    def menu_switch(self):
        wind = self.p.control(MAIN, "MenuItem_Wind")
        self.p.click(self.window, *centre(wind), what="a click on Wind")
        self.p.control(MAIN, "MenuItem_WindDataManagement")
        self.shot("menu-wind")
        self.p.click_control(self.window, MAIN, "MenuItem_Tracks")
        layout = self.p.layout(MAIN)
        assert "MenuItem_TrackDataManagement" in layout and "MenuItem_WindDataManagement" not in layout, \
            "the click on Tracks did not open its menu: %s" % sorted(n for n in layout if n.startswith("MenuItem"))
        self.shot("menu-tracks")
        self.p.keys(self.window, "Escape")
        assert "MenuItem_TrackDataManagement" not in self.p.layout(MAIN), "Escape left the menu open"

    def copy_hint(self):
        button = self.main_button("Expander_Boat", "SpeedButton_CopyPolarsORC")
        polars = sorted(os.listdir(os.path.join(self.root, "Polars")))
        point = centre(button)
        self.p.move(self.window, *point)
        path = os.path.join(self.p.layouts, MAIN + ".values")
        # The hint shows after a pause on the program's own clock, which no idle answer counts.
        wait_for("the hint of the copy button", lambda: read_values(path).get(("Hint", "Text")) == COPY_HINT,
                 10, 0.05, lambda: read_values(path).get(("Hint", "Text")))
        tip = self.p.control(MAIN, "Hint")
        assert tip[0] >= point[0] - 1 and point[1] < tip[1] < point[1] + 40, "the hint %s is not by the pointer %s" \
            % (tip, point)
        shot = self.shot("hint")
        rows = shot[2]
        tinted = sum(1 for y in range(int(tip[1]) + 2, int(tip[3]) - 2)
                     for x in range(int(tip[0]) + 2, int(tip[2]) - 2)
                     if tuple(rows[y][3 * x:3 * x + 3]) == HINT_RGB)
        assert tinted > (tip[2] - tip[0]) * (tip[3] - tip[1]) / 3, "the hint's tip is not drawn (%d pixels)" % tinted
        assert sorted(os.listdir(os.path.join(self.root, "Polars"))) == polars
        chart = self.p.control(MAIN, "Image_Map")
        self.p.move(self.window, *centre(chart))
        assert ("Hint", "Text") not in self.p.values(MAIN), "the hint stays after the pointer left"

    @staticmethod
    def expect(condition, message):
        assert condition, message


# What the user does and checks, in order.
STEPS = [
    ("the course areas' tabs", Controls.course_area_tabs),
    ("the boundaries' tabs", Controls.boundary_tabs),
    ("the wind pattern events' tabs", Controls.wind_pattern_tabs),
    ("a wind pattern of 300 events", Controls.many_pattern_events),
    ("a pattern's editor closed by its close box", Controls.pattern_closed_by_the_box),
    ("a time not applied, its dialog closed by the close box", Controls.time_closed_by_the_box),
    ("a chart loaded by a double click", Controls.chart_by_double_click),
    ("a typed time applied by Return", Controls.time_by_return),
    ("keys after a dialog closed by Escape", Controls.keys_after_escape),
    ("another menu opened from an open one", Controls.menu_switch),
    ("the hint of the polars' copy button", Controls.copy_hint),
]


def add_files(root):
    """The second chart, and the long wind pattern."""
    maps = os.path.join(root, "Maps")
    shutil.copy(os.path.join(maps, CHART + ".map"), os.path.join(maps, SECOND_CHART + ".map"))
    os.makedirs(os.path.join(root, "Wind"), exist_ok=True)
    with open(os.path.join(root, LONG_FILE), "w", newline="") as f:
        f.write(long_pattern_text(LONG_EVENTS))


def main(program, sample, work):
    xsession.run_on_sample(program, sample, work, add_files,
                           lambda runner, window, root: steps(Controls(runner, window, work, root)))
    print("all steps done")


def steps(controls):
    for what, step in STEPS:
        print("step:", what, flush=True)
        step(controls)


if __name__ == "__main__":
    main(*sys.argv[1:4])
