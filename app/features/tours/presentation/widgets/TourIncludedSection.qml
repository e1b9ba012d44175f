import QtQuick
import Quillfen

// The included block: "What's Included" with a green check per line, then, when there is one,
// "What's Not Included" with a red cross per line.
TourSectionFrame {
    id: section
    required property var screen

    showTitle: false

    component Heading: Row {
        property string icon
        property color iconColor
        property string text
        width: parent.width
        spacing: 8 * DesignScale.sw
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: parent.icon
            size: 24 * DesignScale.sp
            color: parent.iconColor
        }
        TourText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32 * DesignScale.sw
            text: parent.text
            size: 18
            font.weight: Font.Bold
            color: MaterialColors.black87
        }
    }

    component Lines: Column {
        id: lines
        property var model
        property string icon
        property color iconColor
        width: parent.width
        Repeater {
            model: lines.model
            delegate: Item {
                required property string modelData
                width: lines.width
                height: lineText.implicitHeight + 8 * DesignScale.sh
                Icon {
                    id: lineIcon
                    anchors.left: parent.left
                    name: lines.icon
                    size: 20 * DesignScale.sp
                    color: lines.iconColor
                }
                TourText {
                    id: lineText
                    objectName: "includedLine"
                    anchors.left: lineIcon.right
                    anchors.leftMargin: 12 * DesignScale.sw
                    anchors.right: parent.right
                    text: modelData
                    lineSpacing: 1.5
                }
            }
        }
    }

    Heading {
        objectName: "includedHeading"
        icon: "check_circle"
        iconColor: MaterialColors.green
        text: "What's Included"
    }
    Item { width: 1; height: 12 * DesignScale.sh }
    Lines {
        objectName: "includedLines"
        model: section.screen.includedLines
        icon: "check"
        iconColor: MaterialColors.green
    }

    Item {
        visible: section.screen.showsExcluded
        width: 1
        height: 20 * DesignScale.sh
    }
    Heading {
        objectName: "excludedHeading"
        visible: section.screen.showsExcluded
        icon: "cancel"
        iconColor: MaterialColors.red
        text: "What's Not Included"
    }
    Item {
        visible: section.screen.showsExcluded
        width: 1
        height: 12 * DesignScale.sh
    }
    Lines {
        objectName: "excludedLines"
        model: section.screen.excludedLines
        icon: "close"
        iconColor: MaterialColors.red
    }
}
