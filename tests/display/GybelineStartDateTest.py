"""The shown date of the real Gybeline window (1440 x 900) from its first frame, as a coach sees it.

Every values file the main window writes from the program's start until the start-up is over is
read: no text of the window may read as the zero date (1899), and the date and time edits show
nothing until they show the date the program settles on. Started on the sample, that is the
date of the settings file's "DATE" section.

Started again with a "DATE" section cut short after its year line, the window settles on today
(not today's day and month in the file's year), the routing's message line says which line of
"DATE" is missing, and after the quit the file's "DATE" section is the cut one as it was: the
user's stored date is not replaced by one the user never chose.

Started on the sample with "Media player" ticked while the media player's clock file holds a
count of milliseconds beyond any date (some 31.7 million years), and then one of 0 (the date-time
epoch, a clock the media player has not set), the shown date and time stay as they were once the
program has read each clock twice (the date edit read "00.00.0000" and the quit stored the DATE
as seven zeros; the clock of 0 took the date and time out of the chart's title and the quit stored
30.12.1899), and after the quit the file's "DATE" section is as it was.

Started on the sample, the day 15.06.1989 typed into the main window's date is refused where it
is typed: the routing's message line says "Error: 15.06.1989 local is outside the years 1991 to
2099",
the date edit goes back to 15.06.2024 and the chart's title keeps the date and time, and "OK"
then keeps them too (the title lost the date and time, "+30 m" and a typed 15.06.2024 no longer
brought them back, and the quit stored 1989 as the DATE). The "Start date and time" dialog refuses
the same day typed into its local date with the same words in its message line, its local and GMT
dates stay as they were, and "Apply date and time" then applies the kept time (the GMT fields kept
their date and nothing was said). The quit stores the DATE as it was.

Started on the sample (a chart an hour east of GMT), the time 00:30 and then the day 01.01.1991
typed into the main window: the routing's message line says "Error: 31.12.1990 GMT is outside the
years 1991 to 2099" and the date edit goes back (it was taken, the quit stored the DATE as
31.12.1990 23:30, and the next start refused it and showed today). The quit stores a DATE of the
valid years.

Started on the sample with a copy of its GRIB wind dated 01.01.2100 (eccodes' grib_set), that file
applied in the "GRIB wind" dialog with "Set date and time to GRIB file time" ticked is refused
there: the dialog's message line says "Error: 01.01.2100 local is outside the years 1991 to 2099; the
file is applied without moving the shown time", and the main window's date, time and chart title
stay (the shown time became the file's first field, 01.01.2100 07:00, and was stored as the DATE). The quit stores the DATE as it was.

Started again with a "DATE" section of the year 1989, the window settles on today, the routing's
message line names the section's year as outside the years 1991 to 2099 (the date and time edits
stayed empty, the routing's results "not computed", and nothing was said), and after the quit the
file's "DATE" section is the 1989 one as it was.

Started again, at the years' last minute, 31.12.2099 23:59 typed into the main window, "+1 m",
"+30 m" and the player running into 01.01.2100 are each refused by the local day they would
reach, naming its clock: "Error: 01.01.2100 local is outside the years 1991 to 2099" (they named
no clock, where the date dialog says "local" and "-1 s" at the years' first hour "GMT"); at
01.01.1991 01:00 (00:00 GMT) "-1 s" is refused by "Error: 31.12.1990 GMT is outside the years
1991 to 2099". Each time the window keeps the date, time and chart title it showed (the player
the last day it played).

Started on an empty documents folder (the program makes a data root without a chart), the shown
time is never set: the chart's title is the chart's name alone, the date and time edits stay
empty, and neither they nor the window's name ever read as the zero date. "OK" beside the
empty edits and a time shift then change nothing shown, and the quit stores the day the new data
root was given, today (they made the zero date the stored time).

Usage: GybelineStartDateTest.py <gybeline program> <sample data root> <work folder>"""
import datetime
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import JOB_S, MAIN, STARTUP_S, save, wait_for  # noqa: E402

