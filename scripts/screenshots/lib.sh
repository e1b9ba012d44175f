# Helpers for the screenshot scenarios; sourced by scripts/screenshots.sh inside its session, with
# UI (the quillfen-ui client), OUT, LANG_CODE, STUB_ROOT and APP_LOG set and the program running
# with the UI probe. Controls are named by objectName ("signInButton") or "ancestor/name"
# ("registerPage/emailField"); see tests/ui/README.md. Every wait has a deadline; a step that
# fails stops the script with the reason, what the screen showed and a picture of it.

fail() {
  echo "screenshots.sh [$LANG_CODE]: $*" >&2
  local picture="${TMPDIR:-/tmp}/quillfen-screenshots-failed-$LANG_CODE.png"
  if "$UI" shot "$picture" 2>/dev/null; then echo "  the window at that moment: $picture" >&2; fi
  if [ -s "$APP_LOG" ]; then
    echo "  last lines of the app's log:" >&2
    tail -n 20 "$APP_LOG" >&2
  fi
  exit 1
}

# Runs one quillfen-ui step; its own message says why it failed.
ui() { "$UI" "$@" || fail "quillfen-ui $* failed"; }

# NAME shows, uncovered and still (SECONDS, default 20).
wait_for() { ui wait "$@"; }
wait_gone() { ui gone "$@"; }
click() { ui click "$1"; }
key() { ui key "$@"; }
# Turns the wheel over NAME: STEPS notches down (negative: up).
wheel() { ui wheel "$1" "$2"; }
# Replaces what the field NAME holds with TEXT, typed.
fill() { "$UI" fill "$1" "$2" || fail "could not type into $1"; }

# An animation inside a screen that no state tells the end of: wait it out before a picture.
settle() { sleep "$1"; }

# Takes the picture NN-what: screenshots/<lang>-NN-what.png. The pointer leaves the window first
# and the hover shade of the control it was over fades out (Material's ripple, about 300 ms); the
# probe then waits for the latest frame to reach the screen.
shot() {
  ui park
  settle 0.4
  ui shot "$OUT/$LANG_CODE-$1.png"
  echo "  $LANG_CODE-$1.png"
}

# The screen on top of the stack (its objectName).
current_screen() { "$UI" stack 2>/dev/null | tail -n 1; }

# The popup NAME is fully open; with TITLE, its title (dialogTitle) says so.
open_dialog() {
  wait_for "$1"
  if [ $# -gt 1 ]; then
    local title
    title=$("$UI" text "$1/dialogTitle") || fail "$1 has no title"
    [ "$title" = "$2" ] || fail "$1 says \"$title\", not \"$2\""
  fi
}
# Closes the popup NAME with Escape, as a customer would.
close_dialog() {
  key Escape
  wait_gone "$1"
}

# Makes the stand-in API misbehave (see tools/api-stub/README.md), and stop misbehaving.
stub_fault() {
  curl -fsS -o /dev/null -X POST -H 'Content-Type: application/json' -d "$1" "$STUB_ROOT/_stub/faults" \
    || fail "the stand-in API refused the fault $1"
}
stub_clear_faults() { curl -fsS -o /dev/null -X DELETE "$STUB_ROOT/_stub/faults" || fail "could not clear the faults"; }

# Where a scenario starts. to_sign_in: the sign-in page of a signed-out customer (passing the splash
# and the onboarding of a first start); to_main: the main page of the demo customer.
to_sign_in() {
  local deadline=$((SECONDS + 40)) top
  while :; do
    top=$(current_screen)
    case $top in
      loginPage) break ;;
      onboardingPage) click skipButton; break ;;
      registerPage) click backButton; break ;;
      mainPage) fail "the demo customer is signed in already: run the signed-out scenarios first" ;;
    esac
    [ $SECONDS -lt $deadline ] || fail "no sign-in page (the screen on top: '$top')"
    sleep 0.2
  done
  wait_for loginPage
}
to_main() {
  if [ "$(current_screen)" != mainPage ]; then
    to_sign_in
    fill loginPage/emailField demo@quillfen.test
    fill loginPage/passwordField Demo-ride-2026
    click signInButton
  fi
  wait_for mainPage 30
}
