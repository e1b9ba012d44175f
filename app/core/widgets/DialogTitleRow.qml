import QtQuick
import QtQuick.Layouts
import Quillfen

// A dialog title with an icon before it, in the theme's dialog title style; follows the language's
// direction.
RowLayout {
    property string iconName
    property color iconColor: Theme.iconColor
    property alias text: title.text

    LayoutMirroring.enabled: Localization.rtl
    LayoutMirroring.childrenInherit: true
    spacing: 8

    Icon {
        Layout.leftMargin: 24
        Layout.topMargin: 20
        Layout.alignment: Qt.AlignTop
        name: parent.iconName
        color: parent.iconColor
    }
    Paragraph {
        id: title
        objectName: "dialogTitle"
        Layout.fillWidth: true
        Layout.topMargin: 20
        Layout.rightMargin: 24
        font: Theme.dialogTitle.font
        color: Theme.dialogTitle.color
    }
}
