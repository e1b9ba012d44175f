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

    // Rich text as the server wrote it, for the control case of the picture test.
    Component {
        id: rawRichText
        Text {
            width: 300
            textFormat: Text.RichText
            wrapMode: Text.Wrap
        }
    }

    TestCase {
        name: "Bookings"
        when: windowShown

        property var shell

        function init() {
            Localization.setLanguage("en")
            testSupport.reset()
            verify(testSupport.signInDemoCustomer())
            shell = createTemporaryObject(shellComponent, host)
            verify(shell)
        }

        function cleanup() {
            const dialog = AppErrorDialog.current
            if (dialog)
                dialog.close()
            tryVerify(() => AppErrorDialog.current === null || !AppErrorDialog.current.visible)
        }

        // The first object under `item` (itself included) with that objectName: its children and
        // resources, then the parts of a control; each object is looked at once, so that a search
        // through the whole main page (every tab built) stays quick.
        function findByName(item, name, seen) {
            if (!item || typeof item !== "object")
                return null
            seen = seen || new Set()
            if (seen.has(item))
                return null
            seen.add(item)
            if (item.objectName === name)
                return item
            const next = Array.from(item.children || []).concat(Array.from(item.data || []))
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

        function currentPage() {
            return findByName(shell, "screenStack").currentItem
        }

        function currentPageName() {
            const page = currentPage()
            return page ? page.objectName : ""
        }

        function openPage(name, properties) {
            const page = Navigator.push(Navigator.page(name), properties || {})
            verify(page)
            tryVerify(() => page.StackView.status === StackView.Active)
            return page
        }

        function click(item) {
            verify(item, "item to click")
            verify(item.enabled, item.objectName + " enabled")
            verify(item.visible, item.objectName + " visible")
            mouseClick(item)
        }

        function openBookings() {
            const page = openPage("BookingsPage")
            tryCompare(page.viewState, "status", BookingsViewState.Loaded, 10000)
            return page
        }

        function card(page, bookingId) {
            const list = findByName(page, "bookingsList")
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const found = findByName(list.contentItem, "bookingCard_" + bookingId)
                if (found)
                    return found
            }
            return null
        }

        function errorDialog() {
            tryVerify(() => AppErrorDialog.current !== null && AppErrorDialog.current.opened, 10000)
            return AppErrorDialog.current
        }

        // ---- the four states ----------------------------------------------------------------

        function test_loadingThenTheSeedBookings() {
            testSupport.addFault({ method: "GET", path: "/bookings", times: 1, action: { type: "delay", ms: 800 } })
            const page = openPage("BookingsPage")
            compare(page.viewState.status, BookingsViewState.Loading)
            verify(findByName(page, "bookingsLoading").visible)
            verify(!findByName(page, "bookingsList").visible)
            tryCompare(page.viewState, "status", BookingsViewState.Loaded, 10000)
            verify(!findByName(page, "bookingsLoading").visible)

            const list = findByName(page, "bookingsList")
            compare(list.count, 6)
            // The profile tab counts them.
            compare(ProfileFigures.totalBookings, "6")
            compare(ProfileFigures.completedTours, "1")
            // Newest first, every status of the seed.
            const labels = {}
            for (const id of [5, 6, 1, 4, 2, 3])
                labels[id] = findByName(card(page, id), "statusText").text
            compare(labels[1], "CONFIRMED")
            compare(labels[2], "COMPLETED")
            compare(labels[3], "PENDING")
            compare(labels[4], "CANCELLED")
            compare(testSupport.requests("GET", "/bookings").length, 1)
        }

        function test_aCardShowsItsBooking() {
            const page = openBookings()
            const first = card(page, 1)
            compare(findByName(first, "bookingTitle").text.length > 0, true)
            compare(findByName(first, "referenceText").text, "Ref: QF-2026-000001")
            compare(findByName(first, "peopleChipText").text, "2 people")
            compare(findByName(first, "totalChipText").text, "$4394.00 Total")
            verify(findByName(first, "bookingImage").visible)
            verify(findByName(first, "pricingPanel").visible)
            compare(findByName(first, "packageTag").text, "PREMIUM")
            verify(!findByName(first, "savingsRow").visible)
            verify(findByName(first, "viewPrivateContentButton").visible)

            // No picture, no package, base price or discount: no image area, no panel, no button.
            const plain = card(page, 3)
            verify(!findByName(plain, "bookingImage").visible)
            verify(!findByName(plain, "pricingPanel").visible)
            compare(findByName(plain, "peopleChipText").text, "1 person")
            verify(!findByName(plain, "viewPrivateContentButton").visible)

            // A group saving strikes the base price through.
            const saving = card(page, 4)
            verify(findByName(saving, "savingsRow").visible)
            compare(findByName(saving, "savingsRowValue").text, "-$74.88")
            verify(findByName(saving, "basePriceRowValue").font.strikeout)
        }

        function test_emptyViewExploresTheToursTab() {
            testSupport.addFault({ method: "GET", path: "/bookings", times: -1,
                                   action: { type: "status", status: 200, body: { success: true, data: { bookings: [] } } } })
            const main = openPage("MainPage")
            main.currentIndex = 1
            const tab = findByName(main, "tab1").item
            verify(tab)
            tryCompare(tab.viewState, "status", BookingsViewState.Empty, 10000)
            verify(findByName(tab, "bookingsEmpty").visible)
            verify(!findByName(tab, "bookingsList").visible)
            click(findByName(tab, "exploreToursButton"))
            compare(main.currentIndex, 0)
            verify(!findByName(main, "tab1").visible)
            // The tours tab itself, with the catalogue.
            const tours = findByName(main, "tab0").item
            verify(tours && tours.visible)
            compare(tours.objectName, "toursPage")
            compare(findByName(main, "bottomBar").currentIndex, 0)
            tryCompare(tours.viewState, "status", ToursViewState.Loaded, 10000)
            verify(findByName(tours, "toursGrid").visible)
        }

        // The profile tab counts what the bookings tab last loaded: all of it, the completed tours
        // among it, or nothing known when the load failed.
        // A page of several counts all the bookings from its total, but cannot count the completed
        // tours; a page that states nothing counts nothing.
        function test_theProfileTabCountsTheLoadedBookings_data() {
            const dash = "\u2013"
            const page = (meta) => ({ type: "status", status: 200, body: { success: true, data: { bookings: Object.assign(
                { data: [{ id: 1, status: "completed" }, { id: 2, status: "pending" }] }, meta) } } })
            return [
                { tag: "seed", fault: null, state: BookingsViewState.Loaded, figures: ["6", "1"] },
                { tag: "none", fault: { type: "status", status: 200, body: { success: true, data: { bookings: [] } } },
                  state: BookingsViewState.Empty, figures: ["0", "0"] },
                { tag: "failed", fault: { type: "status", status: 500 }, state: BookingsViewState.Error, figures: [dash, dash] },
                { tag: "paged, one page", shape: "paged", perPage: 0, state: BookingsViewState.Loaded, figures: ["6", "1"] },
                { tag: "paged, first of three", shape: "paged", perPage: 2, cards: 2, state: BookingsViewState.Loaded,
                  figures: ["6", dash] },
                { tag: "data, first of two", shape: "data", perPage: 4, cards: 4, state: BookingsViewState.Loaded,
                  figures: ["6", dash] },
                { tag: "page with its total", fault: page({ current_page: 1, last_page: 3, total: 5 }), cards: 2,
                  state: BookingsViewState.Loaded, figures: ["5", dash] },
                { tag: "page saying nothing", fault: page({}), cards: 2, state: BookingsViewState.Loaded, figures: [dash, dash] },
                { tag: "page, its total as text", fault: page({ total: "2" }), cards: 2, state: BookingsViewState.Loaded,
                  figures: ["2", "1"] },
                { tag: "page of one page without total", fault: page({ current_page: 1, last_page: 1 }), cards: 2,
                  state: BookingsViewState.Loaded, figures: ["2", "1"] },
                { tag: "page, total below what it holds", fault: page({ total: 1, last_page: 1 }), cards: 2,
                  state: BookingsViewState.Loaded, figures: [dash, dash] },
            ]
        }

        function test_theProfileTabCountsTheLoadedBookings(data) {
            if (data.shape)
                testSupport.setBookingListShape(data.shape, data.perPage)
            if (data.fault)
                verify(testSupport.addFault({ method: "GET", path: "/bookings", times: 1, action: data.fault }))
            compare(ProfileFigures.totalBookings, "\u2013")
            const main = openPage("MainPage")
            const tab = findByName(main, "tab1").item
            verify(tab)
            tryCompare(tab.viewState, "status", data.state, 10000)
            click(findByName(main, "tabButton3"))
            compare(main.currentIndex, 3)
            const profile = findByName(main, "tab3").item
            verify(profile && profile.visible)
            compare([findByName(profile, "figureBookingsValue").text, findByName(profile, "figureCompletedValue").text], data.figures)
            if (data.cards !== undefined)
                compare(findByName(tab, "bookingsList").count, data.cards)
        }

        function test_errorViewAndTryAgain() {
            testSupport.addFault({ method: "GET", path: "/bookings", times: 1, action: { type: "status", status: 500 } })
            const page = openPage("BookingsPage")
            tryCompare(page.viewState, "status", BookingsViewState.Error, 10000)
            verify(findByName(page, "bookingsError").visible)
            compare(findByName(page, "bookingsErrorMessage").text, "Our servers are having trouble. Please try again later.")
            verify(!findByName(page, "bookingsList").visible)
            click(findByName(page, "tryAgainButton"))
            tryCompare(page.viewState, "status", BookingsViewState.Loaded, 10000)
            compare(findByName(page, "bookingsList").count, 6)
        }

        function test_aFailedReloadLeavesNothingOfTheOldList() {
            const page = openBookings()
            testSupport.addFault({ method: "GET", path: "/bookings", times: 1, action: { type: "malformed_json" } })
            keyClick(Qt.Key_F5)
            tryCompare(page.viewState, "status", BookingsViewState.Error, 10000)
            compare(findByName(page, "bookingsErrorMessage").text, "An unexpected error occurred.")
            compare(page.viewState.bookings.count, 0)
        }

        function test_aRejectedSessionShowsItsMessageAndIsGone() {
            testSupport.addFault({ method: "GET", path: "/bookings", times: 1,
                                   action: { type: "status", status: 401, body: { message: "Unauthenticated." } } })
            const page = openPage("BookingsPage")
            tryCompare(page.viewState, "status", BookingsViewState.Error, 10000)
            compare(findByName(page, "bookingsErrorMessage").text, "Your session has expired. Please sign in again.")
            verify(!testSupport.hasStoredToken())
        }

        // A booking made elsewhere shows after a pull from the top.
        function test_aNewBookingShowsAfterPullToRefresh() {
            const page = openBookings()
            const list = findByName(page, "bookingsList")
            compare(list.count, 6)
            const reference = testSupport.createBooking(1, 2)
            verify(reference !== "")
            compare(list.count, 6)

            mousePress(list, list.width / 2, 40)
            for (let y = 40; y <= 340; y += 20)
                mouseMove(list, list.width / 2, y, 10)
            verify(list.verticalOvershoot < -list.pullThreshold, "pulled " + list.verticalOvershoot)
            mouseRelease(list, list.width / 2, 340)
            tryCompare(page.viewState, "status", BookingsViewState.Loaded, 10000)
            tryCompare(list, "count", 7, 10000)
            compare(testSupport.requests("GET", "/bookings").length, 2)
            // Newest first.
            list.positionViewAtBeginning()
            const newest = list.itemAtIndex(0)
            compare(findByName(newest, "referenceText").text, "Ref: " + reference)
            compare(findByName(newest, "statusText").text, "PENDING")
        }

        function test_keyboardAndWheelMoveThroughTheCards() {
            const page = openBookings()
            const list = findByName(page, "bookingsList")
            tryVerify(() => list.activeFocus)
            compare(list.currentIndex, 0)
            // No ring before the keyboard is used.
            verify(!findByName(list.currentItem, "focusRing").visible)
            keyClick(Qt.Key_Down)
            compare(list.currentIndex, 1)
            verify(findByName(list.currentItem, "focusRing").visible)
            keyClick(Qt.Key_End)
            compare(list.currentIndex, 5)
            tryVerify(() => list.atYEnd)
            keyClick(Qt.Key_Home)
            compare(list.currentIndex, 0)
            tryVerify(() => list.atYBeginning)
            keyClick(Qt.Key_PageDown)
            tryVerify(() => list.contentY - list.originY > list.height / 2)
            // The wheel scrolls it too.
            keyClick(Qt.Key_Home)
            tryVerify(() => list.atYBeginning)
            mouseWheel(list, list.width / 2, list.height / 2, 0, -360)
            tryVerify(() => !list.atYBeginning)
        }

        // ---- private content ------------------------------------------------------------------

        function test_aCardWithPrivateAccessOpensThePrivatePage() {
            const page = openBookings()
            const depth = Navigator.depth
            testSupport.addFault({ method: "GET", path: "/bookings/1/private-content", times: 1, action: { type: "delay", ms: 800 } })
            const first = card(page, 1)
            click(findByName(first, "viewPrivateContentButton"))

            // The loading dialog is modal and stays up on a tap outside it, or on Escape.
            tryVerify(() => page.loadingDialog.opened)
            compare(page.loadingDialog.closePolicy, Popup.NoAutoClose)
            mouseClick(shell, 5, 5)
            keyClick(Qt.Key_Escape)
            verify(page.loadingDialog.visible)

            tryVerify(() => currentPageName() === "privateTourContentPage", 10000)
            tryVerify(() => !page.loadingDialog.visible)
            compare(Navigator.depth, depth + 1)
            compare(testSupport.requests("GET", "/bookings/1/private-content").length, 1)

            const privatePage = currentPage()
            tryVerify(() => privatePage.StackView.status === StackView.Active)
            verify(findByName(privatePage, "privateTourCard").visible)
            compare(findByName(privatePage, "privateBookingNumber").text, "Booking: QF-2026-000001")
            compare(findByName(privatePage, "privateTitleText").text, "Dolomites Crossing - rider pack")
            verify(findByName(privatePage, "tourDetailsSection").visible)
            verify(findByName(privatePage, "mapSection").visible)
            verify(findByName(privatePage, "openMapButton").visible)
            verify(findByName(privatePage, "linksSection").visible)
            verify(findByName(privatePage, "linkRow2"))
            verify(findByName(privatePage, "filesSection").visible)
            compare(findByName(privatePage, "fileDetail0").text.indexOf("PDF Document \u2022 "), 0)
            verify(!findByName(privatePage, "noPrivateContent").visible)

            // Back to the list as it was.
            keyClick(Qt.Key_Escape)
            tryVerify(() => currentPage() === page, 5000)
            compare(page.viewState.status, BookingsViewState.Loaded)
            compare(findByName(page, "bookingsList").count, 6)
            compare(testSupport.requests("GET", "/bookings").length, 1)
        }

        function test_thePrivatePageWorksFromTheKeyboard() {
            const page = openBookings()
            const list = findByName(page, "bookingsList")
            tryVerify(() => list.activeFocus)
            // The first card has no private content; the fourth (booking 1) has.
            // A load would start at once, with the key press.
            keyClick(Qt.Key_Space)
            verify(!page.viewState.loadingPrivateContent)
            verify(!page.loadingDialog.visible)
            compare(testSupport.requests("GET", "/bookings/1/private-content").length, 0)
            while (list.currentItem.bookingId !== "1")
                keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(() => currentPageName() === "privateTourContentPage", 10000)
            const privatePage = currentPage()
            tryVerify(() => privatePage.StackView.status === StackView.Active)
            const flick = findByName(privatePage, "privateContentScroll")
            tryVerify(() => flick.activeFocus)
            keyClick(Qt.Key_End)
            tryVerify(() => flick.atYEnd)
            keyClick(Qt.Key_Home)
            tryVerify(() => flick.atYBeginning)
            keyClick(Qt.Key_PageDown)
            tryVerify(() => flick.contentY > 0)
            keyClick(Qt.Key_Home)
            tryVerify(() => flick.atYBeginning)
            mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -360)
            tryVerify(() => !flick.atYBeginning)
            // Tab reaches the back button, the map button and then the rows, each kept in view.
            keyClick(Qt.Key_Tab)
            tryVerify(() => findByName(privatePage, "backButton").activeFocus)
            keyClick(Qt.Key_Tab)
            const mapButton = findByName(privatePage, "openMapButton")
            tryVerify(() => mapButton.activeFocus)
            for (let i = 0; i < 5; ++i)
                keyClick(Qt.Key_Tab)
            const lastFile = findByName(privatePage, "fileRow1")
            tryVerify(() => lastFile.activeFocus)
            const top = lastFile.mapToItem(flick, 0, 0).y
            verify(top >= 0 && top + lastFile.height <= flick.height, "in view at " + top)
            keyClick(Qt.Key_Escape)
            tryVerify(() => currentPage() === page, 5000)
        }

        // Ids past 2^53, which a JavaScript number cannot tell apart: bookings 2^53 and 2^53 + 1
        // side by side, both with private content. Each card carries its own id in its name, and
        // "View Private Content" (a click, or Return or Space on the current card) asks for that
        // booking's content and shows it.
        function test_idsPast53BitsOpenTheirOwnPrivateContent_data() {
            return [
                { tag: "2^53 + 1, click", which: 1 },
                { tag: "2^53, click", which: 0 },
                { tag: "2^53 + 1, Return", which: 1, key: Qt.Key_Return },
                { tag: "2^53 + 1, Space", which: 1, key: Qt.Key_Space },
                { tag: "2^53, Return", which: 0, key: Qt.Key_Return },
            ]
        }
        function test_idsPast53BitsOpenTheirOwnPrivateContent(data) {
            const ids = ["9007199254740992", "9007199254740993"]
            const references = ["QF-2026-000001", "QF-2026-000002"]
            verify(testSupport.renumber("bookings", "1", ids[0]))
            verify(testSupport.renumber("bookings", "2", ids[1]))
            const page = openBookings()
            const list = findByName(page, "bookingsList")
            // (Each card is looked at while the list shows it: the list lets go of cards out of view.)
            for (const which of [0, 1]) {
                const found = card(page, ids[which])
                verify(found, "a card named bookingCard_" + ids[which])
                compare(findByName(found, "referenceText").text, "Ref: " + references[which])
            }

            if (data.key) {
                tryVerify(() => list.activeFocus)
                compare(list.currentIndex, 0)
                while (list.currentItem.bookingId !== ids[data.which]) {
                    verify(list.currentIndex < list.count - 1, "a card with booking " + ids[data.which])
                    keyClick(Qt.Key_Down)
                }
                keyClick(data.key)
            } else {
                click(findByName(card(page, ids[data.which]), "viewPrivateContentButton"))
            }
            tryVerify(() => currentPageName() === "privateTourContentPage", 10000)
            const privatePage = currentPage()
            tryVerify(() => privatePage.StackView.status === StackView.Active)
            compare(findByName(privatePage, "privateBookingNumber").text, "Booking: " + references[data.which])
            compare(testSupport.requests("GET", "/bookings/" + ids[data.which] + "/private-content").length, 1)
            compare(testSupport.requests("GET", "/bookings/" + ids[1 - data.which] + "/private-content").length, 0)
            keyClick(Qt.Key_Escape)
            tryVerify(() => currentPage() === page, 5000)
        }

        function openPrivatePage(page, bookingId) {
            click(findByName(card(page, bookingId), "viewPrivateContentButton"))
            tryVerify(() => currentPageName() === "privateTourContentPage", 10000)
            const privatePage = currentPage()
            tryVerify(() => privatePage.StackView.status === StackView.Active)
            return privatePage
        }

        function openerCalls() {
            return testSupport.urlOpener.calls.map(c => c.method + " " + c.url + (c.mode ? " " + c.mode : ""))
        }

        // The map button, a link and a file: the opener is asked first, then opens the address in
        // the desktop's own application.
        function test_rowsHandTheirAddressToTheOpener() {
            const privatePage = openPrivatePage(openBookings(), 1)
            const map = "https://www.openstreetmap.org/?mlat=46.4983&mlon=11.3548#map=10/46.4983/11.3548"
            click(findByName(privatePage, "openMapButton"))
            tryCompare(testSupport.urlOpener.calls, "length", 2)
            compare(openerCalls(), ["canOpen " + map, "open " + map + " externalApplication"])

            testSupport.urlOpener.reset()
            findByName(privatePage, "privateContentScroll").contentY = 400
            click(findByName(privatePage, "linkRow2"))
            tryCompare(testSupport.urlOpener.calls, "length", 2)
            compare(openerCalls(), ["canOpen tel:+390471000000", "open tel:+390471000000 externalApplication"])

            testSupport.urlOpener.reset()
            const file = testSupport.apiBase() + "/media/private/dolomites-day-1.gpx"
            findByName(privatePage, "fileRow1").clicked()
            tryCompare(testSupport.urlOpener.calls, "length", 2)
            compare(openerCalls(), ["canOpen " + file, "open " + file + " externalApplication"])

            // What the desktop cannot open is not opened, and nothing is said.
            testSupport.urlOpener.reset()
            testSupport.urlOpener.setCanOpen(false)
            findByName(privatePage, "linkRow0").clicked()
            tryCompare(testSupport.urlOpener.calls, "length", 1)
            compare(openerCalls(), ["canOpen https://www.quillfen.com/guides/dolomites-crossing"])
            verify(AppErrorDialog.current === null)
        }

        // Addresses of other kinds never reach the opener.
        function test_unsafeAddressesDoNothing() {
            testSupport.addFault({ method: "GET", path: "/bookings/1/private-content", times: 1,
                                   action: { type: "status", status: 200, body: { success: true, data: {
                                       booking_number: "QF-2026-000001", tour: { id: 19, title: "Dolomites Crossing" },
                                       private_content: {
                                           map: "javascript:alert(1)",
                                           links: [{ label: "script", url: "javascript:alert(1)" },
                                                   { label: "local", url: "file:///etc/passwd" },
                                                   { label: "relative", url: "/guides" },
                                                   { label: "empty", url: "" }],
                                           files: [{ name: "data", url: "data:text/plain,hello", type: "txt" },
                                                   { name: "mail", url: "mailto:rides@quillfen.com", type: "pdf" },
                                                   { name: "relative", url: "/media/private/dolomites-ride-notes.pdf", type: "pdf" }] } } } } })
            const privatePage = openPrivatePage(openBookings(), 1)
            verify(!findByName(privatePage, "openMapButton").visible)
            compare(findByName(privatePage, "mapText").text, "javascript:alert(1)")
            for (let i = 0; i < 4; ++i)
                findByName(privatePage, "linkRow" + i).clicked()
            for (let i = 0; i < 3; ++i)
                findByName(privatePage, "fileRow" + i).clicked()
            // A safe press afterwards is the first thing the opener hears of.
            privatePage.pageState.launchUrl("https://www.quillfen.com/after")
            tryCompare(testSupport.urlOpener.calls, "length", 2)
            compare(openerCalls()[0], "canOpen https://www.quillfen.com/after")
            verify(AppErrorDialog.current === null)
        }

        // The description's picture is never fetched; the same markup shown raw would fetch it.
        function test_theDescriptionLoadsNoPicture() {
            const page = openBookings()
            click(findByName(card(page, 1), "viewPrivateContentButton"))
            tryVerify(() => currentPageName() === "privateTourContentPage", 10000)
            const description = findByName(currentPage(), "privateDescription")
            tryVerify(() => description.visible && description.height > 0)
            verify(description.text.indexOf("route guide") >= 0)
            verify(description.text.indexOf("<img") < 0)
            // Wrapped to its width, with no room left for what was taken out.
            tryVerify(() => Math.abs(description.height - description.contentHeight) < 1)
            verify(description.height > 4 * description.font.pixelSize)
            waitForRendering(description)

            const control = createTemporaryObject(rawRichText, host, {
                text: "<p><img src=\"" + testSupport.apiBase() + "/media/tours/19-2.png\"></p>" })
            waitForRendering(control)
            tryVerify(() => testSupport.requests("GET", "/media/tours/19-2.png").length === 1, 10000)
            compare(testSupport.requests("GET", "/media/tours/19-1.png").length, 0)
        }

        function test_aFailingPrivateLoadShowsServerErrorAndLeavesTheList_data() {
            return [
                { tag: "500", booking: 1, fault: { type: "status", status: 500 },
                  message: "Our servers are having trouble. Please try again later." },
                { tag: "malformed", booking: 1, fault: { type: "malformed_json" }, message: "An unexpected error occurred." },
                { tag: "wrong types", booking: 1, fault: { type: "wrong_types" }, message: "An unexpected error occurred." },
                { tag: "connection cut", booking: 1, fault: { type: "close_mid_reply" },
                  message: "No internet connection. Please check your network settings." },
                { tag: "403 not released", booking: 6, fault: null, message: "You do not have permission to perform this action." },
                { tag: "404 another customer's", booking: 7, fault: null, message: "The requested resource was not found." },
            ]
        }

        function test_aFailingPrivateLoadShowsServerErrorAndLeavesTheList(data) {
            const page = openBookings()
            const depth = Navigator.depth
            if (data.fault)
                testSupport.addFault({ method: "GET", path: "/bookings/" + data.booking + "/private-content", times: -1,
                                       action: data.fault })
            if (data.booking === 1)
                click(findByName(card(page, 1), "viewPrivateContentButton"))
            else
                page.showPrivateContent(data.booking)
            const dialog = errorDialog()
            tryVerify(() => !page.loadingDialog.visible)
            compare(dialog.title, "Server Error")
            compare(dialog.message, data.message)
            compare(Navigator.depth, depth)
            // The dialog has the keyboard: Escape closes it.
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible)
            compare(page.viewState.status, BookingsViewState.Loaded)
            compare(findByName(page, "bookingsList").count, 6)
        }

        // The tour card's title and booking number follow the picture, 12 after it, or start 12
        // inside the card's padding when the tour has no picture.
        function test_theTourCardKeepsItsInsetWithoutAPicture_data() {
            return [{ tag: "with a picture", picture: "/media/tours/19.png", textsAt: 16 + 60 + 12 },
                    { tag: "without a picture", picture: null, textsAt: 16 + 12 }]
        }
        function test_theTourCardKeepsItsInsetWithoutAPicture(data) {
            const tour = { id: 19, title: "Dolomites Crossing" }
            if (data.picture)
                tour.featured_image = data.picture
            testSupport.addFault({ method: "GET", path: "/bookings/1/private-content", times: 1,
                                   action: { type: "status", status: 200, body: { success: true, data: {
                                       booking_number: "QF-2026-000001", tour: tour,
                                       private_content: { title: "Rider pack", links: [], files: [] } } } } })
            const page = openBookings()
            click(findByName(card(page, 1), "viewPrivateContentButton"))
            tryVerify(() => currentPageName() === "privateTourContentPage", 10000)
            const privatePage = currentPage()
            tryVerify(() => privatePage.StackView.status === StackView.Active)
            const tourCard = findByName(privatePage, "privateTourCard")
            compare(findByName(privatePage, "privateTourImage").visible, data.picture !== null)
            for (const name of ["privateTourTitle", "privateBookingNumber"])
                fuzzyCompare(findByName(privatePage, name).mapToItem(tourCard, 0, 0).x, data.textsAt, 0.5)
            click(findByName(privatePage, "backButton"))
            tryVerify(() => currentPage() === page, 5000)
        }

        // Any id opens its content, past 32 bits and 0 or below too: the request goes out with that
        // id and the page shows what the server answers.
        function test_anyIdOpensItsPrivateContent_data() {
            return [
                { tag: "past 32 bits, released", id: 2147483653, released: true },
                { tag: "past 32 bits, by keyboard", id: 4294967301, released: true, keyboard: true },
                { tag: "zero, unknown to the server", id: 0, released: false },
                { tag: "negative, unknown to the server", id: -1, released: false },
            ]
        }

        function test_anyIdOpensItsPrivateContent(data) {
            const booking = { id: data.id, booking_reference: "QF-X", status: "confirmed", has_private_access: true,
                              tour: { id: 4294967301, title: "Far Away" } }
            testSupport.addFault({ method: "GET", path: "/bookings", times: 1,
                                   action: { type: "status", status: 200, body: { success: true, data: { bookings: [booking] } } } })
            const path = "/bookings/" + data.id + "/private-content"
            if (data.released)
                testSupport.addFault({ method: "GET", path: path, times: 1,
                                       action: { type: "status", status: 200, body: { success: true, data: {
                                           booking_number: "QF-X", tour: { id: 4294967301, title: "Far Away" },
                                           private_content: { title: "Rider pack" } } } } })
            const page = openBookings()
            const list = findByName(page, "bookingsList")
            compare(list.count, 1)
            const shown = card(page, data.id)
            verify(shown, "card of " + data.id)
            if (data.keyboard) {
                list.forceActiveFocus()
                list.currentIndex = 0
                keyClick(Qt.Key_Return)
            } else {
                click(findByName(shown, "viewPrivateContentButton"))
            }
            tryVerify(() => testSupport.requests("GET", path).length === 1, 10000, path)
            if (data.released) {
                tryVerify(() => currentPageName() === "privateTourContentPage", 10000)
                compare(findByName(currentPage(), "privateTitleText").text, "Rider pack")
            } else {
                const dialog = errorDialog()
                compare(dialog.title, "Server Error")
                compare(dialog.message, "The requested resource was not found.")
            }
        }

        function test_contentWithNothingReleasedShowsNoPrivateContent() {
            testSupport.addFault({ method: "GET", path: "/bookings/1/private-content", times: 1,
                                   action: { type: "status", status: 200, body: { success: true, data: {
                                       booking_number: "QF-2026-000001", tour: { id: 19, title: "Dolomites Crossing" },
                                       private_content: { title: "", description: "", links: [], files: [] } } } } })
            const page = openBookings()
            click(findByName(card(page, 1), "viewPrivateContentButton"))
            tryVerify(() => currentPageName() === "privateTourContentPage" || AppErrorDialog.current !== null, 10000)
            verify(AppErrorDialog.current === null, AppErrorDialog.current ? AppErrorDialog.current.message : "")
            const privatePage = currentPage()
            tryVerify(() => privatePage.StackView.status === StackView.Active)
            verify(findByName(privatePage, "noPrivateContent").visible)
            verify(!findByName(privatePage, "privateContentScroll").visible)
            // A quick load leaves no loading dialog over the page, and the back button works.
            tryVerify(() => !page.loadingDialog.visible)
            click(findByName(privatePage, "backButton"))
            tryVerify(() => currentPage() === page, 5000)
        }
    }
}
