#!/usr/bin/env python3
"""The media test server (tests/servers/media_server.py), with some paths
answered as other paths: a catalogue whose stream addresses are fixed (the
demo provider's) reaches the server's fault options this way.

Usage: mapped_media_server.py MEDIA_DIR [FROM TO]...
  e.g. /m/-/demo/a.mp4 /m/status=404/a.ts
Prints "PORT <n>" first, like the server it wraps.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "servers"))
import media_server  # noqa: E402  (reads MEDIA_DIR from the command line)

PATHS = dict(zip(sys.argv[2::2], sys.argv[3::2]))


class Handler(media_server.Handler):
    def do_GET(self):
        self.path = PATHS.get(self.path, self.path)
        super().do_GET()


if __name__ == "__main__":
    media_server.main(Handler)