DATE_EDIT = ("DateEdit_DateLocal", "Text")
TIME_EDIT = ("TimeEdit_TimeLocal", "Text")
TITLE = ("Expander_Map", "Text")
CHART = "Havnholm"  # the chart a new data root names, and has no file of
UNSET_TIME_BUTTONS = ("SpeedButton_LocalTime", "Button_P1")  # "OK" and "+1 m"
SETTINGS = os.path.join("Gybeline", "GybelineDefault.ini")  # under a documents folder
ZERO_YEAR = "1899"  # the year of the zero date-time, 30.12.1899 00:00
SAMPLE_DATE = "15.06.2024"  # the sample's "DATE": 2024-06-15 12:00 GMT
CUT_DATE = ["2023"]  # the lines of a "DATE" section cut after its year
OUT_OF_YEARS_DATE = ["1989", "6", "15", "12", "0"]  # a "DATE" section before the valid years
OUT_OF_YEARS_SAID = "year 1989 is outside the years 1991 to 2099"
OUT_OF_YEARS_DAY = "15061989"  # typed into a date edit's day, month and year
OUT_OF_YEARS_REFUSAL = "Error: 15.06.1989 local is outside the years 1991 to 2099"
FIRST_HALF_HOUR, FIRST_DAY = "0030", "01011991"  # local, still 1990 in GMT east of Greenwich
FIRST_DAY_REFUSAL = "Error: 31.12.1990 GMT is outside the years 1991 to 2099"
LAST_MINUTE = "31122099", "2359"  # the years' last minute, local
LAST_DAY_REFUSAL = "Error: 01.01.2100 local is outside the years 1991 to 2099"
FIRST_HOUR = "01011991", "0100"  # local, 00:00 GMT an hour east of Greenwich
STEPS_PAST_LAST_MINUTE = ("+1 m", "+30 m")
STEP_BEFORE_FIRST_HOUR = "-1 s"
PLAYER_STEP = "10x"
CLOCK = os.path.join("Gybeline", "Media", "Skerrow.txt")  # under a documents folder
GRIB_FOLDER = os.path.join("Gybeline", "GRIBWind")  # under a documents folder
SAMPLE_GRIB = "Havnholm_20240615.grb"
GRIB_2100_DATE = "21000101"  # the dataDate the sample's GRIB wind is given
GRIB_2100 = "Havnholm_21000101.grb"
GRIB_2100_REFUSAL = ("Error: 01.01.2100 local is outside the years 1991 to 2099; "
                     "the file is applied without moving the shown time")
# Files the GRIB applied rewrites (the settings and the chart's map settings), under a documents
# folder: put back after the step, so that the next start applies no GRIB wind.
GRIB_TOUCHED = (SETTINGS, os.path.join("Gybeline", "Maps", "Havnholm.mst"))
# Clocks the shown time does not follow, milliseconds: some 31.7 million years; the epoch.
UNFOLLOWED_CLOCKS = ("999999999999999999", "0")


def date_shown(values):
    return values.get(DATE_EDIT)


def watch_start(program, settled_on=date_shown):
    """The main window's values ({(control, property): text}) of each values file the program
    writes from its start until it is idle with settled_on(values) true (a date in its date
    edit), oldest first."""
    path = os.path.join(program.layouts, MAIN + ".values")
    frames = []

    def settled():
        if program.process.poll() is not None:
            raise AssertionError("the program ended (%s) while starting" % program.process.returncode)
        idle = program.state()["idle"]  # read first: the values read after it are as new
        values = xsession.read_values(path)
        if values and (not frames or frames[-1] != values):
            frames.append(values)
        return idle and frames and settled_on(frames[-1])

    def last():
        return (frames[-1].get(TITLE), frames[-1].get(DATE_EDIT)) if frames else "no values file"
    wait_for("the start-up to settle", settled, STARTUP_S, 0.005, last)
    return frames


def check_no_zero_date(frames):
    for number, frame in enumerate(frames, 1):
        zero = {key: text for key, text in frame.items() if ZERO_YEAR in text}
        assert not zero, "frame %d of %d shows the zero date: %s" % (number, len(frames), zero)


def check_frames(frames, date):
    """No frame shows the zero date anywhere; the edits show nothing or the settled date-time,
    whose date is date."""
    settled = frames[-1]
    assert settled[DATE_EDIT] == date, "settled on %s, not %s" % (settled[DATE_EDIT], date)
    check_no_zero_date(frames)
    for number, frame in enumerate(frames, 1):
        for edit in (DATE_EDIT, TIME_EDIT):
            assert frame.get(edit, "") in ("", settled[edit]), \
                "frame %d of %d shows %s in %s before settling on %s" % (
                    number, len(frames), frame[edit], edit[0], settled[edit])
    print("%d frames; settled on %s %s" % (len(frames), settled[DATE_EDIT], settled[TIME_EDIT]))


