"""Which texts of a window are cut or run past their controls, found from the window's layout and
values files: a control the controls holding it cut ("Clipped"), a caption wider than its button,
label, check box, combo box or expander header, a grid cell's text wider than its column. Texts
a program draws into a picture (a chart, a graph) are found in its screenshot instead, as its dark
ink: where it runs to the picture's edge, into a value box, or into the next label.

The width of a text is worked out from the advance widths of the font the program draws with
(Liberation Sans, found by fontconfig), read from the font file's own tables, at the size the
program draws every control's text (12 px); the room each kind of control leaves its text is the
plain look's: a box's inset of 4 px, a check mark's 13 px and its gap of 6 px, a combo box's
chevron of 18 px, an expander's chevron of 20 px."""
import os
import re
import shutil
import struct
import subprocess

TEXT_PX = 12
# A pixel of drawn text: each channel darker than this (the light grey of axes and ticks is not).
INK = 100
# Exactly the fill of the value boxes of a graph's time line.
VALUE_BOX = (255, 255, 0)
INSET = 4
# Name prefix: the room a control of that kind takes before and after its caption, px.
ROOM = {"Button_": (0, 0), "SpeedButton_": (0, 0), "CornerButton_": (0, 0), "Label_": (0, 0),
        "CheckBox_": (13 + 6, 0), "RadioButton_": (13 + 6, 0), "ComboBox_": (INSET, 18),
        "Expander_": (20, INSET)}
COLUMN = re.compile(r"^(.*)\.Columns\[(\d+)\]$")
CELL = re.compile(r"^Cells\[(\d+),(\d+)\]$")


class Font:
    """The advance widths of a TrueType font: its "hmtx" table by glyph, its Unicode "cmap"
    (format 4) from character to glyph."""

    def __init__(self, path):
        data = open(path, "rb").read()
        tables = {}
        for i in range(struct.unpack(">H", data[4:6])[0]):
            tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = offset
        self.units = struct.unpack(">H", data[tables["head"] + 18:tables["head"] + 20])[0]
        metrics = struct.unpack(">H", data[tables["hhea"] + 34:tables["hhea"] + 36])[0]
        self.advances = struct.unpack(">" + "Hh" * metrics, data[tables["hmtx"]:tables["hmtx"] + 4 * metrics])[::2]
        self.glyphs = self.unicode_map(data, tables["cmap"])
        ascent, descent, gap = struct.unpack(">hhh", data[tables["hhea"] + 4:tables["hhea"] + 10])
        self.line_units = ascent - descent + gap

    @staticmethod
    def unicode_map(data, cmap):
        for i in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
            platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            table = cmap + offset
            if (platform, encoding) == (3, 1) and struct.unpack(">H", data[table:table + 2])[0] == 4:
                return Font.format4(data, table)
        raise ValueError("the font has no Unicode character map of format 4")

    @staticmethod
    def format4(data, table):
        count = struct.unpack(">H", data[table + 6:table + 8])[0] // 2

        def array(at):
            return struct.unpack(">%dH" % count, data[at:at + 2 * count])
        ends, starts = array(table + 14), array(table + 16 + 2 * count)
        deltas, ranges = array(table + 16 + 4 * count), array(table + 16 + 6 * count)
        glyphs = {}
        for s in range(count):
            for code in range(starts[s], min(ends[s], 0xFFFE) + 1):
                if ranges[s] == 0:
                    glyphs[code] = (code + deltas[s]) & 0xFFFF
                    continue
                at = table + 16 + 6 * count + 2 * s + ranges[s] + 2 * (code - starts[s])
                glyph = struct.unpack(">H", data[at:at + 2])[0]
                glyphs[code] = (glyph + deltas[s]) & 0xFFFF if glyph else 0
        return glyphs

    def line_height(self, size=TEXT_PX):
        """The height of a line of text drawn at size px: the font's ascent, descent and gap."""
        return self.line_units * size / self.units

    def lines(self, text, room, size=TEXT_PX):
        """text broken at blanks into lines no wider than room px (a word wider alone)."""
        found = []
        for word in text.split(" "):
            if found and self.width(found[-1] + " " + word, size) <= room:
                found[-1] += " " + word
            else:
                found.append(word)
        return found

    def width(self, text, size=TEXT_PX):
        """The width of text drawn at size px: the sum of its characters' advances."""
        last = len(self.advances) - 1
        return sum(self.advances[min(self.glyphs.get(ord(c), 0), last)] for c in text) * size / self.units


def program_font():
    """The font the program draws with, or None where fontconfig cannot name it."""
    if shutil.which("fc-match") is None:
        return None
    path = subprocess.run(["fc-match", "-f", "%{file}", "Liberation Sans"], capture_output=True,
                          text=True, timeout=30).stdout
    return Font(path) if path.endswith(".ttf") and os.path.exists(path) else None


def clipped(values):
    """The controls cut by the controls holding them, with the part shown."""
    return ["%s is cut to %s" % (name, place) for (name, prop), place in sorted(values.items())
            if prop == "Clipped"]


