import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The whole licence text of one component, as shipped (English, left to right, in every language).
AccountPage {
    id: page
    objectName: "licenceTextPage"

    property string componentId
    property string componentName

    title: componentName

    function scrollBy(dy) {
        licenceList.contentY += dy
        licenceList.returnToBounds()
    }

    Keys.onPressed: (event) => {
        switch (event.key) {
        case Qt.Key_Down: scrollBy(48); break
        case Qt.Key_Up: scrollBy(-48); break
        case Qt.Key_PageDown: scrollBy(licenceList.height * 0.9); break
        case Qt.Key_PageUp: scrollBy(-licenceList.height * 0.9); break
        case Qt.Key_Home: licenceList.positionViewAtBeginning(); break
        case Qt.Key_End: licenceList.positionViewAtEnd(); break
        default: return
        }
        event.accepted = true
    }

    ListView {
        id: licenceList
        objectName: "licenceText"
        anchors.fill: parent
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        topMargin: 16
        bottomMargin: 16
        spacing: 12
        model: LicenceCatalogue.paragraphs(page.componentId)
        onContentYChanged: page.scrolled = contentY > -topMargin
        ScrollBar.vertical: ScrollBar {}
        delegate: Text {
            required property string modelData
            x: 16
            width: licenceList.width - 32
            text: modelData
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "monospace"
            font.pixelSize: 12
            color: "#424242"
        }
    }
}
