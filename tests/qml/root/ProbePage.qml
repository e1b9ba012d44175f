import QtQuick
import QtQuick.Controls
import Quillfen

// A first screen for the shell's tests: one translated label, no services behind it.
Page {
    objectName: "probePage"
    Text {
        objectName: "tabLabel0"
        anchors.centerIn: parent
        text: qsTr("nav.tours")
    }
}
