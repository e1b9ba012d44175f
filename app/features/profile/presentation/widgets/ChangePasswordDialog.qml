import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillfen

// "Change Password": three hidden inputs that are never read. Changing the password is not
// available in the app yet, so "Change" says so instead of claiming a change.
AccountDialog {
    id: dialog
    objectName: "changePasswordDialog"

    heading: "Change Password"

    // Each opening starts with empty inputs.
    onAboutToShow: {
        current.text = ""
        fresh.text = ""
        confirmation.text = ""
    }
    onOpened: current.forceActiveFocus()

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 12
        TextField {
            id: current
            objectName: "currentPassword"
            Layout.fillWidth: true
            placeholderText: "Current Password"
            echoMode: TextInput.Password
        }
        TextField {
            id: fresh
            objectName: "newPassword"
            Layout.fillWidth: true
            placeholderText: "New Password"
            echoMode: TextInput.Password
        }
        TextField {
            id: confirmation
            objectName: "confirmPassword"
            Layout.fillWidth: true
            placeholderText: "Confirm New Password"
            echoMode: TextInput.Password
        }
    }

    footer: DialogButtons {
        Button {
            objectName: "changeCancelButton"
            flat: true
            text: "Cancel"
            Material.foreground: "#757575"
            onClicked: dialog.close()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
        Button {
            objectName: "changeConfirmButton"
            highlighted: true
            text: "Change"
            onClicked: {
                dialog.close()
                SnackBar.show(AccountEditRules.passwordChangeUnavailable)
            }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
    }
}
