#!/usr/bin/env python3
"""Serves pictures for remote-image tests on 127.0.0.1.

/poster.png   a 600 x 900 PNG, red top half, blue bottom half
/missing.png  404
/text.png     200 with a body that is not a picture
Every request path is appended to the log on stderr.
"""
import http.server
import struct
import sys
import zlib


def png(width, height):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        pixel = b"\xe0\x20\x20" if y < height // 2 else b"\x20\x40\xe0"
        rows.extend(pixel * width)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


POSTER = png(600, 900)


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        sys.stderr.write("GET %s\n" % self.path)
        sys.stderr.flush()
        if self.path == "/poster.png":
            self.reply(200, "image/png", POSTER)
        elif self.path == "/text.png":
            self.reply(200, "image/png", b"this is not a picture")
        else:
            self.reply(404, "text/plain", b"not found")

    def reply(self, status, kind, body):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
