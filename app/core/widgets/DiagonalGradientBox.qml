import QtQuick
import QtQuick.Shapes

// A box with rounded corners filled with a diagonal gradient (top left to bottom right) and an
// optional border: the tinted boxes of the tour details page, the tour card's placeholder, the
// help page's contact card and the onboarding badges (a radius of half the side makes a circle).
Item {
    id: box

    property color startColor: "transparent"
    property color endColor: "transparent"
    property real radius: 0
    property real borderWidth: 0
    property color borderColor: "transparent"

    readonly property real _r: Math.max(0, Math.min(radius, width / 2, height / 2))
    readonly property real _i: borderWidth / 2 // the border is drawn inside the box

    Shape {
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            strokeWidth: box.borderWidth > 0 ? box.borderWidth : -1
            strokeColor: box.borderWidth > 0 ? box.borderColor : "transparent"
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: box.width; y2: box.height
                GradientStop { position: 0; color: box.startColor }
                GradientStop { position: 1; color: box.endColor }
            }
            startX: box._i + box._r; startY: box._i
            PathLine { x: box.width - box._i - box._r; y: box._i }
            PathArc { x: box.width - box._i; y: box._i + box._r; radiusX: box._r; radiusY: box._r }
            PathLine { x: box.width - box._i; y: box.height - box._i - box._r }
            PathArc { x: box.width - box._i - box._r; y: box.height - box._i; radiusX: box._r; radiusY: box._r }
            PathLine { x: box._i + box._r; y: box.height - box._i }
            PathArc { x: box._i; y: box.height - box._i - box._r; radiusX: box._r; radiusY: box._r }
            PathLine { x: box._i; y: box._i + box._r }
            PathArc { x: box._i + box._r; y: box._i; radiusX: box._r; radiusY: box._r }
        }
    }
}
