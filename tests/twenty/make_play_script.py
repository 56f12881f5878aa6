#!/usr/bin/env python3
"""Writes play_to_the_end.script: the Twenty game from the hub to a game over and back, played by
the real program (seed 7, phone frame) and recorded as plain driver commands.

Run it again when the game's board, its random draws or the hub's start change, then update the
figures that ZOPlayScriptTest checks (it prints them):

    tests/twenty/make_play_script.py build/<preset>/bin/tarnwick-puzzles
"""

import json
import random
import subprocess
import sys
import tempfile
from pathlib import Path

SEED = 7
BOARD_X, BOARD_Y = 21.0, 236.0          # the board's lower-left corner on the phone frame
CELL_W, CELL_H = 142.2, 144.8


def centre(row, column):
    return (BOARD_X + column * CELL_W + CELL_W / 2, BOARD_Y + (5 - row) * CELL_H - CELL_H / 2)


def groups(board):
    """Every group of two or more equal orthogonal neighbours, as lists of (row, column)."""
    seen, found = set(), []
    for start in range(25):
        if start in seen:
            continue
        todo, cells = [start], []
        seen.add(start)
        while todo:
            k = todo.pop()
            cells.append(k)
            r, c = divmod(k, 5)
            for nr, nc in ((r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1)):
                n = nr * 5 + nc
                if 0 <= nr < 5 and 0 <= nc < 5 and n not in seen and board[n] == board[k]:
                    seen.add(n)
                    todo.append(n)
        if len(cells) > 1:
            found.append([divmod(k, 5) for k in cells])
    return found


class Program:
    def __init__(self, binary, data):
        self.process = subprocess.Popen(
            [binary, "--headless", "--no-ads", "--seed", str(SEED), "--data-dir", data, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if not answer["ok"]:
            sys.exit(f"{command}: {answer['error']}")
        return answer

    def board(self):
        hex_bytes = self.ask("setting user_data_save_dataZO")["value"]
        return [int(hex_bytes[i:i + 2], 16) for i in range(0, 50, 2)]

    def over(self):
        return self.ask("find ZOOverLayer")["node"]["x"] == 375.0


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/debug/bin/tarnwick-puzzles"
    out = Path(__file__).with_name("play_to_the_end.script")
    with tempfile.TemporaryDirectory() as data:
        program = Program(binary, data)
        lines = ["# The Twenty game from the hub to a game over and back (written by make_play_script.py).",
                 f"# Run with --headless --no-ads --seed {SEED} on the phone frame; ZOPlayScriptTest checks the answers.",
                 "wait 1", "tap #103", "frames 2"]
        for line in lines[2:]:
            program.ask(line)
        first = program.board()
        choices = groups(first)
        row, column = min(min(group) for group in choices)
        x, y = centre(row, column)
        lines += ["# The first board; then a tap on a tile of a group.", "setting user_data_save_dataZO",
                  f"touch {x:.1f} {y:.1f}", "find ZOTopLayer/score", "setting user_data_scoreZO"]
        program.ask(lines[-3])
        first_score = program.ask("setting user_data_scoreZO")["value"]
        pause = ["# Pause, then continue.", "tap btn_pause", "wait 0.5", "find ZOPauseLayer", "find btn_pause",
                 "tap btn_continue", "wait 0.5", "find ZOPauseLayer", "find btn_pause"]
        for line in pause[1:]:
            program.ask(line)
        lines += pause + ["# Play on to the end: a tile of a random group each time."]
        bot = random.Random(SEED)
        moves = 1
        while not program.over():
            group = bot.choice(groups(program.board()))
            x, y = centre(*bot.choice(group))
            command = f"touch {x:.1f} {y:.1f}"
            program.ask(command)
            lines.append(command)
            moves += 1
        final_score = program.ask("find ZOOverLayer/score")["node"]["text"]
        lines += ["# The result screen, then a new game under it.", "wait 1", "find ZOOverLayer",
                  "find ZOOverLayer/score", "setting user_data_best_scoreZO", "setting user_data_scoreZO",
                  "setting user_data_save_dataZO", "tap btn_next", "wait 0.5", "find ZOOverLayer",
                  "find ZOTopLayer/score", "setting user_data_save_dataZO",
                  "# Home from the pause screen.", "tap btn_pause", "wait 0.5", "tap ZOPauseLayer/btn_home",
                  "frames 2", "find #103", "quit"]
        program.process.stdin.close()
    out.write_text("\n".join(lines) + "\n")
    print(f"{out}: first board {first}, first score {first_score}, {moves} moves, final score {final_score}")


if __name__ == "__main__":
    main()
