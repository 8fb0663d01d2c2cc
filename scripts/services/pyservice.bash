# Shared by http.sh, smtp.sh and ftp.sh: start and stop one small Python test server
# on loopback. Each server binds a free port itself and writes it to STATE/port once
# it is listening. State lives under $KV_SERVICES_DIR/NAME (see folder.bash).
# The Debian python3 is used on purpose: it has python3-aiosmtpd and python3-pyftpdlib.

. "$(dirname "${BASH_SOURCE[0]}")/folder.bash"
KV_PYTHON=/usr/bin/python3

kv_service_dir() { echo "$KV_SERVICES_DIR/$1"; }

kv_service_running() {
    local dir; dir="$(kv_service_dir "$1")"
    [ -f "$dir/pid" ] && [ -f "$dir/port" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null
}

# kv_service_start NAME SCRIPT [ARGS...]: starts unless already running.
kv_service_start() {
    local name="$1" script="$2"; shift 2
    local dir; dir="$(kv_service_dir "$name")"
    if kv_service_running "$name"; then
        return 0
    fi
    kv_services_folder || return 1
    rm -rf "$dir"
    mkdir -p "$dir" && chmod 700 "$dir" || return 1
    # A script may prepare the folder (certificates, spool) before its server starts.
    if declare -F kv_prepare >/dev/null; then
        kv_prepare "$dir" || { rm -rf "$dir"; return 1; }
    fi
    nohup "$KV_PYTHON" "$script" "$dir" "$@" >"$dir/log" 2>&1 </dev/null &
    echo $! >"$dir/pid"
    local i
    for i in $(seq 1 200); do
        if [ -f "$dir/port" ] && (exec 3<>"/dev/tcp/127.0.0.1/$(cat "$dir/port")") 2>/dev/null; then
            return 0
        fi
        if ! kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
            echo "$name: o servidor de teste terminou ao iniciar:" >&2
            cat "$dir/log" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "$name: o servidor de teste não respondeu a tempo." >&2
    kv_service_stop "$name"
    return 1
}

kv_service_port() { cat "$(kv_service_dir "$1")/port"; }

kv_service_stop() {
    local dir; dir="$(kv_service_dir "$1")"
    if [ -f "$dir/pid" ]; then
        local pid; pid="$(cat "$dir/pid")"
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null
            local i
            for i in $(seq 1 50); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null
        fi
    fi
    rm -rf "$dir"
    kv_services_tidy
    return 0
}

# A self-signed certificate for 127.0.0.1 and localhost, made at start.
kv_service_certificate() {
    local dir="$1"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=127.0.0.1" \
        -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" \
        -keyout "$dir/key.pem" -out "$dir/cert.pem" >/dev/null 2>&1 || return 1
    chmod 600 "$dir/key.pem"
}

kv_service_main() {
    case "$1" in
        start) kv_start ;;
        stop) kv_service_stop "$KV_NAME" ;;
        status) kv_service_running "$KV_NAME" ;;
        *) echo "uso: $0 start|stop|status" >&2; return 2 ;;
    esac
}
