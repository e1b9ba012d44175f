import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The home of a signed-in customer: four tabs kept alive side by side under the bottom bar.
Page {
    id: page
    objectName: "mainPage"

    property int currentIndex: 0
    readonly property var tabs: [
        { page: "ToursPage", icon: "explore", key: "nav.tours" },
        { page: "BookingsPage", icon: "bookmark", key: "nav.bookings" },
        { page: "BlogPage", icon: "article", key: "nav.blog" },
        { page: "ProfilePage", icon: "person", key: "nav.profile" }
    ]

    // Selects the tours tab (the bookings tab's "Explore Tours").
    function switchToTab() {
        currentIndex = 0
    }

    // Every tab is built once and stays; only the current one is shown. The tab area is the page
    // less its bottom bar, also while another screen covers the main page: the page's own content
    // area grows then (a hidden bar takes no room), which would pull every tab's scroll position
    // back by the bar's height.
    Item {
        id: body
        width: parent.width
        height: Math.max(0, page.height - page.topPadding - page.bottomPadding - bottomBar.height)
        Repeater {
            model: page.tabs
            delegate: SafeLoader {
                required property var modelData
                required property int index
                objectName: "tab" + index
                anchors.fill: parent
                visible: index === page.currentIndex
                source: MainTabs.hasPage(modelData.page) ? Navigator.page(modelData.page) : ""
                sourceComponent: MainTabs.hasPage(modelData.page) ? undefined : emptyTab
                onLoaded: {
                    if (item && index === 1 && item.hasOwnProperty("onExploreTours"))
                        item.onExploreTours = page.switchToTab
                }
            }
        }
    }

    Component {
        id: emptyTab
        Item {}
    }

    footer: TabBar {
        id: bottomBar
        objectName: "bottomBar"
        position: TabBar.Footer
        implicitHeight: 64 * DesignScale.sh
        currentIndex: page.currentIndex
        onCurrentIndexChanged: page.currentIndex = currentIndex
        Repeater {
            model: page.tabs
            delegate: TabButton {
                required property var modelData
                required property int index
                objectName: "tabButton" + index
                height: bottomBar.height
                icon.name: modelData.icon
                text: qsTr(modelData.key)
                font.pixelSize: 12 * DesignScale.sp
            }
        }
    }

    Component.onCompleted: Qt.callLater(() => versionCheck.start(page))

    VersionCheckService { id: versionCheck }
}
