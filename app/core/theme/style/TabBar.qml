import QtQuick
import QtQuick.Templates as T
import Quillfen

// The theme's bottom navigation bar (and tab bar): white, its tabs all the same width, a soft
// shadow on the side that faces the content.
T.TabBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    spacing: 0
    z: 1

    contentItem: ListView {
        model: control.contentModel
        currentIndex: control.currentIndex
        spacing: control.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.AutoFlickIfNeeded
        snapMode: ListView.SnapToItem
        highlightMoveDuration: 0
    }

    background: Item {
        implicitHeight: 56
        // Black at 10 %, blur 10, falling 2 towards the content.
        SoftShadow {
            objectName: "tabBarShadow"
            anchors.fill: parent
            blur: 10
            offsetY: control.position === T.TabBar.Footer ? -2 : 2
            color: Theme.shadow
        }
        Rectangle {
            anchors.fill: parent
            color: Theme.bottomBarBackground
        }
    }
}
