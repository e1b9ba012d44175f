import QtQuick
import Quillfen

// The address the dialog is about, semi-bold on light grey.
Rectangle {
    property string email

    implicitHeight: 44
    radius: 8
    color: "#F5F5F5"

    Text {
        objectName: parent.objectName + "Text"
        anchors.fill: parent
        anchors.margins: 12
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        text: parent.email
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.titleMedium.font
        color: Theme.onSurface
    }
}
