import QtQuick
import QtQuick.Controls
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

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 16
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 40
            implicitHeight: 40
            running: dialog.visible
        }
        Text {
            objectName: "bookingProgressText"
            Layout.alignment: Qt.AlignHCenter
            text: dialog.text
            font: Theme.bodyLarge.font
            color: Theme.onSurface
        }
    }
}
