import QtQuick
import QtQuick.Controls
import Quillfen

// The round white back button floating over the top corner of the details page.
AbstractButton {
    id: button
    objectName: "floatingBackButton"

    implicitWidth: 48 * DesignScale.sw
    implicitHeight: implicitWidth
    focusPolicy: Qt.TabFocus
    Accessible.name: qsTr("common.back")

    background: Rectangle {
        radius: width / 2
        color: "white"
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.primary
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            // The arrow points back against the reading direction.
            name: Localization.rtl ? "arrow_forward" : "arrow_back"
            size: 24 * DesignScale.sp
            color: MaterialColors.black87
        }
    }
}
