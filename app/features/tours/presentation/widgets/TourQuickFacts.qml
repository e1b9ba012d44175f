import QtQuick
import Quillfen

// The key facts as chips that wrap onto further lines: days, difficulty, distance, group size,
// minimum age.
Rectangle {
    id: facts
    required property var screen

    width: parent ? parent.width : 0
    implicitHeight: flow.implicitHeight + 32 * DesignScale.sh
    color: "white"

    Flow {
        id: flow
        objectName: "quickFacts"
        x: 20 * DesignScale.sw
        y: 16 * DesignScale.sh
        width: parent.width - 40 * DesignScale.sw
        spacing: 8 * DesignScale.sw

        Repeater {
            model: facts.screen.chips
            delegate: Rectangle {
                id: chip
                required property var modelData
                required property int index
                objectName: "chip" + index
                width: Math.min(chipRow.implicitWidth + 24 * DesignScale.sw, flow.width)
                height: chipRow.implicitHeight + 12 * DesignScale.sw
                radius: 20 * DesignScale.sr
                color: MaterialColors.withOpacity(modelData.color, 0.1)
                border.color: MaterialColors.withOpacity(modelData.color, 0.3)

                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 6 * DesignScale.sw
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: chip.modelData.icon
                        size: 16 * DesignScale.sp
                        color: chip.modelData.color
                    }
                    TourText {
                        objectName: "chipText"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, flow.width - 24 * DesignScale.sw - 22 * DesignScale.sp)
                        text: chip.modelData.text
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        size: 13
                        font.weight: Font.DemiBold
                        color: chip.modelData.color
                    }
                }
            }
        }
    }
}
