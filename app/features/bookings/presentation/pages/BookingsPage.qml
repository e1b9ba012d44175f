import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The bookings tab: the header and the state area (progress, error with "Try Again", "No Bookings
// Yet" with "Explore Tours", or the cards inside pull-to-refresh). What it shows comes from
// BookingsViewState, which owns the tab's BookingBloc; this file lays it out and passes the
// customer's actions on.
//
// Keyboard: Up and Down move between cards, Enter or Space opens the current card's private
// content, Page Up/Down, Home and End scroll; F5 reloads like a pull from the top.
Page {
    id: page
    objectName: "bookingsPage"

    // Brings the tours tab forward; the main page hands it over.
    property var exploreTours: null

    readonly property color pageColor: "#FAFAFA"

    // The design's sizes follow the window up to the default window's width; a wider window
    // keeps them, so that the tab stays even with the rest of the app.
    readonly property real textScale: Math.min(DesignScale.sp, 1.15)
    readonly property real widthScale: Math.min(DesignScale.sw, 1.15)
    readonly property real heightScale: Math.min(DesignScale.sh, 1.15)
    readonly property alias viewState: tab
    readonly property alias loadingDialog: loadingDialog

    background: Rectangle { color: page.pageColor }

    BookingsViewState {
        id: tab
        onPrivateContentLoaded: (content) => page.afterLoadingDialog(() => {
            Navigator.push(Navigator.page("PrivateTourContentPage"), { content: content })
        })
        onPrivateContentFailed: (message) => page.afterLoadingDialog(() => AppErrorDialog.showServer(page, message))
        onLoadingPrivateContentChanged: {
            if (loadingPrivateContent)
                loadingDialog.open()
            else
                loadingDialog.close()
        }
    }

    // What follows a private-content load waits until the loading dialog has gone, so that the
    // next screen or the error dialog keeps the keyboard.
    property var pendingAction: null
    function afterLoadingDialog(action) {
        if (loadingDialog.visible) {
            pendingAction = action
        } else {
            pendingAction = null
            action()
        }
    }

    // The cards take the keyboard whenever the tab shows them.
    function focusList() {
        if (page.visible && tab.status === BookingsViewState.Loaded)
            list.forceActiveFocus()
    }
    onVisibleChanged: focusList()
    Connections {
        target: tab
        function onStatusChanged() { page.focusList() }
    }

    // The card's id text, passed on as it is (a JavaScript number would round ids past 2^53).
    function showPrivateContent(bookingId) {
        tab.openPrivateContent(bookingId)
    }

    Shortcut {
        sequence: StandardKey.Refresh
        enabled: page.visible && !tab.loadingPrivateContent
        onActivated: tab.refresh()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // ---- header ---------------------------------------------------------------------------
        Item {
            objectName: "bookingsHeader"
            Layout.fillWidth: true
            implicitHeight: headerColumn.implicitHeight + 32 * page.heightScale
            z: 1
            SoftShadow {
                anchors.fill: parent
                elevation: 2
            }
            Rectangle {
                anchors.fill: parent
                color: Theme.surface
            }
            ColumnLayout {
                id: headerColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 20 * page.widthScale
                anchors.rightMargin: 20 * page.widthScale
                spacing: 2 * page.heightScale
                Text {
                    objectName: "bookingsTitle"
                    Layout.fillWidth: true
                    text: "My Bookings"
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    color: "#1A1A1A"
                    font.family: Theme.fontFamily
                    font.pixelSize: 24 * page.textScale
                    font.weight: Font.Bold
                }
                Text {
                    Layout.fillWidth: true
                    text: "Track Your Adventures"
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    color: "#757575"
                    font.family: Theme.fontFamily
                    font.pixelSize: 14 * page.textScale
                }
            }
        }

        // ---- state area -----------------------------------------------------------------------
        Item {
            id: stateArea
            objectName: "bookingsStateArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            BusyIndicator {
                objectName: "bookingsLoading"
                anchors.centerIn: parent
                visible: tab.status === BookingsViewState.Loading
                running: visible
            }

            // Error.
            CenteredScroll {
                objectName: "bookingsError"
                visible: tab.status === BookingsViewState.Error
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 96 * page.widthScale
                    implicitHeight: implicitWidth
                    radius: implicitWidth / 2
                    color: "#FFEBEE"
                    Icon {
                        anchors.centerIn: parent
                        name: "error_outline"
                        size: 56 * page.textScale
                        color: "#EF9A9A"
                    }
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Oops! Something went wrong"
                    color: "#1A1A1A"
                    font.family: Theme.fontFamily
                    font.pixelSize: 18 * page.textScale
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "bookingsErrorMessage"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: tab.errorMessage
                    textFormat: Text.PlainText
                    color: "#757575"
                    font.family: Theme.fontFamily
                    font.pixelSize: 14 * page.textScale
                }
                Button {
                    objectName: "tryAgainButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8 * page.heightScale
                    text: "Try Again"
                    icon.name: "refresh"
                    onClicked: tab.refresh()
                }
            }

            // No bookings yet.
            CenteredScroll {
                objectName: "bookingsEmpty"
                visible: tab.status === BookingsViewState.Empty
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 120 * page.widthScale
                    implicitHeight: implicitWidth
                    radius: implicitWidth / 2
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.16) }
                        GradientStop { position: 1; color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.05) }
                    }
                    Icon {
                        anchors.centerIn: parent
                        name: "bookmark_border"
                        size: 60 * page.textScale
                        color: Theme.primary
                    }
                }
                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: 8 * page.heightScale
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "No Bookings Yet"
                    color: "#1A1A1A"
                    font.family: Theme.fontFamily
                    font.pixelSize: 22 * page.textScale
                    font.weight: Font.Bold
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Start exploring amazing tours\nand create your first booking!"
                    color: "#757575"
                    lineHeight: 1.2
                    font.family: Theme.fontFamily
                    font.pixelSize: 14 * page.textScale
                }
                Button {
                    objectName: "exploreToursButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8 * page.heightScale
                    text: "Explore Tours"
                    icon.name: "explore"
                    onClicked: {
                        if (page.exploreTours)
                            page.exploreTours()
                    }
                }
            }

            // The bookings.
            ListView {
                id: list
                objectName: "bookingsList"
                anchors.fill: parent
                visible: tab.status === BookingsViewState.Loaded
                model: tab.bookings
                spacing: 16 * page.heightScale
                header: Item { width: 1; height: 16 * page.heightScale }
                footer: Item { width: 1; height: 16 * page.heightScale }
                focus: true
                activeFocusOnTab: true
                keyNavigationEnabled: true
                highlightFollowsCurrentItem: false
                boundsBehavior: Flickable.DragOverBounds
                pixelAligned: true
                reuseItems: false
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                // The current card shows its ring once the keyboard moves through the list or
                // brings the focus back to it (from a card's private content, say), and not after
                // the pointer scrolled it.
                property bool keyboardNavigation: false
                onMovementStarted: keyboardNavigation = false
                onVisibleChanged: {
                    if (!visible)
                        keyboardNavigation = false
                }
                // Reached with Tab, the list shows its current card, scrolled into view.
                onActiveFocusChanged: {
                    if (!activeFocus || count === 0)
                        return
                    if (InputMode.keyboard)
                        keyboardNavigation = true
                    if (!InputMode.tabbing)
                        return
                    keyboardNavigation = true
                    if (currentIndex < 0 || currentIndex >= count)
                        currentIndex = 0
                    positionViewAtIndex(currentIndex, ListView.Contain)
                }

                // Pull from the top, let go: the list reloads at once.
                readonly property real pullThreshold: 72
                onDragEnded: {
                    if (verticalOvershoot < -pullThreshold)
                        tab.refresh()
                }
                onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
                // A new list starts at its first card.
                onCountChanged: {
                    if (count > 0 && (currentIndex < 0 || currentIndex >= count))
                        currentIndex = 0
                }

                delegate: BookingCard {
                    id: delegateCard
                    required property int index
                    objectName: "bookingCard_" + bookingId
                    x: 16 * page.widthScale
                    width: list.width - 32 * page.widthScale
                    pageColor: page.pageColor
                    focused: list.activeFocus && list.keyboardNavigation && list.currentIndex === index
                    onViewPrivateContent: {
                        list.currentIndex = index
                        page.showPrivateContent(bookingId)
                    }
                }

                // Page Up/Down scroll; the arrows move between cards, Home and End go to the ends.
                ScrollKeys {
                    id: listScrollKeys
                    flickable: list
                    pageStep: Math.max(0, list.height - 48)
                    arrows: false
                    homeEnd: ScrollKeys.NoHomeEnd
                }
                Keys.onPressed: (event) => {
                    keyboardNavigation = true
                    if (listScrollKeys.handle(event.key, event.modifiers)) {
                        // scrolled
                    } else if (event.key === Qt.Key_Home) {
                        currentIndex = 0
                        positionViewAtBeginning()
                    } else if (event.key === Qt.Key_End) {
                        currentIndex = count - 1
                        positionViewAtEnd()
                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                        if (currentItem && currentItem.hasPrivateAccess)
                            page.showPrivateContent(currentItem.bookingId)
                    } else {
                        return
                    }
                    event.accepted = true
                }
            }

            // The pull-to-refresh indicator, while the list is pulled down past its top.
            Rectangle {
                objectName: "pullIndicator"
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.min(-list.verticalOvershoot, list.pullThreshold) - height / 2
                visible: list.visible && list.dragging && list.verticalOvershoot < 0
                width: 40
                height: 40
                radius: 20
                color: "white"
                border.color: "#EEEEEE"
                Icon {
                    anchors.centerIn: parent
                    name: "refresh"
                    size: 24
                    rotation: Math.min(1, -list.verticalOvershoot / list.pullThreshold) * 270
                    color: -list.verticalOvershoot >= list.pullThreshold ? Theme.primary : "#BDBDBD"
                }
            }
        }
    }

    // "Loading private content...": modal, closed only when the load ends.
    Dialog {
        id: loadingDialog
        objectName: "privateContentLoadingDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        // A load that ended while the dialog was still opening closes it once it is open.
        onOpened: {
            if (!tab.loadingPrivateContent)
                close()
        }
        onClosed: {
            const action = page.pendingAction
            page.pendingAction = null
            if (action)
                action()
        }
        header: null
        footer: null
        contentItem: ColumnLayout {
            LayoutMirroring.enabled: Localization.rtl
            LayoutMirroring.childrenInherit: true
            spacing: 16
            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                running: loadingDialog.visible
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Loading private content..."
                color: "#424242"
                font.family: Theme.fontFamily
                font.pixelSize: 14
            }
        }
    }

    // A column centred in the state area, scrolling when it is taller than the area.
    component CenteredScroll: Flickable {
        id: scroll
        default property alias content: centred.data
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, centred.implicitHeight + 48 * page.heightScale)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        ColumnLayout {
            id: centred
            width: Math.min(scroll.width - 48 * page.widthScale, 420)
            x: (scroll.width - width) / 2
            y: (scroll.contentHeight - implicitHeight) / 2
            spacing: 12 * page.heightScale
        }
    }
}
