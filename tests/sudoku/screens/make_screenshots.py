#!/usr/bin/env python3
"""Takes a screenshot of every Sudoku screen on the three frame shapes.

Plays the game through the desktop program's scripted driver on a fresh data folder (the levels are
filled from their answer files) and writes docs/screens/sudoku-<screen>-<frame>.png:

    tests/sudoku/screens/make_screenshots.py build/debug [--full] [--out DIR]

The program and the resource tree are taken from the build folder given. The shots are taken on
frames of half the size of the phone (750 x 1334), the tablet (1536 x 2048) and the 1000 x 1500
frame: the design area depends only on the frame's shape, so they show what the full frames show,
in a quarter of the bytes. --full takes them on the full frames (to look at them closely).
"""

import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
PACKS = os.path.join(ROOT, "assets", "res", "sd")
OUT = os.path.join(ROOT, "docs", "screens")

# Board size: pack folder prefix digit, cell centre offset and pitch, the grid's half side, its y.
BOARDS = {
    1: (4, 82, 179, 351.0, 357.0, "Panel_4g"),
    2: (6, 50, 120, 351.5, 356.5, "Panel_6g"),
    3: (9, 42, 79, 358.0, 350.0, "Panel_9g"),
    4: (9, 42, 79, 358.0, 350.0, "Panel_9g"),
    5: (9, 42, 79, 358.0, 350.0, "Panel_9g"),
}
FOLDERS = {1: "json_g4", 2: "json_g6", 3: "json_g9", 4: "json_g9_p", 5: "json_g9_x"}
# Frame name: the full frame size. The design area is the frame scaled to hold 750 x 1334.
FRAMES = {"phone": (750, 1334), "tablet": (1536, 2048), "1000x1500": (1000, 1500)}


def design_width(width, height):
    return width * max(750.0 / width, 1334.0 / height)


