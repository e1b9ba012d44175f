#!/usr/bin/env bash
# Opt-in, not part of CI: builds the AddressSanitizer + UBSan configuration (build/asan) and runs
# tests under it with leak detection on, in the same session as scripts/test.sh (virtual X display,
# private D-Bus, unlocked keyring, throwaway HOME). Leaks inside third-party system libraries are
# suppressed by tests/lsan.supp; a leak in Quillfen's own code fails its test.
#   scripts/test-asan.sh                 the unit and integration tests
#   scripts/test-asan.sh -R REGEX ...    other tests (the arguments go to ctest)
set -euo pipefail
cd "$(dirname "$0")/.."
export QUILLFEN_PRESET=asan
bash scripts/setup.sh
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1
[ $# -gt 0 ] || set -- -L '^(unit|integration)$'
exec xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session -- bash scripts/test-session.sh "$@"
