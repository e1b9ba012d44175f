import QtQuick
import Quillfen

// "Important Information": boxed paragraphs with an optional title, and arrow lines.
TourSectionFrame {
    id: section
    required property var screen


    Repeater {
        model: section.screen.logistics
        delegate: Loader {
            required property var modelData
            required property int index
            property var entry: modelData
            objectName: "logistics" + index
            width: parent.width
            sourceComponent: modelData.infoBox ? boxComponent : bulletComponent
        }
    }

    Component {
        id: boxComponent
        Item {
            readonly property var entry: parent ? parent.entry : ({})
            width: parent ? parent.width : 0
            implicitHeight: box.height + 16 * DesignScale.sh
            Rectangle {
                id: box
                width: parent.width
                height: boxColumn.implicitHeight + 32 * DesignScale.sw
                radius: 8 * DesignScale.sr
                color: MaterialColors.grey50
                border.color: MaterialColors.grey300
                Column {
                    id: boxColumn
                    x: 16 * DesignScale.sw
                    y: 16 * DesignScale.sw
                    width: parent.width - 32 * DesignScale.sw
                    TourText {
                        objectName: "infoTitle"
                        visible: entry.hasTitle
                        width: parent.width
                        text: entry.title
                        size: 16
                        font.weight: Font.Bold
                        color: Theme.primary
                    }
                    Item { visible: entry.hasTitle; width: 1; height: 8 * DesignScale.sh }
                    TourText {
                        objectName: "infoContent"
                        width: parent.width
                        text: entry.text
                        lineSpacing: 1.6
                    }
                }
            }
        }
    }

    Component {
        id: bulletComponent
        Item {
            readonly property var entry: parent ? parent.entry : ({})
            width: parent ? parent.width : 0
            implicitHeight: Math.max(arrow.height, bulletText.implicitHeight) + 10 * DesignScale.sh
            Icon {
                id: arrow
                anchors.left: parent.left
                // The arrow points along the reading direction.
                name: Localization.rtl ? "arrow_left" : "arrow_right"
                size: 20 * DesignScale.sp
                color: Theme.primary
            }
            TourText {
                id: bulletText
                objectName: "bulletText"
                anchors.left: arrow.right
                anchors.leftMargin: 8 * DesignScale.sw
                anchors.right: parent.right
                text: entry.text
                lineSpacing: 1.5
            }
        }
    }
}
