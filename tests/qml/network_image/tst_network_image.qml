import QtQuick
import QtTest
import Quillfen

Item {
    id: host
    width: 400
    height: 400

    // Placeholders made so far (a placeholder made on the way to a picture is wasted work).
    property int placeholdersMade: 0

    Component {
        id: imageComponent
        NetworkImage {
            width: 200
            height: 125
            loadingIndicator: Component { Rectangle { objectName: "testLoading"; color: "lightgrey" } }
            placeholder: Component {
                Rectangle {
                    objectName: "testPlaceholder"
                    color: "grey"
                    Component.onCompleted: host.placeholdersMade += 1
                }
            }
        }
    }

    TestCase {
        name: "NetworkImage"
        when: windowShown

        function init() {
            testSupport.reset()
            host.placeholdersMade = 0
        }

        function childNamed(item, name) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === name)
                    return child
                const found = childNamed(child, name)
                if (found)
                    return found
            }
            return null
        }

        function shownFallback(image) {
            const fallback = childNamed(image, "networkImageFallback")
            return fallback.active && fallback.item ? fallback.item.objectName : ""
        }

        function test_showsThePictureDecodedAtTheShownSize() {
            const address = testSupport.media("21.png")
            const image = createTemporaryObject(imageComponent, host, { source: address })
            tryCompare(image, "status", NetworkImageSource.Ready, 10000)
            const picture = childNamed(image, "networkImagePicture")
            verify(picture.visible)
            compare(shownFallback(image), "")
            // The stand-in's pictures are 640 x 400; shown at 200 x 125, they are decoded near that
            // size (in steps of 16 device pixels), never whole nor much larger.
            verify(picture.implicitWidth >= 200 && picture.implicitWidth <= 216, "decoded width " + picture.implicitWidth)
            verify(picture.implicitHeight >= 125 && picture.implicitHeight <= 141, "decoded height " + picture.implicitHeight)
            verify(testSupport.isCached(address))
            compare(testSupport.pictureRequests(), 1)
        }

        function test_showsTheLoadingIndicatorThenThePicture_data() {
            return [{ tag: "fetched" }, { tag: "from the cache", cachedFirst: true }]
        }

        function test_showsTheLoadingIndicatorThenThePicture(data) {
            const address = testSupport.media("22.png")
            if (data.cachedFirst) {
                const first = createTemporaryObject(imageComponent, host, { source: address })
                tryCompare(first, "status", NetworkImageSource.Ready, 10000)
                first.destroy()
                verify(testSupport.isCached(address))
            } else {
                testSupport.delayPictures(800)
            }
            const image = createTemporaryObject(imageComponent, host, { source: address })
            if (!data.cachedFirst) {
                compare(image.status, NetworkImageSource.Loading)
                compare(shownFallback(image), "testLoading")
            }
            tryCompare(image, "status", NetworkImageSource.Ready, 10000)
            compare(shownFallback(image), "")
            // Nothing but the loading indicator was shown on the way.
            compare(host.placeholdersMade, 0)
        }

        function test_addressesThatAreNotWebShowThePlaceholder_data() {
            return [
                { tag: "empty", source: "" },
                { tag: "relative", source: "/api/v1/media/tours/1.png" },
                { tag: "file", source: "file:///etc/hostname" },
                { tag: "data", source: "data:image/png;base64,iVBORw0KGgo=" },
            ]
        }
        function test_addressesThatAreNotWebShowThePlaceholder(data) {
            const image = createTemporaryObject(imageComponent, host, { source: data.source })
            compare(image.status, NetworkImageSource.None)
            compare(shownFallback(image), "testPlaceholder")
            wait(50)
            compare(testSupport.pictureRequests(), 0)
            verify(!childNamed(image, "networkImagePicture").visible)
        }

        function test_aFailedFetchShowsThePlaceholder() {
            testSupport.failPictures(404)
            const image = createTemporaryObject(imageComponent, host, { source: testSupport.media("23.png") })
            tryCompare(image, "status", NetworkImageSource.Failed, 10000)
            compare(shownFallback(image), "testPlaceholder")
        }

        function test_aPictureThatDoesNotDecodeShowsThePlaceholderAndLeavesTheCache() {
            testSupport.serveTruncatedPictures()
            const address = testSupport.media("24.png")
            const image = createTemporaryObject(imageComponent, host, { source: address })
            tryCompare(image, "status", NetworkImageSource.Failed, 10000)
            compare(shownFallback(image), "testPlaceholder")
            verify(!testSupport.isCached(address))
        }

        function neverAnswerPictures() {
            verify(testSupport.addFault({ method: "GET", path: "/media/*", times: -1, action: { type: "never_reply" } }))
        }

        // Eight pictures that never answer, more than the six connections Qt opens to one host:
        // each gives up at its limit and closes its connection, so when the server is well again
        // a reload of the screen brings every picture.
        function test_picturesThatNeverAnswerDoNotBlockLaterPictures() {
            testSupport.setPictureLimits(300, 600)
            neverAnswerPictures()
            const stalled = []
            for (let n = 0; n < 8; ++n)
                stalled.push(createTemporaryObject(imageComponent, host, { source: testSupport.media((51 + n) + ".png") }))
            for (const image of stalled)
                tryCompare(image, "status", NetworkImageSource.Failed, 10000)
            tryVerify(() => testSupport.heldConnections() === 0, 10000, "connections still open")
            for (const image of stalled)
                image.destroy()

            testSupport.clearFaults()
            testSupport.setPictureLimits(15000, 30000)
            const reloaded = []
            for (let n = 0; n < 8; ++n)
                reloaded.push(createTemporaryObject(imageComponent, host, { source: testSupport.media((51 + n) + ".png") }))
            for (const image of reloaded)
                tryCompare(image, "status", NetworkImageSource.Ready, 10000)
        }

        // Six pictures of the host are never answered, every later one after a second: the eight
        // asked for while the six hold the host's connections wait their turn and show, without
        // the screen asking again; the six show the placeholder once their own limits end them.
        function test_picturesWaitingBehindStalledOnesShow() {
            testSupport.setPictureLimits(3000, 4000)
            verify(testSupport.addFault({ method: "GET", path: "/media/*", times: 6, action: { type: "never_reply" } }))
            verify(testSupport.addFault({ method: "GET", path: "/media/*", times: -1, action: { type: "delay", ms: 1000 } }))
            const stalled = []
            for (let n = 0; n < 6; ++n)
                stalled.push(createTemporaryObject(imageComponent, host, { source: testSupport.media((131 + n) + ".png") }))
            tryVerify(() => testSupport.heldConnections() === 6, 10000, "six held connections")
            const later = []
            for (let n = 0; n < 8; ++n)
                later.push(createTemporaryObject(imageComponent, host, { source: testSupport.media((141 + n) + ".png") }))
            for (const image of later)
                compare(shownFallback(image), "testLoading")
            for (const image of later) {
                tryCompare(image, "status", NetworkImageSource.Ready, 30000)
                verify(childNamed(image, "networkImagePicture").visible)
            }
            for (const image of stalled) {
                tryCompare(image, "status", NetworkImageSource.Failed, 10000)
                compare(shownFallback(image), "testPlaceholder")
            }
        }

        // Six pictures that never answer hold every connection to the host; the screen lets them
        // go (the items go away, or show other addresses): their connections close and the next
        // pictures come, well before the loader's own limits (30 s) would have ended them.
        function test_aPictureLetGoFreesItsConnection_data() {
            return [
                { tag: "item gone", how: "destroy" },
                { tag: "another address", how: "replace" },
            ]
        }
        function test_aPictureLetGoFreesItsConnection(data) {
            neverAnswerPictures()
            const images = []
            for (let n = 0; n < 6; ++n)
                images.push(createTemporaryObject(imageComponent, host, { source: testSupport.media((61 + n) + ".png") }))
            tryVerify(() => testSupport.pictureRequests() === 6, 10000, "six requests")
            tryVerify(() => testSupport.heldConnections() === 6, 10000, "six held connections")
            compare(images[0].status, NetworkImageSource.Loading)

            testSupport.clearFaults()
            if (data.how === "destroy") {
                for (const image of images)
                    image.destroy()
                tryVerify(() => testSupport.heldConnections() === 0, 10000, "connections still open")
                const next = createTemporaryObject(imageComponent, host, { source: testSupport.media("67.png") })
                tryCompare(next, "status", NetworkImageSource.Ready, 10000)
            } else {
                for (let n = 0; n < 6; ++n)
                    images[n].source = testSupport.media((71 + n) + ".png")
                tryVerify(() => testSupport.heldConnections() === 0, 10000, "connections still open")
                for (const image of images)
                    tryCompare(image, "status", NetworkImageSource.Ready, 10000)
            }
        }

        // A picture shown, then another address (a card lent to another tour): the loading
        // indicator, then the new picture, and no placeholder made on the way.
        function test_anotherAddressGoesStraightToTheLoadingIndicator_data() {
            return [{ tag: "fetched" }, { tag: "from the cache", cachedFirst: true }]
        }

        function test_anotherAddressGoesStraightToTheLoadingIndicator(data) {
            const next = testSupport.media("28.png")
            if (data.cachedFirst) {
                const first = createTemporaryObject(imageComponent, host, { source: next })
                tryCompare(first, "status", NetworkImageSource.Ready, 10000)
                first.destroy()
            }
            const image = createTemporaryObject(imageComponent, host, { source: testSupport.media("27.png") })
            tryCompare(image, "status", NetworkImageSource.Ready, 10000)
            image.source = next
            tryCompare(image, "status", NetworkImageSource.Ready, 10000)
            compare(host.placeholdersMade, 0)
        }

        function test_anotherAddressReplacesThePicture() {
            const image = createTemporaryObject(imageComponent, host, { source: testSupport.media("25.png") })
            tryCompare(image, "status", NetworkImageSource.Ready, 10000)
            image.source = ""
            compare(image.status, NetworkImageSource.None)
            compare(shownFallback(image), "testPlaceholder")
            image.source = testSupport.media("26.png")
            tryCompare(image, "status", NetworkImageSource.Ready, 10000)
        }
    }
}
