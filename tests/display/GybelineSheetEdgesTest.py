"""The printed routing sheet at the edges of its data, on the real Gybeline window (1440 x 900).

Started on the sample at ten past midnight local time (16 June 2024, 22:10 GMT the day before),
the print manager prints all legs at the shown date and time: each sheet's tide lines are the
high and low waters of the day its start reads (they were those of 15 June, the list's second
day, beside a start of 16.06.2024).

Started on the sample on the first day of its first tide table (1 January 2023; there is no
table of 2022), the sheet of the single leg prints that day's tides (it printed those of
2 January, the list's second day, as no day before the first stands in the list), then
"Havnholm_2022.tid is missing": its first local hour is a GMT day of 2022.

Started on the sample at 23:30 local time of 31 December 2025, the last day of the last table
(there is no table of 2026), the chart's title shows no time to high water, as the tide after the
shown time is one of 2026: it names the missing table of 2026 alone, and so does each sheet's
start line, without a "Time" caption before it (neither named the table's end).

Started on the sample with its tide table of 2024 damaged (its year no number), the sheet names the
refusal beside its start as the chart's title does (it printed nothing of the tides, without a
word why).

Started on the sample on 15 June 2025 with the line ends taken out of its tide table of 2025, the
sheet prints the long refusal beside its start in the sheet's own size, broken into lines that
end within the chart's right edge, and the rows below it moved down, clear of it (it was set
smaller to end there, its glyphs a third of the label's height beside it).

Started on the sample with its GRIB wind renamed to a name of 146 letters, applied and printed,
the sheet gives the file's whole name beside the wind, broken into lines in the sheet's own size
that end within the chart's right edge (it was cut at the paper's edge after 30 letters, then set
smaller to end there, 3.4 pt high beside the 15.6 pt label). Renamed to 195 letters, the name is
set smaller, all its lines alike, just enough that no text of the sheet reaches into the chart
(broken in the sheet's size, it pushed the third tide line across the chart's top).

Started on the sample at 23:55 local time of 31 December 2025, all legs printed: the sheet of the
leg that starts on 1 January 2026 prints that day's tide lines and then, once, why there are no
more, in the words of the chart's title once the shown time is in 2026: "Havnholm_2026.tid is
missing" (it said "incomplete" alone).

Started on the sample with its GRIB wind applied (its last field 20:00 local time) and shown at
19:50, "Single leg" says "No wind boat 1: Localtime to 15.06.2024 20:00" (it said "No wind boat 1"
alone); the sheet of the single leg prints the time it starts at, "Start Time 15.06.2024
19:50:00", the wind "not computed", and under the wind "No wind" with where the forecast ends, in
the words of the GRIB dialog's preview: "Localtime to 15.06.2024 20:00" (it never said why). A
time series from 18:00 to 21:00 prints a sheet an hour, each with the time it was printed for:
those at and past 20:00 read "Start Time 15.06.2024 20:00:00" and "21:00:00" with the same wind
and reason (both read "Start Time not computed", alike but for the tide).

A time series from 23:00 to 01:00 prints nothing, and the print manager, still open, says so:
"Nothing printed: the end time lies before the start time" (the words were cleared at once with
the notice that stood in its message line: nothing was said).

Started on the sample with measured currents, the settings' speeds of currents in m/sec and their
directions "deg from", the sample's GRIB wind and the measured-currents field applied and "Single
leg" routed at 12:02: the sheet prints the current at the leg's centre as the results panel's
"Center" reads, "Currents Sim (C) 0.27 m/sec 276 deg" (the direction was the one it flows to,
96 deg, beside the speed in m/sec).

Started on the sample with its GRIB wind applied and a GRIB current of one field, at 08:00 local
time, applied, "Single leg" at 17:00 says "No current boat 1: Localtime to 15.06.2024 08:00"; the
sheet of the single leg prints "No current" with that end under the current, and the forecast's wind
at the leg's start beside "Wind GRIB (C)", as the sheet of a refused polar does (it read "not
computed", the forecast having wind at 17:00).

Started on the sample, boat 1 in a static wind of 30 kts, past its ORC polar's last data column (20
kts), the sheet of the single leg says under "Polars": "Wind past polar boat 1: range 6 to 20 kts",
as the window's routing line does, beside the 20 kts column's "Beat speed" (it printed that
column's figures beside "True Wind (C) 30.0 kts" without a word). In 15 kts it says nothing there.

The trapezoid's sheets of all legs: a reach shows neither losses row nor the topmark approach, a
run its losses but no topmark approach (each printed them "not computed").

A sheet printed into a file, then the print box's file emptied and printed again: the print
manager stays open and names the default it printed into, the file printed last (it closed
without a word, the file written over).

Every expected text is worked out here from the tide table, polar and GRIB files, the current's
from the results panel.

Usage: GybelineSheetEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import html as html_module
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN, save, wait_for  # noqa: E402

import GybelineCurrentEdgesTest as currents  # noqa: E402
from GybelineBadInputTest import nmea  # noqa: E402
from GybelineResultsTest import rows_of  # noqa: E402
from GybelineTideEdgesTest import SHOWN_2025, day_tides, missing, set_date, take_out_line_ends  # noqa: E402
from GybelineJourneyTest import GRIB_CURRENT, write_grib_current  # noqa: E402
from GybelineRoutingEdgesTest import last_field  # noqa: E402
from GybelineWindowTest import ROUTING_S, apply_static_wind, expand, type_start_time  # noqa: E402

# The sample chart lies in Central European Time: GMT + 2 hours in summer, + 1 in winter.
SUMMER_HOURS, WINTER_HOURS = 2, 1
AFTER_MIDNIGHT = datetime.datetime(2024, 6, 15, 22, 10)  # GMT: 00:10 local on 16 June
FIRST_TABLE_DAY = datetime.datetime(2023, 1, 1, 9, 0)  # GMT: 10:00 local
YEAR_END = datetime.datetime(2025, 12, 31, 22, 30)  # GMT: 23:30 local, the last table's last day
YEAR_END_LATE = datetime.datetime(2025, 12, 31, 22, 55)  # GMT: 23:55 local, leg 2 starts in 2026
NEW_YEAR = datetime.date(2026, 1, 1)
FORECAST_END_START = "1950"  # local time, ten minutes before the sample's GRIB wind's last field
FORECAST_END_SERIES = ("1800", "2100")  # local times, an hour apart, across that last field
ACROSS_MIDNIGHT = ("2300", "0100")  # a time series's start and end, local "hhmm"
NOTHING_PRINTED = "Nothing printed: the end time lies before the start time"
# The sample's GRIB wind under a name longer than the sheet's right-hand column is wide.
GRIB_WIND = os.path.join("GRIBWind", "Havnholm_20240615.grb")
LONG_GRIB = ("Havnholm_20240615_" + "x" * 40
             + "_ecmwf_hres_0p1deg_run00z_extended_range_with_a_very_long_suffix_v2_final.grb")
# Broken in the sheet's size, a name this long would push the tide lines into the chart.
LONGER_GRIB = LONG_GRIB[:-len(".grb")] + "_" + "y" * 59 + ".grb"
DAMAGED_TABLE = os.path.join("Tides", "Havnholm_2024.tid")  # the sample's shown year
TIDE_MARKS = {1: "L", 2: "H"}
TIDE_LINES = 4  # a day's tide lines on the sheet, at most
CURRENT_START = "1202"  # local time, within the measured currents' field and the GRIB wind
CURRENT_LABEL = "Currents Sim (C)"  # the sheet's label of the measured currents' field


def local_day_tides(root, day, hours):
    """The sheet's tide lines of the local day, "L 03:21 0.3m", from the tide tables: the
    tides of the GMT days around it that fall on it in local time, then the missing table's name
    when a GMT day without a table covers some of its hours."""
    lines = []
    gap = []
    for offset in (-1, 0, 1):
        gmt_day = day + datetime.timedelta(days=offset)
        try:
            tides = day_tides(root, gmt_day)
        except FileNotFoundError:
            starts = datetime.datetime.combine(gmt_day, datetime.time()) + datetime.timedelta(hours=hours)
            if starts.date() <= day <= (starts + datetime.timedelta(days=1, microseconds=-1)).date():
                gap = [missing(gmt_day.year)]
            continue
        for kind, at, metres in tides:
            local = at + datetime.timedelta(hours=hours)
            if local.date() == day:
                lines.append("%s %s %.1fm" % (TIDE_MARKS[kind], local.strftime("%H:%M"), metres))
    return (lines + gap)[:TIDE_LINES]


def print_sheets(program, window, work, name, legs, series=None):
    """The print manager, its date and time copied from the shown ones and legs chosen, prints
    into a PDF; gives the text of each sheet. With series, the local times "hhmm" it starts and
    ends at, the manager prints that time series on the shown date."""
    program.open_menu(window, MAIN, "MenuItem_Printing", "MenuItem_PrintManager")
    manager = program.window("Print manager")
    stem = program.find_layout("Print manager", "CornerButton_Print")
    for button in ("SpeedButton_CopyDate", "SpeedButton_CopySingleTime", legs):
        program.click_control(manager, stem, button)
    if series:
        program.click_control(manager, stem, "RadioButton_TimeSeries")
        for edit, time in zip(("TimeEdit_TimeSeriesFrom", "TimeEdit_TimeSeriesTo"), series):
            program.click_control(manager, stem, edit + ".h")
            program.type_text(manager, time)
            shown = program.values(stem)[(edit, "Text")]
            assert shown == "%s:%s" % (time[:2], time[2:]), "%s shows %r" % (edit, shown)
    save(program.shot(manager), os.path.join(work, "sheet-edges-%s-manager.png" % name))
    program.click_control(manager, stem, "CornerButton_Print")
    box = program.window("Print$")
    pdf = os.path.join(work, "sheet-edges-%s.pdf" % name)
    program.replace_text(box, "Form_Print", "Edit_File", pdf)
    program.click_control(box, "Form_Print", "Button_Print", timeout=ROUTING_S)
    wait_for("the print manager to close after printing", lambda: program.session.window_gone(manager),
             xsession.IDLE_S, 0.05, program.describe)
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                          timeout=60).stdout
    open(os.path.join(work, "sheet-edges-%s.txt" % name), "w").write(text)
    return [page for page in text.split("\f") if "Start Time" in page]


def sheet_day(page):
    found = re.search(r"^\s*Start Time\s+(\d\d\.\d\d\.\d{4})\s", page, re.M)
    assert found, "the sheet's start reads no date: %r" % page
    return datetime.datetime.strptime(found[1], "%d.%m.%Y").date()


def sheet_tides(page):
    """The tide lines below "Tides <chart>", blanks made single."""
    lines = page.splitlines()
    at = next((i for i, line in enumerate(lines) if line.strip() == "Tides Havnholm"), None)
    assert at is not None, "the sheet prints no tides: %r" % page
    return [" ".join(line.split()[-3:]) for line in lines[at + 1:at + 1 + TIDE_LINES] if line.strip()]


def check_tides_of_start_day(pages, root, hours, count):
    assert len(pages) == count, "%d sheets printed, not %d" % (len(pages), count)
    for number, page in enumerate(pages, 1):
        day = sheet_day(page)
        expected = local_day_tides(root, day, hours)
        printed = sheet_tides(page)
        print("sheet %d of %s: %s" % (number, day, printed))
        assert printed == expected, "sheet %d starting on %s prints the tides %s, not those of its day %s" % (
            number, day, printed, expected)


def after_midnight(program, window, work, root):
    pages = print_sheets(program, window, work, "after-midnight", "RadioButton_PrintAllLegs")
    assert sheet_day(pages[0]) == datetime.date(2024, 6, 16), "the first sheet starts on %s" % sheet_day(pages[0])
    check_tides_of_start_day(pages, root, SUMMER_HOURS, 2)


def first_table_day(program, window, work, root):
    pages = print_sheets(program, window, work, "first-table-day", "RadioButton_PrintSingleLeg")
    assert sheet_day(pages[0]) == FIRST_TABLE_DAY.date(), "the sheet starts on %s" % sheet_day(pages[0])
    check_tides_of_start_day(pages, root, WINTER_HOURS, 1)


def year_end(program, window, work, _root):
    local = YEAR_END + datetime.timedelta(hours=WINTER_HOURS)
    missing = "Havnholm_%d.tid is missing" % (local.year + 1)
    title = program.values(MAIN)[("Expander_Map", "Text")]
    assert title == "Havnholm - %s - Local time %s - %s" % (local.strftime("%d.%m.%Y"), local.strftime("%H:%M:%S"),
                                                            missing), "the title shows %r" % title
    pages = print_sheets(program, window, work, "year-end", "RadioButton_PrintAllLegs")
    assert len(pages) == 2, "%d sheets printed, not 2" % len(pages)
    for number, page in enumerate(pages, 1):
        line = " ".join(next(line for line in page.splitlines() if line.strip().startswith("Start Time")).split())
        print("sheet %d: %s" % (number, line))
        assert re.fullmatch(r"Start Time \d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d " + re.escape(missing), line), \
            "sheet %d's start line reads %r" % (number, line)


def missing_table(program, window, work, root):
    pages = print_sheets(program, window, work, "missing-table", "RadioButton_PrintAllLegs")
    new_year = [page for page in pages if sheet_day(page) == NEW_YEAR]
    assert new_year, "no sheet starts on %s: %s" % (NEW_YEAR, [sheet_day(page) for page in pages])
    printed = sheet_tides(new_year[0])
    # The shown time moved into 2026: the chart's title says why it gives no tides.
    for _ in range(2):
        program.click_control(window, MAIN, "Button_P30", timeout=JOB_S)
    save(program.shot(window), os.path.join(work, "sheet-edges-missing-table-title.png"))
    title = program.values(MAIN)[("Expander_Map", "Text")]
    print("the title in 2026:", title, "| the sheet's tides:", printed)
    reason = title.split(" - ")[-1]
    assert reason == "Havnholm_2026.tid is missing", "the title shows %r" % title
    expected = local_day_tides(root, NEW_YEAR, WINTER_HOURS)
    assert expected[-1:] == [reason], "the title's reason %r is not the day's missing table" % reason
    assert printed == expected, "the sheet of %s prints the tides %s, not %s" % (NEW_YEAR, printed, expected)


def sheet_rows(page):
    return [" ".join(line.split()) for line in page.splitlines()]


def check_no_wind(rows, expected, sheet):
    """The sheet's wind row reads "not computed" and the row under it says why: expected."""
    print("%s, its start and wind:" % sheet, [row for row in rows if row.startswith(("Start Time", "Wind", "No wind"))])
    wind = next((i for i, row in enumerate(rows) if row.startswith("Wind GRIB (C) not computed")), None)
    assert wind is not None, "%s prints no wind \"not computed\": %s" % (sheet, rows)
    assert rows[wind + 1] == expected, "under the wind %s prints %r, not %r" % (sheet, rows[wind + 1], expected)


