#!/usr/bin/env bash
# Test HTTP server on loopback (200, 404, a connection dropped mid-body, a SOAP endpoint).
# status: whether it runs. start: prints export lines (KV_TEST_HTTP=http://127.0.0.1:PORT); stop: stops it.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/pyservice.bash"
KV_NAME=http

kv_start() {
    kv_service_start "$KV_NAME" "$here/http_server.py" || return 1
    echo "export KV_TEST_HTTP=http://127.0.0.1:$(kv_service_port "$KV_NAME")"
}

kv_service_main "${1:-}"
