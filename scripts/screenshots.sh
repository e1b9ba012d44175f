#!/usr/bin/env bash
# Drives the real program against the stand-in API on a private X server and writes screenshots of
# its screens and dialogs, in English and in Arabic, to screenshots/<lang>-NN-<what>.png.
# Not part of the test run. Needs a build with the tests (bash scripts/setup.sh).
#
#   bash scripts/screenshots.sh                        # both languages, every scenario
#   bash scripts/screenshots.sh ar                     # one language
#   SCENARIOS="11 12" bash scripts/screenshots.sh en   # only the scenario files whose names start so
#
# Each language gets its own HOME, keyring and freshly reset stand-in, and one run of the program
# with the UI probe preloaded (tests/probe). The scenario files in scripts/screenshots/NN-*.sh run
# in order in that program, each starting from where it needs to be (to_sign_in, to_main); they
# click and type by objectName through the helpers of scripts/screenshots/lib.sh, so nothing
# depends on where a control sits or on the direction of the language.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=$ROOT/build/${QUILLFEN_PRESET:-release}
BUNDLE=${QUILLFEN_BUNDLE:-$BUILD/bundle}
UI=${QUILLFEN_UI:-$BUILD/tests/quillfen-ui}
OUT=$ROOT/screenshots
SELF=$ROOT/scripts/screenshots.sh
SCENARIO_DIR=$ROOT/scripts/screenshots

# The scenario files to run, in order.
scenarios() {
  local f name word
  for f in "$SCENARIO_DIR"/[0-9][0-9]-*.sh; do
    name=$(basename "$f" .sh)
    if [ -z "${SCENARIOS:-}" ]; then echo "$f"; continue; fi
    for word in ${SCENARIOS//,/ }; do
      if [[ $name == "$word"* ]]; then echo "$f"; break; fi
    done
  done
}

# ---------------------------------------------------------------------------------------------
# Outside: check the tools, then start the X server and one D-Bus session per language.
if [ "${1:-}" != "--session" ]; then
  LANGS=("$@")
  [ ${#LANGS[@]} -gt 0 ] || LANGS=(en ar)
  for lang in "${LANGS[@]}"; do
    case $lang in en | ar) ;; *) echo "screenshots.sh: unknown language '$lang' (en, ar)" >&2; exit 2 ;; esac
  done
  for f in "$BUNDLE/Quillfen" "$BUNDLE/quillfen-api-stub" "$UI"; do
    [ -x "$f" ] || { echo "screenshots.sh: $f is missing: run bash scripts/setup.sh" >&2; exit 1; }
  done
  [ -n "$(scenarios)" ] || { echo "screenshots.sh: no scenario in $SCENARIO_DIR matches '${SCENARIOS:-}'" >&2; exit 2; }
  missing=()
  for tool in xvfb-run:xvfb xauth:xauth dbus-run-session:dbus gnome-keyring-daemon:gnome-keyring \
              xdotool:xdotool curl:curl; do
    command -v "${tool%%:*}" >/dev/null 2>&1 || missing+=("${tool#*:}")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  mkdir -p "$OUT"
  # A full run replaces the language's pictures; a run of some scenarios replaces only theirs.
  if [ -z "${SCENARIOS:-}" ]; then
    for lang in "${LANGS[@]}"; do rm -f "$OUT/$lang"-[0-9][0-9]-*.png; done
  fi
  # shellcheck disable=SC2016  # expanded by the inner shell
  xvfb-run -a -s "-screen 0 1920x1200x24" bash -c '
    set -euo pipefail
    for lang in "${@:2}"; do dbus-run-session -- bash "$1" --session "$lang"; done
  ' bash "$SELF" "${LANGS[@]}"
  echo "Screenshots written to $OUT"
  exit 0
fi

# ---------------------------------------------------------------------------------------------
# Inside a D-Bus session on the private X server: one language, one run of the program.
LANG_CODE=$2
export HOME; HOME=$(mktemp -d)
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export QT_QPA_PLATFORM=xcb
# The program's probe listens here (in the private HOME); quillfen-ui finds it through the same name.
export QUILLFEN_UI_PROBE=$HOME/probe.socket
APP_LOG=$HOME/app.log
APP_PID=""
STUB_PID=""
KEYRING_PID=""
cleanup() {
  # Bash forgets STUB_PID as soon as it has reaped the stand-in, which may happen between the two
  # loops: take the ids first.
  local pid app=$APP_PID stub=${STUB_PID:-} keyring=$KEYRING_PID
  for pid in $app $stub $keyring; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $app $stub; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$HOME"
}
trap cleanup EXIT

# The app keeps its token in the keychain: a keyring of its own, unlocked with a throwaway password.
eval "$(printf 'quillfen-shots' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
# Ours is the one that runs with this HOME; it is stopped with the rest.
for pid in $(pgrep -u "$(id -u)" -x gnome-keyring-d || true); do
  if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "HOME=$HOME"; then KEYRING_PID=$pid; fi
done

if [ "$LANG_CODE" = ar ]; then
  mkdir -p "$XDG_CONFIG_HOME/Quillfen"
  printf '[General]\nlocale=string:ar\n' >"$XDG_CONFIG_HOME/Quillfen/Quillfen.ini"
fi

coproc STUB { exec "$BUNDLE/quillfen-api-stub" --port 0 --data "$HOME/stub-data.json" --reset 2>"$HOME/stub.log"; }
read -r -t 10 BASE_URL <&"${STUB[0]}" || { echo "screenshots.sh: the stand-in API did not start" >&2; exit 1; }
STUB_ROOT=${BASE_URL%/api/v1}

# shellcheck source=screenshots/lib.sh
source "$SCENARIO_DIR/lib.sh"

echo "[$LANG_CODE]"
LD_PRELOAD=$("$UI" library) QUILLFEN_API_BASE_URL=$BASE_URL "$BUNDLE/Quillfen" >"$APP_LOG" 2>&1 &
APP_PID=$!
"$UI" connect 30 || fail "the program did not start with its probe"

mapfile -t SCENARIO_FILES < <(scenarios)
for scenario in "${SCENARIO_FILES[@]}"; do
  echo " $(basename "$scenario" .sh)"
  # shellcheck source=/dev/null
  source "$scenario"
done

kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
