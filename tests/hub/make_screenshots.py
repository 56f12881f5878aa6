#!/usr/bin/env python3
"""Takes a screenshot of the hub and of every screen of Block, Hex and Twenty on the three frame shapes.

Plays each game through the desktop program's scripted driver on a fresh data folder and writes
docs/screens/<game>-<screen>-<frame>.png (hub, play, pause, result):

    tests/hub/make_screenshots.py build/debug [--full] [--out DIR]

Frames and options as in tests/sudoku/screens/make_screenshots.py (which takes the Sudoku screens).
Block and Hex reach their result screen from a stored board that one drop finishes; Twenty plays
tests/twenty/play_to_the_end.script, moved to where the board stands on the frame. Three shots show
a drop while lines clear, from stored boards: block-clear-drop-phone, block-keys-tablet (played by
keys) and hex-crossing-clear-phone.
"""

import json
import os
import runpy
import sqlite3
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
# The frames, options and driver runs of the Sudoku screenshots.
shots = types.SimpleNamespace(**runpy.run_path(os.path.join(ROOT, "tests", "sudoku", "screens", "make_screenshots.py")))


# The stand-in activity's cards would hide the screens.
NO_ADS = ("--no-ads", "--seed", "11")


def store(data, values):
    """Writes settings as the game's store keeps them (docs/stored-data.md)."""
    db = sqlite3.connect(os.path.join(data, "settings.sqlite"))
    db.execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)")
    for key, value in values.items():
        kind = "bool" if isinstance(value, bool) else "int"
        db.execute("INSERT OR REPLACE INTO settings VALUES(?, ?, ?)", (key, kind, int(value)))
    db.commit()
    db.close()


# Block: row 0 lacks its last cell and the left tray piece is the single; once row 0 clears,
# neither the 3 x 3 nor the bar of four fits (the board of BlockDriverTest).
BLOCK_ROWS = [".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1111111."]


def block_board(data, rows=BLOCK_ROWS, tray=(3, 4, 6)):
    values = {}
    for j in range(8):
        for i in range(8):
            cell = rows[7 - j][i]
            values["user_lodata_game_%d_%d" % (i, j)] = 0 if cell == "." else int(cell)
    values.update({"user_lodata_bottom_%d" % slot: kind for slot, kind in enumerate(tray)})
    values.update({"usaer_data_last_scorelo": 40, "usaer_data_scorelo": 40, "user_data_best_scorelo": 45,
                   "user_data_game_ingamelo": True})
    store(data, values)


HEX_ROWS = [5, 6, 7, 8, 9, 8, 7, 6, 5]


# Hex: the cells of one of the three colours of the hex lattice (no two of them neighbours, every
# line holding some) are empty, the rest full; the single dropped on the centre clears nothing
# and the four-cell pieces left fit nowhere.
def hex_board(data):
    values, serial = {}, 0
    for row, length in enumerate(HEX_ROWS):
        for column in range(length):
            half_x = 2 * column - min(row, 8 - row)
            values["user_SIXdata_game_%d" % serial] = -1 if half_x % 3 == 4 % 3 else 1 + serial % 7
            serial += 1
    values.update({"user_SIXdata_bottom_0": 0, "user_SIXdata_bottom_1": 5, "user_SIXdata_bottom_2": 9,
                   "usaer_data_scoreSIX": 120, "usaer_data_last_scoreSIX": 120, "user_data_best_scoreSIX": 150,
                   "user_data_game_ingameSIX": True})
    store(data, values)


# Block's crossing clear: row 3 and column 3 full but for their crossing cell, which the single
# fills; the square then lands on the crossing while the lines shrink, its other cells in the
# emptied lines and on the empty (4, 4); the tee is held over the board.
CROSSING_ROWS = ["...5....", "...5.66.", "..2566..", "...5....", "114.2277", "...5....", "33.5....", "33.5..44"]


def block_crossing_board(data):
    block_board(data, CROSSING_ROWS, (3, 2, 11))


# Hex: row 4 and the long diagonal through the centre cell 30 full but for that cell, with a few
# cells away from them; a single fills the centre and, 1/3 s later, a second lands there while both
# lines clear.
def hex_crossing_board(data):
    values, serial = {}, 0
    for row, length in enumerate(HEX_ROWS):
        for column in range(length):
            half_x = 2 * column - min(row, 8 - row)
            crossing = row == 4 or half_x == row
            filled = (crossing or (serial % 4 == 1 and abs(row - 4) > 1)) and serial != 30
            values["user_SIXdata_game_%d" % serial] = serial % 7 if filled else -1
            serial += 1
    values.update({"user_SIXdata_bottom_0": 0, "user_SIXdata_bottom_1": 0, "user_SIXdata_bottom_2": 4,
                   "usaer_data_scoreSIX": 40, "usaer_data_last_scoreSIX": 40, "user_data_best_scoreSIX": 75,
                   "user_data_game_ingameSIX": True})
    store(data, values)


def node(answers, index):
    return json.loads(answers[index])["node"]


def hub_lines(width, out):
    return ["video none", "wait 1", "screenshot " + os.path.join(out, "hub.png"), "quit"]


def fresh_lines(tag, pause, resume):
    def lines(width, out):
        return ["video none", "wait 1", "tap #%d" % tag, "wait 1.5",
                "screenshot " + os.path.join(out, "play.png"),
                "tap " + pause, "wait 0.6", "screenshot " + os.path.join(out, "pause.png"),
                "tap " + resume, "quit"]
    return lines


