import QtQuick
import QtQuick.Controls.Material as M
import QtQuick.Controls.Material.impl as MI
import Quillfen

// A drop-down that looks like the text fields beside it: the same box, borders and height, its
// placeholderText as a label that floats once a choice is made (or on focus), an optional
// leadingIcon and errorText. The list that opens is Material's.
M.ComboBox {
    id: control

    property string placeholderText
    property string leadingIcon
    property string errorText

    readonly property bool floated: activeFocus || currentIndex >= 0 || (editable && editText !== "")
    readonly property real startPadding: leadingIcon !== "" ? 48 : Theme.inputPadding

    topInset: 0
    bottomInset: decoration.errorRoom
    topPadding: Theme.inputPadding
    bottomPadding: Theme.inputPadding + bottomInset
    leftPadding: mirrored ? Theme.inputPadding + indicator.width + spacing : startPadding
    rightPadding: mirrored ? startPadding : Theme.inputPadding + indicator.width + spacing
    spacing: 8

    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodyLarge.size
    font.weight: Theme.bodyLarge.weight
    M.Material.foreground: Theme.onSurface
    M.Material.accent: Theme.primary

    displayText: currentIndex < 0 ? "" : currentText

    indicator: Icon {
        x: control.mirrored ? Theme.inputPadding : control.width - width - Theme.inputPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        name: "arrow_drop_down"
        size: Theme.iconSize
        color: control.enabled ? Theme.inputLabel.color : Theme.disabledContent
    }

    contentItem: Text {
        objectName: "comboText"
        text: control.displayText
        textFormat: Text.PlainText
        font: control.font
        color: control.enabled ? Theme.onSurface : Theme.disabledContent
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
    }

    background: FieldDecoration {
        id: decoration
        control: control
        label: control.placeholderText
        leadingIcon: control.leadingIcon
        errorText: control.errorText
        floated: control.floated
        focused: control.activeFocus || control.popup.visible
        empty: control.displayText === ""
        textStart: control.startPadding
    }
}
