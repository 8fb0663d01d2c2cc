#!/usr/bin/env bash
# Test FTPS server on loopback: Debian's vsftpd, explicit TLS required for the login and
# for every data connection (what the Python test FTP server cannot do), an anonymous
# account writing in the folder "kavelta" below its root. vsftpd runs as root (it drops
# to the "ftp" user per session); without root or without vsftpd it prints nothing and
# the tests that need it skip.
# status: whether it runs. start: prints export lines (KV_TEST_FTPS=127.0.0.1:PORT, user, password, home, CA); stop: stops it.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/pyservice.bash"
KV_NAME=ftps
KV_VSFTPD=/usr/sbin/vsftpd

free_port() {
    "$KV_PYTHON" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

kv_start() {
    if [ "$(id -u)" -ne 0 ] || [ ! -x "$KV_VSFTPD" ] || ! id ftp >/dev/null 2>&1; then
        echo "ftps: vsftpd precisa de root e do pacote vsftpd; os testes de FTPS serão pulados." >&2
        return 0
    fi
    local dir; dir="$(kv_service_dir "$KV_NAME")"
    if ! kv_service_running "$KV_NAME"; then
        rm -rf "$dir"
        mkdir -p "$dir/root/kavelta" /var/run/vsftpd/empty || return 1
        chmod 755 "$dir" "$dir/root"
        chown ftp "$dir/root/kavelta"
        kv_service_certificate "$dir" || return 1
        local port; port="$(free_port)"
        cat >"$dir/vsftpd.conf" <<CONF
listen=YES
listen_address=127.0.0.1
listen_port=$port
background=NO
anonymous_enable=YES
local_enable=NO
write_enable=YES
anon_root=$dir/root
anon_upload_enable=YES
anon_mkdir_write_enable=YES
anon_other_write_enable=YES
anon_world_readable_only=NO
anon_umask=022
no_anon_password=YES
ftp_username=ftp
secure_chroot_dir=/var/run/vsftpd/empty
ssl_enable=YES
allow_anon_ssl=YES
force_anon_logins_ssl=YES
force_anon_data_ssl=YES
ssl_tlsv1=NO
ssl_sslv2=NO
ssl_sslv3=NO
require_ssl_reuse=NO
ssl_ciphers=HIGH
rsa_cert_file=$dir/cert.pem
rsa_private_key_file=$dir/key.pem
pasv_enable=YES
pasv_address=127.0.0.1
connect_from_port_20=NO
seccomp_sandbox=NO
xferlog_enable=NO
dual_log_enable=NO
CONF
        nohup "$KV_VSFTPD" "$dir/vsftpd.conf" >"$dir/log" 2>&1 </dev/null &
        echo $! >"$dir/pid"
        echo "$port" >"$dir/port"
        local i
        for i in $(seq 1 100); do
            (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
            if ! kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
                echo "ftps: o vsftpd terminou ao iniciar:" >&2
                cat "$dir/log" >&2
                return 1
            fi
            sleep 0.1
        done
    fi
    echo "export KV_TEST_FTPS=127.0.0.1:$(kv_service_port "$KV_NAME")"
    echo "export KV_TEST_FTPS_USER=anonymous"
    echo "export KV_TEST_FTPS_PASSWORD=kavelta@"
    echo "export KV_TEST_FTPS_HOME=$dir/root/kavelta"
    echo "export KV_TEST_FTPS_CA=$dir/cert.pem"
}

kv_service_main "${1:-}"
