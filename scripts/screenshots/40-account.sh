# The account pages: the profile tab and its dialogs, edit profile, settings and its dialogs,
# about, the licences, help and support, the blog tab; the profile and about pages again in the
# smallest and the widest window; then the logout.
to_main

# The window at another size (within its limits), once the screens have taken it.
window_size() {
  local id
  id=$("$UI" prop appShell Window.window 2>/dev/null | tr -dc '0-9' || true)
  [ -n "$id" ] || id=$(xdotool search --onlyvisible --name '^Quillfen$' | head -n 1)
  xdotool windowsize "$id" "$1" "$2" || fail "could not resize the window to $1 x $2"
  ui wait-prop appShell width "$1"
  ui wait-prop appShell height "$2"
}

click tabButton3
wait_for profilePage
shot 40-profile
ui scroll logoutButton
wait_for logoutButton
shot 41-profile-end

click menuLanguage
open_dialog languageDialog "Choose Language"
shot 42-language
close_dialog languageDialog
click menuPrivacy
open_dialog privacyPolicyDialog "Privacy Policy"
shot 43-privacy
close_dialog privacyPolicyDialog
click menuNotifications
wait_for snackBar
shot 44-notifications
click logoutButton
open_dialog logoutDialog "Logout"
shot 45-logout
close_dialog logoutDialog

# Edit profile: as opened, the name left empty, then "Save" with a name.
click menuEditProfile
wait_for editProfilePage
shot 46-edit-profile
click editProfilePage/nameField
key ctrl+a BackSpace
click saveButton
ui wait-prop editProfilePage/nameField errorText "Name is required"
shot 47-edit-profile-name-required
fill editProfilePage/nameField 'Alex Rider'
click saveButton
ui wait-prop snackBarText text "Changing your profile is not available in the app yet."
shot 48-edit-profile-save
click editProfilePage/backButton
wait_for profilePage

# Settings and its two dialogs.
click menuSettings
wait_for settingsPage
shot 49-settings
click changePassword
open_dialog changePasswordDialog "Change Password"
shot 50-change-password
close_dialog changePasswordDialog
click deleteAccount
open_dialog deleteAccountDialog "Delete Account"
shot 51-delete-account
close_dialog deleteAccountDialog
click settingsPage/backButton
wait_for profilePage

# About, down to its contact and legal cards, and the licences.
click menuAbout
wait_for aboutPage
shot 52-about
ui scroll contactAddress
wait_for contactAddress
shot 53-about-contact
ui scroll legalLicences
wait_for legalLicences
shot 54-about-legal
click legalLicences
wait_for licencesPage
shot 55-licences
click licence_qt-base
wait_for licenceTextPage
shot 56-licence-text
click licenceTextPage/backButton
wait_for licencesPage
click licencesPage/backButton
wait_for aboutPage
click aboutPage/backButton
wait_for profilePage

# Help and support, with one answer open.
click menuHelp
wait_for helpSupportPage
shot 57-help
click faqQuestion1
wait_for faqEntry1/answerText
shot 58-help-answer
click helpSupportPage/backButton
wait_for profilePage

click tabButton2
wait_for blogPage
shot 59-blog

# The smallest window, then the widest.
click tabButton3
window_size 380 640
ui scroll profileTitle
wait_for profilePage
shot 60-profile-small
click menuAbout
wait_for aboutPage
shot 61-about-small
click aboutPage/backButton
click menuHelp
wait_for helpSupportPage
shot 62-help-small
click helpSupportPage/backButton
wait_for profilePage
window_size 620 1000
ui scroll profileTitle
wait_for profilePage
shot 63-profile-wide
click menuSettings
wait_for settingsPage
shot 64-settings-wide
click settingsPage/backButton
wait_for profilePage
window_size 430 880

# Logout: the sign-in page is the only screen left.
click logoutButton
open_dialog logoutDialog "Logout"
click logoutConfirmButton
wait_for loginPage
[ "$("$UI" stack | tr '\n' ' ')" = "loginPage " ] || fail "screens left after the logout: $("$UI" stack | tr '\n' ' ')"
shot 65-after-logout
