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

    SignalSpy { id: languageSpy; target: Localization; signalName: "languageChanged" }

    TestCase {
        name: "Account"
        when: windowShown

        property var shell: null

        function init() {
            // Each test starts signed out: the one session of the app outlives the screens.
            if (AuthSession.status !== AuthSession.Initial && AuthSession.status !== AuthSession.Unauthenticated) {
                AuthSession.logout()
                tryVerify(() => AuthSession.status === AuthSession.Unauthenticated, 5000)
            }
            Localization.setLanguage("en")
            testSupport.reset()
            SnackBar.hide()
            testSupport.forgetBookings()
            shell = null
        }

        // ---- helpers -------------------------------------------------------------------

        // The first object under `item` (itself included) with that objectName: its children and
        // resources, then the parts of a control (content, header, footer, background); each object
        // is looked at once.
        function findByName(item, name, seen) {
            if (!item || typeof item !== "object")
                return null
            seen = seen || new Set()
            if (seen.has(item))
                return null
            seen.add(item)
            if (item.objectName === name)
                return item
            const next = Array.from(item.data || item.children || [])
            for (const part of ["contentItem", "header", "footer", "background"])
                if (item[part])
                    next.push(item[part])
            for (const child of next) {
                const found = findByName(child, name, seen)
                if (found)
                    return found
            }
            return null
        }

        function find(item, name) {
            const found = findByName(item, name)
            verify(found, "no item named " + name)
            return found
        }

        function signInAs(email, name) {
            verify(name === undefined ? testSupport.signIn(email) : testSupport.signInNamed(email, name))
            testSupport.checkSession()
            tryVerify(() => AuthSession.status === AuthSession.Authenticated, 5000)
        }

        function openShell(home) {
            shell = createTemporaryObject(shellComponent, host, { home: Navigator.page(home) })
            verify(shell)
            tryVerify(() => currentPage() !== null && currentPage().StackView.status === StackView.Active)
            return currentPage()
        }

        function currentPage() {
            const stack = findByName(shell, "screenStack")
            return stack ? stack.currentItem : null
        }

        // The main page with the profile tab shown.
        function openProfile() {
            const main = openShell("MainPage")
            main.currentIndex = 3
            const profile = find(main, "profilePage")
            tryVerify(() => profile.visible)
            return profile
        }

        function push(name) {
            const page = Navigator.push(Navigator.page(name), {})
            verify(page)
            tryVerify(() => page.StackView.status === StackView.Active)
            return page
        }

        function click(item) {
            verify(item, "item to click")
            verify(item.enabled, item.objectName + " enabled")
            verify(item.visible, item.objectName + " visible")
            item.clicked()
        }

        function openDialog(page, button, dialogName) {
            click(find(page, button))
            const dialog = find(page, dialogName)
            tryVerify(() => dialog.opened)
            return dialog
        }

        function calls() {
            return testSupport.urlOpener.calls.map(c => c.method + " " + c.url + (c.mode ? " " + c.mode : ""))
        }

        // ---- profile card and figures ----------------------------------------------------

        function test_profileCard_data() {
            return [
                { tag: "verified, lower-case name", email: "demo@quillfen.test", name: "alex rider",
                  avatar: "A", title: "alex rider", subtitle: "demo@quillfen.test", verified: true },
                { tag: "not verified", email: "pending@quillfen.test",
                  avatar: "S", title: "Sam Pending", subtitle: "pending@quillfen.test", verified: false },
                { tag: "empty name", email: "demo@quillfen.test", name: "",
                  avatar: "U", title: "", subtitle: "demo@quillfen.test", verified: true },
                { tag: "Arabic name", email: "demo@quillfen.test", name: "سارة",
                  avatar: "س", title: "سارة", subtitle: "demo@quillfen.test", verified: true },
            ]
        }
        function test_profileCard(data) {
            signInAs(data.email, data.name)
            const profile = openProfile()
            compare(find(profile, "profileAvatar").text, data.avatar)
            compare(find(profile, "profileName").text, data.title)
            compare(find(profile, "profileEmail").text, data.subtitle)
            compare(find(profile, "verifiedBadge").visible, data.verified)
        }

        function test_guestCardWhenNoCustomer() {
            const profile = openShell("ProfilePage")
            compare(find(profile, "profileAvatar").text, "G")
            compare(find(profile, "profileName").text, "Guest User")
            compare(find(profile, "profileEmail").text, "Complete your profile")
            verify(!find(profile, "verifiedBadge").visible)
        }

        function test_cardTurnsGuestWhileSigningOut() {
            signInAs("demo@quillfen.test")
            const profile = openProfile()
            verify(testSupport.addFault({ method: "POST", path: "/auth/logout", times: 1, action: { type: "delay", ms: 1500 } }))
            AuthSession.logout()
            tryVerify(() => AuthSession.status === AuthSession.Loading)
            compare(find(profile, "profileName").text, "Guest User")
            compare(find(profile, "profileAvatar").text, "G")
            // A sign-out under way is not asked for again.
            verify(!find(profile, "logoutButton").enabled)
            tryVerify(() => currentPage() && currentPage().objectName === "loginPage", 10000)
        }

        function test_aSecondLogoutJoinsTheOneUnderWay() {
            signInAs("demo@quillfen.test")
            openProfile()
            verify(testSupport.addFault({ method: "POST", path: "/auth/logout", times: 1, action: { type: "delay", ms: 1500 } }))
            AuthSession.logout()
            tryVerify(() => testSupport.requests("POST", "/auth/logout").length === 1, 5000)
            AuthSession.logout()
            tryVerify(() => currentPage() && currentPage().objectName === "loginPage", 10000)
            compare(Navigator.depth, 1)
            compare(testSupport.requests("POST", "/auth/logout").length, 1)
            verify(!testSupport.hasStoredToken())
        }

        function test_figuresAreCountedFromTheBookings() {
            signInAs("demo@quillfen.test")
            // The bookings tab's first load fails: nothing is known yet.
            verify(testSupport.addFault({ method: "GET", path: "/bookings", times: 1, action: { type: "status", status: 500 } }))
            const profile = openProfile()
            const bookings = find(shell, "tab1").item
            tryCompare(bookings.viewState, "status", BookingsViewState.Error, 10000)
            const dash = "\u2013"
            const figures = () => ["figureBookingsValue", "figureCompletedValue", "figureReviewsValue"].map(n => find(profile, n).text)
            compare(figures(), [dash, dash, dash])
            testSupport.recordBookings(["completed", "pending", "Completed", "cancelled"])
            compare(figures(), ["4", "2", dash])
            // The bookings tab loads the demo customer's bookings: six, one of them completed.
            bookings.viewState.refresh()
            tryCompare(bookings.viewState, "status", BookingsViewState.Loaded, 10000)
            compare(figures(), ["6", "1", dash])
            AuthSession.logout()
            tryVerify(() => AuthSession.status === AuthSession.Unauthenticated, 5000)
            compare(ProfileFigures.totalBookings, dash)
            compare(ProfileFigures.completedTours, dash)
        }

        // ---- menu ------------------------------------------------------------------------

        function test_menuOpensThePages_data() {
            return [
                { tag: "card", item: "profileCard", page: "editProfilePage" },
                { tag: "edit profile", item: "menuEditProfile", page: "editProfilePage" },
                { tag: "settings", item: "menuSettings", page: "settingsPage" },
                { tag: "help", item: "menuHelp", page: "helpSupportPage" },
                { tag: "about", item: "menuAbout", page: "aboutPage" },
            ]
        }
        function test_menuOpensThePages(data) {
            signInAs("demo@quillfen.test")
            const profile = openProfile()
            click(find(profile, data.item))
            tryVerify(() => currentPage().objectName === data.page && currentPage().StackView.status === StackView.Active)
            compare(Navigator.depth, 2)
            click(find(currentPage().header, "backButton"))
            tryVerify(() => currentPage().objectName === "mainPage" && Navigator.depth === 1)
            compare(currentPage().currentIndex, 3)
        }

        function test_notificationsShowsOnlyItsMessage() {
            signInAs("demo@quillfen.test")
            const profile = openProfile()
            click(find(profile, "menuNotifications"))
            verify(SnackBar.visible)
            compare(SnackBar.text, "Notifications feature coming soon")
            compare(Navigator.depth, 1)
            compare(testSupport.preference("notifications"), undefined)
        }

        function test_privacyPolicy() {
            const profile = openShell("ProfilePage")
            const dialog = openDialog(profile, "menuPrivacy", "privacyPolicyDialog")
            const lines = find(dialog.contentItem, "privacyPolicyText").text.split("\n")
            compare(lines.length, 22)
            compare(lines[0], "Quillfen respects your privacy and is committed to protecting your personal data.")
            compare(lines[3], "• Name, email, and contact information")
            click(find(dialog.footer, "privacyCloseButton"))
            tryVerify(() => !dialog.visible)
        }

        // ---- language ----------------------------------------------------------------------

        function test_languageEntryFollowsTheLanguage() {
            const profile = openShell("ProfilePage")
            const subtitle = find(find(profile, "menuLanguage"), "rowSubtitle")
            compare(subtitle.text, "English")
            Localization.setLanguage("fr")
            compare(subtitle.text, "Français")
            const dialog = openDialog(profile, "menuLanguage", "languageDialog")
            for (const code of ["en", "fr", "ar"]) {
                const row = find(dialog.contentItem, "languageRow_" + code)
                compare(row.current, code === "fr", code)
                compare(find(row, "currentMark").visible, code === "fr", code)
            }
            compare(find(find(dialog.contentItem, "languageRow_ar"), "nativeName").text, "العربية")
        }

        function test_choosingTheCurrentLanguageChangesNothing() {
            const profile = openShell("ProfilePage")
            const dialog = openDialog(profile, "menuLanguage", "languageDialog")
            languageSpy.clear()
            click(find(dialog.contentItem, "languageRow_en"))
            tryVerify(() => !dialog.visible)
            compare(languageSpy.count, 0)
            compare(Localization.language, "en")
        }

        function test_languageSwitchesEveryScreenAndSurvivesARestart() {
            signInAs("demo@quillfen.test")
            let profile = openProfile()
            let main = currentPage()
            const dialog = openDialog(profile, "menuLanguage", "languageDialog")
            click(find(dialog.contentItem, "languageRow_ar"))
            tryVerify(() => !dialog.visible)
            compare(Localization.language, "ar")
            compare(testSupport.preference("locale"), "ar")
            // At once: the bottom bar, the entry's subtitle, the direction.
            compare(find(main.footer, "tabButton3").text, Localization.text("nav.profile"))
            verify(find(main.footer, "tabButton3").text !== "Profile")
            compare(find(find(profile, "menuLanguage"), "rowSubtitle").text, "العربية")
            verify(shell.LayoutMirroring.enabled)
            const avatar = find(profile, "profileAvatar")
            verify(avatar.mapToItem(profile, 0, 0).x > profile.width / 2, "the avatar is on the right")
            // A page opened now is in Arabic too.
            const about = push("AboutPage")
            compare(find(about.header, "toolBarTitle").text, Localization.text("about_app.title"))
            verify(find(about.header, "toolBarTitle").text !== "About Us")

            // The next start of the app, on an English system.
            shell.destroy()
            wait(0)
            compare(testSupport.restartLanguages(), "ar")
            profile = openProfile()
            main = currentPage()
            verify(shell.LayoutMirroring.enabled)
            compare(find(main.footer, "tabButton0").text, Localization.text("nav.tours"))
            verify(find(main.footer, "tabButton0").text !== "Tours")

            // And back to English.
            const again = openDialog(profile, "menuLanguage", "languageDialog")
            verify(find(again.contentItem, "languageRow_ar").current)
            click(find(again.contentItem, "languageRow_en"))
            tryVerify(() => !again.visible)
            compare(find(main.footer, "tabButton0").text, "Tours")
            verify(!shell.LayoutMirroring.enabled)
            compare(testSupport.restartLanguages(), "en")
        }

        // ---- logout ------------------------------------------------------------------------

        function test_logoutCancelledChangesNothing_data() {
            return [ { tag: "Cancel", how: "cancel" }, { tag: "tap outside", how: "outside" }, { tag: "Escape", how: "escape" } ]
        }
        function test_logoutCancelledChangesNothing(data) {
            signInAs("demo@quillfen.test")
            const profile = openProfile()
            const dialog = openDialog(profile, "logoutButton", "logoutDialog")
            if (data.how === "cancel")
                click(find(dialog.footer, "logoutCancelButton"))
            else if (data.how === "outside")
                mouseClick(host, 5, 5)
            else
                keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible)
            wait(100)
            compare(AuthSession.status, AuthSession.Authenticated)
            compare(currentPage().objectName, "mainPage")
            verify(testSupport.hasStoredToken())
        }

        function test_logoutLeavesOnlyTheSignInPage_data() {
            return [
                { tag: "from the profile tab", above: "" },
                { tag: "with settings open", above: "SettingsPage" },
                { tag: "with edit profile open", above: "EditProfilePage" },
                { tag: "with the licences open", above: "LicencesPage" },
            ]
        }
        function test_logoutLeavesOnlyTheSignInPage(data) {
            signInAs("demo@quillfen.test")
            const profile = openProfile()
            const main = currentPage()
            let above = null
            if (data.above === "") {
                const dialog = openDialog(profile, "logoutButton", "logoutDialog")
                click(find(dialog.footer, "logoutConfirmButton"))
                tryVerify(() => !dialog.visible)
            } else {
                above = push(data.above)
                AuthSession.logout()
            }
            tryVerify(() => currentPage() && currentPage().objectName === "loginPage", 10000)
            compare(Navigator.depth, 1)
            verify(!testSupport.hasStoredToken())
            compare(testSupport.requests("POST", "/auth/logout").length, 1)
            // The screens that were removed are gone, listeners and all.
            tryVerify(() => main.objectName !== "mainPage" && profile.objectName !== "profilePage")
            if (above)
                tryVerify(() => above.objectName === undefined || above.objectName === "")
            // Back does nothing on the sign-in page.
            Navigator.pop()
            compare(Navigator.depth, 1)

            // Signed in again and out again: one sign-in page, made once.
            AuthSession.login("demo@quillfen.test", "Demo-ride-2026")
            tryVerify(() => currentPage().objectName === "mainPage", 10000)
            const login = currentPage()
            AuthSession.logout()
            tryVerify(() => currentPage() !== login && currentPage().objectName === "loginPage", 10000)
            const only = currentPage()
            wait(200)
            compare(currentPage(), only)
            compare(Navigator.depth, 1)
        }

        function test_anErrorLeavesThePage() {
            signInAs("demo@quillfen.test")
            openProfile()
            AuthSession.login("demo@quillfen.test", "wrong-password-1")
            tryVerify(() => AuthSession.status === AuthSession.Error, 5000)
            wait(100)
            compare(currentPage().objectName, "mainPage")
        }

        // ---- edit profile ------------------------------------------------------------------

        function fieldText(page, name) {
            return find(page, name).text
        }

        function test_editProfileShowsTheSessionsCustomer() {
            signInAs("demo@quillfen.test")
            openProfile()
            const page = push("EditProfilePage")
            compare(fieldText(page, "nameField"), "Alex Rider")
            compare(fieldText(page, "emailField"), "demo@quillfen.test")
            compare(fieldText(page, "phoneField"), "+44 20 7946 0958")
            compare(fieldText(page, "countryField"), "United Kingdom")
            compare(fieldText(page, "cityField"), "Bristol")
            compare(fieldText(page, "addressField"), "221 Harbour Road")
            compare(find(page, "editAvatar").text, "A")
            const email = find(page, "emailField")
            verify(!email.enabled)
            email.forceActiveFocus()
            verify(!email.activeFocus)
        }

        function test_accountPagesSitOnGrey50_data() {
            return ["EditProfilePage", "SettingsPage", "AboutPage", "HelpSupportPage"].map(name => ({ tag: name }))
        }
        function test_accountPagesSitOnGrey50(data) {
            signInAs("demo@quillfen.test")
            openProfile()
            const page = push(data.tag)
            verify(Qt.colorEqual(page.background.color, "#FAFAFA"), String(page.background.color))
        }

        // Editable fields are white, the read-only e-mail grey 100, every icon orange; the address
        // has room for two lines.
        function test_editProfileFieldsLook() {
            signInAs("demo@quillfen.test")
            openProfile()
            const page = push("EditProfilePage")
            for (const name of ["nameField", "phoneField", "countryField", "cityField"])
                verify(Qt.colorEqual(find(find(page, name), "fieldBox").color, "white"), name)
            verify(Qt.colorEqual(find(find(page, "emailField"), "fieldBox").color, "#F5F5F5"))
            for (const name of ["nameField", "emailField", "phoneField", "countryField", "cityField"])
                verify(Qt.colorEqual(find(find(page, name), "leadingIcon").color, Theme.primary), name)
            const address = find(page, "addressField")
            verify(Qt.colorEqual(address.background.color, "white"))
            compare(address.wrapMode, TextEdit.Wrap)
            verify(address.height - address.topPadding - address.bottomPadding >= 2 * address.font.pixelSize * 1.4,
                   "address height " + address.height)
        }

        function test_editProfileWithoutASessionIsEmpty() {
            const page = openShell("EditProfilePage")
            for (const name of ["nameField", "emailField", "phoneField", "countryField", "cityField", "addressField"])
                compare(fieldText(page, name), "", name)
            compare(find(page, "editAvatar").text, "U")
        }

        function test_saveChecksTheNameAndClaimsNothing() {
            signInAs("demo@quillfen.test", "")
            openProfile()
            const page = push("EditProfilePage")
            compare(find(page, "editAvatar").text, "U")
            const save = find(page.header, "saveButton")
            click(save)
            compare(find(page, "nameField").errorText, "Name is required")
            verify(!SnackBar.visible)
            compare(currentPage(), page)

            // A name of blanks is refused like an empty one.
            find(page, "nameField").text = "   "
            click(save)
            compare(find(page, "nameField").errorText, "Name is required")
            verify(!SnackBar.visible)

            // A real name passes the check; nothing is changed, and the page says so.
            find(page, "nameField").text = "Ana"
            find(page, "cityField").text = "Chur"
            click(save)
            compare(find(page, "nameField").errorText, "")
            verify(SnackBar.visible)
            compare(SnackBar.text, AccountEditRules.profileChangeUnavailable)
            verify(SnackBar.text.indexOf("success") < 0)
            wait(300)
            compare(currentPage(), page)
            compare(fieldText(page, "cityField"), "Chur")
            compare(AuthSession.customerCity, "Bristol")

            // Reopened, the page shows the session's data again.
            page.goBack()
            tryVerify(() => currentPage().objectName === "mainPage")
            const again = push("EditProfilePage")
            compare(fieldText(again, "cityField"), "Bristol")
            compare(fieldText(again, "nameField"), "")
        }

        // ---- settings ----------------------------------------------------------------------

        function switches(page) {
            return ["pushNotifications", "emailNotifications", "smsNotifications", "darkMode"]
                .map(name => find(page, name + "Switch").checked)
        }

        function test_settingsSwitchesStartFromTheirDefaults() {
            signInAs("demo@quillfen.test")
            openProfile()
            let page = push("SettingsPage")
            compare(switches(page), [true, false, false, false])
            for (const name of ["pushNotifications", "emailNotifications", "darkMode"])
                mouseClick(find(page, name + "Switch"))
            compare(switches(page), [false, true, false, true])
            // A tap on an entry's text does not move its switch.
            mouseClick(find(find(page, "smsNotifications"), "rowTitle"))
            compare(switches(page), [false, true, false, true])
            page.goBack()
            tryVerify(() => currentPage().objectName === "mainPage")
            page = push("SettingsPage")
            compare(switches(page), [true, false, false, false])
        }

        function test_changePasswordClaimsNothing() {
            signInAs("demo@quillfen.test")
            openProfile()
            const page = push("SettingsPage")
            const dialog = openDialog(page, "changePassword", "changePasswordDialog")
            find(dialog.contentItem, "currentPassword").text = "Demo-ride-2026"
            click(find(dialog.footer, "changeConfirmButton"))
            tryVerify(() => !dialog.visible)
            compare(SnackBar.text, AccountEditRules.passwordChangeUnavailable)
            compare(currentPage(), page)
            // The next opening starts empty.
            openDialog(page, "changePassword", "changePasswordDialog")
            compare(find(dialog.contentItem, "currentPassword").text, "")
            click(find(dialog.footer, "changeCancelButton"))
            tryVerify(() => !dialog.visible)
        }

        function test_deleteAccountOnlyCloses() {
            signInAs("demo@quillfen.test")
            openProfile()
            const page = push("SettingsPage")
            const dialog = openDialog(page, "deleteAccount", "deleteAccountDialog")
            click(find(dialog.footer, "deleteConfirmButton"))
            tryVerify(() => !dialog.visible)
            compare(AuthSession.status, AuthSession.Authenticated)
            compare(currentPage(), page)
            verify(testSupport.hasStoredToken())
        }

        function test_twoFactorAndDownloadDoNothing() {
            signInAs("demo@quillfen.test")
            openProfile()
            const page = push("SettingsPage")
            for (const name of ["twoFactor", "downloadData"]) {
                click(find(page, name))
                wait(50)
                compare(currentPage(), page)
                verify(!SnackBar.visible)
                verify(!find(page, "changePasswordDialog").visible && !find(page, "deleteAccountDialog").visible)
            }
        }

        // ---- about -------------------------------------------------------------------------

        function test_aboutOpensItsLinksWithoutAsking_data() {
            return [
                { tag: "telephone", item: "contactPhone", url: "tel:+390342555174" },
                { tag: "chat", item: "contactChat", url: "https://wa.me/390342555174" },
                { tag: "e-mail, no subject", item: "contactEmail", url: "mailto:info@quillfen.example" },
                { tag: "map", item: "contactAddress",
                  url: "https://www.google.com/maps/search/?api=1&query=Quillfen+Santa+Caterina+Valfurva" },
                { tag: "web site", item: "socialWebsite", url: "https://www.quillfen.example" },
                { tag: "Facebook", item: "socialFacebook", url: "https://www.facebook.com/quillfen.tours" },
                { tag: "Instagram", item: "socialInstagram", url: "https://www.instagram.com/quillfen.tours" },
                { tag: "terms", item: "legalTerms", url: "https://www.quillfen.example/terms-of-service" },
                { tag: "privacy", item: "legalPrivacy", url: "https://www.quillfen.example/privacy-policy" },
            ]
        }
        function test_aboutOpensItsLinksWithoutAsking(data) {
            const page = openShell("AboutPage")
            click(find(page, data.item))
            tryCompare(testSupport.urlOpener.calls, "length", 1)
            compare(calls(), ["open " + data.url + " externalApplication"])
        }

        function test_aboutShowsTheNumberWithBlanks() {
            const page = openShell("AboutPage")
            compare(find(find(page, "contactPhone"), "rowTitle").text, "+39 0342 555 174")
            compare(find(find(page, "contactChat"), "rowTitle").text, "+39 0342 555 174")
            compare(find(page, "versionLine").text, Localization.text("about_app.version", ["1.1.0"]))
        }

        function test_aboutIgnoresALinkThatCannotOpen_data() {
            return [ { tag: "no handler", failing: false }, { tag: "opener error", failing: true } ]
        }
        function test_aboutIgnoresALinkThatCannotOpen(data) {
            const page = openShell("AboutPage")
            testSupport.urlOpener.setOpens(false)
            testSupport.urlOpener.setFailing(data.failing)
            click(find(page, "contactEmail"))
            tryCompare(testSupport.urlOpener.calls, "length", 1)
            wait(100)
            compare(currentPage(), page)
            verify(!SnackBar.visible)
            compare(AppErrorDialog.current, null)
        }

        function test_licencesListEveryComponent() {
            const about = openShell("AboutPage")
            click(find(about, "legalLicences"))
            tryVerify(() => currentPage().objectName === "licencesPage")
            const licences = currentPage()
            for (const id of ["qt-base", "qt-declarative", "qcoro", "qtkeychain", "nlohmann-json", "poppins", "material-icons"])
                find(licences, "licence_" + id)
            click(find(licences, "licence_poppins"))
            tryVerify(() => currentPage().objectName === "licenceTextPage" && currentPage().StackView.status === StackView.Active)
            const text = find(currentPage(), "licenceText")
            verify(text.count > 5)
            compare(find(currentPage().header, "toolBarTitle").text, "Poppins")
        }

        // ---- help and support --------------------------------------------------------------

        function test_helpAsksForQuestionsOneToEight() {
            const page = openShell("HelpSupportPage")
            const questionKeys = [], answerKeys = []
            for (let i = 0; i < 8; ++i) {
                const entry = find(page, "faqEntry" + i)
                questionKeys.push(entry.questionKey)
                answerKeys.push(entry.answerKey)
                compare(find(entry, "questionText").text, Localization.text(entry.questionKey))
                compare(find(entry, "answerText").text, Localization.text(entry.answerKey))
            }
            compare(questionKeys, [1, 2, 3, 4, 5, 6, 7, 8].map(n => "help.faq_q" + n))
            compare(answerKeys, [1, 2, 3, 4, 5, 6, 7, 8].map(n => "help.faq_a" + n))
            verify(findByName(page, "faqEntry8") === null)
        }

        function test_questionsOpenAndCloseOnTheirOwn() {
            const page = openShell("HelpSupportPage")
            const answer = i => find(find(page, "faqEntry" + i), "answerText")
            for (let i = 0; i < 8; ++i)
                verify(!answer(i).visible)
            click(find(page, "faqQuestion0"))
            click(find(page, "faqQuestion3"))
            verify(answer(0).visible && answer(3).visible && !answer(1).visible)
            click(find(page, "faqQuestion0"))
            verify(!answer(0).visible && answer(3).visible)
        }

        function test_questionsInTheNewLanguageNextTime() {
            Localization.setLanguage("fr")
            const page = openShell("HelpSupportPage")
            compare(find(find(page, "faqEntry0"), "questionText").text, Localization.text("help.faq_q1"))
            verify(find(find(page, "faqEntry0"), "questionText").text !== "How do I book a tour?")
        }

        function test_helpOpensOnlyWhatCanBeOpened_data() {
            return [
                { tag: "e-mail with subject", item: "emailButton", canOpen: true,
                  calls: ["canOpen mailto:info@quillfen.example?subject=Quillfen",
                          "open mailto:info@quillfen.example?subject=Quillfen platformDefault"] },
                { tag: "call", item: "callButton", canOpen: true,
                  calls: ["canOpen tel:+390342555174", "open tel:+390342555174 platformDefault"] },
                { tag: "chat", item: "chatButton", canOpen: true,
                  calls: ["canOpen https://wa.me/390342555174", "open https://wa.me/390342555174 externalApplication"] },
                { tag: "chat, no handler", item: "chatButton", canOpen: false, calls: ["canOpen https://wa.me/390342555174"] },
                { tag: "e-mail, no handler", item: "emailButton", canOpen: false,
                  calls: ["canOpen mailto:info@quillfen.example?subject=Quillfen"] },
            ]
        }
        function test_helpOpensOnlyWhatCanBeOpened(data) {
            const page = openShell("HelpSupportPage")
            testSupport.urlOpener.setCanOpen(data.canOpen)
            click(find(page, data.item))
            tryCompare(testSupport.urlOpener.calls, "length", data.calls.length)
            wait(100)
            compare(calls(), data.calls)
            compare(currentPage(), page)
            verify(!SnackBar.visible)
        }

        // ---- blog --------------------------------------------------------------------------

        function test_blogStaysEnglishAndInert() {
            Localization.setLanguage("ar")
            signInAs("demo@quillfen.test")
            const main = openShell("MainPage")
            main.currentIndex = 2
            const blog = find(main, "blogPage")
            tryVerify(() => blog.visible)
            compare(find(blog, "blogTitle").text, "Travel Blog")
            compare(find(blog, "blogHeading").text, "Blog Coming Soon")
            mouseClick(find(blog, "blogPill"))
            mouseClick(blog, blog.width / 2, blog.height / 2)
            wait(50)
            compare(currentPage(), main)
            compare(main.currentIndex, 2)
            verify(!SnackBar.visible)
        }

        // ---- keyboard ----------------------------------------------------------------------

        function test_keyboardOpensAndCloses() {
            signInAs("demo@quillfen.test")
            const profile = openProfile()
            const edit = find(profile, "menuEditProfile")
            edit.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            const settings = find(profile, "menuSettings")
            tryVerify(() => settings.activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(() => currentPage().objectName === "settingsPage" && currentPage().StackView.status === StackView.Active)

            // Escape closes a dialog first, then the page.
            const page = currentPage()
            const dialog = openDialog(page, "deleteAccount", "deleteAccountDialog")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible)
            compare(currentPage(), page)
            tryVerify(() => page.activeFocus || Window.activeFocusItem !== null)
            page.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryVerify(() => currentPage().objectName === "mainPage")

            // The bottom bar: Enter on a tab shows it.
            const main = currentPage()
            find(main.footer, "tabButton2").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryCompare(main, "currentIndex", 2)
            find(main.footer, "tabButton3").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryCompare(main, "currentIndex", 3)
            // Enter on the tab already shown keeps it shown and marked.
            const current = find(main.footer, "tabButton3")
            keyClick(Qt.Key_Return)
            verify(current.checked)
            compare(main.currentIndex, 3)

            // The language dialog: Enter on a row chooses it.
            const language = find(profile, "menuLanguage")
            language.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            const languages = find(profile, "languageDialog")
            tryVerify(() => languages.opened)
            find(languages.contentItem, "languageRow_fr").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => !languages.visible)
            compare(Localization.language, "fr")
        }
    }
}
