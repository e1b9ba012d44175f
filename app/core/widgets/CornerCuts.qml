import QtQuick
import Quillfen

// Rounds the corners of a picture without a shader: fills the area outside each chosen corner's
// arc in the colour behind the picture. Lay it over the picture, filling it.
//
// The corners are placed by x and y, never by anchors: in a mirrored layout a left anchor turns
// into a right one, and the top left cut would then sit in the top right corner.
Item {
    id: cuts

    property real radius: 8
    property color color: "white"
    property bool topCorners: true
    property bool bottomCorners: true

    component Corner: CutCorner {
        width: cuts.radius
        height: cuts.radius
        color: cuts.color
    }

    visible: radius > 0
    Corner {
        visible: cuts.topCorners
        corner: Qt.TopLeftCorner
        x: 0; y: 0
    }
    Corner {
        visible: cuts.topCorners
        corner: Qt.TopRightCorner
        x: cuts.width - width; y: 0
    }
    Corner {
        visible: cuts.bottomCorners
        corner: Qt.BottomLeftCorner
        x: 0; y: cuts.height - height
    }
    Corner {
        visible: cuts.bottomCorners
        corner: Qt.BottomRightCorner
        x: cuts.width - width; y: cuts.height - height
    }
}
