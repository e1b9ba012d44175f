import QtQuick
import QtQuick.Layouts
import Quillfen

// One section of the booking form: a heading with its icon above the section's content.
ColumnLayout {
    id: section

    property string title
    property string iconName
    default property alias content: body.data

    spacing: 12 * DesignScale.sh

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4 * DesignScale.sh
        spacing: 8
        Icon { name: section.iconName; size: 22 * DesignScale.sp; color: Theme.primary }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: section.title
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: 16 * DesignScale.sp
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
    }
    ColumnLayout {
        id: body
        Layout.fillWidth: true
        spacing: 12 * DesignScale.sh
    }
}
