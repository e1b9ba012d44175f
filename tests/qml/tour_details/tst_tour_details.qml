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
        id: test
        name: "TourDetails"
        when: windowShown

        property var shell
        property var list

        // A tour with every optional part, so that all twelve sections show.
        function richTour() {
            const media = testSupport.baseUrl() + "/media/tours/"
            return {
                id: 501, title: "Everything Tour", slug: "everything", short_description: "A teaser.",
                price: 80, original_price: 100, duration_days: 3, duration_hours: null,
                difficulty_level: "Challenging", tour_type: "multi-day", max_participants: 8, min_age: 16,
                distance_km: 142.6, elevation_gain: 3200, is_featured: true,
                featured_image: media + "5.png", average_rating: 4.5, total_bookings: 3,
                category: { id: 1, name: "Road Cycling", slug: "road" },
                description: "Three days over the passes.", highlights: "Three passes in three days.",
                whats_included: [{ item: "Guide" }, "", "Van"], whats_not_included: ["Flights"],
                starting_location: "Bormio", ending_location: "Livigno",
                itinerary_items: [{ title: "Day one", description: "Climb.", distance: 42.5, highlights: ["a", "b"] },
                                  { day_number: 7, title: 12, distance: "42" }, "Rest day"],
                what_to_bring: ["Water bottle", { category: "Cycling Equipment", items: ["Gloves", { item: "Pump" }], color: "red" }],
                requirements: [{ item: "Fit", color: "green" }, { category: "Extras", items: "Form" }],
                equipment_items: [{ item: "Helmet", category: "Safety Equipment" }, 42],
                accommodation_types: [{ type: "Hill lodge", icon: "building", color: "orange", description: "Cosy." }, "Guesthouse"],
                trip_logistics: [{ title: "Meet", content: "08:30." }, { item: "Photo ID" }, { title: "X" }],
                pricing_tiers: [{ min_persons: 1, max_persons: 3, price_per_person: 80, discount_percentage: 0 },
                                { min_persons: 10, max_persons: null, price_per_person: "80.50", discount_percentage: 12.5 }],
                gallery_images: [media + "5-2.png", media + "5-3.png"],
                reviews: [{ id: 1, customer_name: "giulia", rating: 4, comment: "Good.", review_date: "2025-01-10" },
                          { id: 2, customer_name: "Marco", rating: 7, comment: "Great." }]
            }
        }

        // A tour with nothing optional at all.
        function bareTour() {
            return {
                id: 502, title: "Bare Tour", slug: "bare", price: 99, duration_days: 1, difficulty_level: "easy",
                tour_type: "day", max_participants: 0, is_featured: false, total_bookings: 0, description: "Just a ride."
            }
        }

        // The stand-in answers the tour's details with this record.
        function serve(tour) {
            verify(testSupport.addFault({ method: "GET", path: "/tours/" + tour.id, times: -1,
                                          action: { type: "status", status: 200, body: { success: true, data: tour } } }))
        }

        function delay(path, ms) {
            verify(testSupport.addFault({ method: "GET", path: path, times: -1, action: { type: "delay", ms: ms } }))
        }

        function requestCount(path) {
            return testSupport.requests("GET", path).length
        }

        function init() {
            failOnWarning(/.?/)
            host.width = 430
            host.height = 880
            Localization.setLanguage("en")
            testSupport.reset()
            shell = createTemporaryObject(shellComponent, host)
            verify(shell)
            list = Navigator.push(Qt.resolvedUrl("ListStandIn.qml"), {})
            verify(list)
            tryVerify(() => list.StackView.status === StackView.Active)
        }

        // The details pages leave the stack (and so go, with their pictures) before the shell does.
        function cleanup() {
            Navigator.clearAndPush(Qt.resolvedUrl("ListStandIn.qml"), {})
        }

        // The first item of that name in the tree under `item` (depth first, children only).
        function findByName(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const children = item.children || []
            for (let i = 0; i < children.length; ++i) {
                const found = findByName(children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function findAll(item, predicate, out) {
            out = out || []
            if (!item)
                return out
            if (predicate(item))
                out.push(item)
            const children = item.children || []
            for (let i = 0; i < children.length; ++i)
                findAll(children[i], predicate, out)
            return out
        }

        // The page takes the id as its decimal text, as the tours list hands it over.
        function openTour(id) {
            const page = Navigator.push(Navigator.page("TourDetailsPage"), { tourId: String(id) })
            verify(page)
            compare(page.objectName, "tourDetailsPage")
            tryVerify(() => page.StackView.status === StackView.Active)
            return page
        }

        function loaded(page) {
            tryVerify(() => findByName(page, "detailsBody") && findByName(page, "detailsBody").status === Loader.Ready, 10000)
            return findByName(page, "detailsBody").item
        }

        // The keys of the sections in the order they stand on the page.
        function sectionKeys(page) {
            const column = findByName(page, "detailsHeader").parent
            const keys = []
            for (let i = 0; i < column.children.length; ++i) {
                const name = column.children[i].objectName
                if (name.startsWith("section_"))
                    keys.push(name.substring(8))
            }
            return keys
        }

        function texts(root, name) {
            return findAll(root, (item) => item.objectName === name && item.visible).map((item) => item.text)
        }

        function back(page) {
            page.goBack()
            tryVerify(() => list.StackView.status === StackView.Active)
        }

        // ---- Sections ---------------------------------------------------------------

        function test_richTourShowsEverySectionInOrder() {
            serve(richTour())
            const page = openTour(501)
            loaded(page)
            compare(sectionKeys(page), ["overview", "highlights", "itinerary", "included", "accommodation",
                                        "whatToBring", "requirements", "equipment", "logistics", "pricing",
                                        "locations", "reviews"])
            // Every section shows its content, not an empty frame.
            const titles = texts(findByName(page, "detailsScroller"), "sectionTitle")
            compare(titles, ["Overview", "Tour Highlights", "Daily Itinerary", "Accommodation Options",
                             "What to Bring", "Requirements", "Equipment Provided", "Important Information",
                             "Group Discount Pricing", "Tour Locations", "Customer Reviews"])
            compare(findByName(page, "detailsTitle").text, "Everything Tour")
            compare(findByName(page, "headerPrice").text, "$80")
            compare(findByName(page, "headerFullPrice").text, "$100")
            compare(findByName(page, "saveBadgeText").text, "Save 20% - Limited Time Offer!")
            compare(texts(page, "chipText"), ["3 days", "Challenging", "143 km", "Max 8", "Age 16+"])
            const itinerary = findByName(page, "section_itinerary")
            compare(texts(itinerary, "dayNumber"), ["1", "7", "3"])
            compare(texts(itinerary, "dayTitle"), ["Day one", "12", "Rest day"])
            compare(texts(itinerary, "distanceText"), ["42.5 km", "42 km"])
            compare(texts(itinerary, "dayHighlights"), ["[a, b]"])
            compare(texts(findByName(page, "section_included"), "includedLine"), ["Guide", "Van", "Flights"])
            compare(texts(findByName(page, "section_whatToBring"), "groupLine"), ["Gloves", "Pump"])
            compare(texts(findByName(page, "section_requirements"), "groupLine"), ["Form"])
            compare(texts(findByName(page, "section_equipment"), "lineText"), ["Helmet", "42"])
            compare(texts(findByName(page, "section_logistics"), "bulletText"), ["Photo ID", "{title: X}"])
            const pricing = findByName(page, "section_pricing")
            compare(texts(pricing, "cellGroup"), ["Group Size", "1-3 persons", "10+ persons"])
            compare(texts(pricing, "cellPrice"), ["Per Person", "$80", "$81"])
            compare(texts(pricing, "cellSavings"), ["Savings", "-", "Save 13%"])
            compare(texts(page, "locationLabel"), ["Starting Point", "Ending Point"])
            compare(texts(page, "avatarLetter"), ["G", "M"])
            compare(texts(page, "reviewDate"), ["2025-01-10"])
            const stars = findAll(findByName(page, "review0"), (item) => item.objectName.startsWith("star") && item.filled !== undefined)
            compare(stars.map((star) => star.filled), [true, true, true, true, false])
            compare(findByName(page, "imageCounterText").text, "1/3")
        }

        function test_tourWithNothingOptional() {
            serve(bareTour())
            const page = openTour(502)
            loaded(page)
            compare(sectionKeys(page), ["overview", "pricing"])
            verify(!findByName(page, "shortDescriptionBox").visible)
            verify(!findByName(page, "saveBadge").visible)
            verify(!findByName(page, "headerFullPrice").visible)
            compare(texts(page, "chipText"), ["1 days", "easy"])
            // No images: the grey block, no carousel and no counter.
            verify(findByName(page, "noImageBlock").visible)
            verify(!findByName(page, "carousel").visible)
            verify(!findByName(page, "imageCounter").visible)
            compare(findByName(page, "galleryBar").height, 300 * DesignScale.sh)
            // The default table from the price.
            const pricing = findByName(page, "section_pricing")
            compare(texts(pricing, "cellPrice"), ["Per Person", "$99", "$94", "$89", "$84"])
            compare(findByName(pricing, "priceRow3").highlighted, true)
            compare(findByName(pricing, "priceRow0").highlighted, false)
        }

        // At the narrowest window a discounted price still shows whole beside the button.
        function test_narrowWindowKeepsThePrice() {
            host.width = 380
            host.height = 640
            serve(richTour())
            const page = openTour(501)
            loaded(page)
            const price = findByName(page, "barPrice")
            tryVerify(() => price.width > 0)
            verify(!price.truncated, "the price is not cut")
            verify(findByName(page, "barFullPrice").visible)
            const button = findByName(page, "bookNowButton")
            verify(button.width >= button.implicitWidth, "the button keeps its whole label")
        }

        // A four-figure full price beside a three-figure price, from the narrowest window to a wide
        // one, in both writing directions: the prices show whole, the button takes what is left.
        function test_theBookingBarShowsTheWholePrice_data() {
            const rows = []
            for (const language of ["en", "ar"])
                for (const width of [380, 430, 480, 560, 800])
                    rows.push({ tag: width + " " + language, width: width, language: language })
            return rows
        }
        function test_theBookingBarShowsTheWholePrice(data) {
            host.width = data.width
            // Text and lengths grow with the window, as in the program.
            testSupport.scaleForWindow(data.width, host.height)
            Localization.setLanguage(data.language)
            const page = openTour(15) // Three Passes Sportive: $890, was $1068
            loaded(page)
            const bar = findByName(page, "bookingBar")
            const price = findByName(page, "barPrice")
            const fullPrice = findByName(page, "barFullPrice")
            const button = findByName(page, "bookNowButton")
            tryVerify(() => bar.width === data.width && price.width > 0)
            compare(price.text, "$890")
            compare(fullPrice.text, "$1068")
            verify(!price.truncated, "the price is not cut")
            verify(price.width >= price.implicitWidth - 0.5, "the price has its width: " + price.width + " of " + price.implicitWidth)
            verify(fullPrice.visible && fullPrice.width >= fullPrice.implicitWidth - 0.5, "the full price shows whole")
            // Nothing of the price lies under the button, nor outside the bar.
            const priceLeft = price.mapToItem(bar, 0, 0).x
            const buttonLeft = button.mapToItem(bar, 0, 0).x
            const fullLeft = fullPrice.mapToItem(bar, 0, 0).x
            verify(priceLeft >= 0 && fullLeft >= 0 && priceLeft + price.width <= bar.width
                   && fullLeft + fullPrice.width <= bar.width, "the prices lie inside the bar")
            const overlaps = (a, aw, b, bw) => a < b + bw && b < a + aw
            verify(!overlaps(priceLeft, price.width, buttonLeft, button.width), "the button leaves the price alone")
            verify(!overlaps(fullLeft, fullPrice.width, buttonLeft, button.width), "the button leaves the full price alone")
            verify(button.width > 0)
            // Back to English while the page still shows its tour (not while it is being removed).
            Localization.setLanguage("en")
        }

        // In Arabic every part starts on the right: titles, lines with their icons, the badge.
        function test_arabicMirrorsThePage() {
            Localization.setLanguage("ar")
            serve(richTour())
            const page = openTour(501)
            loaded(page)
            const titles = findAll(findByName(page, "detailsScroller"), (item) => item.objectName === "sectionTitle")
            verify(titles.length > 0)
            for (const title of titles)
                compare(title.effectiveHorizontalAlignment, Text.AlignRight)
            for (const line of findAll(findByName(page, "section_included"), (item) => item.objectName === "includedLine")) {
                const icon = line.parent.children[0]
                verify(icon.mapToItem(page, 0, 0).x > line.mapToItem(page, 0, 0).x, "the icon stands right of its line")
                verify(line.mapToItem(page, 0, 0).x >= 0)
            }
            const badge = findByName(page, "saveBadge")
            const header = findByName(page, "detailsHeader")
            verify(badge.mapToItem(header, 0, 0).x + badge.width > header.width / 2, "the badge starts on the right")
            const back = findByName(page, "floatingBackButton")
            verify(back.mapToItem(page, 0, 0).x > page.width / 2, "the back button floats at the top right")
        }

        // ---- Gallery ------------------------------------------------------------------

        function test_counterMovesAfterAnAutomaticAdvance() {
            const page = openTour(15) // four images
            loaded(page)
            const counter = findByName(page, "imageCounterText")
            compare(counter.text, "1/4")
            tryVerify(() => counter.text === "2/4", 10000, "the carousel turns by itself")
        }

        function test_carouselWrapsBothWays() {
            const page = openTour(15)
            loaded(page)
            const carousel = findByName(page, "carousel")
            const counter = findByName(page, "imageCounterText")
            for (const expected of ["2/4", "3/4", "4/4", "1/4"]) {
                carousel.advance()
                tryVerify(() => counter.text === expected, 5000)
            }
            // A drag towards the end of the reading direction goes back past the first image.
            const view = findByName(carousel, "carouselView")
            mouseDrag(view, view.width * 0.2, view.height / 2, view.width * 0.6, 0, Qt.LeftButton, Qt.NoModifier, 20)
            tryVerify(() => counter.text === "4/4", 5000)
        }

        function test_carouselHoldsWhileHeldOrCovered() {
            const page = openTour(15)
            loaded(page)
            const carousel = findByName(page, "carousel")
            const view = findByName(page, "carouselView")
            tryVerify(() => carousel.turning)
            mousePress(view, view.width / 2, view.height / 2)
            verify(!carousel.turning, "no tick while a pointer is down")
            mouseRelease(view, view.width / 2, view.height / 2)
            tryVerify(() => carousel.turning)
            const cover = Navigator.push(Qt.resolvedUrl("ListStandIn.qml"), {})
            tryVerify(() => cover.StackView.status === StackView.Active)
            verify(!carousel.turning, "no tick while another page covers the details")
            Navigator.pop()
            tryVerify(() => page.StackView.status === StackView.Active)
            verify(carousel.turning)
        }

        function test_oneImageCountsOneOfOne() {
            const page = openTour(2) // a featured image and no gallery
            loaded(page)
            const counter = findByName(page, "imageCounterText")
            compare(counter.text, "1/1")
            verify(findByName(page, "carousel").turning)
            const view = findByName(page, "carouselView")
            const start = view.currentIndex
            findByName(page, "carousel").advance()
            // The slide ends on a further copy of the same image.
            tryVerify(() => view.currentIndex !== start && view.offset === Math.round(view.offset), 5000)
            compare(counter.text, "1/1")
        }

        // Pictures that cannot be had (not found, not a picture, no address) each show the grey
        // box with the terrain icon, and still count.
        function test_picturesThatFailShowTheTerrainBox() {
            const media = testSupport.baseUrl() + "/media/tours/"
            verify(testSupport.addFault({ method: "GET", path: "/media/tours/missing.png", times: -1,
                                          action: { type: "status", status: 404 } }))
            verify(testSupport.addFault({ method: "GET", path: "/media/tours/page.png", times: -1,
                                          action: { type: "status", status: 200, content_type: "text/html",
                                                    body: "<html>not a picture</html>" } }))
            const tour = bareTour()
            tour.featured_image = media + "missing.png"
            tour.gallery_images = [media + "page.png", ""]
            serve(tour)
            const page = openTour(502)
            loaded(page)
            compare(findByName(page, "imageCounterText").text, "1/3")
            const view = findByName(page, "carouselView")
            const pages = findAll(view, (item) => item.objectName === "galleryPage")
            compare(pages.length, 3)
            for (const picture of pages)
                tryVerify(() => findByName(picture, "imageFailure") !== null && findByName(picture, "imageFailure").visible,
                          10000, "the terrain box for " + picture.source)
            verify(!findByName(page, "noImageBlock").visible)
        }

        function test_galleryCollapsesIntoAPinnedBar() {
            const page = openTour(17)
            loaded(page)
            const scroller = findByName(page, "detailsScroller")
            const bar = findByName(page, "galleryBar")
            compare(bar.height, 350 * DesignScale.sh)
            scroller.contentY = 1000
            compare(bar.height, 56 * DesignScale.sh)
            compare(bar.mapToItem(page, 0, 0).y, 0)
            scroller.contentY = 100
            compare(bar.height, 250 * DesignScale.sh)
        }

        // ---- Scrolling and leaving -------------------------------------------------------

        function test_wheelAndKeysScroll() {
            const page = openTour(17)
            loaded(page)
            const scroller = findByName(page, "detailsScroller")
            compare(scroller.contentY, 0)
            mouseWheel(scroller, scroller.width / 2, scroller.height / 2, 0, -240)
            tryVerify(() => scroller.contentY > 0, 3000, "the wheel scrolls")
            keyClick(Qt.Key_Home)
            compare(scroller.contentY, 0)
            keyClick(Qt.Key_Down)
            verify(scroller.contentY > 0)
            keyClick(Qt.Key_End)
            compare(scroller.contentY, scroller.contentHeight - scroller.height)
            keyClick(Qt.Key_PageUp)
            verify(scroller.contentY < scroller.contentHeight - scroller.height)
            keyClick(Qt.Key_Escape)
            tryVerify(() => list.StackView.status === StackView.Active)
        }

        function test_backLeavesTheListAsItWas() {
            list.scrolled = 321
            const page = openTour(1)
            loaded(page)
            const button = findByName(page, "floatingBackButton")
            mouseClick(button)
            tryVerify(() => list.StackView.status === StackView.Active)
            compare(list.scrolled, 321)
            compare(Navigator.depth, 1)
        }

        property var leftPage: null
        function test_leavingClosesThePage() {
            delay("/tours/3", 500)
            leftPage = openTour(3)
            verify(findByName(leftPage, "detailsLoading").visible)
            back(leftPage)
            // The page goes at once, with its state holder.
            tryVerify(() => leftPage === null, 5000, "the page is destroyed when it leaves the stack")
            // The late reply finds nobody and changes nothing.
            const later = openTour(3)
            loaded(later)
            compare(requestCount("/tours/3"), 2)
            compare(Navigator.depth, 2)
        }

        function test_bookNowOpensTheBookingPage() {
            const page = openTour(1)
            loaded(page)
            const depth = Navigator.depth
            mouseClick(findByName(page, "bookNowButton"))
            tryVerify(() => Navigator.depth === depth + 1)
            // The booking form, titled as it is, with the loaded tour; not the error screen.
            const form = findByName(shell, "screenStack").currentItem
            compare(form.objectName, "tourBookingPage")
            compare(form.header.title, "Book Your Tour")
            verify(form.tour !== undefined && form.tour !== null, "the form is given the tour")
            tryVerify(() => form.StackView.status === StackView.Active)
            keyClick(Qt.Key_Escape)
            tryVerify(() => page.StackView.status === StackView.Active)
            compare(Navigator.depth, depth)
        }

        // ---- Errors -------------------------------------------------------------------------

        function test_errorViewBackButton_data() {
            return [
                { tag: "unknown tour", id: 999, online: true, message: "The requested resource was not found." },
                { tag: "offline", id: 1, online: false, message: "No internet connection" },
                // Nothing is asked for a text that names no tour.
                { tag: "no id", id: "", online: true, message: "An unexpected error occurred." },
                { tag: "not a number", id: "12abc", online: true, message: "An unexpected error occurred." },
            ]
        }
        function test_errorViewBackButton(data) {
            testSupport.setOnline(data.online)
            const page = openTour(data.id)
            const error = findByName(page, "detailsError")
            tryVerify(() => error.visible, 10000)
            compare(findByName(error, "errorMessage").text, data.message)
            verify(!findByName(page, "detailsBody").active)
            if (data.message === "An unexpected error occurred.")
                compare(testSupport.requests("GET", "/tours/" + data.id).length, 0)
            const button = findByName(error, "errorBackButton")
            compare(button.text, "Back")
            mouseClick(button)
            tryVerify(() => list.StackView.status === StackView.Active)
        }

        function test_wrongTypesShowTheErrorView() {
            serve({ id: 7, title: 7 })
            const page = openTour(7)
            const error = findByName(page, "detailsError")
            tryVerify(() => error.visible, 10000)
            compare(findByName(error, "errorMessage").text, "An unexpected error occurred.")
        }

        // ---- The whole catalogue -------------------------------------------------------------

        // Every tour of the stand-in's catalogue opens, scrolls to its end and closes without a
        // single warning, and every icon it draws exists in the icon font.
        function test_everyCatalogueTourOpensCleanly() {
            for (let id = 1; id <= 40; ++id) {
                const page = openTour(id)
                loaded(page)
                const scroller = findByName(page, "detailsScroller")
                scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height)
                const icons = findAll(page, (item) => item.font !== undefined && item.font.family === "Material Icons"
                                                       && item.visible && item.text !== "")
                for (const icon of icons)
                    verify(icon.contentWidth <= icon.font.pixelSize * 1.2, "tour " + id + ": no icon named " + icon.text)
                back(page)
            }
        }
    }
}
