import QtQuick
import Quillfen

// The tour's title and price: the struck full price and the "Save" badge when discounted.
Rectangle {
    id: header
    required property var screen
    readonly property var prices: screen.prices

    width: parent ? parent.width : 0
    implicitHeight: column.implicitHeight + 40 * DesignScale.sw
    color: "white"

    // A soft shadow below the block.
    SoftShadow {
        anchors.fill: parent
        z: -1
        blur: 10
        offsetY: 2
        color: MaterialColors.withOpacity("black", 0.05)
    }

    Column {
        id: column
        x: 20 * DesignScale.sw
        y: 20 * DesignScale.sw
        width: parent.width - 40 * DesignScale.sw

        Row {
            width: parent.width
            spacing: 12 * DesignScale.sw
            TourText {
                objectName: "detailsTitle"
                width: parent.width - priceColumn.width - parent.spacing
                text: header.screen.title
                size: 24
                lineSpacing: 1.3
                font.weight: Font.Bold
                color: MaterialColors.black87
            }
            Column {
                id: priceColumn
                width: Math.max(fullPrice.implicitWidth, price.implicitWidth, perPerson.implicitWidth)
                TourText {
                    id: fullPrice
                    objectName: "headerFullPrice"
                    visible: header.prices.discounted
                    anchors.right: parent.right
                    text: header.prices.fullPrice
                    wrapMode: Text.NoWrap
                    font.strikeout: true
                    color: MaterialColors.grey500
                }
                Item { visible: header.prices.discounted; width: 1; height: 4 * DesignScale.sh }
                TourText {
                    id: price
                    objectName: "headerPrice"
                    anchors.right: parent.right
                    text: header.prices.price
                    wrapMode: Text.NoWrap
                    size: 28
                    font.weight: Font.Bold
                    color: Theme.primary
                }
                TourText {
                    id: perPerson
                    anchors.right: parent.right
                    text: "per person"
                    wrapMode: Text.NoWrap
                    size: 12
                    color: MaterialColors.grey600
                }
            }
        }

        Item { visible: header.prices.discounted; width: 1; height: 8 * DesignScale.sh }
        Rectangle {
            objectName: "saveBadge"
            visible: header.prices.discounted
            anchors.left: parent.left
            width: Math.min(badgeText.implicitWidth + 16 * DesignScale.sw, parent.width)
            height: badgeText.implicitHeight + 8 * DesignScale.sw
            radius: 4 * DesignScale.sr
            color: MaterialColors.red50
            TourText {
                id: badgeText
                objectName: "saveBadgeText"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.parent.width - 16 * DesignScale.sw)
                text: header.prices.saveBadge
                size: 12
                font.weight: Font.DemiBold
                color: MaterialColors.red700
            }
        }
    }
}
