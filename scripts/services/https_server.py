#!/usr/bin/python3
"""Test HTTPS server on loopback (self-signed certificate made by https.sh).

Paths:
  /arquivo.txt             200 with a fixed text body
  /redireciona?para=URL    302 to URL (any scheme), for the redirect rules of downloads
  /soap/holiday            the holiday SOAP endpoint of http_server.py (POST), over TLS
  /documentos/exemplo.pdf  200 with a PDF of two pages (the document viewer's tests)
Usage: https_server.py STATE_DIR   (STATE_DIR holds cert.pem/key.pem; writes STATE_DIR/port)
"""
import os
import ssl
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

from http_server import answer_holiday_soap

TEXT = "Conteúdo seguro do Kavelta.\n".encode("utf-8")


def two_page_pdf():
    """A minimal valid PDF with two empty A6 pages."""
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 298 420] >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 298 420] >>",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


PDF = two_page_pdf()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # quiet
        pass

    def send_body(self, status, body, ctype="text/plain; charset=utf-8"):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode("utf-8", "replace")
        if urlsplit(self.path).path != "/soap/holiday":
            self.send_body(404, b"")
            return
        answer_holiday_soap(self, body)

    def do_GET(self):
        url = urlsplit(self.path)
        if url.path == "/arquivo.txt":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(TEXT)))
            self.end_headers()
            self.wfile.write(TEXT)
        elif url.path == "/documentos/exemplo.pdf":
            self.send_body(200, PDF, "application/pdf")
        elif url.path == "/redireciona":
            self.send_response(302)
            self.send_header("Location", parse_qs(url.query).get("para", ["/arquivo.txt"])[0])
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()


def main():
    state = sys.argv[1]
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(os.path.join(state, "cert.pem"), os.path.join(state, "key.pem"))
    server.socket = context.wrap_socket(server.socket, server_side=True)
    port = server.server_address[1]
    tmp = os.path.join(state, "port.tmp")
    with open(tmp, "w") as f:
        f.write(str(port))
    os.replace(tmp, os.path.join(state, "port"))
    server.serve_forever()


if __name__ == "__main__":
    main()
