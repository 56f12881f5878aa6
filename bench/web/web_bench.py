#!/usr/bin/env python3
"""Figures of the web page in headless Chromium on this machine (docs/web.md lists them):

  download   the page's files, each gzip-compressed (level 9) as a static server sends them
  start      navigation to the first frame of the launch and of the hub, each on a new browser with
             a fresh profile (nothing of the page cached): first in a browser that has finished
             starting, as a player's is, then in one launched just before the navigation, whose
             GPU process is still starting
  clear      the time a frame takes while Block clears a row (its drawing through WebGL included):
             the driver's frames, and in play the program's part of each animation frame after a
             drop with the mouse, with the time between frames
  drop       with --cpu, N more drops in play traced (Chromium's timeline): the drop's animation
             frame in wall time and in the page thread's own CPU time, which a busy machine
             lengthens far less (a thread waiting for a core counts no time)

  bench/web/web_bench.py [--site DIR] [--runs N] [--against DIR] [--cpu]
      N starts of each kind and N clears in play; --against measures a second page too (another
      build of it), run by run in turn with the first, so that both see the same load of the machine
"""

import argparse
import base64
import gzip
import json
import os
import sqlite3
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
# No bytecode folders in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from cdp import Browser  # noqa: E402
from pages import SiteServer, default_paths  # noqa: E402

VIEW = (375, 667, 2.0)
# The start of the collection draws three scenes: the launch, the transition, the hub.
HUB_SCENE = 3
# A stored Block game whose bottom row lacks its last cell; the tray's left piece is the single.
BOARD = [".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1111111."]
TRAY = (3, 4, 6)
CLEAR = ["wait 1", "tap #102", "frames 40", "drag 175 220 693.5 250 10"]
CLEAR_FRAMES = 90


def download(site):
    sizes = {}
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        sizes[name] = (len(data), len(gzip.compress(data, 9)))
    return sizes


# A first WebGL context waits for the browser's GPU process, which starts with the browser and is
# ready a second or more after its launch here (software GL). Made and dropped on about:blank, it
# tells when the browser has finished starting; nothing of the page is loaded by it.
FIRST_CONTEXT = """(() => {
  const start = performance.now();
  const gl = document.createElement('canvas').getContext('webgl');
  const lose = gl && gl.getExtension('WEBGL_lose_context');
  if (lose) { lose.loseContext(); }
  return performance.now() - start;
})()"""


def start_time(origin, started):
    """Navigation to the launch's first frame and to the hub's (ms) on a new browser: one that has
    finished starting (then also how long its first context on about:blank waited), or one launched
    just before."""
    with Browser(*VIEW) as browser:
        waited = browser.evaluate(FIRST_CONTEXT) if started else None
        browser.navigate(origin + "/")
        marks = browser.wait_for("(() => { const m = performance.getEntriesByName('tarnwick-scene-%d');"
                                 " return m.length && performance.getEntriesByType('mark')"
                                 ".map((e) => [e.name, e.startTime]); })()" % HUB_SCENE, timeout=30)
    marks = dict(marks)
    return marks["tarnwick-scene-1"], marks["tarnwick-scene-%d" % HUB_SCENE], waited


def stored_block_game():
    """The settings database of a Block game one drop from a clear (the program's own schema)."""
    path = os.path.join(tempfile.mkdtemp(prefix="tw-bench-"), "settings.sqlite")
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)")
    rows = [("user_data_game_ingamelo", "bool", 1), ("usaer_data_last_scorelo", "int", 40)]
    for j in range(8):
        for i in range(8):
            cell = BOARD[7 - j][i]
            rows.append(("user_lodata_game_%d_%d" % (i, j), "int", 0 if cell == "." else int(cell)))
    rows += [("user_lodata_bottom_%d" % slot, "int", kind) for slot, kind in enumerate(TRAY)]
    db.executemany("INSERT INTO settings VALUES (?, ?, ?)", rows)
    db.commit()
    db.close()
    with open(path, "rb") as f:
        return base64.b64encode(f.read()).decode()


