#!/usr/bin/env python3
"""Serves test media on 127.0.0.1 with faults chosen per request.

Usage: media_server.py MEDIA_DIR
Prints "PORT <n>" first. Requests:
  GET /m/<opts>/<file>   a file of MEDIA_DIR; <opts> is "-" or comma-separated:
      norange       ignore Range, no Accept-Ranges
      live          paced at the file's own rate (from <file>.duration), no
                    length, no ranges, like a live channel
      status=N      answer N (404, 403, 503, ...) instead of the file
      late=S        wait S seconds before the headers
      stall=N       send N bytes of the body, then nothing more
      drop=N        send N bytes of the body, then close the connection
      freeze=N      MPEG-TS only: send N bytes of the body, then only null
                    packets at the same pace (the connection stays busy
                    while the picture stands still)
      down=S        with drop: after the drop, answer 503 to this path for S
                    seconds, then serve it whole (a server that goes away
                    mid-file and comes back)
      redirect      302 to the same path without "redirect"
      deny=TEXT     403 when the User-Agent contains TEXT
  Relative HLS segment addresses keep <opts>, so faults reach segments too.
  GET /log       the requests so far as JSON: [{"path", "headers"}]
"""
import json
import os
import re
import socket
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MEDIA = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
LOG = []
LOG_LOCK = threading.Lock()
# path -> monotonic time until which it answers 503 (down=S after a drop)
DOWN_UNTIL = {}
TYPES = {".ts": "video/mp2t", ".m3u8": "application/vnd.apple.mpegurl", ".mp4": "video/mp4",
         ".mkv": "video/x-matroska", ".srt": "text/plain"}


def parse_opts(text):
    opts = {}
    if text in ("", "-"):
        return opts
    for part in text.split(","):
        key, _, value = part.partition("=")
        opts[key] = value
    return opts


def format_opts(opts):
    return ",".join(k if v == "" else f"{k}={v}" for k, v in opts.items()) or "-"


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def setup(self):
        super().setup()
        # As production servers do: without it a small body written after the
        # headers waits for the client's delayed ACK (40 ms) on a kept-alive
        # connection.
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def do_GET(self):
        with LOG_LOCK:
            LOG.append({"path": self.path, "headers": {k: v for k, v in self.headers.items()}})
        if self.path == "/log":
            with LOG_LOCK:
                body = json.dumps(LOG).encode()
            return self.simple(200, body, "application/json")
        m = re.match(r"^/m/([^/]*)/([A-Za-z0-9_.\-/]+)$", self.path.split("?")[0])
        if not m or ".." in m.group(2):
            return self.simple(404, b"not found")
        opts = parse_opts(m.group(1))
        path = os.path.join(MEDIA, m.group(2))
        if "down" in opts:
            with LOG_LOCK:
                until = DOWN_UNTIL.get(self.path)
            if until is not None:
                if time.monotonic() < until:
                    return self.simple(503, b"down")
                opts.pop("drop", None)  # back up: serves the whole file from now on
        if "late" in opts:
            time.sleep(float(opts["late"]))
        if "redirect" in opts:
            rest = dict(opts)
            del rest["redirect"]
            self.send_response(302)
            self.send_header("Location", f"/m/{format_opts(rest)}/{m.group(2)}")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if "deny" in opts and opts["deny"] in self.headers.get("User-Agent", ""):
            return self.simple(403, b"denied")
        if "status" in opts:
            return self.simple(int(opts["status"]), b"refused")
        if not os.path.isfile(path):
            return self.simple(404, b"not found")
        with open(path, "rb") as f:
            data = f.read()
        self.send_file(data, path, opts)

    def simple(self, code, body, ctype="text/plain"):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_file(self, data, path, opts):
        ctype = TYPES.get(os.path.splitext(path)[1], "application/octet-stream")
        live = "live" in opts
        ranged = not live and "norange" not in opts
        start, end = 0, len(data) - 1
        rng = self.headers.get("Range")
        partial = False
        if ranged and rng:
            r = re.match(r"bytes=(\d*)-(\d*)", rng)
            if r and (r.group(1) or r.group(2)):
                if r.group(1):
                    start = int(r.group(1))
                    if r.group(2):
                        end = min(int(r.group(2)), end)
                else:
                    start = max(0, len(data) - int(r.group(2)))
                if start >= len(data):
                    self.send_response(416)
                    self.send_header("Content-Range", f"bytes */{len(data)}")
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                partial = True
        body = data[start:end + 1]
        self.send_response(206 if partial else 200)
        self.send_header("Content-Type", ctype)
        if ranged:
            self.send_header("Accept-Ranges", "bytes")
        if partial:
            self.send_header("Content-Range", f"bytes {start}-{end}/{len(data)}")
        if live:
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()

        rate = None
        if live:
            try:
                with open(path + ".duration") as f:
                    rate = len(data) / float(f.read().strip())
            except OSError:
                rate = 256 * 1024
        limit = len(body)
        action = None
        for key in ("stall", "drop", "freeze"):
            if key in opts:
                limit = min(limit, int(opts[key]))
                action = key
        sent = 0
        began = time.monotonic()
        try:
            while sent < limit:
                chunk = min(16 * 1024, limit - sent)
                if rate:
                    # A head start of one second, as a live server's buffer gives.
                    due = began + max(0.0, (sent - rate) / rate)
                    wait = due - time.monotonic()
                    if wait > 0:
                        time.sleep(wait)
                self.wfile.write(body[sent:sent + chunk])
                sent += chunk
            self.wfile.flush()
            if action == "freeze":
                # Null packets (PID 0x1FFF): valid stuffing that carries no media.
                null = (b"\x47\x1f\xff\x10" + b"\xff" * 184) * 87
                pace = rate or 64 * 1024
                deadline = time.monotonic() + 120
                while time.monotonic() < deadline:
                    self.wfile.write(null)
                    self.wfile.flush()
                    time.sleep(len(null) / pace)
                self.close_connection = True
            elif action == "stall":
                # Keep the connection open and silent until the client gives up.
                self.connection.settimeout(1.0)
                deadline = time.monotonic() + 120
                while time.monotonic() < deadline:
                    try:
                        if not self.connection.recv(1024):
                            break
                    except socket.timeout:
                        continue
                self.close_connection = True
            elif action == "drop":
                if "down" in opts:
                    with LOG_LOCK:
                        DOWN_UNTIL[self.path] = time.monotonic() + float(opts["down"])
                self.close_connection = True
                self.connection.shutdown(socket.SHUT_RDWR)
        except (BrokenPipeError, ConnectionResetError, OSError):
            self.close_connection = True


def main(handler=None):
    server = ThreadingHTTPServer(("127.0.0.1", 0), handler or Handler)
    server.daemon_threads = True
    print(f"PORT {server.server_address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
