import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The registration found the address already registered: the customer may go to the sign-in page
// or have the verification e-mail sent again. A tap outside or Escape closes it.
AccountDialog {
    id: dialog
    objectName: "emailExistsDialog"

    property string email
    // "Resend Verification" (the dialog has closed): the page sends the request.
    signal resendRequested()
    // "Go to Login": the page goes back to the sign-in page, once the dialog has gone (the focus
    // that the dialog gives back when it closes would otherwise land on the page being left).
    signal goToLogin()
    property bool leaving: false

    maximumWidth: 400
    onClosed: {
        if (leaving)
            goToLogin()
        destroy()
    }

    header: DialogTitleRow {
        iconName: "info"
        iconColor: "#FF9800"
        text: "Email Already Registered"
    }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 10

        Paragraph {
            Layout.fillWidth: true
            text: "This email is already registered."
        }
        EmailBox {
            objectName: "existingEmail"
            Layout.fillWidth: true
            email: dialog.email
        }
        InfoBox {
            Layout.fillWidth: true
            iconName: "help_outline"
            heading: "What would you like to do?"
            text: "\u2022 If you verified your email, click \"Go to Login\"\n"
                  + "\u2022 If you didn't receive the verification email, click \"Resend Verification\""
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "existsCancelButton"
            flat: true
            text: qsTr("common.cancel")
            onClicked: dialog.close()
        }
        Button {
            objectName: "resendVerificationButton"
            flat: true
            text: "Resend Verification"
            onClicked: {
                dialog.close()
                dialog.resendRequested()
            }
        }
        Button {
            objectName: "existsGoToLoginButton"
            text: "Go to Login"
            onClicked: {
                dialog.leaving = true
                dialog.close()
            }
        }
    }
}
