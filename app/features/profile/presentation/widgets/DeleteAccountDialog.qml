import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillfen

// "Delete Account": both buttons only close the dialog; nothing is sent and the customer stays
// signed in.
AccountDialog {
    id: dialog
    objectName: "deleteAccountDialog"

    heading: "Delete Account"
    headingIcon: "warning"
    headingIconColor: "#E53935"

    contentItem: Text {
        LayoutMirroring.enabled: Localization.rtl
        text: "Are you sure you want to delete your account? This action cannot be undone and all your data will be permanently deleted."
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font.family: Theme.fontFamily
        font.pixelSize: 15
        color: "#424242"
    }

    footer: DialogButtons {
        Button {
            objectName: "deleteCancelButton"
            flat: true
            text: "Cancel"
            onClicked: dialog.close()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
        Button {
            objectName: "deleteConfirmButton"
            highlighted: true
            Material.accent: "#E53935"
            text: "Delete"
            onClicked: dialog.close()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
    }
}
