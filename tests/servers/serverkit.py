"""Shared machinery of the test servers (Python 3 standard library only).

A kit server binds 127.0.0.1 on a free port and prints "PORT <n>" as its first
stdout line. One port can speak plain HTTP, HTTPS or both (the first byte of a
connection tells a TLS handshake from a plain request).

Command line (common to every kit server):
  --schemes http|https|both   what the port accepts (default: both with --tls-dir, else http)
  --tls-dir DIR               serve HTTPS with DIR/cert.pem and DIR/key.pem; a
                              self-signed pair is made there with the openssl CLI
                              when missing
  --tls-san SAN               subjectAltName of a generated certificate
                              (default "IP:127.0.0.1"; "DNS:localhost" makes a
                              certificate whose name does not match 127.0.0.1)
  --data-dir DIR              where "file" answers and "$file" catalogue entries are read

Control interface (never logged, never subject to rules, on every scheme):
  POST /_control   JSON object, all members optional, applied in this order:
                     "reset": true        drop every rule and clear the request log
                     "clear_log": true    clear the request log
                     "rules": [rule...]   append rules (see below)
                     "set": {...}         server-specific state (catalogue, answers)
                     "release": NAME      let the requests held under NAME go on
                                          (a reset lets every held request go on)
                   answers {"ok": true}
  GET /_log        JSON array of the requests so far, oldest first, each
                   {"seq", "method", "path", "query" (raw, as sent),
                    "params" (decoded the way PHP does: "+" is a space; last
                    value per name), "headers" (name -> value), "scheme", "rule"
                    (index of the rule that answered, or null), and for an
                    endless answer, once it has ended, "sent" (body bytes written)}

A rule is a JSON object. Match members (all optional): "path" (exact URL path),
"action" (the "action" query value; "" matches requests without one), "scheme"
("http" or "https"), "params" (name -> value that must all match), "times" (how
many requests it answers; absent = all). The first rule that matches and has
times left answers the request. Answer members:
  "status" (default 200), "headers" {name: value}, "content_type",
  one body source: "json" (any value, serialised), "body" (text, UTF-8),
  "body_b64" (raw bytes, e.g. invalid UTF-8), "file" (under --data-dir);
  "repeat" n with optional "prefix"/"suffix": the body repeated n times between them
  "gzip": true          compress the body (Content-Encoding: gzip)
  "redirect": "URL"     answer 302 (or "status") with that Location
  "delay": seconds      wait before sending anything (slow headers)
  "hold": NAME          send nothing until the control call "release": NAME
                        (an answer that cannot come before the test says so)
  "pass": true          after the rule's hold or delay, the server's normal answer
  "stall_after": bytes  announce the whole length, send that many bytes, then hang
  "drip": [bytes, seconds]  send the body in pieces of that size at that interval
  "endless": true       stream the body forever without a length (cut by the client)
  "close": true         drop the connection without answering
A server's normal answer uses the same members (see answer_for in each server).
"""

import argparse
import base64
import gzip
import json
import os
import socket
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def make_certificate(directory, san):
    cert = os.path.join(directory, "cert.pem")
    key = os.path.join(directory, "key.pem")
    if not (os.path.exists(cert) and os.path.exists(key)):
        os.makedirs(directory, exist_ok=True)
        subprocess.run(
            ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
             "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=zelvane-test",
             "-addext", "subjectAltName=" + san],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def common_arguments(description):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--schemes", choices=["http", "https", "both"])
    parser.add_argument("--tls-dir")
    parser.add_argument("--tls-san", default="IP:127.0.0.1")
    parser.add_argument("--data-dir", default=".")
    return parser


class KitServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, handler_class, args):
        super().__init__(("127.0.0.1", 0), handler_class)
        schemes = args.schemes or ("both" if args.tls_dir else "http")
        self.schemes = {"http", "https"} if schemes == "both" else {schemes}
        self.tls = None
        if "https" in self.schemes:
            if not args.tls_dir:
                sys.exit("https needs --tls-dir")
            cert, key = make_certificate(args.tls_dir, args.tls_san)
            self.tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            self.tls.load_cert_chain(cert, key)
        self.data_dir = args.data_dir
        self.lock = threading.Lock()
        self.rules = []
        self.log = []
        self.stopping = threading.Event()
        self.gates = threading.Condition()
        self.released = set()
        self.gate_epoch = 0

    def finish_request(self, request, client_address):
        try:
            request.settimeout(30)
            first = request.recv(1, socket.MSG_PEEK)
        except OSError:
            return
        if not first:
            return
        scheme = "https" if first == b"\x16" else "http"
        if scheme not in self.schemes:
            return  # the connection is closed without a word
        if scheme == "https":
            try:
                request = self.tls.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError):
                return
        try:
            request.settimeout(None)
            self.RequestHandlerClass(request, client_address, self)
        finally:
            if scheme == "https":
                try:
                    request.close()
                except OSError:
                    pass

    def handle_error(self, request, client_address):
        pass  # clients that hang up are part of the tests

    def control(self, command):
        with self.lock:
            if command.get("reset"):
                self.rules = []
                self.log = []
                with self.gates:
                    self.released = set()
                    self.gate_epoch += 1
                    self.gates.notify_all()
            if command.get("clear_log"):
                self.log = []
            for rule in command.get("rules", []):
                self.rules.append(dict(rule))
        if "release" in command:
            with self.gates:
                self.released.add(command["release"])
                self.gates.notify_all()
        if "set" in command:
            self.apply_settings(command["set"])

    def apply_settings(self, settings):
        pass

    def wait_for_release(self, name):
        """False when the server stops first."""
        with self.gates:
            epoch = self.gate_epoch
            while name not in self.released and epoch == self.gate_epoch:
                if self.stopping.is_set():
                    return False
                self.gates.wait(0.1)
        return True

    def match_rule(self, entry):
        with self.lock:
            for index, rule in enumerate(self.rules):
                if rule.get("times", 1) <= 0:
                    continue
                if "path" in rule and rule["path"] != entry["path"]:
                    continue
                if "scheme" in rule and rule["scheme"] != entry["scheme"]:
                    continue
                if "action" in rule and rule["action"] != entry["params"].get("action", ""):
                    continue
                if any(entry["params"].get(k) != v for k, v in rule.get("params", {}).items()):
                    continue
                if "times" in rule:
                    rule["times"] -= 1
                return index, rule
        return None, None


class KitHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    timeout = 120

    def log_message(self, format, *args):
        pass

    @property
    def scheme(self):
        return "https" if isinstance(self.connection, ssl.SSLSocket) else "http"

    def do_GET(self):
        self.dispatch()

    def do_POST(self):
        self.dispatch()

    def do_HEAD(self):
        self.dispatch()

    def dispatch(self):
        split = urllib.parse.urlsplit(self.path)
        length = int(self.headers.get("Content-Length") or 0)
        payload = self.rfile.read(length) if length else b""
        if split.path == "/_control":
            try:
                self.server.control(json.loads(payload or b"{}"))
            except (ValueError, TypeError, KeyError, OSError) as error:
                return self.respond({"status": 400, "json": {"ok": False, "error": str(error)}})
            return self.respond({"json": {"ok": True}})
        if split.path == "/_log":
            with self.server.lock:
                log = list(self.server.log)
            return self.respond({"json": log})
        params = {}
        for name, value in urllib.parse.parse_qsl(split.query, keep_blank_values=True):
            params[name] = value
        entry = {"method": self.command, "path": split.path, "query": split.query, "params": params,
                 "headers": {k: v for k, v in self.headers.items()}, "scheme": self.scheme, "rule": None}
        index, rule = self.server.match_rule(entry)
        entry["rule"] = index
        with self.server.lock:
            entry["seq"] = len(self.server.log)
            self.server.log.append(entry)
        self.log_entry = entry
        if rule is None:
            rule = self.answer_for(entry)
        elif rule.get("pass"):
            timing = {k: rule[k] for k in ("hold", "delay") if k in rule}
            rule = dict(self.answer_for(entry), **timing)
        self.respond(rule)

    def answer_for(self, entry):
        return {"status": 404, "content_type": "text/html", "body": "<html><body>Not found</body></html>"}

    def body_of(self, rule):
        if "json" in rule:
            body = json.dumps(rule["json"]).encode()
        elif "body_b64" in rule:
            body = base64.b64decode(rule["body_b64"])
        elif "file" in rule:
            with open(os.path.join(self.server.data_dir, rule["file"]), "rb") as f:
                body = f.read()
        else:
            body = rule.get("body", "").encode()
        if "repeat" in rule:
            body = rule.get("prefix", "").encode() + body * int(rule["repeat"]) + rule.get("suffix", "").encode()
        return body

    def respond(self, rule):
        if "hold" in rule and not self.server.wait_for_release(rule["hold"]):
            return
        if rule.get("delay"):
            if self.server.stopping.wait(float(rule["delay"])):
                return
        if rule.get("close"):
            self.close_connection = True
            return
        status = int(rule.get("status", 302 if "redirect" in rule else 200))
        body = self.body_of(rule)
        content_type = rule.get("content_type", "application/json" if "json" in rule else "text/plain; charset=utf-8")
        headers = dict(rule.get("headers", {}))
        headers.setdefault("Content-Type", content_type)
        if "redirect" in rule:
            headers["Location"] = rule["redirect"]
        if rule.get("gzip"):
            body = gzip.compress(body)
            headers["Content-Encoding"] = "gzip"
        try:
            self.send_response(status)
            for name, value in headers.items():
                self.send_header(name, value)
            if rule.get("endless"):
                self.send_header("Connection", "close")
                self.end_headers()
                self.close_connection = True
                self.wfile.write(b"[")
                chunk = b'{"stream_id":1,"name":"x"},' * 2048
                sent = 1
                try:
                    while not self.server.stopping.is_set():
                        self.wfile.write(chunk)
                        sent += len(chunk)
                finally:
                    with self.server.lock:
                        self.log_entry["sent"] = sent
                return
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if self.command == "HEAD":
                return
            if "stall_after" in rule:
                self.wfile.write(body[:int(rule["stall_after"])])
                self.wfile.flush()
                self.server.stopping.wait(300)
                self.close_connection = True
                return
            if "drip" in rule:
                size, interval = int(rule["drip"][0]), float(rule["drip"][1])
                for at in range(0, len(body), size):
                    self.wfile.write(body[at:at + size])
                    self.wfile.flush()
                    if self.server.stopping.wait(interval):
                        return
                return
            self.wfile.write(body)
        except OSError:
            self.close_connection = True


def serve(server):
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    finally:
        server.stopping.set()
