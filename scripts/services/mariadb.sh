#!/usr/bin/env bash
# MariaDB for the tests (the recruitment site's database): a private server in
# $KV_SERVICES_DIR/mariadb on 127.0.0.1 only. start prints the export line of KV_TEST_MYSQL.
set -euo pipefail
cmd=${1:?usage: mariadb.sh start|stop|status}
. "$(cd "$(dirname "$0")" && pwd)/folder.bash"
dir=$KV_SERVICES_DIR/mariadb
port=${KV_MYSQL_PORT:-53306}
command -v mariadbd >/dev/null 2>&1 || [ -x /usr/sbin/mariadbd ] || { echo "mariadb.sh: mariadb-server is not installed (run scripts/setup)" >&2; exit 1; }
server=$(command -v mariadbd || echo /usr/sbin/mariadbd)
userarg=()
[ "$(id -u)" -eq 0 ] && userarg=(--user=mysql)

exports() {
  echo "export KV_TEST_MYSQL='host=127.0.0.1 port=$port user=kv password=kv dbname=kvsite_test'"
}

case "$cmd" in
status)
  [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null
  ;;
start)
  if [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
    exports; exit 0
  fi
  kv_services_folder
  rm -rf "$dir"
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown mysql: "$dir"
  mariadb-install-db --no-defaults "${userarg[@]}" --datadir="$dir/data" --auth-root-authentication-method=normal \
    --skip-test-db >"$dir/install.log" 2>&1 || { cat "$dir/install.log" >&2; exit 1; }
  "$server" --no-defaults "${userarg[@]}" --datadir="$dir/data" --socket="$dir/sock" --port="$port" \
    --bind-address=127.0.0.1 --pid-file="$dir/pid" --log-error="$dir/error.log" --skip-log-bin \
    --innodb-flush-log-at-trx-commit=0 --innodb-buffer-pool-size=64M --max-connections=300 \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci >/dev/null 2>&1 &
  for _ in $(seq 1 120); do
    mariadb-admin --no-defaults --socket="$dir/sock" -uroot ping >/dev/null 2>&1 && break
    sleep 0.5
  done
  mariadb-admin --no-defaults --socket="$dir/sock" -uroot ping >/dev/null 2>&1 || { cat "$dir/error.log" >&2; exit 1; }
  mariadb --no-defaults --socket="$dir/sock" -uroot -e "
    CREATE USER 'kv'@'%' IDENTIFIED BY 'kv';
    CREATE USER 'kv'@'localhost' IDENTIFIED BY 'kv';
    GRANT ALL PRIVILEGES ON *.* TO 'kv'@'%';
    GRANT ALL PRIVILEGES ON *.* TO 'kv'@'localhost';
    CREATE DATABASE kvsite_test CHARACTER SET utf8mb4;"
  exports
  ;;
stop)
  if [ -f "$dir/pid" ]; then
    pid=$(cat "$dir/pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 60); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
  kv_services_tidy
  ;;
*) echo "usage: mariadb.sh start|stop|status" >&2; exit 2 ;;
esac
