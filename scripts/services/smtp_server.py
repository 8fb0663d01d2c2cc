#!/usr/bin/python3
"""Test SMTP server on loopback (aiosmtpd) with STARTTLS and AUTH.

Two ports: the main one offers STARTTLS (self-signed certificate made by smtp.sh) and
accepts AUTH only after TLS; the plain one offers no TLS at all (for the tests of the
"TLS required" rule and of the explicit plain setting). One account is accepted.
A recipient whose mailbox is "recusado@..." is refused (550).
Every accepted message is written to STATE_DIR/spool as N.eml with N.json beside it
holding the envelope (sender and recipients).
Usage: smtp_server.py STATE_DIR   (writes STATE_DIR/port and STATE_DIR/plain_port)
"""
import asyncio
import itertools
import json
import os
import signal
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

USER, PASSWORD = "envio@kavelta.test", "s3nha-smtp"


class Spool:
    def __init__(self, folder):
        self.folder = folder
        self.counter = itertools.count(1)
        self.lock = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        # Mailboxes named "recusado@..." do not exist: the tests of refused recipients.
        if address.lower().startswith("recusado@"):
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        with self.lock:
            n = next(self.counter)
        base = os.path.join(self.folder, f"{n:04d}")
        with open(base + ".eml.tmp", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(base + ".json", "w") as f:
            json.dump({"from": envelope.mail_from, "rcpt": envelope.rcpt_tos,
                       "authenticated": bool(session.authenticated)}, f)
        os.replace(base + ".eml.tmp", base + ".eml")
        return "250 Message accepted"


def authenticator(server, session, envelope, mechanism, auth_data):
    if isinstance(auth_data, LoginPassword) and auth_data.login.decode() == USER \
            and auth_data.password.decode() == PASSWORD:
        return AuthResult(success=True)
    return AuthResult(success=False, handled=False)


def main():
    state = sys.argv[1]
    spool = os.path.join(state, "spool")
    os.makedirs(spool, exist_ok=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(os.path.join(state, "cert.pem"), os.path.join(state, "key.pem"))
    handler = Spool(spool)
    secure = Controller(handler, hostname="127.0.0.1", port=0, tls_context=context,
                        require_starttls=True, authenticator=authenticator,
                        auth_require_tls=True, auth_required=True)
    plain = Controller(handler, hostname="127.0.0.1", port=0, authenticator=authenticator,
                       auth_require_tls=False, auth_required=True)
    # aiosmtpd 1.4 has no "any free port": find one for each controller.
    import socket
    ports = []
    for ctl in (secure, plain):
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            ctl.port = s.getsockname()[1]
        ctl.start()
        ports.append(ctl.port)
    for name, port in (("plain_port", ports[1]), ("port", ports[0])):
        tmp = os.path.join(state, name + ".tmp")
        with open(tmp, "w") as f:
            f.write(str(port))
        os.replace(tmp, os.path.join(state, name))
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *a: stop.set())
    signal.signal(signal.SIGINT, lambda *a: stop.set())
    stop.wait()
    secure.stop()
    plain.stop()


if __name__ == "__main__":
    main()
