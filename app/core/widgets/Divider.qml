import QtQuick
import Quillfen

// A thin rule between parts of a screen.
Rectangle {
    implicitWidth: 1
    implicitHeight: Theme.dividerThickness
    color: Theme.dividerColor
}