def date_section(path):
    """The lines of the "DATE" section of the settings file at path."""
    lines = open(path, encoding="utf-8").read().split("\n")
    start = lines.index("[DATE]") + 1
    end = next(i for i in range(start, len(lines)) if lines[i].startswith("[") or not lines[i])
    return lines[start:end]


def run_start(session, program, documents, layouts, work, name, then=None, settled_on=date_shown):
    """The program started and watched until settled_on; then(Program, window) acts; the window
    is closed and the program must quit with 0. Gives the frames seen."""
    gybeline = xsession.start_gybeline(session, program, documents, layouts, work, name + ".log")
    try:
        runner = xsession.Program(session, gybeline, layouts)
        frames = watch_start(runner, settled_on)
        window = runner.window("Gybeline", STARTUP_S)
        save(runner.shot(window), os.path.join(work, "startdate-%s.png" % name))
        if then:
            then(runner, window)
        assert runner.quit_by(lambda: session.close(window), "closing the main window", 120) == 0
    finally:
        if gybeline.poll() is None:
            gybeline.kill()
    return frames


def out_of_years_said(program, _window):
    said = program.wait_message(MAIN, "Edit_Routing", "the DATE section of 1989 said",
                                lambda text: "[DATE]" in text and OUT_OF_YEARS_SAID in text,
                                timeout=JOB_S)
    print("said:", said)


def shown_time(values):
    return {key: values.get(key) for key in (TITLE, DATE_EDIT, TIME_EDIT)}


def day_refused_in_main(program, window, work, day, refusal, name):
    """day ("ddmmyyyy") typed into the main window's date: refusal shows in the routing's message
    line and the window shows the time it showed. Gives that time."""
    before = shown_time(program.values(MAIN))
    mark = program.message_count(MAIN, "Edit_Routing")
    program.click_control(window, MAIN, "DateEdit_DateLocal.d")
    program.type_text(window, day)
    said = program.wait_message(MAIN, "Edit_Routing", "the refusal of " + day, refusal, mark)
    program.wait_idle()
    shown = shown_time(program.values(MAIN))
    print("main window, %s typed: %r; shows %s" % (day, said, shown))
    save(program.shot(window), os.path.join(work, "startdate-%s-main.png" % name))
    assert shown == before, "after %s the window shows %s, not %s" % (day, shown, before)
    return before


def out_of_years_refused(work):
    """The day before the valid years typed into the main window's date, then "OK"; then typed
    into the start time dialog's local date, then "Apply date and time": each is refused in its
    window's message line and the shown time stays."""
    def act(program, window):
        before = day_refused_in_main(program, window, work, OUT_OF_YEARS_DAY, OUT_OF_YEARS_REFUSAL, "1989")
        program.click_control(window, MAIN, "SpeedButton_LocalTime", timeout=JOB_S)
        shown = shown_time(program.values(MAIN))
        assert shown == before, "\"OK\" after 15.06.1989 shows %s, not %s" % (shown, before)

        program.open_menu(window, MAIN, "MenuItem_DateTime", "MenuItem_StartTime")
        dialog = program.window("Start date and time")
        stem = program.find_layout("Start date and time", "DateEdit_DateLocal")
        edits = [(name, "Text") for name in ("DateEdit_DateLocal", "TimeEdit_TimeLocal",
                                             "DateEdit_DateGMT", "TimeEdit_TimeGMT")]
        opened = {key: program.values(stem)[key] for key in edits}
        mark = program.message_count(stem, "Edit_Message")
        program.click_control(dialog, stem, "DateEdit_DateLocal.d")
        program.type_text(dialog, OUT_OF_YEARS_DAY)
        said = program.wait_message(stem, "Edit_Message", "the dialog's refusal of 15.06.1989",
                                    OUT_OF_YEARS_REFUSAL, mark)
        program.wait_idle()
        shown = {key: program.values(stem)[key] for key in edits}
        print("dialog: %r; shows %s" % (said, shown))
        save(program.shot(dialog), os.path.join(work, "startdate-1989-dialog.png"))
        assert shown == opened, "after 15.06.1989 the dialog shows %s, not %s" % (shown, opened)
        program.click_control(dialog, stem, "CornerButton_Apply", timeout=JOB_S)
        program.wait_idle()
        program.click_control(dialog, stem, "Button_Close")
        wait_for("the dialog to close", lambda: program.session.window_gone(dialog), xsession.IDLE_S,
                 0.05, program.describe)
        program.wait_idle()
        shown = shown_time(program.values(MAIN))
        assert shown == before, "applied after 15.06.1989 the window shows %s, not %s" % (shown, before)
    return act