def check_start(rows, start, sheet):
    """The sheet's start row gives the start as date and clock time, the print time where no
    routing gave one."""
    expected = "Start Time " + start.strftime("%d.%m.%Y %H:%M:%S")
    assert any(row.startswith(expected) for row in rows), "%s's start is not %r: %s" % (
        sheet, expected, [row for row in rows if row.startswith("Start Time")])


def apply_grib_wind(program, window, name):
    """The GRIB wind file name applied to boat 1 in the GRIB wind dialog, closed after."""
    program.click_control(window, MAIN, "SpeedButton_GRIBWind")
    dialog = program.window("GRIB wind")
    stem = program.find_layout("GRIB wind", "Button_Apply")
    program.click_row(dialog, stem, "ListBox_List", name)
    program.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
    program.close(dialog)


def forecast_end(program, window, work, root):
    apply_grib_wind(program, window, os.path.basename(GRIB_WIND))
    type_start_time(program, window, FORECAST_END_START)
    mark = program.message_count(MAIN, "Edit_Routing")
    program.click_control(window, MAIN, "Button_RoutingLeg", timeout=ROUTING_S)
    said = program.routing_said(MAIN, mark)
    save(program.shot(window), os.path.join(work, "sheet-edges-forecast-end-window.png"))
    end = last_field(root, GRIB_WIND) + datetime.timedelta(hours=SUMMER_HOURS)
    ends = "Localtime to %s" % end.strftime("%d.%m.%Y %H:%M")
    assert said == "No wind boat 1: " + ends, "\"Single leg\" at %s says %r" % (FORECAST_END_START, said)
    expected = "No wind " + ends
    rows = sheet_rows(print_sheets(program, window, work, "forecast-end", "RadioButton_PrintSingleLeg")[0])
    hour, minute = int(FORECAST_END_START[:2]), int(FORECAST_END_START[2:])
    check_start(rows, end.replace(hour=hour, minute=minute), "the sheet")
    check_no_wind(rows, expected, "the sheet")
    # A series: the sheets past the forecast's end are told apart by the time each was printed for.
    pages = print_sheets(program, window, work, "forecast-end-series", "RadioButton_PrintSingleLeg",
                         FORECAST_END_SERIES)
    first, last = (int(time[:2]) for time in FORECAST_END_SERIES)
    assert len(pages) == last - first + 1, "%d sheets printed from %s to %s" % (len(pages), *FORECAST_END_SERIES)
    for number, page in enumerate(pages, 1):
        start = end.replace(hour=first + number - 1, minute=0)
        rows = sheet_rows(page)
        check_start(rows, start, "sheet %d" % number)
        if start >= end:
            check_no_wind(rows, expected, "sheet %d" % number)


