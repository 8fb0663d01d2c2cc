# Sourced by scripts/test and by every service script: the folder the test servers live in.
# The default is one folder per user (/tmp/kv-services-UID), so what one user's run leaves
# behind never stands in another user's way; KV_SERVICES_DIR overrides it. Not under
# $XDG_RUNTIME_DIR: that folder is closed to the postgres and mysql users the servers run as
# when root runs the tests, and is often too small for two database clusters.

KV_SERVICES_DIR="${KV_SERVICES_DIR:-/tmp/kv-services-$(id -u)}"

# kv_services_folder: creates the folder when missing and refuses one that belongs to
# someone else (the default name under /tmp is predictable). Open for traversal (755)
# because root's servers run as the packaged postgres and mysql users.
kv_services_folder() {
    if [ -e "$KV_SERVICES_DIR" ] && [ ! -O "$KV_SERVICES_DIR" ]; then
        echo "the test servers' folder $KV_SERVICES_DIR belongs to another user: remove it, or set KV_SERVICES_DIR to a folder of yours" >&2
        return 1
    fi
    mkdir -p "$KV_SERVICES_DIR" && chmod 755 "$KV_SERVICES_DIR"
}

# kv_services_tidy: after a server stopped, removes the folder once no server is left in it.
kv_services_tidy() {
    rmdir "$KV_SERVICES_DIR" 2>/dev/null || true
}
