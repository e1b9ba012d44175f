import QtQuick
import QtQuick.Controls
import Quillfen

// A text field of several lines with a leading icon, in the box of the app's text fields (the
// style has no multi-line field): the booking's special requests, the profile's address. It shows
// `lines` lines and grows when the text needs more.
TextArea {
    id: field

    property string label
    property string iconName
    property int lines: 3
    property color fillColor: Theme.inputFill
    property color iconColor: Theme.inputLabel.color

    readonly property bool mirrored: LayoutMirroring.enabled
    // Like the other fields' labels: inside the empty field, on the top border once there is text
    // or the focus.
    readonly property bool floated: activeFocus || length > 0
    wrapMode: TextArea.Wrap
    // The text starts where the layout starts, whatever its own direction (see the style's field).
    horizontalAlignment: TextEdit.AlignLeft
    implicitHeight: Math.max(contentHeight, lines * font.pixelSize * 1.5) + topPadding + bottomPadding
    leftPadding: mirrored ? Theme.inputPadding : 48
    rightPadding: mirrored ? 48 : Theme.inputPadding
    topPadding: Theme.inputPadding
    bottomPadding: Theme.inputPadding
    font: Theme.bodyLarge.font
    Accessible.name: label
    // Tab and Shift+Tab move on, as from the other fields, instead of typing a tab.
    Keys.onTabPressed: (event) => field.moveFocus(event, true)
    Keys.onBacktabPressed: (event) => field.moveFocus(event, false)
    function moveFocus(event, forward) {
        const next = field.nextItemInFocusChain(forward)
        if (next && next !== field)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        event.accepted = true
    }

    background: Rectangle {
        radius: Theme.inputRadius
        color: field.fillColor
        border.width: field.activeFocus ? Theme.inputFocusedBorderWidth : Theme.inputBorderWidth
        border.color: field.activeFocus ? Theme.inputFocusedBorder : Theme.inputBorder
        Rectangle {
            visible: field.floated && field.label !== ""
            x: field.mirrored ? parent.width - 12 - width : 12
            y: -height / 2
            width: floatedLabel.implicitWidth + 8
            height: floatedLabel.implicitHeight
            color: field.fillColor
            Text {
                id: floatedLabel
                objectName: "fieldLabel"
                anchors.centerIn: parent
                text: field.label
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: field.activeFocus ? Theme.inputFocusedBorder : Theme.inputLabel.color
            }
        }
        // The label inside the empty field, on the start side like the other fields' labels.
        Text {
            objectName: "fieldPlaceholder"
            visible: !field.floated && field.label !== ""
            x: field.mirrored ? parent.width - field.rightPadding - width : field.leftPadding
            y: field.topPadding
            width: Math.min(implicitWidth, parent.width - field.leftPadding - field.rightPadding)
            text: field.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: field.font
            color: Theme.inputHint.color
        }
        Icon {
            x: field.mirrored ? parent.width - 14 - width : 14
            y: field.topPadding
            name: field.iconName
            size: 20
            color: field.iconColor
        }
    }
}
