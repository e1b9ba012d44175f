import QtQuick
import QtQuick.Controls.Material
import Quillfen

// Takes the place of any screen part whose construction failed. Always English, not translated.
Rectangle {
    id: root
    objectName: "errorScreen"
    color: Material.backgroundColor
    Material.theme: Material.System
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    implicitWidth: 320
    implicitHeight: 240

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 0

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error_outline"
            size: 48
            color: "#FF9800"
        }
        Item { width: 1; height: 16 }
        Text {
            width: parent.width
            text: "Oops! Something went wrong."
            font.pixelSize: 18
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: root.Material.foreground
        }
        Item { width: 1; height: 8 }
        Text {
            width: parent.width
            text: "Please restart the app. If the problem persists, contact support."
            font.pixelSize: 14
            color: "grey"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
