import QtQuick
import QtQuick.Controls.Material as M
import Quillfen

// A screen, on the theme's warm off-white.
M.Page {
    font.family: Theme.fontFamily
    background: Rectangle {
        color: Theme.scaffoldBackground
    }
}
