import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillfen

// "Creating your booking...": modal, closed only by the page when the outcome is known.
Dialog {
    id: dialog
    objectName: "bookingProgressDialog"

    property string text

    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    padding: 24
    header: null
    footer: null
    background: Rectangle { color: Theme.dialogBackground; radius: Theme.dialogRadius }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 16
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: dialog.visible
            Material.accent: Theme.primary
        }
        Text {
            objectName: "bookingProgressText"
            Layout.alignment: Qt.AlignHCenter
            text: dialog.text
            font.family: Theme.fontFamily
            font.pixelSize: 15
            color: "#1A1A1A"
        }
    }
}