def series_across_midnight(program, window, work):
    """A time series from 23:00 to 01:00 printed: the print manager stays open and its message
    line says why nothing was printed (it said nothing: the words were cleared at once with the
    notice that stood there), and no file is written."""
    program.open_menu(window, MAIN, "MenuItem_Printing", "MenuItem_PrintManager")
    manager = program.window("Print manager")
    stem = program.find_layout("Print manager", "CornerButton_Print")
    program.click_control(manager, stem, "RadioButton_TimeSeries")
    for edit, time in zip(("TimeEdit_TimeSeriesFrom", "TimeEdit_TimeSeriesTo"), ACROSS_MIDNIGHT):
        program.click_control(manager, stem, edit + ".h")
        program.type_text(manager, time)
    mark = program.message_count(stem, "Edit_Message")
    program.click_control(manager, stem, "CornerButton_Print")
    box = program.window("Print$")
    pdf = os.path.join(work, "sheet-edges-across-midnight.pdf")
    program.replace_text(box, "Form_Print", "Edit_File", pdf)
    program.click_control(box, "Form_Print", "Button_Print", timeout=ROUTING_S)
    said = program.wait_message(stem, "Edit_Message", "why the series across midnight printed nothing",
                                NOTHING_PRINTED, mark)
    program.wait_idle()
    save(program.shot(manager), os.path.join(work, "sheet-edges-across-midnight-manager.png"))
    print("a series from %s to %s: %r" % (ACROSS_MIDNIGHT + (said,)))
    assert not program.session.window_gone(manager), "the print manager closed over no sheet"
    assert not os.path.exists(pdf), "a series across midnight wrote %s" % pdf
    program.close(manager)


