#!/usr/bin/env bash
# Test SMTP server on loopback: STARTTLS with a self-signed certificate made at start,
# AUTH required (one account), plus a second port without TLS. Accepted mail is kept
# in a spool folder.
# status: whether it runs. start: prints export lines (KV_TEST_SMTP=127.0.0.1:PORT, KV_TEST_SMTP_PLAIN, user,
# password, CA, spool); stop: stops it.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/pyservice.bash"
KV_NAME=smtp

kv_prepare() { kv_service_certificate "$1"; }

kv_start() {
    kv_service_start "$KV_NAME" "$here/smtp_server.py" || return 1
    local dir; dir="$(kv_service_dir "$KV_NAME")"
    echo "export KV_TEST_SMTP=127.0.0.1:$(kv_service_port "$KV_NAME")"
    echo "export KV_TEST_SMTP_PLAIN=127.0.0.1:$(cat "$dir/plain_port")"
    echo "export KV_TEST_SMTP_USER=envio@kavelta.test"
    echo "export KV_TEST_SMTP_PASSWORD=s3nha-smtp"
    echo "export KV_TEST_SMTP_CA=$dir/cert.pem"
    echo "export KV_TEST_SMTP_SPOOL=$dir/spool"
}

kv_service_main "${1:-}"
