import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// "Delete Account": both buttons only close the dialog; nothing is sent and the customer stays
// signed in.
AccountDialog {
    id: dialog
    objectName: "deleteAccountDialog"

    title: "Delete Account"
    header: DialogTitleRow {
        iconName: "warning"
        iconColor: "#E53935"
        text: dialog.title
    }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        Paragraph {
            Layout.fillWidth: true
            text: "Are you sure you want to delete your account? This action cannot be undone and all your data will be permanently deleted."
        }
    }

    // "Cancel" has the focus when the dialog opens: Enter at once keeps the account.
    footer: DialogButtonBox {
        focusButton: cancelButton
        Button {
            id: cancelButton
            objectName: "deleteCancelButton"
            flat: true
            text: "Cancel"
            onClicked: dialog.close()
        }
        Button {
            objectName: "deleteConfirmButton"
            accentColor: "#E53935"
            text: "Delete"
            onClicked: dialog.close()
        }
    }
}
