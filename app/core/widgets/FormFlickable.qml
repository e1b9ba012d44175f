import QtQuick
import QtQuick.Controls
import Quillfen

// The scrolling body of a form: a scroll bar, the wheel, the control that takes the keyboard focus
// (Tab from field to field) scrolled into view with a little room around it, and the focus given
// back to the last control that had it when it falls out of the form (its control was disabled
// while a request ran, a dialog over the form closed).
Flickable {
    id: flick

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    // The room kept between the focused control and the edges of the view.
    property real revealMargin: 24
    // The control of the form that had the keyboard focus last.
    property Item lastFocused: null

    function holds(item) {
        for (let p = item; p; p = p.parent) {
            if (p === flick.contentItem)
                return true
        }
        return false
    }

    function encloses(item) {
        for (let p = flick.parent; p; p = p.parent) {
            if (p === item)
                return true
        }
        return false
    }

    // Scrolls just enough to show `item`, a control inside the form.
    function reveal(item) {
        if (!item || !holds(item) || contentHeight <= height)
            return
        const top = item.mapToItem(contentItem, 0, 0).y - revealMargin
        const bottom = top + item.height + 2 * revealMargin
        if (top < contentY)
            contentY = Math.max(0, top)
        else if (bottom > contentY + height)
            contentY = Math.min(contentHeight - height, bottom - height)
    }

    // Gives the focus back to the last focused control when nothing else holds it: the focus sits
    // on the page or the window around the form, not in a dialog or another screen.
    function restoreFocus() {
        const current = flick.Window.activeFocusItem
        const item = lastFocused
        if (!item || !item.enabled || !item.visible || !visible)
            return
        if (current === null || encloses(current))
            item.forceActiveFocus()
    }

    Connections {
        target: flick.Window.window
        function onActiveFocusItemChanged() {
            const item = flick.Window.activeFocusItem
            if (flick.holds(item)) {
                flick.lastFocused = item
                flick.reveal(item)
            } else if (item === null || flick.encloses(item)) {
                Qt.callLater(flick.restoreFocus)
            }
        }
    }

    readonly property bool lastFocusedEnabled: lastFocused !== null && lastFocused.enabled
    onLastFocusedEnabledChanged: Qt.callLater(restoreFocus)
}
