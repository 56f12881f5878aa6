"""What the browser tests and benchmarks share: a local static server for the built page, the
desktop program's answers and screenshots for a script, and PNG pictures compared pixel by pixel."""

import functools
import http.server
import os
import struct
import subprocess
import tempfile
import threading
import zlib


class SiteServer:
    """Serves the built page on 127.0.0.1 (a free port) and records every path asked for."""

    def __init__(self, site):
        self.requests = []
        requests = self.requests

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *_):
                requests.append(self.path)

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


class Picture:
    """An 8-bit RGB or RGBA PNG, decoded with the standard library only."""

    def __init__(self, png):
        if png[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        at, idat = 8, b""
        while at < len(png):
            length, kind = struct.unpack(">I4s", png[at:at + 8])
            body = png[at + 8:at + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace:
                    raise ValueError("only 8-bit RGB or RGBA PNGs without interlacing")
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                idat += body
            at += 12 + length
        self.rows = self._unfilter(zlib.decompress(idat))

    def _unfilter(self, raw):
        stride = self.width * self.channels
        rows, previous, at = [], bytearray(stride), 0
        n = self.channels
        for _ in range(self.height):
            kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
            at += 1 + stride
            for i in range(stride):
                left = line[i - n] if i >= n else 0
                up = previous[i]
                corner = previous[i - n] if i >= n else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 255
                elif kind == 2:
                    line[i] = (line[i] + up) & 255
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 255
                elif kind == 4:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
            rows.append(bytes(line))
            previous = line
        return rows

    def differing_share(self, other, tolerance):
        """The share of pixels where some colour channel differs by more than `tolerance`."""
        if (self.width, self.height) != (other.width, other.height):
            raise ValueError("pictures of %dx%d and %dx%d" % (self.width, self.height, other.width, other.height))
        differing = 0
        for mine, theirs in zip(self.rows, other.rows):
            a, b = self.channels, other.channels
            for x in range(self.width):
                i, j = x * a, x * b
                if (abs(mine[i] - theirs[j]) > tolerance or abs(mine[i + 1] - theirs[j + 1]) > tolerance
                        or abs(mine[i + 2] - theirs[j + 2]) > tolerance):
                    differing += 1
        return differing / float(self.width * self.height)


def picture_file(path):
    with open(path, "rb") as f:
        return Picture(f.read())


def default_paths(root):
    """The page, the desktop program and its resource tree of the usual build folders."""
    return {
        "site": os.environ.get("TW_WEB_SITE", os.path.join(root, "build", "web", "site")),
        "program": os.environ.get("TW_PROGRAM", os.path.join(root, "build", "debug", "bin", "tarnwick-puzzles")),
        "resources": os.environ.get("TW_RES", os.path.join(root, "build", "debug", "res")),
    }
