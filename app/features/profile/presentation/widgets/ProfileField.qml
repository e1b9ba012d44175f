import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// A field of the edit-profile form: the theme's text field with its label and icon, and the
// message of its check under it. Editable fields are white, a read-only one grey 100; the icons
// are orange.
TextField {
    id: field

    property string label
    property string iconName

    Layout.fillWidth: true
    fillColor: enabled ? "white" : "#F5F5F5"
    iconColor: Theme.primary
    placeholderText: label
    leadingIcon: iconName
    Accessible.name: label
}
