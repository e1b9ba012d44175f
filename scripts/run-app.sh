#!/usr/bin/env bash
# Sets up, builds and runs Quillfen against the local stand-in company API. Builds only what it
# runs (the host program, the App library and the stand-in); scripts/test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh Quillfen App quillfen-api-stub
BUNDLE=$PWD/build/${QUILLFEN_PRESET:-release}/bundle

DATA_DIR=${XDG_DATA_HOME:-$HOME/.local/share}/quillfen-api-stub
mkdir -p "$DATA_DIR"
coproc STUB { exec "$BUNDLE/quillfen-api-stub" --port 0 --data "$DATA_DIR/data.json"; }
trap 'kill $STUB_PID 2>/dev/null || true' EXIT
read -r BASE_URL <&"${STUB[0]}"
echo "Stand-in API at $BASE_URL (demo customer: demo@quillfen.test / Demo-ride-2026)"
QUILLFEN_API_BASE_URL=$BASE_URL "$BUNDLE/Quillfen"
