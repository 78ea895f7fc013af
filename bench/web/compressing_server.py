"""A web server for the page's load benchmark that compresses as a configured server
does: gzip (level 9) for the text files, whole files, with Content-Length.

usage: compressing_server.py FOLDER PORT
"""
import gzip
import http.server
import os
import sys

TEXT = (".html", ".js", ".css", ".webmanifest", ".svg")


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path.split("?")[0])
        if (not path.endswith(TEXT) or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        body = gzip.compress(open(path, "rb").read(), 9)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        from io import BytesIO
        return BytesIO(body)

    def log_message(self, *args):
        pass


if __name__ == "__main__":
    os.chdir(sys.argv[1])
    http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), Handler).serve_forever()