def first_half_hour_east(work):
    """00:30 typed into the main window's time, then 01.01.1991 into its date: refused by its GMT
    day, the date edit back at the day before."""
    def act(program, window):
        program.click_control(window, MAIN, "TimeEdit_TimeLocal.h")
        program.type_text(window, FIRST_HALF_HOUR)
        program.keys(window, "Return")
        program.wait_idle()
        day_refused_in_main(program, window, work, FIRST_DAY, FIRST_DAY_REFUSAL, "1991-first-half-hour")
    return act


def grib_2100_linked(work):
    """The GRIB wind of 01.01.2100 applied with "Set date and time to GRIB file time": the
    dialog's message line refuses the day, and the main window shows the time it showed."""
    def act(program, window):
        before = shown_time(program.values(MAIN))
        program.click_control(window, MAIN, "SpeedButton_GRIBWind")
        dialog = program.window("GRIB wind")
        stem = program.find_layout("GRIB wind", "Button_Apply")
        program.click_row(dialog, stem, "ListBox_List", GRIB_2100, timeout=JOB_S)
        if program.values(stem)[("CheckBox_LinkDateTime", "IsChecked")] != "1":
            program.click_control(dialog, stem, "CheckBox_LinkDateTime")
        mark = program.message_count(stem, "Edit_Message")
        program.click_control(dialog, stem, "Button_Apply", timeout=JOB_S)
        said = program.wait_message(stem, "Edit_Message", "the refusal of the GRIB's 01.01.2100",
                                    GRIB_2100_REFUSAL, mark, timeout=JOB_S)
        program.wait_idle()
        save(program.shot(dialog), os.path.join(work, "startdate-grib2100-dialog.png"))
        program.click_control(dialog, stem, "Button_Close")
        wait_for("the dialog to close", lambda: program.session.window_gone(dialog), xsession.IDLE_S,
                 0.05, program.describe)
        program.wait_idle()
        shown = shown_time(program.values(MAIN))
        print("GRIB dialog: %r; the window shows %s" % (said, shown))
        save(program.shot(window), os.path.join(work, "startdate-grib2100-main.png"))
        assert shown == before, "the GRIB of 01.01.2100 made the window show %s, not %s" % (shown, before)
    return act


def time_typed(program, window, day_and_time):
    """The main window's date and then its time set by typing ("ddmmyyyy", "hhmm")."""
    day, hhmm = day_and_time
    program.click_control(window, MAIN, "DateEdit_DateLocal.d")
    program.type_text(window, day)
    program.wait_idle()
    program.click_control(window, MAIN, "TimeEdit_TimeLocal.h")
    program.type_text(window, hhmm)
    program.keys(window, "Return")
    program.wait_idle()


def step_refused(program, window, work, press, refusal, name, kept=shown_time):
    """press() moves the shown time out of the years: refusal shows in the routing's message
    line and the window's kept(values) are what they were."""
    before = kept(program.values(MAIN))
    mark = program.message_count(MAIN, "Edit_Routing")
    press()
    said = program.wait_message(MAIN, "Edit_Routing", "the refusal of " + name, refusal, mark,
                                timeout=JOB_S)
    program.wait_idle()
    shown = kept(program.values(MAIN))
    print("%s: %r; shows %s" % (name, said, shown))
    save(program.shot(window), os.path.join(work, "startdate-%s.png" % name.replace(" ", "")))
    assert shown == before, "after %s the window shows %s, not %s" % (name, shown, before)


