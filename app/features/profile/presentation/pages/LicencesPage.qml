import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The software components the app ships, each with its licence; a row opens the licence's text.
AccountPage {
    id: page
    objectName: "licencesPage"
    title: qsTr("about_app.licenses")

    Keys.onPressed: (event) => column.handleKey(event)

    ScrollingColumn {
        id: column
        anchors.fill: parent
        padding: 8
        spacing: 4
        maxContentWidth: 720
        onContentYChanged: page.scrolled = contentY > 0

        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.topMargin: 8
            text: "Quillfen " + AppInfo.version
            horizontalAlignment: Text.AlignLeft
            font.family: Theme.fontFamily
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: "#757575"
        }
        CardPanel {
            Layout.bottomMargin: 8
            Repeater {
                model: LicenceCatalogue.components()
                delegate: ColumnLayout {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    RowDivider { visible: index > 0 }
                    IconRow {
                        objectName: "licence_" + modelData.id
                        iconName: "description"
                        title: modelData.name
                        subtitle: modelData.licence
                        onClicked: Navigator.push(Navigator.page("LicenceTextPage"),
                                                  { componentId: modelData.id, componentName: modelData.name })
                    }
                }
            }
        }
    }
}
