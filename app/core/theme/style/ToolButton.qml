import QtQuick
import QtQuick.Templates as T
import Quillfen

// An icon button of app bars and fields: icon.name is a Material icon name, drawn in icon.color
// (the theme's icon colour) at icon.width (24). A round shade on hover and press; Enter and Return
// press it when focused.
T.ToolButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 8
    spacing: 6
    icon.width: Theme.iconSize
    icon.height: Theme.iconSize
    icon.color: Theme.iconColor
    font.family: Theme.fontFamily
    font.pixelSize: Theme.labelLarge.size
    font.weight: Theme.labelLarge.weight

    Keys.onPressed: (event) => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat) {
            event.accepted = true
            if (!control.enabled)
                return
            // Like a click: an exclusive button that is checked stays checked.
            if (control.checkable && !(control.checked && control.autoExclusive))
                control.toggle()
            control.clicked()
        }
    }

    contentItem: Row {
        spacing: control.spacing
        layoutDirection: control.mirrored ? Qt.RightToLeft : Qt.LeftToRight
        Icon {
            objectName: "toolButtonIcon"
            visible: control.icon.name !== ""
            name: control.icon.name
            size: control.icon.width
            color: control.enabled ? control.icon.color : Theme.disabledContent
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: text !== ""
            text: control.text
            font: control.font
            color: control.enabled ? control.icon.color : Theme.disabledContent
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    background: Item {
        implicitWidth: 40
        implicitHeight: 40
        // The shape of the shade; the ring lies on its edge (a button at the window's edge has no
        // room around it), outside the shade's own opacity.
        Item {
            id: shape
            readonly property bool round: control.text === ""
            anchors.centerIn: parent
            width: round ? Math.min(parent.width, parent.height) : parent.width
            height: round ? width : parent.height
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: control.icon.color
                opacity: !control.enabled ? 0 : control.down ? 0.16 : control.hovered ? 0.08 : 0
                Behavior on opacity { NumberAnimation { duration: 100 } }
            }
            FocusRing { target: control; gap: -border.width; shapeRadius: shape.height / 2 }
        }
    }
}
