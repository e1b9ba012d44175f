import QtQuick
import Quillfen

// The ring around a control that has the keyboard focus (reached with Tab, not clicked). Place it
// inside the control's background; it draws a little outside it.
Rectangle {
    id: ring
    objectName: "focusRing"

    // The control whose focus it shows.
    required property Item target
    // The corner radius of the shape it surrounds.
    property real shapeRadius: 0

    // Its distance from the shape (negative: inside it, for items with no room around them).
    property real gap: 3
    x: -gap - border.width
    y: -gap - border.width
    width: parent.width + 2 * (gap + border.width)
    height: parent.height + 2 * (gap + border.width)
    radius: shapeRadius + gap + border.width
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    visible: target.visualFocus
}
