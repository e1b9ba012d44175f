import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillfen

// The home of a signed-in customer: four tabs kept alive side by side under the bottom bar.
Page {
    id: page
    objectName: "mainPage"

    property int currentIndex: 0
    // Each tab's page by its type name, and what the main page hands it when it is built.
    readonly property var tabs: [
        { page: "ToursPage", icon: "explore", key: "nav.tours", properties: {} },
        { page: "BookingsPage", icon: "bookmark", key: "nav.bookings", properties: { exploreTours: page.showToursTab } },
        { page: "BlogPage", icon: "article", key: "nav.blog", properties: {} },
        { page: "ProfilePage", icon: "person", key: "nav.profile", properties: {} }
    ]

    // Brings the tours tab forward (the bookings tab's "Explore Tours").
    function showToursTab() {
        page.currentIndex = 0
    }

    background: Rectangle { color: Theme.scaffoldBackground }

    // Every tab is built once and stays; only the current one is shown.
    Item {
        id: body
        anchors.fill: parent
        Repeater {
            model: page.tabs
            delegate: SafeLoader {
                required property var modelData
                required property int index
                objectName: "tab" + index
                anchors.fill: parent
                visible: index === page.currentIndex
                Component.onCompleted: {
                    if (MainTabs.hasPage(modelData.page))
                        setSource(Navigator.page(modelData.page), modelData.properties)
                    else
                        sourceComponent = emptyTab
                }
            }
        }
    }

    Component {
        id: emptyTab
        Item {}
    }

    footer: Rectangle {
        objectName: "bottomBar"
        implicitHeight: 64 * DesignScale.sh
        color: Theme.bottomBarBackground
        // A soft shadow above the bar.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.top
            height: 10
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.1) }
            }
        }
        RowLayout {
            anchors.fill: parent
            spacing: 0
            Repeater {
                model: page.tabs
                delegate: Item {
                    id: tabItem
                    required property var modelData
                    required property int index
                    readonly property bool selected: index === page.currentIndex
                    objectName: "tabButton" + index
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Column {
                        anchors.centerIn: parent
                        spacing: 2
                        Icon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: tabItem.modelData.icon
                            color: tabItem.selected ? Theme.bottomBarSelected : Theme.bottomBarUnselected
                        }
                        Text {
                            objectName: "tabLabel" + tabItem.index
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr(tabItem.modelData.key)
                            font.family: Theme.fontFamily
                            font.pixelSize: 12 * DesignScale.sp
                            color: tabItem.selected ? Theme.bottomBarSelected : Theme.bottomBarUnselected
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: page.currentIndex = tabItem.index
                    }
                }
            }
        }
    }

    Component.onCompleted: Qt.callLater(() => versionCheck.start(page))

    VersionCheckService { id: versionCheck }
}
