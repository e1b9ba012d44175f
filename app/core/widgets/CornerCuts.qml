import QtQuick
import QtQuick.Shapes

// Rounds the corners of a picture without a shader: fills the area outside each chosen corner's
// arc in the colour behind the picture. Lay it over the picture, filling it.
Shape {
    id: cuts

    property real radius: 8
    property color color: "white"
    property bool topCorners: true
    property bool bottomCorners: true

    component Corner: ShapePath {
        property real cornerX
        property real cornerY
        // The corner's neighbours along each edge, one radius in.
        property real alongX
        property real alongY
        strokeWidth: 0
        strokeColor: "transparent"
        fillColor: cuts.color
        startX: cornerX; startY: cornerY
        PathLine { x: alongX; y: cornerY }
        PathArc {
            x: cornerX; y: alongY
            radiusX: cuts.radius; radiusY: cuts.radius
            direction: (alongX > cornerX) === (alongY > cornerY) ? PathArc.Counterclockwise : PathArc.Clockwise
        }
        PathLine { x: cornerX; y: cornerY }
    }

    visible: radius > 0
    Corner {
        cornerX: 0; cornerY: 0
        alongX: cuts.radius; alongY: cuts.radius
        fillColor: cuts.topCorners ? cuts.color : "transparent"
    }
    Corner {
        cornerX: cuts.width; cornerY: 0
        alongX: cuts.width - cuts.radius; alongY: cuts.radius
        fillColor: cuts.topCorners ? cuts.color : "transparent"
    }
    Corner {
        cornerX: 0; cornerY: cuts.height
        alongX: cuts.radius; alongY: cuts.height - cuts.radius
        fillColor: cuts.bottomCorners ? cuts.color : "transparent"
    }
    Corner {
        cornerX: cuts.width; cornerY: cuts.height
        alongX: cuts.width - cuts.radius; alongY: cuts.height - cuts.radius
        fillColor: cuts.bottomCorners ? cuts.color : "transparent"
    }
}
