#!/usr/bin/env bash
# PostgreSQL for the tests: a private cluster in $KV_SERVICES_DIR/postgres, on 127.0.0.1 only.
# start prints the export line of KV_TEST_PG; stop removes the cluster.
set -euo pipefail
cmd=${1:?usage: postgres.sh start|stop|status}
. "$(cd "$(dirname "$0")" && pwd)/folder.bash"
dir=$KV_SERVICES_DIR/postgres
port=${KV_PG_PORT:-55432}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bin" ] || { echo "postgres.sh: PostgreSQL is not installed (run scripts/setup)" >&2; exit 1; }

# The server refuses to run as root; root runs it as the packaged postgres user.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

exports() {
  echo "export KV_TEST_PG='host=127.0.0.1 port=$port user=kv password=kv dbname=kavelta_test'"
}

case "$cmd" in
status)
  [ -f "$dir/data/postmaster.pid" ] && as_owner "$bin/pg_ctl" -D "$dir/data" status >/dev/null 2>&1
  ;;
start)
  if [ -f "$dir/data/postmaster.pid" ] && as_owner "$bin/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
    exports; exit 0
  fi
  kv_services_folder
  rm -rf "$dir"
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
  as_owner "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
  # No autovacuum: its worker, owned by the server's superuser, may be inside a test's
  # database when the test drops it, and the test's role may not end it (DROP ... FORCE).
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300 -c autovacuum=off" \
    start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  psql=("$bin/psql" -X -q -h 127.0.0.1 -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1)
  "${psql[@]}" -c "CREATE ROLE kv LOGIN CREATEDB PASSWORD 'kv'" -c "CREATE DATABASE kavelta_test OWNER kv ENCODING 'UTF8'" >/dev/null
  exports
  ;;
stop)
  if [ -d "$dir/data" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  kv_services_tidy
  ;;
*) echo "usage: postgres.sh start|stop|status" >&2; exit 2 ;;
esac
