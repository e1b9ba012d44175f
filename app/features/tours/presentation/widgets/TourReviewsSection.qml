import QtQuick
import Quillfen

// "Customer Reviews": every review in the API's order, with the reviewer's initial, name, five
// stars, the date as sent and the comment.
TourSectionFrame {
    id: section
    required property var screen


    Repeater {
        model: section.screen.reviews
        delegate: Item {
            id: review
            required property var modelData
            required property int index
            objectName: "review" + index
            width: parent.width
            height: box.height + 16 * DesignScale.sh

            Rectangle {
                id: box
                width: parent.width
                height: content.implicitHeight + 32 * DesignScale.sw
                radius: 12 * DesignScale.sr
                color: MaterialColors.grey50
                border.color: MaterialColors.grey200

                Column {
                    id: content
                    x: 16 * DesignScale.sw
                    y: 16 * DesignScale.sw
                    width: parent.width - 32 * DesignScale.sw

                    Row {
                        width: parent.width
                        spacing: 12 * DesignScale.sw
                        Rectangle {
                            id: avatar
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40 * DesignScale.sw
                            height: width
                            radius: width / 2
                            color: MaterialColors.withOpacity(Theme.primary, 0.2)
                            TourText {
                                objectName: "avatarLetter"
                                anchors.centerIn: parent
                                text: review.modelData.avatarLetter
                                wrapMode: Text.NoWrap
                                size: 16
                                font.weight: Font.Bold
                                color: Theme.primary
                            }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - avatar.width - parent.spacing
                                   - (reviewDate.visible ? reviewDate.width + parent.spacing : 0)
                            TourText {
                                objectName: "reviewerName"
                                width: parent.width
                                text: review.modelData.name
                                font.weight: Font.Bold
                                color: MaterialColors.black87
                            }
                            Row {
                                objectName: "stars"
                                anchors.left: parent.left
                                Repeater {
                                    model: 5
                                    delegate: Icon {
                                        required property int index
                                        objectName: "star" + index
                                        readonly property bool filled: index < review.modelData.filledStars
                                        name: filled ? "star" : "star_border"
                                        size: 14 * DesignScale.sp
                                        color: MaterialColors.amber
                                    }
                                }
                            }
                        }
                        TourText {
                            id: reviewDate
                            objectName: "reviewDate"
                            visible: review.modelData.hasDate
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, parent.width / 3)
                            text: review.modelData.date
                            size: 12
                            color: MaterialColors.grey600
                        }
                    }
                    Item { width: 1; height: 12 * DesignScale.sh }
                    TourText {
                        objectName: "reviewComment"
                        width: parent.width
                        text: review.modelData.comment
                        lineSpacing: 1.5
                    }
                }
            }
        }
    }
}
