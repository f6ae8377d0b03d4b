#!/usr/bin/env bash
# Builds the fuzz harnesses with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-fuzz and runs each for the given
# number of seconds (default 600) on its seed corpus in fuzz/corpus/.
# New inputs go to a scratch corpus outside the repository
# (${VELMORA_FUZZ_WORK:-${TMPDIR:-/tmp}/velmora-fuzz}/<harness>/), findings
# (crash-*, leak-*, timeout-*, oom-*) to <work>/artifacts/<harness>/.
# Usage: scripts/fuzz.sh [seconds] [harness...]
# Exit status: 0 when no harness found anything.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true
work=${VELMORA_FUZZ_WORK:-${TMPDIR:-/tmp}/velmora-fuzz}
cxx=${CXX_FUZZ:-clang++-14}
jobs=${VELMORA_JOBS:-1}

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
    -DVELMORA_FUZZ=ON -DVELM_BUILD_TESTS=OFF -DVELM_BUILD_BENCH=OFF >/dev/null || exit 1
cmake --build build-fuzz -j "$jobs" --target velm_fuzzers || exit 1

if [ $# -gt 0 ]; then
    harnesses=("$@")
else
    harnesses=()
    for dir in fuzz/corpus/*/; do
        harnesses+=("$(basename "$dir")")
    done
fi

status=0
summary=()
for h in "${harnesses[@]}"; do
    corpus="$work/$h"
    artifacts="$work/artifacts/$h"
    log="$work/$h.log"
    mkdir -p "$corpus" "$artifacts"
    echo "== $h: ${seconds} s"
    # -close_fd_mask=1: the readers' trace lines on standard output would
    # only slow the run down. The seed corpus is read, new inputs are
    # written to the scratch corpus only.
    "build-fuzz/fuzz/fuzz_$h" "$corpus" "fuzz/corpus/$h" \
        -max_total_time="$seconds" -print_final_stats=1 -close_fd_mask=1 \
        -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 \
        -artifact_prefix="$artifacts/" >"$log" 2>&1
    rc=$?
    [ $rc -eq 0 ] || status=1
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$')
    line=$(printf '%-16s exit %d  runs %s  exec/s %s  cov %s' "$h" "$rc" "${runs:-?}" "${speed:-?}" "${cov:-?}")
    echo "$line"
    [ $rc -eq 0 ] || grep -m3 -E 'ERROR|fuzz check failed|runtime error|Test unit written' "$log"
    summary+=("$line")
done

echo "== summary (logs and scratch corpora in $work)"
printf '%s\n' "${summary[@]}"
exit $status
