import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillfen

// The error dialog's content: severity badge, title, message, field-error panel and "OK".
// Opened through AppErrorDialog.show and friends.
Dialog {
    id: dialog
    objectName: "appErrorDialog"

    property string message
    property int severity: ErrorSeverity.Error
    property var details: []

    readonly property color severityColor: AppErrorDialog.severityColor(severity)
    readonly property var rows: AppErrorDialog.detailRows(details || [])

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Math.min(400, (parent ? parent.width : 400) - 48)
    padding: 24
    Material.elevation: 8
    header: null
    footer: null

    background: Rectangle {
        color: Theme.dialogBackground
        radius: 16
    }

    contentItem: ColumnLayout {
        spacing: 16
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true

        Rectangle {
            objectName: "severityBadge"
            Layout.alignment: Qt.AlignHCenter
            width: 56; height: 56; radius: 28
            color: Qt.rgba(dialog.severityColor.r, dialog.severityColor.g, dialog.severityColor.b, 0.12)
            Icon {
                objectName: "severityIcon"
                anchors.centerIn: parent
                name: AppErrorDialog.severityIcon(dialog.severity)
                size: 28
                color: dialog.severityColor
            }
        }
        Text {
            objectName: "dialogTitle"
            Layout.fillWidth: true
            text: dialog.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.fontFamily
            font.pixelSize: 18
            font.weight: Font.Bold
            color: "#1A1A1A"
        }
        Text {
            objectName: "dialogMessage"
            Layout.fillWidth: true
            text: dialog.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.4
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: "#666666"
        }
        Rectangle {
            objectName: "detailsPanel"
            visible: dialog.rows.length > 0
            Layout.fillWidth: true
            implicitHeight: detailColumn.implicitHeight + 24
            radius: 10
            color: Qt.rgba(1, 0.231, 0.188, 0.06)
            border.color: Qt.rgba(1, 0.231, 0.188, 0.15)
            Column {
                id: detailColumn
                anchors.fill: parent
                anchors.margins: 12
                spacing: 6
                Repeater {
                    model: dialog.rows
                    delegate: Row {
                        required property var modelData
                        required property int index
                        width: detailColumn.width
                        spacing: 4
                        Icon { name: Localization.rtl ? "arrow_left" : "arrow_right"; size: 18; color: "#FF3B30" }
                        Text {
                            objectName: "detailRow" + index
                            width: parent.width - 22
                            wrapMode: Text.Wrap
                            textFormat: Text.StyledText
                            readonly property string plain: modelData.label + ": " + modelData.message
                            text: AppErrorDialog.detailRowText(modelData.label, modelData.message)
                            font.family: Theme.fontFamily
                            font.pixelSize: 13
                            color: "#1A1A1A"
                        }
                    }
                }
            }
        }
        Button {
            objectName: "okButton"
            Layout.fillWidth: true
            flat: true
            text: "OK"
            onClicked: dialog.close()
            contentItem: Text {
                text: "OK"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily
                font.pixelSize: 14
                color: "#666666"
            }
            background: Rectangle {
                implicitHeight: 44
                radius: 10
                color: "transparent"
                border.color: "#E0E0E0"
                border.width: 1
            }
        }
    }
}
