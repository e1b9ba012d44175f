import QtQuick
import QtQuick.Controls.Material as M
import Quillfen

// Material's check box in the theme's orange, with the focus ring around its box.
M.CheckBox {
    id: control

    M.Material.accent: Theme.primary
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodyMedium.size

    FocusRing {
        target: control
        parent: control.indicator
        shapeRadius: 2
    }
}
