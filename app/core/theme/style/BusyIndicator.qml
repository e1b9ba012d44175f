import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl as MI
import Quillfen

// The spinning ring, as large as the control (no padding), in `color` (the theme's orange).
T.BusyIndicator {
    id: control

    property color color: Theme.primary

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 0

    contentItem: MI.BusyIndicatorImpl {
        objectName: "busyRing"
        implicitWidth: 32
        implicitHeight: 32
        color: control.color
        running: control.running
        opacity: control.running ? 1 : 0
        Behavior on opacity { OpacityAnimator { duration: 250 } }
    }
}
