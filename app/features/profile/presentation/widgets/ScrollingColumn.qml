import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window

// A vertically scrolling column of a page: scrolls with the wheel, the scroll bar and the keys
// (arrows, Page Up/Down, Home/End, Space), and brings the control that takes the keyboard focus
// into view. Its content is at most `maxContentWidth` wide and centred.
Flickable {
    id: flick

    default property alias content: column.data
    property real maxContentWidth: 100000
    property real padding: 16
    property alias spacing: column.spacing

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: width
    contentHeight: column.implicitHeight + 2 * padding
    ScrollBar.vertical: ScrollBar { policy: flick.contentHeight > flick.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

    function scrollTo(y) {
        contentY = Math.max(0, Math.min(y, contentHeight - height))
    }

    // Keys the focused control leaves unused scroll the page.
    function handleKey(event) {
        const step = 48
        switch (event.key) {
        case Qt.Key_Down: scrollTo(contentY + step); break
        case Qt.Key_Up: scrollTo(contentY - step); break
        case Qt.Key_PageDown: scrollTo(contentY + height * 0.9); break
        case Qt.Key_PageUp: scrollTo(contentY - height * 0.9); break
        case Qt.Key_Home: scrollTo(0); break
        case Qt.Key_End: scrollTo(contentHeight); break
        default: return
        }
        event.accepted = true
    }

    function ensureVisible(item) {
        if (!item || !flick.visible)
            return
        for (let p = item.parent; p !== flick.contentItem; p = p.parent)
            if (!p)
                return
        const r = item.mapToItem(flick.contentItem, 0, 0, item.width, item.height)
        if (r.y < contentY)
            scrollTo(r.y - 8)
        else if (r.y + r.height > contentY + height)
            scrollTo(r.y + r.height - height + 8)
    }

    Connections {
        target: flick.Window.window
        function onActiveFocusItemChanged() { flick.ensureVisible(flick.Window.activeFocusItem) }
    }

    ColumnLayout {
        id: column
        x: (flick.width - width) / 2
        y: flick.padding
        width: Math.min(flick.width - 2 * flick.padding, flick.maxContentWidth)
        spacing: 16
    }
}
