import QtQuick
import Quillfen

// "Daily Itinerary": one card per day, an orange strip with the day number, the title and the
// distance pill over the description and the day's highlights.
TourSectionFrame {
    id: section
    required property var screen


    Repeater {
        model: section.screen.itinerary
        delegate: Item {
            id: day
            required property var modelData
            required property int index
            objectName: "itineraryDay" + index
            width: parent.width
            height: card.height + 16 * DesignScale.sh

            Rectangle {
                id: card
                width: parent.width
                height: strip.height + body.height
                radius: 12 * DesignScale.sr
                color: "transparent"
                border.color: MaterialColors.grey300

                // The strip's top corners are rounded with the card's, its bottom ones square: a
                // rounded box taller than the strip, cut at the strip's bottom edge.
                Item {
                    id: strip
                    width: parent.width
                    height: stripRow.height + 32 * DesignScale.sw
                    clip: true
                    Rectangle {
                        width: parent.width
                        height: parent.height + card.radius
                        radius: card.radius
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Theme.primary }
                            GradientStop { position: 1; color: MaterialColors.withOpacity(Theme.primary, 0.8) }
                        }
                    }
                    Row {
                        id: stripRow
                        x: 16 * DesignScale.sw
                        y: 16 * DesignScale.sw
                        width: parent.width - 32 * DesignScale.sw
                        spacing: 12 * DesignScale.sw

                        Rectangle {
                            id: dayCircle
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(dayNumber.implicitWidth, dayNumber.implicitHeight) + 16 * DesignScale.sw
                            height: width
                            radius: width / 2
                            color: "white"
                            TourText {
                                id: dayNumber
                                objectName: "dayNumber"
                                anchors.centerIn: parent
                                text: day.modelData.dayNumber
                                wrapMode: Text.NoWrap
                                size: 16
                                font.weight: Font.Bold
                                color: Theme.primary
                            }
                        }
                        TourText {
                            objectName: "dayTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - dayCircle.width - parent.spacing
                                   - (distancePill.visible ? distancePill.width + parent.spacing : 0)
                            text: day.modelData.title
                            size: 16
                            font.weight: Font.Bold
                            color: "white"
                        }
                        Rectangle {
                            id: distancePill
                            objectName: "distancePill"
                            visible: day.modelData.hasDistance
                            anchors.verticalCenter: parent.verticalCenter
                            width: distanceText.implicitWidth + 24 * DesignScale.sw
                            height: distanceText.implicitHeight + 12 * DesignScale.sw
                            radius: 20 * DesignScale.sr
                            color: MaterialColors.withOpacity("white", 0.2)
                            TourText {
                                id: distanceText
                                objectName: "distanceText"
                                anchors.centerIn: parent
                                text: day.modelData.distance
                                wrapMode: Text.NoWrap
                                size: 12
                                font.weight: Font.DemiBold
                                color: "white"
                            }
                        }
                    }
                }

                Column {
                    id: body
                    anchors.top: strip.bottom
                    x: 16 * DesignScale.sw
                    width: parent.width - 32 * DesignScale.sw
                    topPadding: 16 * DesignScale.sw
                    bottomPadding: 16 * DesignScale.sw

                    TourText {
                        objectName: "dayDescription"
                        visible: day.modelData.description !== ""
                        width: parent.width
                        text: day.modelData.description
                        lineSpacing: 1.5
                    }
                    Item {
                        visible: day.modelData.hasHighlights
                        width: 1
                        height: 12 * DesignScale.sh
                    }
                    Row {
                        visible: day.modelData.hasHighlights
                        width: parent.width
                        spacing: 8 * DesignScale.sw
                        Icon {
                            name: "star_border"
                            size: 18 * DesignScale.sp
                            color: MaterialColors.amber
                        }
                        TourText {
                            objectName: "dayHighlights"
                            width: parent.width - 26 * DesignScale.sw
                            text: day.modelData.highlights
                            size: 13
                            lineSpacing: 1.4
                            color: MaterialColors.grey600
                        }
                    }
                }
            }
        }
    }
}
