import QtQuick
import QtQuick.Controls
import Quillfen

// An account page pushed over the main page: light grey, a top bar with the back arrow, and
// Escape (or the back arrow) to return.
Page {
    id: page

    property Component topBarAction: null
    readonly property bool active: StackView.status === StackView.Active

    function goBack() {
        if (active)
            Navigator.pop()
    }

    background: Rectangle { color: "#FAFAFA" }

    header: AccountTopBar {
        title: page.title
        action: page.topBarAction
        onBack: page.goBack()
    }

    Keys.onEscapePressed: (event) => {
        event.accepted = true
        page.goBack()
    }
    Keys.onBackPressed: (event) => {
        event.accepted = true
        page.goBack()
    }
}
