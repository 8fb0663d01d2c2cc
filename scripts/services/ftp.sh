#!/usr/bin/env bash
# Test FTP server on loopback: user kavelta with a private home folder, plain FTP or
# explicit TLS with a self-signed certificate made at start.
# status: whether it runs. start: prints export lines (KV_TEST_FTP=127.0.0.1:PORT, user, password, home, CA); stop: stops it.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/pyservice.bash"
KV_NAME=ftp

kv_prepare() { kv_service_certificate "$1"; }

kv_start() {
    kv_service_start "$KV_NAME" "$here/ftp_server.py" || return 1
    local dir; dir="$(kv_service_dir "$KV_NAME")"
    echo "export KV_TEST_FTP=127.0.0.1:$(kv_service_port "$KV_NAME")"
    echo "export KV_TEST_FTP_USER=kavelta"
    echo "export KV_TEST_FTP_PASSWORD=s3nha-ftp"
    echo "export KV_TEST_FTP_HOME=$dir/home"
    echo "export KV_TEST_FTP_CA=$dir/cert.pem"
}

kv_service_main "${1:-}"
