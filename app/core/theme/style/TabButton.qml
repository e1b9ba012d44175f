import QtQuick
import QtQuick.Templates as T
import Quillfen

// An item of the bottom bar: its icon (icon.name, a Material icon name) over its label, orange
// when current, grey otherwise. Enter and Return select a focused item, as Space does; Left and
// Right select the item beside the focused one, as the bar shows them (mirrored in Arabic), and
// the focus goes with the selection, staying in the bar.
T.TabButton {
    id: control

    // Selects the item `step` places after this one in the bar and hands it the focus.
    function selectBeside(step) {
        const bar = T.TabBar.tabBar
        const target = bar ? ArrowKeys.target(T.TabBar.index, step, bar.count) : -1
        if (target < 0)
            return
        const item = bar.itemAt(target)
        if (!item || !item.enabled)
            return
        // Selecting may show content that takes the focus for itself, or focus the item without
        // its ring: the bar takes the focus back, ringed.
        bar.setCurrentIndex(target)
        item.forceActiveFocus(Qt.TabFocusReason)
        item.focusReason = Qt.TabFocusReason
    }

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
        const step = ArrowKeys.step(event.key, event.modifiers, control.mirrored)
        if (step !== 0) {
            // Also at either end of the bar, where there is nothing beside: the bar's own list
            // would move from the selected item instead.
            event.accepted = true
            control.selectBeside(step)
            return
        }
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
