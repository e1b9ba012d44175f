import QtQuick
import QtQuick.Controls
import Quillfen

// Why the tour could not be shown, and the way back to the list (there is no retry).
Item {
    id: view
    property string message
    signal back()

    Column {
        anchors.centerIn: parent
        width: parent.width - 48 * DesignScale.sw
        spacing: 16 * DesignScale.sh
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error_outline"
            size: 64
            color: MaterialColors.red
        }
        TourText {
            objectName: "errorMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.message
            color: MaterialColors.black87
        }
        Button {
            objectName: "errorBackButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("common.back")
            onClicked: view.back()
        }
    }
}
