#!/usr/bin/env bash
# Sets up, builds and runs every test: under a private D-Bus session with an unlocked
# gnome-keyring (the real Secret Service) and a throwaway HOME, on a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session -- bash scripts/test-session.sh "$@"
