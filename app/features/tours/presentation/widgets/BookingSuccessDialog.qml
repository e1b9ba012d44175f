import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
    padding: 20
    background: Rectangle { color: Theme.dialogBackground; radius: Theme.dialogRadius }

    header: RowLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 8
        Item { implicitWidth: 12 }
        Icon { name: "check_circle"; size: 28; color: "#4CAF50"; Layout.topMargin: 20 }
        Text {
            objectName: "bookingSuccessTitle"
            Layout.topMargin: 20
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: dialog.form.texts.successTitle
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: 20
            font.weight: Font.Bold
            color: "#1A1A1A"
        }
        Item { implicitWidth: 12 }
    }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 12

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: dialog.form.texts.successMessage
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: "#424242"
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
                        text: dialog.form.texts.referenceCaption
                        font.family: Theme.fontFamily
                        font.pixelSize: 12
                        color: "#757575"
                    }
                    Text {
                        objectName: "bookingReference"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: dialog.form.reference
                        textFormat: Text.PlainText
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
            text: dialog.form.texts.details
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: Font.Bold
            color: "#1A1A1A"
        }
        Repeater {
            model: dialog.form.successLines
            delegate: Text {
                required property string modelData
                required property int index
                objectName: "bookingSuccessLine" + index
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: 14
                color: "#424242"
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: contactRow.implicitHeight + 24
            radius: 10
            color: "#E3F2FD"
            RowLayout {
                id: contactRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 10
                Icon { name: "info_outline"; size: 20; color: "#1976D2" }
                Text {
                    objectName: "bookingContactLine"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: dialog.form.contactLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                    color: "#0D47A1"
                }
            }
        }
    }

    footer: DialogButtonBox {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        leftPadding: 20
        rightPadding: 20
        bottomPadding: 16
        background: null
        Button {
            objectName: "viewMyBookingsButton"
            highlighted: true
            Material.accent: Theme.primary
            Material.foreground: "white"
            text: dialog.form.texts.viewBookings
            onClicked: dialog.viewBookings()
        }
    }
}
