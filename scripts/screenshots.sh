#!/usr/bin/env bash
# Drives the real program against the stand-in API on a private X server and writes screenshots of
# the session screens and their dialogs, in English and in Arabic, to screenshots/<lang>-NN-<what>.png.
# Not part of the test run. Needs a build (bash scripts/setup.sh); takes about a minute and a half.
#
#   bash scripts/screenshots.sh            # both languages
#   bash scripts/screenshots.sh ar         # one language
#
# Points are those of the 430 x 880 start layout, relative to the window; in Arabic the layout is
# mirrored, so every x becomes 430 - x.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUNDLE=${QUILLFEN_BUNDLE:-$ROOT/build/${QUILLFEN_PRESET:-release}/bundle}
OUT=$ROOT/screenshots
SELF=$ROOT/scripts/screenshots.sh

# ---------------------------------------------------------------------------------------------
# Outside: check the tools, then start the X server and one D-Bus session per language.
if [ "${1:-}" != "--session" ]; then
  LANGS=("$@")
  [ ${#LANGS[@]} -gt 0 ] || LANGS=(en ar)
  for lang in "${LANGS[@]}"; do
    case $lang in en | ar) ;; *) echo "screenshots.sh: unknown language '$lang' (en, ar)" >&2; exit 2 ;; esac
  done
  for f in Quillfen quillfen-api-stub; do
    [ -x "$BUNDLE/$f" ] || { echo "screenshots.sh: $BUNDLE/$f is missing: run bash scripts/setup.sh" >&2; exit 1; }
  done
  missing=()
  for tool in xvfb-run:xvfb xauth:xauth dbus-run-session:dbus gnome-keyring-daemon:gnome-keyring \
              xdotool:xdotool import:imagemagick convert:imagemagick curl:curl; do
    command -v "${tool%%:*}" >/dev/null 2>&1 || missing+=("${tool#*:}")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
    echo "Installing: ${missing[*]}"
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  mkdir -p "$OUT"
  for lang in "${LANGS[@]}"; do
    rm -f "$OUT/$lang"-[0-9][0-9]-*.png
  done
  # shellcheck disable=SC2016  # expanded by the inner shell
  xvfb-run -a -s "-screen 0 1920x1200x24" bash -c '
    set -euo pipefail
    for lang in "${@:2}"; do dbus-run-session -- bash "$1" --session "$lang"; done
  ' bash "$SELF" "${LANGS[@]}"
  echo "Screenshots written to $OUT"
  exit 0
fi

