#!/usr/bin/python3
"""Test HTTP server on loopback for the network layer's tests.

Paths:
  /arquivo.txt         200 with a fixed text body
  /grande.bin          200 with 200000 bytes
  /nao-existe          404
  /corta               announces 100000 bytes, sends 1000 and drops the connection
  /soap/holiday        SOAP 1.1 endpoint (POST) with basic authentication:
                       GetNationalHolidays answers two holidays of the year asked,
                       a missing or bad year answers a SOAP fault (500); a few years
                       give canned failures (see answer_holiday_soap)
Usage: http_server.py STATE_DIR   (writes STATE_DIR/port once listening)
"""
import base64
import os
import re
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

TEXT = "Conteúdo de teste do Kavelta: ação, €.\n".encode("utf-8")
SOAP_USER, SOAP_PASSWORD = "feriados", "s3nha-feriados"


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

    def do_GET(self):
        if self.path == "/arquivo.txt":
            self.send_body(200, TEXT)
        elif self.path == "/grande.bin":
            self.send_body(200, b"x" * 200000, "application/octet-stream")
        elif self.path == "/redireciona":
            self.send_response(302)
            self.send_header("Location", "/arquivo.txt")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif self.path == "/corta":
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.write(b"y" * 1000)
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(2)
        else:
            self.send_body(404, "Não encontrado".encode("utf-8"))

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode("utf-8", "replace")
        if self.path != "/soap/holiday":
            self.send_body(404, b"")
            return
        answer_holiday_soap(self, body)


def soap_fault(text):
    return ("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
            "<soap:Fault><faultcode>soap:Client</faultcode>"
            f"<faultstring>{text}</faultstring></soap:Fault>"
            "</soap:Body></soap:Envelope>").encode("utf-8")


def answer_holiday_soap(handler, body):
    """The holiday service's GetNationalHolidays, shared with the HTTPS server.

    Basic authentication feriados / s3nha-feriados (401 otherwise). Canned years:
      1900  no holiday
      1995  a holiday whose date is not an XML date
      1996  an envelope without the operation's result
      1997  a body that is not XML
      1998  a SOAP fault (500) "Serviço temporariamente indisponível"
      1994  an answer that takes 30 seconds (a stalled service)
      any other year: two holidays of that year
    """
    expected = "Basic " + base64.b64encode(f"{SOAP_USER}:{SOAP_PASSWORD}".encode()).decode()
    if handler.headers.get("Authorization") != expected:
        handler.send_response(401)
        handler.send_header("WWW-Authenticate", 'Basic realm="feriados"')
        handler.send_header("Content-Length", "0")
        handler.end_headers()
        return
    action = handler.headers.get("SOAPAction", "").strip('"')
    ctype = handler.headers.get("Content-Type", "")
    year = re.search(r"<(?:\w+:)?year>(\d{1,4})</(?:\w+:)?year>", body)
    if not action.endswith("/Metadata/Holiday/GetNationalHolidays") or "text/xml" not in ctype or not year:
        handler.send_body(500, soap_fault("Requisição inválida: ano não informado"), "text/xml; charset=utf-8")
        return
    y = int(year.group(1))
    ns = action[: -len("/GetNationalHolidays")]
    if y == 1998:
        handler.send_body(500, soap_fault("Serviço temporariamente indisponível"), "text/xml; charset=utf-8")
        return
    if y == 1994:
        time.sleep(30)
    if y == 1997:
        handler.send_body(200, "<html><body>Manutenção programada".encode("utf-8"), "text/xml; charset=utf-8")
        return
    holidays = [("Confraternização Universal", f"{y:04d}-01-01T00:00:00", "Dia da Paz & do Ano Novo"),
                ("Tiradentes", f"{y:04d}-04-21T00:00:00", "Homenagem a Tiradentes")]
    if y == 1900:
        holidays = []
    elif y == 1995:
        holidays = [("Tiradentes", "21/04/1995", "Data fora do formato")]
    items = "".join(
        f"<Holiday><Name>{n.replace('&', '&amp;')}</Name><Date>{d}</Date>"
        f"<Description>{ds.replace('&', '&amp;')}</Description><Type>National</Type></Holiday>"
        for n, d, ds in holidays)
    result = "GetNationalHolidaysResult" if y != 1996 else "Resultado"
    answer = ("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
              "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
              f"<GetNationalHolidaysResponse xmlns=\"{ns}\"><{result}>{items}"
              f"</{result}></GetNationalHolidaysResponse></soap:Body></soap:Envelope>")
    handler.send_body(200, answer.encode("utf-8"), "text/xml; charset=utf-8")


def main():
    state = sys.argv[1]
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    port = server.server_address[1]
    tmp = os.path.join(state, "port.tmp")
    with open(tmp, "w") as f:
        f.write(str(port))
    os.replace(tmp, os.path.join(state, "port"))
    server.serve_forever()


if __name__ == "__main__":
    main()
