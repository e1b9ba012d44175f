import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// One booking on the bookings tab: the tour's picture, the status badge, the title, the reference,
// the date and party size, the total, the pricing panel and, with private access, "View Private
// Content". Every text and rule comes from the booking's row in BookingListModel; the card itself
// does not react to taps.
Item {
    id: card

    // The id as its decimal text: the key for "View Private Content" and the card's name.
    required property string bookingId
    required property bool hasImage
    required property string imageUrl
    required property string statusLabel
    required property color statusColor
    required property string statusIcon
    required property string title
    required property string referenceText
    required property string dateText
    required property string peopleText
    required property string totalChipText
    required property bool showsPricing
    required property bool showsBasePrice
    required property string basePriceText
    required property bool basePriceStruck
    required property bool showsPackage
    required property string packageText
    required property string peopleCountText
    required property bool showsSavings
    required property string savingsText
    required property string totalText
    required property bool hasPrivateAccess

    // The colour behind the card (the picture's rounded corners are cut in it).
    property color pageColor: "#FAFAFA"
    // Drawn around the card when it is the list's current one and the list has the keyboard.
    property bool focused: false
    readonly property alias privateContentButton: privateButton

    signal viewPrivateContent()

    // The design's sizes follow the window up to the default window's width; a wider window
    // keeps them, so that the card stays even with the rest of the app.
    readonly property real textScale: Math.min(DesignScale.sp, 1.15)
    readonly property real widthScale: Math.min(DesignScale.sw, 1.15)
    readonly property real heightScale: Math.min(DesignScale.sh, 1.15)
    readonly property real radiusScale: Math.min(DesignScale.sr, 1.15)

    readonly property real radius: 16 * card.radiusScale
    readonly property real inset: 16 * card.widthScale
    readonly property color brand: Theme.primary
    readonly property color darkGrey: "#616161"

    implicitHeight: column.implicitHeight

    SoftShadow {
        anchors.fill: parent
        elevation: 2
        radius: card.radius
    }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: Theme.surface
    }
    // The keyboard's ring, above the content.
    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        z: 1
        visible: card.focused
        radius: card.radius
        color: "transparent"
        border.width: 2
        border.color: card.brand
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        // ---- the picture ----------------------------------------------------------------------
        Item {
            objectName: "bookingImage"
            visible: card.hasImage
            Layout.fillWidth: true
            Layout.preferredHeight: 140 * card.heightScale
            NetworkImage {
                anchors.fill: parent
                source: card.imageUrl
                loadingIndicator: Component {
                    Rectangle {
                        color: "#EEEEEE"
                        BusyIndicator {
                            anchors.centerIn: parent
                            width: 28
                            height: 28
                            running: true
                        }
                    }
                }
                placeholder: Component {
                    Rectangle {
                        objectName: "bookingImageFallback"
                        color: "#EEEEEE"
                        Icon {
                            anchors.centerIn: parent
                            name: "terrain"
                            size: 48 * card.textScale
                            color: "#9E9E9E"
                        }
                    }
                }
            }
            CornerCuts {
                anchors.fill: parent
                radius: card.radius
                color: card.pageColor
                bottomCorners: false
            }
        }

        // ---- the body -------------------------------------------------------------------------
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: card.inset
            spacing: 12 * card.heightScale

            // Status badge.
            Rectangle {
                objectName: "statusBadge"
                Layout.alignment: Qt.AlignLeft
                implicitWidth: badgeRow.implicitWidth + 20 * card.widthScale
                implicitHeight: badgeRow.implicitHeight + 10 * card.heightScale
                radius: height / 2
                color: Qt.rgba(card.statusColor.r, card.statusColor.g, card.statusColor.b, 0.1)
                border.width: 1
                border.color: Qt.rgba(card.statusColor.r, card.statusColor.g, card.statusColor.b, 0.3)
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 6 * card.widthScale
                    Icon {
                        objectName: "statusIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        name: card.statusIcon
                        size: 16 * card.textScale
                        color: card.statusColor
                    }
                    Text {
                        objectName: "statusText"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: text !== ""
                        text: card.statusLabel
                        textFormat: Text.PlainText
                        color: card.statusColor
                        font.family: Theme.fontFamily
                        font.pixelSize: 12 * card.textScale
                        font.weight: Font.Bold
                        font.letterSpacing: 0.5
                    }
                }
            }

            // Title.
            Text {
                objectName: "bookingTitle"
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                color: "#1A1A1A"
                font.family: Theme.fontFamily
                font.pixelSize: 18 * card.textScale
                font.weight: Font.Bold
            }

            // Reference.
            Rectangle {
                objectName: "referenceRow"
                Layout.fillWidth: true
                implicitHeight: referenceLine.implicitHeight + 16 * card.heightScale
                radius: 8 * card.radiusScale
                color: "#F5F5F5"
                RowLayout {
                    id: referenceLine
                    anchors.fill: parent
                    anchors.leftMargin: 12 * card.widthScale
                    anchors.rightMargin: 12 * card.widthScale
                    spacing: 8 * card.widthScale
                    Icon {
                        name: "confirmation_number"
                        size: 18 * card.textScale
                        color: card.brand
                    }
                    Text {
                        objectName: "referenceText"
                        Layout.fillWidth: true
                        text: card.referenceText
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        color: card.brand
                        font.family: Theme.fontFamily
                        font.pixelSize: 13 * card.textScale
                        font.weight: Font.DemiBold
                    }
                }
            }

            // Date and party size, sharing the width.
            RowLayout {
                Layout.fillWidth: true
                spacing: 8 * card.widthScale
                InfoChip {
                    objectName: "dateChip"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    iconName: "calendar_today"
                    text: card.dateText
                }
                InfoChip {
                    objectName: "peopleChip"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    iconName: "people"
                    text: card.peopleText
                }
            }

            InfoChip {
                objectName: "totalChip"
                Layout.fillWidth: true
                iconName: "attach_money"
                text: card.totalChipText
            }

            // Pricing details.
            Rectangle {
                objectName: "pricingPanel"
                visible: card.showsPricing
                Layout.fillWidth: true
                implicitHeight: pricing.implicitHeight + 24 * card.heightScale
                radius: 12 * card.radiusScale
                border.width: 1
                border.color: Qt.rgba(card.brand.r, card.brand.g, card.brand.b, 0.2)
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Qt.rgba(card.brand.r, card.brand.g, card.brand.b, 0.06) }
                    GradientStop { position: 1; color: Qt.rgba(card.brand.r, card.brand.g, card.brand.b, 0.02) }
                }
                ColumnLayout {
                    id: pricing
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12 * card.widthScale
                    anchors.topMargin: 12 * card.heightScale
                    spacing: 8 * card.heightScale

                    RowLayout {
                        spacing: 6 * card.widthScale
                        Icon {
                            name: "receipt"
                            size: 18 * card.textScale
                            color: card.brand
                        }
                        Text {
                            text: "Pricing Details"
                            color: card.brand
                            font.family: Theme.fontFamily
                            font.pixelSize: 14 * card.textScale
                            font.weight: Font.Bold
                        }
                    }
                    PriceRow {
                        objectName: "basePriceRow"
                        visible: card.showsBasePrice
                        label: "Base price/person:"
                        value: card.basePriceText
                        struck: card.basePriceStruck
                    }
                    RowLayout {
                        objectName: "packageRow"
                        visible: card.showsPackage
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: "Package:"
                            horizontalAlignment: Text.AlignLeft
                            color: card.darkGrey
                            font.family: Theme.fontFamily
                            font.pixelSize: 13 * card.textScale
                        }
                        Rectangle {
                            implicitWidth: packageTag.implicitWidth + 16 * card.widthScale
                            implicitHeight: packageTag.implicitHeight + 6 * card.heightScale
                            radius: 6 * card.radiusScale
                            color: card.brand
                            Text {
                                id: packageTag
                                objectName: "packageTag"
                                anchors.centerIn: parent
                                text: card.packageText
                                textFormat: Text.PlainText
                                color: "white"
                                font.family: Theme.fontFamily
                                font.pixelSize: 11 * card.textScale
                                font.weight: Font.Bold
                            }
                        }
                    }
                    PriceRow {
                        objectName: "peopleCountRow"
                        label: "Number of people:"
                        value: card.peopleCountText
                    }
                    PriceRow {
                        objectName: "savingsRow"
                        visible: card.showsSavings
                        label: "Group Savings:"
                        value: card.savingsText
                        tint: "#388E3C"
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: Qt.rgba(card.brand.r, card.brand.g, card.brand.b, 0.2)
                    }
                    PriceRow {
                        objectName: "totalRow"
                        label: "Total to Pay:"
                        value: card.totalText
                        strong: true
                    }
                }
            }
        }

        Button {
            id: privateButton
            objectName: "viewPrivateContentButton"
            visible: card.hasPrivateAccess
            Layout.fillWidth: true
            Layout.leftMargin: card.inset
            Layout.rightMargin: card.inset
            Layout.bottomMargin: card.inset
            text: "View Private Content"
            icon.name: "lock_open"
            elevation: 0
            onClicked: card.viewPrivateContent()
        }
    }

    // An icon and a one-line text on a light grey box.
    component InfoChip: Rectangle {
        id: chip
        property string iconName
        property string text
        implicitHeight: chipRow.implicitHeight + 16 * card.heightScale
        implicitWidth: chipRow.implicitWidth + 20 * card.widthScale
        radius: 8 * card.radiusScale
        color: "#F5F5F5"
        RowLayout {
            id: chipRow
            anchors.fill: parent
            anchors.leftMargin: 10 * card.widthScale
            anchors.rightMargin: 10 * card.widthScale
            spacing: 6 * card.widthScale
            Icon {
                name: chip.iconName
                size: 16 * card.textScale
                color: card.darkGrey
            }
            Text {
                objectName: chip.objectName + "Text"
                Layout.fillWidth: true
                text: chip.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                color: card.darkGrey
                font.family: Theme.fontFamily
                font.pixelSize: 13 * card.textScale
                font.weight: Font.Medium
            }
        }
    }

    // A label at the start and its amount at the end.
    component PriceRow: RowLayout {
        id: row
        property string label
        property string value
        property bool struck: false
        property bool strong: false
        property color tint: card.darkGrey
        Layout.fillWidth: true
        spacing: 8 * card.widthScale
        Text {
            Layout.fillWidth: true
            text: row.label
            horizontalAlignment: Text.AlignLeft
            color: row.strong ? "#1A1A1A" : row.tint
            font.family: Theme.fontFamily
            font.pixelSize: (row.strong ? 15 : 13) * card.textScale
            font.weight: row.strong ? Font.Bold : Font.Normal
        }
        Text {
            objectName: row.objectName + "Value"
            text: row.value
            textFormat: Text.PlainText
            color: row.strong ? card.brand : row.tint
            font.family: Theme.fontFamily
            font.pixelSize: (row.strong ? 17 : 13) * card.textScale
            font.weight: row.strong ? Font.Bold : Font.Medium
            font.strikeout: row.struck
        }
    }
}
