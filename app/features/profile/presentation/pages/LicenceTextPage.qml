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

    ScrollKeys {
        id: scrollKeys
        flickable: licenceList
    }
    Keys.onPressed: (event) => event.accepted = scrollKeys.handle(event.key, event.modifiers)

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
