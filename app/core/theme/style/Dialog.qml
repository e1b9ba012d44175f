import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material as M
import Quillfen

// The theme's dialog: white, radius 20 (`radius` for a design that asks otherwise), an elevation-8
// shadow, the title in Poppins 20/600, content text in Poppins 14 grey (Labels inside take it).
// It takes the keyboard focus when it opens, so Tab moves between its buttons and Enter presses
// the focused one: the last button of its footer (the main action), or the control of its content
// given `focus: true`; opened from the keyboard, that control shows its ring. When it closes, the
// control that had the focus before has it again. Header and footer follow the language's
// direction; content items set LayoutMirroring themselves.
T.Dialog {
    id: control

    property real radius: Theme.dialogRadius
    // The control that had the keyboard focus before the dialog opened gets it back afterwards.
    property Item focusBefore: null
    onAboutToShow: focusBefore = parent ? parent.Window.activeFocusItem : null
    onClosed: {
        const item = focusBefore
        focusBefore = null
        if (item && item.enabled && item.visible) {
            item.forceActiveFocus(InputMode.focusReason)
            // It may have the focus back already, without the ring the keyboard asks for.
            if (InputMode.keyboard && item.focusReason !== undefined)
                item.focusReason = Qt.TabFocusReason
        }
    }

    // A dialog opened from the keyboard shows the ring of the control that took its focus (also
    // one that its own onOpened focused).
    function showKeyboardFocus() {
        if (!opened || !activeFocus || !InputMode.keyboard || !contentItem)
            return
        const item = contentItem.Window.activeFocusItem
        if (item && item.focusReason !== undefined && !item.visualFocus)
            item.focusReason = Qt.TabFocusReason
    }
    onOpened: Qt.callLater(showKeyboardFocus)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth,
                            implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))

    padding: 24
    topPadding: 20
    focus: true

    font.family: Theme.fontFamily
    font.pixelSize: Theme.dialogContent.size
    font.weight: Theme.dialogContent.weight
    M.Material.theme: M.Material.Light
    M.Material.background: Theme.dialogBackground
    M.Material.foreground: Theme.dialogContent.color
    M.Material.accent: Theme.primary
    M.Material.primary: Theme.primary

    enter: Transition {
        NumberAnimation { property: "scale"; from: 0.9; to: 1.0; easing.type: Easing.OutQuint; duration: 220 }
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; easing.type: Easing.OutCubic; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "scale"; from: 1.0; to: 0.9; easing.type: Easing.OutQuint; duration: 220 }
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; easing.type: Easing.OutCubic; duration: 150 }
    }

    background: Item {
        SoftShadow {
            objectName: "dialogShadow"
            anchors.fill: parent
            elevation: Theme.dialogElevation
            radius: control.radius
        }
        Rectangle {
            objectName: "dialogPanel"
            anchors.fill: parent
            radius: control.radius
            color: Theme.dialogBackground
        }
    }

    header: T.Label {
        objectName: "dialogTitle"
        LayoutMirroring.enabled: Localization.rtl
        text: control.title
        visible: control.title !== ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        padding: 24
        bottomPadding: 0
        font.family: Theme.fontFamily
        font.pixelSize: Theme.dialogTitle.size
        font.weight: Theme.dialogTitle.weight
        color: Theme.dialogTitle.color
    }

    footer: DialogButtonBox {
        visible: count > 0
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.4)
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
    T.Overlay.modeless: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.4)
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
}
