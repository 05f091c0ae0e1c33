#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves the web build (build/web/) on the loopback address until Ctrl-C.

    scripts/web/serve.py [--port N] [--host ADDR] [DIR]

Only files inside DIR are served: no directory listing, no path that leaves the folder (through
"..", an encoded "%2e%2e" or a symbolic link), only GET and HEAD. Every answer carries
`Cache-Control: no-cache`, so the browser asks again each time and the service worker (which keeps
the offline copy) sees a new version at once. With --port 0 the system picks a free port; the first
line printed is always the address.
"""
import argparse
import http.server
import os
import posixpath
import signal
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ogg": "audio/ogg",
    ".wav": "audio/wav",
    ".txt": "text/plain; charset=utf-8",
}


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "zentik-serve"
    sys_version = ""
    protocol_version = "HTTP/1.1"
    root = ""

    def resolve(self):
        """The file a request names, or None when it names none inside the root."""
        path = urllib.parse.urlsplit(self.path).path
        path = urllib.parse.unquote(path, errors="strict")
        if "\0" in path or "\\" in path:
            return None
        parts = [p for p in posixpath.normpath("/" + path).split("/") if p]
        if any(p in (".", "..") for p in parts):
            return None
        if path.endswith("/") or not parts:
            parts.append("index.html")
        full = os.path.realpath(os.path.join(self.root, *parts))
        if os.path.commonpath([full, self.root]) != self.root or not os.path.isfile(full):
            return None
        return full

    def answer(self, body):
        try:
            full = self.resolve()
        except UnicodeDecodeError:
            full = None
        if full is None:
            self.send_error(404, "Not found")
            return
        with open(full, "rb") as f:
            data = f.read()
        self.send_response(200)
        ext = os.path.splitext(full)[1].lower()
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        if os.path.basename(full) == "sw.js":
            # The worker may control the whole site from here.
            self.send_header("Service-Worker-Allowed", "/")
        self.end_headers()
        if body:
            self.wfile.write(data)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def send_error(self, code, message=None, explain=None):
        # The standard page, plus no caching of the refusal.
        self.close_connection = True
        self.send_response(code, message)
        text = f"{code} {message or ''}\n".encode()
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(text)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(text)

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            sys.stderr.write("%s %s\n" % (self.log_date_time_string(), fmt % args))


def main():
    ap = argparse.ArgumentParser(description="Serve the web build of the game.")
    ap.add_argument("dir", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "..", "build", "web"))
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--quiet", action="store_true", help="no line per request")
    args = ap.parse_args()
    root = os.path.realpath(args.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"serve: {root} has no index.html (build it with scripts/web/build.sh)")
    Handler.root = root
    httpd = http.server.ThreadingHTTPServer((args.host, args.port), Handler)
    httpd.quiet = args.quiet
    # Stopped by Ctrl-C, or by a TERM from whoever started it.
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    host, port = httpd.server_address[:2]
    print(f"Zentik on the web: http://{host}:{port}/   (Ctrl-C stops)", flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        httpd.server_close()


if __name__ == "__main__":
    main()
