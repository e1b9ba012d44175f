import QtQuick
import Quillfen

// "Group Discount Pricing": on an orange-to-red tint, a white table of group sizes, prices per
// person and savings, its last row highlighted, and a note under it.
Item {
    id: section
    required property var screen
    property string title
    property string icon

    readonly property real padding: 20 * DesignScale.sw

    width: parent ? parent.width : 0
    implicitHeight: frame.height + 16 * DesignScale.sh

    DiagonalGradientBox {
        id: frame
        y: 8 * DesignScale.sh
        width: parent.width
        height: column.implicitHeight + 2 * section.padding
        startColor: MaterialColors.orange50
        endColor: MaterialColors.red50

        Column {
            id: column
            x: section.padding
            y: section.padding
            width: parent.width - 2 * section.padding

            Row {
                width: parent.width
                spacing: 8 * DesignScale.sw
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: section.icon
                    size: 24 * DesignScale.sp
                    color: Theme.primary
                }
                TourText {
                    objectName: "sectionTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32 * DesignScale.sw
                    text: section.title
                    size: 20
                    font.weight: Font.Bold
                    color: MaterialColors.black87
                }
            }
            Item { width: 1; height: 16 * DesignScale.sh }

            Rectangle {
                id: table
                objectName: "priceTable"
                width: parent.width
                height: rows.implicitHeight
                radius: 12 * DesignScale.sr
                color: "white"

                SoftShadow {
                    anchors.fill: parent
                    z: -1
                    radius: parent.radius
                    blur: 10
                    offsetY: 2
                    color: MaterialColors.withOpacity("black", 0.05)
                }

                component Cells: Row {
                    id: cells
                    property string first
                    property string second
                    property string third
                    property real firstSize: 14
                    property real secondSize: 14
                    property real thirdSize: 14
                    property int firstWeight: Font.Normal
                    property int secondWeight: Font.Normal
                    property int thirdWeight: Font.Normal
                    property color firstColor: MaterialColors.grey700
                    property color secondColor: MaterialColors.grey700
                    property color thirdColor: MaterialColors.grey700
                    readonly property real unit: width / 7
                    TourText {
                        objectName: "cellGroup"
                        width: cells.unit * 3
                        anchors.verticalCenter: parent.verticalCenter
                        text: cells.first
                        size: cells.firstSize
                        font.weight: cells.firstWeight
                        color: cells.firstColor
                        horizontalAlignment: Text.AlignLeft
                    }
                    TourText {
                        objectName: "cellPrice"
                        width: cells.unit * 2
                        anchors.verticalCenter: parent.verticalCenter
                        text: cells.second
                        size: cells.secondSize
                        font.weight: cells.secondWeight
                        color: cells.secondColor
                        horizontalAlignment: Text.AlignHCenter
                    }
                    TourText {
                        objectName: "cellSavings"
                        width: cells.unit * 2
                        anchors.verticalCenter: parent.verticalCenter
                        text: cells.third
                        size: cells.thirdSize
                        font.weight: cells.thirdWeight
                        color: cells.thirdColor
                        horizontalAlignment: Text.AlignRight
                    }
                }

                Column {
                    id: rows
                    width: parent.width

                    // The head's top corners follow the table's; its bottom ones are square.
                    Rectangle {
                        width: parent.width
                        height: head.implicitHeight + 24 * DesignScale.sw
                        radius: table.radius
                        color: MaterialColors.orange100
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: table.radius
                            color: parent.color
                        }
                        Cells {
                            id: head
                            x: 12 * DesignScale.sw
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 24 * DesignScale.sw
                            first: "Group Size"
                            second: "Per Person"
                            third: "Savings"
                            firstWeight: Font.Bold
                            secondWeight: Font.Bold
                            thirdWeight: Font.Bold
                            firstColor: MaterialColors.grey800
                            secondColor: MaterialColors.grey800
                            thirdColor: MaterialColors.grey800
                        }
                    }

                    Repeater {
                        id: priceRows
                        model: section.screen.pricingRows
                        delegate: Rectangle {
                            required property var modelData
                            required property int index
                            objectName: "priceRow" + index
                            readonly property bool highlighted: modelData.highlighted
                            // The row count, not the list itself: reading the list would copy every row for each row.
                            readonly property bool last: index === priceRows.count - 1
                            width: rows.width
                            height: cells.implicitHeight + 24 * DesignScale.sw + 1
                            color: highlighted ? MaterialColors.orange50 : "white"
                            // The last row's bottom corners follow the table's.
                            radius: last ? table.radius : 0
                            Rectangle {
                                visible: parent.last
                                width: parent.width
                                height: parent.height / 2
                                color: parent.color
                            }
                            Cells {
                                id: cells
                                z: 1
                                x: 12 * DesignScale.sw
                                y: 12 * DesignScale.sw
                                width: parent.width - 24 * DesignScale.sw
                                first: modelData.groupLabel
                                second: modelData.perPerson
                                third: modelData.savings
                                firstWeight: parent.highlighted ? Font.Bold : Font.Normal
                                secondSize: 16
                                secondWeight: Font.Bold
                                secondColor: Theme.primary
                                thirdSize: 13
                                thirdWeight: Font.DemiBold
                                thirdColor: modelData.hasSavings ? MaterialColors.green700 : MaterialColors.grey500
                            }
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 1
                                color: MaterialColors.grey200
                            }
                        }
                    }
                }
            }

            Item { width: 1; height: 12 * DesignScale.sh }
            TourText {
                width: parent.width
                text: "Larger groups receive better rates! Contact us for custom pricing."
                size: 12
                font.italic: true
                color: MaterialColors.grey600
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
