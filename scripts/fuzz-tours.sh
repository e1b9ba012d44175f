#!/usr/bin/env bash
# Fuzzes the tour readers (list page, details, pricing tiers) with libFuzzer for a bounded time.
#   scripts/fuzz-tours.sh [seconds]      default 60; FUZZ_BUILD_DIR overrides the build folder
# Installs clang and libclang-rt-14-dev when missing. Builds in its own folder with clang, starts from the seed
# inputs in tests/fuzz/corpus (copied, so the tree stays clean) and prints the number of runs and
# of crashes. Exits non-zero when the fuzzer found a crash; the input is kept in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-${FUZZ_SECONDS:-60}}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}

if ! command -v clang++ >/dev/null || ! dpkg-query -W libclang-rt-14-dev >/dev/null 2>&1; then
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi

cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz_tour_readers

work="$build/corpus"
artifacts="$build/artifacts"
mkdir -p "$work" "$artifacts"
cp -n "$root"/tests/fuzz/corpus/* "$work"/ 2>/dev/null || true

log="$build/fuzz.log"
status=0
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz_tour_readers" "$work" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1 >"$log" 2>&1 || status=$?

runs=$(grep -Eo 'Done [0-9]+ runs' "$log" | grep -Eo '[0-9]+' | tail -1 || true)
if [[ -z "$runs" ]]; then
    runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' | tail -1 || true)
fi
crashes=$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
echo "fuzz-tours: ${runs:-0} executions in ${seconds} s, ${crashes} crash(es); log: $log"
if [[ $status -ne 0 || $crashes -ne 0 ]]; then
    tail -40 "$log" >&2
    exit 1
fi
