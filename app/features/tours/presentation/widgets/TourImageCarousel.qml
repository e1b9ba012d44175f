import QtQuick
import Quillfen

// The photo carousel: one image per page, wrapping round past either end, turning by itself
// every 5 seconds with an 800 ms fast-out-slow-in slide. It holds still while a pointer is down on
// it and while `ticking` is off (another page covers this one).
Item {
    id: carousel

    property var images: []
    property bool ticking: true
    // The 0-based index of the image now shown.
    readonly property int currentImage: images.length > 0 ? view.currentIndex % images.length : 0
    readonly property bool held: pointer.active || view.dragging || view.moving
    // Whether the 5-second timer is counting.
    readonly property alias turning: timer.running

    // Turns to the next image as the timer does.
    function advance() {
        if (view.count === 0)
            return
        slide.stop()
        slide.from = view.offset
        slide.to = view.offset - 1
        slide.start()
    }

    PathView {
        id: view
        objectName: "carouselView"
        anchors.fill: parent
        clip: true
        // The carousel wraps by itself; a list too short to fill both neighbours of the current
        // page is repeated (one image slides on to a further copy of itself).
        readonly property int copies: carousel.images.length > 0 ? Math.ceil(3 / carousel.images.length) : 0
        model: carousel.images.length * copies
        pathItemCount: count
        snapMode: PathView.SnapOneItem
        highlightRangeMode: PathView.StrictlyEnforceRange
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        interactive: count > 1
        // The next image comes in from the end of the reading direction.
        readonly property real span: count * width
        readonly property real startX: Localization.rtl ? width / 2 + span / 2 : width / 2 - span / 2
        path: Path {
            startX: view.startX
            startY: view.height / 2
            PathLine { x: view.startX + (Localization.rtl ? -view.span : view.span); y: view.height / 2 }
        }
        delegate: TourGalleryImage {
            required property int index
            objectName: "galleryPage"
            width: view.width
            height: view.height
            source: carousel.images[index % carousel.images.length]
        }

        // Sees every press without taking it from the view.
        PointHandler {
            id: pointer
            onActiveChanged: if (active) slide.complete()
        }
    }

    NumberAnimation {
        id: slide
        target: view
        property: "offset"
        duration: 800
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
    }

    Timer {
        id: timer
        interval: 5000
        repeat: true
        running: carousel.ticking && !carousel.held && carousel.images.length > 0
        onTriggered: carousel.advance()
    }
}
