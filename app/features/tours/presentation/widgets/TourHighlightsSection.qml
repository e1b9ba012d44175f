import QtQuick
import Quillfen

// "Tour Highlights": the highlights text as one paragraph.
TourSectionFrame {
    id: section
    required property var screen

    iconColor: MaterialColors.amber
    titleGap: 12

    TourText {
        objectName: "highlightsText"
        width: parent.width
        text: section.screen.highlights
        size: 15
        lineSpacing: 1.6
    }
}
