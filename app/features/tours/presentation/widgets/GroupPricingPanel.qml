import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The booking form's "Group Discount Pricing" card: one row per group size, the row of the
// current number of participants marked, and a footnote.
Frame {
    id: panel

    property string title
    property string footnote
    property var rows: [] // [{label, price, badge, active}]

    // The card's content keeps its own margins (the card's implicit size includes them).
    Item {
        anchors.fill: parent
        implicitWidth: column.implicitWidth + 24
        implicitHeight: column.implicitHeight + 24
        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Icon { name: "groups"; size: 20 * DesignScale.sp; color: Theme.primary }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: panel.title
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: 14 * DesignScale.sp
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
            }
            Repeater {
                model: panel.rows
                delegate: RowLayout {
                    id: row
                    required property var modelData
                    required property int index
                    readonly property bool active: modelData.active
                    objectName: "tierRow" + index
                    Layout.fillWidth: true
                    spacing: 8
                    Icon {
                        name: row.active ? "check_circle" : "radio_button_unchecked"
                        size: 18 * DesignScale.sp
                        color: row.active ? "#4CAF50" : "#BDBDBD"
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: row.modelData.label
                        elide: Text.ElideRight
                        font.family: Theme.fontFamily
                        font.pixelSize: 13 * DesignScale.sp
                        font.weight: row.active ? Font.DemiBold : Font.Normal
                        color: row.active ? Theme.onSurface : "#9E9E9E"
                    }
                    Text {
                        text: row.modelData.price
                        font.family: Theme.fontFamily
                        font.pixelSize: 13 * DesignScale.sp
                        font.weight: Font.DemiBold
                        color: row.active ? Theme.primary : "#9E9E9E"
                    }
                    Rectangle {
                        visible: row.modelData.badge !== ""
                        implicitWidth: badge.implicitWidth + 12
                        implicitHeight: badge.implicitHeight + 4
                        radius: 6
                        color: row.active ? "#E8F5E9" : "#F5F5F5"
                        Text {
                            id: badge
                            anchors.centerIn: parent
                            text: row.modelData.badge
                            font.family: Theme.fontFamily
                            font.pixelSize: 11 * DesignScale.sp
                            font.weight: Font.DemiBold
                            color: row.active ? "#2E7D32" : "#9E9E9E"
                        }
                    }
                }
            }
            Paragraph {
                Layout.fillWidth: true
                text: panel.footnote
                font.family: Theme.fontFamily
                font.pixelSize: 12 * DesignScale.sp
                font.italic: true
                color: "#9E9E9E"
            }
        }
    }
}