def store_block_game(browser, url):
    """Opens `url` on the data folder of stored_block_game()."""
    browser.navigate(url)
    browser.wait_for("window.Module && Module.calledRun")
    # The stored game goes in as the data folder's settings, then the page starts on it.
    browser.evaluate("""(() => {
      for (const name of ['settings.sqlite-wal', 'settings.sqlite-shm']) {
        try { FS.unlink('/data/' + name); } catch (e) {}
      }
      FS.writeFile('/data/settings.sqlite', Uint8Array.from(atob(%s), (c) => c.charCodeAt(0)));
      tarnwickData.dirty = true;
      tarnwickData.pending++;
      setTimeout(() => FS.syncfs(false, () => { tarnwickData.pending = 0; tarnwickData.dirty = false; }), 0);
    })()""" % json.dumps(stored_block_game()))
    browser.wait_for("tarnwickData.pending === 0")
    browser.evaluate("window.twOld = true")
    browser.navigate(url)
    browser.wait_for("!window.twOld && window.Module && Module.calledRun === true")


def clear_frames(origin):
    """The driver's frames (fixed clock) while the row clears."""
    with Browser(*VIEW) as browser:
        store_block_game(browser, origin + "/?driver&seed=7&no-ads")
        for line in CLEAR:
            answer = browser.evaluate("tarnwickDriver(%s)" % json.dumps(line))
            if '"ok":true' not in answer:
                raise RuntimeError("%s: %s" % (line, answer))
        times = browser.evaluate("""(() => {
          const times = [];
          for (let i = 0; i < %d; i++) {
            const start = performance.now();
            tarnwickDriver('frames 1');
            times.push(performance.now() - start);
          }
          return times;
        })()""" % CLEAR_FRAMES)
        cleared = browser.evaluate("tarnwickDriver('setting user_lodata_game_0_0')")
        score = browser.evaluate("tarnwickDriver('setting usaer_data_scorelo')")
    if '"value":0' not in cleared:
        raise RuntimeError("the row was not cleared: " + cleared)
    return times, json.loads(score)["value"]


def play_frames(origin, traced=False):
    """In play (the browser's clock): the program's own time in each animation frame, and the time
    between frames, while the row clears after a drop with the mouse; `traced`, the wall and CPU
    time of the drop's animation frame (ms) in their place."""
    with Browser(*VIEW) as browser:
        store_block_game(browser, origin + "/?no-ads")
        time.sleep(1.5)
        # The hub's Block button, then the tray's left piece onto the missing cell (CSS pixels).
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            browser.page("Input.dispatchMouseEvent", type=kind, x=187.5, y=366.9, button="left", clickCount=1)
        time.sleep(1.5)
        browser.evaluate("""(() => {
          window.twFrames = {work: [], gaps: [], last: 0, start: 0};
          Module.preMainLoop = () => { twFrames.start = performance.now(); };
          Module.postMainLoop = () => {
            const now = performance.now();
            twFrames.work.push(now - twFrames.start);
            if (twFrames.last) { twFrames.gaps.push(twFrames.start - twFrames.last); }
            twFrames.last = twFrames.start;
          };
        })()""")
        (x0, y0), (x1, y1) = (87.5, 557.0), (346.75, 542.0)
        for kind in ("mouseMoved", "mousePressed"):
            browser.page("Input.dispatchMouseEvent", type=kind, x=x0, y=y0, button="left", clickCount=1)
        for step in range(1, 11):
            browser.page("Input.dispatchMouseEvent", type="mouseMoved", x=x0 + (x1 - x0) * step / 10,
                         y=y0 + (y1 - y0) * step / 10, button="left")
            time.sleep(0.02)
        browser.evaluate("twFrames.work = []; twFrames.gaps = []")
        if traced:
            browser.call("Tracing.start", categories="devtools.timeline", transferMode="ReportEvents")
        browser.page("Input.dispatchMouseEvent", type="mouseReleased", x=x1, y=y1, button="left", clickCount=1)
        time.sleep(1.5)
        frames = browser.evaluate("twFrames")
        if traced:
            frames = drop_frame(traced_events(browser))
        # The drop was made and the row cleared: the stored score went past the game's 40.
        browser.evaluate("window.twOld = true")
        browser.navigate(origin + "/?driver")
        browser.wait_for("!window.twOld && window.Module && Module.calledRun === true")
        score = json.loads(browser.evaluate("tarnwickDriver('setting usaer_data_scorelo')"))["value"]
    if not score or score <= 40:
        raise RuntimeError("the drop in play scored nothing (score %s)" % score)
    return frames if traced else (frames["work"], frames["gaps"], score)


