import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// "Booking Confirmed!" with the server's reference and the booking's details. "View My Bookings"
// leaves the booking page (viewBookings()); a tap outside or Escape closes only the dialog.
Dialog {
    id: dialog
    objectName: "bookingSuccessDialog"

    required property TourBookingForm form
    signal viewBookings()

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, (parent ? parent.width : 420) - 32)

    header: DialogTitleRow {
        objectName: "bookingSuccessTitle"
        iconName: "check_circle"
        iconColor: "#4CAF50"
        text: dialog.form.texts.successTitle
    }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 12

        Paragraph {
            Layout.fillWidth: true
            text: dialog.form.texts.successMessage
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: referenceRow.implicitHeight + 24
            radius: 10
            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
            border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.3)
            RowLayout {
                id: referenceRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                Icon { name: "confirmation_number"; size: 26; color: Theme.primary }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: dialog.form.texts.referenceCaption
                        font: Theme.bodySmall.font
                        color: Theme.bodySmall.color
                    }
                    Paragraph {
                        objectName: "bookingReference"
                        Layout.fillWidth: true
                        text: dialog.form.reference
                        wrapMode: Text.WrapAnywhere
                        font.family: Theme.fontFamily
                        font.pixelSize: 17
                        font.weight: Font.Bold
                        color: Theme.primary
                    }
                }
            }
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: dialog.form.texts.details
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: Font.Bold
            color: Theme.onSurface
        }
        // The rows stay when a later booking on the same page changes their texts (their number
        // does not change): a layout whose rows were replaced while the dialog was hidden kept
        // the old rows and crashed when it opened again.
        Repeater {
            model: dialog.form.successLines.length
            delegate: Paragraph {
                required property int index
                objectName: "bookingSuccessLine" + index
                Layout.fillWidth: true
                text: dialog.form.successLines[index] ?? ""
            }
        }
        InfoBox {
            objectName: "bookingContactLine"
            Layout.fillWidth: true
            iconName: "info_outline"
            text: dialog.form.contactLine
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "viewMyBookingsButton"
            text: dialog.form.texts.viewBookings
            onClicked: dialog.viewBookings()
        }
    }
}
