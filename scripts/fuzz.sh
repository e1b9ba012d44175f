#!/usr/bin/env bash
# Fuzzes the readers of server data and the rich-text cleaner with libFuzzer for a bounded time.
#   scripts/fuzz.sh TARGET [seconds]         default 60 s
#   scripts/fuzz.sh TARGET,TARGET [seconds]  several targets, FUZZ_JOBS (default 3) of them at a time
#   scripts/fuzz.sh all [seconds]            every target
# Targets (tests/fuzz/fuzz_<target>.cpp, seed inputs in tests/fuzz/corpus/<target>; the tests
# replay the seed inputs through each target as fuzz/replay_<target>, with any compiler):
#   tour_readers     tour list, details, pricing tiers and the prices built on them
#   rich_text        the rich-text cleaner; Qt's rich text must load nothing from the cleaned text,
#                    read it within the depth bounds and lay out up to 64 KiB within 200 ms (scaled
#                    to this build's speed); cleaning twice must change nothing. After the run, the
#                    inputs the fuzzer kept go through the html5lib comparison
#                    (tests/fuzz/html5lib_compare.py): Qt must show the words html5lib reads, in
#                    order and apart
#   booking_readers  the bookings list in every accepted shape, one booking
#   private_content  the private content reply, on to what its page shows
# FUZZ_BUILD_DIR overrides the build folder. Installs clang, libclang-rt-14-dev and python3-html5lib
# when missing.
# Builds in its own folder with clang and starts from the seed inputs (copied, so the tree stays
# clean); prints per target the number of runs, of new inputs and of findings, and for rich_text
# how many of the kept inputs agree with html5lib. Exits non-zero when a fuzzer found something
# (the input is kept in <build>/<target>/artifacts) or a kept input does not agree with html5lib
# (the comparison's report is <build>/rich_text/html5lib.log).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
all_targets=(tour_readers rich_text booking_readers private_content)
target=${1:-}
seconds=${2:-${FUZZ_SECONDS:-60}}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${FUZZ_JOBS:-3}

if [[ "$target" == all ]]; then
    targets=("${all_targets[@]}")
else
    IFS=, read -r -a targets <<<"$target"
    for name in "${targets[@]}"; do
        if [[ " ${all_targets[*]} " != *" $name "* ]]; then
            echo "usage: scripts/fuzz.sh {$(IFS='|'; echo "${all_targets[*]}")|all}[,...] [seconds]" >&2
            exit 2
        fi
    done
    if [[ ${#targets[@]} -eq 0 ]]; then
        echo "usage: scripts/fuzz.sh {$(IFS='|'; echo "${all_targets[*]}")|all}[,...] [seconds]" >&2
        exit 2
    fi
fi

if ! command -v clang++ >/dev/null || ! dpkg-query -W libclang-rt-14-dev >/dev/null 2>&1 \
    || ! /usr/bin/python3 -c 'import html5lib' 2>/dev/null; then
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev \
        python3-html5lib
fi

compare_words=0
[[ " ${targets[*]} " == *" rich_text "* ]] && compare_words=1
cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}" $( ((compare_words)) && echo rich_text_reading)

# Runs one target for the given time; writes its summary line to <build>/<target>/summary.
run() {
    local name=$1 dir="$build/$1"
    local work="$dir/corpus" artifacts="$dir/artifacts" log="$dir/fuzz.log"
    mkdir -p "$work" "$artifacts"
    cp -n "$root/tests/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
    local seeds status=0
    seeds=$(find "$work" -type f | wc -l)
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
        LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp:print_suppressions=0" \
        "$build/fuzz_$name" "$work" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1 >"$log" 2>&1 || status=$?
    local runs found inputs
    runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' | tail -1 || true)
    if [[ -z "$runs" ]]; then
        runs=$(grep -Eo '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
    fi
    inputs=$(grep -Eo 'stat::new_units_added: *[0-9]+' "$log" | grep -Eo '[0-9]+$' | tail -1 || true)
    found=$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    echo "fuzz $name: ${runs:-0} executions in ${seconds} s, ${inputs:-0} new inputs (from ${seeds} seeds), ${found} finding(s), exit ${status}; log: $log" \
        >"$dir/summary"
}

pids=()
for name in "${targets[@]}"; do
    while (( $(jobs -rp | wc -l) >= jobs )); do
        wait -n || true
    done
    run "$name" &
    pids+=($!)
done
wait "${pids[@]}" || true

failed=0
for name in "${targets[@]}"; do
    summary=$(cat "$build/$name/summary")
    echo "$summary"
    if [[ "$summary" != *" 0 finding(s), exit 0;"* ]]; then
        failed=1
        tail -40 "$build/$name/fuzz.log" >&2
    fi
done

# The words Qt shows from the cleaned text of every input the fuzzer kept, against html5lib's.
if ((compare_words)); then
    log="$build/rich_text/html5lib.log"
    status=0
    /usr/bin/python3 "$root/tests/fuzz/html5lib_compare.py" --reader "$build/rich_text_reading" \
        --corpus "$build/rich_text/corpus" --jobs "$jobs" >"$log" 2>&1 || status=$?
    echo "html5lib rich_text: $(tail -1 "$log" | sed 's/^html5lib comparison: //'), exit $status; report: $log"
    if ((status != 0)); then
        failed=1
        head -60 "$log" >&2
    fi
fi
exit $failed
