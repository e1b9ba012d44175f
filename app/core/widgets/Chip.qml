import QtQuick
import QtQuick.Templates as T
import Quillfen

// A small choice or filter: sand at rest, orange with white text when checked. Checkable by default.
T.Button {
    id: control

    checkable: true
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    horizontalPadding: Theme.chipPaddingH
    verticalPadding: Theme.chipPaddingV
    font.family: Theme.fontFamily
    font.pixelSize: Theme.chipLabel.size
    font.weight: Theme.chipLabel.weight

    Keys.onPressed: (event) => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat) {
            event.accepted = true
            control.toggle()
            control.clicked()
        }
    }

    contentItem: Text {
        objectName: "chipLabel"
        text: control.text
        font: control.font
        color: !control.enabled ? Theme.disabledContent
             : control.checked ? Theme.onPrimary : Theme.chipLabel.color
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        objectName: "chipBackground"
        implicitHeight: 32
        radius: Theme.chipRadius
        color: control.checked ? Theme.chipSelected : Theme.chipBackground
        opacity: control.enabled ? 1 : 0.6
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.onSurface
            opacity: control.down ? 0.12 : control.hovered ? 0.06 : 0
        }
        FocusRing { target: control; shapeRadius: Theme.chipRadius }
    }
}
