import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// One package of the booking form: icon, title, description, price badge and a radio mark.
// The chosen one has the brand colours; a tap (or Space/Enter) chooses it.
AbstractButton {
    id: option

    required property var choice  // {type, title, description, icon, badge, selected}
    readonly property bool chosen: choice.selected
    readonly property color tone: chosen ? Theme.primary : "#9E9E9E"

    leftPadding: 14
    rightPadding: 14
    topPadding: 12 * DesignScale.sh
    bottomPadding: 12 * DesignScale.sh
    focusPolicy: Qt.StrongFocus
    Accessible.name: choice.title
    Accessible.checkable: true
    Accessible.checked: chosen

    background: Rectangle {
        radius: 12
        color: option.chosen ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08) : "white"
        border.width: option.chosen ? 2 : 1
        border.color: option.chosen ? Theme.primary : "#E0E0E0"
        FocusRing { target: option; shapeRadius: 12 }
    }

    contentItem: RowLayout {
        id: row
        spacing: 12
        Item {
            implicitWidth: 26 * DesignScale.sp
            implicitHeight: implicitWidth
            readonly property bool drawn: option.choice.icon === "diamond_outline"
            Icon {
                objectName: "packageIcon"
                visible: !parent.drawn
                name: parent.drawn ? "" : option.choice.icon
                size: parent.implicitWidth
                color: option.tone
            }
            Loader {
                active: parent.drawn
                sourceComponent: DiamondOutlineIcon {
                    objectName: "packageDiamondOutline"
                    size: 26 * DesignScale.sp
                    color: option.tone
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: option.choice.title
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: 16 * DesignScale.sp
                font.weight: Font.DemiBold
                color: option.chosen ? Theme.primary : Theme.onSurface
            }
            Paragraph {
                Layout.fillWidth: true
                text: option.choice.description
                font.family: Theme.fontFamily
                font.pixelSize: 13 * DesignScale.sp
                color: "#757575"
            }
        }
        Rectangle {
            visible: option.choice.badge !== ""
            implicitWidth: badgeText.implicitWidth + 16
            implicitHeight: badgeText.implicitHeight + 6
            radius: height / 2
            color: option.chosen ? Theme.primary : "#EEEEEE"
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: option.choice.badge
                font.family: Theme.fontFamily
                font.pixelSize: 12 * DesignScale.sp
                font.weight: Font.DemiBold
                color: option.chosen ? "white" : "#757575"
            }
        }
        Icon {
            name: option.chosen ? "radio_button_checked" : "radio_button_unchecked"
            size: 24 * DesignScale.sp
            color: option.tone
        }
    }
}
