#!/usr/bin/env bash
# Runs inside the test session made by scripts/test.sh.
set -euo pipefail
export HOME=$(mktemp -d)
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
trap 'rm -rf "$HOME"' EXIT
# The keyring daemon creates and unlocks the login collection with this throwaway password.
eval "$(printf 'quillfen-test' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true
export QUILLFEN_REQUIRE_KEYCHAIN=1 QUILLFEN_PRIVATE_KEYRING=1
ctest --preset "${QUILLFEN_PRESET:-release}" -j"$(nproc)" "$@"
