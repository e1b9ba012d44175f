import QtQuick
import QtQuick.Controls
import Quillfen

// The bar pinned to the bottom of the details page: the price per person on one side and the
// "Book Now" button on the other. The price side takes two fifths of the width, or more when the
// prices need it, leaving the button its whole label where the width allows; where it does not,
// the price still shows whole and the button's label gives way (it is cut short).
Rectangle {
    id: bar
    required property var screen
    readonly property var prices: screen.prices
    signal bookNow()

    readonly property real sidePadding: 20 * DesignScale.sw
    readonly property real gap: 16 * DesignScale.sw
    readonly property real available: width - 2 * sidePadding - gap
    readonly property real priceNeeds: (fullPrice.visible ? fullPrice.implicitWidth + 8 * DesignScale.sw : 0)
                                       + price.implicitWidth + 4 * DesignScale.sw + perPerson.implicitWidth
    readonly property real buttonNeeds: bookButton.implicitWidth
    readonly property real priceWidth: {
        const preferred = Math.min(Math.max(available * 2 / 5, priceNeeds), available - buttonNeeds)
        return Math.max(0, Math.min(available, Math.max(preferred, priceNeeds)))
    }

    implicitHeight: Math.max(pricePart.implicitHeight, bookButton.implicitHeight) + 32 * DesignScale.sh
    color: "white"
    radius: 24 * DesignScale.sr

    // A shadow cast upwards.
    SoftShadow {
        anchors.fill: parent
        z: -1
        radius: parent.radius
        blur: 20
        offsetY: -5
        color: MaterialColors.withOpacity("black", 0.15)
    }
    // Square bottom corners under the rounded top ones.
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.radius
        color: parent.color
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: bar.sidePadding
        width: parent.width - 2 * bar.sidePadding
        spacing: bar.gap

        Column {
            id: pricePart
            anchors.verticalCenter: parent.verticalCenter
            width: bar.priceWidth
            spacing: 4 * DesignScale.sh
            TourText {
                width: parent.width
                text: "Total Price"
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                size: 11
                font.weight: Font.Medium
                color: MaterialColors.grey500
            }
            Row {
                width: parent.width
                spacing: 0
                TourText {
                    id: fullPrice
                    objectName: "barFullPrice"
                    visible: bar.prices.discounted
                    anchors.bottom: parent.bottom
                    text: bar.prices.fullPrice
                    wrapMode: Text.NoWrap
                    font.strikeout: true
                    color: MaterialColors.grey400
                }
                Item { visible: bar.prices.discounted; width: 8 * DesignScale.sw; height: 1 }
                TourText {
                    id: price
                    objectName: "barPrice"
                    anchors.bottom: parent.bottom
                    width: Math.min(implicitWidth, bar.priceWidth - bar.priceNeeds + implicitWidth)
                    text: bar.prices.price
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                    size: 28
                    lineSpacing: 1.0
                    font.weight: Font.Bold
                    color: Theme.primary
                }
                Item { width: 4 * DesignScale.sw; height: 1 }
                TourText {
                    id: perPerson
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 3 * DesignScale.sh
                    text: "/person"
                    wrapMode: Text.NoWrap
                    size: 12
                    font.weight: Font.Medium
                    color: MaterialColors.grey600
                }
            }
        }

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: bar.available - bar.priceWidth
            height: bookButton.implicitHeight

            // An orange glow below the button.
            SoftShadow {
                anchors.fill: parent
                radius: bookButton.radius
                blur: 12
                offsetY: 6
                color: MaterialColors.withOpacity(Theme.primary, 0.4)
            }
            Button {
                id: bookButton
                objectName: "bookNowButton"
                anchors.fill: parent
                text: "Book Now"
                icon.name: "event_available"
                icon.width: 20 * DesignScale.sp
                icon.height: 20 * DesignScale.sp
                font.pixelSize: 16 * DesignScale.sp
                font.weight: Font.Bold
                font.letterSpacing: 0.5
                radius: 16 * DesignScale.sr
                elevation: 0
                // Orange to orange at 80 %, left to right.
                fillEndColor: MaterialColors.withOpacity(Theme.primary, 0.8)
                onClicked: bar.bookNow()
            }
        }
    }
}
