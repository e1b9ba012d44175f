import QtQuick
import QtQuick.Controls
import Quillfen

// The bar pinned to the bottom of the details page: the price per person on one side and the
// "Book Now" button on the other. The price side takes two fifths of the width, or more when the
// prices need it, so that a narrow window never cuts the price while the button still fits.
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
    readonly property real buttonNeeds: bookIcon.width + 8 * DesignScale.sw + bookText.implicitWidth + 32 * DesignScale.sw
    readonly property real priceWidth: Math.max(0, Math.min(Math.max(available * 2 / 5, priceNeeds), available - buttonNeeds))

    implicitHeight: Math.max(pricePart.implicitHeight, bookButton.implicitHeight) + 32 * DesignScale.sh
    color: "white"
    radius: 24 * DesignScale.sr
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
                    lineHeight: 1.0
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

        AbstractButton {
            id: bookButton
            objectName: "bookNowButton"
            anchors.verticalCenter: parent.verticalCenter
            width: bar.available - bar.priceWidth
            implicitHeight: Math.max(bookIcon.height, bookText.implicitHeight) + 32 * DesignScale.sh
            focusPolicy: Qt.StrongFocus
            Accessible.name: bookText.text
            onClicked: bar.bookNow()

            background: Rectangle {
                radius: 16 * DesignScale.sr
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.primary }
                    GradientStop { position: 1; color: MaterialColors.withOpacity(Theme.primary, 0.8) }
                }
                border.width: bookButton.visualFocus ? 2 : 0
                border.color: MaterialColors.black87
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: "white"
                    opacity: bookButton.down ? 0.2 : bookButton.hovered ? 0.1 : 0
                }
            }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 8 * DesignScale.sw
                    Icon {
                        id: bookIcon
                        anchors.verticalCenter: parent.verticalCenter
                        name: "event_available"
                        size: 20 * DesignScale.sp
                        color: "white"
                    }
                    TourText {
                        id: bookText
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, bookButton.width - 16 * DesignScale.sw - bookIcon.width - parent.spacing)
                        text: "Book Now"
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        size: 16
                        font.weight: Font.Bold
                        font.letterSpacing: 0.5
                        color: "white"
                    }
                }
            }
        }
    }
}
