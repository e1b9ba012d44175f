import QtQuick
import QtQuick.Templates as T
import Quillfen

// The theme's buttons. A plain Button is the filled one (orange, white label, radius 12, 24 x 16
// padding, Poppins 16/600 in normal case, elevation 2); `flat` gives the text button (orange label,
// 16 x 12, Poppins 14/600) and `outlined` the outlined one (1.5 orange border).
//   icon.name    a Material icon name, shown before the label
//   busy         a ring in the label's colour takes the place of the icon (of the whole content
//                when there is no text); the button keeps its colours. Disable it as well to
//                refuse presses while busy.
//   accentColor  the fill of a filled button, the label and border of the others
//   fillEndColor a filled button's fill fades from accentColor to it, left to right
//   borderColor, radius, elevation   for the few buttons a design draws differently
// Enter and Return press a focused button, as Space does.
T.Button {
    id: control

    property bool outlined: false
    property bool busy: false
    readonly property bool filled: !flat && !outlined
    readonly property var variant: flat ? Theme.textButton : outlined ? Theme.outlinedButton : Theme.elevatedButton
    property color accentColor: Theme.primary
    property color borderColor: outlined ? accentColor : "transparent"
    property real radius: flat ? height / 2 : variant.radius
    property real elevation: variant.elevation
    // A filled button whose fill fades from accentColor to this colour, left to right.
    property color fillEndColor: accentColor
    readonly property bool _fades: filled && active && !Qt.colorEqual(fillEndColor, accentColor)

    readonly property bool active: enabled || busy
    readonly property color labelColor: !active ? Theme.disabledContent
                                      : filled ? variant.foreground : accentColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    horizontalPadding: variant.paddingH
    verticalPadding: variant.paddingV
    spacing: 8
    icon.width: 18
    icon.height: 18

    font.family: Theme.fontFamily
    font.pixelSize: variant.label.size
    font.weight: variant.label.weight
    font.capitalization: Font.MixedCase

    Keys.onPressed: (event) => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat) {
            event.accepted = true
            if (!control.enabled)
                return
            // Like a click: an exclusive button that is checked stays checked.
            if (control.checkable && !(control.checked && control.autoExclusive))
                control.toggle()
            control.clicked()
        }
    }

    contentItem: Item {
        readonly property bool leads: control.busy || control.icon.name !== ""
        readonly property real leadWidth: leads ? (control.text !== "" ? control.icon.width + control.spacing : 24) : 0
        implicitWidth: leadWidth + (label.visible ? label.implicitWidth : 0)
        implicitHeight: Math.max(label.implicitHeight, control.icon.height)

        Row {
            anchors.centerIn: parent
            spacing: control.spacing
            layoutDirection: control.mirrored ? Qt.RightToLeft : Qt.LeftToRight

            BusyIndicator {
                objectName: "buttonBusy"
                visible: control.busy
                running: visible
                width: control.text !== "" ? control.icon.width : 24
                height: width
                color: control.labelColor
                anchors.verticalCenter: parent.verticalCenter
            }
            Icon {
                objectName: "buttonIcon"
                visible: !control.busy && control.icon.name !== ""
                name: control.icon.name
                size: control.icon.width
                color: control.labelColor
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: label
                objectName: "buttonLabel"
                visible: text !== ""
                text: control.text
                font: control.font
                color: control.labelColor
                elide: Text.ElideRight
                // Long labels are cut at the end rather than overflow the button.
                width: Math.min(implicitWidth, Math.max(0, control.availableWidth - parent.parent.leadWidth))
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    background: Item {
        implicitWidth: 64
        implicitHeight: 40

        SoftShadow {
            objectName: "buttonShadow"
            anchors.fill: parent
            visible: control.filled && control.active && control.elevation > 0
            elevation: control.elevation
            radius: control.radius
        }
        Rectangle {
            objectName: "buttonFill"
            anchors.fill: parent
            radius: control.radius
            color: !control.filled ? "transparent" : control.active ? control.accentColor : Theme.disabledContainer
            gradient: control._fades ? fade : null
            Gradient {
                id: fade
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: control.accentColor }
                GradientStop { position: 1; color: control.fillEndColor }
            }
            border.width: control.outlined ? control.variant.borderWidth : (control.borderColor.a > 0 ? 1 : 0)
            border.color: control.active ? control.borderColor : Theme.disabledContainer
        }
        // Hover and press shade.
        Rectangle {
            anchors.fill: parent
            radius: control.radius
            color: control.filled ? Theme.onPrimary : control.accentColor
            opacity: !control.enabled ? 0 : control.down ? 0.16 : control.hovered ? 0.08 : 0
            Behavior on opacity { NumberAnimation { duration: 100 } }
        }
        FocusRing { target: control; shapeRadius: control.radius }
    }
}
