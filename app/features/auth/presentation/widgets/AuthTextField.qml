import QtQuick
import QtQuick.Controls
import Quillfen

// A form field of the session screens: the app's text field (placeholderText is its floating
// label, leadingIcon its icon) with a rule and, for secrets, an eye button that shows or hides the
// text. validator(text) returns the message, or "" when valid; validate() shows it under the field.
TextField {
    id: field

    property var validator: null
    property bool secret: false
    property bool hidden: true

    // Runs the rule; returns whether the value is valid.
    function validate() {
        errorText = validator ? validator(text) : ""
        return errorText === ""
    }

    echoMode: secret && hidden ? TextInput.Password : TextInput.Normal
    trailing: secret ? eyeButton : null

    Component {
        id: eyeButton
        ToolButton {
            objectName: field.objectName + "Eye"
            enabled: field.enabled
            focusPolicy: Qt.TabFocus
            icon.name: field.hidden ? "visibility" : "visibility_off"
            icon.width: 20
            icon.height: 20
            icon.color: Theme.inputLabel.color
            onClicked: field.hidden = !field.hidden
        }
    }
}
