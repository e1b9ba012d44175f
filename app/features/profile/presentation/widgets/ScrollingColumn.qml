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

    ScrollKeys {
        id: scrollKeys
        flickable: flick
    }

    function handleKey(event) {
        event.accepted = scrollKeys.handle(event.key, event.modifiers)
    }

    ColumnLayout {
        id: column
        x: (flick.width - width) / 2
        y: flick.padding
        width: Math.min(flick.width - 2 * flick.padding, flick.maxContentWidth)
        spacing: 16
    }
}
