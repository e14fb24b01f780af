"""After a restart the real Gybeline window (1440 x 900) shows the sources it applied at start.

The coach applies the sample's GRIB wind to boat 1 in its dialog, shows the wind strip and reads
the wind at a point of the chart in the wind panel's value label, then quits. Started again on
the same data folder, the window must show what it applies: the wind choice GRIB, the wind strip
titled after the GRIB file and drawn as before the quit (not the static wind's flat line), and
the same wind at the same point of the chart; a routing leaves the strip the GRIB wind's.

The strip panels' captions stand in their header lines, and the instrument panel's rows carry
their names and units; no text of the main window is cut or runs past its control (textfit.py).

Usage: GybelineRestartTest.py <gybeline program> <sample data root> <work folder>"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import textfit  # noqa: E402
import xsession  # noqa: E402
from GybelineWindowTest import expand  # noqa: E402
from xsession import JOB_S, MAIN, centre, differing_pixels, wait_for  # noqa: E402

GRIB = "Havnholm_20240615.grb"
TITLE = "GRIB file " + GRIB
STRIP_IMAGES = ("Image_StripWindSpeed", "Image_StripWindDir")
# The names and units of the instrument panels' seven rows, by the stem of their labels.
JUMBO_ROWS = {"SOW": "SOW kts", "HDG": "HDG deg", "TWA": "TWA deg", "AWA": "AWA deg",
              "HEEL": "HEEL deg", "RUD": "RUD deg", "BLP": "BMG m"}


class Restart(xsession.Session):
    def __init__(self, program, window, work, seen):
        super().__init__(program, window, work, "restart")
        self.seen = seen  # what the first run showed, for the second
        self.font = textfit.program_font()

    def text(self, control):
        return self.p.values(MAIN).get((control, "Text"))

    def apply_grib(self):
        dialog, stem = self.by_button("Expander_Wind", "SpeedButton_GRIBWind", "GRIB wind", "Button_Apply")
        self.p.click_row(dialog, stem, "ListBox_List", GRIB, timeout=JOB_S)
        self.p.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        self.p.close(dialog)

    def arrange(self):
        """The same panels open in both runs, so that the strips have the same places: the strip
        switches, the wind panel and the instrument panel (the strip switches' panel lies below
        the open wind and current panels otherwise)."""
        self.p.click_control(self.window, MAIN, "SpeedButton_CloseAll")
        expand(self.p, self.window, "Expander_StripCharts", "CheckBox_StripWind")
        expand(self.p, self.window, "Expander_Wind", "Label_Wind")
        expand(self.p, self.window, "Expander_Jumbos", "ComboBox_BoatLft")

    def show_wind_strip(self):
        self.p.click_control(self.window, MAIN, "CheckBox_StripWind", timeout=JOB_S)
        self.p.control(MAIN, STRIP_IMAGES[0])

    def wind_at_chart_point(self):
        """The wind panel's value label once the pointer rests at a point of the chart below
        the course (it is emptied when the pointer leaves the chart)."""
        left, top, right, bottom = self.p.control(MAIN, "Image_Map")[:4]
        self.p.move(self.window, (left + right) / 2, top + (bottom - top) * 0.75)
        return wait_for("the wind at the pointer", lambda: self.text("Label_Wind"), JOB_S, 0.05,
                        self.p.describe)

    def strips(self, name):
        """The screenshot, saved under name, and the wind strip's two images' places."""
        return self.shot(name), [self.p.control(MAIN, image) for image in STRIP_IMAGES]

    def check_caption(self):
        """The wind strip's caption is shown whole in its panel's header line."""
        values = self.p.values(MAIN)
        layout = self.p.layout(MAIN)
        assert ("Label_StripWind", "Clipped") not in values, values[("Label_StripWind", "Clipped")]
        label, header = layout["Label_StripWind"], layout["Expander_StripChartWind.Header"]
        assert header[1] <= label[1] and label[3] <= header[3], (label, header)

    def check_jumbos(self):
        for side in ("Lft", "Rgt"):
            for stem, name in JUMBO_ROWS.items():
                shown = self.text("Label_%sName%s" % (stem, side))
                assert shown == name, "the %s row of the %s panel is named %r" % (stem, side, shown)

    def check_texts(self, name):
        found = textfit.misfits(self.font, self.p.layout(MAIN), self.p.values(MAIN))
        assert not found, "%s: texts cut or too wide: %s" % (name, found)

    def first(self):
        self.apply_grib()
        self.arrange()
        self.show_wind_strip()
        wait_for("the GRIB wind's strip title", lambda: self.text("Label_StripWind") == TITLE, JOB_S, 0.05,
                 self.p.describe)
        self.check_caption()
        self.check_jumbos()
        self.check_texts("first run")
        self.seen["wind"] = self.wind_at_chart_point()
        self.seen["strips"] = self.strips("first")
        print("first run: wind %s at the chart point" % self.seen["wind"])

    def strip_differs(self, strips):
        """How many pixels of the wind strip differ from the first run's."""
        (before, places), (after, _) = self.seen["strips"], strips
        return sum(differing_pixels(before[2], after[2], place) for place in places)

    def second(self):
        self.arrange()
        values = self.p.values(MAIN)
        assert values.get(("RadioButton_GRIBWind", "IsChecked")) == "1", "the wind choice is not GRIB"
        assert self.text("Label_StripWind") == TITLE, "the wind strip is titled %r" % self.text("Label_StripWind")
        changed = self.strip_differs(self.strips("second"))
        print("restarted wind strip: %d pixels differ from the first run's" % changed)
        assert changed == 0, "the restarted wind strip differs from the GRIB wind's in %d pixels" % changed
        wind = self.wind_at_chart_point()
        assert wind == self.seen["wind"], "the wind at the chart point is %r, was %r" % (wind, self.seen["wind"])
        self.p.click(self.window, *centre(self.main_button("Expander_RunRouting", "Button_RoutingLeg")),
                     what="the routing of the shown leg", timeout=300)
        assert self.text("Label_StripWind") == TITLE, "after a routing the strip is %r" % self.text("Label_StripWind")
        changed = self.strip_differs(self.strips("routed"))
        assert changed == 0, "after a routing the wind strip differs in %d pixels" % changed
        self.check_caption()
        self.check_texts("second run")


def main(program, sample, work):
    xsession.require_tools()
    documents, layouts, _ = xsession.sample_documents(sample, work)
    seen = {}
    with xsession.XSession(1440, 900) as session:
        for step in (Restart.first, Restart.second):
            print("run:", step.__name__, flush=True)
            xsession.run_gybeline(session, program, documents, layouts, work,
                                  lambda runner, window: step(Restart(runner, window, work, seen)))


if __name__ == "__main__":
    main(*sys.argv[1:4])
