import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material as M
import Quillfen

// The application shell: the screen stack, right-to-left for Arabic. The controls take their looks
// from Quillfen's style; the Material values below reach the few controls it leaves to Material.
Item {
    id: shell
    objectName: "appShell"

    property url home
    readonly property string title: "Quillfen"
    readonly property int depth: stack.depth

    M.Material.theme: M.Material.Light
    M.Material.primary: Theme.primary
    M.Material.accent: Theme.primary
    M.Material.background: Theme.scaffoldBackground
    M.Material.foreground: Theme.onSurface

    LayoutMirroring.enabled: Localization.rtl
    LayoutMirroring.childrenInherit: true

    // Builds a screen; one that fails to build is replaced by the error screen.
    function createPage(page, properties) {
        const component = Qt.createComponent(page)
        if (component.status === Component.Ready) {
            const item = component.createObject(null, properties || {})
            if (item)
                return item
        } else {
            Navigator.reportBuildError(component.errorString())
        }
        return errorScreen.createObject(null)
    }

    function pushPage(page, properties) {
        showRingAfterPop = false
        const item = createPage(page, properties)
        stack.push(item, {}, StackView.PushTransition)
        return item
    }

    function replacePage(page, properties) {
        showRingAfterPop = false
        const item = createPage(page, properties)
        const old = stack.currentItem
        stack.replace(old, item, {}, StackView.ReplaceTransition)
        retire([old])
        return item
    }

    function clearAndPushPage(page, properties) {
        showRingAfterPop = false
        const item = createPage(page, properties)
        const old = []
        for (let i = 0; i < stack.depth; ++i)
            old.push(stack.get(i, StackView.DontLoad))
        stack.clear(StackView.Immediate)
        stack.push(item, {}, StackView.Immediate)
        retire(old)
        return item
    }

    function popPage() {
        if (stack.depth > 1) {
            retire([stack.pop()])
            showRingAfterPop = true
            showRingWhereFocusReturned()
        }
    }

    // Back from a screen with the keyboard (Escape, or its back arrow pressed from the keyboard),
    // the control that opened it has the focus again and shows its ring, once the screen below
    // has settled (its own activation may set the focus again).
    property bool showRingAfterPop: false
    function showRingWhereFocusReturned() {
        if (!showRingAfterPop || stack.busy)
            return
        showRingAfterPop = false
        InputMode.showRing(stack.Window.activeFocusItem)
    }

    // The stack does not destroy the screens it is given: a screen taken off it is destroyed here
    // once the stack has stopped moving, so that no removed screen keeps listening to the session.
    property var retired: []
    function retire(items) {
        for (const item of items)
            if (item)
                retired.push(item)
        destroyRetired()
    }
    function destroyRetired() {
        if (stack.busy)
            return
        const items = retired
        retired = []
        for (const item of items)
            item.destroy()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.scaffoldBackground
    }

    StackView {
        id: stack
        objectName: "screenStack"
        anchors.fill: parent
        focus: true
        onBusyChanged: {
            if (busy)
                return
            shell.destroyRetired()
            Qt.callLater(shell.showRingWhereFocusReturned)
        }
    }

    // The window's one snack bar, above every screen; it outlives the page that asked for it.
    Rectangle {
        id: snackBar
        objectName: "snackBar"
        visible: SnackBar.visible
        z: 1000
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: snackText.implicitHeight + 28
        color: SnackBar.background
        Text {
            id: snackText
            objectName: "snackBarText"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            verticalAlignment: Text.AlignVCenter
            // At the start of the layout (the right in Arabic), also for a message in Latin letters.
            horizontalAlignment: Text.AlignLeft
            text: SnackBar.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "white"
            font.family: Theme.fontFamily
            font.pixelSize: 14
        }
    }

    Component {
        id: errorScreen
        ErrorScreen {}
    }

    // The first screen is there in the window's first frame: it does not slide or fade in.
    Component.onCompleted: {
        Navigator.shell = shell
        if (home.toString() !== "")
            stack.push(createPage(home, {}), {}, StackView.Immediate)
    }
}
