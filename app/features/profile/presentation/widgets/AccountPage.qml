import QtQuick
import QtQuick.Controls
import Quillfen

// An account page pushed over the main page: a top bar with the back arrow (and its shadow while
// content is scrolled under it), and Escape (or the back arrow) to return.
Page {
    id: page

    property Component topBarAction: null
    // Set while the page's content is scrolled under the top bar.
    property bool scrolled: false
    readonly property bool active: StackView.status === StackView.Active

    function goBack() {
        if (active)
            Navigator.pop()
    }

    // The account pages sit on grey 50.
    background: Rectangle { color: "#FAFAFA" }

    header: AccountTopBar {
        title: page.title
        scrolled: page.scrolled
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
