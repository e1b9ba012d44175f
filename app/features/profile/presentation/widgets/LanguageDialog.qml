import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// "Choose Language": one row per language, the current one marked; a row switches the whole
// interface to its language (kept for the next start) and closes the dialog at once.
AccountDialog {
    id: dialog
    objectName: "languageDialog"

    title: "Choose Language"
    header: DialogTitleRow {
        iconName: "language"
        iconColor: Theme.primary
        text: dialog.title
    }
    padding: 0
    topPadding: 8
    bottomPadding: 16

    function focusRow(index) {
        if (index >= 0 && index < rows.count)
            rows.itemAt(index).forceActiveFocus(Qt.TabFocusReason)
    }

    onOpened: {
        for (let i = 0; i < rows.count; ++i)
            if (rows.itemAt(i).current)
                rows.itemAt(i).forceActiveFocus()
    }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 0
        Repeater {
            id: rows
            model: ProfileRules.languages()
            delegate: ItemDelegate {
                id: row
                required property var modelData
                required property int index
                readonly property bool current: modelData.code === Localization.language
                objectName: "languageRow_" + modelData.code
                focusPolicy: Qt.StrongFocus
                Layout.fillWidth: true
                leftPadding: 24
                rightPadding: 20
                Accessible.name: modelData.nativeName
                onClicked: {
                    Localization.setLanguage(modelData.code)
                    dialog.close()
                }
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                // Up and Down move between the rows as Tab and Shift+Tab do.
                Keys.onUpPressed: dialog.focusRow(index - 1)
                Keys.onDownPressed: dialog.focusRow(index + 1)
                background: Rectangle {
                    color: row.current ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1)
                         : row.down ? "#EEEEEE" : row.hovered || row.visualFocus ? "#F5F5F5" : "transparent"
                    Rectangle {
                        // The bar on the start side.
                        anchors.left: parent.left
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        width: 4
                        color: row.current ? Theme.primary : "transparent"
                    }
                    FocusRing { target: row; gap: -2 }
                }
                contentItem: RowLayout {
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "nativeName"
                            Layout.fillWidth: true
                            text: row.modelData.nativeName
                            horizontalAlignment: Text.AlignLeft
                            font.family: Theme.fontFamily
                            font.pixelSize: 16
                            font.weight: row.current ? Font.DemiBold : Font.Normal
                            color: row.current ? Theme.primary : "#1A1A1A"
                        }
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            horizontalAlignment: Text.AlignLeft
                            font.family: Theme.fontFamily
                            font.pixelSize: 13
                            color: "#757575"
                        }
                    }
                    Icon {
                        objectName: "currentMark"
                        visible: row.current
                        name: "check_circle"
                        color: Theme.primary
                    }
                }
            }
        }
    }
}
