#!/usr/bin/env python3
"""The web page in headless Chromium, driven through its DevTools protocol.

One journey runs in the page (?driver: the fixed 1/60 s clock) and in the desktop program with the
same seed: hub, Sudoku, Block and Hex each with a stored move, then Twenty. Every driver answer must
be the desktop's; each screen's screenshot must look like the desktop's offscreen one by the measure
below; the page is reloaded and every stored move must still be there. In play (the browser's
clock) a touch, a click and keys open games; the first gesture starts the sound, and every effect the
engine plays then starts a Web Audio buffer source; a second tab waits for the first. The page must
log no console error or warning and ask nothing of any other server.

Screens compare by this measure: a pixel differs when one of its colour channels differs by more
than TOLERANCE (of 255); two screens agree when at most MAX_DIFFERING of their pixels differ.
(WebGL and SDL's software renderer filter scaled art and blend edges slightly differently.)

  tests/web/web_test.py [--site DIR] [--program PATH] [--resources DIR]
"""

import argparse
import base64
import json
import os
import shutil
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
TOLERANCE = 32
MAX_DIFFERING = 0.03
# The phone frame, 750 x 1334 device pixels at twice the density of CSS pixels.
VIEW = (375, 667, 2.0)
QUERY = "?driver&seed=7&no-ads"
PATHS = default_paths(ROOT)

# Compares two PNGs (base64) in the page itself: the pixel loop is quick there.
COMPARE_JS = """
(async (a, b, tolerance) => {
  const load = async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                           {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return context.getImageData(0, 0, bitmap.width, bitmap.height);
  };
  const [x, y] = await Promise.all([load(a), load(b)]);
  if (x.width !== y.width || x.height !== y.height) {
    return -1;
  }
  let differing = 0;
  for (let i = 0; i < x.data.length; i += 4) {
    if (Math.abs(x.data[i] - y.data[i]) > tolerance || Math.abs(x.data[i + 1] - y.data[i + 1]) > tolerance ||
        Math.abs(x.data[i + 2] - y.data[i + 2]) > tolerance) {
      differing++;
    }
  }
  return differing / (x.width * x.height);
})(%s, %s, %d)
"""


class Page(DrivenPage):
    """The page in one browser tab: its driver, its data folder, its screenshots."""

    def screenshot(self):
        return base64.b64encode(self.browser.screenshot_png()).decode()

    def differing(self, png_a, png_b):
        """The share of differing pixels."""
        return self.browser.evaluate(COMPARE_JS % (json.dumps(png_a), json.dumps(png_b), TOLERANCE),
                                     await_promise=True)


def encoded(path):
    with open(path, "rb") as f:
        return base64.b64encode(f.read()).decode()


def merge_point(dump):
    """The centre of a Twenty tile with an equal neighbour, from a dump of ZOTileMatrix."""
    tiles = [(t["x"], t["y"], t.get("frame")) for t in dump["node"]["children"] if t.get("frame")]
    for x, y, frame in tiles:
        for ox, oy, other in tiles:
            near = (abs(abs(ox - x) - 142.2) < 2 and abs(oy - y) < 2) or (abs(abs(oy - y) - 144.8) < 2 and abs(ox - x) < 2)
            if near and other == frame:
                return x, y
    return None


class WebPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="tw-web-test-")
        cls.server = SiteServer(PATHS["site"])
        cls.browser = Browser(*VIEW)
        cls.page = Page(cls.browser)
        cls.journey = commands(os.path.join(HERE, "journey.script"))
        cls.stored_lines = commands(os.path.join(HERE, "stored.script"))
        desktop = run_desktop(PATHS["program"], PATHS["resources"], cls.journey + cls.stored_lines, cls.work)
        cls.desktop_journey = desktop[:len(cls.journey)]
        cls.desktop_stored = desktop[len(cls.journey):]
        cls.url = cls.server.origin + "/" + QUERY
        cls.page.open(cls.url)
        cls.answers, cls.shots = [], {}
        for line in cls.journey:
            cls.answers.append(cls.page.drive(line))
            if line.startswith("screenshot "):
                cls.shots[line.split(" ", 1)[1]] = cls.page.screenshot()
        cls.twenty = cls.play_twenty()
        # The reload comes right after the last move, without waiting for IndexedDB: as a player's.
        cls.before = [cls.page.drive(line) for line in cls.stored_lines]
        cls.page.open(cls.url)
        cls.page.drive("wait 1")
        cls.after = [cls.page.drive(line) for line in cls.stored_lines]

    @classmethod
    def play_twenty(cls):
        """On the Twenty screen the journey ends on: one merge of the page's board, then home."""
        point = merge_point(json.loads(cls.page.drive("dump ZOTileMatrix")))
        if point is None:
            return "no tile with an equal neighbour on the page's board"
        answers = [cls.page.drive(line) for line in ("touch %s %s" % point, "wait 1", "tap btn_pause", "wait 0.5",
                                                      "tap ZOPauseLayer/btn_home", "frames 2")]
        return "" if all('"ok":true' in a for a in answers) else "the Twenty move failed: %s" % answers

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_the_page_answers_the_journey_as_the_desktop_does(self):
        for line, page, desktop in zip(self.journey, self.answers, self.desktop_journey):
            with self.subTest(command=line):
                self.assertEqual(page, desktop)

    def test_each_screen_looks_like_the_desktops(self):
        for name, shot in self.shots.items():
            with self.subTest(screen=name):
                share = self.page.differing(shot, encoded(os.path.join(self.work, name)))
                self.assertLessEqual(share, MAX_DIFFERING)

    def test_the_measure_tells_screens_apart(self):
        # The measure must fail a wrong screen: the hub against each game, each against the next.
        names = list(self.shots)
        for a, b in zip(names, names[1:] + names[:1]):
            with self.subTest(pair=(a, b)):
                self.assertGreater(self.page.differing(self.shots[a], encoded(os.path.join(self.work, b))),
                                   3 * MAX_DIFFERING)

    def test_every_stored_move_survives_a_reload(self):
        self.assertEqual(self.twenty, "")
        for line, before, after, desktop in zip(self.stored_lines, self.before, self.after, self.desktop_stored):
            with self.subTest(command=line):
                self.assertIn('"present":true' if line.startswith("setting") else '"plist"', before)
                if "score" in line:
                    self.assertGreater(json.loads(before)["value"], 0)
                self.assertEqual(after, before)
                if "ZO" not in line:
                    self.assertEqual(before, desktop)

    def test_a_page_without_one_of_its_files_says_so_and_does_not_start(self):
        # The program's script runs while the program and its package download, and waits for both:
        # a file missing or cut short must end in the cover's message, not in a page that hangs or
        # throws. Each case serves a copy of the site with that one file broken, in its own browser.
        site = PATHS["site"]
        cases = (("tarnwick-puzzles.data", None, "tarnwick-puzzles.data: 404"),
                 ("tarnwick-puzzles.data", 4096, "tarnwick-puzzles.data: 4096 bytes, not"),
                 ("tarnwick-puzzles.wasm", None, "tarnwick-puzzles.wasm: 404"),
                 ("tarnwick-puzzles.js", None, "(tarnwick-puzzles.js)"))
        for name, keep, expected in cases:
            with self.subTest(file=name, bytes=keep):
                broken = tempfile.mkdtemp(prefix="site-", dir=self.work)
                for entry in os.listdir(site):
                    if entry != name:
                        os.symlink(os.path.join(site, entry), os.path.join(broken, entry))
                if keep is not None:
                    with open(os.path.join(site, name), "rb") as whole, open(os.path.join(broken, name), "wb") as cut:
                        cut.write(whole.read(keep))
                with SiteServer(broken) as server, Browser(*VIEW) as browser:
                    browser.navigate(server.origin + "/")
                    text = browser.wait_for("(() => { const m = document.getElementById('message');"
                                            " return m && m.textContent.includes('could not be loaded') && m.textContent; })()")
                    self.assertIn(expected, text)
                    self.assertFalse(browser.evaluate("!!(window.Module && Module.calledRun)"))
                    self.assertEqual(browser.events_named("Runtime.exceptionThrown"), [])

    def screen_settles(self, reference, alike, timeout=10.0):
        """Waits until the page's screen looks like `reference` (or, without `alike`, no longer does)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if (self.page.differing(self.page.screenshot(), reference) <= MAX_DIFFERING) == alike:
                return True
            time.sleep(0.1)
        return False

    def test_x_in_play_the_page_takes_touch_mouse_and_keys(self):
        # Play: the browser's clock, the program's own input. The hub's Block and Twenty buttons, in
        # CSS pixels of the phone frame; Down then Return opens the game the focus ring is on.
        browser = self.browser
        browser.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)

        def touch():
            browser.page("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": 187.5, "y": 366.9}])
            browser.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

        def click():
            for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
                browser.page("Input.dispatchMouseEvent", type=kind, x=187.5, y=466.9, button="left", clickCount=1)

        def keys():
            for key, code in (("ArrowDown", 40), ("Enter", 13)):
                for kind in ("keyDown", "keyUp"):
                    browser.page("Input.dispatchKeyEvent", type=kind, key=key, code=key, windowsVirtualKeyCode=code)

        hub = encoded(os.path.join(self.work, "hub.png"))
        for name, act in (("touch", touch), ("mouse", click), ("keys", keys)):
            with self.subTest(input=name):
                self.page.open(self.server.origin + "/?no-ads")
                self.assertTrue(self.screen_settles(hub, alike=True), "the hub never showed")
                act()
                self.assertTrue(self.screen_settles(hub, alike=False), "the hub stayed")
        debug_lines = [a.get("value") for e in browser.events_named("Runtime.consoleAPICalled") for a in e["args"]]
        self.assertIn("web: sound started", debug_lines)

    def test_x_sound_starts_on_the_first_gesture_and_plays_the_engines_effects(self):
        # The driven page (the fixed clock), its sound started by a real key. The page's twAudio
        # (web/WebAudioBackend.cpp) is the Web Audio side: its context, buffers and sources started.
        self.page.open(self.url)
        self.page.drive("wait 1")
        self.assertFalse(self.browser.evaluate("'twAudio' in window"), "sound before any gesture")
        for kind in ("keyDown", "keyUp"):
            self.browser.page("Input.dispatchKeyEvent", type=kind, key="Shift", code="ShiftLeft",
                              windowsVirtualKeyCode=16)
        self.assertTrue(self.browser.wait_for("window.twAudio && twAudio.context.state === 'running'"))
        self.page.drive("sounds")
        self.page.drive("tap #101")
        self.page.drive("wait 1.6")
        played = [c["file"] for c in json.loads(self.page.drive("sounds"))["sounds"] if c["operation"] == "playEffect"]
        self.assertIn("sd/music/click.mp3", played)
        # Each effect is decoded (once per file) and then started, after the driver's call returns.
        self.browser.wait_for("twAudio.started >= %d" % len(played))
        self.assertEqual(self.browser.evaluate("twAudio.started"), len(played))
        self.assertEqual(self.browser.evaluate("twAudio.buffers.size"), len(set(played)))

    def test_y_a_second_tab_waits_until_the_first_is_closed(self):
        # Runs after the screen comparisons (names sort), which use the first tab.
        second = self.browser.call("Target.createTarget", url=self.url)["targetId"]
        session = self.browser.call("Target.attachToTarget", targetId=second, flatten=True)["sessionId"]
        for domain in ("Runtime", "Log", "Network"):
            self.browser.call(domain + ".enable", session=session)

        def state():
            return self.browser.call("Runtime.evaluate", session=session, returnByValue=True, expression=(
                "({text: document.getElementById('message').textContent, started: !!(window.Module && "
                "Module.calledRun)})"))["result"]["value"]

        deadline = time.monotonic() + 10
        while "another tab" not in state()["text"] and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertIn("open in another tab", state()["text"])
        self.assertFalse(state()["started"])
        first = [t for t in self.browser.call("Target.getTargets")["targetInfos"] if t["type"] == "page" and
                 t["targetId"] != second][0]["targetId"]
        self.browser.call("Target.closeTarget", targetId=first)
        deadline = time.monotonic() + 30
        while not state()["started"] and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertTrue(state()["started"])
        answer = self.browser.call("Runtime.evaluate", session=session, returnByValue=True,
                                   expression="tarnwickDriver('setting usaer_data_scorelo')")["result"]["value"]
        self.assertEqual(answer, self.after[self.stored_lines.index("setting usaer_data_scorelo")])
        self.browser.session = session

    def test_zz_no_console_error_or_warning_and_no_request_elsewhere(self):
        # Runs last (names sort): every page, tab and reload above counts.
        complaints = console_complaints(self.browser.events)
        self.assertEqual(complaints, [])
        urls = [e["params"]["request"]["url"] for e in self.browser.events if e.get("method") ==
                "Network.requestWillBeSent"]
        self.assertTrue(urls)
        self.assertEqual([u for u in urls if not u.startswith(self.server.origin + "/")], [])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for name in ("site", "program", "resources"):
        parser.add_argument("--" + name, default=PATHS[name])
    options = parser.parse_args()
    PATHS.update({name: os.path.abspath(path) for name, path in vars(options).items()})
    result = unittest.TextTestRunner(verbosity=2).run(unittest.defaultTestLoader.loadTestsFromTestCase(WebPageTest))
    failed = len(result.failures) + len(result.errors)
    print("web: %d passed, %d failed" % (max(0, result.testsRun - failed), failed))
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
