import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillfen

// "Are you sure you want to logout?": "Cancel" closes; "Logout" closes, then asks to sign out.
AccountDialog {
    id: dialog
    objectName: "logoutDialog"

    signal confirmed()

    heading: "Logout"

    contentItem: Text {
        LayoutMirroring.enabled: Localization.rtl
        text: "Are you sure you want to logout?"
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font.family: Theme.fontFamily
        font.pixelSize: 15
        color: "#424242"
    }

    footer: DialogButtons {
        Button {
            objectName: "logoutCancelButton"
            flat: true
            text: "Cancel"
            Material.foreground: "#757575"
            onClicked: dialog.close()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
        Button {
            objectName: "logoutConfirmButton"
            highlighted: true
            Material.accent: "#E53935"
            text: "Logout"
            onClicked: {
                dialog.close()
                dialog.confirmed()
            }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
    }
}
