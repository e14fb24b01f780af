"""The tides where a tide table's data ends, on the real Gybeline window (1440 x 900).

Started on the sample at 21:00 local time of 31 December 2025, the last day of the last table
(there is no table of 2026), after that day's last tide: no tide bar is drawn, as the tide after
the shown time is one of 2026 (it drew a bar without a level); the chart's title gives the time
after the day's last high water, 41 minutes, nearer than 2026 begins, and names the missing table
of 2026 beside it. Two hours later ("+30 m" four times), 2026 nearer than that high water, it
names the missing table alone.

Started on the sample with the tides of its shown day (15 June 2024) emptied in the table, the
title shows no time to high water (it showed the time after the day before's last high water,
nearly 17 hours) and nothing of a tide bar is drawn, not even its level's figure in the chart's
top left corner.

Started on the sample with the shown day's high water of its second slot written at 24:33 in the
table, no time of day, the table is refused whole: the title names the refusal (the file, the day,
the slot and its time) in place of a time to high water, and no tide bar is drawn (it drew a level
between the day's two low waters, "0.4m", and marked a low water's time as the high water's), and
the table's file stays as it was.

Started on the sample on 15 June 2025 with the year "2026" written into its table of 2025, the
title names the disagreement and the table gives no tides (its tides were shown as 2025's without
a word); typed to 1 January 1991, a year without a table, the title names the missing table (it
showed no tide text at all).

Started on the sample on 15 June 2025 with the line ends (byte 10) taken out of its table of 2025,
the title names where the damage begins, the slot of the first byte taken out, before the first
tide it throws out of time (it named only that later tide); typed to 1 January 2023 with the table
of 2023 cut off two bytes into the day's third slot, the title names that day as incomplete (it
said the table was cut after it) and the two stray bytes, and so does the tide list, under "Local Time" and under "GMT": the day's
two tides, then "incomplete" (it listed them as if they were the whole day's), and under "Local
Time" the missing table of 2022 above them ("incomplete" before), the day's first hour being the
last of 2022.

Started on the sample on 15 June 2025 with its table of 2025 cut off two bytes into the third slot
of the day after, the title gives the time to high water and names that day as incomplete (and the
two stray bytes) beside it, and the tide bar is drawn (the title named the cut alone, without a
bar); the tide list shows the day after with the tides the table gives of it, then "incomplete",
under both time bases. Typed to that day half an hour before its last tide the table gives, a high
water, the title gives the time to it beside the cut and the bar is drawn; typed to an hour after
it, the title names the cut alone and no bar is drawn.

Started on the sample (15 June 2024) with its table of 2025 whole up to midnight GMT after 15 June
and then three bytes of a slot, and typed to 15 June 2025 at 14:00: the title gives the time to high
water and names where the table's data ends and the three stray bytes after its last whole slot
beside it, and the tide bar is drawn (the title named the cut alone, without a bar); the tide list
shows 16 June as incomplete under "Local Time" and as "no data" under "GMT"; and the sheet printed
into a PDF prints the title's text beside its start under its "Time" caption. Typed to 20 minutes
after the day's last tide, a high water, the title gives the time to it beside the cut and no bar
is drawn (the tide after it is not known; the title named the cut alone); typed to 90 minutes
after it, the table's end nearer, the title names the cut alone.

Started on the sample (15 June 2024) with its whole table of 2024 followed by two whole slots of
a tide, the title names the bytes after the year's last slot beside the time to high water (they
were taken as slots without a word). With its whole table of 2025 followed by three bytes of a
slot, and typed to 15 June 2025: the title names the three stray bytes after the time to high
water and the tide bar stays drawn. Typed to 31 December 2025 (there is no table of 2026), the
title names the missing table of 2026 beside the time to high water (it gave the time alone) and
the tide list names it under 1 January 2026 (it said "incomplete" under "Local Time" and "no data"
under "GMT"); typed to 1 January 2023 (there is no table of 2022), the title names the missing table
of 2022 beside the time, and the list names it under 31 December 2022 under both. Typed to
09:50 local time that morning, 8 minutes before the year's first tide, a high water, the title
gives the time to it beside the missing table of 2022 and no tide bar is drawn (it named the
missing table alone, though 2022 ended 8 h 50 min before; a current measured then is stored with
-8 minutes), and the tide list names the missing table above the day's tides under "Local Time"
(its first hour is 2022's last; an "incomplete" stood below them) and shows no mark under "GMT";
typed to five hours before that high water, the title names the missing table of 2022 alone.

Started on the sample on 14 June 2024 (14:00 local time, two hours ahead of GMT), the tide list
in "Local Time" shows 13 June whole: "L   01:45    0.2m" first, the low water of 23:45 GMT on
12 June (it showed the day's other three tides alone, as the GMT days it read began on 13 June),
and each of its three days with the tides that fall on it; in "GMT" it shows the three GMT days;
the sheet printed into a PDF prints the tides of its start's local day.

Every expected text is worked out here from the tide table files.

Usage: GybelineTideEdgesTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import MAIN, save  # noqa: E402
from GybelineWindowTest import type_start_time  # noqa: E402

TITLE = ("Expander_Map", "Text")
CHART = "Havnholm"
SETTINGS = "GybelineDefault.ini"
WINTER_HOURS = 1  # the sample chart's Central European Time in winter: GMT + 1 hour
LAST_DAY = datetime.date(2025, 12, 31)  # the last day of the sample's last table
LAST_DAY_START = datetime.datetime(2025, 12, 31, 20, 0)  # GMT
SHIFTS = 4  # "+30 m" clicks: 22:00 GMT, two hours before the table ends
EMPTIED_DAY = datetime.date(2024, 6, 15)  # the sample's shown day
EMPTIED_DAY_SHOWN = datetime.datetime(2024, 6, 15, 14, 0)  # local time of the sample's DATE
DAMAGED_SLOT, NO_HOUR = 2, 24  # the day's morning high water, written at 24:33
# Pixels of the chart image: the tide bar's place (right and bottom margins, width), and the
# height of the box where a level's figure stands.
BAR_RIGHT, BAR_BOTTOM, BAR_WIDTH = 36, 75, 16
FIGURE_ABOVE = 30
DARK = 80


def slots(root, year):
    """(header length, bytes) of the sample's table of year."""
    data = open(os.path.join(root, "Tides", "%s_%d.tid" % (CHART, year)), "rb").read()
    port = 1 + data[0]
    return port + 1 + data[port] + 8, bytearray(data)


