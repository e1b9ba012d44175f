import QtQuick
import QtQuick.Templates as T
import Quillfen

// The theme's card: a white surface with radius 16 and an elevation-2 shadow, kept 8 inside its
// own bounds on every side (the card's margin). Its content starts at the card's edge: give the
// content its own margins.
T.Frame {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    topInset: Theme.cardMargin
    bottomInset: Theme.cardMargin
    leftInset: Theme.cardMargin
    rightInset: Theme.cardMargin
    padding: Theme.cardMargin

    background: Item {
        SoftShadow {
            anchors.fill: parent
            elevation: Theme.cardElevation
            radius: Theme.cardRadius
            color: Theme.cardShadow
        }
        Rectangle {
            objectName: "cardSurface"
            anchors.fill: parent
            radius: Theme.cardRadius
            color: Theme.surface
        }
    }
}
