# Sign-in refused: a wrong password, a dropped connection, fields the server refuses, an address
# not verified yet (and "Resend Email").
to_sign_in
fill loginPage/emailField demo@quillfen.test
fill loginPage/passwordField wrong-password-1
click signInButton
open_dialog appErrorDialog "Login Failed"
shot 05-login-failed
close_dialog appErrorDialog

stub_fault '{"method": "POST", "path": "/auth/login", "times": -1, "action": {"type": "close_mid_reply"}}'
click signInButton
open_dialog appErrorDialog "Connection Error"
shot 06-connection-error
close_dialog appErrorDialog
stub_clear_faults

stub_fault '{"method": "POST", "path": "/auth/login", "times": -1, "action": {"type": "status", "status": 422,
  "body": {"message": "The given data was invalid.",
           "errors": {"email": ["validation.email"], "password": ["validation.min"]}}}}'
click signInButton
open_dialog appErrorDialog "Validation Error"
shot 07-validation-error
close_dialog appErrorDialog
stub_clear_faults

fill loginPage/emailField pending@quillfen.test
fill loginPage/passwordField Demo-ride-2026
click signInButton
open_dialog emailVerificationDialog
shot 08-email-not-verified
click resendButton
wait_for verificationSentBox
shot 09-verification-resent
click verificationOkButton
wait_gone emailVerificationDialog
