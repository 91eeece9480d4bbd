#!/usr/bin/env python3
"""Serves the browser build: web_serve.py FOLDER [PORT] (8080) on localhost.

/ is pauta.html. A file with a .gz beside it goes out gzipped to a browser that takes gzip, as a
web host would send it. Nothing is cached, so a rebuild shows at the next reload.
"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path == "/":
            self.path = "/pauta.html" + self.path[1:]
            path = "/pauta.html"
        local = self.translate_path(path)
        gz = local + ".gz"
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(gz):
            try:
                f = open(gz, "rb")
            except OSError:
                return super().send_head()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(local))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.end_headers()
            return f
        return super().send_head()

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("PAUTA_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: web_serve.py FOLDER [PORT]")
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"serving {folder} on http://localhost:{port}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
