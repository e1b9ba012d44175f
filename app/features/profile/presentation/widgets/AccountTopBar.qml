import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The top bar of an account page: the back arrow, the title, and an optional action at the end.
ToolBar {
    id: bar

    // Built at the end of the bar (e.g. "Save"); null for none.
    property Component action: null

    signal back()

    ToolButton {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        icon.name: Localization.rtl ? "arrow_forward" : "arrow_back"
        Accessible.name: qsTr("common.back")
        onClicked: bar.back()
    }
    Loader {
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: bar.action
    }
}
