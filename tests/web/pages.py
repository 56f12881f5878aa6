"""What the browser tests and benchmarks share: a local static server for the built page, the page
opened with its driver, the desktop program's answers and screenshots for a script, the console's
complaints, and where the usual builds keep them."""

import functools
import http.server
import json
import os
import subprocess
import tempfile
import threading


class SiteServer:
    """Serves the built page on 127.0.0.1 (a free port), quietly."""

    def __init__(self, site):
        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *_):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                     functools.partial(Handler, directory=site))
        self.origin = "http://127.0.0.1:%d" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


def run_desktop(program, resources, lines, folder, data=None, seed=7):
    """The desktop program's answers to `lines` (offscreen, so screenshots land in `folder`), on a
    fresh data folder unless `data` names one."""
    data = data or tempfile.mkdtemp(prefix="data-", dir=folder)
    command = [program, "--headless", "--offscreen", "--seed", str(seed), "--no-ads", "--data-dir", data,
               "--resources", resources, "--script", "-"]
    done = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, cwd=folder,
                          timeout=300, check=True)
    return done.stdout.splitlines()


def commands(path):
    """The lines of a driver script that get an answer (no blank or comment lines)."""
    with open(path, encoding="utf-8") as script:
        return [line.rstrip("\n") for line in script if line.strip() and not line.lstrip().startswith("#")]


def default_paths(root):
    """The page, the desktop program and its resource tree of the usual build folders."""
    return {
        "site": os.environ.get("TW_WEB_SITE", os.path.join(root, "build", "web", "site")),
        "program": os.environ.get("TW_PROGRAM", os.path.join(root, "build", "debug", "bin", "tarnwick-puzzles")),
        "resources": os.environ.get("TW_RES", os.path.join(root, "build", "debug", "res")),
    }


class DrivenPage:
    """The page in a browser's tab, opened with ?driver: its driver and its reloads."""

    def __init__(self, browser):
        self.browser = browser

    def open(self, url):
        self.browser.evaluate("window.twOld = true")
        self.browser.navigate(url)
        self.started()

    def started(self):
        """Waits until the page's program runs (on a document the last open or reload made)."""
        self.browser.wait_for("!window.twOld && window.Module && Module.calledRun === true")

    def reload(self, before="null"):
        """Reloads the page (from its own script, at once) right after evaluating `before` in it; the
        value of `before`, once the new document is there (its program may not have started)."""
        value = self.browser.evaluate("(() => { window.twOld = true; const value = (%s); location.reload(); "
                                      "return value; })()" % before)
        self.browser.wait_for("!window.twOld")
        return value

    def drive(self, line):
        return self.browser.evaluate("tarnwickDriver(%s)" % json.dumps(line))


def console_complaints(events):
    """The console's errors and warnings and the exceptions thrown, among DevTools events."""
    complaints = []
    for event in events:
        method, params = event.get("method"), event.get("params", {})
        if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "warning", "assert"):
            complaints.append([a.get("value", a.get("description")) for a in params.get("args", [])])
        elif method == "Runtime.exceptionThrown":
            complaints.append(params["exceptionDetails"].get("text"))
        elif method == "Log.entryAdded" and params["entry"].get("level") in ("error", "warning"):
            complaints.append(params["entry"].get("text"))
    return complaints
