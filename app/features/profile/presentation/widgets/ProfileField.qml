import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// A field of the edit-profile form: a plain text field whose label is its placeholder, an orange
// icon at its start, and the message of its check under it. `multiline` gives a field of two
// lines.
ColumnLayout {
    id: field

    property string text
    property string label
    property string iconName
    property string errorText
    property bool multiline: false
    property int inputHints: Qt.ImhNone
    readonly property Item input: multiline ? area : line

    Layout.fillWidth: true
    spacing: 4

    function setText(value) {
        line.text = value
        area.text = value
    }

    TextField {
        id: line
        objectName: field.objectName + "Input"
        visible: !field.multiline
        Layout.fillWidth: true
        enabled: field.enabled
        placeholderText: field.label
        inputMethodHints: field.inputHints
        leftPadding: mirrored ? 16 : 48
        rightPadding: mirrored ? 48 : 16
        onTextChanged: if (!field.multiline) field.text = text
        Accessible.name: field.label
        FieldIcon {}
    }
    // Two lines high at most; longer text scrolls inside.
    Flickable {
        id: areaFlick
        visible: field.multiline
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(area.implicitHeight, area.topPadding + area.bottomPadding + 2 * metrics.lineSpacing)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        FontMetrics { id: metrics; font: area.font }
        TextArea.flickable: TextArea {
            id: area
            objectName: field.objectName + "Area"
            enabled: field.enabled
            placeholderText: field.label
            wrapMode: TextEdit.Wrap
            leftPadding: mirrored ? 16 : 48
            rightPadding: mirrored ? 48 : 16
            onTextChanged: if (field.multiline) field.text = text
            // Tab moves on rather than typing a tab.
            Keys.onTabPressed: (event) => { event.accepted = true; area.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason) }
            Keys.onBacktabPressed: (event) => { event.accepted = true; area.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason) }
            Accessible.name: field.label
            FieldIcon {}
        }
    }
    Text {
        objectName: field.objectName + "Error"
        visible: field.errorText !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        text: field.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font: Theme.inputError.font
        color: Theme.inputError.color
    }

    component FieldIcon: Icon {
        anchors.left: parent.left
        anchors.leftMargin: 14
        y: field.multiline ? parent.topPadding : (parent.height - height) / 2
        name: field.iconName
        size: 20
        color: field.enabled ? Theme.primary : "#BDBDBD"
    }
}
