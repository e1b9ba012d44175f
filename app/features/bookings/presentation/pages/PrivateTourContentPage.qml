import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The private content of one booked tour, as the bookings tab fetched it: the tour card, the
// private title, the description, the map, the important links and the downloadable files, or
// "No Private Content". What shows comes from PrivateContentPageState; this file lays it out.
//
// Keyboard: Escape goes back; Tab moves between the map button, the links and the files, Enter
// or Space presses the one in focus; Up/Down, Page Up/Down, Home and End scroll.
Page {
    id: page
    objectName: "privateTourContentPage"

    // The content: a PrivateTourContentModel in a QVariant.
    property var content

    property bool leaving: false
    readonly property alias pageState: view
    readonly property color brand: Theme.primary

    PrivateContentPageState {
        id: view
        content: page.content
    }

    // The content takes the keyboard when the page comes up.
    StackView.onActivated: flick.forceActiveFocus()

    function goBack() {
        if (leaving || page.StackView.status !== StackView.Active)
            return
        leaving = true
        Navigator.pop()
    }

    Shortcut {
        sequences: [StandardKey.Cancel, StandardKey.Back]
        enabled: page.StackView.status === StackView.Active
        onActivated: page.goBack()
    }

    // Flat: no shadow, even with content scrolled under it.
    header: ToolBar {
        objectName: "privateContentTopBar"
        title: "Private Content"
        ToolButton {
            objectName: "backButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: "Back"
            icon.name: Localization.rtl ? "arrow_forward" : "arrow_back"
            onClicked: page.goBack()
        }
    }

    // ---- nothing released yet -------------------------------------------------------------------
    ColumnLayout {
        objectName: "noPrivateContent"
        visible: !view.hasContent
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "lock_outline"
            size: 80
            color: "#BDBDBD"
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "No Private Content"
            color: "#1A1A1A"
            font.family: Theme.fontFamily
            font.pixelSize: 20
            font.weight: Font.Bold
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "There is no private content available for this tour yet."
            color: "#757575"
            font.family: Theme.fontFamily
            font.pixelSize: 14
        }
    }

    // ---- the content ----------------------------------------------------------------------------
    Flickable {
        id: flick
        objectName: "privateContentScroll"
        visible: view.hasContent
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        focus: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        // Keeps the item that takes the keyboard in view.
        function reveal(item) {
            const top = item.mapToItem(body, 0, 0).y + body.y
            const bottom = top + item.height
            if (top < contentY)
                contentY = Math.max(0, top - 16)
            else if (bottom > contentY + height)
                contentY = Math.min(Math.max(0, contentHeight - height), bottom - height + 16)
        }

        ScrollKeys {
            id: scrollKeys
            flickable: flick
            pageStep: Math.max(0, flick.height - 48)
        }
        Keys.onPressed: (event) => event.accepted = scrollKeys.handle(event.key, event.modifiers)

        ColumnLayout {
            id: body
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 0

            // Tour card.
            Item {
                objectName: "privateTourCard"
                Layout.fillWidth: true
                Layout.bottomMargin: 20
                implicitHeight: tourRow.implicitHeight + 32
                SoftShadow {
                    anchors.fill: parent
                    elevation: 2
                    radius: 12
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: Theme.surface
                }
                RowLayout {
                    id: tourRow
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12
                    Item {
                        objectName: "privateTourImage"
                        visible: view.hasTourImage
                        Layout.preferredWidth: 60
                        Layout.preferredHeight: 60
                        NetworkImage {
                            anchors.fill: parent
                            source: view.tourImageUrl
                            placeholder: Component {
                                Rectangle {
                                    color: "#EEEEEE"
                                    Icon {
                                        anchors.centerIn: parent
                                        name: "image"
                                        size: 28
                                        color: "#9E9E9E"
                                    }
                                }
                            }
                        }
                        CornerCuts {
                            anchors.fill: parent
                            radius: 8
                            color: Theme.surface
                        }
                    }
                    ColumnLayout {
                        objectName: "privateTourTexts"
                        Layout.fillWidth: true
                        // The gap before the texts stays when there is no picture.
                        Layout.leftMargin: view.hasTourImage ? 0 : tourRow.spacing
                        spacing: 4
                        Text {
                            objectName: "privateTourTitle"
                            Layout.fillWidth: true
                            text: view.tourTitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                            color: "#1A1A1A"
                            font.family: Theme.fontFamily
                            font.pixelSize: 16
                            font.weight: Font.Bold
                        }
                        Text {
                            objectName: "privateBookingNumber"
                            Layout.fillWidth: true
                            text: view.bookingText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                            color: "#757575"
                            font.family: Theme.fontFamily
                            font.pixelSize: 12
                        }
                    }
                }
            }

            // Private title.
            RowLayout {
                objectName: "privateTitle"
                visible: view.showsTitle
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                spacing: 8
                Icon {
                    Layout.alignment: Qt.AlignTop
                    name: "lock"
                    size: 24
                    color: page.brand
                }
                Text {
                    objectName: "privateTitleText"
                    Layout.fillWidth: true
                    text: view.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    color: page.brand
                    font.family: Theme.fontFamily
                    font.pixelSize: 20
                    font.weight: Font.Bold
                }
            }

            // Tour Details.
            Section {
                objectName: "tourDetailsSection"
                visible: view.showsDescription
                heading: "Tour Details"
                Text {
                    objectName: "privateDescription"
                    width: parent.width
                    // Cleaned in C++: it loads nothing, and a link in it opens nothing.
                    textFormat: Text.RichText
                    text: view.descriptionHtml
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    color: "#424242"
                    font.family: Theme.fontFamily
                    font.pixelSize: 14 * Math.min(DesignScale.sp, 1.15)
                }
            }

            // Map & Location.
            Section {
                objectName: "mapSection"
                visible: view.showsMap
                heading: "Map & Location"
                iconName: "map"
                Button {
                    objectName: "openMapButton"
                    visible: view.mapIsLink
                    width: parent.width
                    text: "Open in Maps / GPS App"
                    icon.name: "open_in_new"
                    elevation: 0
                    onClicked: view.openMap()
                    onActiveFocusChanged: if (activeFocus) flick.reveal(this)
                }
                Rectangle {
                    width: parent.width
                    implicitHeight: mapText.implicitHeight + 24
                    radius: 8
                    color: "#FAFAFA"
                    border.color: "#E0E0E0"
                    TextEdit {
                        id: mapText
                        objectName: "mapText"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 12
                        readOnly: true
                        selectByMouse: true
                        activeFocusOnPress: true
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.WrapAnywhere
                        horizontalAlignment: TextEdit.AlignLeft
                        text: view.mapText
                        selectionColor: Qt.rgba(page.brand.r, page.brand.g, page.brand.b, 0.3)
                        selectedTextColor: "#1A1A1A"
                        color: view.mapIsLink ? "#757575" : "#424242"
                        font.family: view.mapIsLink ? Theme.fontFamily : "monospace"
                        font.pixelSize: view.mapIsLink ? 12 : 14
                    }
                }
            }

            // Important Links.
            Section {
                objectName: "linksSection"
                visible: view.links.length > 0
                heading: "Important Links"
                iconName: "link"
                Repeater {
                    model: view.links
                    delegate: RowButton {
                        required property var modelData
                        required property int index
                        objectName: "linkRow" + index
                        width: parent.width
                        fill: "#E3F2FD"
                        edge: "#90CAF9"
                        Accessible.name: modelData.label
                        onClicked: view.launchUrl(modelData.url)
                        Icon {
                            name: "open_in_new"
                            size: 20
                            color: "#1976D2"
                        }
                        Text {
                            Layout.fillWidth: true
                            text: modelData.label
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                            color: "#1976D2"
                            font.family: Theme.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.Medium
                        }
                        Icon {
                            name: Localization.rtl ? "arrow_back_ios" : "arrow_forward_ios"
                            size: 14
                            color: "#1976D2"
                        }
                    }
                }
            }

            // Downloadable Files.
            Section {
                objectName: "filesSection"
                visible: view.files.length > 0
                heading: "Downloadable Files"
                iconName: "folder"
                Repeater {
                    model: view.files
                    delegate: RowButton {
                        required property var modelData
                        required property int index
                        objectName: "fileRow" + index
                        width: parent.width
                        fill: "#FAFAFA"
                        edge: "#E0E0E0"
                        Accessible.name: modelData.name
                        onClicked: view.downloadFile(modelData.url)
                        Rectangle {
                            implicitWidth: 40
                            implicitHeight: 40
                            radius: 8
                            color: Qt.rgba(modelData.color.r, modelData.color.g, modelData.color.b, 0.1)
                            Icon {
                                objectName: "fileTypeIcon"
                                anchors.centerIn: parent
                                name: modelData.icon
                                size: 24
                                color: modelData.color
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: modelData.name
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                                color: "#1A1A1A"
                                font.family: Theme.fontFamily
                                font.pixelSize: 14
                                font.weight: Font.Medium
                            }
                            Text {
                                objectName: "fileDetail" + index
                                Layout.fillWidth: true
                                text: modelData.detailText
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                                color: "#757575"
                                font.family: Theme.fontFamily
                                font.pixelSize: 12
                            }
                        }
                        Icon {
                            name: "download"
                            size: 22
                            color: page.brand
                        }
                    }
                }
            }
        }
    }

    // A card with a heading row (an optional icon and bold text), then its content, one item under
    // the other, 8 apart. Positioners rather than layouts: wrapped rich text keeps its height.
    component Section: Item {
        id: section
        property string heading
        property string iconName
        default property alias content: sectionContent.data
        Layout.fillWidth: true
        Layout.bottomMargin: 16
        implicitHeight: sectionColumn.height + 32
        SoftShadow {
            anchors.fill: parent
            elevation: 1
            radius: 12
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.surface
        }
        Column {
            id: sectionColumn
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12
            RowLayout {
                width: parent.width
                spacing: 8
                Icon {
                    visible: section.iconName !== ""
                    name: section.iconName
                    size: 22
                    color: page.brand
                }
                Text {
                    Layout.fillWidth: true
                    text: section.heading
                    horizontalAlignment: Text.AlignLeft
                    color: "#1A1A1A"
                    font.family: Theme.fontFamily
                    font.pixelSize: 17
                    font.weight: Font.Bold
                }
            }
            Column {
                id: sectionContent
                width: parent.width
                spacing: 8
            }
        }
    }

    // A pressable row in a bordered box; its children are laid out side by side.
    component RowButton: AbstractButton {
        id: rowButton
        property color fill
        property color edge
        default property alias cells: rowContent.data
        focusPolicy: Qt.StrongFocus
        implicitHeight: rowContent.implicitHeight + 24
        onActiveFocusChanged: if (activeFocus) flick.reveal(rowButton)
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        background: Rectangle {
            radius: 8
            color: rowButton.down ? Qt.darker(rowButton.fill, 1.05) : rowButton.fill
            border.width: 1
            border.color: rowButton.edge
            FocusRing { target: rowButton; shapeRadius: 8 }
        }
        contentItem: Item {
            RowLayout {
                id: rowContent
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 12
            }
        }
    }
}
