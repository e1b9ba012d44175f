import QtQuick
import Quillfen

// The bar at the top of the details page: the photo carousel with its shade and counter, 350
// high, collapsing with a parallax into a white 56 bar pinned at the top as the page scrolls.
// Without images it is a 300 grey block with a terrain icon on a transparent bar.
Item {
    id: bar

    required property var screen
    property real scrolled: 0          // how far the page has scrolled
    property bool ticking: true

    readonly property bool hasImages: screen.galleryImages.length > 0
    readonly property real expandedHeight: (hasImages ? 350 : 300) * DesignScale.sh
    readonly property real toolbarHeight: 56 * DesignScale.sh
    readonly property real collapseRange: expandedHeight - toolbarHeight
    readonly property real collapsed: Math.max(0, Math.min(scrolled, collapseRange))
    // The background fades out over the last toolbar height of the collapse.
    readonly property real backgroundOpacity: Math.max(0, Math.min(1, (expandedHeight - collapsed - toolbarHeight) / toolbarHeight))
    readonly property alias currentImage: carousel.currentImage

    height: expandedHeight - collapsed

    // Pinned, the white bar lifts off the content scrolling under it.
    SoftShadow {
        anchors.fill: parent
        elevation: 2
        visible: bar.hasImages && bar.collapsed >= bar.collapseRange
    }

    Rectangle {
        anchors.fill: parent
        color: bar.hasImages ? "white" : "transparent"
    }

    Item {
        anchors.fill: parent
        clip: true

    // The flexible background, moving up at half the scroll speed.
    Item {
        objectName: "galleryBackground"
        width: parent.width
        height: bar.expandedHeight
        y: -bar.collapsed / 2
        opacity: bar.backgroundOpacity
        visible: opacity > 0

        TourImageCarousel {
            id: carousel
            objectName: "carousel"
            visible: bar.hasImages
            anchors.fill: parent
            images: bar.screen.galleryImages
            ticking: bar.ticking && bar.hasImages
        }

        // The shade under the counter.
        Rectangle {
            visible: bar.hasImages
            anchors.bottom: parent.bottom
            width: parent.width
            height: 100 * DesignScale.sh
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: MaterialColors.withOpacity("black", 0.7) }
            }
        }

        Rectangle {
            objectName: "imageCounter"
            visible: bar.hasImages
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: 16 * DesignScale.sw
            anchors.bottomMargin: 16 * DesignScale.sh
            width: counterText.implicitWidth + 24 * DesignScale.sw
            height: counterText.implicitHeight + 12 * DesignScale.sw
            radius: 20 * DesignScale.sr
            color: MaterialColors.withOpacity("black", 0.6)
            TourText {
                id: counterText
                objectName: "imageCounterText"
                anchors.centerIn: parent
                text: bar.screen.counterText(carousel.currentImage)
                wrapMode: Text.NoWrap
                size: 14
                font.weight: Font.DemiBold
                color: "white"
            }
        }

        Rectangle {
            objectName: "noImageBlock"
            visible: !bar.hasImages
            anchors.fill: parent
            color: MaterialColors.grey300
            Icon {
                anchors.centerIn: parent
                name: "terrain"
                size: 64
                color: MaterialColors.grey600
            }
        }
    }
    }
}
