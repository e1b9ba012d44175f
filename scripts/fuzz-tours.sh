#!/usr/bin/env bash
# Fuzzes the tour readers (list page, details, pricing tiers) for a bounded time.
#   scripts/fuzz-tours.sh [seconds]      default 60; the same as scripts/fuzz.sh tour_readers [seconds]
exec "$(dirname "$0")/fuzz.sh" tour_readers "$@"
