import QtQuick
import Quillfen

// "Accommodation Options": a subtitle, then one tinted card per option with its icon, type and
// description.
TourSectionFrame {
    id: section
    required property var screen

    titleGap: 4

    TourText {
        width: parent.width
        text: "Comfortable stays throughout your journey"
        size: 13
        color: MaterialColors.grey600
    }
    Item { width: 1; height: 16 * DesignScale.sh }

    Repeater {
        model: section.screen.accommodation
        delegate: Item {
            id: option
            required property var modelData
            required property int index
            objectName: "accommodation" + index
            width: parent.width
            height: card.height + 12 * DesignScale.sh

            DiagonalGradientBox {
                id: card
                width: parent.width
                height: cardColumn.implicitHeight + 32 * DesignScale.sw
                radius: 12 * DesignScale.sr
                startColor: MaterialColors.withOpacity(option.modelData.color, 0.05)
                endColor: MaterialColors.withOpacity(option.modelData.color, 0.1)
                borderWidth: 2
                borderColor: MaterialColors.withOpacity(option.modelData.color, 0.3)

                Column {
                    id: cardColumn
                    x: 16 * DesignScale.sw
                    y: 16 * DesignScale.sw
                    width: parent.width - 32 * DesignScale.sw

                    Row {
                        width: parent.width
                        spacing: 12 * DesignScale.sw
                        Rectangle {
                            id: iconCircle
                            anchors.verticalCenter: parent.verticalCenter
                            width: 24 * DesignScale.sp + 20 * DesignScale.sw
                            height: width
                            radius: width / 2
                            color: MaterialColors.withOpacity(option.modelData.color, 0.2)
                            Icon {
                                objectName: "accommodationIcon"
                                anchors.centerIn: parent
                                name: option.modelData.icon
                                size: 24 * DesignScale.sp
                                color: option.modelData.color
                            }
                        }
                        TourText {
                            objectName: "accommodationType"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - iconCircle.width - parent.spacing
                            text: option.modelData.type
                            size: 16
                            font.weight: Font.Bold
                            color: MaterialColors.black87
                        }
                    }
                    Item {
                        visible: option.modelData.description !== ""
                        width: 1
                        height: 12 * DesignScale.sh
                    }
                    TourText {
                        objectName: "accommodationDescription"
                        visible: option.modelData.description !== ""
                        width: parent.width
                        text: option.modelData.description
                        lineSpacing: 1.5
                    }
                }
            }
        }
    }
}
