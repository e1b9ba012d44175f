import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// A field of the edit-profile form: the theme's text field with its label and icon, and the
// message of its check under it.
TextField {
    id: field

    property string label
    property string iconName

    Layout.fillWidth: true
    placeholderText: label
    leadingIcon: iconName
    Accessible.name: label
}
