import QtQuick
import Quillfen

// "What to Bring", "Requirements" or "Equipment Provided": groups in tinted boxes with their
// lines, and single lines with a coloured dot.
TourSectionFrame {
    id: section
    required property var entries

    Repeater {
        model: section.entries
        delegate: Loader {
            required property var modelData
            required property int index
            objectName: "iconListEntry" + index
            width: parent.width
            sourceComponent: modelData.group ? groupComponent : lineComponent
            property var entry: modelData
        }
    }

    Component {
        id: lineComponent
        Item {
            readonly property var entry: parent ? parent.entry : ({})
            width: parent ? parent.width : 0
            implicitHeight: lineText.implicitHeight + 10 * DesignScale.sh
            Rectangle {
                objectName: "lineDot"
                anchors.left: parent.left
                y: 6 * DesignScale.sp
                width: 6 * DesignScale.sp
                height: width
                radius: width / 2
                color: entry.accent
            }
            TourText {
                id: lineText
                objectName: "lineText"
                anchors.left: parent.left
                anchors.leftMargin: 18 * DesignScale.sw
                anchors.right: parent.right
                text: entry.text
                lineSpacing: 1.5
            }
        }
    }

    Component {
        id: groupComponent
        Item {
            id: group
            readonly property var entry: parent ? parent.entry : ({})
            width: parent ? parent.width : 0
            implicitHeight: box.height + 16 * DesignScale.sh

            DiagonalGradientBox {
                id: box
                width: parent.width
                height: groupColumn.implicitHeight + 32 * DesignScale.sw
                radius: 12 * DesignScale.sr
                startColor: MaterialColors.withOpacity(group.entry.accent, 0.05)
                endColor: MaterialColors.withOpacity(group.entry.accent, 0.1)
                borderWidth: 2
                borderColor: MaterialColors.withOpacity(group.entry.accent, 0.3)

                Column {
                    id: groupColumn
                    x: 16 * DesignScale.sw
                    y: 16 * DesignScale.sw
                    width: parent.width - 32 * DesignScale.sw

                    Row {
                        width: parent.width
                        spacing: 12 * DesignScale.sw
                        Rectangle {
                            id: iconCircle
                            anchors.verticalCenter: parent.verticalCenter
                            width: 20 * DesignScale.sp + 16 * DesignScale.sw
                            height: width
                            radius: width / 2
                            color: MaterialColors.withOpacity(group.entry.accent, 0.2)
                            Icon {
                                objectName: "groupIcon"
                                anchors.centerIn: parent
                                name: group.entry.icon
                                size: 20 * DesignScale.sp
                                color: group.entry.accent
                            }
                        }
                        TourText {
                            objectName: "groupTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - iconCircle.width - parent.spacing
                            text: group.entry.text
                            size: 16
                            font.weight: Font.Bold
                            color: MaterialColors.black87
                        }
                    }
                    Item { width: 1; height: 12 * DesignScale.sh }
                    Repeater {
                        model: group.entry.lines
                        delegate: Item {
                            required property string modelData
                            width: groupColumn.width
                            height: groupLine.implicitHeight + 6 * DesignScale.sh
                            Rectangle {
                                anchors.left: parent.left
                                anchors.leftMargin: 8 * DesignScale.sw
                                y: 6 * DesignScale.sp
                                width: 5 * DesignScale.sp
                                height: width
                                radius: width / 2
                                color: group.entry.accent
                            }
                            TourText {
                                id: groupLine
                                objectName: "groupLine"
                                anchors.left: parent.left
                                anchors.leftMargin: (8 + 10) * DesignScale.sw + 5 * DesignScale.sp
                                anchors.right: parent.right
                                text: modelData
                                lineSpacing: 1.4
                            }
                        }
                    }
                }
            }
        }
    }
}