def damage_table(root):
    open(os.path.join(root, DAMAGED_TABLE), "wb").write(b"\x03abc")


def refused_table(program, window, work, _root):
    title = program.values(MAIN)[("Expander_Map", "Text")]
    refusal = title.split(" - ")[-1]
    print("the title:", title)
    assert refusal.startswith(os.path.basename(DAMAGED_TABLE) + " is damaged"), "the title shows %r" % title
    pages = print_sheets(program, window, work, "refused-table", "RadioButton_PrintAllLegs")
    expected = refusal.split()
    for number in range(1, len(pages) + 1):
        words, width, _ = sheet_words(os.path.join(work, "sheet-edges-refused-table.pdf"), number)
        message = [w[4] for w in message_words(words, width, expected)]
        print("sheet %d beside its start: %s" % (number, " ".join(message)))
        assert message == expected, "sheet %d prints %r beside its start" % (number, " ".join(message))


# The sheet's right-hand column and the chart's right margin, in layout units of the page width.
PAGE_UNITS, RIGHT_COLUMN, CHART_MARGIN = 1900, 1142, 42
PAGE_UNITS_HIGH = 2770
CHART_ASPECT = 900 / 1200  # the printed chart's height to its width
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>')
PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)"')


def sheet_words(pdf, page=1):
    """[(x0, y0, x1, y1, text)] of the words of the page's sheet, and the page's width and height
    (points)."""
    html = subprocess.run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), pdf, "-"],
                          capture_output=True, text=True, timeout=60).stdout
    words = [tuple(float(v) for v in w[:4]) + (html_module.unescape(w[4]),) for w in WORD.findall(html)]
    page_size = PAGE.search(html)
    return words, float(page_size[1]), float(page_size[2])


def column_words(words, width, top):
    """The words of the sheet's right-hand column from the row of the word top down, line by line."""
    column = width * RIGHT_COLUMN / PAGE_UNITS
    return sorted((w for w in words if w[0] >= column - 1 and w[1] >= top[1] - 1),
                  key=lambda w: (round(w[1]), w[0]))


def message_words(words, width, expected):
    """The words of the sheet's right-hand column from the start's row down, line by line, as long
    as they continue the expected words."""
    start = next(w for w in words if w[4] == "Start")
    message = []
    for w in column_words(words, width, start):
        if len(message) == len(expected) or w[4] != expected[len(message)]:
            break
        message.append(w)
    return message


def long_refusal(program, window, work, _root):
    title = program.values(MAIN)[("Expander_Map", "Text")]
    refusal = title.split(" - ")[-1]
    print("the title:", title)
    assert " is damaged from " in refusal, "the title shows %r" % title
    print_sheets(program, window, work, "long-refusal", "RadioButton_PrintSingleLeg")
    words, width, _ = sheet_words(os.path.join(work, "sheet-edges-long-refusal.pdf"))
    edge = width * (PAGE_UNITS - CHART_MARGIN) / PAGE_UNITS
    label = next(w for w in words if w[4] == "Polars")
    expected = refusal.split()
    message = message_words(words, width, expected)
    print("the message's lines:", sorted({round(w[1], 1) for w in message}))
    assert [w[4] for w in message] == expected, "the sheet prints %r beside its start, not %r" % (
        " ".join(w[4] for w in message), " ".join(expected))
    height = label[3] - label[1]
    small = [w for w in message if w[3] - w[1] < 0.9 * height]
    assert not small, "the message's words %s are %.1f pt high, the label beside them %.1f pt" % (
        [w[4] for w in small], small[0][3] - small[0][1], height)
    past = [w[4] for w in message if w[2] > edge + 0.5]
    assert not past, "the message's words %s run past the chart's right edge" % past
    others = [w for w in words if w not in message]
    for w in message:
        into = [o[4] for o in others if o[0] < w[2] and w[0] < o[2] and o[1] < w[3] and w[1] < o[3]]
        assert not into, "the sheet prints %s into the message's word %r" % (into, w[4])


def rename_grib(root):
    shutil.copy(os.path.join(root, GRIB_WIND), os.path.join(root, "GRIBWind", LONGER_GRIB))
    shutil.move(os.path.join(root, GRIB_WIND), os.path.join(root, "GRIBWind", LONG_GRIB))


def print_grib_name(program, window, work, grib, name):
    """The sheet printed with the GRIB wind file grib applied: its words, the label "Wind"'s word,
    the name's pieces beside it and the page's width and height (points)."""
    apply_grib_wind(program, window, grib)
    print_sheets(program, window, work, name, "RadioButton_PrintSingleLeg")
    words, width, height = sheet_words(os.path.join(work, "sheet-edges-%s.pdf" % name))
    # The label's "Wind" is the one with "GRIB" after it on its row.
    label = next(w for w in words if w[4] == "Wind" and any(
        g[4] == "GRIB" and abs(g[1] - w[1]) < 1 and g[0] > w[2] for g in words))
    # The name's pieces: the right-hand column's lines from the label's row down, as long as they
    # continue the name.
    pieces, read = [], ""
    for w in column_words(words, width, label):
        if read == grib or not grib.startswith(read + w[4]):
            break
        pieces.append(w)
        read += w[4]
    print("the name's lines:", [(round(w[1], 1), round(w[3] - w[1], 1), w[4]) for w in pieces])
    assert read == grib, "the sheet prints %r beside the wind, not the file %s" % (read, grib)
    edge = width * (PAGE_UNITS - CHART_MARGIN) / PAGE_UNITS
    past = [w[4] for w in pieces if w[2] > edge + 0.5]
    assert not past, "the name's lines %s run past the chart's right edge" % past
    chart = width * (1 - 2 * CHART_MARGIN / PAGE_UNITS) * CHART_ASPECT
    top = height - chart - height * CHART_MARGIN / PAGE_UNITS_HIGH
    into = [(w[4], round(w[3], 1)) for w in words if w[3] > top]
    assert not into, "the sheet prints %s into the chart, whose frame begins at %.1f pt" % (into, top)
    return pieces, label


