import QtQuick
import Quillfen

// A Material icon by its name, e.g. "error_outline".
Text {
    property string name
    property real size: 24
    text: name
    color: Theme.iconColor
    font.family: "Material Icons"
    font.pixelSize: size
    renderType: Text.QtRendering
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
}
