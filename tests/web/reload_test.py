#!/usr/bin/env python3
"""The page reloaded, its tab closed or its process killed at random moments of play: the browser's
kill test.

A reference run plays tests/web/reload.script in the page (?driver: the fixed clock) and reads every
stored value after each command: each setting and property list the desktop program stores when it
plays the same script. Each trial plays the script again on a fresh data folder (a new origin),
command after command as fast as the page answers, up to a command picked for one of the MOMENTS,
waits a random few milliseconds (the page stores its data folder in IndexedDB a moment after each
call) and leaves the page as that moment says: a reload, a reload and another one during the next
launch, the tab closed, or the tab's renderer process killed (Page.crash); then the page opens
again. It must hold what one command of the reference left, every value from that same command (a
Block board with its score and tray, a Sudoku board file with its keys), none older than the last
command whose store had finished, log no console error or warning, and keep its settings database
and property lists.

TW_WEB_RELOADS (trials, default one per moment) and TW_WEB_RELOAD_SEED (default 7) make a long
run, e.g. TW_WEB_RELOADS=200 TW_WEB_RELOAD_SEED=3; a failed trial names the seed and the moment.

  tests/web/reload_test.py [--site DIR] [--program PATH] [--resources DIR]
"""

import argparse
import json
import os
import random
import shutil
import sqlite3
import sys
import tempfile
import time
import unittest

# No bytecode folders in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402
from pages import DrivenPage, SiteServer, commands, console_complaints, default_paths, run_desktop  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
VIEW = (375, 667, 2.0)
QUERY = "?driver&seed=7&no-ads"
PATHS = default_paths(ROOT)
# Each start adds one to it, so a restarted page never reads what the reference read.
LAUNCH_KEYS = {"user_data_game_count"}
# A store of the data folder takes from a fraction of a millisecond to some tens here: the delays
# after the last command go from 0.06 ms to LONGEST_DELAY seconds.
LONGEST_DELAY = 0.04
# From a navigation to the end of the first store of the launch, with room.
LONGEST_LAUNCH = 1.5
# Log lines of a start that found its stored data broken.
BROKEN_START = ("not a usable database", "is malformed", "cannot read")


def changed(states, command):
    """The stored values the command changed (by their read lines' positions)."""
    return [i for i, (a, b) in enumerate(zip(states[command - 1], states[command])) if a != b]


# Where the trials leave the page. A pick gives the numbers of commands a trial may play before it;
# the launch's is none (the reload comes while the first page starts).
def pick_launch(_script, _states, _reads):
    return [0]


def pick_settings_commit(_script, states, reads):
    return [c for c in range(1, len(states)) if changed(states, c) and
            all(reads[i].startswith("setting ") for i in changed(states, c))]


def pick_board_file(_script, states, reads):
    return [c for c in range(1, len(states)) if any(reads[i].startswith("file ") for i in changed(states, c))]


def pick_clear_animation(script, _states, _reads):
    return [c for c in range(1, len(script) + 1) if script[c - 1] == "frames 10"]


def pick_any_store(_script, states, _reads):
    return [c for c in range(1, len(states)) if changed(states, c)]


# Each leaves the page and opens it again; True when nothing was waiting to be stored as it left
# (false before the page's script has run).
STORED = "!!window.tarnwickData && tarnwickData.pending === 0"


def reload_once(test, _random):
    return test.page.reload(STORED)


def reload_twice(test, rng):
    stored = test.page.reload(STORED)
    time.sleep(rng.uniform(0, LONGEST_LAUNCH))
    test.page.reload()
    return stored


def close_tab(test, _random):
    stored = test.browser.evaluate(STORED)
    test.browser.close_tab()
    test.page.open(test.url)
    return stored


def kill_tab(test, _random):
    stored = test.browser.evaluate(STORED)
    test.browser.crash_tab()
    test.page.open(test.url)
    return stored


MOMENTS = (
    ("the launch, reloaded", pick_launch, reload_once),
    ("a settings commit, killed", pick_settings_commit, kill_tab),
    ("a Sudoku board file replaced, killed", pick_board_file, kill_tab),
    ("a Block clear's animation, reloaded", pick_clear_animation, reload_once),
    ("a store, reloaded", pick_any_store, reload_once),
    ("a store, reloaded and again in the next launch", pick_any_store, reload_twice),
    ("a store, the tab closed", pick_any_store, close_tab),
)


class WebReloadTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.script = commands(os.path.join(HERE, "reload.script"))
        cls.browser = Browser(*VIEW)
        cls.page = DrivenPage(cls.browser)
        # The values to read: what the desktop program stores playing the same script.
        work = tempfile.mkdtemp(prefix="tw-reload-test-")
        data = os.path.join(work, "data")
        run_desktop(PATHS["program"], PATHS["resources"], cls.script, work, data=data)
        db = sqlite3.connect(os.path.join(data, "settings.sqlite"))
        keys = [k for (k,) in db.execute("SELECT key FROM settings ORDER BY key") if k not in LAUNCH_KEYS]
        db.close()
        files = sorted(name for name in os.listdir(data) if name.endswith(".plist"))
        shutil.rmtree(work, ignore_errors=True)
        cls.reads = ["setting " + k for k in keys] + ["file " + f for f in files]
        # The stored values after 0, 1, ... commands, on a data folder of their own.
        with SiteServer(PATHS["site"]) as server:
            cls.page.open(server.origin + "/" + QUERY)
            cls.states = [cls.read()]
            answers = []
            for line in cls.script:
                answers.append(cls.page.drive(line))
                cls.states.append(cls.read())
            cls.failed = [(line, a) for line, a in zip(cls.script, answers) if not a.startswith('{"ok":true')]
            cls.browser.navigate("about:blank")

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    @classmethod
    def read(cls):
        return cls.browser.evaluate("%s.map((line) => tarnwickDriver(line))" % json.dumps(cls.reads))

    def test_a_reload_at_any_moment_keeps_one_whole_state_of_the_play(self):
        self.assertEqual(self.failed, [])
        for moment, pick, _ in MOMENTS:
            self.assertTrue(pick(self.script, self.states, self.reads), "the script has no moment of " + moment)
        seed = int(os.environ.get("TW_WEB_RELOAD_SEED", 7))
        trials = int(os.environ.get("TW_WEB_RELOADS", len(MOMENTS)))
        print("web reloads: seed %d, %d trials" % (seed, trials))
        rng = random.Random(seed)
        newest = 0
        for trial in range(trials):
            moment, pick, leave = MOMENTS[trial % len(MOMENTS)]
            played = rng.choice(pick(self.script, self.states, self.reads))
            # Most stores end within a few milliseconds: the delays spread evenly over their logarithm.
            delay = rng.uniform(0, LONGEST_LAUNCH) if played == 0 else LONGEST_DELAY ** rng.uniform(1, 3)
            label = "seed %d, trial %d: %s, %d commands (%s), then %.1f ms" % (
                seed, trial, moment, played, self.script[played - 1] if played else "none", delay * 1000)
            with self.subTest(trial=label):
                found, floor, complaints, log = self.play_and_leave(played, delay, leave, rng)
                states = [s for s in range(floor, played + 1) if self.states[s] == found]
                self.assertTrue(states, "%s: the page holds the values after none of commands %d to %d; "
                                        "against the last: %s" % (label, floor, played, self.difference(found, played)))
                self.assertEqual(complaints, [], label)
                self.assertEqual([line for line in log if any(b in line for b in BROKEN_START)], [], label)
                newest += 1 if states and states[-1] == played else 0
        print("web reloads: %d of %d found the last command's values, the others an earlier stored one" %
              (newest, trials))

    def test_a_store_that_fails_is_made_again(self):
        # IndexedDB refuses one store (as when the origin's quota is full): the move stays waiting,
        # one warning says so, and the next try stores it.
        first_event = len(self.browser.events)
        drop = self.script.index("tap #102") + 4
        with SiteServer(PATHS["site"]) as server:
            try:
                self.page.open(server.origin + "/" + QUERY)
                for line in self.script[:drop - 3]:
                    self.page.drive(line)
                self.browser.wait_for(STORED)
                self.browser.evaluate("""(() => {
                  const db = IDBFS.dbs['/data'];
                  IDBFS.dbs['/data'] = { transaction: () => { IDBFS.dbs['/data'] = db; throw new Error('refused'); } };
                })()""")
                for line in self.script[drop - 3:drop + 1]:
                    self.page.drive(line)
                stored_at_once = self.browser.evaluate(STORED)
                self.browser.wait_for(STORED, timeout=10)
                self.page.reload()
                self.page.started()
                found = self.read()
            finally:
                self.browser.navigate("about:blank")
        self.assertFalse(stored_at_once)
        self.assertEqual(found, self.states[drop + 1])
        warnings = console_complaints(self.browser.events[first_event:])
        self.assertEqual(len(warnings), 1, warnings)
        self.assertIn("could not be stored", str(warnings[0]))

    def play_and_leave(self, played, delay, leave, rng):
        """Plays the first `played` commands on a fresh origin, waits `delay` and leaves the page as
        `leave` does; what the next page reads, the first state the store had surely kept, the
        console's complaints and the log of the start."""
        first_event = len(self.browser.events)
        with SiteServer(PATHS["site"]) as server:
            self.url = server.origin + "/" + QUERY
            try:
                floor = self.play(played, delay)
                floor = played if leave(self, rng) else floor
                self.page.started()
                found = self.read()
                log = json.loads(self.page.drive("log"))["lines"]
            finally:
                # No request may be left for the server that closes.
                self.browser.navigate("about:blank")
        return found, floor, console_complaints(self.browser.events[first_event:]), log

    def play(self, played, delay):
        """Opens the page and plays the first `played` commands (none: the page is left as it starts),
        then waits `delay`; how many commands were surely stored."""
        floor = 0
        if played == 0:
            self.browser.evaluate("window.twOld = true")
            self.browser.navigate(self.url)
            self.browser.wait_for("!window.twOld")
        else:
            self.page.open(self.url)
            for count, line in enumerate(self.script[:played]):
                # Nothing waiting to be stored before command count + 1: the state of count is in.
                clean, _ = self.browser.evaluate("[%s, tarnwickDriver(%s)]" % (STORED, json.dumps(line)))
                floor = count if clean else floor
        time.sleep(delay)
        return floor

    def difference(self, found, played):
        """What differs from the values the last command played left."""
        return ["%s: %s, not %s" % (line, f[:120], w[:120])
                for line, f, w in zip(self.reads, found, self.states[played]) if f != w]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for name in ("site", "program", "resources"):
        parser.add_argument("--" + name, default=PATHS[name])
    PATHS.update({name: os.path.abspath(path) for name, path in vars(parser.parse_args()).items()})
    result = unittest.TextTestRunner(verbosity=2).run(unittest.defaultTestLoader.loadTestsFromTestCase(WebReloadTest))
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
