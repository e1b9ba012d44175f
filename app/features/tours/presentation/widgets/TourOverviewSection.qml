import QtQuick
import Quillfen

// "Overview": the description, then the short description in an orange box when the tour has one
// (also an empty one).
TourSectionFrame {
    id: section
    required property var screen

    titleGap: 12

    TourText {
        objectName: "overviewDescription"
        width: parent.width
        text: section.screen.description
        size: 15
        lineSpacing: 1.6
    }
    Item {
        visible: section.screen.hasShortDescription
        width: 1
        height: 12 * DesignScale.sh
    }
    Rectangle {
        objectName: "shortDescriptionBox"
        visible: section.screen.hasShortDescription
        width: parent.width
        height: shortText.implicitHeight + 24 * DesignScale.sw
        radius: 8 * DesignScale.sr
        color: MaterialColors.withOpacity(Theme.primary, 0.05)
        border.color: MaterialColors.withOpacity(Theme.primary, 0.2)
        TourText {
            id: shortText
            x: 12 * DesignScale.sw
            y: 12 * DesignScale.sw
            width: parent.width - 24 * DesignScale.sw
            text: section.screen.shortDescription
            size: 14
            lineSpacing: 1.5
            font.italic: true
            color: Theme.primary
        }
    }
}
