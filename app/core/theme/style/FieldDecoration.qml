import QtQuick
import Quillfen

// What the text field and the drop-down draw around their text: the filled, outlined box, the
// label (inside the empty field at rest, floating on the top border on focus or content, where the
// border makes way for it), the leading icon, the hint and the error text under the box.
// It is the control's background: the box fills it; label and error text reach outside it.
Item {
    id: deco

    required property Item control
    property string label
    property string hint
    property string leadingIcon
    property string errorText
    property color fill: Theme.inputFill
    property color iconColor: Theme.inputLabel.color
    property bool floated: false
    property bool focused: false
    // Whether the control shows no text (the hint shows only then).
    property bool empty: true
    // Where the control's text starts, from its start edge.
    property real textStart: Theme.inputPadding

    readonly property bool hasError: errorText !== ""
    readonly property bool mirrored: control.mirrored
    readonly property real floatedScale: 12 / Theme.inputLabel.size
    // The label floats to this distance from the start edge, over the border.
    readonly property real floatedStart: 12

    implicitWidth: 120
    implicitHeight: 56

    Rectangle {
        id: box
        objectName: "fieldBox"
        anchors.fill: parent
        radius: Theme.inputRadius
        color: deco.fill
        opacity: deco.control.enabled ? 1 : 0.6
        border.width: deco.focused ? Theme.inputFocusedBorderWidth : Theme.inputBorderWidth
        border.color: deco.hasError ? Theme.inputErrorBorder
                    : deco.focused ? Theme.inputFocusedBorder : Theme.inputBorder
    }

    // The gap in the top border behind the floating label.
    Rectangle {
        objectName: "labelGap"
        visible: deco.floated && deco.label !== ""
        y: 0
        height: box.border.width
        width: label.width * deco.floatedScale + 8
        x: deco.mirrored ? deco.width - deco.floatedStart - width + 4 : deco.floatedStart - 4
        color: deco.fill
    }

    Icon {
        objectName: "leadingIcon"
        visible: deco.leadingIcon !== ""
        name: deco.leadingIcon
        size: 20
        x: deco.mirrored ? deco.width - 14 - width : 14
        anchors.verticalCenter: box.verticalCenter
        color: deco.hasError ? Theme.inputErrorBorder : deco.iconColor
        opacity: deco.control.enabled ? 1 : 0.6
    }

    Text {
        id: label
        objectName: "fieldLabel"
        visible: text !== ""
        text: deco.label
        textFormat: Text.PlainText
        font: Theme.inputLabel.font
        color: !deco.control.enabled ? Theme.disabledContent
             : deco.hasError ? Theme.inputErrorBorder
             : deco.focused ? Theme.inputFocusedBorder : Theme.inputLabel.color
        elide: Text.ElideRight
        width: Math.min(implicitWidth, deco.width - deco.textStart - Theme.inputPadding)
        transformOrigin: deco.mirrored ? Item.Right : Item.Left
        scale: deco.floated ? deco.floatedScale : 1
        x: deco.mirrored ? deco.width - (deco.floated ? deco.floatedStart : deco.textStart) - width
                         : (deco.floated ? deco.floatedStart : deco.textStart)
        y: deco.floated ? -height / 2 : (box.height - height) / 2
        Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
    }

    Text {
        objectName: "fieldHint"
        visible: deco.floated && deco.hint !== "" && deco.empty
        text: deco.hint
        textFormat: Text.PlainText
        font: Theme.inputHint.font
        color: Theme.inputHint.color
        elide: Text.ElideRight
        width: deco.width - deco.textStart - Theme.inputPadding
        horizontalAlignment: Text.AlignLeft
        x: deco.mirrored ? Theme.inputPadding : deco.textStart
        anchors.verticalCenter: box.verticalCenter
    }

    Text {
        id: error
        objectName: "fieldError"
        visible: deco.hasError
        text: deco.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.inputError.font
        color: Theme.inputError.color
        horizontalAlignment: Text.AlignLeft
        x: Theme.inputPadding
        width: deco.width - 2 * Theme.inputPadding
        y: deco.height + 4
    }

    // The room the error text needs under the box.
    readonly property real errorRoom: hasError ? error.implicitHeight + 4 : 0
}
