import QtQuick
import QtQuick.Layouts
import Quillfen

// The scrolling body of an account page: a form's flickable (scroll bar, wheel, the focused control
// kept in view) holding one column at most `maxContentWidth` wide and centred, which the keys the
// focused control leaves unused also scroll (arrows, Page Up/Down, Home/End).
FormFlickable {
    id: flick

    default property alias content: column.data
    property real maxContentWidth: 100000
    property real padding: 16
    property alias spacing: column.spacing

    contentWidth: width
    contentHeight: column.implicitHeight + 2 * padding

    function scrollTo(y) {
        contentY = Math.max(0, Math.min(y, contentHeight - height))
    }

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

    ColumnLayout {
        id: column
        x: (flick.width - width) / 2
        y: flick.padding
        width: Math.min(flick.width - 2 * flick.padding, flick.maxContentWidth)
        spacing: 16
    }
}