def long_file_name(program, window, work, _root):
    pieces, label = print_grib_name(program, window, work, LONG_GRIB, "long-file-name")
    height = label[3] - label[1]
    small = [w for w in pieces if w[3] - w[1] < 0.9 * height]
    assert not small, "the name's lines %s are %.1f pt high, the label beside them %.1f pt" % (
        [w[4] for w in small], small[0][3] - small[0][1], height)
    print_grib_name(program, window, work, LONGER_GRIB, "longer-file-name")


def current_in_user_units(program, window, work, root):
    """The sheet's current at the leg's centre reads as the results panel's "Center" does, in
    m/sec and "deg from"."""
    edges = currents.Edges(program, window, root, work)
    chosen = (edges.choose("ComboBox_Units", currents.SPEED_UNITS.index("m/sec")),
              edges.choose_directions(currents.DIRECTIONS_FROM))
    assert chosen == ("m/sec", "deg from"), "the settings chose %s" % (chosen,)
    apply_grib_wind(program, window, os.path.basename(GRIB_WIND))
    field, stem = edges.by_button("Expander_Current", "SpeedButton_SimulatorCurrent",
                                  "Measured currents field", "Button_Apply")
    program.click_control(field, stem, "Button_Apply", timeout=JOB_S)
    edges.close(field, stem)
    type_start_time(program, window, CURRENT_START)
    mark = program.message_count(MAIN, "Edit_Routing")
    program.click_control(window, MAIN, "Button_RoutingLeg", timeout=ROUTING_S)
    said = program.routing_said(MAIN, mark)
    assert said == "", "\"Single leg\" at %s says %r" % (CURRENT_START, said)
    center = " ".join(rows_of(program.values(MAIN), "ListView_Routing")[("Currents on track", "Center")].split())
    save(program.shot(window), os.path.join(work, "sheet-edges-current-units-window.png"))
    rows = sheet_rows(print_sheets(program, window, work, "current-units", "RadioButton_PrintSingleLeg")[0])
    printed = next((row for row in rows if row.startswith(CURRENT_LABEL)), None)
    print("the results panel's current at the centre: %r; the sheet: %r" % (center, printed))
    assert re.fullmatch(r"\d+\.\d\d m/sec \d+ deg", center), "the panel's current at the centre reads %r" % center
    assert printed == CURRENT_LABEL + " " + center, "the sheet prints %r beside the panel's %r" % (printed, center)


# Started on the sample with a coach boat's NMEA wind log of 12:00 to 13:00 local time imported and
# applied as the coach-boat wind field, "All legs" at 15:00 says "No wind boat 1"; the sheets of all
# legs printed at 15:00 refuse as the window does: the first prints the wind "not computed" and "No
# wind" under it, the second no start (they printed the log's last wind, 12 kts from 200, with a
# reach routed in it and its best time).
#
# Started on the sample with boat 1's polar file cut to three wind speeds, "All legs" at 14:00 in the
# GRIB wind says "Polars refused boat 1: Golden10000000001.ORC line 2"; each printed sheet gives those
# words under "Polars" (it said nothing), names no leg's kind (both legs read "Reach"), and the second
# sheet no start (it read 14:00, the first leg's); the first gives the forecast's wind at its start
# (it read "not computed").

SAMPLE_DAY = datetime.datetime(2024, 6, 15)
# A coach boat's wind log of the sample's day, 12:00 to 13:00 local time (GMT + 2 hours), every ten
# minutes 12 kts from 200 degrees; shown within it to apply the field, and routed and printed after it.
COACH_LOG = "sheet-edges-coach.nmea"
COACH_LOG_GMT = datetime.datetime(2024, 6, 15, 10, 0)
COACH_APPLIED, COACH_PAST = "1230", "1500"
# Boat 1's polar file, cut to three wind speeds: the window refuses it at its second line.
POLAR_FILE = os.path.join("Polars", "Golden10000000001.ORC")
POLAR_REFUSED = "Polars refused boat 1: Golden10000000001.ORC line 2"
POLAR_START = "1400"
WIND_FIGURE = re.compile(r"\d+\.\d kts \d+ deg")


def write_coach_log(root):
    os.makedirs(os.path.join(root, "ImportWind"), exist_ok=True)
    with open(os.path.join(root, "ImportWind", COACH_LOG), "w", newline="") as log:
        for k in range(7):
            utc = (COACH_LOG_GMT + datetime.timedelta(minutes=10 * k)).strftime("%H%M%S")
            log.write(nmea("GPZDA,%s.00,15,06,2024,00,00" % utc, False)
                      + nmea("WIMWD,200.0,T,197.0,M,12.0,N,6.17,M", False)
                      + nmea("GPGLL,5510.000,N,01018.000,E,%s.00,A,A" % utc, False))


def cut_polar(root):
    """Boat 1's ORC polar keeps its first three wind speeds on every line."""
    path = os.path.join(root, POLAR_FILE)
    lines = []
    for line in open(path, encoding="latin-1").read().splitlines():
        words = line.split()
        if line.startswith("Wind Velocity"):
            lines.append("Wind Velocity 6 kts 8 kts 10 kts")
        elif line.startswith(("Beat Angles", "Tack Time", "Gybe Angles")):
            lines.append(" ".join(words[:5]))
        elif words:
            lines.append(" ".join(words[:4]))
    open(path, "w", encoding="latin-1").write("\n".join(lines) + "\n")


def route_all_legs(program, window, start):
    """"All legs" from the local time start "hhmm": what the routing says, and the results panel."""
    expand(program, window, "Expander_Start", "TimeEdit_TimeLocal")
    type_start_time(program, window, start)
    mark = program.message_count(MAIN, "Edit_Routing")
    program.click_control(window, MAIN, "Button_RoutingAll", timeout=ROUTING_S)
    program.wait_message(MAIN, "Edit_Routing", "the routing from %s" % start, None, mark)
    return program.routing_said(MAIN, mark), rows_of(program.values(MAIN), "ListView_Routing")


