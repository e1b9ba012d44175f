import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// "Change Password": three hidden inputs that are never read. Changing the password is not
// available in the app yet, so "Change" says so instead of claiming a change.
AccountDialog {
    id: dialog
    objectName: "changePasswordDialog"

    title: "Change Password"

    // Each opening starts with empty inputs.
    onAboutToShow: {
        current.text = ""
        fresh.text = ""
        confirmation.text = ""
    }
    // The first input takes the keyboard at once.
    onOpened: current.forceActiveFocus()

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 12
        TextField {
            id: current
            objectName: "currentPassword"
            Layout.fillWidth: true
            focus: true
            placeholderText: "Current Password"
            echoMode: TextInput.Password
            onAccepted: fresh.forceActiveFocus()
        }
        TextField {
            id: fresh
            objectName: "newPassword"
            Layout.fillWidth: true
            placeholderText: "New Password"
            echoMode: TextInput.Password
            onAccepted: confirmation.forceActiveFocus()
        }
        TextField {
            id: confirmation
            objectName: "confirmPassword"
            Layout.fillWidth: true
            placeholderText: "Confirm New Password"
            echoMode: TextInput.Password
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "changeCancelButton"
            flat: true
            accentColor: Theme.bodyMedium.color
            text: "Cancel"
            onClicked: dialog.close()
        }
        Button {
            objectName: "changeConfirmButton"
            text: "Change"
            onClicked: {
                dialog.close()
                SnackBar.show(AccountEditRules.passwordChangeUnavailable)
            }
        }
    }
}
