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
        name: "Booking"
        when: windowShown

        property var shell

        function init() {
            Localization.setLanguage("en")
            testSupport.reset()
            if (AuthSession.status !== AuthSession.Initial && AuthSession.status !== AuthSession.Unauthenticated) {
                AuthSession.logout()
                tryVerify(() => AuthSession.status === AuthSession.Unauthenticated, 5000)
            }
            tryVerify(() => AppErrorDialog.current === null, 5000)
            shell = createTemporaryObject(shellComponent, host)
            verify(shell)
            Navigator.clearAndPush(Navigator.page("MainPage"), {})
            // Bookings are made by a signed-in customer.
            signIn()
        }

        function cleanup() {
            if (AppErrorDialog.current)
                AppErrorDialog.current.close()
        }

        // Each object is looked at once: an object is reached both as a child and as a part of a
        // control, and a search through a loaded details page would otherwise take many seconds.
        function findByName(item, name, seen) {
            if (!item || typeof item !== "object")
                return null
            seen = seen || new Set()
            if (seen.has(item))
                return null
            seen.add(item)
            if (item.objectName === name)
                return item
            const lists = [item.children || [], item.data || []]
            for (const list of lists) {
                for (let i = 0; i < list.length; ++i) {
                    const found = findByName(list[i], name, seen)
                    if (found)
                        return found
                }
            }
            for (const part of ["contentItem", "header", "footer", "background"]) {
                const found = findByName(item[part], name, seen)
                if (found)
                    return found
            }
            return null
        }

        function signIn() {
            AuthSession.login("demo@quillfen.test", "Demo-ride-2026")
            tryVerify(() => AuthSession.status === AuthSession.Authenticated, 10000)
        }

        function openBooking(price, maximum, tiers) {
            const page = Navigator.push(Navigator.page("TourBookingPage"),
                                        { tour: testSupport.tour(price, maximum, tiers || "") })
            verify(page)
            tryVerify(() => page.StackView.status === StackView.Active, 5000)
            return page
        }

        function click(item) {
            verify(item, "item to click")
            verify(item.enabled, item.objectName + " enabled")
            verify(item.visible, item.objectName + " visible")
            item.clicked()
        }

        function typeInto(page, fieldName, text) {
            const field = findByName(page, fieldName)
            verify(field, fieldName)
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const c of text)
                keyClick(c)
            compare(field.text, text)
        }

        function fillContact(page) {
            typeInto(page, "nameField", "Robin Hill")
            typeInto(page, "emailField", "robin@example.test")
            typeInto(page, "phoneField", "+33 6 12 34 56 78")
        }

        // Opens the calendar and takes the day it offers (tomorrow), or `iso` when given.
        function chooseDate(page, iso) {
            click(findByName(page, "dateField"))
            const picker = page.datePicker
            tryVerify(() => picker.opened, 5000)
            if (iso) {
                const day = findByName(picker.contentItem, "calendarDay_" + iso)
                if (!day) {
                    click(findByName(picker.contentItem, "datePickerNext"))
                    tryVerify(() => findByName(picker.contentItem, "calendarDay_" + iso) !== null)
                }
                mouseClick(findByName(picker.contentItem, "calendarDay_" + iso))
                tryCompare(findByName(picker.contentItem, "calendarDay_" + iso), "chosen", true)
            }
            click(findByName(picker.footer, "datePickerOk"))
            tryVerify(() => !picker.visible)
        }

        function errorDialog() {
            tryVerify(() => AppErrorDialog.current !== null && AppErrorDialog.current.opened, 10000)
            return AppErrorDialog.current
        }

        function closeErrorDialog() {
            const dialog = AppErrorDialog.current
            click(findByName(dialog.contentItem, "okButton"))
            tryVerify(() => AppErrorDialog.current === null, 5000)
        }

        function isoDay(offset) {
            const d = new Date()
            d.setDate(d.getDate() + offset)
            return d.getFullYear() + "-" + String(d.getMonth() + 1).padStart(2, "0") + "-" + String(d.getDate()).padStart(2, "0")
        }

        function priceTexts(page) {
            const rows = []
            for (let i = 0; ; ++i) {
                const row = findByName(page, "priceRow" + i)
                if (!row)
                    return rows
                rows.push(row.label + " " + row.value)
            }
        }

        // ---- participants ------------------------------------------------------------

        function test_stepperBounds_data() {
            return [
                { tag: "no maximum", maximum: 0, highest: 1, line: "" },
                { tag: "maximum one", maximum: 1, highest: 1, line: "Maximum 1 participants" },
                { tag: "maximum twelve", maximum: 12, highest: 12, line: "Maximum 12 participants" },
            ]
        }
        function test_stepperBounds(data) {
            const page = openBooking(100, data.maximum)
            const count = findByName(page, "participantsCount")
            const plus = findByName(page, "participantsIncrease")
            const minus = findByName(page, "participantsDecrease")
            const line = findByName(page, "maximumText")
            compare(count.text, "1")
            verify(!minus.enabled)
            compare(plus.enabled, data.maximum > 1)
            compare(line.visible, data.line !== "")
            if (data.line !== "")
                compare(line.text, data.line)
            for (let i = 1; i < data.highest; ++i)
                click(plus)
            compare(count.text, String(data.highest))
            verify(!plus.enabled)
            if (data.highest > 1)
                verify(minus.enabled)
        }

        // ---- keyboard ------------------------------------------------------------------

        function test_focusedFieldsScrollIntoView() {
            const page = openBooking(100, 12)
            const flick = findByName(page, "bookingScroll")
            compare(flick.contentY, 0)
            const depth = Navigator.depth
            const phone = findByName(page, "phoneField")
            phone.forceActiveFocus()
            const top = phone.mapToItem(flick, 0, 0).y
            verify(top >= 0 && top + phone.height <= flick.height, "the focused field is in view")
            keyClick(Qt.Key_Escape) // leaves the field's keys to the page: back to the details
            tryCompare(Navigator, "depth", depth - 1, 5000)
        }

        // The whole booking from the keyboard: Tab goes through the form in order and leaves the
        // special requests (a tab is not typed there), Enter opens and accepts the calendar,
        // Space works the stepper and the packages, Enter confirms.
        function test_bookingFromTheKeyboard() {
            const page = openBooking(100, 12)
            tryCompare(findByName(page, "nameField"), "text", "Alex Rider", 5000)
            const focused = () => page.Window.activeFocusItem ? page.Window.activeFocusItem.objectName : ""
            findByName(page, "backButton").forceActiveFocus()
            keyClick(Qt.Key_Tab)
            compare(focused(), "dateField")
            keyClick(Qt.Key_Return)
            tryVerify(() => page.datePicker.opened, 5000)
            keyClick(Qt.Key_Right) // the day after tomorrow
            keyClick(Qt.Key_Return)
            tryVerify(() => !page.datePicker.visible, 5000)
            compare(focused(), "dateField")
            keyClick(Qt.Key_Tab)
            compare(focused(), "participantsIncrease")
            for (let i = 0; i < 4; ++i)
                keyClick(Qt.Key_Space)
            compare(findByName(page, "participantsCount").text, "5")
            keyClick(Qt.Key_Tab)
            compare(focused(), "packageOption_standard")
            keyClick(Qt.Key_Tab)
            compare(focused(), "packageOption_premium")
            keyClick(Qt.Key_Space)
            verify(findByName(page, "packageOption_premium").chosen)
            compare(focused(), "packageOption_premium") // the chosen row keeps the focus
            const order = []
            for (let i = 0; i < 5; ++i) {
                keyClick(Qt.Key_Tab)
                order.push(focused())
            }
            compare(order, ["packageOption_vip", "nameField", "emailField", "phoneField", "specialRequestsField"])
            for (const c of "Quiet room")
                keyClick(c)
            keyClick(Qt.Key_Tab)
            compare(findByName(page, "specialRequestsField").text, "Quiet room")
            compare(focused(), "confirmButton")
            compare(findByName(page, "confirmButton").text, "Confirm Booking - $618")
            keyClick(Qt.Key_Return)
            tryVerify(() => page.successDialog.opened, 10000)
            const posts = testSupport.requests("POST", "/bookings")
            compare(posts.length, 1)
            compare(posts[0].body.preferred_date, isoDay(2))
            compare(posts[0].body.number_of_participants, 5)
            compare(posts[0].body.package_type, "premium")
            compare(posts[0].body.special_requirements, "Quiet room")
            // Shift+Tab goes back the same way.
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page.successDialog.visible, 5000)
            findByName(page, "confirmButton").forceActiveFocus()
            keyClick(Qt.Key_Backtab)
            compare(focused(), "specialRequestsField")
            keyClick(Qt.Key_Backtab)
            compare(focused(), "phoneField")
        }

        // ---- prices ------------------------------------------------------------------

        function test_pricesFollowParticipantsAndPackage() {
            const page = openBooking(100, 12)
            const confirm = findByName(page, "confirmButton")
            compare(confirm.text, "Confirm Booking - $100")
            for (let i = 0; i < 4; ++i)
                click(findByName(page, "participantsIncrease"))
            compare(confirm.text, "Confirm Booking - $475")
            verify(findByName(page, "tierRow1").active)
            verify(!findByName(page, "tierRow0").active)
            click(findByName(page, "packageOption_premium"))
            compare(confirm.text, "Confirm Booking - $618")
            compare(priceTexts(page), ["Base price per person $100.00", "Group price (-5%) $95.00/pp",
                                       "Package (PREMIUM) +30%", "Price per person $123.50", "Participants \u00d75",
                                       "Subtotal (without discount) $650.00", "Group Savings -$32.50", "Total $617.50"])
            click(findByName(page, "packageOption_standard"))
            compare(confirm.text, "Confirm Booking - $475")
        }

        // ---- checks --------------------------------------------------------------------

        function test_fieldMessagesThenDateRequired() {
            // Signed out: nothing is prefilled.
            AuthSession.logout()
            tryVerify(() => AuthSession.status === AuthSession.Unauthenticated, 5000)
            const page = openBooking(100, 12)
            click(findByName(page, "confirmButton"))
            compare(findByName(page, "nameField").errorText, "Please enter your name")
            compare(findByName(page, "emailField").errorText, "Please enter your email")
            compare(findByName(page, "phoneField").errorText, "Please enter your phone number")
            compare(AppErrorDialog.current, null)

            fillContact(page)
            // The messages stay until the next confirmation.
            compare(findByName(page, "nameField").errorText, "Please enter your name")
            click(findByName(page, "confirmButton"))
            compare(findByName(page, "nameField").errorText, "")
            const dialog = errorDialog()
            compare(dialog.title, "Date Required")
            compare(dialog.message, "Please select a date for your tour.")
            compare(dialog.severity, ErrorSeverity.Warning)
            closeErrorDialog()
            compare(testSupport.requests("POST", "/bookings").length, 0)
        }

        // ---- the calendar ----------------------------------------------------------------

        function test_calendarFromTodayOpeningOnTomorrow() {
            const page = openBooking(100, 12)
            compare(findByName(page, "dateText").text, "Choose a date")
            click(findByName(page, "dateField"))
            const picker = page.datePicker
            tryVerify(() => picker.opened, 5000)
            const today = findByName(picker.contentItem, "calendarDay_" + isoDay(0))
            const yesterday = findByName(picker.contentItem, "calendarDay_" + isoDay(-1))
            if (today)
                verify(today.selectable)
            if (yesterday)
                verify(!yesterday.selectable)
            verify(findByName(picker.contentItem, "calendarDay_" + isoDay(1)).chosen)
            // Cancel changes nothing.
            click(findByName(picker.footer, "datePickerCancel"))
            tryVerify(() => !picker.visible)
            compare(findByName(page, "dateText").text, "Choose a date")

            chooseDate(page)
            // "EEEE, MMMM d, yyyy" in the system's locale (English names here).
            const tomorrow = new Date()
            tomorrow.setDate(tomorrow.getDate() + 1)
            const shown = findByName(page, "dateText").text
            verify(/^[A-Z][a-z]+day, [A-Z][a-z]+ \d{1,2}, \d{4}$/.test(shown), shown)
            verify(shown.endsWith(" " + tomorrow.getDate() + ", " + tomorrow.getFullYear()), shown)
            // It opens on tomorrow again, also after a date was chosen.
            click(findByName(page, "dateField"))
            tryVerify(() => picker.opened, 5000)
            verify(findByName(picker.contentItem, "calendarDay_" + isoDay(1)).chosen)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !picker.visible)
        }

        // ---- confirmed -------------------------------------------------------------------

        function test_bookingConfirmed() {
            const page = openBooking(100, 12)
            // Prefilled from the signed-in customer after the first frame.
            tryCompare(findByName(page, "nameField"), "text", "Alex Rider", 5000)
            compare(findByName(page, "emailField").text, "demo@quillfen.test")
            compare(findByName(page, "phoneField").text, "+44 20 7946 0958")
            const before = testSupport.storedBookings().length

            chooseDate(page, isoDay(2))
            for (let i = 0; i < 4; ++i)
                click(findByName(page, "participantsIncrease"))
            click(findByName(page, "packageOption_premium"))
            click(findByName(page, "confirmButton"))
            const progress = page.progressDialog
            verify(progress.visible)
            compare(findByName(progress.contentItem, "bookingProgressText").text, "Creating your booking...")

            tryVerify(() => page.successDialog.opened, 10000)
            verify(!progress.visible)
            const dialog = page.successDialog
            const stored = testSupport.storedBookings()
            compare(stored.length, before + 1)
            compare(findByName(dialog.contentItem, "bookingReference").text, stored[stored.length - 1].booking_reference)
            compare(findByName(dialog.contentItem, "bookingSuccessLine0").text, "Tour: Valtellina Wine Roads")
            compare(findByName(dialog.contentItem, "bookingSuccessLine2").text, "Participants: 5")
            compare(findByName(dialog.contentItem, "bookingSuccessLine3").text, "Total: $617.50")
            compare(findByName(dialog.contentItem, "bookingContactLine").text,
                    "We'll contact you at demo@quillfen.test to confirm payment details.")
            compare(testSupport.newestStoredRequest(),
                    '{"tour_id":10,"preferred_date":"' + isoDay(2) + '","adults":5,"children":0,"number_of_participants":5,'
                    + '"customer_name":"Alex Rider","customer_email":"demo@quillfen.test","customer_phone":"+44 20 7946 0958",'
                    + '"package_type":"premium","base_price":100.0,"total_amount":617.5,"discount_percentage":5.0,'
                    + '"discount_amount":32.5,"special_requirements":null}')

            // "View My Bookings" leaves the booking page.
            const depth = Navigator.depth
            click(findByName(dialog.footer, "viewMyBookingsButton"))
            tryCompare(Navigator, "depth", depth - 1, 5000)
        }

        // A tour past 2^53, opened from the tours tab beside 2^53 (which a JavaScript number
        // cannot tell apart from it), is booked under its own id: the request names it exactly.
        function test_aTourPast53BitsIsBookedUnderItsOwnId() {
            const ids = ["9007199254740992", "9007199254740993"]
            verify(testSupport.renumber("tours", "1", ids[0]))
            verify(testSupport.renumber("tours", "2", ids[1]))
            const stack = findByName(shell, "screenStack")
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "mainPage" && !stack.busy, 10000)
            const tours = findByName(stack.currentItem, "tab0").item
            verify(tours && tours.objectName === "toursPage")
            tryCompare(tours.viewState, "status", ToursViewState.Loaded, 10000)
            const before = testSupport.requests("GET", "/tours").length
            tours.viewState.refresh()
            tryVerify(() => tours.viewState.status === ToursViewState.Loaded && testSupport.requests("GET", "/tours").length === before + 1, 10000)
            compare(tours.viewState.tours.tourIdAt(1), ids[1])
            const grid = findByName(tours, "toursGrid")
            tryVerify(() => grid.itemAtIndex(1) !== null && grid.itemAtIndex(1).card !== null, 5000)
            mouseClick(grid.itemAtIndex(1).card)

            tryVerify(() => findByName(shell, "screenStack").currentItem.objectName === "tourDetailsPage", 5000)
            const details = findByName(shell, "screenStack").currentItem
            tryVerify(() => details.StackView.status === StackView.Active, 5000)
            tryVerify(() => findByName(details, "detailsTitle") !== null, 10000)
            compare(findByName(details, "detailsTitle").text, "Stelvio from Bormio")
            click(findByName(details, "bookNowButton"))
            tryVerify(() => findByName(shell, "screenStack").currentItem.objectName === "tourBookingPage", 5000)
            const page = findByName(shell, "screenStack").currentItem
            tryVerify(() => page.StackView.status === StackView.Active, 5000)
            tryCompare(findByName(page, "nameField"), "text", "Alex Rider", 5000)
            chooseDate(page)
            click(findByName(page, "confirmButton"))
            tryVerify(() => page.successDialog.opened, 10000)

            const posts = testSupport.requests("POST", "/bookings")
            compare(posts.length, 1)
            const sent = '{"tour_id":' + ids[1] + ','
            verify(posts[0].bodyText.startsWith(sent), posts[0].bodyText)
            verify(testSupport.newestStoredRequest().startsWith(sent), testSupport.newestStoredRequest())
            compare(findByName(page.successDialog.contentItem, "bookingSuccessLine0").text, "Tour: Stelvio from Bormio")
        }

        // While the booking is on its way the wait cannot be dismissed, nor the page left.
        function test_theWaitCannotBeDismissed() {
            const page = openBooking(100, 12)
            chooseDate(page)
            verify(testSupport.addFault({ method: "POST", path: "/bookings", times: 1, action: { type: "delay", ms: 1500 } }))
            click(findByName(page, "confirmButton"))
            const progress = page.progressDialog
            tryVerify(() => progress.opened, 5000)
            keyClick(Qt.Key_Escape)
            mouseClick(host, 5, 5)
            verify(progress.visible)
            compare(page.StackView.status, StackView.Active)
            tryVerify(() => page.successDialog.opened, 10000)
            compare(testSupport.requests("POST", "/bookings").length, 1)
        }

        // The booking is made, and the wait fades out before "Booking Confirmed!" opens: a press of
        // "Confirm Booking" in that moment, and one while the success dialog shows, send nothing.
        function test_noPressBetweenTheWaitAndItsOutcomeBooksAgain() {
            const page = openBooking(100, 12)
            chooseDate(page)
            tryCompare(findByName(page, "nameField"), "text", "Alex Rider", 5000)
            const confirm = findByName(page, "confirmButton")
            const progress = page.progressDialog
            let pressedWhileFading = false
            const pressAgain = () => {
                pressedWhileFading = progress.visible
                confirm.clicked()
            }
            progress.aboutToHide.connect(pressAgain)
            click(confirm)
            tryVerify(() => page.successDialog.opened, 10000)
            progress.aboutToHide.disconnect(pressAgain)
            verify(pressedWhileFading)
            confirm.clicked()
            verify(page.successDialog.opened)
            verify(!progress.visible)
            compare(testSupport.requests("POST", "/bookings").length, 1)
        }

        // Escape closes the success dialog (it has the keyboard focus, not the form under it).
        function test_dismissingTheSuccessKeepsTheForm() {
            const page = openBooking(100, 12)
            fillContact(page)
            chooseDate(page)
            click(findByName(page, "confirmButton"))
            tryVerify(() => page.successDialog.opened, 10000)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page.successDialog.visible, 5000)
            compare(page.StackView.status, StackView.Active)
            compare(findByName(page, "nameField").text, "Robin Hill")
            // Nothing stops a second, separate booking; the special requests go out trimmed.
            const requests = findByName(page, "specialRequestsField")
            requests.forceActiveFocus()
            for (const c of " Late arrival ")
                keyClick(c)
            click(findByName(page, "participantsIncrease"))
            click(findByName(page, "confirmButton"))
            tryVerify(() => testSupport.requests("POST", "/bookings").length === 2, 10000)
            compare(testSupport.requests("POST", "/bookings")[1].body.special_requirements, "Late arrival")
            // The success dialog opens again, with the second booking's details.
            tryVerify(() => page.successDialog.opened, 10000)
            const stored = testSupport.storedBookings()
            compare(findByName(page.successDialog.contentItem, "bookingReference").text, stored[stored.length - 1].booking_reference)
            compare(findByName(page.successDialog.contentItem, "bookingSuccessLine2").text, "Participants: 2")
            compare(findByName(page.successDialog.contentItem, "bookingSuccessLine3").text, "Total: $200.00")
        }

        // ---- failed ------------------------------------------------------------------------

        function test_bookingFailed_data() {
            return [
                { tag: "validation", rule: { type: "status", status: 422, body: { message: "The given data was invalid.",
                      errors: { preferred_date: ["The preferred date must be a date after or equal to today."] } } },
                  message: "The preferred date must be a date after or equal to today." },
                { tag: "server error", rule: { type: "status", status: 500 },
                  message: "Our servers are having trouble. Please try again later." },
                { tag: "malformed reply", rule: { type: "malformed_json" }, message: "An unexpected error occurred." },
                { tag: "wrong types", rule: { type: "wrong_types" }, message: "An unexpected error occurred." },
                { tag: "no data", rule: { type: "status", status: 201, body: { success: true } },
                  message: "An unexpected error occurred." },
            ]
        }
        function test_bookingFailed(data) {
            const page = openBooking(100, 12)
            fillContact(page)
            typeInto(page, "phoneField", "+33 6 00 00 00 00")
            chooseDate(page)
            click(findByName(page, "participantsIncrease"))
            verify(testSupport.addFault({ method: "POST", path: "/bookings", times: 1, action: data.rule }))
            click(findByName(page, "confirmButton"))
            const dialog = errorDialog()
            compare(dialog.title, "Booking Failed")
            compare(dialog.message, data.message)
            compare(dialog.severity, ErrorSeverity.Error)
            verify(!page.progressDialog.visible)
            closeErrorDialog()
            // Everything typed and chosen is still there, and confirming works again.
            compare(findByName(page, "nameField").text, "Robin Hill")
            compare(findByName(page, "phoneField").text, "+33 6 00 00 00 00")
            compare(findByName(page, "participantsCount").text, "2")
            verify(findByName(page, "dateText").text !== "Choose a date")
            click(findByName(page, "confirmButton"))
            tryVerify(() => page.successDialog.opened, 10000)
        }

        // A connection that drops after the booking went out: the same request goes again under
        // the same key, so the attempt makes one booking at most. Confirming again with nothing
        // changed repeats that attempt; after a success the next press is a new booking.
        function test_oneAttemptMakesAtMostOneBooking_data() {
            return [
                { tag: "dropped every time", times: -1, confirmed: false },
                { tag: "dropped once", times: 1, confirmed: true },
            ]
        }
        function test_oneAttemptMakesAtMostOneBooking(data) {
            const page = openBooking(100, 12)
            fillContact(page)
            chooseDate(page)
            const before = testSupport.storedBookings().length
            verify(testSupport.addFault({ method: "POST", path: "/bookings", times: data.times,
                                          action: { type: "close_mid_reply" } }))
            click(findByName(page, "confirmButton"))
            if (data.confirmed) {
                tryVerify(() => page.successDialog.opened, 10000)
            } else {
                compare(errorDialog().title, "Booking Failed")
                closeErrorDialog()
            }
            const posts = testSupport.requests("POST", "/bookings")
            verify(posts.length >= 2, "the request was sent again")
            for (const post of posts)
                compare(post.headers["idempotency-key"], posts[0].headers["idempotency-key"])
            compare(testSupport.storedBookings().length, before + 1)

            testSupport.clearFaults()
            if (data.confirmed)
                page.successDialog.close()
            click(findByName(page, "confirmButton"))
            tryVerify(() => page.successDialog.opened, 10000)
            const all = testSupport.requests("POST", "/bookings")
            const last = all[all.length - 1].headers["idempotency-key"]
            if (data.confirmed) {
                // Booked: a new attempt, a second booking.
                verify(last !== posts[0].headers["idempotency-key"])
                compare(testSupport.storedBookings().length, before + 2)
            } else {
                // The same attempt: the booking the server made for it.
                compare(last, posts[0].headers["idempotency-key"])
                compare(testSupport.storedBookings().length, before + 1)
                const stored = testSupport.storedBookings()
                compare(findByName(page.successDialog.contentItem, "bookingReference").text,
                        stored[stored.length - 1].booking_reference)
            }
        }

        // A server that never answers the booking: "Booking Failed" once the reply's time is up,
        // after that one request (a wait that ran out is not repeated: it was the attempt's time).
        // Everything typed stays, and the same attempt confirmed again, with the server back,
        // books once under the same key.
        function test_aSilentServerEndsTheAttemptAtItsTimeOut() {
            const page = openBooking(100, 12)
            fillContact(page)
            chooseDate(page)
            typeInto(page, "specialRequestsField", "Quiet room")
            const before = testSupport.storedBookings().length
            testSupport.setReceiveTimeout(1500)
            verify(testSupport.addFault({ method: "POST", path: "/bookings", times: -1, action: { type: "never_reply" } }))
            click(findByName(page, "confirmButton"))
            tryVerify(() => page.progressDialog.visible)
            const dialog = errorDialog()
            compare(dialog.title, "Booking Failed")
            compare(dialog.message, "Connection timed out. Please check your internet and try again.")
            verify(!page.progressDialog.visible)
            compare(testSupport.requests("POST", "/bookings").length, 1)
            closeErrorDialog()
            compare(findByName(page, "nameField").text, "Robin Hill")
            compare(findByName(page, "phoneField").text, "+33 6 12 34 56 78")
            compare(findByName(page, "specialRequestsField").text, "Quiet room")
            verify(findByName(page, "dateText").text !== "Choose a date")

            testSupport.clearFaults()
            click(findByName(page, "confirmButton"))
            tryVerify(() => page.successDialog.opened, 10000)
            const posts = testSupport.requests("POST", "/bookings")
            compare(posts.length, 2)
            compare(posts[1].headers["idempotency-key"], posts[0].headers["idempotency-key"])
            compare(testSupport.storedBookings().length, before + 1)
            page.successDialog.close()
            tryVerify(() => !page.successDialog.visible, 5000)
        }

        // The server refuses the session when the booking is sent: the sign-in page is the only
        // screen, with the refusal's words, and the stored session is gone.
        function test_aBookingRefusedWith401LeadsToSignIn() {
            const page = openBooking(100, 12)
            fillContact(page)
            chooseDate(page)
            verify(testSupport.addFault({ method: "POST", path: "/bookings", times: 1,
                                          action: { type: "status", status: 401, body: { message: "Unauthenticated." } } }))
            click(findByName(page, "confirmButton"))
            tryVerify(() => Navigator.depth === 1 && findByName(shell, "screenStack").currentItem.objectName === "loginPage", 10000)
            compare(AuthSession.status, AuthSession.Unauthenticated)
            compare(SnackBar.text, "Your session has expired. Please sign in again.")
            verify(SnackBar.visible)
            verify(!testSupport.hasStoredToken())
            compare(testSupport.requests("POST", "/bookings").length, 1)
            compare(testSupport.requests("GET", "/auth/user").length, 0)
            compare(testSupport.requests("POST", "/auth/logout").length, 0)
        }

        // A failure known before the booking's first wait still closes the progress dialog and
        // shows "Booking Failed" (here: a stored token that cannot be sent stops the request
        // before anything goes out).
        function test_aFailureBeforeTheFirstWaitClosesTheProgress() {
            const page = openBooking(100, 12)
            fillContact(page)
            chooseDate(page)
            testSupport.storeToken("broken\ntoken")
            click(findByName(page, "confirmButton"))
            const dialog = errorDialog()
            compare(dialog.title, "Booking Failed")
            tryVerify(() => !page.progressDialog.visible, 5000)
            compare(testSupport.requests("POST", "/bookings").length, 0)
            closeErrorDialog()
            verify(!page.progressDialog.visible)
            compare(findByName(page, "nameField").text, "Robin Hill")

            // With the session back, confirming books it.
            verify(testSupport.signInDemoCustomer())
            click(findByName(page, "confirmButton"))
            tryVerify(() => page.successDialog.opened, 10000)
        }
    }
}
