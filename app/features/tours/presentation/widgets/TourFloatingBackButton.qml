import QtQuick
import QtQuick.Controls
import Quillfen

// The round white back button floating over the top corner of the details page.
Item {
    id: root
    signal clicked()

    implicitWidth: 48 * DesignScale.sw
    implicitHeight: implicitWidth

    SoftShadow {
        anchors.fill: parent
        radius: width / 2
        blur: 8
        offsetY: 2
        color: MaterialColors.withOpacity("black", 0.1)
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "white"
    }
    ToolButton {
        id: button
        objectName: "floatingBackButton"
        anchors.fill: parent
        // The arrow points back, against the reading direction.
        icon.name: Localization.rtl ? "arrow_forward" : "arrow_back"
        icon.color: MaterialColors.black87
        icon.width: 24 * DesignScale.sp
        icon.height: 24 * DesignScale.sp
        Accessible.name: qsTr("common.back")
        onClicked: root.clicked()
    }
}