# The frame a shot is taken on: the full one, or half of it (the same shape and design area).
def frame_size(frame, full):
    width, height = FRAMES[frame]
    return (width, height) if full else (width // 2, height // 2)


def options(argv):
    build = os.path.join(ROOT, "build", "debug")
    out, full, rest = OUT, False, list(argv)
    while rest:
        arg = rest.pop(0)
        if arg == "--full":
            full = True
        elif arg == "--out" and rest:
            out = rest.pop(0)
        else:
            build = arg
    return build, out, full


# Runs a driver script on a fresh data folder (prepare, if given, fills it first) and returns the
# answers; a refused command ends the run with its line.
def run_script(build, size, lines, prepare=None, flags=("--seed", "11")):
    program = os.path.join(build, "bin", "tarnwick-puzzles")
    with tempfile.TemporaryDirectory() as folder:
        data = os.path.join(folder, "data")
        os.makedirs(data)
        if prepare:
            prepare(data)
        script = os.path.join(folder, "script.txt")
        with open(script, "w", encoding="utf-8") as file:
            file.write("\n".join(lines) + "\n")
        result = subprocess.run([program, "--headless", "--offscreen", *flags, "--frame-size",
                                 "%dx%d" % size, "--data-dir", data, "--resources", os.path.join(build, "res"),
                                 "--script", script], capture_output=True, text=True, check=True)
    answers = result.stdout.splitlines()
    failures = [line for line in answers if '"ok":false' in line]
    if failures:
        sys.exit("the driver refused: " + "\n".join(failures))
    return answers


# Takes the shots a script makes into OUT as PREFIX-<shot>-<frame>.png, on every frame.
def take(prefix, script_for, argv, prepare=None):
    build, out, full = options(argv)
    os.makedirs(out, exist_ok=True)
    for frame, (width, height) in FRAMES.items():
        with tempfile.TemporaryDirectory() as shots:
            run_script(build, frame_size(frame, full), script_for(design_width(width, height), shots), prepare)
            for name in sorted(os.listdir(shots)):
                os.replace(os.path.join(shots, name), os.path.join(out, "%s-%s-%s.png" % (prefix, name[:-4], frame)))
    print("screenshots in " + out)


def cells(path):
    grid = {}
    with open(path, encoding="utf-8") as file:
        for row in json.load(file):
            for entry in row:
                col, r, _, value = (int(x) for x in entry.split(":"))
                grid.setdefault((r, col), value)
    return grid


class Script:
    def __init__(self, width, shots):
        self.width = width
        self.shots = shots
        self.lines = []

    def add(self, *lines):
        self.lines.extend(lines)

    def shot(self, name):
        self.add("screenshot " + os.path.join(self.shots, name + ".png"))

    def point(self, kind, row, col):
        _, offset, pitch, half, y, _ = BOARDS[kind]
        return "%g %g" % (self.width / 2 - half + offset + pitch * col, y + offset + pitch * row)

    def empties(self, kind, difficulty, level):
        size = BOARDS[kind][0]
        name = "%d_%d_%d.json" % (size, difficulty - 1, level)
        puzzle = cells(os.path.join(PACKS, FOLDERS[kind], name))
        answer = cells(os.path.join(PACKS, FOLDERS[kind], "a" + name))
        return [(r, c, v) for (r, c), v in sorted(answer.items()) if puzzle.get((r, c), 0) == 0]

    def enter(self, kind, row, col, number):
        self.add("touch " + self.point(kind, row, col), "tap GameLayer/%s/btn_%d" % (BOARDS[kind][5], number))

    def solve(self, kind, difficulty, level, skip=0):
        for row, col, value in self.empties(kind, difficulty, level)[skip:]:
            self.enter(kind, row, col, value)

    # A few entries, a notes cell and a selection, so the board shows what play looks like; returns
    # how many cells were filled.
    def play_some(self, kind, difficulty, level):
        empty = self.empties(kind, difficulty, level)
        filled = max(0, min(3, len(empty) - 2))
        for row, col, value in empty[:filled]:
            self.enter(kind, row, col, value)
        row, col, value = empty[filled]
        self.add("tap GameLayer/btn_record")
        for note in sorted({1, value, BOARDS[kind][0]}):
            self.enter(kind, row, col, note)
        self.add("tap GameLayer/btn_record")
        row, col, _ = empty[filled + 1]
        self.add("touch " + self.point(kind, row, col), "wait 0.2")
        return filled

    # From the result screen of a level to the level selection of another kind, and its level 1.
    def to_kind(self, button, kind):
        self.add("wait 0.7", "tap OverLayer/btn_reselect", "wait 0.6", "tap SelectLevelLayer/btn_back",
                 "tap HomeLayer/" + button, "tap SelectLevelLayer/page1/#1", "wait 1.2")


def script_for(width, shots):
    s = Script(width, shots)
    s.add("video none", "wait 1", "tap #101", "wait 1.6")
    s.play_some(3, 1, 1)
    s.shot("play-classic")
    s.add("tap GameLayer/btn_pause", "wait 0.6")
    s.shot("pause")
    s.add("tap PauseLayer/btn_close")
    for row, col, _ in s.empties(3, 1, 1)[5:11]:
        s.add("touch " + s.point(3, row, col), "tap GameLayer/btn_tip")
    row, col, _ = s.empties(3, 1, 1)[11]
    s.add("touch " + s.point(3, row, col), "tap GameLayer/btn_tip", "wait 0.4")
    s.shot("buy-hints")
    s.add("tap GameLayer/btn_10", "tap GameLayer/btn_10", "tap GameLayer/btn_10", "tap GameLayer/btn_25", "wait 0.2")
    s.shot("no-gold")
    s.add("wait 1.1")
    s.shot("shop-over-play")
    s.add("tap ShopLayer/btn_close", "tap GameLayer/bg_buytip/btn_close", "wait 0.4")
    s.solve(3, 1, 1)
    s.add("wait 1.7")
    s.shot("result")
    s.add("tap OverLayer/btn_reselect", "wait 0.6")
    s.shot("levels")
    s.add("tap SelectLevelLayer/page1/#12", "wait 0.4")
    s.shot("level-locked")
    s.add("tap SelectLevelLayer/btn_know", "wait 0.4", "tap SelectLevelLayer/btn_back")
    s.shot("home")
    s.add("tap HomeLayer/btn_set", "wait 0.6")
    s.shot("settings")
    s.add("tap HomeLayer/bg_set/btn_close", "wait 0.6", "video ready", "tap HomeLayer/btn_shop")
    s.shot("shop")
    s.add("tap ShopLayer/btn_close", "tap HomeLayer/btn_4g", "tap SelectLevelLayer/page1/#1", "wait 1.2")
    filled = s.play_some(1, 1, 1)
    s.shot("play-4x4")
    s.solve(1, 1, 1, skip=filled)
    s.to_kind("btn_6g", 2)
    filled = s.play_some(2, 1, 1)
    s.shot("play-6x6")
    s.solve(2, 1, 1, skip=filled)
    s.to_kind("btn_percent", 4)
    filled = s.play_some(4, 1, 1)
    s.shot("play-percent")
    s.solve(4, 1, 1, skip=filled)
    s.to_kind("btn_x", 5)
    s.play_some(5, 1, 1)
    s.shot("play-x")
    s.add("quit")
    return s.lines


def main():
    take("sudoku", script_for, sys.argv[1:])


if __name__ == "__main__":
    main()
