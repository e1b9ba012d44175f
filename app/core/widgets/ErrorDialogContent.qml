import QtQuick
import QtQuick.Controls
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
    // This dialog's corners are rounder than the theme's dialogs.
    radius: 16
    header: null
    footer: null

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
        Paragraph {
            objectName: "dialogTitle"
            Layout.fillWidth: true
            text: dialog.title
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.fontFamily
            font.pixelSize: 18
            font.weight: Font.Bold
            color: Theme.onSurface
        }
        Paragraph {
            objectName: "dialogMessage"
            Layout.fillWidth: true
            text: dialog.message
            horizontalAlignment: Text.AlignHCenter
            lineSpacing: 1.4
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
                            horizontalAlignment: Text.AlignLeft
                            readonly property string plain: modelData.label + ": " + modelData.message
                            text: AppErrorDialog.detailRowText(modelData.label, modelData.message)
                            font.family: Theme.fontFamily
                            font.pixelSize: 13
                            color: Theme.onSurface
                        }
                    }
                }
            }
        }
        Button {
            objectName: "okButton"
            Layout.fillWidth: true
            focus: true
            outlined: true
            text: "OK"
            radius: 10
            accentColor: Theme.bodyMedium.color
            borderColor: Theme.outline
            font.pixelSize: 14
            font.weight: Font.Normal
            onClicked: dialog.close()
        }
    }
}
