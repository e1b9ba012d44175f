# Registration. First visit: the terms not accepted, then fields left empty or invalid. Second
# visit: an address in use, a server failure, then a new address.
to_sign_in
click loginPage/signUpButton
wait_for registerPage
click registerPage/signUpButton
open_dialog appErrorDialog "Terms Required"
shot 10-terms-required
close_dialog appErrorDialog
click termsCheckBox
fill registerPage/emailField not-an-email
fill registerPage/passwordField abc
click registerPage/signUpButton
ui wait-prop registerPage/passwordField errorText "Password must be at least 8 characters"
ui scroll registerPage/emailField
shot 04-register-field-messages
click backButton
wait_for loginPage

click loginPage/signUpButton
wait_for registerPage
fill registerPage/nameField 'Robin Hale'
fill registerPage/emailField demo@quillfen.test
fill registerPage/phoneField +41791234567
fill registerPage/countryField Switzerland
fill registerPage/cityField Chur
fill registerPage/addressField 'Bahnhofstrasse 1'
fill registerPage/passwordField Demo-ride-2026
fill registerPage/confirmField Demo-ride-2026
click termsCheckBox
click registerPage/signUpButton
open_dialog emailExistsDialog
shot 12-email-exists
close_dialog emailExistsDialog

stub_fault '{"method": "POST", "path": "/auth/register", "times": -1, "action": {"type": "status", "status": 500}}'
click registerPage/signUpButton
open_dialog appErrorDialog "Registration Failed"
shot 13-registration-failed
close_dialog appErrorDialog
stub_clear_faults

fill registerPage/emailField "robin.$LANG_CODE@quillfen.test"
click registerPage/signUpButton
open_dialog verifyEmailDialog
shot 11-verify-email
click goToLoginButton
wait_for loginPage
