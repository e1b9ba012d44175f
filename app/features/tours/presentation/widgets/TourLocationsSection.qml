import QtQuick
import Quillfen

// "Tour Locations": the starting point (green) and the ending point (red), each in a tinted box.
TourSectionFrame {
    id: section
    required property var screen


    Repeater {
        model: section.screen.locations
        delegate: Item {
            id: location
            required property var modelData
            required property int index
            objectName: "location" + index
            width: parent.width
            // The starting point keeps its gap below also when no ending point follows.
            height: box.height + (modelData.label === "Starting Point" ? 12 * DesignScale.sh : 0)

            Rectangle {
                id: box
                width: parent.width
                height: row.implicitHeight + 32 * DesignScale.sw
                radius: 12 * DesignScale.sr
                color: MaterialColors.withOpacity(location.modelData.color, 0.05)
                border.color: MaterialColors.withOpacity(location.modelData.color, 0.2)

                Row {
                    id: row
                    x: 16 * DesignScale.sw
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32 * DesignScale.sw
                    spacing: 12 * DesignScale.sw
                    Rectangle {
                        id: circle
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24 * DesignScale.sp + 16 * DesignScale.sw
                        height: width
                        radius: width / 2
                        color: MaterialColors.withOpacity(location.modelData.color, 0.1)
                        Icon {
                            anchors.centerIn: parent
                            name: location.modelData.icon
                            size: 24 * DesignScale.sp
                            color: location.modelData.color
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - circle.width - parent.spacing
                        spacing: 4 * DesignScale.sh
                        TourText {
                            objectName: "locationLabel"
                            width: parent.width
                            text: location.modelData.label
                            size: 12
                            font.weight: Font.Medium
                            color: MaterialColors.grey600
                        }
                        TourText {
                            objectName: "locationText"
                            width: parent.width
                            text: location.modelData.location
                            size: 16
                            font.weight: Font.Bold
                            color: MaterialColors.black87
                        }
                    }
                }
            }
        }
    }
}
