import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The sign-in page's dialog for an account whose e-mail address is not verified yet: the server's
// message, the address, and "Resend Email", which asks the server to send the verification e-mail
// again (as often as the customer likes). Only "OK" closes it.
AccountDialog {
    id: dialog
    objectName: "emailVerificationDialog"

    property string email
    property string message
    readonly property bool sending: resend.sending
    property bool sent: false

    maximumWidth: 400
    closePolicy: Popup.NoAutoClose
    padding: 24
    header: null
    onClosed: destroy()

    ResendVerificationAction {
        id: resend
        onFinished: (ok) => {
            dialog.sent = ok
            if (!ok && dialog.visible)
                SnackBar.show("Failed to resend. Please try again.")
        }
    }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 12

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "mark_email_unread"
            size: 48
            color: "#FF9500"
        }
        Text {
            Layout.fillWidth: true
            text: "Email Not Verified"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.dialogTitle.size
            font.weight: Font.Bold
            color: Theme.dialogTitle.color
        }
        Paragraph {
            objectName: "verificationMessage"
            Layout.fillWidth: true
            text: dialog.message
            horizontalAlignment: Text.AlignHCenter
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: emailRow.implicitHeight + 24
            radius: 10
            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1)
            RowLayout {
                id: emailRow
                anchors.fill: parent
                anchors.margins: 12
                Icon { name: "email"; size: 20; color: Theme.primary }
                Text {
                    objectName: "verificationEmail"
                    Layout.fillWidth: true
                    text: dialog.email
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    font: Theme.titleMedium.font
                    color: Theme.primary
                }
            }
        }
        Rectangle {
            objectName: "verificationSentBox"
            visible: dialog.sent
            Layout.fillWidth: true
            implicitHeight: sentRow.implicitHeight + 24
            radius: 10
            color: Qt.rgba(0.204, 0.78, 0.349, 0.1)
            RowLayout {
                id: sentRow
                anchors.fill: parent
                anchors.margins: 12
                Icon { name: "check_circle"; size: 20; color: "#34C759" }
                Paragraph {
                    Layout.fillWidth: true
                    text: "Verification email sent! Check your inbox."
                    font.pixelSize: 13
                    color: "#34C759"
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "verificationOkButton"
            flat: true
            text: "OK"
            onClicked: dialog.close()
        }
        Button {
            objectName: "resendButton"
            busy: dialog.sending
            enabled: !dialog.sending
            icon.name: "send"
            text: dialog.sending ? "Sending..." : "Resend Email"
            onClicked: {
                dialog.sent = false
                resend.send(dialog.email)
            }
        }
    }
}