def row_of(rows, label, sheet):
    found = next((row for row in rows if row.startswith(label)), None)
    assert found is not None, "%s prints no row %r: %s" % (sheet, label, rows)
    return found


def check_not_sailed_after(pages):
    """The sheets of the legs after the first, never reached: no start."""
    for number, page in enumerate(pages[1:], 2):
        rows = sheet_rows(page)
        start = row_of(rows, "Start Time", "sheet %d" % number)
        assert start == "Start Time not computed", "sheet %d reads %r" % (number, start)


def check_no_kind(rows, sheet):
    kinds = [row for row in rows if row.startswith(("Best Reach", "Best Beat", "Best Run", "Reach speed",
                                                     "Beat speed", "Run speed"))]
    assert not kinds, "%s names the kind of a leg not sailed: %s" % (sheet, kinds)


def coach_wind_past_its_log(program, window, work):
    program.open_menu(window, MAIN, "MenuItem_Wind", "MenuItem_WindNMEA")
    dialog = program.window("Import wind NMEA")
    stem = program.find_layout("Import wind NMEA", "Button_Import")
    program.click_row(dialog, stem, "ListBox_ListFiles", COACH_LOG, timeout=JOB_S)
    program.click_control(dialog, stem, "Button_Import", timeout=JOB_S)
    program.close(dialog)
    expand(program, window, "Expander_Start", "TimeEdit_TimeLocal")
    type_start_time(program, window, COACH_APPLIED)
    program.click_control(window, MAIN, "SpeedButton_CloseAll")
    session = xsession.Session(program, window, work, "sheet-edges")
    dialog, stem = session.by_button("Expander_Wind", "SpeedButton_SimulatorWind", "Coachboat wind field",
                                     "Button_Apply")
    program.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
    session.close(dialog, stem)
    program.click_control(window, MAIN, "SpeedButton_CloseAll")
    said, _ = route_all_legs(program, window, COACH_PAST)
    save(program.shot(window), os.path.join(work, "sheet-edges-coach-window.png"))
    print("\"All legs\" at %s past the coach boat's log says %r" % (COACH_PAST, said))
    assert said == "No wind boat 1", "\"All legs\" at %s says %r" % (COACH_PAST, said)
    pages = print_sheets(program, window, work, "coach-past-log", "RadioButton_PrintAllLegs")
    assert len(pages) == 2, "%d sheets printed, not 2" % len(pages)
    rows = sheet_rows(pages[0])
    print("the first sheet's start and wind:", [row for row in rows if row.startswith(("Start Time", "Wind", "No wind"))])
    check_start(rows, SAMPLE_DAY.replace(hour=int(COACH_PAST[:2]), minute=int(COACH_PAST[2:])), "sheet 1")
    wind = row_of(rows, "Wind Simulator (C)", "sheet 1")
    assert wind == "Wind Simulator (C) not computed", "sheet 1's wind reads %r" % wind
    assert rows[rows.index(wind) + 1] == "No wind", "under the wind sheet 1 prints %r" % rows[rows.index(wind) + 1]
    for number, page in enumerate(pages, 1):
        check_no_kind(sheet_rows(page), "sheet %d" % number)
    check_not_sailed_after(pages)


def refused_polar(program, window, work):
    program.click_control(window, MAIN, "SpeedButton_GRIBWind")
    dialog = program.window("GRIB wind")
    stem = program.find_layout("GRIB wind", "Button_Apply")
    program.click_row(dialog, stem, "ListBox_List", os.path.basename(GRIB_WIND))
    program.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
    program.close(dialog)
    said, _ = route_all_legs(program, window, POLAR_START)
    save(program.shot(window), os.path.join(work, "sheet-edges-refused-polar-window.png"))
    print("\"All legs\" at %s with the polar cut says %r" % (POLAR_START, said))
    assert said == POLAR_REFUSED, "\"All legs\" at %s says %r" % (POLAR_START, said)
    pages = print_sheets(program, window, work, "refused-polar", "RadioButton_PrintAllLegs")
    assert len(pages) == 2, "%d sheets printed, not 2" % len(pages)
    for number, page in enumerate(pages, 1):
        rows = sheet_rows(page)
        print("sheet %d:" % number, [row for row in rows if row.startswith(("Polars", "Start Time", "Wind", "Best"))])
        polars = rows.index(row_of(rows, "Polars", "sheet %d" % number))
        under = rows[polars + 1]
        assert under == POLAR_REFUSED, "under \"Polars\" sheet %d prints %r" % (number, under)
        check_no_kind(rows, "sheet %d" % number)
    rows = sheet_rows(pages[0])
    check_start(rows, SAMPLE_DAY.replace(hour=int(POLAR_START[:2]), minute=int(POLAR_START[2:])), "sheet 1")
    wind = row_of(rows, "Wind GRIB (C)", "sheet 1")
    assert WIND_FIGURE.search(wind), "sheet 1's wind at its start reads %r" % wind
    check_not_sailed_after(pages)


# The sample's GRIB wind made a current and cut to its first field (08:00 local time): a forecast
# current of one step, ended long before the sheet's 17:00, where the GRIB wind still blows.
ONE_STEP_CURRENT = os.path.join("GRIBCurrent", "Havnholm_current_0800.grb")
ONE_STEP_START = "1700"


def write_one_step_current(root):
    write_grib_current(root)
    full = os.path.join(root, GRIB_CURRENT)
    subprocess.run(["grib_copy", "-w", "stepRange=0", full, os.path.join(root, ONE_STEP_CURRENT)],
                   check=True, timeout=60)
    os.remove(full)


