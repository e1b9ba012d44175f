import QtQuick
import QtQuick.Templates as T
import Quillfen

// An item of the bottom bar: its icon (icon.name, a Material icon name) over its label, orange
// when current, grey otherwise. Enter and Return select a focused item, as Space does.
T.TabButton {
    id: control

    readonly property color tint: !enabled ? Theme.disabledContent
                                : checked ? Theme.bottomBarSelected : Theme.bottomBarUnselected

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 6
    spacing: 2
    icon.width: Theme.iconSize
    icon.height: Theme.iconSize
    font.family: Theme.fontFamily
    font.pixelSize: Theme.labelMedium.size
    font.weight: Theme.labelMedium.weight

    Keys.onPressed: (event) => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat) {
            event.accepted = true
            if (!control.enabled)
                return
            // A tab is chosen, never unchosen: the shown tab stays marked.
            if (!control.checked)
                control.toggle()
            control.clicked()
        }
    }

    // Icon and label, together in the middle of the item.
    contentItem: Item {
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight
        Column {
            id: column
            anchors.centerIn: parent
            spacing: control.spacing
            Icon {
                objectName: "tabIcon"
                visible: control.icon.name !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                name: control.icon.name
                size: control.icon.width
                color: control.tint
            }
            Text {
                objectName: "tabLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, control.availableWidth)
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: control.text
                font: control.font
                color: control.tint
            }
        }
    }

    background: Item {
        implicitHeight: 56
        Rectangle {
            anchors.fill: parent
            color: Theme.primary
            opacity: !control.enabled ? 0 : control.down ? 0.12 : control.hovered ? 0.05 : 0
        }
        // Inside the item: the bar has no room around it.
        FocusRing { target: control; gap: -6; shapeRadius: 10 }
    }
}
