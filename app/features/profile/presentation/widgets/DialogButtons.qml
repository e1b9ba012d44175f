import QtQuick
import QtQuick.Layouts
import Quillfen

// The row of buttons at the foot of a dialog, at its end side (mirrored for Arabic).
Item {
    default property alias buttons: row.data
    LayoutMirroring.enabled: Localization.rtl
    LayoutMirroring.childrenInherit: true
    implicitHeight: row.implicitHeight + 32
    implicitWidth: row.implicitWidth + 32
    RowLayout {
        id: row
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.top: parent.top
        anchors.topMargin: 8
        spacing: 8
    }
}
