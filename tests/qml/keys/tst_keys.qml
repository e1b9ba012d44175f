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
        name: "Keys"
        when: windowShown

        property var shell: null

        function init() {
            host.width = 430
            host.height = 880
            Localization.setLanguage("en")
            testSupport.reset()
            if (AuthSession.status !== AuthSession.Initial && AuthSession.status !== AuthSession.Unauthenticated) {
                AuthSession.logout()
                tryVerify(() => AuthSession.status === AuthSession.Unauthenticated, 5000)
            }
            tryVerify(() => AppErrorDialog.current === null, 5000)
            shell = createTemporaryObject(shellComponent, host)
            verify(shell)
            AuthSession.login("demo@quillfen.test", "Demo-ride-2026")
            tryVerify(() => AuthSession.status === AuthSession.Authenticated, 10000)
            Navigator.clearAndPush(Navigator.page("MainPage"), {})
            tryVerify(() => currentPage() && currentPage().objectName === "mainPage"
                      && currentPage().StackView.status === StackView.Active, 5000)
        }

        function cleanup() {
            if (AppErrorDialog.current)
                AppErrorDialog.current.close()
            Localization.setLanguage("en")
        }

        // ---- helpers -------------------------------------------------------------------

        // The first object under `item` (itself included) with that objectName: children, data and
        // the parts of a control; each object is looked at once.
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
                if (item[part] && typeof item[part] === "object")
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

        // Every object under `item` for which `test` holds.
        function collect(item, test, seen, out) {
            out = out || []
            if (!item || typeof item !== "object")
                return out
            seen = seen || new Set()
            if (seen.has(item))
                return out
            seen.add(item)
            if (test(item))
                out.push(item)
            const next = Array.from(item.data || item.children || [])
            for (const part of ["contentItem", "background", "indicator"])
                if (item[part] && typeof item[part] === "object")
                    next.push(item[part])
            for (const child of next)
                collect(child, test, seen, out)
            return out
        }

        // Qt 6.4's JIT loses the accumulator after a property store, and a block whose constants
        // a closure captures, entered right after the store, saves that stale word in the frame,
        // where the collector takes it for an object (a crash at address 0x100). The window's
        // height is therefore set here, never by a store just before such a block.
        function setHostHeight(height) {
            host.height = height
        }

        function currentPage() {
            const stack = findByName(shell, "screenStack")
            return stack ? stack.currentItem : null
        }

        function focusedItem() {
            return host.Window.activeFocusItem
        }

        function nameOf(item) {
            if (!item)
                return "(nothing)"
            return item.objectName !== "" ? item.objectName : String(item)
        }

        function push(name, properties) {
            const page = Navigator.push(Navigator.page(name), properties || {})
            verify(page, name)
            tryVerify(() => page.StackView.status === StackView.Active, 5000)
            return page
        }

        function showTab(index) {
            const main = currentPage()
            main.currentIndex = index
            const tab = find(main, "tab" + index)
            tryVerify(() => tab.visible)
            return main
        }

        // What the eye sees of an item: its opacity times that of every parent, 0 when it or one
        // of them is hidden.
        function effectiveOpacity(item) {
            let opacity = 1
            for (let p = item; p; p = p.parent) {
                if (!p.visible)
                    return 0
                opacity *= p.opacity
            }
            return opacity
        }

        // The ring that shows where the keyboard is: a view's is on its current item, a text
        // input's is its own focused outline, any other control's is a FocusRing aimed at it.
        function ringOf(item) {
            // A list that keeps the focus itself shows it on its current card.
            if (item.currentItem !== undefined && item.count !== undefined)
                return item.currentItem ? ringOf(item.currentItem) : null
            if (viewAround(item)) {
                const cards = collect(item, o => o.objectName === "focusRing" || o.objectName === "tourCardFocus")
                return cards.length > 0 ? cards[0] : null
            }
            const rings = collect(item, o => o.objectName === "focusRing" && o.target === item)
            if (rings.length > 0)
                return rings[0]
            // A field's ring is its outline, 2 wide with the focus.
            const boxes = item.background ? collect(item.background, o => o.objectName === "fieldBox") : []
            let box = boxes.length > 0 ? boxes[0] : item.cursorPosition !== undefined ? item.background : null
            // A field drawn inside a box of its own (the search bar) shows the box's outline.
            for (let p = item.parent, up = 0; !box && p && up < 3; p = p.parent, ++up)
                box = Array.from(p.children || []).find(c => c.objectName === "searchBox") || null
            return box && box.border && box.border.width >= 2 ? box : null
        }

        // The list or grid whose current item `item` is (a view hands the focus to it), if any.
        function viewAround(item) {
            for (let p = item.parent; p; p = p.parent)
                if (p.currentItem !== undefined && p.count !== undefined)
                    return p.currentItem === item ? p : null
            return null
        }

        // The nearest scrolling view around an item, if any.
        function scrollerOf(item) {
            for (let p = item.parent; p; p = p.parent) {
                if (p.contentY !== undefined && p.flickableDirection !== undefined)
                    return p
            }
            return null
        }

        // The focused control shows its ring, and lies inside the visible part of its scrolling view.
        function checkFocused(item, where) {
            const ring = ringOf(item)
            verify(ring, where + ": " + nameOf(item) + " has a ring")
            tryVerify(() => effectiveOpacity(ring) > 0, 2000, where + ": the ring of " + nameOf(item) + " is drawn")
            const view = scrollerOf(item)
            if (!view)
                return
            // Along the direction the view scrolls (a tab bar scrolls sideways).
            const sideways = view.orientation === ListView.Horizontal
            tryVerify(() => {
                const at = item.mapToItem(view, 0, 0)
                return sideways ? at.x >= -1 && at.x + item.width <= view.width + 1
                                : at.y >= -1 && at.y + item.height <= view.height + 1
            }, 2000, where + ": " + nameOf(item) + " lies inside the visible part of " + nameOf(view))
        }

        // Tab (or Shift+Tab) from `start` until the focus comes back to an item already visited,
        // checking each control on the way; returns the names in the order visited.
        function walk(start, key, where) {
            start.forceActiveFocus(key === Qt.Key_Tab ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            const seen = []
            for (let i = 0; i < 80; ++i) {
                keyClick(key)
                const item = focusedItem()
                verify(item, where + ": something has the focus after " + seen.length + " steps")
                if (seen.indexOf(item) >= 0)
                    break
                seen.push(item)
                checkFocused(item, where)
            }
            verify(seen.length > 0 && seen[0] !== start, where + ": Tab moves the focus")
            return seen.map(nameOf)
        }

        function walkBothWays(start, where) {
            const forward = walk(start, Qt.Key_Tab, where + " (Tab)")
            const backward = walk(start, Qt.Key_Backtab, where + " (Shift+Tab)")
            console.log(where, "Tab:", forward.join(" "), "| Shift+Tab:", backward.join(" "))
        }

        // ---- every screen, in both directions and both writing directions ----------------

        function test_everyFocusedControlShowsItsRingAndStaysInView_data() {
            const screens = ["tours", "filterSheet", "lowFilterSheet", "bookings", "profile", "details", "booking",
                             "private", "settings", "editProfile", "about", "licences", "licenceText",
                             "help", "languageDialog"]
            const rows = []
            for (const language of ["en", "ar"])
                for (const screen of screens)
                    rows.push({ tag: screen + " " + language, screen: screen, language: language })
            return rows
        }

        function test_everyFocusedControlShowsItsRingAndStaysInView(data) {
            Localization.setLanguage(data.language)
            const where = data.tag
            switch (data.screen) {
            case "tours": {
                const main = showTab(0)
                const page = find(main, "toursPage")
                tryCompare(page.viewState, "status", ToursViewState.Loaded, 10000)
                // The clear button and the chips show too.
                const field = find(page, "searchField")
                field.forceActiveFocus()
                keyClick("a")
                tryVerify(() => findByName(page, "clearSearchButton") !== null, 5000)
                page.viewState.applyFilters("hard", "price-low")
                tryVerify(() => find(page, "difficultyFilterChip").visible)
                tryCompare(page.viewState, "status", ToursViewState.Loaded, 10000)
                walkBothWays(field, where)
                break
            }
            case "lowFilterSheet":
                setHostHeight(640)
                // fall through
            case "filterSheet": {
                // A collection while this block's constants are live: a stale value the engine
                // left in this frame (see setHostHeight) fails the row at once, not now and then.
                gc()
                const main = showTab(0)
                const page = find(main, "toursPage")
                page.showFilters()
                const sheet = page.filterSheet
                tryVerify(() => sheet.opened, 5000)
                walkBothWays(findByName(sheet.contentItem, "clearAllButton"), where)
                sheet.close()
                tryVerify(() => !sheet.visible, 5000)
                break
            }
            case "bookings": {
                const main = showTab(1)
                const page = find(main, "bookingsPage")
                tryCompare(page.viewState, "status", BookingsViewState.Loaded, 10000)
                const list = find(page, "bookingsList")
                // Scrolled away by the pointer first: Tab brings the current card back into view.
                list.contentY = list.contentHeight - list.height
                walkBothWays(find(main, "tabButton1"), where)
                break
            }
            case "profile": {
                const main = showTab(3)
                walkBothWays(find(main, "tabButton3"), where)
                break
            }
            case "details": {
                const page = push("TourDetailsPage", { tourId: "1" })
                tryVerify(() => findByName(page, "bookingBar") !== null && findByName(page, "bookingBar").visible, 10000)
                walkBothWays(page, where)
                break
            }
            case "booking": {
                const page = push("TourBookingPage", { tour: testSupport.tour() })
                tryCompare(find(page, "nameField"), "text", "Alex Rider", 5000)
                walkBothWays(page, where)
                break
            }
            case "private": {
                const main = showTab(1)
                const bookings = find(main, "bookingsPage")
                tryCompare(bookings.viewState, "status", BookingsViewState.Loaded, 10000)
                bookings.showPrivateContent(1)
                tryVerify(() => currentPage() && currentPage().objectName === "privateTourContentPage"
                          && currentPage().StackView.status === StackView.Active, 10000)
                walkBothWays(currentPage(), where)
                break
            }
            case "settings":
                walkBothWays(push("SettingsPage"), where)
                break
            case "editProfile":
                walkBothWays(push("EditProfilePage"), where)
                break
            case "about":
                walkBothWays(push("AboutPage"), where)
                break
            case "licences":
                walkBothWays(push("LicencesPage"), where)
                break
            case "licenceText": {
                const component = LicenceCatalogue.components()[0]
                walkBothWays(push("LicenceTextPage", { componentId: component.id, componentName: component.name }), where)
                break
            }
            case "help":
                walkBothWays(push("HelpSupportPage"), where)
                break
            case "languageDialog": {
                const main = showTab(3)
                const profile = find(main, "profilePage")
                const row = find(profile, "menuLanguage")
                row.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
                const dialog = find(profile, "languageDialog")
                tryVerify(() => dialog.opened, 5000)
                walkBothWays(focusedItem(), where)
                keyClick(Qt.Key_Escape)
                tryVerify(() => !dialog.visible, 5000)
                break
            }
            }
        }

        // ---- Enter on every kind of control ------------------------------------------------

        function test_enterFlipsASettingsSwitch() {
            const page = push("SettingsPage")
            const control = find(page, "pushNotificationsSwitch")
            control.forceActiveFocus(Qt.TabFocusReason)
            const before = control.checked
            keyClick(Qt.Key_Return)
            compare(control.checked, !before)
            keyClick(Qt.Key_Enter)
            compare(control.checked, before)
        }

        // ---- dialogs opened from the keyboard --------------------------------------------

        function test_aDialogOpenedFromTheKeyboardShowsItsRing_data() {
            return [
                // Signing out and deleting the account open on "Cancel": Enter at once changes nothing.
                { tag: "logout", page: "", opener: "logoutButton", dialog: "logoutDialog", action: "logoutCancelButton" },
                { tag: "privacy", page: "", opener: "menuPrivacy", dialog: "privacyPolicyDialog", action: "privacyCloseButton" },
                { tag: "delete", page: "SettingsPage", opener: "deleteAccount", dialog: "deleteAccountDialog", action: "deleteCancelButton" },
            ]
        }
        function test_aDialogOpenedFromTheKeyboardShowsItsRing(data) {
            const page = data.page === "" ? find(showTab(3), "profilePage") : push(data.page)
            const opener = find(page, data.opener)
            const dialog = find(page, data.dialog)
            // From the keyboard: the main action has the focus and shows it.
            opener.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => dialog.opened, 5000)
            compare(nameOf(focusedItem()), data.action)
            checkFocused(focusedItem(), data.tag)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible, 5000)
            compare(focusedItem(), opener)
            verify(opener.visualFocus, "the opener shows its ring again")
            // With the pointer: the same focus, no ring.
            mouseClick(opener)
            tryVerify(() => dialog.opened, 5000)
            compare(nameOf(focusedItem()), data.action)
            verify(!focusedItem().visualFocus, "no ring after a click")
            dialog.close()
            tryVerify(() => !dialog.visible, 5000)
        }

        function test_viewMyBookingsShowsItsRingAfterAKeyboardBooking() {
            const page = push("TourBookingPage", { tour: testSupport.tour() })
            tryCompare(find(page, "nameField"), "text", "Alex Rider", 5000)
            find(page, "dateField").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => page.datePicker.opened, 5000)
            keyClick(Qt.Key_Return)
            tryVerify(() => !page.datePicker.visible, 5000)
            find(page, "confirmButton").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => page.successDialog.opened, 10000)
            tryCompare(focusedItem(), "objectName", "viewMyBookingsButton", 5000)
            checkFocused(focusedItem(), "success dialog")
        }

        // Enter pressed at once in the logout dialog keeps the customer signed in. (Its "Delete"
        // changes nothing yet, so only the focus tells the two dialogs' buttons apart there.)
        function test_enterAtOnceKeepsTheCustomerSignedIn() {
            const page = find(showTab(3), "profilePage")
            const opener = find(page, "logoutButton")
            const dialog = find(page, "logoutDialog")
            const signOuts = testSupport.requests("POST", "/auth/logout").length
            opener.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => dialog.opened, 5000)
            keyClick(Qt.Key_Return)
            tryVerify(() => !dialog.visible, 5000)
            compare(AuthSession.status, AuthSession.Authenticated)
            compare(testSupport.requests("POST", "/auth/logout").length, signOuts)
            compare(focusedItem(), opener)
        }

        // ---- the way back --------------------------------------------------------------------

        // Waits until the screen under the one just left is on top and still, and the focus is
        // back on the control that opened it.
        function backTo(page, opener) {
            tryVerify(() => currentPage() === page && page.StackView.status === StackView.Active, 5000)
            tryVerify(() => !findByName(shell, "screenStack").busy, 5000)
            tryCompare(host.Window, "activeFocusItem", opener, 5000)
        }

        // The control that opened a screen shows its ring again when the screen is left from the
        // keyboard (Escape), and not when the pointer left it (its back arrow clicked).
        function test_goingBackShowsTheRingOfTheOpener_data() {
            const rows = []
            for (const road of ["keyboard", "pointer"]) {
                for (const row of [
                    { what: "edit profile", opener: "menuEditProfile", page: "editProfilePage" },
                    { what: "settings", opener: "menuSettings", page: "settingsPage" },
                    { what: "about", opener: "menuAbout", page: "aboutPage" },
                    { what: "help", opener: "menuHelp", page: "helpSupportPage" },
                    { what: "licence", opener: "licence", page: "licenceTextPage" },
                ])
                    rows.push({ tag: row.what + " " + road, opener: row.opener, page: row.page, keyboard: road === "keyboard" })
            }
            return rows
        }
        function test_goingBackShowsTheRingOfTheOpener(data) {
            let under = currentPage()
            let opener = null
            if (data.opener === "licence") {
                under = push("LicencesPage")
                opener = find(under, "licence_" + LicenceCatalogue.components()[0].id)
            } else {
                opener = find(find(showTab(3), "profilePage"), data.opener)
            }
            opener.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => currentPage() !== under && currentPage().StackView.status === StackView.Active, 5000)
            compare(currentPage().objectName, data.page)
            if (data.keyboard)
                keyClick(Qt.Key_Escape)
            else
                mouseClick(find(currentPage(), "backButton"))
            backTo(under, opener)
            if (data.keyboard) {
                checkFocused(opener, data.tag)
            } else {
                verify(!opener.visualFocus, "no ring after the pointer")
            }
        }

        // "View My Bookings" after a booking made from the keyboard goes back to the details page:
        // "Book Now" has the focus and shows it.
        function test_bookNowShowsItsRingAfterViewMyBookings() {
            const details = push("TourDetailsPage", { tourId: "1" })
            tryVerify(() => findByName(details, "bookNowButton") !== null && findByName(details, "bookNowButton").visible, 10000)
            const bookNow = find(details, "bookNowButton")
            bookNow.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => currentPage().objectName === "tourBookingPage"
                      && currentPage().StackView.status === StackView.Active, 5000)
            const page = currentPage()
            tryCompare(find(page, "nameField"), "text", "Alex Rider", 5000)
            find(page, "dateField").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => page.datePicker.opened, 5000)
            keyClick(Qt.Key_Return)
            tryVerify(() => !page.datePicker.visible, 5000)
            find(page, "confirmButton").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => page.successDialog.opened, 10000)
            tryCompare(focusedItem(), "objectName", "viewMyBookingsButton", 5000)
            keyClick(Qt.Key_Return)
            backTo(details, bookNow)
            checkFocused(bookNow, "Book Now")
        }

        // Back from a booking's private content with Escape, the card that opened it shows its ring.
        function test_theBookingCardShowsItsRingAfterThePrivateContent() {
            const main = showTab(1)
            const bookings = find(main, "bookingsPage")
            tryCompare(bookings.viewState, "status", BookingsViewState.Loaded, 10000)
            const list = find(bookings, "bookingsList")
            find(main, "tabButton0").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Backtab)
            verify(list.activeFocus, "the list has the focus")
            // Down to the first card with private content.
            for (let i = 0; i < list.count && !list.currentItem.hasPrivateAccess; ++i)
                keyClick(Qt.Key_Down)
            verify(list.currentItem.hasPrivateAccess, "a card with private content")
            const index = list.currentIndex
            // The list hands the focus to its current card.
            const card = focusedItem()
            compare(card, list.currentItem)
            keyClick(Qt.Key_Return)
            tryVerify(() => currentPage().objectName === "privateTourContentPage"
                      && currentPage().StackView.status === StackView.Active, 10000)
            keyClick(Qt.Key_Escape)
            backTo(main, card)
            compare(list.currentIndex, index)
            checkFocused(list, "bookings list")
        }

        // ---- the bottom bar ------------------------------------------------------------------

        // Left and Right go from the focused tab button to the one beside it on screen (the bar
        // runs from right to left in Arabic), show its tab and keep the focus in the bar. Nothing
        // lies beyond either end.
        function test_leftAndRightMoveFromTheFocusedTab_data() {
            return [
                { tag: "right en", language: "en", shown: 2, focused: 0, key: Qt.Key_Right, expected: 1 },
                { tag: "left en", language: "en", shown: 0, focused: 3, key: Qt.Key_Left, expected: 2 },
                { tag: "left at the start en", language: "en", shown: 2, focused: 0, key: Qt.Key_Left, expected: -1 },
                { tag: "left ar", language: "ar", shown: 2, focused: 0, key: Qt.Key_Left, expected: 1 },
                { tag: "right ar", language: "ar", shown: 0, focused: 2, key: Qt.Key_Right, expected: 1 },
                { tag: "right at the start ar", language: "ar", shown: 1, focused: 0, key: Qt.Key_Right, expected: -1 },
            ]
        }
        function test_leftAndRightMoveFromTheFocusedTab(data) {
            Localization.setLanguage(data.language)
            const main = showTab(data.shown)
            const bookings = find(main, "bookingsPage")
            tryCompare(bookings.viewState, "status", BookingsViewState.Loaded, 10000)
            const start = find(main, "tabButton" + data.focused)
            start.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            const expected = data.expected < 0 ? data.focused : data.expected
            const shown = data.expected < 0 ? data.shown : data.expected
            compare(main.currentIndex, shown)
            verify(find(main, "tab" + shown).visible, "its tab shows")
            compare(nameOf(focusedItem()), "tabButton" + expected)
            checkFocused(focusedItem(), data.tag)
            // Still there once the tab has settled.
            tryVerify(() => !find(main, "bookingsList").activeFocus)
            compare(nameOf(focusedItem()), "tabButton" + expected)
        }

        // ---- the date picker -----------------------------------------------------------------

        function pickerChild(page, name) {
            const picker = page.datePicker
            return findByName(picker.contentItem, name) || findByName(picker.footer, name)
        }

        // The focused day's cell and its drawn ring (or null).
        function ringedDay(page) {
            const grid = pickerChild(page, "datePickerGrid")
            const rings = collect(grid, o => o.objectName === "focusRing" && o.target === grid && effectiveOpacity(o) > 0)
            if (rings.length !== 1)
                return null
            for (let p = rings[0].parent; p; p = p.parent)
                if (p.objectName.startsWith("calendarDay_"))
                    return p
            return null
        }

        // Opened from the keyboard, the days have the focus and the focused day its ring; Tab
        // reaches the month arrows, and the days again, which go on from the same day of the
        // month shown.
        function test_theDatePickerFromTheKeyboard_data() {
            return [ { tag: "en", language: "en" }, { tag: "ar", language: "ar" } ]
        }
        function test_theDatePickerFromTheKeyboard(data) {
            Localization.setLanguage(data.language)
            const page = push("TourBookingPage", { tour: testSupport.tour() })
            tryCompare(find(page, "nameField"), "text", "Alex Rider", 5000)
            const picker = page.datePicker
            find(page, "dateField").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => picker.opened, 5000)
            const grid = pickerChild(page, "datePickerGrid")
            tryCompare(host.Window, "activeFocusItem", grid, 5000)
            checkFocused(grid, "the days")
            const tomorrow = new Date()
            tomorrow.setDate(tomorrow.getDate() + 1)
            const iso = (d) => d.getFullYear() + "-" + String(d.getMonth() + 1).padStart(2, "0") + "-"
                               + String(d.getDate()).padStart(2, "0")
            tryVerify(() => ringedDay(page) !== null, 2000, "the focused day has a ring")
            compare(ringedDay(page).objectName, "calendarDay_" + iso(tomorrow))

            // Tab goes round: the buttons, the month arrows that can be used, the days.
            const next = pickerChild(page, "datePickerNext")
            const previous = pickerChild(page, "datePickerPrevious")
            const seen = []
            for (let i = 0; i < 8 && (seen.length === 0 || focusedItem() !== grid); ++i) {
                keyClick(Qt.Key_Tab)
                seen.push(nameOf(focusedItem()))
            }
            verify(seen.indexOf("datePickerNext") >= 0, "Tab reaches the next month's arrow: " + seen.join(" "))
            compare(seen[seen.length - 1], "datePickerGrid")
            verify(seen.indexOf("datePickerPrevious") === (previous.enabled ? seen.indexOf("datePickerNext") - 1 : -1),
                   seen.join(" "))

            // The next month's arrow from the keyboard, then back to the days with Shift+Tab.
            while (focusedItem() !== next)
                keyClick(Qt.Key_Tab)
            checkFocused(next, "next month")
            const month = pickerChild(page, "datePickerMonth").text
            keyClick(Qt.Key_Space)
            verify(pickerChild(page, "datePickerMonth").text !== month, "another month shows")
            verify(previous.enabled)
            keyClick(Qt.Key_Backtab)
            compare(focusedItem(), previous)
            checkFocused(previous, "previous month")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            compare(focusedItem(), grid)
            // The same day of the month now shown (or its last day) is the focused one.
            const later = new Date(tomorrow.getFullYear(), tomorrow.getMonth() + 1, 1)
            later.setDate(Math.min(tomorrow.getDate(), new Date(later.getFullYear(), later.getMonth() + 1, 0).getDate()))
            tryVerify(() => ringedDay(page) !== null, 2000, "the focused day has a ring")
            compare(ringedDay(page).objectName, "calendarDay_" + iso(later))
            // The arrow that leads on in the reading order chooses the day after it.
            keyClick(data.language === "ar" ? Qt.Key_Left : Qt.Key_Right)
            const after = new Date(later.getFullYear(), later.getMonth(), later.getDate() + 1)
            compare(ringedDay(page).objectName, "calendarDay_" + iso(after))
            verify(ringedDay(page).chosen, "the focused day is chosen")
            keyClick(Qt.Key_Return)
            tryVerify(() => !picker.visible, 5000)
            compare(focusedItem(), find(page, "dateField"))
            verify(find(page, "dateText").text.endsWith(" " + after.getDate() + ", " + after.getFullYear()),
                   find(page, "dateText").text)
        }

        // ---- the filter sheet ----------------------------------------------------------------

        function openSheetFromTheKeyboard() {
            const main = showTab(0)
            const page = find(main, "toursPage")
            tryCompare(page.viewState, "status", ToursViewState.Loaded, 10000)
            const button = find(page, "filterButton")
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => page.filterSheet.opened, 5000)
            return page
        }

        // In a low window the last options lie under the Apply bar until the body scrolls.
        function test_theSheetScrollsTheFocusedOptionIntoView() {
            host.height = 640
            const page = openSheetFromTheKeyboard()
            const sheet = page.filterSheet
            const body = findByName(sheet.contentItem, "tourFilterBody")
            verify(body.contentHeight > body.height + 100, "the sheet's body scrolls at this size")
            const last = findByName(sheet.contentItem, "sortOption_difficulty")
            for (let i = 0; i < 20 && focusedItem() !== last; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedItem(), last)
            checkFocused(last, "the last option")
            verify(body.contentY > 0)
        }

        function test_theFocusComesBackWhenTheSheetCloses_data() {
            return [ { tag: "Escape", key: Qt.Key_Escape }, { tag: "Apply Filters", key: Qt.Key_Return } ]
        }
        function test_theFocusComesBackWhenTheSheetCloses(data) {
            const page = openSheetFromTheKeyboard()
            const sheet = page.filterSheet
            if (data.key === Qt.Key_Return)
                findByName(sheet.contentItem, "applyFiltersButton").forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            tryVerify(() => !sheet.visible, 5000)
            const button = find(page, "filterButton")
            compare(focusedItem(), button)
            verify(button.visualFocus, "the filter button shows its ring")
        }

        // ---- controls that go away when pressed ------------------------------------------------

        function test_theSearchFieldTakesTheFocusFromAControlThatGoesAway_data() {
            return [
                { tag: "clear search", control: "clearSearchButton" },
                { tag: "difficulty chip", control: "difficultyFilterChipClose" },
                { tag: "sort chip", control: "sortFilterChipClose" },
            ]
        }
        function test_theSearchFieldTakesTheFocusFromAControlThatGoesAway(data) {
            const main = showTab(0)
            const page = find(main, "toursPage")
            tryCompare(page.viewState, "status", ToursViewState.Loaded, 10000)
            const field = find(page, "searchField")
            field.forceActiveFocus()
            keyClick("a")
            page.viewState.applyFilters("hard", "price-low")
            const control = find(page, data.control)
            tryVerify(() => control.visible)
            control.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryVerify(() => !control.visible || data.control === "clearSearchButton", 5000)
            compare(focusedItem(), field)
            checkFocused(field, data.tag)
        }

        // ---- views tabbed into ---------------------------------------------------------------

        function test_tabbingIntoTheToursGridMakesACardCurrent() {
            const main = showTab(0)
            const page = find(main, "toursPage")
            tryCompare(page.viewState, "status", ToursViewState.Loaded, 10000)
            const grid = find(page, "toursGrid")
            find(page, "searchField").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            verify(grid.activeFocus, "the grid has the focus")
            verify(grid.currentIndex >= 0, "a card is current")
            compare(focusedItem(), grid.currentItem)
            checkFocused(grid.currentItem, "tours grid")
            const depth = Navigator.depth
            keyClick(Qt.Key_Return)
            tryCompare(Navigator, "depth", depth + 1, 5000)
        }

        function test_tabbingIntoTheBookingsListShowsTheCurrentCard() {
            const main = showTab(1)
            const page = find(main, "bookingsPage")
            tryCompare(page.viewState, "status", BookingsViewState.Loaded, 10000)
            const list = find(page, "bookingsList")
            tryVerify(() => list.activeFocus)
            compare(list.currentIndex, 0)
            // Scrolled away by the pointer: the current card is off screen.
            list.positionViewAtEnd()
            const card = list.currentItem
            verify(card.mapToItem(list, 0, 0).y + card.height < 0, "the current card is off screen")
            // The tab bar follows the tab's content: Shift+Tab from its first button reaches the list.
            find(main, "tabButton0").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Backtab)
            verify(list.activeFocus, "the list has the focus")
            checkFocused(list.currentItem, "bookings list")
        }

        // ---- reading order ---------------------------------------------------------------------

        function test_theBookingFormReadsTopToBottom_data() {
            return [ { tag: "en", language: "en" }, { tag: "ar", language: "ar" } ]
        }
        function test_theBookingFormReadsTopToBottom(data) {
            Localization.setLanguage(data.language)
            const page = push("TourBookingPage", { tour: testSupport.tour() })
            tryCompare(find(page, "nameField"), "text", "Alex Rider", 5000)
            const order = []
            for (let i = 0; i < 11; ++i) {
                keyClick(Qt.Key_Tab)
                order.push(nameOf(focusedItem()))
            }
            compare(order, ["backButton", "dateField", "participantsIncrease", "packageOption_standard",
                            "packageOption_premium", "packageOption_vip", "nameField", "emailField",
                            "phoneField", "specialRequestsField", "confirmButton"])
        }

        function test_theLanguageRowsMoveWithTheArrowKeys() {
            const profile = find(showTab(3), "profilePage")
            const row = find(profile, "menuLanguage")
            row.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            const dialog = find(profile, "languageDialog")
            tryVerify(() => dialog.opened, 5000)
            compare(nameOf(focusedItem()), "languageRow_en")
            keyClick(Qt.Key_Down)
            compare(nameOf(focusedItem()), "languageRow_fr")
            verify(focusedItem().visualFocus)
            keyClick(Qt.Key_Down)
            compare(nameOf(focusedItem()), "languageRow_ar")
            keyClick(Qt.Key_Down)
            compare(nameOf(focusedItem()), "languageRow_ar")
            keyClick(Qt.Key_Up)
            compare(nameOf(focusedItem()), "languageRow_fr")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible, 5000)
            compare(Localization.language, "en")
        }
    }
}
