import QtQuick
import QtQuick.Layouts
import Quillfen

// A section of the settings page: a small grey header above a white card of entries.
ColumnLayout {
    id: section
    property string heading
    default property alias entries: card.content

    Layout.fillWidth: true
    spacing: 0

    Text {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.cardMargin + 4
        Layout.topMargin: 8
        text: section.heading
        horizontalAlignment: Text.AlignLeft
        font.family: Theme.fontFamily
        font.pixelSize: 13
        font.weight: Font.DemiBold
        font.letterSpacing: 0.5
        color: "#757575"
    }
    CardPanel { id: card }
}
