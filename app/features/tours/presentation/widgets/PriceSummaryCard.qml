import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The booking form's price summary: label and amount rows, the total under a rule.
Frame {
    id: card

    property var rows: [] // [{label, value, struck, tone ("plain" | "savings" | "brand"), total}]

    // The card's content keeps its own margins (the card's implicit size includes them).
    Item {
        anchors.fill: parent
        implicitWidth: column.implicitWidth + 32
        implicitHeight: column.implicitHeight + 32
        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 16
            spacing: 8
            Repeater {
                model: card.rows
                delegate: ColumnLayout {
                    id: entry
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 8
                    Divider {
                        visible: entry.modelData.total
                        Layout.fillWidth: true
                    }
                    RowLayout {
                        objectName: "priceRow" + entry.index
                        readonly property string label: entry.modelData.label
                        readonly property string value: entry.modelData.value
                        Layout.fillWidth: true
                        spacing: 12
                        // One line: a label that wraps makes the row's height depend on its
                        // width, and a row laid out before it had its width kept a stale height.
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                            elide: Text.ElideRight
                            text: entry.modelData.label
                            font.family: Theme.fontFamily
                            font.pixelSize: (entry.modelData.total ? 16 : 14) * DesignScale.sp
                            font.weight: entry.modelData.total ? Font.Bold : Font.Normal
                            color: entry.modelData.total ? Theme.onSurface : "#616161"
                        }
                        Text {
                            text: entry.modelData.value
                            font.family: Theme.fontFamily
                            font.pixelSize: (entry.modelData.total ? 22 : 14) * DesignScale.sp
                            font.weight: entry.modelData.total || entry.modelData.tone !== "plain" ? Font.Bold : Font.DemiBold
                            font.strikeout: entry.modelData.struck
                            color: entry.modelData.tone === "brand" ? Theme.primary
                                 : entry.modelData.tone === "savings" ? "#2E7D32"
                                 : entry.modelData.struck ? "#9E9E9E" : Theme.onSurface
                        }
                    }
                }
            }
        }
    }
}
