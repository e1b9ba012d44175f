import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// A settings entry with a switch at its end. Only the switch reacts: a tap on the text does nothing.
Item {
    id: row

    property string iconName
    property string title
    property string subtitle
    property bool checked
    readonly property alias control: switchControl

    signal toggled(bool checked)

    Layout.fillWidth: true
    implicitHeight: content.implicitHeight + 20

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 14
        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 10
            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1)
            Icon { anchors.centerIn: parent; name: row.iconName; size: 22; color: Theme.primary }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: row.title
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font.family: Theme.fontFamily
                font.pixelSize: 15
                font.weight: Font.Medium
                color: "#1A1A1A"
            }
            Text {
                Layout.fillWidth: true
                text: row.subtitle
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font.family: Theme.fontFamily
                font.pixelSize: 13
                color: "#757575"
            }
        }
        Switch {
            id: switchControl
            objectName: row.objectName + "Switch"
            checked: row.checked
            Accessible.name: row.title
            onToggled: row.toggled(checked)
            // Enter changes the value as a click (or Space) does.
            Keys.onReturnPressed: { switchControl.toggle(); switchControl.toggled() }
            Keys.onEnterPressed: { switchControl.toggle(); switchControl.toggled() }
            FocusRing { target: switchControl; gap: -2; shapeRadius: height / 2 }
        }
    }
}