def traced_events(browser):
    """Ends the trace begun on `browser`; its events."""
    first = len(browser.events)
    browser.call("Tracing.end")
    deadline = time.monotonic() + 30
    while not any(e.get("method") == "Tracing.tracingComplete" for e in browser.events[first:]):
        if time.monotonic() > deadline:
            raise TimeoutError("the trace never completed")
        browser.call("Browser.getVersion")
        time.sleep(0.05)
    return [event for message in browser.events[first:] if message.get("method") == "Tracing.dataCollected"
            for event in message["params"]["value"]]


def drop_frame(events):
    """The wall and thread (CPU) time of the first animation frame after the mouse's release (ms)."""
    release = min(e["ts"] for e in events if e["name"] == "EventDispatch"
                  and e.get("args", {}).get("data", {}).get("type") == "mouseup")
    frame = min((e for e in events if e["name"] == "FireAnimationFrame" and "dur" in e and e["ts"] > release),
                key=lambda e: e["ts"])
    return frame["dur"] / 1000, frame.get("tdur", 0) / 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", default=default_paths(ROOT)["site"])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--against", help="a second page, measured in turn with the first")
    parser.add_argument("--cpu", action="store_true", help="also the drop's frame in CPU time, traced")
    options = parser.parse_args()
    sites = [options.site] + ([options.against] if options.against else [])

    servers = [SiteServer(site) for site in sites]
    try:
        starts = {site: {True: [], False: []} for site in sites}
        plays = {site: [] for site in sites}
        for _ in range(options.runs):
            for site, server in zip(sites, servers):
                for started in (True, False):
                    starts[site][started].append(start_time(server.origin, started))
        clears = {site: clear_frames(server.origin) for site, server in zip(sites, servers)}
        for _ in range(options.runs):
            for site, server in zip(sites, servers):
                plays[site].append(play_frames(server.origin))
        drops = {site: [] for site in sites}
        for _ in range(options.runs if options.cpu else 0):
            for site, server in zip(sites, servers):
                drops[site].append(play_frames(server.origin, traced=True))
    finally:
        for server in servers:
            server.close()
    for site in sites:
        print("== %s" % site)
        report(download(site), starts[site], clears[site], plays[site])
        if drops[site]:
            walls, cpus = zip(*drops[site])
            print("  the drop's frame traced, %d runs: wall median %.2f ms, max %.2f ms;" % (
                len(cpus), statistics.median(walls), max(walls)),
                "CPU median %.2f ms, max %.2f ms (%s)" % (statistics.median(cpus), max(cpus),
                                                          ", ".join("%.1f" % t for t in cpus)))


def report(sizes, starts, clear, plays):
    print("download (bytes, gzip -9):")
    for name, (raw, packed) in sizes.items():
        print("  %-24s %9d  %9d" % (name, raw, packed))
    print("  %-24s %9d  %9d" % ("total", sum(r for r, _ in sizes.values()), sum(p for _, p in sizes.values())))
    for started, kind in ((True, "a browser that has finished starting"),
                          (False, "a browser launched just before (its GPU process still starting)")):
        launch = [s[0] for s in starts[started]]
        hub = [s[1] for s in starts[started]]
        print("start in %s (%d runs):" % (kind, len(hub)))
        print("  navigation to the launch's first frame: median %.0f ms, max %.0f ms"
              % (statistics.median(launch), max(launch)))
        print("  navigation to the hub's first frame:    median %.0f ms, max %.0f ms" % (statistics.median(hub), max(hub)))
        if started:
            waited = [s[2] for s in starts[started]]
            print("  (its first WebGL context, on about:blank right after the launch, waited median %.0f ms, max %.0f ms)"
                  % (statistics.median(waited), max(waited)))
    times, score = clear
    print("Block clear, driver, %d frames: %s a frame (score %d after the clear)" % (len(times), spread(times), score))
    work = [t for run in plays for t in run[0]]
    gaps = [t for run in plays for t in run[1]]
    print("Block clear, play, %d runs of %d frames: the program %s a frame; between frames %s (score %d)"
          % (len(plays), len(plays[0][0]), spread(work), spread(gaps), plays[0][2]))
    # The drop's own frame is each run's longest: it places the piece, stores the game, starts the clear.
    drops = [max(run[0]) for run in plays]
    print("  the drop's frame: median %.2f ms, max %.2f ms (%s)"
          % (statistics.median(drops), max(drops), ", ".join("%.1f" % t for t in drops)))


def spread(times):
    return "median %.2f ms, 95th %.2f ms, max %.2f ms" % (statistics.median(times), sorted(times)[int(len(times) * 0.95)],
                                                         max(times))


if __name__ == "__main__":
    main()
