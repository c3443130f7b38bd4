#!/usr/bin/env python3
"""Serves the prepared demo media folder on 127.0.0.1 for `make run`.

Usage: demo-server.py ROOT [--port N] [--watch-pid PID]

--port is a preference: when that port is taken, a free one is used.
Prints "PORT <n>" as its first line once it listens. Supports single byte
ranges (players seek MP4 files with them), HEAD, and nothing outside ROOT.
With --watch-pid it exits on its own once that process is gone, so a killed
launcher never leaves the server behind.
"""
import argparse
import http.server
import os
import re
import sys
import threading
import time
import urllib.parse

CONTENT_TYPES = {
    ".mp4": "video/mp4",
    ".m4s": "video/iso.segment",
    ".m3u8": "application/vnd.apple.mpegurl",
    ".ts": "video/mp2t",
}
RANGE_RE = re.compile(r"^bytes=(\d*)-(\d*)$")
CHUNK = 64 * 1024


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "ZelvaneDemo/1.0"
    root = "."

    def log_message(self, fmt, *args):
        # Quiet: the app's console stays readable.
        pass

    def resolve(self):
        path = urllib.parse.urlsplit(self.path).path
        path = urllib.parse.unquote(path)
        if "\x00" in path:
            return None
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if full != self.root and not full.startswith(self.root + os.sep):
            return None
        return full if os.path.isfile(full) else None

    def send_plain(self, status, text=""):
        body = text.encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def byte_range(self, size):
        """(start, end) inclusive, None for the whole file, or "bad"."""
        header = self.headers.get("Range")
        if not header:
            return None
        m = RANGE_RE.match(header.strip())
        if not m or (m.group(1) == "" and m.group(2) == ""):
            return None  # unsupported forms (several ranges): whole file
        first, last = m.group(1), m.group(2)
        if first == "":
            length = int(last)
            if length == 0 or size == 0:
                return "bad"
            return max(0, size - length), size - 1
        start = int(first)
        end = int(last) if last else size - 1
        if start >= size or end < start:
            return "bad"
        return start, min(end, size - 1)

    def serve(self):
        full = self.resolve()
        if full is None:
            self.send_plain(404, "not found")
            return
        size = os.path.getsize(full)
        rng = self.byte_range(size)
        if rng == "bad":
            self.send_response(416)
            self.send_header("Content-Range", f"bytes */{size}")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        start, end = rng if rng else (0, size - 1)
        length = max(0, end - start + 1)
        self.send_response(206 if rng else 200)
        ext = os.path.splitext(full)[1].lower()
        self.send_header("Content-Type", CONTENT_TYPES.get(ext, "application/octet-stream"))
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("Content-Length", str(length))
        if rng:
            self.send_header("Content-Range", f"bytes {start}-{end}/{size}")
        self.end_headers()
        if self.command == "HEAD":
            return
        with open(full, "rb") as f:
            f.seek(start)
            left = length
            while left > 0:
                data = f.read(min(CHUNK, left))
                if not data:
                    break
                try:
                    self.wfile.write(data)
                except (BrokenPipeError, ConnectionResetError):
                    return
                left -= len(data)

    def do_GET(self):
        self.serve()

    def do_HEAD(self):
        self.serve()


def watch(pid, server):
    while True:
        time.sleep(0.5)
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            server.shutdown()
            return
        except PermissionError:
            pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--watch-pid", type=int, default=0)
    args = parser.parse_args()

    Handler.root = os.path.realpath(args.root)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    except OSError:
        # The preferred port is taken: any free one will do.
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(f"PORT {server.server_address[1]}", flush=True)
    if args.watch_pid > 0:
        threading.Thread(target=watch, args=(args.watch_pid, server), daemon=True).start()
    try:
        server.serve_forever(poll_interval=0.2)
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
