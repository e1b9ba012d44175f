import QtQuick
import QtQuick.Controls
import Quillfen

// One tour in the grid: its picture with the badges and the duration, then the title, the
// category, difficulty and distance chips, the rating and the price. Every text, colour and
// "is it shown" comes from the list model's roles (worked out in C++); this file only lays them
// out. A click, Enter or Space runs `tapped`.
Item {
    id: card

    // The roles of TourListModel (the id as its decimal text).
    required property string tourId
    required property string title
    required property string imageUrl
    required property bool featured
    required property bool discounted
    required property string discountText
    required property string durationText
    required property bool hasCategory
    required property string categoryName
    required property string difficultyText
    required property color difficultyColor
    required property bool showsDistance
    required property string distanceText
    required property bool showsRating
    required property string ratingText
    required property string bookingsText
    required property string originalPriceText
    required property string priceText

    // Drawn around the card when it is the grid's current one and the grid has the keyboard.
    property bool focused: false
    // The colour behind the card (its rounded picture corners are cut in that colour).
    property color pageColor: "#FAFAFA"

    signal tapped()

    // The card's own scale: its lengths and text sizes follow its width (the grid decides it),
    // so that three narrow cards in a wide window are laid out like two wider ones in a narrow one.
    readonly property real s: Math.max(0.8, Math.min(1.15, width / 200))
    readonly property real radius: 20 * s
    readonly property real gap: 8 * s
    readonly property real padding: 12 * s
    readonly property real titleLineHeight: 15 * s * 1.35
    readonly property real chipHeight: smallMetrics.height + 6 * s
    // The texts below the title, with the gaps and paddings, as the fullest card has them (a
    // category, the chips, a struck price): the same for every card of the grid.
    readonly property real fixedTextsHeight: 2 * padding + 4 * gap + 1 + 2 * chipHeight
        + smallMetrics.height + priceMetrics.height
    // The title always has room for its two lines: the picture is 140 design units high where
    // the card has room for that, and yields what the texts need where it has not (the same
    // height in every card of the grid).
    readonly property real imageHeight: Math.max(0, Math.min(140 * DesignScale.sh,
                                                              height - fixedTextsHeight - 2 * titleLineHeight))

    FontMetrics { id: smallMetrics; font.family: Theme.fontFamily; font.pixelSize: 11 * card.s; font.weight: Font.DemiBold }
    FontMetrics { id: priceMetrics; font.family: Theme.fontFamily; font.pixelSize: 18 * card.s; font.weight: Font.Bold }

    SoftShadow {
        anchors.fill: parent
        elevation: 2
        radius: card.radius
    }

    Rectangle {
        id: body
        anchors.fill: parent
        radius: card.radius
        color: "white"
        clip: true

        // ---- the picture ------------------------------------------------------------------
        Item {
            id: imageArea
            objectName: "tourCardImageArea"
            width: parent.width
            height: card.imageHeight

            NetworkImage {
                id: picture
                objectName: "tourCardPicture"
                anchors.fill: parent
                source: card.imageUrl
                fillMode: Image.PreserveAspectCrop
                placeholder: placeholderComponent
                // The card's own, below: a card shows a new picture each time the grid lends it
                // to another tour, and keeps its loading indicator rather than making one each time.
                loadingIndicator: null
                // The grid's cards change pictures as they scroll: one scrolled away is decoded
                // again from the disk cache when it comes back rather than kept in memory.
                cache: false
            }

            Rectangle {
                objectName: "tourImageLoading"
                anchors.fill: parent
                visible: picture.status === NetworkImageSource.Loading
                gradient: Gradient {
                    GradientStop { position: 0; color: "#F5F5F5" }
                    GradientStop { position: 1; color: "#EEEEEE" }
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 24 * card.s
                    height: width
                    running: parent.visible
                }
            }

            // Darker towards the bottom edge, so the duration reads on any picture.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 60 * card.s
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.6) }
                }
            }

            // The badges: featured on the left, the discount on the right.
            Item {
                anchors.top: parent.top
                anchors.topMargin: 10 * card.s
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 10 * card.s
                anchors.rightMargin: 10 * card.s
                height: featuredBadge.height

                Badge {
                    id: featuredBadge
                    objectName: "featuredBadge"
                    anchors.left: parent.left
                    visible: card.featured
                    icon: "star"
                    text: "Featured"
                    fromColor: "#FBBF24"
                    toColor: "#F59E0B"
                }
                Badge {
                    objectName: "discountBadge"
                    anchors.right: parent.right
                    visible: card.discounted
                    text: card.discountText
                    fromColor: "#EF4444"
                    toColor: "#DC2626"
                }
            }

            // The duration, always shown.
            Rectangle {
                objectName: "durationPill"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.leftMargin: 10 * card.s
                anchors.bottomMargin: 10 * card.s
                height: durationRow.implicitHeight + 8 * card.s
                width: durationRow.implicitWidth + 16 * card.s
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.7)
                Row {
                    id: durationRow
                    anchors.centerIn: parent
                    spacing: 4 * card.s
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "schedule"
                        size: 14 * card.s
                        color: "white"
                    }
                    Text {
                        objectName: "durationText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.durationText
                        textFormat: Text.PlainText
                        color: "white"
                        font.family: Theme.fontFamily
                        font.pixelSize: 11 * card.s
                        font.weight: Font.Medium
                    }
                }
            }

            // The picture's top corners follow the card's: cut in the page's colour.
            CornerCuts {
                anchors.fill: parent
                radius: card.radius
                color: card.pageColor
                bottomCorners: false
            }
        }

        // ---- the texts --------------------------------------------------------------------
        Column {
            id: details
            anchors.top: imageArea.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: card.padding
            spacing: card.gap

            Paragraph {
                objectName: "tourTitle"
                width: parent.width
                text: card.title
                maximumLineCount: 2
                elide: Text.ElideRight
                color: "#1A1A1A"
                font.family: Theme.fontFamily
                font.pixelSize: 15 * card.s
                font.weight: Font.Bold
                lineSpacing: 1.35
            }

            Rectangle {
                objectName: "categoryChip"
                anchors.left: parent.left
                visible: card.hasCategory
                width: Math.min(parent.width, categoryText.implicitWidth + 16 * card.s)
                height: categoryText.implicitHeight + 6 * card.s
                radius: 8 * card.s
                color: Qt.rgba(249 / 255, 115 / 255, 22 / 255, 0.1)
                Text {
                    id: categoryText
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 16 * card.s)
                    text: card.categoryName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: 11 * card.s
                    font.weight: Font.DemiBold
                }
            }

            // The difficulty, and the distance when there is one; they share the row.
            Row {
                id: chipsRow
                width: parent.width
                spacing: 6 * card.s
                readonly property real share: card.showsDistance ? (width - spacing) / 2 : width
                InfoChip {
                    objectName: "difficultyChip"
                    maximumWidth: chipsRow.share
                    icon: "fitness_center"
                    text: card.difficultyText
                    tint: card.difficultyColor
                }
                InfoChip {
                    objectName: "distanceChip"
                    visible: card.showsDistance
                    maximumWidth: chipsRow.share
                    icon: "route"
                    text: card.distanceText
                    tint: "#2196F3"
                }
            }
        }

        // ---- the footer, at the bottom of the card -----------------------------------------
        Item {
            id: footer
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: card.padding
            anchors.rightMargin: card.padding
            anchors.bottomMargin: card.padding
            height: Math.max(ratingRow.implicitHeight, prices.implicitHeight)

            Divider {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.top
                anchors.bottomMargin: card.gap
            }

            Row {
                id: ratingRow
                objectName: "ratingRow"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                visible: card.showsRating
                spacing: 3 * card.s
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "star"
                    size: 16 * card.s
                    color: "#FFC107"
                }
                Text {
                    objectName: "ratingText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.ratingText
                    textFormat: Text.PlainText
                    color: "#1A1A1A"
                    font.family: Theme.fontFamily
                    font.pixelSize: 13 * card.s
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "bookingsText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.bookingsText
                    textFormat: Text.PlainText
                    color: "#9E9E9E"
                    font.family: Theme.fontFamily
                    font.pixelSize: 11 * card.s
                }
            }

            Column {
                id: prices
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    objectName: "originalPriceText"
                    anchors.right: parent.right
                    visible: card.discounted
                    text: card.originalPriceText
                    textFormat: Text.PlainText
                    color: "#BDBDBD"
                    font.family: Theme.fontFamily
                    font.pixelSize: 11 * card.s
                    font.strikeout: true
                }
                Row {
                    anchors.right: parent.right
                    // "$80" reads left to right in every language.
                    LayoutMirroring.enabled: false
                    Text {
                        anchors.baseline: priceText.baseline
                        text: "$"
                        color: Theme.primary
                        font.family: Theme.fontFamily
                        font.pixelSize: 12 * card.s
                        font.weight: Font.Bold
                    }
                    Text {
                        id: priceText
                        objectName: "priceText"
                        text: card.priceText
                        textFormat: Text.PlainText
                        color: Theme.primary
                        font.family: Theme.fontFamily
                        font.pixelSize: 18 * card.s
                        font.weight: Font.Bold
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "tourCardFocus"
        anchors.fill: parent
        anchors.margins: -3
        visible: card.focused
        radius: card.radius + 3
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }

    // ---- parts ----------------------------------------------------------------------------

    component Badge: Rectangle {
        id: badge
        property string icon
        property string text
        property color fromColor
        property color toColor
        height: badgeRow.implicitHeight + 6 * card.s
        width: badgeRow.implicitWidth + 14 * card.s
        radius: 8 * card.s
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: badge.fromColor }
            GradientStop { position: 1; color: badge.toColor }
        }
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 3 * card.s
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: badge.icon !== ""
                name: badge.icon
                size: 12 * card.s
                color: "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: badge.text
                textFormat: Text.PlainText
                color: "white"
                font.family: Theme.fontFamily
                font.pixelSize: 10 * card.s
                font.weight: Font.Bold
            }
        }
    }

    component InfoChip: Rectangle {
        id: chip
        property string icon
        property string text
        property color tint
        property real maximumWidth
        width: Math.min(maximumWidth, chipRow.implicitWidth + 12 * card.s)
        height: chipRow.implicitHeight + 6 * card.s
        radius: 8 * card.s
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.1)
        border.width: 1
        border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.3)
        Row {
            id: chipRow
            anchors.centerIn: parent
            width: Math.min(implicitWidth, chip.width - 12 * card.s)
            spacing: 3 * card.s
            Icon {
                id: chipIcon
                anchors.verticalCenter: parent.verticalCenter
                name: chip.icon
                size: 12 * card.s
                color: chip.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, chip.maximumWidth - 12 * card.s - chipIcon.width - chipRow.spacing)
                text: chip.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: chip.tint
                font.family: Theme.fontFamily
                font.pixelSize: 11 * card.s
                font.weight: Font.DemiBold
            }
        }
    }

    Component {
        id: placeholderComponent
        // The tour has no picture, or it failed: grey, darker towards the bottom right, with a
        // landscape.
        DiagonalGradientBox {
            objectName: "tourImagePlaceholder"
            startColor: "#E0E0E0"
            endColor: "#BDBDBD"
            Icon {
                anchors.centerIn: parent
                name: "terrain"
                size: 48 * card.s
                color: "#9E9E9E"
            }
        }
    }
}
