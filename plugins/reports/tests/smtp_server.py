#!/usr/bin/python3
"""A local SMTP server for the report mail tests (aiosmtpd).

usage: smtp_server.py FOLDER PORT tls|plain

Listens on 127.0.0.1:PORT. With "tls" it makes a certificate for localhost in
FOLDER (cert.pem), offers STARTTLS and takes AUTH LOGIN only after it. Every
AUTH attempt is appended to FOLDER/auth.log; every message is written to
FOLDER/mail-N.eml with its envelope in FOLDER/mail-N.env. A recipient whose
address starts with "refused" is refused. The server stops by itself after 60
seconds, or when FOLDER/stop appears. FOLDER/ready is written once it listens.
"""
import os
import ssl
import subprocess
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

folder, port, mode = sys.argv[1], int(sys.argv[2]), sys.argv[3]
count = 0


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refused"):
            return "550 5.1.1 recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        global count
        count += 1
        with open(os.path.join(folder, "mail-%d.env" % count), "w") as f:
            f.write("from=%s\n" % envelope.mail_from)
            for to in envelope.rcpt_tos:
                f.write("to=%s\n" % to)
            user = session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else ""
            f.write("user=%s\n" % user)
        with open(os.path.join(folder, "mail-%d.eml" % count), "wb") as f:
            f.write(envelope.original_content)
        return "250 Message accepted"


def authenticator(server, session, envelope, mechanism, auth_data):
    with open(os.path.join(folder, "auth.log"), "a") as f:
        f.write("%s %s %s\n" % (mechanism, auth_data.login.decode(), auth_data.password.decode()))
    ok = isinstance(auth_data, LoginPassword) and auth_data.password == b"secret"
    return AuthResult(success=ok, auth_data=auth_data)


kwargs = dict(hostname="127.0.0.1", port=port, authenticator=authenticator, auth_require_tls=False)
if mode == "tls":
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "1", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"],
                   check=True, capture_output=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    kwargs.update(tls_context=context, require_starttls=True, auth_require_tls=True)
controller = Controller(Handler(), **kwargs)
controller.start()
open(os.path.join(folder, "ready"), "w").close()
deadline = time.time() + 60
while time.time() < deadline and not os.path.exists(os.path.join(folder, "stop")):
    time.sleep(0.05)
controller.stop()
