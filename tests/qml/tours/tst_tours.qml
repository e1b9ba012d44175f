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
        Main {
            anchors.fill: parent
            home: Navigator.page("ToursPage")
        }
    }

    Component {
        id: mainShellComponent
        Main {
            anchors.fill: parent
            home: Navigator.page("MainPage")
        }
    }

    TestCase {
        id: testCase
        name: "Tours"
        when: windowShown

        property var shell
        property var page
        property var tab
        property var grid

        function init() {
            host.width = 430
            host.height = 880
            Localization.setLanguage("en")
            testSupport.reset()
            shell = createTemporaryObject(shellComponent, host)
            verify(shell)
            tryVerify(() => stack().currentItem && stack().currentItem.objectName === "toursPage")
            page = stack().currentItem
            // The page slides in; clicks reach it once it is in place.
            tryVerify(() => !stack().busy, 5000)
            tab = page.viewState
            grid = findByName(page, "toursGrid")
            tryCompare(tab, "status", ToursViewState.Loaded, 10000)
            compare(tab.tours.tourCount, 15)
        }

        // A sheet still open is closed before its page goes (a popup destroyed on its way out
        // would leave its dimmer over the next test).
        function cleanup() {
            if (page && page.filterSheet.visible) {
                page.filterSheet.close()
                tryVerify(() => !page.filterSheet.visible, 5000)
            }
        }

        // ---- helpers ---------------------------------------------------------------------------

        function stack() {
            return findByName(shell, "screenStack")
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

        // The query of each list request so far, oldest first.
        function tourQueries() {
            return testSupport.requests("GET", "/tours").map(r => r.query)
        }

        function waitForRequests(count) {
            tryVerify(() => tourQueries().length === count, 10000, "list requests: " + JSON.stringify(tourQueries()))
            return tourQueries()
        }

        function settled() {
            tryVerify(() => tab.status !== ToursViewState.Loading && !tab.loadingMore, 10000)
        }

        function clickItem(item) {
            verify(item, "item to click")
            verify(item.visible, item.objectName + " visible")
            mouseClick(item)
        }

        function openSheet() {
            clickItem(findByName(page, "filterButton"))
            tryVerify(() => page.filterSheet.opened, 5000)
            return page.filterSheet
        }

        function sheetItem(sheet, name) {
            const item = findByName(sheet.contentItem, name)
            verify(item, name)
            return item
        }

        function applyInSheet(difficulty, sortBy) {
            const sheet = openSheet()
            if (difficulty)
                clickItem(sheetItem(sheet, "difficultyOption_" + difficulty))
            if (sortBy)
                clickItem(sheetItem(sheet, "sortOption_" + sortBy))
            clickItem(sheetItem(sheet, "applyFiltersButton"))
            tryVerify(() => !page.filterSheet.visible, 5000)
        }

        // Scrolls to a share of the extent (whole pixels: the grid is pixel-aligned), rounded up
        // or down.
        function scrollTo(share, down) {
            const offset = share * grid.scrollExtent
            grid.contentY = grid.originY + (down ? Math.floor(offset) : Math.ceil(offset))
        }

        // The card a cell shows (the page lends one to each tour cell).
        function cardAt(index) {
            const cell = grid.itemAtIndex(index)
            return cell ? cell.card : null
        }

        // ---- search ----------------------------------------------------------------------------

        function test_everyKeystrokeAndTheClearButtonLoadPageOne() {
            const field = findByName(page, "searchField")
            mouseClick(field)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_L)
            keyClick(Qt.Key_P)
            compare(field.text, "alp")
            clickItem(findByName(page, "clearSearchButton"))
            compare(field.text, "")
            verify(!findByName(page, "clearSearchButton")) // shown only while there is text

            const queries = waitForRequests(5)
            const searches = queries.slice(1).map(q => q.search === undefined ? "(none)" : q.search).sort()
            compare(searches, ["(none)", "a", "al", "alp"])
            for (const query of queries.slice(1)) {
                compare(query.page, "1")
                compare(query.per_page, "15")
            }
            settled()
            compare(tab.tours.tourCount, 15)
        }

        // The search bar is a white box with a search icon and a hint, not a field with a
        // floating label: the hint stays with the focus and goes while there is text.
        function test_theSearchHintGoesWhileThereIsText() {
            const bar = findByName(page, "searchBar")
            verify(bar)
            verify(Qt.colorEqual(findByName(bar, "searchBox").color, "white"))
            verify(findByName(bar, "searchIcon").visible)
            verify(!findByName(bar, "fieldLabel"))
            const field = findByName(bar, "searchField")
            const hint = findByName(bar, "searchHint")
            compare(hint.text, "Search tours...")
            verify(hint.visible)
            mouseClick(field)
            verify(field.activeFocus)
            verify(hint.visible)
            keyClick(Qt.Key_B)
            verify(!hint.visible)
            clickItem(findByName(page, "clearSearchButton"))
            verify(hint.visible)
        }

        function test_anAwkwardSearchIsSentAsOneValueAndShownBack() {
            const field = findByName(page, "searchField")
            const text = "a+b & c#d=e%f 🚴 درّاجة"
            mouseClick(field)
            field.insert(0, text) // as a paste: one edit
            const queries = waitForRequests(2)
            compare(queries[1].search, text)
            compare(field.text, text)
            settled()
            compare(tab.status, ToursViewState.Empty)
        }

        // ---- filters and chips ----------------------------------------------------------------

        function test_chipsAndDotFollowTheFilters() {
            const dot = findByName(page, "filterDot")
            verify(!dot.visible)
            verify(!findByName(page, "activeFilters").visible)
            const field = findByName(page, "searchField")
            mouseClick(field)
            keyClick(Qt.Key_G)
            waitForRequests(2)
            settled()

            applyInSheet("hard", "price-low")
            verify(dot.visible)
            verify(findByName(page, "activeFilters").visible)
            compare(findByName(page, "difficultyFilterChipLabel").text, "hard")
            compare(findByName(page, "sortFilterChipLabel").text, "Price: Low to High")
            let queries = waitForRequests(3)
            compare(queries[2].difficulty, "hard")
            compare(queries[2].sort_by, "price-low")
            compare(queries[2].search, "g")
            compare(queries[2].page, "1")
            settled()

            // Closing the difficulty chip keeps the search and the sort order.
            clickItem(findByName(page, "difficultyFilterChipClose"))
            verify(!findByName(page, "difficultyFilterChip").visible)
            verify(findByName(page, "sortFilterChip").visible)
            verify(dot.visible)
            queries = waitForRequests(4)
            compare(queries[3].difficulty, undefined)
            compare(queries[3].sort_by, "price-low")
            compare(queries[3].search, "g")
            settled()

            clickItem(findByName(page, "sortFilterChipClose"))
            verify(!dot.visible)
            verify(!findByName(page, "activeFilters").visible)
            queries = waitForRequests(5)
            compare(queries[4].sort_by, undefined)
            compare(queries[4].search, "g")
        }

        function test_theSortChipLabelsTheKey() {
            applyInSheet("", "duration-long")
            compare(findByName(page, "sortFilterChipLabel").text, "Duration: Long")
            verify(!findByName(page, "difficultyFilterChip").visible)
        }

        function test_clearFiltersOnlyWithAFilterAndItKeepsTheSearch() {
            const field = findByName(page, "searchField")
            mouseClick(field)
            keyClick("#") // nothing in the catalogue holds it
            waitForRequests(2)
            settled()
            tryCompare(tab, "status", ToursViewState.Empty, 10000)
            verify(findByName(page, "toursEmpty").visible)
            verify(!findByName(page, "clearFiltersButton").visible)

            applyInSheet("easy", "")
            waitForRequests(3)
            tryCompare(tab, "status", ToursViewState.Empty, 10000)
            settled()
            const clear = findByName(page, "clearFiltersButton")
            verify(clear.visible)
            clickItem(clear)
            const queries = waitForRequests(4)
            compare(queries[3].search, "#")
            compare(queries[3].difficulty, undefined)
            compare(queries[3].sort_by, undefined)
            compare(field.text, "#")
            verify(!findByName(page, "filterDot").visible)
        }

        // ---- the grid --------------------------------------------------------------------------

        function test_columnsFollowTheWidth_data() {
            return [
                { tag: "1250", width: 1250, columns: 4, padding: 24 },
                { tag: "1200", width: 1200, columns: 3, padding: 20 },
                { tag: "600", width: 600, columns: 2, padding: 16 },
                { tag: "400", width: 400, columns: 2, padding: 16 },
                { tag: "399", width: 399, columns: 1, padding: 12 },
                // The host window's limits: the narrowest and the widest cells it shows.
                { tag: "620 (widest window)", width: 620, columns: 3, padding: 18 },
                { tag: "430 (first window)", width: 430, columns: 2, padding: 16 },
                { tag: "380 (narrowest window)", width: 380, columns: 1, padding: 12 },
            ]
        }
        function test_columnsFollowTheWidth(data) {
            host.width = data.width
            const area = findByName(page, "toursListArea")
            tryCompare(area, "width", data.width)
            compare(grid.layout.columns, data.columns)
            compare(grid.layout.padding, data.padding)
            grid.forceLayout()
            const first = cardAt(0)
            verify(first)
            // The outer padding and the 14 gap, in logical pixels; the shape of the table's cell.
            const origin = first.mapToItem(area, 0, 0)
            fuzzyCompare(origin.x, data.padding, 1)
            fuzzyCompare(first.width / first.height, grid.layout.aspectRatio, 0.01)
            const lastOfRow = cardAt(data.columns - 1)
            compare(lastOfRow.mapToItem(area, 0, 0).y, origin.y)
            fuzzyCompare(lastOfRow.mapToItem(area, 0, 0).x + lastOfRow.width, data.width - data.padding, 1)
            if (data.columns > 1)
                fuzzyCompare(cardAt(1).mapToItem(area, 0, 0).x - (origin.x + first.width), 14, 1)
            const nextRow = cardAt(data.columns)
            verify(nextRow)
            fuzzyCompare(nextRow.mapToItem(area, 0, 0).y - (origin.y + first.height), 14, 1)
            fuzzyCompare(nextRow.mapToItem(area, 0, 0).x, data.padding, 1)
            // The top padding too, with the grid at its beginning.
            grid.positionViewAtBeginning()
            fuzzyCompare(cardAt(0).mapToItem(area, 0, 0).y, data.padding, 1)
            // Every text stays inside its card: the chips end above the footer, and the footer
            // ends inside the card, whatever the cell's shape (the first row has the fullest cards).
            for (let i = 0; i < data.columns; ++i) {
                const card = cardAt(i)
                const chips = findByName(card, "difficultyChip")
                const chipsBottom = chips.mapToItem(card, 0, chips.height).y
                const footerTop = Math.min(findByName(card, "priceText").mapToItem(card, 0, 0).y,
                                           findByName(card, "ratingRow").mapToItem(card, 0, 0).y)
                verify(chipsBottom < footerTop, "card " + i + ": chips end at " + chipsBottom + ", footer starts at " + footerTop)
                const price = findByName(card, "priceText")
                verify(price.mapToItem(card, 0, price.height).y <= card.height, "card " + i + ": the price ends inside the card")
            }
            // Every title has its two lines, with or without a category or a discount; the picture
            // gives up room for them and is never more than 140 design units high.
            for (let i = 0; i < tab.tours.tourCount; ++i) {
                if (!cardAt(i))
                    grid.positionViewAtIndex(i, GridView.Contain)
                const card = cardAt(i)
                verify(card, "card " + i)
                const title = findByName(card, "tourTitle")
                verify(!title.truncated || title.lineCount === 2,
                       "card " + i + " (" + title.text + "): cut after " + title.lineCount + " line(s)")
                const picture = findByName(card, "tourCardImageArea")
                verify(picture.height <= 140 * DesignScale.sh + 0.5, "card " + i + ": picture " + picture.height)
                // (A card just made is laid out before it is drawn.)
                const chips = findByName(card, "difficultyChip")
                tryVerify(() => title.mapToItem(card, 0, title.height).y <= chips.mapToItem(card, 0, 0).y, 5000,
                          "card " + i + ": the title ends above the chips")
                if (title.text === "Foscagno and Eira Double")
                    verify(!title.truncated, "the whole of " + title.text)
            }
        }

        function test_theNextPageComesAtNinetyPercent() {
            scrollTo(0.899, true)
            wait(100)
            compare(tourQueries().length, 1)
            scrollTo(0.9)
            const queries = waitForRequests(2)
            compare(queries[1].page, "2")
            settled()
            compare(tab.tours.tourCount, 30)
            compare(tab.tours.count, 30)
            // The rows were appended: the view did not jump back to the top.
            verify(grid.contentY > grid.originY)
        }

        function test_noNextPageAfterFourteen() {
            testSupport.serveNextToursPage(14)
            tab.refresh()
            waitForRequests(2)
            settled()
            compare(tab.tours.tourCount, 14)
            grid.forceLayout()
            verify(grid.scrollExtent > 0)
            scrollTo(1)
            wait(300)
            compare(tourQueries().length, 2)
        }

        function test_theLoadingCellFollowsTheLastCard() {
            testSupport.addFault({ method: "GET", path: "/tours", times: 1, action: { type: "delay", ms: 1500 } })
            scrollTo(1)
            tryVerify(() => tab.loadingMore, 5000)
            compare(tab.tours.count, 16)
            grid.positionViewAtEnd()
            tryVerify(() => findByName(grid.itemAtIndex(15), "loadingMoreCell") !== null, 5000)
            settled()
            compare(tab.tours.count, 30)
        }

        function test_wheelAndKeysScrollAndF5Reloads() {
            const before = grid.contentY
            mouseWheel(grid, grid.width / 2, grid.height / 2, 0, -240)
            tryVerify(() => grid.contentY > before, 3000)

            grid.positionViewAtBeginning()
            grid.forceActiveFocus()
            const top = grid.contentY
            keyClick(Qt.Key_PageDown)
            verify(grid.contentY > top)
            keyClick(Qt.Key_Home)
            tryVerify(() => grid.atYBeginning)
            keyClick(Qt.Key_Down)
            verify(grid.currentIndex > 0)

            const count = tourQueries().length
            keyClick(Qt.Key_F5)
            waitForRequests(count + 1)
            compare(tourQueries()[count].page, "1")
        }

        function test_pullingFromTheTopReloads() {
            grid.positionViewAtBeginning()
            const count = tourQueries().length
            mouseDrag(grid, grid.width / 2, 40, 0, 260, Qt.LeftButton, Qt.NoModifier, 20)
            const queries = waitForRequests(count + 1)
            compare(queries[count].page, "1")
            verify(!findByName(page, "pullIndicator").visible)
        }

        // ---- list area states ------------------------------------------------------------------

        function test_anErrorShowsTheMessageAndTryAgainReloadsWithTheLastFilters() {
            applyInSheet("hard", "")
            waitForRequests(2)
            settled()
            testSupport.addFault({ method: "GET", path: "/tours", times: -1, action: { type: "status", status: 500 } })
            tab.refresh()
            tryCompare(tab, "status", ToursViewState.Error, 10000)
            verify(findByName(page, "toursError").visible)
            verify(!grid.visible)
            compare(findByName(page, "toursErrorMessage").text, "Our servers are having trouble. Please try again later.")

            testSupport.clearFaults()
            clickItem(findByName(page, "tryAgainButton"))
            const queries = waitForRequests(4)
            compare(queries[3].page, "1")
            compare(queries[3].difficulty, "hard")
            tryCompare(tab, "status", ToursViewState.Loaded, 10000)
            verify(grid.visible)
        }

        function test_offlineShowsTheDataLayersMessage() {
            testSupport.setOnline(false)
            tab.refresh()
            tryCompare(tab, "status", ToursViewState.Error, 10000)
            compare(findByName(page, "toursErrorMessage").text, "No internet connection")
            compare(tourQueries().length, 1)
        }

        function test_aPageWithOneBrokenTourIsAnError() {
            testSupport.addFault({ method: "GET", path: "/tours", times: 1, action: { type: "status", status: 200,
                body: { success: true, data: { tours: [ { id: 1, title: "Only a title" } ] } } } })
            tab.refresh()
            tryCompare(tab, "status", ToursViewState.Error, 10000)
            compare(findByName(page, "toursErrorMessage").text, "An unexpected error occurred.")
        }

        // ---- cards -----------------------------------------------------------------------------

        // The grid makes a cell for each tour scrolled in; the cards are lent to the cells in view
        // and taken back, so that scrolling through many tours makes few cards, each showing the
        // tour of the cell it is in.
        function test_cardsAreLentAgainAsTheGridScrolls() {
            for (let pages = 2; pages <= 3; ++pages) {
                grid.forceLayout()
                scrollTo(1)
                waitForRequests(pages)
                settled()
            }
            compare(tab.tours.tourCount, 40)
            const cards = []
            const model = tab.tours
            for (let offset = 0; ; offset += grid.cellHeight / 2) {
                grid.contentY = grid.originY + Math.min(offset, grid.scrollExtent)
                grid.forceLayout()
                for (let i = 0; i < model.tourCount; ++i) {
                    const cell = grid.itemAtIndex(i)
                    if (!cell || cell.y + cell.height < grid.contentY || cell.y > grid.contentY + grid.height)
                        continue
                    const card = cardAt(i)
                    verify(card, "cell " + i + " has a card")
                    if (cards.indexOf(card) < 0)
                        cards.push(card)
                    compare(findByName(card, "tourTitle").text, model.data(model.index(i, 0), TourListModel.TitleRole))
                    compare(card.objectName, "tourCard_" + model.data(model.index(i, 0), TourListModel.TourIdRole))
                }
                if (offset >= grid.scrollExtent)
                    break
            }
            verify(cards.length <= 30, cards.length + " cards for 40 tours")
            // A card taken back is not found by its old name (the current cell, 0, stays).
            compare(grid.currentIndex, 0)
            const gone = model.data(model.index(4, 0), TourListModel.TourIdRole)
            compare(findByName(page, "tourCard_" + gone), null)
        }

        function test_cardsShowTheirPictures() {
            const card = cardAt(0)
            const picture = findByName(card, "tourCardPicture")
            tryCompare(picture, "status", NetworkImageSource.Ready, 10000)
            compare(findByName(card, "tourTitle").text, tab.tours.data(tab.tours.index(0, 0), TourListModel.TitleRole))
            verify(!findByName(card, "tourImagePlaceholder"))
        }

        function test_aPictureThatCannotBeHadShowsThePlaceholder_data() {
            return [
                { tag: "empty", picture: "", fetched: false, status: NetworkImageSource.None },
                { tag: "relative", picture: "/media/tours/1.png", fetched: false, status: NetworkImageSource.None },
                { tag: "file", picture: "file:///etc/hostname", fetched: false, status: NetworkImageSource.None },
                { tag: "data", picture: "data:image/png;base64,iVBORw0KGgo=", fetched: false, status: NetworkImageSource.None },
                { tag: "not found", picture: "missing-a.png", fetched: true, status: NetworkImageSource.Failed },
                { tag: "not a picture", picture: "page-b.png", fetched: true, status: NetworkImageSource.Failed },
                { tag: "unreachable", picture: "http://127.0.0.1:1/tour.png", fetched: false, status: NetworkImageSource.Failed },
            ]
        }
        function test_aPictureThatCannotBeHadShowsThePlaceholder(data) {
            const address = data.fetched ? testSupport.tourPicture(data.picture) : data.picture
            testSupport.addFault({ method: "GET", path: "/media/tours/missing-a.png", times: -1, action: { type: "status", status: 404 } })
            testSupport.addFault({ method: "GET", path: "/media/tours/page-b.png", times: -1, action: { type: "status", status: 200,
                content_type: "text/html", body: "<html>not a picture</html>" } })
            testSupport.serveNextToursPage(3, address)
            tab.refresh()
            waitForRequests(2)
            settled()
            compare(tab.tours.tourCount, 3)
            const card = cardAt(0)
            tryCompare(findByName(card, "tourCardPicture"), "status", data.status, 10000)
            verify(findByName(card, "tourImagePlaceholder"))
            // A web address is asked for once for the three cards; nothing else is asked for
            // (status None: the loader was never given it).
            let pictures = 0
            for (const name of ["missing-a.png", "page-b.png"])
                pictures += testSupport.requests("GET", "/media/tours/" + name).length
            compare(pictures, data.fetched ? 1 : 0)
        }

        function test_aTapOpensTheTourDetails() {
            const card = cardAt(2)
            const tourId = tab.tours.tourIdAt(2)
            verify(tourId > 0)
            mouseClick(card)
            tryCompare(Navigator, "depth", 2, 5000)
            const top = stack().currentItem
            if (MainTabs.hasPage("TourDetailsPage"))
                compare(top.tourId, tourId)
            Navigator.pop()
            tryCompare(Navigator, "depth", 1, 5000)
            tryCompare(page.StackView, "status", StackView.Active, 5000)
            compare(tab.tours.tourCount, 15) // the list is as it was
        }

        // A tour opened from further down, then a new search: its results show from the first.
        function test_aNewSearchStartsAtTheTop() {
            grid.positionViewAtIndex(9, GridView.Contain)
            tryVerify(() => cardAt(9) && cardAt(9).visible, 5000)
            mouseClick(cardAt(9))
            tryCompare(Navigator, "depth", 2, 5000)
            Navigator.pop()
            tryCompare(Navigator, "depth", 1, 5000)
            tryCompare(page.StackView, "status", StackView.Active, 5000)
            compare(grid.currentIndex, 9)
            verify(grid.contentY > grid.originY)

            const field = findByName(page, "searchField")
            mouseClick(field)
            keyClick(Qt.Key_E)
            waitForRequests(2)
            settled()
            verify(tab.tours.tourCount > 10, "enough results to scroll")
            grid.forceLayout()
            waitForRendering(grid)
            compare(grid.currentIndex, 0)
            compare(grid.contentY, grid.originY)
            const area = findByName(page, "toursListArea")
            fuzzyCompare(cardAt(0).mapToItem(area, 0, 0).y, grid.layout.padding, 1)
        }

        // Any id opens its tour, past 32 bits and 0 or below too: the details request carries that
        // id and the page shows what the server answers (here: it knows none of them).
        function test_anyIdOpensItsTour_data() {
            return [
                { tag: "past 32 bits", row: 0, id: 2147483653 },
                { tag: "zero", row: 1, id: 0 },
                { tag: "negative", row: 2, id: -1 },
                { tag: "zero, by keyboard", row: 1, id: 0, keyboard: true },
            ]
        }
        function test_anyIdOpensItsTour(data) {
            const tour = (id) => ({ id: id, title: "Tour " + id, slug: "tour" + id, price: 100, duration_days: 1,
                                    difficulty_level: "easy", tour_type: "road", max_participants: 8,
                                    is_featured: false, total_bookings: 0 })
            testSupport.addFault({ method: "GET", path: "/tours", times: 1, action: { type: "status", status: 200,
                body: { success: true, data: { tours: [tour(2147483653), tour(0), tour(-1)] } } } })
            tab.refresh()
            tryVerify(() => tab.status === ToursViewState.Loaded && tab.tours.tourCount === 3, 10000)
            compare(tab.tours.tourIdAt(data.row), String(data.id))
            if (data.keyboard) {
                grid.forceActiveFocus()
                grid.currentIndex = data.row
                keyClick(Qt.Key_Return)
            } else {
                tryVerify(() => cardAt(data.row) !== null)
                clickItem(cardAt(data.row))
            }
            tryCompare(Navigator, "depth", 2, 5000)
            compare(stack().currentItem.tourId, String(data.id))
            tryVerify(() => testSupport.requests("GET", "/tours/" + data.id).length === 1, 10000, "/tours/" + data.id)
            tryVerify(() => findByName(stack().currentItem, "detailsError") !== null
                      && findByName(stack().currentItem, "detailsError").visible, 10000)
            Navigator.pop()
            tryCompare(Navigator, "depth", 1, 5000)
        }

        // Ids past 2^53, which a JavaScript number cannot tell apart: 2^53 and 2^53 + 1 side by
        // side, both known to the server. Each card carries its own id in its name, and a click,
        // or the keyboard (Tab into the grid, an arrow, Return or Space), opens that tour: its own
        // request, its own title.
        function test_idsPast53BitsOpenTheirOwnTour_data() {
            return [
                { tag: "2^53 + 1, click", row: 1 },
                { tag: "2^53, click", row: 0 },
                { tag: "2^53 + 1, Return", row: 1, key: Qt.Key_Return },
                { tag: "2^53 + 1, Space", row: 1, key: Qt.Key_Space },
                { tag: "2^53, Return", row: 0, key: Qt.Key_Return },
            ]
        }
        function test_idsPast53BitsOpenTheirOwnTour(data) {
            const ids = ["9007199254740992", "9007199254740993"]
            verify(testSupport.renumber("tours", "1", ids[0]))
            verify(testSupport.renumber("tours", "2", ids[1]))
            tab.refresh()
            waitForRequests(2)
            settled()
            const titles = [0, 1].map(row => tab.tours.data(tab.tours.index(row, 0), TourListModel.TitleRole))
            verify(titles[0] !== titles[1], "two tours")
            compare([tab.tours.tourIdAt(0), tab.tours.tourIdAt(1)], ids)
            const cards = ids.map(id => findByName(grid, "tourCard_" + id))
            verify(cards[0] && cards[1], "a card named by each id")
            compare(findByName(cards[0], "tourTitle").text, titles[0])
            compare(findByName(cards[1], "tourTitle").text, titles[1])

            if (data.key) {
                const field = findByName(page, "searchField")
                mouseClick(field)
                keyClick(Qt.Key_Tab)
                tryVerify(() => grid.activeFocus)
                compare(grid.currentIndex, 0)
                if (data.row === 1)
                    keyClick(Qt.Key_Right)
                compare(grid.currentIndex, data.row)
                keyClick(data.key)
            } else {
                clickItem(cards[data.row])
            }
            tryCompare(Navigator, "depth", 2, 5000)
            const details = stack().currentItem
            compare(details.tourId, ids[data.row])
            tryVerify(() => findByName(details, "detailsTitle") !== null, 10000)
            compare(findByName(details, "detailsTitle").text, titles[data.row])
            compare(testSupport.requests("GET", "/tours/" + ids[data.row]).length, 1)
            compare(testSupport.requests("GET", "/tours/" + ids[1 - data.row]).length, 0)
            Navigator.pop()
            tryCompare(Navigator, "depth", 1, 5000)
        }

        function test_enterOnTheCurrentCardOpensIt_data() {
            return [{ tag: "Return", key: Qt.Key_Return }, { tag: "Space", key: Qt.Key_Space }]
        }
        function test_enterOnTheCurrentCardOpensIt(data) {
            grid.forceActiveFocus()
            grid.currentIndex = 1
            const tourId = tab.tours.tourIdAt(1)
            keyClick(data.key)
            tryCompare(Navigator, "depth", 2, 5000)
            if (MainTabs.hasPage("TourDetailsPage"))
                compare(stack().currentItem.tourId, tourId)
            Navigator.pop()
            tryCompare(Navigator, "depth", 1, 5000)
        }

        // On the main page, as the app shows the tab: a tap on a card that shows whole opens the
        // tour without moving the grid, and the grid keeps its place and size under the details
        // page (the bottom bar hides with the main page) and after it.
        function test_aTapKeepsTheGridWhereItWas_data() {
            return [{ tag: "at the end", share: 1 }, { tag: "half way", share: 0.5 }, { tag: "at the top", share: 0 },
                    { tag: "wheel", notches: 3 }, { tag: "wheel to the end", notches: 30 }]
        }
        function test_aTapKeepsTheGridWhereItWas(data) {
            testSupport.signIn("demo@quillfen.test")
            shell.destroy()
            shell = createTemporaryObject(mainShellComponent, host)
            verify(shell)
            tryVerify(() => stack().currentItem && stack().currentItem.objectName === "mainPage")
            tryVerify(() => !stack().busy, 5000)
            const main = stack().currentItem
            page = findByName(main, "toursPage")
            verify(page)
            tab = page.viewState
            grid = findByName(page, "toursGrid")
            tryCompare(tab, "status", ToursViewState.Loaded, 10000)
            settled()
            if (data.notches) {
                for (let i = 0; i < data.notches; ++i)
                    mouseWheel(grid, grid.width / 2, grid.height / 2, 0, -120)
                tryVerify(() => grid.contentY > grid.originY && !grid.moving, 5000)
                settled()
            } else {
                scrollTo(data.share, true)
            }
            const y = grid.contentY
            const height = grid.height
            // The tab ends where the bottom bar starts.
            const bar = findByName(main, "bottomBar")
            compare(Math.round(page.mapToItem(main, 0, page.height).y), Math.round(bar.mapToItem(main, 0, 0).y))
            // The last card that shows whole.
            let index = -1
            for (let i = 0; i < grid.count; ++i) {
                const card = cardAt(i)
                if (!card || !card.visible)
                    continue
                const top = card.mapToItem(grid, 0, 0).y
                if (top >= 0 && top + card.height <= grid.height)
                    index = i
            }
            verify(index >= 0, "a card shows whole")
            mouseClick(cardAt(index))
            tryCompare(Navigator, "depth", 2, 5000)
            tryVerify(() => !stack().busy, 5000)
            verify(!main.visible)
            compare(grid.height, height)
            compare(grid.contentY, y)
            Navigator.pop()
            tryCompare(main.StackView, "status", StackView.Active, 5000)
            compare(grid.height, height)
            compare(grid.contentY, y)
            compare(grid.currentIndex, index)
        }

        // ---- the filter sheet ------------------------------------------------------------------

        function test_theSheetStartsFromTheChoiceAndTogglesDifficulty() {
            applyInSheet("hard", "price-low")
            waitForRequests(2)
            settled()
            const sheet = openSheet()
            const hard = sheetItem(sheet, "difficultyOption_hard")
            const easy = sheetItem(sheet, "difficultyOption_easy")
            const priceLow = sheetItem(sheet, "sortOption_price-low")
            verify(hard.selected)
            verify(priceLow.selected)

            clickItem(hard)
            verify(!hard.selected)
            compare(sheet.selection.difficulty, "")
            clickItem(easy)
            clickItem(hard)
            verify(hard.selected)
            verify(!easy.selected)
            compare(sheet.selection.difficulty, "hard")
            clickItem(priceLow)
            verify(priceLow.selected)
            compare(sheet.selection.sortBy, "price-low")
        }

        function test_closingWithoutApplyingChangesNothing_data() {
            return [ { tag: "Escape", how: "escape" }, { tag: "click outside", how: "outside" },
                     { tag: "drag down", how: "drag" } ]
        }
        function test_closingWithoutApplyingChangesNothing(data) {
            applyInSheet("hard", "price-low")
            waitForRequests(2)
            settled()
            const sheet = openSheet()
            clickItem(sheetItem(sheet, "clearAllButton"))
            compare(sheet.selection.difficulty, "")
            compare(sheet.selection.sortBy, "")
            verify(sheet.opened)
            if (data.how === "escape")
                keyClick(Qt.Key_Escape)
            else if (data.how === "outside")
                mouseClick(host, host.width / 2, 20)
            else
                mouseDrag(sheetItem(sheet, "dragHandle"), 20, 2, 0, sheet.height * 0.8, Qt.LeftButton, Qt.NoModifier, 30)
            tryVerify(() => !page.filterSheet.visible, 5000)
            wait(100)
            compare(tourQueries().length, 2)
            compare(tab.selectedDifficulty, "hard")
            compare(tab.selectedSortBy, "price-low")
            verify(findByName(page, "filterDot").visible)

            // Opened again, it starts from the list's choice.
            const again = openSheet()
            compare(again.selection.difficulty, "hard")
            compare(again.selection.sortBy, "price-low")
        }

        function test_applyingClearedChoicesReloadsWithTheSearchOnly() {
            const field = findByName(page, "searchField")
            mouseClick(field)
            keyClick(Qt.Key_S)
            waitForRequests(2)
            applyInSheet("extreme", "featured")
            waitForRequests(3)
            settled()
            const sheet = openSheet()
            clickItem(sheetItem(sheet, "clearAllButton"))
            clickItem(sheetItem(sheet, "applyFiltersButton"))
            tryVerify(() => !page.filterSheet.visible, 5000)
            const queries = waitForRequests(4)
            compare(queries[3].search, "s")
            compare(queries[3].difficulty, undefined)
            compare(queries[3].sort_by, undefined)
            verify(!findByName(page, "filterDot").visible)
            verify(!findByName(page, "activeFilters").visible)
        }

        function test_applyingAnUnchangedChoiceStillReloads() {
            const sheet = openSheet()
            clickItem(sheetItem(sheet, "applyFiltersButton"))
            tryVerify(() => !page.filterSheet.visible, 5000)
            const queries = waitForRequests(2)
            compare(queries[1].page, "1")
        }

        function test_theSheetTakesAtMostEightyFivePercent_data() {
            return [ { tag: "800 high", height: 800 }, { tag: "500 high", height: 500 } ]
        }
        function test_theSheetTakesAtMostEightyFivePercent(data) {
            host.height = data.height
            const sheet = openSheet()
            verify(sheet.height <= data.height * 0.85 + 0.5, "sheet height " + sheet.height)
            const body = sheetItem(sheet, "tourFilterBody")
            if (data.height === 500) {
                verify(body.contentHeight > body.height, "the body scrolls")
                body.contentY = body.contentHeight - body.height
                verify(sheetItem(sheet, "sortOption_difficulty").visible)
            }
            verify(sheetItem(sheet, "applyFiltersButton").visible)
        }

        function test_theSheetWorksFromTheKeyboard() {
            const button = findByName(page, "filterButton")
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => page.filterSheet.opened, 5000)
            const hard = sheetItem(page.filterSheet, "difficultyOption_hard")
            hard.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            verify(hard.selected)
            const featured = sheetItem(page.filterSheet, "sortOption_featured")
            featured.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            verify(featured.selected)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page.filterSheet.visible, 5000)
            compare(tab.selectedDifficulty, "")
        }

        function test_theSheetIsMirroredInArabic() {
            Localization.setLanguage("ar")
            const sheet = openSheet()
            verify(sheet.contentItem.LayoutMirroring.enabled)
        }
    }
}
