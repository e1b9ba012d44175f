import QtQuick
import QtTest
import QtQuick.Controls
import Quillfen

Item {
    id: host
    width: 430
    height: 880

    Component {
        id: shellComponent
        Main { anchors.fill: parent }
    }

    TestCase {
        name: "Session"
        when: windowShown

        property var shell

        function init() {
            Localization.setLanguage("en")
            testSupport.reset()
            SnackBar.hide()
            // Each test starts signed out: the one session of the app outlives the screens.
            if (AuthSession.status !== AuthSession.Initial && AuthSession.status !== AuthSession.Unauthenticated) {
                AuthSession.logout()
                tryVerify(() => AuthSession.status === AuthSession.Unauthenticated, 5000)
            }
            shell = createTemporaryObject(shellComponent, host)
            verify(shell)
        }

        function findByName(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const lists = [item.children || [], item.data || []]
            for (const list of lists) {
                for (let i = 0; i < list.length; ++i) {
                    if (list[i] === item)
                        continue
                    const found = findByName(list[i], name)
                    if (found)
                        return found
                }
            }
            for (const part of ["contentItem", "header", "footer", "background"]) {
                if (item[part] && item[part] !== item && typeof item[part] === "object") {
                    const found = findByName(item[part], name)
                    if (found)
                        return found
                }
            }
            return null
        }

        function currentPage() {
            return Navigator.shell ? findByName(shell, "screenStack").currentItem : null
        }

        function openPage(name) {
            const page = Navigator.push(Navigator.page(name), {})
            verify(page)
            tryVerify(() => page.StackView.status === StackView.Active)
            return page
        }

        function typeText(text) {
            for (const c of text)
                keyClick(c)
        }

        function click(item) {
            verify(item, "item to click")
            verify(item.enabled, item.objectName + " enabled")
            verify(item.visible, item.objectName + " visible")
            item.clicked()
        }

        // The message a field shows under itself ("" when it shows none).
        function fieldMessage(page, name) {
            const field = findByName(page, name)
            verify(field, name)
            const label = findByName(field, "fieldError")
            verify(label, name + " error label")
            return label.visible ? label.text : ""
        }

        function errorDialog() {
            tryVerify(() => AppErrorDialog.current !== null && AppErrorDialog.current.opened, 5000)
            return AppErrorDialog.current
        }

        function closeErrorDialog() {
            const dialog = AppErrorDialog.current
            if (dialog) {
                click(findByName(dialog.contentItem, "okButton"))
                tryVerify(() => AppErrorDialog.current === null)
            }
        }

        // ---- Validators --------------------------------------------------------------

        function test_signInRules_data() {
            return [
                { tag: "email empty", rule: "email", value: "", message: "Please enter your email" },
                { tag: "email of spaces", rule: "email", value: "   ", message: "Please enter a valid email" },
                { tag: "email without @", rule: "email", value: "alex.quillfen.test", message: "Please enter a valid email" },
                { tag: "email with blanks around", rule: "email", value: "  a@b ", message: "" },
                { tag: "password empty", rule: "password", value: "", message: "Please enter your password" },
                { tag: "password of 7", rule: "password", value: "1234567", message: "Password must be at least 8 characters" },
                { tag: "password of 8 blanks included", rule: "password", value: "pass wor", message: "" },
            ]
        }
        function test_signInRules(data) {
            compare(AuthValidation[data.rule](data.value), data.message)
        }

        function test_registrationRules_data() {
            return [
                { tag: "name empty", rule: "fullName", value: "", message: "Please enter your full name" },
                { tag: "name of blanks", rule: "fullName", value: "   ", message: "Please enter your full name" },
                { tag: "name of 2", rule: "fullName", value: "Al", message: "Name must be at least 3 characters" },
                { tag: "name of 3", rule: "fullName", value: "Ali", message: "" },
                { tag: "name of 2 padded to 4", rule: "fullName", value: "  Al", message: "Name must be at least 3 characters" },
                { tag: "email empty", rule: "registerEmail", value: "", message: "Please enter your email" },
                { tag: "email plain", rule: "registerEmail", value: "robin.h-b_1@mail.example.org", message: "" },
                { tag: "email five-letter ending", rule: "registerEmail", value: "robin@mail.abcde", message: "Please enter a valid email" },
                { tag: "email with plus", rule: "registerEmail", value: "robin+x@mail.com", message: "Please enter a valid email" },
                { tag: "email non-ASCII letter", rule: "registerEmail", value: "rôbin@mail.com", message: "Please enter a valid email" },
                { tag: "email with trailing blank", rule: "registerEmail", value: "robin@mail.com ", message: "Please enter a valid email" },
                { tag: "email without dot", rule: "registerEmail", value: "robin@mail", message: "Please enter a valid email" },
                { tag: "phone empty", rule: "phone", value: "", message: "Please enter your phone number" },
                { tag: "phone of 9", rule: "phone", value: "123456789", message: "Please enter a valid phone number" },
                { tag: "phone of 10 letters", rule: "phone", value: "abcdefghij", message: "" },
                { tag: "phone of 9 padded to 11", rule: "phone", value: " 123456789 ", message: "Please enter a valid phone number" },
                { tag: "country empty", rule: "country", value: " ", message: "Please enter your country" },
                { tag: "country", rule: "country", value: "Portugal", message: "" },
                { tag: "city empty", rule: "city", value: "", message: "Please enter your city" },
                { tag: "city", rule: "city", value: "Porto", message: "" },
                { tag: "password empty", rule: "registerPassword", value: "", message: "Please enter a password" },
                { tag: "password of 7", rule: "registerPassword", value: "abcDEF1", message: "Password must be at least 8 characters" },
                { tag: "password no capital", rule: "registerPassword", value: "abcdefg1", message: "Password must contain at least one uppercase letter" },
                { tag: "password no small", rule: "registerPassword", value: "ABCDEFG1", message: "Password must contain at least one lowercase letter" },
                { tag: "password no digit", rule: "registerPassword", value: "ABCDefgh", message: "Password must contain at least one number" },
                { tag: "password fine", rule: "registerPassword", value: "Abcdefg1", message: "" },
            ]
        }
        function test_registrationRules(data) {
            compare(AuthValidation[data.rule](data.value), data.message)
        }

        function test_confirmationRule() {
            compare(AuthValidation.confirmPassword("", "Abcdefg1"), "Please confirm your password")
            compare(AuthValidation.confirmPassword("Abcdefg2", "Abcdefg1"), "Passwords do not match")
            compare(AuthValidation.confirmPassword("Abcdefg1", "Abcdefg1"), "")
        }

        // ---- Error dialog ------------------------------------------------------------

        function test_fieldLabels_data() {
            return [
                { tag: "underscores", field: "date_of_birth", label: "Date Of Birth" },
                { tag: "double underscore", field: "a__b", label: "A  B" },
                { tag: "camel case", field: "firstName", label: "FirstName" },
                { tag: "capitalised", field: "Email", label: "Email" },
                { tag: "confirmation", field: "password_confirmation", label: "Password Confirmation" },
            ]
        }
        function test_fieldLabels(data) {
            compare(AppErrorDialog.humaniseField(data.field), data.label)
        }

        function test_ruleTable_data() {
            return [
                { tag: "unique", item: "validation.unique", text: "This value has already been taken." },
                { tag: "required", item: "validation.required", text: "This field is required." },
                { tag: "email", item: "validation.email", text: "Please enter a valid email address." },
                { tag: "min", item: "validation.min", text: "The value is too short." },
                { tag: "max", item: "validation.max", text: "The value is too long." },
                { tag: "confirmed", item: "validation.confirmed", text: "The confirmation does not match." },
                { tag: "numeric", item: "validation.numeric", text: "Must be a number." },
                { tag: "string", item: "validation.string", text: "Must be text." },
                { tag: "exists", item: "validation.exists", text: "This value does not exist." },
                { tag: "in", item: "validation.in", text: "The selected value is invalid." },
                { tag: "regex", item: "validation.regex", text: "The format is invalid." },
                { tag: "date", item: "validation.date", text: "Please enter a valid date." },
                { tag: "after", item: "validation.after", text: "Must be after the specified date." },
                { tag: "before", item: "validation.before", text: "Must be before the specified date." },
                { tag: "image", item: "validation.image", text: "Must be an image." },
                { tag: "mimes", item: "validation.mimes", text: "Invalid file type." },
                { tag: "size", item: "validation.size", text: "Invalid file size." },
                { tag: "unknown code", item: "validation.alpha", text: "Invalid value." },
                { tag: "nothing behind", item: "validation.", text: "Invalid value." },
                { tag: "capitalised prefix", item: "Validation.unique", text: "Validation.unique" },
                { tag: "no dot", item: "validationunique", text: "validationunique" },
                { tag: "server sentence", item: "The email has already been taken.", text: "The email has already been taken." },
            ]
        }
        function test_ruleTable(data) {
            compare(AppErrorDialog.itemMessage(data.item), data.text)
        }

        function test_detailRowsKeepTheServerOrder() {
            const rows = AppErrorDialog.detailRows([
                { field: "password_confirmation", messages: "validation.confirmed" },
                { field: "email", messages: ["validation.unique", "The email is odd."] },
            ])
            compare(rows.length, 3)
            compare(rows[0].label + ": " + rows[0].message, "Password Confirmation: The confirmation does not match.")
            compare(rows[1].label + ": " + rows[1].message, "Email: This value has already been taken.")
            compare(rows[2].label + ": " + rows[2].message, "Email: The email is odd.")
        }

        function test_severities_data() {
            return [
                { tag: "info", severity: ErrorSeverity.Info, icon: "info_outline", color: "#007aff" },
                { tag: "warning", severity: ErrorSeverity.Warning, icon: "warning_amber", color: "#ff9500" },
                { tag: "error", severity: ErrorSeverity.Error, icon: "error_outline", color: "#ff3b30" },
                { tag: "network", severity: ErrorSeverity.Network, icon: "wifi_off", color: "#ff9500" },
                { tag: "validation", severity: ErrorSeverity.Validation, icon: "edit_note", color: "#f97316" },
            ]
        }
        function test_severities(data) {
            const page = openPage("MainPage")
            const dialog = AppErrorDialog.show(page, "T", "<b>M</b>", data.severity)
            tryVerify(() => dialog.opened)
            compare(findByName(dialog.contentItem, "severityIcon").text, data.icon)
            verify(Qt.colorEqual(findByName(dialog.contentItem, "severityIcon").color, data.color))
            // Server text is shown as it is, never as markup.
            compare(findByName(dialog.contentItem, "dialogMessage").textFormat, Text.PlainText)
            verify(!findByName(dialog.contentItem, "detailsPanel").visible)
            keyClick(Qt.Key_Escape)
            tryVerify(() => AppErrorDialog.current === null)
        }

        function test_detailsPanelEscapesServerText() {
            const page = openPage("MainPage")
            const dialog = AppErrorDialog.showValidation(page, "The given data was invalid.",
                                                         [{ field: "name", messages: ["<i>bad</i> & worse"] }])
            tryVerify(() => dialog.opened)
            compare(dialog.title, "Validation Error")
            verify(findByName(dialog.contentItem, "detailsPanel").visible)
            const row = findByName(dialog.contentItem, "detailRow0")
            compare(row.plain, "Name: <i>bad</i> & worse")
            verify(row.text.indexOf("<i>") < 0)
            closeErrorDialog()
        }

        // ---- E-mail-exists detection -------------------------------------------------

        function test_emailTaken_data() {
            return [
                { tag: "rule code unique", errors: '{"email": ["validation.unique"]}', taken: true },
                { tag: "taken sentence", errors: '{"email": ["The email has already been taken."]}', taken: true },
                { tag: "already", errors: '{"email": ["This address is already in use"]}', taken: true },
                { tag: "second item", errors: '{"email": ["validation.email", "validation.unique"]}', taken: true },
                { tag: "only rule email", errors: '{"email": ["validation.email"]}', taken: false },
                { tag: "single text", errors: '{"email": "validation.unique"}', taken: false },
                { tag: "other field", errors: '{"name": ["validation.unique"]}', taken: false },
                { tag: "capitalised", errors: '{"email": ["Already TAKEN"]}', taken: false },
                { tag: "not JSON", errors: 'nope', taken: false },
            ]
        }
        function test_emailTaken(data) {
            compare(AuthReactions.isEmailTakenJson(data.errors), data.taken)
        }

        // ---- Sign-in -----------------------------------------------------------------

        function signIn(page, email, password) {
            findByName(page, "emailField").text = email
            findByName(page, "passwordField").text = password
            click(findByName(page, "signInButton"))
        }

        function test_signInRulesBlockTheRequest() {
            const page = openPage("LoginPage")
            signIn(page, "   ", "short")
            compare(fieldMessage(page, "emailField"), "Please enter a valid email")
            compare(fieldMessage(page, "passwordField"), "Password must be at least 8 characters")
            compare(testSupport.bodiesSentTo("/auth/login").length, 0)
        }

        function test_signInOutcomeOpensItsDialog_data() {
            return [
                { tag: "wrong password", email: "demo@quillfen.test", password: "Wrong-pass-1", online: true,
                  title: "Login Failed", message: "Invalid email or password." },
                { tag: "offline", email: "demo@quillfen.test", password: "Demo-ride-2026", online: false,
                  title: "Connection Error", message: "No internet connection. Please check your network settings." },
                { tag: "server field errors", email: "x@", password: "Demo-ride-2026", online: true,
                  title: "Validation Error", row: "Email: Please enter a valid email address." },
            ]
        }
        function test_signInOutcomeOpensItsDialog(data) {
            testSupport.setOnline(data.online)
            const page = openPage("LoginPage")
            signIn(page, data.email, data.password)
            const dialog = errorDialog()
            compare(dialog.title, data.title)
            if (data.message)
                compare(dialog.message, data.message)
            if (data.row)
                compare(findByName(dialog.contentItem, "detailRow0").plain, data.row)
            verify(!page.busy)
            compare(page.verificationDialog, null)
            closeErrorDialog()
        }

        function test_keyboardSignInFailureGivesTheFocusBack() {
            const page = openPage("LoginPage")
            const email = findByName(page, "emailField")
            const password = findByName(page, "passwordField")
            email.forceActiveFocus()
            typeText("demo@quillfen.test")
            keyClick(Qt.Key_Tab)
            tryVerify(() => password.activeFocus)
            typeText("Wrong-pass-1")
            compare(email.text, "demo@quillfen.test")
            compare(password.text, "Wrong-pass-1")
            keyClick(Qt.Key_Return)
            const dialog = errorDialog()
            compare(dialog.title, "Login Failed")
            // The dialog's "OK" has the focus: Enter closes it, and typing goes on in the field.
            tryVerify(() => findByName(dialog.contentItem, "okButton").activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(() => AppErrorDialog.current === null)
            tryVerify(() => password.activeFocus, 5000)
        }

        function test_tabbingThroughTheRegistrationKeepsTheFieldInView() {
            openPage("LoginPage")
            const page = openPage("RegisterPage")
            const flick = findByName(page, "registerForm")
            compare(flick.contentY, 0)
            verify(flick.contentHeight > flick.height)
            const confirm = findByName(page, "confirmField")
            findByName(page, "passwordField").forceActiveFocus()
            keyClick(Qt.Key_Tab) // the eye button
            keyClick(Qt.Key_Tab)
            tryVerify(() => confirm.activeFocus)
            const top = confirm.mapToItem(flick, 0, 0).y
            verify(top >= 0 && top + confirm.height <= flick.height, "confirmation field in view at " + top)
            verify(flick.contentY > 0)
            compare(page.header.scrolled, true)
        }

        function test_signInSendsTheTrimmedEmailAndOpensTheMainPage() {
            const page = openPage("LoginPage")
            signIn(page, "  demo@quillfen.test ", "Demo-ride-2026")
            tryVerify(() => currentPage() && currentPage().objectName === "mainPage", 5000)
            compare(Navigator.depth, 1)
            const bodies = testSupport.bodiesSentTo("/auth/login")
            compare(bodies.length, 1)
            compare(JSON.parse(bodies[0]).email, "demo@quillfen.test")
            verify(testSupport.hasStoredToken())
        }

        function test_unverifiedSignInOffersToResend() {
            const page = openPage("LoginPage")
            signIn(page, "pending@quillfen.test", "Demo-ride-2026")
            tryVerify(() => page.verificationDialog !== null && page.verificationDialog.opened, 5000)
            const dialog = page.verificationDialog
            compare(AppErrorDialog.current, null)
            compare(findByName(dialog.contentItem, "verificationEmail").text, "pending@quillfen.test")

            // A failed resend says so and can be tried again.
            testSupport.failResend(true)
            click(findByName(dialog.footer, "resendButton"))
            tryCompare(SnackBar, "text", "Failed to resend. Please try again.")
            verify(SnackBar.visible)
            verify(!findByName(dialog.contentItem, "verificationSentBox").visible)
            testSupport.failResend(false)
            tryVerify(() => findByName(dialog.footer, "resendButton").enabled)
            click(findByName(dialog.footer, "resendButton"))
            tryVerify(() => findByName(dialog.contentItem, "verificationSentBox").visible, 5000)
            const bodies = testSupport.bodiesSentTo("/auth/resend-verification-email")
            compare(JSON.parse(bodies[bodies.length - 1]).email, "pending@quillfen.test")
            click(findByName(dialog.footer, "verificationOkButton"))
            tryVerify(() => !dialog || !dialog.visible)
        }

        function test_doubleTapOnSignUpOpensOnePage() {
            const page = openPage("LoginPage")
            const depth = Navigator.depth
            const button = findByName(page, "signUpButton")
            mouseClick(button)
            mouseClick(button)
            tryCompare(Navigator, "depth", depth + 1)
            wait(400)
            compare(Navigator.depth, depth + 1)
        }

        // ---- Registration ------------------------------------------------------------

        function fillRegistration(page, email) {
            findByName(page, "nameField").text = "Robin Hill"
            findByName(page, "emailField").text = email
            findByName(page, "phoneField").text = "+351 912 345 678"
            findByName(page, "countryField").text = "Portugal"
            findByName(page, "cityField").text = "Porto"
            findByName(page, "passwordField").text = "Pedal-2026a"
            findByName(page, "confirmField").text = "Pedal-2026a"
            page.termsAccepted = true
        }

        function test_termsComeBeforeTheFieldRules() {
            openPage("LoginPage")
            const page = openPage("RegisterPage")
            page.handleRegister()
            const dialog = errorDialog()
            compare(dialog.title, "Terms Required")
            compare(dialog.message, "Please accept the Terms & Conditions to continue.")
            compare(dialog.severity, ErrorSeverity.Warning)
            for (const name of ["nameField", "emailField", "phoneField", "countryField", "cityField", "passwordField", "confirmField"])
                compare(fieldMessage(page, name), "", name)
            closeErrorDialog()

            page.termsAccepted = true
            page.handleRegister()
            compare(fieldMessage(page, "nameField"), "Please enter your full name")
            compare(fieldMessage(page, "confirmField"), "Please confirm your password")
            compare(testSupport.bodiesSentTo("/auth/register").length, 0)
        }

        function test_registrationOutcomeOpensItsDialog_data() {
            return [
                { tag: "accepted", email: "robin@quillfen.test", online: true, dialog: "verifyEmailDialog",
                  focused: "goToLoginButton" },
                { tag: "address taken", email: "demo@quillfen.test", online: true, dialog: "emailExistsDialog",
                  focused: "existsGoToLoginButton" },
                { tag: "offline", email: "robin@quillfen.test", online: false, title: "Connection Error" },
            ]
        }
        function test_registrationOutcomeOpensItsDialog(data) {
            testSupport.setOnline(data.online)
            openPage("LoginPage")
            const page = openPage("RegisterPage")
            fillRegistration(page, data.email)
            click(findByName(page, "signUpButton"))
            if (data.dialog) {
                tryVerify(() => page.openDialog !== null && page.openDialog.opened, 5000)
                compare(page.openDialog.objectName, data.dialog)
                compare(AppErrorDialog.current, null)
                // Its main action has the keyboard focus.
                tryVerify(() => findByName(page.openDialog.footer, data.focused).activeFocus)
                page.openDialog.close()
            } else {
                compare(errorDialog().title, data.title)
                closeErrorDialog()
            }
        }

        // Escape leaves the registration page for the sign-in page, from the page or from a field.
        function test_escapeGoesBackFromTheRegistration_data() {
            return [ { tag: "page", field: "" }, { tag: "field", field: "emailField" },
                     { tag: "gender", field: "genderBox" } ]
        }
        function test_escapeGoesBackFromTheRegistration(data) {
            const login = openPage("LoginPage")
            const page = openPage("RegisterPage")
            const depth = Navigator.depth
            if (data.field !== "")
                findByName(page, data.field).forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Escape)
            tryCompare(Navigator, "depth", depth - 1, 5000)
            compare(currentPage(), login)
        }

        // Back on the sign-in page from the keyboard, "Sign Up" has the focus and shows its ring.
        function test_signUpShowsItsRingAfterTheRegistration_data() {
            return [ { tag: "Escape", register: false }, { tag: "Go to Login", register: true } ]
        }
        function test_signUpShowsItsRingAfterTheRegistration(data) {
            const login = openPage("LoginPage")
            const signUp = findByName(login, "signUpButton")
            signUp.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => currentPage() !== login && currentPage().StackView.status === StackView.Active, 5000)
            const page = currentPage()
            compare(page.objectName, "registerPage")
            if (data.register) {
                fillRegistration(page, "robin@quillfen.test")
                const button = findByName(page, "signUpButton")
                button.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
                tryVerify(() => page.openDialog !== null && page.openDialog.opened, 5000)
                tryVerify(() => findByName(page.openDialog.footer, "goToLoginButton").activeFocus)
                keyClick(Qt.Key_Return)
            } else {
                keyClick(Qt.Key_Escape)
            }
            tryVerify(() => currentPage() === login && login.StackView.status === StackView.Active, 5000)
            tryVerify(() => !findByName(shell, "screenStack").busy, 5000)
            tryCompare(login.Window, "activeFocusItem", signUp, 5000)
            tryVerify(() => signUp.visualFocus, 5000, "Sign Up shows its ring")
        }

        function test_arabicDialogReadsRightToLeft() {
            Localization.setLanguage("ar")
            openPage("LoginPage")
            const page = openPage("RegisterPage")
            fillRegistration(page, "demo@quillfen.test")
            click(findByName(page, "signUpButton"))
            tryVerify(() => page.openDialog !== null && page.openDialog.opened, 5000)
            const dialog = page.openDialog
            // Every text of the dialog starts at the right, the English ones too.
            for (const name of ["dialogTitle", "existingEmailText"]) {
                const text = findByName(name === "dialogTitle" ? dialog.header : dialog.contentItem, name)
                verify(text, name)
                compare(text.effectiveHorizontalAlignment, Text.AlignRight, name)
            }
            // The buttons sit at the left end.
            const box = dialog.footer
            const main = findByName(box, "existsGoToLoginButton")
            tryCompare(main.mapToItem(box, 0, 0), "x", box.leftPadding)
            dialog.close()
        }

        function test_registrationWithoutGenderSendsNoGender() {
            openPage("LoginPage")
            const page = openPage("RegisterPage")
            fillRegistration(page, "robin@quillfen.test")
            findByName(page, "nameField").text = "  Robin Hill "
            click(findByName(page, "signUpButton"))
            tryVerify(() => page.openDialog !== null && page.openDialog.opened, 5000)
            const body = JSON.parse(testSupport.bodiesSentTo("/auth/register")[0])
            compare(body.name, "Robin Hill")
            compare(body.phone, "+351 912 345 678")
            verify(!body.hasOwnProperty("gender"))
            // "Go to Login" closes the dialog and the page.
            click(findByName(page.openDialog.footer, "goToLoginButton"))
            tryVerify(() => currentPage() && currentPage().objectName === "loginPage")
        }

        function test_resendFromTheExistsDialog() {
            openPage("LoginPage")
            const page = openPage("RegisterPage")
            fillRegistration(page, "demo@quillfen.test")
            click(findByName(page, "signUpButton"))
            tryVerify(() => page.openDialog !== null && page.openDialog.opened, 5000)
            testSupport.failResend(true)
            click(findByName(page.openDialog.footer, "resendVerificationButton"))
            tryCompare(SnackBar, "text", "Failed to resend. Please try again.")
            testSupport.failResend(false)
            page.resendFromExistsDialog()
            tryCompare(SnackBar, "text", "Verification email resent! Please check your inbox.")
            verify(Qt.colorEqual(SnackBar.background, "#34C759"))
        }

        // ---- Onboarding and splash ---------------------------------------------------

        function test_onboardingSkipStoresCompletionAndOpensSignInOnce() {
            const page = Navigator.clearAndPush(Navigator.page("OnboardingPage"), {})
            tryVerify(() => page.StackView.status === StackView.Active)
            const skip = findByName(page, "skipButton")
            mouseClick(skip)
            mouseClick(skip)
            tryVerify(() => currentPage() && currentPage().objectName === "loginPage", 5000)
            compare(testSupport.preference("onboarding_completed"), true)
            wait(300)
            compare(Navigator.depth, 1)
        }

        function test_onboardingMainButtonWalksThePages() {
            const page = Navigator.clearAndPush(Navigator.page("OnboardingPage"), {})
            tryVerify(() => page.StackView.status === StackView.Active)
            const next = findByName(page, "nextButton")
            for (let i = 0; i < 3; ++i) {
                compare(next.text, Localization.text("common.next"))
                click(next)
                tryCompare(page, "currentIndex", i + 1)
            }
            compare(next.text, Localization.text("get_started"))
            tryCompare(findByName(page, "indicatorMark3"), "color", "#f97316")
            page.nextPage()
            tryVerify(() => currentPage() && currentPage().objectName === "loginPage", 5000)
            compare(testSupport.preference("onboarding_completed"), true)
        }

        // Left and Right turn the pages as a swipe does; in Arabic the pages run from right to
        // left, and so do the keys. Nothing lies beyond the first or the last page.
        function test_arrowKeysTurnTheOnboardingPages_data() {
            return [
                { tag: "right en", language: "en", from: 0, key: Qt.Key_Right, expected: 1 },
                { tag: "left en", language: "en", from: 2, key: Qt.Key_Left, expected: 1 },
                { tag: "left on the first page en", language: "en", from: 0, key: Qt.Key_Left, expected: 0 },
                { tag: "right on the last page en", language: "en", from: 3, key: Qt.Key_Right, expected: 3 },
                { tag: "left ar", language: "ar", from: 0, key: Qt.Key_Left, expected: 1 },
                { tag: "right ar", language: "ar", from: 2, key: Qt.Key_Right, expected: 1 },
                { tag: "from the main button en", language: "en", from: 1, key: Qt.Key_Right, expected: 2, focus: "nextButton" },
                { tag: "from skip ar", language: "ar", from: 1, key: Qt.Key_Left, expected: 2, focus: "skipButton" },
            ]
        }
        function test_arrowKeysTurnTheOnboardingPages(data) {
            Localization.setLanguage(data.language)
            const page = Navigator.clearAndPush(Navigator.page("OnboardingPage"), {})
            tryVerify(() => page.StackView.status === StackView.Active)
            const next = findByName(page, "nextButton")
            for (let i = 0; i < data.from; ++i)
                click(next)
            tryCompare(page, "currentIndex", data.from)
            if (data.focus)
                findByName(page, data.focus).forceActiveFocus(Qt.TabFocusReason)
            else
                page.forceActiveFocus()
            keyClick(data.key)
            tryCompare(page, "currentIndex", data.expected)
            const view = findByName(page, "onboardingView")
            tryVerify(() => !view.moving && Math.abs(view.contentX - view.currentItem.x) < 1, 5000, "the page has turned")
            compare(currentPage(), page)
            compare(testSupport.preference("onboarding_completed") === true, false)
        }

        function test_mainPageKeepsItsTabsAndRelabels() {
            const page = openPage("MainPage")
            mouseClick(findByName(page.footer, "tabButton2"))
            compare(page.currentIndex, 2)
            page.showToursTab()
            compare(page.currentIndex, 0)
            compare(page.footer.currentIndex, 0)
            const label = findByName(findByName(page.footer, "tabButton1"), "tabLabel")
            Localization.setLanguage("ar")
            compare(label.text, Localization.text("nav.bookings"))
            Localization.setLanguage("en")
            compare(label.text, Localization.text("nav.bookings"))
        }

        // ---- a session the server ends ----------------------------------------------------

        // Signed in on the main page, a tab's request is refused with 401: the sign-in page is the
        // only screen, as after a sign-out, with the refusal's words over it; the stored session
        // is gone and nothing more was asked of the server.
        function test_aSessionTheServerEndsLeadsToSignIn_data() {
            return [
                { tag: "bookings list", tab: 1, method: "GET", path: "/bookings", how: "refresh" },
                { tag: "catalogue", tab: 0, method: "GET", path: "/tours", how: "refresh" },
                { tag: "private content", tab: 1, method: "GET", path: "/bookings/1/private-content", how: "open" },
                { tag: "bookings list, Arabic, F5", tab: 1, method: "GET", path: "/bookings", how: "F5", language: "ar" },
            ]
        }
        function test_aSessionTheServerEndsLeadsToSignIn(data) {
            if (data.language)
                Localization.setLanguage(data.language)
            AuthSession.login("demo@quillfen.test", "Demo-ride-2026")
            tryVerify(() => AuthSession.status === AuthSession.Authenticated, 10000)
            const main = openPage("MainPage")
            main.currentIndex = data.tab
            const tab = findByName(main, "tab" + data.tab).item
            verify(tab && tab.viewState)
            tryVerify(() => tab.viewState.status === (data.tab === 0 ? ToursViewState.Loaded : BookingsViewState.Loaded), 10000)
            tryVerify(() => tab.visible)
            const before = testSupport.apiRequests().length
            verify(testSupport.addFault({ method: data.method, path: data.path, times: 1,
                                          action: { type: "status", status: 401, body: { message: "Unauthenticated." } } }))

            if (data.how === "open")
                tab.viewState.openPrivateContent("1")
            else if (data.how === "F5")
                keyClick(Qt.Key_F5)
            else
                tab.viewState.refresh()

            tryVerify(() => currentPage() && currentPage().objectName === "loginPage", 10000)
            compare(Navigator.depth, 1)
            compare(AuthSession.status, AuthSession.Unauthenticated)
            verify(SnackBar.visible)
            compare(SnackBar.text, "Your session has expired. Please sign in again.")
            verify(!testSupport.hasStoredToken())
            tryVerify(() => AppErrorDialog.current === null || !AppErrorDialog.current.visible)
            compare(testSupport.apiRequests().slice(before), [data.method + " " + data.path])
        }

        // A sign-in the server answers with 401 is only a refusal: the sign-in page stays with its
        // dialog, and nothing takes the customer anywhere.
        function test_aSignInRefusedWith401StaysARefusal() {
            const page = openPage("LoginPage")
            verify(testSupport.addFault({ method: "POST", path: "/auth/login", times: 1,
                                          action: { type: "status", status: 401, body: { message: "Unauthenticated." } } }))
            signIn(page, "demo@quillfen.test", "Demo-ride-2026")
            const dialog = errorDialog()
            compare(dialog.title, "Login Failed")
            compare(dialog.message, "Your session has expired. Please sign in again.")
            compare(AuthSession.status, AuthSession.Error)
            compare(currentPage(), page)
            compare(Navigator.depth, 1)
            verify(!SnackBar.visible)
            closeErrorDialog()
        }
    }
}