# ---------------------------------------------------------------------------------------------
# Inside a D-Bus session on the private X server: one language, from a first start to the main page.
LANG_CODE=$2
export HOME; HOME=$(mktemp -d)
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export QT_QPA_PLATFORM=xcb
APP_PID=""
STUB_PID=""
KEYRING_PID=""
cleanup() {
  local pid
  for pid in $APP_PID $STUB_PID $KEYRING_PID; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $APP_PID $STUB_PID; do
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

W=""
fail() {
  echo "screenshots.sh [$LANG_CODE]: $*" >&2
  if [ -n "$W" ] && import -window "$W" "$HOME/failed.png" 2>/dev/null; then
    cp "$HOME/failed.png" "${TMPDIR:-/tmp}/quillfen-screenshots-failed-$LANG_CODE.png"
    echo "  the window at that moment: ${TMPDIR:-/tmp}/quillfen-screenshots-failed-$LANG_CODE.png" >&2
  fi
  [ -s "$HOME/app.log" ] && { echo "  last lines of the app's log:" >&2; tail -n 20 "$HOME/app.log" >&2; }
  exit 1
}

# x of a point of the English layout, mirrored in Arabic.
mx() { if [ "$LANG_CODE" = ar ]; then echo $((430 - $1)); else echo "$1"; fi; }
click() {
  xdotool mousemove --window "$W" "$(mx "$1")" "$2" click 1
  sleep 0.2
}
type_text() { xdotool type --delay 10 "$1"; }
# Replaces the text of the field at that point.
fill() {
  click "$1" "$2"
  xdotool key ctrl+a
  type_text "$3"
}
# Puts the pointer outside the window, so that no control shows its hover shade.
park() { xdotool mousemove 5 5; sleep 0.3; }
shot() {
  park
  import -window "$W" "$OUT/$LANG_CODE-$1.png"
  echo "  $LANG_CODE-$1.png"
}

# The colours of points of the window, as RRGGBB, one per line (points given as "x,y", mirrored).
colours() {
  local format="" p
  for p in "$@"; do format+="%[hex:u.p{$(mx "${p%,*}"),${p#*,}}]\n"; done
  import -window "$W" -depth 8 ppm:- 2>/dev/null | convert ppm:- -depth 8 -format "$format" info:- 2>/dev/null || true
}
is_rgb() { [[ $1 =~ ^[0-9A-F]{6}$ ]]; }
is_orange() { # brand orange: strong red, middling green, little blue
  local c=$1
  is_rgb "$c" || return 1
  local r=$((16#${c:0:2})) g=$((16#${c:2:2})) b=$((16#${c:4:2}))
  [ $r -gt 220 ] && [ $g -gt 80 ] && [ $g -lt 150 ] && [ $b -lt 70 ]
}
is_dark() { is_rgb "$1" && [ $((16#${1:0:2})) -lt 200 ]; }
# Polls a condition (a shell command) until it holds, for up to $2 seconds.
wait_for() {
  local what=$1 seconds=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt "$deadline" ] || fail "timed out waiting for $what"
    sleep 0.2
  done
}
window_shown() { W=$(xdotool search --onlyvisible --name '^Quillfen$' 2>/dev/null | head -n 1); [ -n "$W" ]; }
# A modal dialog dims the whole window, the bottom-left corner included.
dialog_open() { is_dark "$(colours 5,875)"; }
no_dialog() { ! dialog_open; }
splash_shown() { # the green gradient
  local c; c=$(colours 215,100)
  is_rgb "$c" && [ $((16#${c:2:2})) -gt $((16#${c:0:2} + 40)) ]
}
onboarding_shown() { is_orange "$(colours 80,815)"; }
sign_in_shown() {
  local c; mapfile -t c < <(colours 80,553 80,815 5,875)
  is_orange "${c[0]}" && ! is_orange "${c[1]}" && is_rgb "${c[2]}" && ! is_dark "${c[2]}"
}
register_shown() { [ "$(colours 215,5)" = FFFFFF ] && ! is_orange "$(colours 80,553)"; }
main_shown() {
  local c; mapfile -t c < <(colours 61,834 80,553 80,815) # the Tours tab's icon, beside its centre
  is_orange "${c[0]}" && ! is_orange "${c[1]}" && ! is_orange "${c[2]}"
}
close_dialog() {
  xdotool key Escape
  wait_for "the dialog to close" 5 no_dialog
  sleep 0.3
}
open_dialog() { # the dialog's entrance ends before the picture
  wait_for "$1" 10 dialog_open
  sleep 0.6
}

stub_fault() {
  curl -fsS -o /dev/null -X POST -H 'Content-Type: application/json' -d "$1" "$STUB_ROOT/_stub/faults"
}
stub_clear_faults() { curl -fsS -o /dev/null -X DELETE "$STUB_ROOT/_stub/faults"; }

# Register page, scrolled to its end: the points of its fields and buttons there.
NAME_Y=71 EMAIL_Y=141 PHONE_Y=211 COUNTRY_Y=281 CITY_Y=351 ADDRESS_Y=421 PASSWORD_Y=553 CONFIRM_Y=623
TERMS=(48 690) SIGN_UP=(215 757)
scroll_to_end() {
  xdotool mousemove --window "$W" 215 500 click --repeat 15 --delay 30 5
  sleep 1
}
open_register_page() {
  click 298 657
  wait_for "the registration page" 10 register_shown
  sleep 0.6
  scroll_to_end
}

echo "[$LANG_CODE]"
QUILLFEN_API_BASE_URL=$BASE_URL "$BUNDLE/Quillfen" >"$HOME/app.log" 2>&1 &
APP_PID=$!
wait_for "the window" 20 window_shown

# First start: splash, then the onboarding.
wait_for "the splash" 10 splash_shown
sleep 1.2 # the brand fades in
shot 01-splash
wait_for "the onboarding" 15 onboarding_shown
sleep 0.8
shot 02-onboarding
click 382 31 # Skip
wait_for "the sign-in page" 10 sign_in_shown
sleep 0.8
shot 03-sign-in

# Sign-in refused: the wrong password.
fill 215 345 demo@quillfen.test
fill 215 417 wrong-password-1
click 215 553
open_dialog "Login Failed"
shot 05-login-failed
close_dialog

# The connection drops in the middle of every reply.
stub_fault '{"method": "POST", "path": "/auth/login", "times": -1, "action": {"type": "close_mid_reply"}}'
click 215 553
open_dialog "Connection Error"
shot 06-connection-error
close_dialog
stub_clear_faults

# The server refuses the fields (422 with field errors).
stub_fault '{"method": "POST", "path": "/auth/login", "times": -1, "action": {"type": "status", "status": 422,
  "body": {"message": "The given data was invalid.",
           "errors": {"email": ["validation.email"], "password": ["validation.min"]}}}}'
click 215 553
open_dialog "Validation Error"
shot 07-validation-error
close_dialog
stub_clear_faults

# An account whose e-mail address is not verified yet; then "Resend Email".
fill 215 345 pending@quillfen.test
fill 215 417 Demo-ride-2026
click 215 553
open_dialog "Email Not Verified"
shot 08-email-not-verified
click 326 545 # Resend Email
sleep 1.5
shot 09-verification-resent
click 233 573 # OK
wait_for "the dialog to close" 5 no_dialog
sleep 0.3

# Registration, first visit: the terms not accepted, then fields left empty or invalid.
open_register_page
click "${SIGN_UP[@]}"
open_dialog "Terms Required"
shot 10-terms-required
close_dialog
click "${TERMS[@]}"
fill 215 $EMAIL_Y not-an-email
fill 215 $PASSWORD_Y abc
click "${SIGN_UP[@]}"
sleep 1
shot 04-register-field-messages
click 24 24 # back
wait_for "the sign-in page" 10 sign_in_shown
sleep 0.6

# Registration, second visit: an address in use, a server failure, then a new address.
open_register_page
fill 215 $NAME_Y 'Robin Hale'
fill 215 $EMAIL_Y demo@quillfen.test
fill 215 $PHONE_Y +41791234567
fill 215 $COUNTRY_Y Switzerland
fill 215 $CITY_Y Chur
fill 215 $ADDRESS_Y 'Bahnhofstrasse 1'
fill 215 $PASSWORD_Y Demo-ride-2026
fill 215 $CONFIRM_Y Demo-ride-2026
click "${TERMS[@]}"
click "${SIGN_UP[@]}"
open_dialog "Email Already Registered"
shot 12-email-exists
close_dialog

stub_fault '{"method": "POST", "path": "/auth/register", "times": -1, "action": {"type": "status", "status": 500}}'
click "${SIGN_UP[@]}"
open_dialog "Registration Failed"
shot 13-registration-failed
close_dialog
stub_clear_faults

fill 215 $EMAIL_Y "robin.$LANG_CODE@quillfen.test"
click "${SIGN_UP[@]}"
open_dialog "Verify Your Email"
shot 11-verify-email
click 352 588 # Go to Login
wait_for "the sign-in page" 10 sign_in_shown
sleep 0.6

# The demo customer signs in and reaches the main page.
fill 215 345 demo@quillfen.test
fill 215 417 Demo-ride-2026
click 215 553
wait_for "the main page" 15 main_shown
sleep 1.5
shot 14-main

kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