def slot_at(month, day, slot):
    return (month - 1) * 124 + (day - 1) * 4 + (slot - 1)


def day_tides(root, day, day_slots=range(1, 5)):
    """[(kind byte, GMT datetime, metres)] of day (of its slots day_slots) in the sample's table."""
    header, data = slots(root, day.year)
    tides = []
    for slot in day_slots:
        at = header + 5 * slot_at(day.month, day.day, slot)
        kind, hour, minute, sign, tenths = data[at:at + 5]
        if kind in (1, 2):
            tides.append((kind, datetime.datetime(day.year, day.month, day.day, hour, minute),
                          tenths / 10 * (-1 if sign == 1 else 1)))
    return tides


def empty_day(root, day):
    header, data = slots(root, day.year)
    for slot in range(1, 5):
        at = header + 5 * slot_at(day.month, day.day, slot)
        data[at:at + 5] = bytes(5)
    open(os.path.join(root, "Tides", "%s_%d.tid" % (CHART, day.year)), "wb").write(bytes(data))


def damage_time(root, day, slot, hour):
    """The tide of day's slot written at hour, no time of day; gives the file's bytes."""
    header, data = slots(root, day.year)
    at = header + 5 * slot_at(day.month, day.day, slot)
    assert data[at] in (1, 2), "the slot holds no tide"
    data[at + 1] = hour
    path = os.path.join(root, "Tides", "%s_%d.tid" % (CHART, day.year))
    open(path, "wb").write(bytes(data))
    return bytes(data)


def set_date(root, gmt):
    path = os.path.join(root, SETTINGS)
    text = open(path, encoding="utf-8").read()
    lines = [gmt.year, gmt.month, gmt.day, gmt.hour, gmt.minute, 0, 0]
    dated = re.sub(r"\[DATE\]\n(?:.*\n){7}", "[DATE]\n" + "".join("%d\n" % v for v in lines), text)
    assert dated != text, "the sample's settings file has no DATE section"
    open(path, "w", encoding="utf-8").write(dated)


def title(local):
    return "%s - %s - Local time %s" % (CHART, local.strftime("%d.%m.%Y"), local.strftime("%H:%M:%S"))


def bar_place(program):
    """(left, top, right, bottom) of the tide bar's column in window pixels, from the chart
    image's place; top reaches as high as any bar does."""
    left, top, right, bottom = program.control(MAIN, "Image_Map")[:4]
    bar_left = right - BAR_RIGHT
    return bar_left, top, bar_left + BAR_WIDTH, bottom - BAR_BOTTOM


def count(shot, box, test):
    left, top, right, bottom = (int(v) for v in box)
    return sum(test(row[i], row[i + 1], row[i + 2]) for row in shot[2][top:bottom]
               for i in range(left * 3, right * 3, 3))


def is_dark(r, g, b):
    return r < DARK and g < DARK and b < DARK


def is_red(r, g, b):
    return r > 200 and g < 60 and b < 60


def frame_rows(shot, box):
    """The rows of the bar's column that a black line crosses: its frame and ticks."""
    left, top, right, bottom = (int(v) for v in box)
    return [y for y in range(top, bottom)
            if all(is_dark(*shot[2][y][x * 3:x * 3 + 3]) for x in range(left + 2, right - 2))]


def missing(year):
    """How the title names a year's missing table."""
    return "%s_%d.tid is missing" % (CHART, year)


def last_day(program, window, work, root):
    """After the last tide of the last table: the tide after the shown time is of a year without
    a table, so no tide bar is drawn; the title gives the time to the day's last high water, as
    the table's end lies farther from the shown time, and names the missing table beside it.
    Two hours later the table's end lies nearer, and the title names the missing table alone."""
    tides = day_tides(root, LAST_DAY)
    assert max(at for _, at, _ in tides) < LAST_DAY_START, "the shown time is not after the day's last tide"
    assert not os.path.exists(table_path(root, LAST_DAY.year + 1))
    named = Named(program, window, work, "tide-edges")
    start_local = LAST_DAY_START + datetime.timedelta(hours=WINTER_HOURS)
    named.expect_title("last-day", start_local, "%s - %s" % (time_to_hw(root, LAST_DAY_START, WINTER_HOURS),
                                                           missing(LAST_DAY.year + 1)))
    for _ in range(SHIFTS):
        program.click_control(window, MAIN, "Button_P30", timeout=xsession.JOB_S)
    later = start_local + datetime.timedelta(minutes=30 * SHIFTS)
    named.expect_title("table-end", later, missing(LAST_DAY.year + 1))
    named.finish()


