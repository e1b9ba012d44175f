import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// A modal dialog of the account pages: an optional icon before a bold title; a tap outside or
// Escape closes it. The dialog's own content and buttons set the mirroring for Arabic themselves.
Dialog {
    id: dialog

    property string heading
    property string headingIcon
    property color headingIconColor: Theme.primary

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, (parent ? parent.width : 440) - 48)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    header: Item {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        implicitHeight: headingRow.implicitHeight + 32
        RowLayout {
            id: headingRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            spacing: 10
            Icon {
                visible: dialog.headingIcon !== ""
                name: dialog.headingIcon
                color: dialog.headingIconColor
            }
            Text {
                objectName: "dialogTitle"
                Layout.fillWidth: true
                text: dialog.heading
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font.family: Theme.fontFamily
                font.pixelSize: 20
                font.weight: Font.Bold
                color: "#1A1A1A"
            }
        }
    }
}