def captions_too_wide(font, layout, values):
    """The captions wider than the room their controls leave them; a path (a hot folder's),
    which may be longer than any box, is left out."""
    found = []
    for (name, prop), text in sorted(values.items()):
        room = next((r for prefix, r in ROOM.items() if name.startswith(prefix)), None)
        if prop != "Text" or not text or "/" in text or room is None or name not in layout:
            continue
        left, _, right, _, _ = layout[name]
        need = room[0] + font.width(text) + room[1]
        if need > right - left + 0.5:
            found.append("%s: %r needs %.1f px, has %g" % (name, text, need, right - left))
    return found


def cells_too_wide(font, layout, values):
    """The grid columns whose cells' texts run past them, each with its widest text (a check box
    cell shows no text)."""
    columns = {}
    for part, place in layout.items():
        match = COLUMN.match(part)
        if match:
            columns[(match.group(1), int(match.group(2)))] = place[2] - place[0]
    widest = {}
    for (name, prop), text in values.items():
        match = CELL.match(prop)
        if not match or not text or (name, "Checked" + prop[len("Cells"):]) in values:
            continue
        column = (name, int(match.group(1)))
        need = INSET + font.width(text)
        if column in columns and need > columns[column] + 0.5 and need > widest.get(column, (0, ""))[0]:
            widest[column] = (need, text)
    return ["%s column %d: %r needs %.1f px, the column has %g" % (name, col, text, need, columns[(name, col)])
            for (name, col), (need, text) in sorted(widest.items())]


def message_cut(font, layout, values, edit):
    """Why the text of a message area (an edit that wraps it into lines) does not show whole:
    the lines it takes and the height they need against the box's; None where they fit."""
    left, top, right, bottom, _ = layout[edit]
    text = values.get((edit, "Text"), "")
    lines = font.lines(text, right - left - 2 * INSET)
    need = len(lines) * font.line_height() + 2 * (1 + INSET)
    if need <= bottom - top + 0.5:
        return None
    return "%s: %r takes %d lines, %.1f px high; the box is %g px high" % (
        edit, text, len(lines), need, bottom - top)


def misfits(font, layout, values):
    """Every text of a window that is cut or runs past its control; the captions and cells are
    left unchecked without the font."""
    found = clipped(values)
    if font is not None:
        found += captions_too_wide(font, layout, values) + cells_too_wide(font, layout, values)
    return found


def pixel(shot, x, y):
    row = shot[2][int(y)]
    return tuple(row[int(x) * 3:int(x) * 3 + 3])


def is_ink(rgb):
    return max(rgb) < INK


def ink_columns(shot, rect):
    """The columns of rect (left, top, right, bottom; screenshot pixels) that hold ink."""
    left, top, right, bottom = (int(v) for v in rect[:4])
    return [x for x in range(left, right) if any(is_ink(pixel(shot, x, y)) for y in range(top, bottom))]


def runs(columns, gap):
    """The columns joined into runs (first, last) wherever fewer than gap empty columns part them."""
    found = []
    for x in columns:
        if found and x - found[-1][1] <= gap:
            found[-1] = (found[-1][0], x)
        else:
            found.append((x, x))
    return found


def ink_at_edges(shot, rect, band):
    """The sides ("left", "right") of rect where ink reaches its outermost band columns: a text
    there runs on past the picture's edge."""
    left, top, right, bottom = (int(v) for v in rect[:4])
    return [side for side, first in (("left", left), ("right", right - band))
            if ink_columns(shot, (first, top, first + band, bottom))]


def value_boxes(shot, rect):
    """The value boxes in rect as (left, top, right, bottom): the runs of columns holding their
    fill, each over the rows where it does."""
    left, top, right, bottom = (int(v) for v in rect[:4])
    filled = [x for x in range(left, right) if any(pixel(shot, x, y) == VALUE_BOX for y in range(top, bottom))]
    boxes = []
    for first, last in runs(filled, 1):
        rows = [y for y in range(top, bottom) if any(pixel(shot, x, y) == VALUE_BOX for x in range(first, last + 1))]
        boxes.append((first, rows[0], last + 1, rows[-1] + 1))
    return boxes


def texts_against_boxes(shot, rect, apart):
    """The value boxes in rect that another text touches: ink in the apart columns either side of
    a box, over its rows (a text that runs on under it)."""
    found = []
    for box in value_boxes(shot, rect):
        for side in ((box[0] - apart, box[1], box[0], box[3]), (box[2], box[1], box[2] + apart, box[3])):
            if ink_columns(shot, side):
                found.append("a text touches the value box at %s" % (box,))
                break
    return found


def labels_run_together(font, shot, rect, labels, size):
    """The time labels of rect (a graph's band below its time axis) that run into each other or
    past the graph's edge: a run of ink wider than the widest of labels drawn at size px, where
    the ink parted by less than a digit's width is one run, or ink at the edge."""
    digit = font.width("0", size)
    widest = max(font.width(label, size) for label in labels)
    found = ["time labels reach the graph's %s edge" % side for side in ink_at_edges(shot, rect, 1)]
    for first, last in runs(ink_columns(shot, rect), int(digit)):
        if last + 1 - first > widest + 2:
            found.append("time labels run together over %d px (one is %.0f px)" % (last + 1 - first, widest))
    return found
