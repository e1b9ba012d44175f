import QtQuick
import QtTest
import Quillfen

Item {
    id: host
    width: 400
    height: 400

    Component {
        id: imageComponent
        NetworkImage {
            width: 200
            height: 125
            loadingIndicator: Component { Rectangle { objectName: "testLoading"; color: "lightgrey" } }
            placeholder: Component { Rectangle { objectName: "testPlaceholder"; color: "grey" } }
        }
    }

    TestCase {
        name: "NetworkImage"
        when: windowShown

        function init() {
            testSupport.reset()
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

        function test_showsTheLoadingIndicatorThenThePicture() {
            testSupport.delayPictures(800)
            const image = createTemporaryObject(imageComponent, host, { source: testSupport.media("22.png") })
            compare(image.status, NetworkImageSource.Loading)
            compare(shownFallback(image), "testLoading")
            tryCompare(image, "status", NetworkImageSource.Ready, 10000)
            compare(shownFallback(image), "")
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