def years_edge_steps_refused(work):
    """At 31.12.2099 23:59 "+1 m", "+30 m" and the player at ten times its speed; at 01.01.1991
    01:00 "-1 s": each refused by the day it would reach, its clock named."""
    def button(program, caption):
        return next(key[0] for key, text in program.values(MAIN).items()
                    if key[1] == "Text" and text == caption)

    def act(program, window):
        time_typed(program, window, LAST_MINUTE)
        for caption in STEPS_PAST_LAST_MINUTE:
            step_refused(program, window, work,
                         lambda: program.click_control(window, MAIN, button(program, caption)),
                         LAST_DAY_REFUSAL, caption)
        while program.values(MAIN)[("Label_StepPlayer", "Text")] != PLAYER_STEP:
            program.click_control(window, MAIN, "SpeedButton_StepUp")
            program.wait_idle()
        step_refused(program, window, work,
                     lambda: program.click_control(window, MAIN, "SpeedButton_Play"),
                     LAST_DAY_REFUSAL, "the player", lambda values: values.get(DATE_EDIT))
        time_typed(program, window, FIRST_HOUR)
        step_refused(program, window, work,
                     lambda: program.click_control(window, MAIN,
                                                   button(program, STEP_BEFORE_FIRST_HOUR)),
                     FIRST_DAY_REFUSAL, STEP_BEFORE_FIRST_HOUR)
    return act


def cut_date_said(program, _window):
    said = program.wait_message(MAIN, "Edit_Routing", "the cut DATE section said",
                                lambda text: "[DATE]" in text and "Month" in text, timeout=JOB_S)
    print("said:", said)


def clock_read(program, clock):
    """Until the program has read the clock file since it was last written, as its tick does."""
    def read():
        if program.process.poll() is not None:
            raise AssertionError("the program ended (%s) while following the clock"
                                 % program.process.returncode)
        stat = os.stat(clock)
        return stat.st_atime_ns > stat.st_mtime_ns
    wait_for("the program to read the media player's clock", read, JOB_S, 0.05)


def write_clock(clock, text):
    open(clock, "wb").write(text.encode("utf-16-le"))


def unfollowed_clocks(clock):
    """"Media player" ticked with each clock the shown time does not follow: the shown time stays
    after two reads of it (a tick reads the clock only once the player of the tick before has
    ended); unticked again before the quit."""
    def follow(program, window):
        before = {key: program.values(MAIN)[key] for key in (DATE_EDIT, TIME_EDIT, TITLE)}
        write_clock(clock, UNFOLLOWED_CLOCKS[0])
        program.click_control(window, MAIN, "CheckBox_Skerrow")
        for text in UNFOLLOWED_CLOCKS:
            for _ in range(3):
                write_clock(clock, text)
                clock_read(program, clock)
            shown = {key: program.values(MAIN)[key] for key in before}
            print("following the clock %s:" % text, shown)
            assert shown == before, "the clock %s showed %s, not %s" % (text, shown, before)
        program.click_control(window, MAIN, "CheckBox_Skerrow")
    return follow


def check_unset(frames):
    """No frame shows the zero date; the settled window shows no date or time at all."""
    check_no_zero_date(frames)
    settled = frames[-1]
    shown = {key: settled.get(key, "") for key in (TITLE, DATE_EDIT, TIME_EDIT)}
    assert shown == {TITLE: CHART, DATE_EDIT: "", TIME_EDIT: ""}, "the unset time shows %s" % shown
    print("%d frames; settled on %s" % (len(frames), shown))


def day_lines(day):
    """The year, month and day lines of a "DATE" section of day."""
    return (str(day.year), str(day.month), str(day.day))


def unset_time_kept(program, window):
    """The window's name, and "OK" and a time shift clicked on the unset time, which must change
    nothing shown."""
    name = program.session.xdotool("getwindowname", window).strip()
    assert ZERO_YEAR not in name, "the window's name %r shows the zero date" % name
    print("window name:", name)
    before = program.values(MAIN)
    for button in UNSET_TIME_BUTTONS:
        program.click_control(window, MAIN, button)
        shown = program.values(MAIN)
        changed = {key: shown.get(key) for key in (TITLE, DATE_EDIT, TIME_EDIT)
                   if shown.get(key) != before.get(key)}
        assert not changed, "%s on the unset time showed %s" % (button, changed)


