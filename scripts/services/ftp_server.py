#!/usr/bin/python3
"""Test FTP server on loopback (pyftpdlib): one user with full rights on a home folder,
plain FTP or explicit TLS (AUTH TLS) on the same port.
Usage: ftp_server.py STATE_DIR   (STATE_DIR holds cert.pem/key.pem; writes STATE_DIR/port)
"""
import logging
import os
import sys

from OpenSSL import SSL
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import TLS_FTPHandler
from pyftpdlib.servers import FTPServer

USER, PASSWORD = "kavelta", "s3nha-ftp"


def main():
    state = sys.argv[1]
    home = os.path.join(state, "home")
    os.makedirs(home, exist_ok=True)
    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user(USER, PASSWORD, home, perm="elradfmwMT")
    handler = TLS_FTPHandler
    handler.certfile = os.path.join(state, "cert.pem")
    handler.keyfile = os.path.join(state, "key.pem")
    # pyOpenSSL's server drops TLS 1.3 data connections that resume the control
    # session (as libcurl does); TLS 1.2 is enough for a loopback test server.
    handler.ssl_options = handler.ssl_options | SSL.OP_NO_TLSv1_3
    handler.tls_control_required = False
    handler.tls_data_required = False
    handler.authorizer = authorizer
    handler.banner = "Kavelta FTP de teste"
    server = FTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]
    tmp = os.path.join(state, "port.tmp")
    with open(tmp, "w") as f:
        f.write(str(port))
    os.replace(tmp, os.path.join(state, "port"))
    server.serve_forever()


if __name__ == "__main__":
    main()
