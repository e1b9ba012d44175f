import QtQuick
import Quillfen

// A text of the tour screens: plain text (never rich), wrapped, in the app's family, sized in
// design units, aligned to the start of the reading direction whatever its script.
Text {
    property real size: 14
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignLeft
    font.family: Theme.fontFamily
    font.pixelSize: size * DesignScale.sp
    color: MaterialColors.grey700
}