def main(program, sample, work):
    xsession.require_tools()
    documents, layouts, _ = xsession.sample_documents(sample, work)
    settings = os.path.join(documents, SETTINGS)
    with xsession.XSession(1440, 900) as session:
        print("interaction: start on the sample", flush=True)
        check_frames(run_start(session, program, documents, layouts, work, "sample"), SAMPLE_DATE)

        print("interaction: the day 15.06.1989 typed in the main window and the dialog", flush=True)
        kept = date_section(settings)
        run_start(session, program, documents, layouts, work, "typed1989",
                  out_of_years_refused(work))
        assert date_section(settings) == kept, \
            "the quit stored the DATE %s, not %s" % (date_section(settings), kept)

        print("interaction: 01.01.1991 00:30 typed an hour east of GMT", flush=True)
        text = open(settings, encoding="utf-8").read()
        run_start(session, program, documents, layouts, work, "first1991", first_half_hour_east(work))
        stored = date_section(settings)
        assert 1991 <= int(stored[0]) <= 2099, "the quit stored the DATE %s" % stored
        open(settings, "w", encoding="utf-8").write(text)

        print("interaction: a GRIB wind of 01.01.2100 applied with the time link", flush=True)
        grib = os.path.join(documents, GRIB_FOLDER)
        subprocess.run(["grib_set", "-s", "dataDate=" + GRIB_2100_DATE, os.path.join(grib, SAMPLE_GRIB),
                        os.path.join(grib, GRIB_2100)], check=True)
        touched = {name: open(os.path.join(documents, name), "rb").read() for name in GRIB_TOUCHED}
        kept = date_section(settings)
        run_start(session, program, documents, layouts, work, "grib2100", grib_2100_linked(work))
        assert date_section(settings) == kept, \
            "the quit stored the DATE %s, not %s" % (date_section(settings), kept)
        for name, data in touched.items():
            open(os.path.join(documents, name), "wb").write(data)
        os.remove(os.path.join(grib, GRIB_2100))

        print("interaction: follow media player's clocks of no date and of the epoch", flush=True)
        clock = os.path.join(documents, CLOCK)
        os.makedirs(os.path.dirname(clock), exist_ok=True)
        kept = date_section(settings)
        run_start(session, program, documents, layouts, work, "clock",
                  unfollowed_clocks(clock))
        assert date_section(settings) == kept, \
            "the quit stored the DATE %s, not %s" % (date_section(settings), kept)
        os.remove(clock)

        print("interaction: start on a DATE section of 1989", flush=True)
        text = open(settings, encoding="utf-8").read()
        kept = date_section(settings)
        early = text.replace("[DATE]\n" + "\n".join(kept) + "\n",
                             "[DATE]\n" + "\n".join(OUT_OF_YEARS_DATE) + "\n")
        assert early != text, "the sample's settings file has no DATE section to replace"
        open(settings, "w", encoding="utf-8").write(early)
        before = datetime.date.today().strftime("%d.%m.%Y")
        frames = run_start(session, program, documents, layouts, work, "date1989", out_of_years_said)
        today = datetime.date.today().strftime("%d.%m.%Y")
        check_frames(frames, frames[-1][DATE_EDIT] if frames[-1][DATE_EDIT] in (before, today) else today)
        assert date_section(settings) == OUT_OF_YEARS_DATE, \
            "the quit wrote %s over the stored DATE %s" % (date_section(settings), OUT_OF_YEARS_DATE)
        open(settings, "w", encoding="utf-8").write(text)

        print("interaction: start on a DATE section cut after its year", flush=True)
        cut = text.replace("[DATE]\n" + "\n".join(kept) + "\n", "[DATE]\n" + "\n".join(CUT_DATE) + "\n")
        assert cut != text, "the sample's settings file has no DATE section to cut"
        open(settings, "w", encoding="utf-8").write(cut)
        before = datetime.date.today().strftime("%d.%m.%Y")
        frames = run_start(session, program, documents, layouts, work, "cutdate", cut_date_said)
        today = datetime.date.today().strftime("%d.%m.%Y")
        check_frames(frames, frames[-1][DATE_EDIT] if frames[-1][DATE_EDIT] in (before, today) else today)

        print("interaction: start on an empty documents folder", flush=True)
        empty = os.path.join(work, "empty-documents")
        os.makedirs(empty)
        days = {day_lines(datetime.date.today())}
        check_unset(run_start(session, program, empty, layouts, work, "empty", unset_time_kept,
                              lambda values: values.get(TITLE, "").startswith(CHART)))
        days.add(day_lines(datetime.date.today()))
        stored = date_section(os.path.join(empty, SETTINGS))
        assert tuple(stored[:3]) in days, "the quit stored the DATE %s, not today" % stored
        assert date_section(settings) == CUT_DATE, \
            "the quit wrote %s over the stored DATE %s" % (date_section(settings), CUT_DATE)

        print("interaction: time steps and the player at the years' edges", flush=True)
        run_start(session, program, documents, layouts, work, "yearsedge",
                  years_edge_steps_refused(work))


if __name__ == "__main__":
    main(*sys.argv[1:4])
