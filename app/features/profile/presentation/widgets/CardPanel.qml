import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The theme's card (a Frame) holding a column; `inset` is the room between the card's edge and
// its content.
Frame {
    id: card

    default property alias content: column.data
    property real inset: 0

    Layout.fillWidth: true
    padding: Theme.cardMargin + inset
    spacing: 0

    ColumnLayout {
        id: column
        width: card.availableWidth
        spacing: card.spacing
    }
}
