import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillfen

// The white, flat top bar of an account page: the back arrow, the title, and an optional action
// at the end.
ToolBar {
    id: bar

    property string title
    // Built at the end of the bar (e.g. "Save"); null for none.
    property Component action: null

    signal back()

    Material.background: Theme.appBarBackground
    Material.foreground: Theme.appBarForeground
    Material.elevation: 0

    ToolButton {
        id: backButton
        objectName: "backButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: qsTr("common.back")
        onClicked: bar.back()
        Keys.onReturnPressed: bar.back()
        Keys.onEnterPressed: bar.back()
        contentItem: Icon { name: Localization.rtl ? "arrow_forward" : "arrow_back"; color: Theme.appBarForeground }
    }
    Text {
        objectName: "pageTitle"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * Math.max(backButton.width, actionLoader.width) - 16)
        text: bar.title
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.appBarTitle.font.pixelSize
        font.weight: Font.Bold
        color: Theme.appBarTitle.color
    }
    Loader {
        id: actionLoader
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: bar.action
    }
}
