import QtQuick
import Quillfen

// The frame of a details section: a white block across the page, 8 apart from its neighbours,
// with a title row (an icon in the section's colour, the title) and then the content.
Item {
    id: frame

    property string title
    property string icon
    property color iconColor: Theme.primary
    property bool showTitle: true
    property real titleGap: 16
    property color fill: "white"
    default property alias content: body.data

    readonly property real padding: 20 * DesignScale.sw

    width: parent ? parent.width : 0
    implicitHeight: block.height + 16 * DesignScale.sh

    Rectangle {
        id: block
        y: 8 * DesignScale.sh
        width: parent.width
        height: column.implicitHeight + 2 * frame.padding
        color: frame.fill

        Column {
            id: column
            x: frame.padding
            y: frame.padding
            width: parent.width - 2 * frame.padding

            Row {
                visible: frame.showTitle
                width: parent.width
                spacing: 8 * DesignScale.sw
                Icon {
                    visible: frame.icon !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    name: frame.icon
                    size: 24 * DesignScale.sp
                    color: frame.iconColor
                }
                TourText {
                    objectName: "sectionTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - (frame.icon !== "" ? 32 * DesignScale.sw : 0)
                    text: frame.title
                    size: 20
                    font.weight: Font.Bold
                    color: MaterialColors.black87
                }
            }
            Item {
                visible: frame.showTitle
                width: 1
                height: frame.titleGap * DesignScale.sh
            }
            Column {
                id: body
                width: parent.width
            }
        }
    }
}