def wind_past_the_current(program, window, work, root):
    apply_grib_wind(program, window, os.path.basename(GRIB_WIND))
    program.click_control(window, MAIN, "SpeedButton_CloseAll")
    session = xsession.Session(program, window, work, "sheet-edges")
    dialog, stem = session.by_button("Expander_Current", "SpeedButton_GRIBCurrent", "GRIB currents", "Button_Apply")
    program.click_row(dialog, stem, "ListBox_List", os.path.basename(ONE_STEP_CURRENT))
    program.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
    session.close(dialog, stem)
    program.click_control(window, MAIN, "SpeedButton_CloseAll")
    expand(program, window, "Expander_Start", "TimeEdit_TimeLocal")
    type_start_time(program, window, ONE_STEP_START)
    mark = program.message_count(MAIN, "Edit_Routing")
    program.click_control(window, MAIN, "Button_RoutingLeg", timeout=ROUTING_S)
    said = program.routing_said(MAIN, mark)
    save(program.shot(window), os.path.join(work, "sheet-edges-wind-past-current-window.png"))
    ends = "Localtime to %s" % (last_field(root, ONE_STEP_CURRENT)
                                + datetime.timedelta(hours=SUMMER_HOURS)).strftime("%d.%m.%Y %H:%M")
    print("\"Single leg\" at %s past the current's one field says %r" % (ONE_STEP_START, said))
    assert said == "No current boat 1: " + ends, "\"Single leg\" at %s says %r" % (ONE_STEP_START, said)
    rows = sheet_rows(print_sheets(program, window, work, "wind-past-current", "RadioButton_PrintSingleLeg")[0])
    print("the sheet:", [row for row in rows if row.startswith(("Start Time", "Wind", "Currents", "No "))])
    check_start(rows, SAMPLE_DAY.replace(hour=int(ONE_STEP_START[:2]), minute=int(ONE_STEP_START[2:])), "the sheet")
    wind = row_of(rows, "Wind GRIB (C)", "the sheet")
    assert re.fullmatch(r"Wind GRIB \(C\) %s %s" % (WIND_FIGURE.pattern, re.escape(os.path.basename(GRIB_WIND))),
                        wind), "the sheet's wind at its start reads %r" % wind
    assert "No current " + ends in rows, "the sheet does not say \"No current %s\": %s" % (ends, rows)
    assert not any(row.startswith("No wind") for row in rows), "the sheet says there was no wind: %s" % rows


# Boat 1's static wind from 270 degrees: past its ORC polar's last data column, then within it.
PAST_POLAR_KNOTS, WITHIN_POLAR_KNOTS, STATIC_FROM = "30", "15", "270"


def polar_columns(root):
    """Boat 1's ORC polar file: the wind speeds of its columns and the beat speeds under them."""
    lines = open(os.path.join(root, POLAR_FILE), encoding="latin-1").read().splitlines()
    speeds = [float(word) for word in lines[0].split() if word.replace(".", "", 1).isdigit()]
    beat = next(line for line in lines if line.split()[0] == "Beat" and line.split()[1][0].isdigit())
    return speeds, [float(word) for word in beat.split()[1:]]


def print_in_static_wind(program, window, work, knots):
    """The sheet of the single leg printed with boat 1 in a static wind of knots: its rows."""
    apply_static_wind(program, window, knots, STATIC_FROM, work, "sheet-edges-static-wind-%s" % knots)
    name = "static-wind-%s" % knots
    return sheet_rows(print_sheets(program, window, work, name, "RadioButton_PrintSingleLeg")[0])


def wind_past_the_polar(program, window, work, root):
    """Boat 1 sailing by its ORC polar in a static wind of 30 kts, past the polar's last data
    column (20 kts): the sheet of the single leg says so under "Polars", in the window's words
    with the polar's range (it printed the 20 kts column's figures beside "True Wind (C) 30.0 kts"
    without a word); its figures stay those of the last column. In 15 kts it says nothing there."""
    speeds, beat = polar_columns(root)
    expand(program, window, "Expander_Wind", "RadioButton_TrueWind")
    program.click_control(window, MAIN, "RadioButton_TrueWind", timeout=JOB_S)
    rows = print_in_static_wind(program, window, work, PAST_POLAR_KNOTS)
    polars = rows.index(row_of(rows, "Polars", "the sheet in %s kts" % PAST_POLAR_KNOTS))
    print("the sheet in %s kts:" % PAST_POLAR_KNOTS, rows[polars:polars + 2],
          [row for row in rows if row.startswith(("True Wind", "Beat speed"))])
    expected = "Wind past polar boat 1: range %d to %d kts" % (speeds[0], speeds[-1])
    assert rows[polars + 1] == expected, "under \"Polars\" the sheet prints %r, not %r" % (rows[polars + 1], expected)
    wind = row_of(rows, "True Wind (C)", "the sheet")
    assert wind.startswith("True Wind (C) %s.0 kts" % PAST_POLAR_KNOTS), "the sheet's wind reads %r" % wind
    figure = row_of(rows, "Beat speed", "the sheet")
    assert figure.startswith("Beat speed %.1f kts" % beat[-1]), "the sheet's beat speed reads %r" % figure
    rows = print_in_static_wind(program, window, work, WITHIN_POLAR_KNOTS)
    polars = rows.index(row_of(rows, "Polars", "the sheet in %s kts" % WITHIN_POLAR_KNOTS))
    print("the sheet in %s kts:" % WITHIN_POLAR_KNOTS, rows[polars:polars + 2])
    assert rows[polars + 1].startswith("Start Time"), "under \"Polars\" the sheet prints %r" % rows[polars + 1]


# The trapezoid: the main window's course types' entry.
TRAPEZOID = 6
DEFAULT_SAID = "Printed to the default file "


def pick_course(program, window, entry):
    expand(program, window, "Expander_Course", "ComboBox_Course")
    program.click_control(window, MAIN, "ComboBox_Course")
    program.click_control(window, MAIN, "ComboBox_Course.%d" % entry, timeout=JOB_S)


def legs_of_kind(pages, kind):
    return [sheet_rows(page) for page in pages if any(row.startswith(kind) for row in sheet_rows(page))]


