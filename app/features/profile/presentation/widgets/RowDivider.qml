import QtQuick
import QtQuick.Layouts
import Quillfen

// A thin divider between rows, indented on the start side (past the row's icon) and, optionally,
// on the end side.
Rectangle {
    property real startInset: 70
    property real endInset: 0
    Layout.fillWidth: true
    Layout.leftMargin: mirrored ? endInset : startInset
    Layout.rightMargin: mirrored ? startInset : endInset
    readonly property bool mirrored: LayoutMirroring.enabled
    implicitHeight: 1
    color: "#EEEEEE"
}
