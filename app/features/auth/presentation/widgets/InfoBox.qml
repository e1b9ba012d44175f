import QtQuick
import QtQuick.Layouts
import Quillfen

// A light blue note with a blue border: an icon, an optional semi-bold heading and the text.
Rectangle {
    id: box

    property string iconName: "info"
    property string heading
    property string text

    implicitHeight: column.implicitHeight + 24
    radius: 8
    color: "#E3F2FD"
    border.color: "#2196F3"

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Icon {
                Layout.alignment: Qt.AlignTop
                name: box.iconName
                size: 20
                color: "#2196F3"
            }
            Paragraph {
                Layout.fillWidth: true
                text: box.heading !== "" ? box.heading : box.text
                font.pixelSize: 13
                font.weight: box.heading !== "" ? Font.DemiBold : Font.Normal
                color: "#1565C0"
            }
        }
        Paragraph {
            visible: box.heading !== ""
            Layout.fillWidth: true
            text: box.text
            font.pixelSize: 12
            color: "#1565C0"
        }
    }
}
