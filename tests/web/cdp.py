"""A small client of Chromium's DevTools protocol over --remote-debugging-pipe: no socket, no
package beyond Python's own library. One browser, one page, events kept for the tests to read."""

import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time


class ProtocolError(RuntimeError):
    pass


# How long a killed renderer's crash event is waited for.
CRASH_REPORT_SECONDS = 10.0


def find_chromium():
    """The browser named by TW_CHROMIUM, else the first chromium on PATH."""
    for candidate in (os.environ.get("TW_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if candidate and shutil.which(candidate):
            return shutil.which(candidate)
    raise FileNotFoundError("no chromium found; install Debian's chromium or set TW_CHROMIUM")


class Browser:
    """Headless Chromium with one page target attached (flat sessions)."""

    def __init__(self, width, height, scale=1.0, timeout=60.0):
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix="tw-chromium-")
        to_browser_r, to_browser_w = os.pipe()
        from_browser_r, from_browser_w = os.pipe()
        args = [find_chromium(), "--headless", "--remote-debugging-pipe", "--user-data-dir=" + self.profile,
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-extensions",
                "--disable-default-apps", "--mute-audio", "--autoplay-policy=user-gesture-required",
                # WebGL on the software rasteriser: there is no GPU here.
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--window-size=%d,%d" % (width, height), "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            # Chromium refuses to start as root with its sandbox on.
            args.insert(1, "--no-sandbox")

        def wire_pipes():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=wire_pipes,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._out = os.fdopen(to_browser_w, "wb", buffering=0)
        self._in = os.fdopen(from_browser_r, "rb", buffering=0)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self._view = dict(width=width, height=height, deviceScaleFactor=scale, mobile=False)
        targets = self.call("Target.getTargets")["targetInfos"]
        self._attach(next(t for t in targets if t["type"] == "page")["targetId"])

    def _attach(self, target):
        self.target = target
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.page(domain + ".enable")
        self.page("Emulation.setDeviceMetricsOverride", **self._view)

    def close_tab(self):
        """Closes the page's tab as its user would, then attaches to a new blank tab."""
        self.call("Target.closeTarget", targetId=self.target)
        self._attach(self.call("Target.createTarget", url="about:blank")["targetId"])

    def crash_tab(self):
        """Ends the page's renderer process at once, as a kill would, then closes its tab and attaches
        to a new blank one (a crashed page answers nothing)."""
        self.page("Inspector.enable")
        crashes = len(self.events_named("Inspector.targetCrashed"))
        # Never answered: the renderer that would answer is gone. Its crash comes as an event; if
        # none comes in a while, the tab is closed all the same (the page is gone either way).
        self._send("Page.crash", self.session, {})
        deadline = time.monotonic() + CRASH_REPORT_SECONDS
        try:
            while len(self.events_named("Inspector.targetCrashed")) == crashes:
                message = self._read_message(deadline)
                if "method" in message:
                    self.events.append(message)
        except TimeoutError:
            pass
        self.close_tab()

    def close(self):
        try:
            self.call("Browser.close")
        except (ProtocolError, OSError, TimeoutError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            # A read waits only until the deadline: a browser that sends nothing more must fail
            # the call, not hang the test.
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._in], [], [], left)[0]:
                raise TimeoutError("the browser did not answer in time")
            chunk = self._in.read(1 << 16)
            if not chunk:
                raise ProtocolError("the browser closed its pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def _send(self, method, session, params):
        self._next_id += 1
        request = {"id": self._next_id, "method": method, "params": params}
        if session:
            request["sessionId"] = session
        self._out.write(json.dumps(request).encode() + b"\0")

    def call(self, method, session=None, **params):
        self._send(method, session, params)
        deadline = time.monotonic() + self.timeout
        while True:
            try:
                message = self._read_message(deadline)
            except TimeoutError:
                raise TimeoutError("%s: the browser did not answer in %.0f s" % (method, self.timeout)) from None
            if message.get("id") == self._next_id:
                if "error" in message:
                    raise ProtocolError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def evaluate(self, expression, await_promise=False):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise ProtocolError("%s: %s" % (expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=None):
        """Polls a page expression until it is truthy; its value."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.02)
        raise TimeoutError("the page never had " + expression)

    def navigate(self, url):
        self.page("Page.navigate", url=url)

    def screenshot_png(self):
        return base64.b64decode(self.page("Page.captureScreenshot", format="png")["data"])

    def events_named(self, method):
        return [e["params"] for e in self.events if e.get("method") == method]
