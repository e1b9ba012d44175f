import QtQuick
import Quillfen

// A text of the tour screens: a Paragraph (plain text, wrapped, starting on the layout's start
// side) in the app's family, sized in design units.
Paragraph {
    property real size: 14
    font.family: Theme.fontFamily
    font.pixelSize: size * DesignScale.sp
    color: MaterialColors.grey700
}
