import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// After a successful registration: the customer is asked to verify the e-mail address, then to
// sign in. "Go to Login" is its only way out.
AccountDialog {
    id: dialog
    objectName: "verifyEmailDialog"

    property string email
    // "Go to Login": the page goes back to the sign-in page, once the dialog has gone (the focus
    // that the dialog gives back when it closes would otherwise land on the page being left).
    signal goToLogin()
    property bool leaving: false

    maximumWidth: 400
    closePolicy: Popup.NoAutoClose
    onClosed: {
        if (leaving)
            goToLogin()
        destroy()
    }

    header: DialogTitleRow {
        iconName: "mark_email_read"
        iconColor: "#34C759"
        text: "Verify Your Email"
    }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 10

        Paragraph {
            Layout.fillWidth: true
            text: "Registration successful!"
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: "#34C759"
        }
        Paragraph {
            Layout.fillWidth: true
            text: "A verification email has been sent to:"
        }
        EmailBox {
            objectName: "registeredEmail"
            Layout.fillWidth: true
            email: dialog.email
        }
        Paragraph {
            Layout.fillWidth: true
            text: "Please check your email and click the verification link to activate your account."
        }
        InfoBox {
            Layout.fillWidth: true
            iconName: "info"
            text: "After verification, please login to continue."
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "goToLoginButton"
            text: "Go to Login"
            onClicked: {
                dialog.leaving = true
                dialog.close()
            }
        }
    }
}
