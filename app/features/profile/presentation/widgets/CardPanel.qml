import QtQuick
import QtQuick.Layouts

// A white rounded card with a soft shadow; its children are stacked in a column.
Rectangle {
    id: card

    default property alias content: column.data
    property alias spacing: column.spacing
    property real padding: 0

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * padding
    radius: 16
    color: "white"
    layer.enabled: true
    layer.effect: SoftShadow {}

    ColumnLayout {
        id: column
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: 0
    }
}