# A stored game, one drop and the result screen. The drop's start and end are found on the frame:
# `where(answers, width)` gives them from the answers of the first part.
def over_run(build, size, width, tag, piece, where, prepare, out):
    start = ["video none", "wait 1", "tap #%d" % tag, "frames 40", "find " + piece]
    answers = shots.run_script(build, size, start + ["quit"], prepare, NO_ADS)
    (x1, y1), (x2, y2) = where(answers, width)
    lines = start + ["drag %g %g %g %g 10" % (x1, y1, x2, y2), "wait 4.5",
                     "screenshot " + os.path.join(out, "result.png"), "quit"]
    shots.run_script(build, size, lines, prepare, NO_ADS)


def block_drop(answers, width):
    piece = node(answers, 4)
    # The single onto cell (7, 0): 318.5 right of and 467 below the board's middle on the phone.
    return (piece["x"], piece["y"] + 10), (width / 2 + 318.5, piece["y"] + 39.5)


# Where the finger lets go of a piece to drop it on the centre cell, which stands at (W / 2, H / 2 +
# 100): the piece is held 150 above the finger.
def hex_centre(width):
    return width / 2, 667 + 100 - 150


def hex_drop(answers, width):
    piece = node(answers, 4)
    return (piece["x"], piece["y"]), hex_centre(width)


# Block by keys from the hub (2): the single and then the square on the cursor's first cell (3, 3),
# 0.4 s apart; then the tee is held, by keys on the tablet (the cursor shows) or by a touch.
def block_crossing_run(build, size, width, frame, out):
    lines = ["video none", "wait 1", "key 2", "frames 40", "key 1", "key Return", "wait 0.4", "key 2", "key Return",
             "frames 6"]
    if frame == "tablet":
        lines += ["key 3", "key Right", "key Right", "key Down", "key Down",
                  "screenshot " + os.path.join(out, "keys.png")]
    else:
        answers = shots.run_script(build, size, lines + ["find tray3", "quit"], block_crossing_board, NO_ADS)
        piece = node(answers, len(lines))
        lines += ["down %g %g" % (piece["x"], piece["y"]), "move %g %g" % (width / 2 + 120, piece["y"] + 120),
                  "move %g %g" % (width / 2 + 140, piece["y"] + 240),
                  "screenshot " + os.path.join(out, "clear-drop.png")]
    shots.run_script(build, size, lines + ["quit"], block_crossing_board, NO_ADS)


# Hex: two singles dropped on the centre cell, 1/3 s apart.
def hex_crossing_run(build, size, width, out):
    start = ["video none", "wait 1", "tap #104", "frames 40", "find shape1", "find shape2"]
    answers = shots.run_script(build, size, start + ["quit"], hex_crossing_board, NO_ADS)
    centre = hex_centre(width)
    lines = list(start)
    for index, wait in ((4, "frames 20"), (5, "frames 6")):
        piece = node(answers, index)
        lines += ["drag %g %g %g %g 10" % (piece["x"], piece["y"], centre[0], centre[1]), wait]
    shots.run_script(build, size, lines + ["screenshot " + os.path.join(out, "crossing-clear.png"), "quit"],
                     hex_crossing_board, NO_ADS)


def twenty_lines(width, out):
    shift = (width - 750) / 2
    lines, touches = [], 0
    with open(os.path.join(ROOT, "tests", "twenty", "play_to_the_end.script"), encoding="utf-8") as file:
        for line in file.read().splitlines():
            if line.startswith("touch "):
                _, x, y = line.split()
                lines.append("touch %g %s" % (float(x) + shift, y))
                touches += 1
                if touches == 12:
                    lines += ["wait 0.6", "screenshot " + os.path.join(out, "play.png")]
            elif line == "tap btn_continue":
                lines += ["screenshot " + os.path.join(out, "pause.png"), line]
            elif line == "tap btn_next":
                lines += ["screenshot " + os.path.join(out, "result.png"), line]
            elif line == "quit" or not line.startswith("#"):
                lines.append(line)
    return lines


def main():
    build, out, full = shots.options(sys.argv[1:])
    os.makedirs(out, exist_ok=True)
    for frame, (w, h) in shots.FRAMES.items():
        size, width = shots.frame_size(frame, full), shots.design_width(w, h)
        with shots.tempfile.TemporaryDirectory() as folder:
            def take(game, lines):
                target = os.path.join(folder, game)
                os.makedirs(target, exist_ok=True)
                if callable(lines):
                    shots.run_script(build, size, lines(width, target), None, NO_ADS)
                return target
            games = {
                "hub": take("hub", hub_lines),
                "block": take("block", fresh_lines(102, "pauseButton", "pause/resume")),
                "hex": take("hex", fresh_lines(104, "pause", "#2001")),
            }
            over_run(build, size, width, 102, "tray1", block_drop, block_board, games["block"])
            over_run(build, size, width, 104, "shape1", hex_drop, hex_board, games["hex"])
            if frame in ("phone", "tablet"):
                block_crossing_run(build, size, width, frame, games["block"])
            if frame == "phone":
                hex_crossing_run(build, size, width, games["hex"])
            games["twenty"] = take("twenty", None)
            shots.run_script(build, size, twenty_lines(width, games["twenty"]), None, ["--no-ads", "--seed", "7"])
            for game, target in games.items():
                for name in sorted(os.listdir(target)):
                    shot = game if game == "hub" else "%s-%s" % (game, name[:-4])
                    os.replace(os.path.join(target, name), os.path.join(out, "%s-%s.png" % (shot, frame)))
    print("screenshots in " + out)


if __name__ == "__main__":
    main()
