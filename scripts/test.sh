#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite. The database
# tests also run against a PostgreSQL server of their own, started here on
# loopback in a temporary folder and stopped at the end.
#
# Usage: scripts/test.sh [ctest arguments...], for example -R tst_tracking
# or -V.
#
# VELMORA_BUILD_DIR chooses the build folder (default build; for example
# build-asan, configured with -DVELMORA_SANITIZE=ON, runs the suite under
# the sanitizers) and VELMORA_JOBS the number of build and test jobs
# (default one per processor).
#
# Besides VELM_TEST_PGPORT the tests get VELM_TEST_PGCTL and
# VELM_TEST_PGDATA, the server's pg_ctl and data folder: the database tests
# stop the server in the middle of their work and start it again with
# "pg_ctl -D $VELM_TEST_PGDATA -w start" (as the postgres user when run as
# root); the server's address is in its configuration file.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VELMORA_BUILD_DIR:-build}
jobs=${VELMORA_JOBS:-$(nproc)}
bash scripts/setup.sh postgresql
export QT_QPA_PLATFORM=offscreen
# Chromium inside Qt WebEngine refuses to run as root with its sandbox on.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1

pg_dir=
stop_postgres() {
    if [ -n "$pg_dir" ]; then
        as_postgres "$pg_bin/pg_ctl" -D "$pg_dir/data" -m fast -w stop >/dev/null 2>&1 || true
        rm -rf "$pg_dir"
    fi
}
as_postgres() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
start_postgres() {
    pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    [ -n "$pg_bin" ] || return 1
    pg_dir=$(mktemp -d)
    [ "$(id -u)" -ne 0 ] || chown postgres "$pg_dir"
    local port=$((20000 + RANDOM % 20000))
    as_postgres "$pg_bin/initdb" -D "$pg_dir/data" -A trust -U postgres >/dev/null || return 1
    # The address goes into the configuration, so that a plain "pg_ctl
    # start" brings the server back where it was.
    printf "listen_addresses = '127.0.0.1'\nport = %d\nunix_socket_directories = '%s'\n" \
        "$port" "$pg_dir" | as_postgres tee -a "$pg_dir/data/postgresql.conf" >/dev/null &&
        as_postgres "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/log" -w start >/dev/null &&
        "$pg_bin/psql" -q -h 127.0.0.1 -p "$port" -U postgres -c 'CREATE DATABASE velm_test' >/dev/null ||
        return 1
    export VELM_TEST_PGPORT=$port VELM_TEST_PGCTL=$pg_bin/pg_ctl VELM_TEST_PGDATA=$pg_dir/data
}
trap stop_postgres EXIT
if ! start_postgres; then
    echo "test.sh: could not start PostgreSQL; its tests are skipped" >&2
fi

ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" "$@"
