import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl as MI
import Quillfen

// The theme's text field: filled, outlined (1 wide at rest, 2 wide and orange with focus, red with
// an error), its placeholderText as a label that floats onto the top border on focus or content.
//   hint         shown inside the empty field once the label has floated
//   leadingIcon  a Material icon name shown before the text
//   trailing     a component shown after the text (an eye button, a clear button)
//   errorText    shown in red under the field; the field grows to make room for it
//   fillColor    the box's fill (the theme's sand unless a design says otherwise)
//   iconColor    the leading icon's colour (the label's grey unless a design says otherwise)
T.TextField {
    id: control

    property string hint
    property string leadingIcon
    property Component trailing: null
    property string errorText
    property color fillColor: Theme.inputFill
    property color iconColor: Theme.inputLabel.color

    // Right to left (Arabic): the icon and the label's start move to the right.
    readonly property bool mirrored: LayoutMirroring.enabled
    readonly property bool floated: activeFocus || length > 0 || preeditText !== ""
    readonly property real sideSlot: 48

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || contentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    readonly property real startPadding: leadingIcon !== "" ? sideSlot : Theme.inputPadding
    readonly property real endPadding: trailing ? sideSlot : Theme.inputPadding
    leftPadding: mirrored ? endPadding : startPadding
    rightPadding: mirrored ? startPadding : endPadding
    topPadding: Theme.inputPadding
    // The error text sits under the box, in the bottom inset.
    bottomInset: decoration.errorRoom
    bottomPadding: Theme.inputPadding + bottomInset

    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodyLarge.size
    font.weight: Theme.bodyLarge.weight
    color: enabled ? Theme.onSurface : Theme.disabledContent
    selectionColor: Theme.primaryContainer
    selectedTextColor: Theme.onPrimary
    placeholderTextColor: Theme.inputHint.color
    verticalAlignment: TextInput.AlignVCenter
    // The text starts where the layout starts (at the right in Arabic), also when it is written
    // left to right, like an e-mail address: set explicitly, so that the layout's mirroring turns it.
    horizontalAlignment: TextInput.AlignLeft
    // Poppins' own bullet at the size of the text.
    passwordCharacter: "\u2022"
    selectByMouse: true

    cursorDelegate: MI.CursorDelegate {}

    background: FieldDecoration {
        id: decoration
        control: control
        label: control.placeholderText
        hint: control.hint
        leadingIcon: control.leadingIcon
        errorText: control.errorText
        fill: control.fillColor
        iconColor: control.iconColor
        floated: control.floated
        focused: control.activeFocus
        empty: control.length === 0 && control.preeditText === ""
        textStart: control.startPadding
    }

    Item {
        objectName: "trailingSlot"
        visible: control.trailing !== null
        width: control.sideSlot
        height: control.height - control.bottomInset
        x: control.mirrored ? 0 : control.width - width
        Loader {
            anchors.centerIn: parent
            active: control.trailing !== null
            sourceComponent: control.trailing
        }
    }
}
