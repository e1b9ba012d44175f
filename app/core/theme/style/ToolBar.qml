import QtQuick
import QtQuick.Templates as T
import Quillfen

// The theme's app bar: white, 56 high, `title` centred in Poppins 18/600, no shadow until
// `scrolled` is set (content scrolled under it), then elevation 2. Put its buttons (a ToolButton
// for "back") inside it and anchor them.
T.ToolBar {
    id: control

    property string title
    property bool scrolled: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    leftPadding: 4
    rightPadding: 4
    z: 1

    background: Item {
        implicitHeight: 56
        SoftShadow {
            objectName: "toolBarShadow"
            anchors.fill: parent
            visible: control.scrolled
            elevation: Theme.appBarScrolledElevation
        }
        Rectangle {
            anchors.fill: parent
            color: Theme.appBarBackground
        }
    }

    Text {
        objectName: "toolBarTitle"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * 56)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: control.title
        textFormat: Text.PlainText
        font: Theme.appBarTitle.font
        color: Theme.appBarTitle.color
    }
}
