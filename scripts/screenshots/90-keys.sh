# The keyboard: the back arrow of the settings page reached with Tab, the logout and privacy
# dialogs opened with Return (the focused button shows its ring: "Cancel" in the logout dialog,
# the main action in the privacy dialog), and the filter sheet's last sort option reached with
# Tab (scrolled clear of the "Apply Filters" bar). Starts on the main page of the demo customer
# and leaves it there.
to_main

# Presses KEY until NAME has the keyboard focus (at most 40 times).
key_to() {
  local i
  for i in $(seq 1 40); do
    key "$1"
    if [ "$("$UI" prop "$2" activeFocus 2>/dev/null)" = "true" ]; then return 0; fi
  done
  fail "$1 never reached $2"
}

click tabButton3
wait_for profilePage
click menuSettings
wait_for settingsPage
key_to Tab settingsPage/backButton
ui wait-prop settingsPage/backButton visualFocus true
shot 90-keys-back-arrow
key Return
wait_for profilePage

# A click opens it, Escape gives the focus back to the button, Return opens it from the keyboard.
ui scroll logoutButton
click logoutButton
open_dialog logoutDialog "Logout"
close_dialog logoutDialog
ui wait-prop logoutButton activeFocus true
key Return
open_dialog logoutDialog "Logout"
ui wait-prop logoutCancelButton visualFocus true
shot 91-keys-logout-dialog
close_dialog logoutDialog

key_to shift+Tab menuPrivacy
key Return
open_dialog privacyPolicyDialog "Privacy Policy"
ui wait-prop privacyCloseButton visualFocus true
shot 92-keys-privacy-dialog
close_dialog privacyPolicyDialog

click tabButton0
wait_for toursPage
click filterButton
wait_for tourFilterSheet
ui wait-prop tourFilterSheet opened true
key_to Tab sortOption_difficulty
ui wait-prop sortOption_difficulty visualFocus true
wait_for sortOption_difficulty
shot 93-keys-filter-sheet-last-option
key Escape
wait_gone tourFilterSheet
ui wait-prop filterButton visualFocus true
