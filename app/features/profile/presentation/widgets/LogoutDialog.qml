import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// "Are you sure you want to logout?": "Cancel" closes; "Logout" closes, then asks to sign out.
AccountDialog {
    id: dialog
    objectName: "logoutDialog"

    signal confirmed()

    title: "Logout"

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        Paragraph {
            Layout.fillWidth: true
            text: "Are you sure you want to logout?"
        }
    }

    // "Cancel" has the focus when the dialog opens: Enter at once keeps the customer signed in.
    footer: DialogButtonBox {
        focusButton: cancelButton
        Button {
            id: cancelButton
            objectName: "logoutCancelButton"
            flat: true
            accentColor: Theme.bodyMedium.color
            text: "Cancel"
            onClicked: dialog.close()
        }
        Button {
            objectName: "logoutConfirmButton"
            accentColor: "#E53935"
            text: "Logout"
            onClicked: {
                dialog.close()
                dialog.confirmed()
            }
        }
    }
}
