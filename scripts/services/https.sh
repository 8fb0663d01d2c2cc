#!/usr/bin/env bash
# Test HTTPS server on loopback with a self-signed certificate made at start (a file and
# a redirect to any address, the holiday SOAP endpoint).
# status: whether it runs. start: prints export lines (KV_TEST_HTTPS=https://127.0.0.1:PORT, CA); stop: stops it.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/pyservice.bash"
KV_NAME=https

kv_prepare() { kv_service_certificate "$1"; }

kv_start() {
    kv_service_start "$KV_NAME" "$here/https_server.py" || return 1
    local dir; dir="$(kv_service_dir "$KV_NAME")"
    echo "export KV_TEST_HTTPS=https://127.0.0.1:$(kv_service_port "$KV_NAME")"
    echo "export KV_TEST_HTTPS_CA=$dir/cert.pem"
}

kv_service_main "${1:-}"
