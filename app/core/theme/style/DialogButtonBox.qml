import QtQuick
import QtQuick.Templates as T
import Quillfen

// The row of a dialog's buttons, at its end (the left in Arabic), on the dialog's own white.
T.DialogButtonBox {
    id: control

    // Popups do not inherit the page's direction: the row follows the language itself.
    LayoutMirroring.enabled: Localization.rtl
    LayoutMirroring.childrenInherit: true

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    // The size of the row, or of the stack (the box's own measure knows only rows).
    contentWidth: lane.implicitWidth
    contentHeight: lane.implicitHeight
    spacing: 8
    padding: 16
    topPadding: 8
    // Both set, so that the box leaves the buttons at their own sizes.
    alignment: Qt.AlignRight | Qt.AlignVCenter
    buttonLayout: T.DialogButtonBox.AndroidLayout

    // A box with buttons takes the focus when the dialog opens and hands it to `focusButton`, by
    // default its last button, the main action at the end of the row (with its ring when the
    // dialog came from the keyboard). A dialog whose main action deletes something or signs out
    // names its safe choice here, so that Enter pressed at once changes nothing.
    property T.AbstractButton focusButton: null
    focus: count > 0
    onActiveFocusChanged: {
        if (!activeFocus || count === 0)
            return
        const button = focusButton !== null && focusButton.enabled ? focusButton : itemAt(count - 1)
        button.forceActiveFocus(InputMode.focusReason)
    }
    delegate: Button { flat: true }

    // One row at the end of the box; when the buttons do not fit beside each other, one under the
    // other, each at the end, so that no label is cut.
    contentItem: Item {
        id: lane

        readonly property real rowWidth: {
            let width = 0
            for (let i = 0; i < control.count; ++i)
                width += control.itemAt(i).implicitWidth
            return width + Math.max(0, control.count - 1) * control.spacing
        }
        readonly property real widest: {
            let width = 0
            for (let i = 0; i < control.count; ++i)
                width = Math.max(width, control.itemAt(i).implicitWidth)
            return width
        }
        readonly property real tallest: {
            let height = 0
            for (let i = 0; i < control.count; ++i)
                height = Math.max(height, control.itemAt(i).implicitHeight)
            return height
        }
        readonly property bool stacked: control.count > 1 && rowWidth > control.availableWidth

        implicitWidth: stacked ? widest : rowWidth
        implicitHeight: stacked ? control.count * tallest + (control.count - 1) * control.spacing : tallest

        function place() {
            let along = 0
            for (let i = 0; i < control.count; ++i) {
                const item = control.itemAt(i)
                if (stacked) {
                    item.x = control.mirrored ? 0 : width - item.width
                    item.y = along
                    along += item.height + control.spacing
                } else {
                    item.x = control.mirrored ? width - along - item.width : along
                    item.y = (height - item.height) / 2
                    along += item.width + control.spacing
                }
            }
        }

        onWidthChanged: Qt.callLater(place)
        onHeightChanged: Qt.callLater(place)
        onRowWidthChanged: Qt.callLater(place)
        onStackedChanged: Qt.callLater(place)
        Component.onCompleted: Qt.callLater(place)

        Repeater {
            model: control.contentModel
        }
    }

    background: null
}