def emptied_day(program, window, work, _root):
    shown = program.values(MAIN)[TITLE]
    print("a day without tides:", shown)
    assert shown == title(EMPTIED_DAY_SHOWN), "the title shows %r, not %r" % (shown, title(EMPTIED_DAY_SHOWN))
    shot = program.shot(window)
    save(shot, os.path.join(work, "tide-edges-emptied-day.png"))
    left, top = program.control(MAIN, "Image_Map")[:2]
    corner = count(shot, (left, top, left + FIGURE_ABOVE, top + FIGURE_ABOVE // 2), is_dark)
    assert corner == 0, "a tide level's figure stands in the chart's corner (%d dark pixels)" % corner
    bar = bar_place(program)
    assert count(shot, bar, is_red) == 0, "marks of a tide bar are drawn on a day without tides"


def damaged_time(program, window, work, root, stored):
    shown = program.values(MAIN)[TITLE]
    print("a tide at no time of day:", shown)
    minute = stored[slots(root, EMPTIED_DAY.year)[0] +
                    5 * slot_at(EMPTIED_DAY.month, EMPTIED_DAY.day, DAMAGED_SLOT) + 2]
    refusal = "%s_%d.tid is damaged: the tide of %s (slot %d) is at %02d:%02d, no time of day" % (
        CHART, EMPTIED_DAY.year, EMPTIED_DAY.strftime("%d.%m."), DAMAGED_SLOT, NO_HOUR, minute)
    expected = "%s - %s" % (title(EMPTIED_DAY_SHOWN), refusal)
    assert shown == expected, "the title shows %r, not %r" % (shown, expected)
    shot = program.shot(window)
    save(shot, os.path.join(work, "tide-edges-damaged-time.png"))
    bar = bar_place(program)
    assert not frame_rows(shot, bar) and count(shot, bar, is_red) == 0, "a tide bar is drawn"
    path = os.path.join(root, "Tides", "%s_%d.tid" % (CHART, EMPTIED_DAY.year))
    assert open(path, "rb").read() == stored, "the refused table's file changed"


SHOWN_2025 = datetime.datetime(2025, 6, 15, 12, 0)  # GMT: 14:00 local, summer time
SUMMER_HOURS = 2
OTHER_YEAR = "2026"  # written into the table of 2025
NO_TABLE_DAY, CUT_TABLE_DAY, TYPED_TIME = "01011991", "01012023", "1400"
LINE_END = 10
CUT_SLOT, CUT_BYTES = 3, 2  # the table of 2023 ends two bytes into 1 January's third slot
CUT_DAY = datetime.date(2025, 6, 16)  # the day after SHOWN_2025, cut alike in the table of 2025


def table_path(root, year):
    return os.path.join(root, "Tides", "%s_%d.tid" % (CHART, year))


def write_other_year(root):
    """The table of 2025 with the year text OTHER_YEAR (as long as its own)."""
    data = bytearray(open(table_path(root, 2025), "rb").read())
    assert data[0] == len(OTHER_YEAR) and data[1:5] == b"2025"
    data[1:5] = OTHER_YEAR.encode()
    open(table_path(root, 2025), "wb").write(bytes(data))


def slot_text(index):
    return "%02d.%02d. (slot %d)" % (index % 124 // 4 + 1, index // 124 + 1, index % 4 + 1)


def take_out_line_ends(root):
    """The table of 2025 without its bytes 10; gives the refusal its title is to show: from the
    slot of the first byte taken out, and the first tide of the slots as then read whose time is
    no time of day."""
    header, data = slots(root, 2025)
    begins = slot_text((data.index(LINE_END, header) - header) // 5)
    cut = bytes(data[:header]) + bytes(data[header:]).replace(bytes([LINE_END]), b"")
    open(table_path(root, 2025), "wb").write(cut)
    for index in range((len(cut) - header) // 5):
        kind, hour, minute = cut[header + 5 * index:header + 5 * index + 3]
        if kind in (1, 2) and (hour >= 24 or minute >= 60):
            return "%s_2025.tid is damaged from %s on: the tide of %s is at %02d:%02d, no time of day" % (
                CHART, begins, slot_text(index), hour, minute)
    raise AssertionError("the table without line ends has no tide out of time")


def cut_in_first_day(root):
    header, data = slots(root, 2023)
    open(table_path(root, 2023), "wb").write(bytes(data[:header + 5 * (CUT_SLOT - 1) + CUT_BYTES]))


class Named(xsession.Session):
    """The title's tide text where a table is damaged, missing or cut; each failure kept, so that
    one run shows every step's."""

    def __init__(self, program, window, work, name):
        super().__init__(program, window, work, name)
        self.failures = []

    def expect_title(self, step, local, text, gives_tides=False):
        """The title shows text: the table's fault, and no tide bar is drawn (the table gives no
        tides); or, where it gives tides, their text, and the tide bar is drawn."""
        shown = self.p.values(MAIN)[TITLE]
        expected = "%s - %s" % (title(local), text)
        print("%s: %s" % (step, shown))
        shot = self.shot(step)
        if shown != expected:
            self.failures.append("%s: the title shows %r, not %r" % (step, shown, expected))
        bar = bar_place(self.p)
        drawn = frame_rows(shot, bar)
        if gives_tides and not drawn:
            self.failures.append("%s: no tide bar is drawn" % step)
        if not gives_tides and (drawn or count(shot, bar, is_red)):
            self.failures.append("%s: a tide bar is drawn" % step)

    def type_day(self, day, at=TYPED_TIME):
        # The left panel scrolled back to its top, where the date edit stands: a step before may
        # have scrolled it to the tide list.
        self.p.wheel(self.window, 100, 600, 10)
        self.p.click_control(self.window, MAIN, "DateEdit_DateLocal.d")
        self.p.type_text(self.window, day)
        type_start_time(self.p, self.window, at)
        self.p.wait_idle()
        return datetime.datetime.strptime(day + at, "%d%m%Y%H%M")

    def type_moment(self, gmt, hours):
        """Types the local time of gmt (hours ahead of it) in; gives it."""
        local = gmt + datetime.timedelta(hours=hours)
        return self.type_day(local.strftime("%d%m%Y"), local.strftime("%H%M"))

    def finish(self):
        assert not self.failures, "\n".join(self.failures)


def other_year_and_missing(program, window, work):
    named = Named(program, window, work, "tide-edges")
    named.expect_title("other-year", SHOWN_2025 + datetime.timedelta(hours=SUMMER_HOURS),
                       '%s_2025.tid is damaged: its year "%s" is not the year of its name' % (CHART, OTHER_YEAR))
    local = named.type_day(NO_TABLE_DAY)
    named.expect_title("missing", local, "%s_%d.tid is missing" % (CHART, local.year))
    named.finish()


def line_ends_and_cut(program, window, work, refusal, sample):
    named = Named(program, window, work, "tide-edges")
    named.expect_title("line-ends", SHOWN_2025 + datetime.timedelta(hours=SUMMER_HOURS), refusal)
    local = named.type_day(CUT_TABLE_DAY)
    named.expect_title("cut-first-day", local, "%s - %s_%d.tid cut: %s incomplete%s" % (
        missing(local.year - 1), CHART, local.year, local.strftime("%d.%m."), stray_note(CUT_BYTES)))
    known = surviving_tides(sample, local.date(), CUT_SLOT)
    # In local time the day also lacks its first hour, the last of 2022 without a table: the table
    # is named above its tides.
    list_follows_the_time_base(named, "cut-first-day", WINTER_HOURS, local.date(),
                               lambda hours: ([missing(local.year - 1)] if hours else []) +
                               incomplete_rows(local.date(), known, hours))
    named.finish()


def cut_in_day_after(root):
    header, data = slots(root, CUT_DAY.year)
    end = header + 5 * slot_at(CUT_DAY.month, CUT_DAY.day, CUT_SLOT) + CUT_BYTES
    open(table_path(root, CUT_DAY.year), "wb").write(bytes(data[:end]))


def cut_day_after(program, window, work, sample):
    """The table cut inside the day after the shown one: the title gives the time to high water
    and names that day beside it, the tide bar drawn, and the tide list shows the day with the
    tides the table gives of it, then "incomplete", under both bases. In the cut day, the title
    gives the time to high water half an hour before its last tide (a high water), and names the
    cut alone an hour after it, without a bar."""
    named = Named(program, window, work, "tide-edges")
    note = "%s_%d.tid cut: %s incomplete%s" % (CHART, CUT_DAY.year, CUT_DAY.strftime("%d.%m."), stray_note(CUT_BYTES))
    named.expect_title("cut-day-after", SHOWN_2025 + datetime.timedelta(hours=SUMMER_HOURS),
                       "%s - %s" % (time_to_hw(sample, SHOWN_2025, SUMMER_HOURS), note), gives_tides=True)
    surviving = surviving_tides(sample, CUT_DAY, CUT_SLOT)
    known = day_tides(sample, CUT_DAY - datetime.timedelta(days=1)) + surviving
    list_follows_the_time_base(named, "cut-day-after", SUMMER_HOURS, CUT_DAY,
                               lambda hours: incomplete_rows(CUT_DAY, known, hours))
    kind, last, _ = surviving[-1]
    assert kind == 2, "the cut day's last tide the table gives is no high water"
    before = last - datetime.timedelta(minutes=30)
    local = named.type_moment(before, SUMMER_HOURS)
    named.expect_title("cut-day-before-its-last-tide", local,
                       "%s - %s" % (time_to_hw(sample, before, SUMMER_HOURS), note), gives_tides=True)
    local = named.type_moment(last + datetime.timedelta(hours=1), SUMMER_HOURS)
    named.expect_title("cut-day-after-its-last-tide", local, note)
    named.finish()


def stray_note(count):
    """How the title names the bytes a table keeps of a slot it ends inside."""
    return " (%d stray byte%s after the last whole slot)" % (count, "" if count == 1 else "s")


# After the day's last high water, farther than the table's end at midnight GMT is.
AFTER_THE_END_NEARER = datetime.timedelta(minutes=90)
STRAY_BYTES = 3  # the table of 2025 ends three bytes into the first slot of STRAY_DAY's next day
STRAY_DAY = datetime.date(2025, 6, 15)  # typed in: the table's last whole day
NO_DATA = "no data"


def cut_with_stray_bytes(root):
    """The table of 2025 whole up to midnight GMT after STRAY_DAY, then STRAY_BYTES of a slot."""
    header, data = slots(root, STRAY_DAY.year)
    day_after = STRAY_DAY + datetime.timedelta(days=1)
    end = header + 5 * slot_at(day_after.month, day_after.day, 1) + STRAY_BYTES
    open(table_path(root, STRAY_DAY.year), "wb").write(bytes(data[:end]))


def stray_bytes(program, window, work, sample):
    """The table of 2025 picked by typing its day in: the title gives the time to high water and
    names where the table's data ends and the bytes of a slot it ends inside beside it, the tide
    bar drawn; the tide list shows the day after as incomplete under "Local Time" and with no data
    under "GMT"; the printed sheet prints the title's text under its "Time" caption. After the
    day's last tide, a high water, the title gives the time to it beside the cut, without a bar
    (the tide after it is not known; it named the cut alone); where the table's end lies nearer
    than that high water, the title names the cut alone."""
    named = Named(program, window, work, "tide-edges")
    local = named.type_day(STRAY_DAY.strftime("%d%m%Y"))
    note = "%s_%d.tid cut after %s%s" % (CHART, STRAY_DAY.year, STRAY_DAY.strftime("%d.%m."),
                                          stray_note(STRAY_BYTES))
    text = "%s - %s" % (time_to_hw(sample, local - datetime.timedelta(hours=SUMMER_HOURS), SUMMER_HOURS), note)
    named.expect_title("stray-bytes", local, text, gives_tides=True)
    day_after = STRAY_DAY + datetime.timedelta(days=1)
    known = day_tides(sample, STRAY_DAY)
    list_follows_the_time_base(named, "midnight-gmt", SUMMER_HOURS, day_after,
                               lambda hours: incomplete_rows(day_after, known, hours) if hours else [NO_DATA])
    check_sheet_names(named, "tide-edges-stray-bytes", "Time " + text)
    kind, last, _ = known[-1]
    assert kind == 2, "the day's last tide is no high water"
    after = last + datetime.timedelta(minutes=20)
    local = named.type_moment(after, SUMMER_HOURS)
    assert local.date() == STRAY_DAY, "the moment after the day's last tide is of another local day"
    named.expect_title("stray-bytes-after-the-last-tide", local,
                       "%s - %s" % (time_to_hw(sample, after, SUMMER_HOURS), note))
    local = named.type_moment(last + AFTER_THE_END_NEARER, SUMMER_HOURS)
    named.expect_title("stray-bytes-end-nearer-than-the-last-tide", local, note)
    named.finish()


EXTRA_SLOTS_YEAR = EMPTIED_DAY.year  # the sample's shown year
EXTRA_SLOTS = 2  # whole slots after its year's last, each a copy of the shown day's first tide


def whole_with_stray_bytes(root):
    """The (whole) table of 2025 with STRAY_BYTES of a slot after its last, and that of
    EXTRA_SLOTS_YEAR with EXTRA_SLOTS whole slots of a tide after the year's last."""
    for year, extra in ((2025, bytes(STRAY_BYTES)), (EXTRA_SLOTS_YEAR, None)):
        header, data = slots(root, year)
        assert len(data) == header + 5 * 12 * 31 * 4, "the sample's table of %d is not whole" % year
        if extra is None:
            at = header + 5 * slot_at(EMPTIED_DAY.month, EMPTIED_DAY.day, 1)
            extra = bytes(data[at:at + 5]) * EXTRA_SLOTS
        open(table_path(root, year), "wb").write(bytes(data) + extra)


def time_to_hw(sample, gmt, hours):
    """The title's time to the high water nearest to gmt among the tides of the GMT days around
    it that the sample's tables give (hours: local time ahead of GMT)."""
    days = [(gmt + datetime.timedelta(days=offset)).date() for offset in (-1, 0, 1)]
    highs = [at for day in days if os.path.exists(table_path(sample, day.year))
             for kind, at, _ in day_tides(sample, day) if kind == 2]
    nearest = min(highs, key=lambda at: abs(at - gmt))
    minutes = int(abs(gmt - nearest).total_seconds() // 60)
    return "%02d:%02d %s HW at  %s" % (minutes // 60, minutes % 60, "before" if gmt < nearest else "after",
                                       (nearest + datetime.timedelta(hours=hours)).strftime("%H:%M"))


# Before the first high water after the year without a table: nearer to it than to that year's
# end, and farther.
BEFORE_THE_FIRST_HW = datetime.timedelta(minutes=8)
FIRST_HW_FARTHER_THAN_THE_GAP = datetime.timedelta(hours=5)
YEAR_AFTER_MISSING = "31122025"  # the sample has no table of 2026
YEAR_BEFORE_MISSING = "01012023"  # nor one of 2022


def stray_bytes_of_whole_table(program, window, work, sample):
    """At the start, the title names the whole slots after the last of the shown year's table
    beside the time to high water (they were taken as slots without a word). The whole table of
    2025 with bytes after its last slot, picked by typing a day of it in: the title names the bytes
    after the time to high water and the tides stay shown. Typed to 31 December, the title also
    names the missing table of 2026 (it gave the time alone), and the tide list names it under 1
    January 2026 under both bases; typed to 1 January 2023, the title names the missing table of
    2022 beside the time, and the list names it under 31 December 2022 under both. Eight minutes before that day's first tide, a high water, the title
    gives the time to it beside the missing table, without a bar (it named the missing table
    alone, though no high water of 2022 can be nearer), and the tide list shows the day's tides
    under "GMT" and, under "Local Time", the missing table above them (its first hour is 2022's last);
    five hours before it, the title names the missing table alone."""
    named = Named(program, window, work, "tide-edges")
    extra = "%s_%d.tid: %d stray bytes after the year's last slot" % (CHART, EXTRA_SLOTS_YEAR, 5 * EXTRA_SLOTS)
    gmt = EMPTIED_DAY_SHOWN - datetime.timedelta(hours=SUMMER_HOURS)
    named.expect_title("extra-slots", EMPTIED_DAY_SHOWN, "%s - %s" % (time_to_hw(sample, gmt, SUMMER_HOURS), extra),
                       gives_tides=True)
    note = "%s_2025.tid: %d stray bytes after the last whole slot" % (CHART, STRAY_BYTES)
    local = named.type_day(STRAY_DAY.strftime("%d%m%Y"))
    gmt = local - datetime.timedelta(hours=SUMMER_HOURS)
    named.expect_title("whole-stray-bytes", local, "%s - %s" % (time_to_hw(sample, gmt, SUMMER_HOURS), note),
                       gives_tides=True)
    local = named.type_day(YEAR_AFTER_MISSING)
    gmt = local - datetime.timedelta(hours=WINTER_HOURS)
    named.expect_title("no-year-after", local, "%s - %s - %s" % (time_to_hw(sample, gmt, WINTER_HOURS), note,
                                                                 missing(local.year + 1)), gives_tides=True)
    day_after = local.date() + datetime.timedelta(days=1)
    known = day_tides(sample, local.date())
    list_follows_the_time_base(named, "no-year-after", WINTER_HOURS, day_after,
                               lambda hours: tide_rows(day_after, known, hours) + [missing(day_after.year)])
    local = named.type_day(YEAR_BEFORE_MISSING)
    gmt = local - datetime.timedelta(hours=WINTER_HOURS)
    named.expect_title("no-year-before", local, "%s - %s" % (time_to_hw(sample, gmt, WINTER_HOURS),
                                                             missing(local.year - 1)), gives_tides=True)
    list_follows_the_time_base(named, "no-year-before", WINTER_HOURS, local.date() - datetime.timedelta(days=1),
                               lambda hours: [missing(local.year - 1)])
    first_day = local.date()
    kind, first, _ = min(day_tides(sample, first_day), key=lambda tide: tide[1])
    assert kind == 2, "the year's first tide is no high water"
    before = first - BEFORE_THE_FIRST_HW
    local = named.type_moment(before, WINTER_HOURS)
    named.expect_title("no-year-before-first-tide", local,
                       "%s - %s" % (time_to_hw(sample, before, WINTER_HOURS), missing(local.year - 1)))
    # In local time the day's first hour is the missing year's last: the table is named above the
    # day's tides (the mark stood below them, as if the day's end were missing).
    known = day_tides(sample, first_day) + day_tides(sample, first_day + datetime.timedelta(days=1))
    list_follows_the_time_base(named, "no-year-before-first-day", WINTER_HOURS, first_day,
                               lambda hours: ([missing(first_day.year - 1)] if hours else []) +
                               tide_rows(first_day, known, hours))
    local = named.type_moment(first - FIRST_HW_FARTHER_THAN_THE_GAP, WINTER_HOURS)
    named.expect_title("no-year-before-gap-nearer", local, missing(local.year - 1))
    named.finish()


def check_sheet_names(named, name, note):
    """The sheet of the single leg, printed into a PDF, has the note beside its start, its words
    the first of the right-hand column there."""
    from GybelineSheetEdgesTest import message_words, print_sheets, sheet_words
    pages = print_sheets(named.p, named.window, named.work, name, "RadioButton_PrintSingleLeg")
    start = next((line for line in pages[0].splitlines() if "Start Time" in line), "") if pages else ""
    print("%s: %s" % (name, " ".join(start.split())))
    words, width, _ = sheet_words(os.path.join(named.work, "sheet-edges-%s.pdf" % name))
    message = [w[4] for w in message_words(words, width, note.split())]
    if message != note.split():
        named.failures.append("%s: the sheet prints %r beside its start, not %r" % (name, start, note))


def surviving_tides(sample, day, cut_slot):
    """The tides of day's slots before cut_slot in the sample's (whole) table."""
    return day_tides(sample, day, range(1, cut_slot))


LISTED_TIME = re.compile(r"(\d\d):(\d\d)")
LOCAL_DAYS_SHOWN = datetime.datetime(2024, 6, 14, 12, 0)  # GMT: 14:00 local, summer time
FIRST_LOCAL_TIDE = "L   01:45    0.2m"  # of 13 June local: 23:45 GMT on 12 June


DAY_HEADER = re.compile(r"\d\d\.\d\d\.\d{4}")
TIDE_MARKS = {1: "L", 2: "H"}
INCOMPLETE = "incomplete"


def listed_moments(program):
    """The moments of the tides the tide list shows (its day headers' dates with their times), in
    its order."""
    items = program.values(MAIN).get(("ListView_Tides", "Items"), "")
    day, moments = None, []
    for row in (row.split("\t")[0] for row in items.split("\n")):
        if DAY_HEADER.fullmatch(row):
            day = datetime.datetime.strptime(row, "%d.%m.%Y")
            continue
        found = LISTED_TIME.search(row)
        if found and day is not None:
            moments.append(day + datetime.timedelta(hours=int(found[1]), minutes=int(found[2])))
    return moments


def listed_day(program, day):
    """The rows the tide list shows under the day's header, up to the next day's."""
    items = program.values(MAIN).get(("ListView_Tides", "Items"), "")
    rows = [row.split("\t")[0] for row in items.split("\n")]
    header = day.strftime("%d.%m.%Y")
    if header not in rows:
        return None
    following = rows[rows.index(header) + 1:]
    return following[:next((i for i, row in enumerate(following) if DAY_HEADER.fullmatch(row)), len(following))]


def tide_rows(day, known, hours):
    """The rows of the known tides that fall on the day of the tide list's time base (hours ahead
    of GMT), at most a day's four."""
    expected = []
    for kind, at, metres in known:
        shown = at + datetime.timedelta(hours=hours)
        if shown.date() == day:
            expected.append("%s   %s    %.1fm" % (TIDE_MARKS[kind], shown.strftime("%H:%M"), metres))
    return expected[:4]


def incomplete_rows(day, known, hours):
    """The rows the tide list is to show under the day the table is cut in (of its time base,
    hours ahead of GMT): the known tides that fall on it, then "incomplete" (they were listed as
    the whole day's)."""
    return tide_rows(day, known, hours) + [INCOMPLETE]


def whole_day_rows(sample, day, hours):
    """The rows the tide list is to show under the day (of its time base, hours ahead of GMT) where
    the sample's tables hold all of it: the tides of the GMT days around it that fall on it."""
    known = [tide for offset in (-1, 0, 1) for tide in day_tides(sample, day + datetime.timedelta(days=offset))]
    return tide_rows(day, known, hours)


def check_listed_day(named, step, day, expected):
    listed = listed_day(named.p, day)
    print("%s: the list's %s: %s" % (step, day, listed))
    if listed != expected:
        named.failures.append("%s: the tide list shows %s under %s, not %s" % (step, listed, day, expected))


def scroll_to_end(p, window, control):
    """The main window's list scrolled to its end (where the day a table is cut in stands), for
    the screenshots."""
    left, top, right, bottom = p.layout(MAIN)[control][:4]
    p.wheel(window, (left + right) // 2, (top + bottom) // 2, -10)


def shown_local(program):
    """The shown local date and time, as the chart's title gives it."""
    found = re.search(r" - (\d\d\.\d\d\.\d{4}) - Local time (\d\d:\d\d:\d\d)", program.values(MAIN)[TITLE])
    assert found, "the title shows no local time: %r" % program.values(MAIN)[TITLE]
    return datetime.datetime.strptime(found[1] + found[2], "%d.%m.%Y%H:%M:%S")


def list_follows_the_time_base(named, step, hours, day, rows_of):
    """The tide list of the left panel, scrolled into view, under "GMT" and under "Local Time"
    again: the tides of the time both lists cover listed hours earlier under GMT (a cut table's
    list kept its local times under "GMT"); each list shows the day before the shown day of its
    base to the day after it. Under the day the rows rows_of(hours ahead of GMT) gives for each
    base."""
    p, window = named.p, named.window
    p.wheel(window, 100, 600, -10)
    if "ListView_Tides" not in p.layout(MAIN):
        p.click_control(window, MAIN, "Expander_Tides.Header")
        p.wheel(window, 100, 600, -10)
    local = listed_moments(p)
    check_listed_day(named, step + "-local", day, rows_of(hours))
    scroll_to_end(p, window, "ListView_Tides")
    named.shot(step + "-local")
    p.click_control(window, MAIN, "RadioButton_TidesGMT")
    gmt = listed_moments(p)
    check_listed_day(named, step + "-gmt", day, rows_of(0))
    scroll_to_end(p, window, "ListView_Tides")
    named.shot(step + "-gmt")
    p.click_control(window, MAIN, "RadioButton_TidesLocalTime")
    again = listed_moments(p)
    ahead, days = datetime.timedelta(hours=hours), datetime.timedelta(days=3)
    shown = shown_local(p)
    local_first = datetime.datetime.combine(shown.date(), datetime.time()) - datetime.timedelta(days=1)
    gmt_first = datetime.datetime.combine((shown - ahead).date(), datetime.time()) - datetime.timedelta(days=1)
    common = (max(local_first - ahead, gmt_first), min(local_first - ahead, gmt_first) + days)
    both = [t - ahead for t in local if common[0] <= t - ahead < common[1]]
    print("%s: listed local %s, GMT %s" % (step, [str(t) for t in local], [str(t) for t in gmt]))
    if not local or both != [t for t in gmt if common[0] <= t < common[1]] or again != local \
            or any(not local_first <= t < local_first + days for t in local) \
            or any(not gmt_first <= t < gmt_first + days for t in gmt):
        named.failures.append("%s: the tide list shows %s local and %s under GMT"
                              % (step, [str(t) for t in local], [str(t) for t in gmt]))


def local_days(program, window, work, sample):
    """The shown day's list in local time, two hours ahead of GMT: its first day whole, the low
    water of the GMT day before its GMT days first; each of its days, and of the GMT list's,
    with the tides that fall on it; the sheet of the single leg with the tides of its local day."""
    named = Named(program, window, work, "tide-edges")
    local = LOCAL_DAYS_SHOWN + datetime.timedelta(hours=SUMMER_HOURS)
    # The shown day's tide bar stands on the island's land, where the bar test of expect_title does
    # not find its frame: the title alone is checked.
    shown = program.values(MAIN)[TITLE]
    print("local-days: %s" % shown)
    named.shot("local-days")
    expected = "%s - %s" % (title(local), time_to_hw(sample, LOCAL_DAYS_SHOWN, SUMMER_HOURS))
    if shown != expected:
        named.failures.append("local-days: the title shows %r, not %r" % (shown, expected))
    first = local.date() - datetime.timedelta(days=1)
    list_follows_the_time_base(named, "local-days", SUMMER_HOURS, first,
                               lambda hours: whole_day_rows(sample, first, hours))
    left, top, right, bottom = program.layout(MAIN)["ListView_Tides"][:4]
    program.wheel(window, (left + right) // 2, (top + bottom) // 2, 10)
    named.shot("local-days-first-day")
    listed = listed_day(program, first)
    if not listed or listed[0] != FIRST_LOCAL_TIDE:
        named.failures.append("local-days: the list's %s begins %s, not with %r" % (first, listed, FIRST_LOCAL_TIDE))
    for offset in (0, 1):
        day = first + datetime.timedelta(days=offset + 1)
        check_listed_day(named, "local-days-local", day, whole_day_rows(sample, day, SUMMER_HOURS))
    program.click_control(window, MAIN, "RadioButton_TidesGMT")
    for offset in (-1, 0, 1):
        day = (LOCAL_DAYS_SHOWN + datetime.timedelta(days=offset)).date()
        check_listed_day(named, "local-days-gmt", day, whole_day_rows(sample, day, 0))
    program.click_control(window, MAIN, "RadioButton_TidesLocalTime")
    from GybelineSheetEdgesTest import check_tides_of_start_day, print_sheets
    pages = print_sheets(program, window, work, "tide-edges-local-days", "RadioButton_PrintSingleLeg")
    check_tides_of_start_day(pages, sample, SUMMER_HOURS, 1)
    named.finish()


def main(program, sample, work):
    print("interaction: the last day of the last table", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "last-day"),
                           lambda root: set_date(root, LAST_DAY_START),
                           lambda p, window, root: last_day(p, window, work, root))
    print("interaction: a shown day without tides", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "emptied-day"),
                           lambda root: empty_day(root, EMPTIED_DAY),
                           lambda p, window, root: emptied_day(p, window, work, root))
    print("interaction: a tide at no time of day", flush=True)
    stored = []
    xsession.run_on_sample(program, sample, os.path.join(work, "damaged-time"),
                           lambda root: stored.append(damage_time(root, EMPTIED_DAY, DAMAGED_SLOT, NO_HOUR)),
                           lambda p, window, root: damaged_time(p, window, work, root, stored[0]))
    print("interaction: a table of another year, then a year without a table", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "other-year"),
                           lambda root: (set_date(root, SHOWN_2025), write_other_year(root)),
                           lambda p, window, root: other_year_and_missing(p, window, work))
    print("interaction: a table without its line ends, then one cut in its first day", flush=True)
    refusals = []
    xsession.run_on_sample(program, sample, os.path.join(work, "line-ends"),
                           lambda root: (set_date(root, SHOWN_2025), refusals.append(take_out_line_ends(root)),
                                         cut_in_first_day(root)),
                           lambda p, window, root: line_ends_and_cut(p, window, work, refusals[0], sample))
    print("interaction: a table cut inside the day after the shown one", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "cut-day-after"),
                           lambda root: (set_date(root, SHOWN_2025), cut_in_day_after(root)),
                           lambda p, window, root: cut_day_after(p, window, work, sample))

    print("interaction: a table whole to midnight GMT, then bytes of a slot, picked by its day", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "stray-bytes"), cut_with_stray_bytes,
                           lambda p, window, root: stray_bytes(p, window, work, sample))

    print("interaction: whole tables with bytes after them, then days of years without a table", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "whole-stray-bytes"), whole_with_stray_bytes,
                           lambda p, window, root: stray_bytes_of_whole_table(p, window, work, sample))

    print("interaction: the tide list's days in local time, two hours ahead of GMT", flush=True)
    xsession.run_on_sample(program, sample, os.path.join(work, "local-days"),
                           lambda root: set_date(root, LOCAL_DAYS_SHOWN),
                           lambda p, window, root: local_days(p, window, work, sample))


if __name__ == "__main__":
    main(*sys.argv[1:4])
