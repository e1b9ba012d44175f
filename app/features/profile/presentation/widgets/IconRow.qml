import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// A full-width row that reacts to a tap, Enter or Space: an icon on a tinted rounded square, the
// title with an optional grey line under it (or a small grey label above it), and a chevron at the
// end.
ItemDelegate {
    id: row

    property string iconName
    property string title
    property string subtitle
    // The grey line goes above the title, as a label (contact rows).
    property bool labelAbove: false
    property bool destructive: false
    property bool showChevron: true
    property bool tinted: true
    readonly property color accent: destructive ? "#E53935" : Theme.primary

    // Rows take the keyboard focus (delegates do not by default).
    focusPolicy: Qt.StrongFocus
    Layout.fillWidth: true
    leftPadding: 16
    rightPadding: 12
    topPadding: 10
    bottomPadding: 10
    Accessible.name: title

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing { target: row; gap: -2; shapeRadius: 8 }

    contentItem: RowLayout {
        spacing: 14
        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            Layout.alignment: Qt.AlignVCenter
            radius: 10
            color: row.tinted ? Qt.rgba(row.accent.r, row.accent.g, row.accent.b, 0.1) : "transparent"
            Icon {
                anchors.centerIn: parent
                name: row.iconName
                size: 22
                color: row.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                visible: row.labelAbove && row.subtitle !== ""
                Layout.fillWidth: true
                text: row.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: "#757575"
            }
            Text {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font.family: Theme.fontFamily
                font.pixelSize: 15
                font.weight: Font.Medium
                color: row.destructive ? row.accent : "#1A1A1A"
            }
            Text {
                objectName: "rowSubtitle"
                visible: !row.labelAbove && row.subtitle !== ""
                Layout.fillWidth: true
                text: row.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font.family: Theme.fontFamily
                font.pixelSize: 13
                color: "#757575"
            }
        }
        Icon {
            visible: row.showChevron
            Layout.alignment: Qt.AlignVCenter
            name: row.mirrored ? "chevron_left" : "chevron_right"
            size: 22
            color: "#9E9E9E"
        }
    }
}
