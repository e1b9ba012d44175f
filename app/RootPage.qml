import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillfen

// The first screen until the session screens arrive: the logo and the four tabs of the main page.
Page {
    objectName: "rootPage"
    background: Rectangle { color: Theme.scaffoldBackground }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 24 * ScreenUtil.sh

        AppLogo {
            Layout.alignment: Qt.AlignHCenter
            style: AppLogoStyle.Vertical
        }
        Text {
            objectName: "welcomeText"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("auth.welcome")
            font: Theme.headlineMedium.font
            color: Theme.headlineMedium.color
        }
    }

    footer: Rectangle {
        implicitHeight: 64 * ScreenUtil.sh
        color: Theme.bottomBarBackground
        Row {
            anchors.fill: parent
            Repeater {
                model: [
                    { icon: "directions_bike", key: "nav.tours" },
                    { icon: "event_note", key: "nav.bookings" },
                    { icon: "article", key: "nav.blog" },
                    { icon: "person", key: "nav.profile" }
                ]
                delegate: Column {
                    required property var modelData
                    required property int index
                    width: parent.width / 4
                    anchors.verticalCenter: parent.verticalCenter
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: modelData.icon
                        color: index === 0 ? Theme.bottomBarSelected : Theme.bottomBarUnselected
                    }
                    Text {
                        objectName: "tabLabel" + index
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr(modelData.key)
                        font: Theme.labelMedium.font
                        color: index === 0 ? Theme.bottomBarSelected : Theme.bottomBarUnselected
                    }
                }
            }
        }
    }
}