def reach_and_run_rows(program, window, work):
    """The trapezoid's sheets, all legs: a reach shows neither losses row nor the topmark approach
    (each printed "not computed"), a run its losses but no topmark approach (it printed "not
    computed"), a beat all three."""
    pick_course(program, window, TRAPEZOID)
    pages = print_sheets(program, window, work, "reach-and-run", "RadioButton_PrintAllLegs")
    kinds = {kind: legs_of_kind(pages, kind) for kind in ("Best Reach", "Best Run", "Best Beat")}
    for kind, sheets in kinds.items():
        for rows in sheets:
            print("%s: %s" % (kind, [row for row in rows if row.startswith(
                ("Best", "Losses", "Reach speed", "Run speed", "Beat speed")) or "Topmark" in row]))
    assert all(kinds.values()), "the trapezoid's sheets are not of every kind: %s" % {
        kind: len(sheets) for kind, sheets in kinds.items()}
    expected = {"Best Reach": (False, False), "Best Run": (True, False), "Best Beat": (True, True)}
    for kind, (losses, approach) in expected.items():
        for rows in kinds[kind]:
            has_losses = any(row.startswith("Losses") for row in rows)
            has_approach = any("Topmark approach" in row for row in rows)
            assert has_losses == losses, "a sheet of %s prints losses rows: %s" % (kind, has_losses)
            assert has_approach == approach, "a sheet of %s prints a topmark approach: %s" % (kind, has_approach)


# A file no print can be written into.
UNWRITABLE_PDF = "/proc/sheet-edges.pdf"


def print_default_file(program, window, work, root):
    """A sheet printed into a file, then into a file that cannot be written (refused, the Error
    box answered), then the print box's file emptied and printed again: the print manager stays
    open and its message line names the default, the file printed last, which holds the new print
    (it closed without a word, the file written over; after the failure it tried the failed file
    again)."""
    print_sheets(program, window, work, "named", "RadioButton_PrintSingleLeg")
    pdf = os.path.join(work, "sheet-edges-named.pdf")
    written = os.stat(pdf).st_mtime_ns
    program.open_menu(window, MAIN, "MenuItem_Printing", "MenuItem_PrintManager")
    manager = program.window("Print manager")
    stem = program.find_layout("Print manager", "CornerButton_Print")

    def print_box(file_text):
        program.click_control(manager, stem, "CornerButton_Print")
        box = program.window("Print$")
        program.click_control(box, "Form_Print", "Edit_File")
        program.keys(box, "ctrl+a", "BackSpace")
        if file_text:
            program.type_text(box, file_text)
        shown = program.values("Form_Print").get(("Edit_File", "Text"))
        assert shown == file_text, "the print box's file shows %r, not %r" % (shown, file_text)
        return box

    mark = program.message_count(stem, "Edit_Message")
    box = print_box(UNWRITABLE_PDF)
    program.click_control(box, "Form_Print", "Button_Print", timeout=ROUTING_S)
    program.click_control(program.window("Error"), "Form_MessageBox", "Button_OK", timeout=JOB_S)
    failed = program.wait_message(stem, "Edit_Message", "the failed print", None, mark)
    print("printed into %s: %r" % (UNWRITABLE_PDF, failed))
    assert failed.startswith("Printing failed: "), failed
    mark = program.message_count(stem, "Edit_Message")
    box = print_box("")
    save(program.shot(box), os.path.join(work, "sheet-edges-default-file-box.png"))
    program.click_control(box, "Form_Print", "Button_Print", timeout=ROUTING_S)
    said = program.wait_message(stem, "Edit_Message", "the print into the default file", None, mark)
    program.wait_idle()
    save(program.shot(manager), os.path.join(work, "sheet-edges-default-file-manager.png"))
    print("printed with the file emptied: %r" % said)
    assert said == DEFAULT_SAID + pdf, "the print into the default file is answered %r" % said
    assert not program.session.window_gone(manager), "the print manager closed without naming the file"
    assert os.stat(pdf).st_mtime_ns != written, "the default file %s was not printed into" % pdf
    program.close(manager)


def main(program, sample, work):
    print("interaction: sheets of a race started after local midnight", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "after-midnight"),
                           lambda root: set_date(root, AFTER_MIDNIGHT),
                           lambda p, window, root: after_midnight(p, window, work, root))
    print("interaction: the sheet of the first day of the first tide table", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "first-table-day"),
                           lambda root: set_date(root, FIRST_TABLE_DAY),
                           lambda p, window, root: first_table_day(p, window, work, root))
    print("interaction: the sheets of a race started late on the last table's last day", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "year-end"),
                           lambda root: set_date(root, YEAR_END),
                           lambda p, window, root: year_end(p, window, work, root))
    print("interaction: the sheet of a leg starting in a year without a tide table", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "missing-table"),
                           lambda root: set_date(root, YEAR_END_LATE),
                           lambda p, window, root: missing_table(p, window, work, root))
    print("interaction: the sheet of a leg past the GRIB wind's last field", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "forecast-end"), lambda root: None,
                           lambda p, window, root: (forecast_end(p, window, work, root),
                                                    series_across_midnight(p, window, work)))
    print("interaction: the sheets while the shown year's tide table is refused", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "refused-table"), damage_table,
                           lambda p, window, root: refused_table(p, window, work, root))
    print("interaction: the sheet of a long refusal of the tide table", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "long-refusal"),
                           lambda root: (set_date(root, SHOWN_2025), take_out_line_ends(root)),
                           lambda p, window, root: long_refusal(p, window, work, root))
    print("interaction: the sheet of a GRIB wind with a long file name", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "long-file-name"), rename_grib,
                           lambda p, window, root: long_file_name(p, window, work, root))
    print("interaction: the sheet's current in the settings' units and directions", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "current-units"), currents.write_measurements,
                           lambda p, window, root: current_in_user_units(p, window, work, root))
    print("interaction: the sheets of a coach boat's wind past its log", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "coach-past-log"), write_coach_log,
                           lambda p, window, root: coach_wind_past_its_log(p, window, work))
    print("interaction: the sheets of a boat whose polar file is refused", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "refused-polar"), cut_polar,
                           lambda p, window, root: refused_polar(p, window, work))
    print("interaction: the sheet of a leg past its GRIB current's one field, in the GRIB wind", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "wind-past-current"), write_one_step_current,
                           lambda p, window, root: wind_past_the_current(p, window, work, root))
    print("interaction: the sheet of a leg in a wind past the boat's polar", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "wind-past-polar"), lambda root: None,
                           lambda p, window, root: wind_past_the_polar(p, window, work, root))
    print("interaction: the sheets of the trapezoid's reaches and runs", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "reach-and-run"), lambda root: None,
                           lambda p, window, root: reach_and_run_rows(p, window, work))
    print("interaction: a print into the default file", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "default-file"), lambda root: None,
                           lambda p, window, root: print_default_file(p, window, work, root))


if __name__ == "__main__":
    main(*sys.argv[1:4])
