import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillfen

// A form field of the session screens: label, leading icon, optional eye button for secrets, and
// the message of its rule under it. validator(text) returns the message, or "" when valid.
ColumnLayout {
    id: root

    property alias text: input.text
    property string label
    property string iconName
    property bool secret: false
    property bool hidden: true
    property var validator: null
    property string errorText
    property int inputHints: Qt.ImhNone
    property alias input: input

    spacing: 4

    // Runs the rule; returns whether the value is valid.
    function validate() {
        errorText = validator ? validator(input.text) : ""
        return errorText === ""
    }

    TextField {
        id: input
        objectName: root.objectName + "Input"
        Layout.fillWidth: true
        enabled: root.enabled
        placeholderText: root.label
        inputMethodHints: root.inputHints
        echoMode: root.secret && root.hidden ? TextInput.Password : TextInput.Normal
        // The icon takes the start side, the eye button the end side (mirrored for Arabic).
        leftPadding: mirrored ? (root.secret ? 48 : 16) : 48
        rightPadding: mirrored ? 48 : (root.secret ? 48 : 16)
        font.family: Theme.fontFamily
        font.pixelSize: 14
        Material.accent: root.errorText !== "" ? Theme.inputErrorBorder : Theme.primary
        background: Rectangle {
            implicitHeight: 56
            radius: Theme.inputRadius
            color: Theme.inputFill
            border.width: input.activeFocus ? Theme.inputFocusedBorderWidth : Theme.inputBorderWidth
            border.color: root.errorText !== "" ? Theme.inputErrorBorder
                        : input.activeFocus ? Theme.inputFocusedBorder : Theme.inputBorder
        }
        Icon {
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            size: 20
            color: "#666666"
        }
        ToolButton {
            objectName: root.objectName + "Eye"
            visible: root.secret
            enabled: root.enabled
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.hidden = !root.hidden
            contentItem: Icon {
                name: root.hidden ? "visibility" : "visibility_off"
                size: 20
                color: "#666666"
            }
        }
    }
    Text {
        objectName: root.objectName + "Error"
        visible: root.errorText !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        horizontalAlignment: Text.AlignLeft
        text: root.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.inputError.font
        color: Theme.inputError.color
    }
}
