import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The filter sheet: one difficulty and one sort order for the tour list, chosen on a working
// copy (TourFilterSelection) that reaches the list only through "Apply Filters". It rises from
// the bottom edge, takes at most 85 % of the window's height, and closes without applying on a
// click outside, a drag down or Escape. It takes the keyboard while open (the focused option
// scrolls into view) and gives it back to the control that had it before.
//
//   TourFilterBottomSheet {
//       initialDifficulty: "hard"      // "" for none
//       initialSortBy: "price-low"     // "" for none
//       onApplied: (difficulty, sortBy) => ...   // runs before the sheet closes
//   }
Drawer {
    id: sheet
    objectName: "tourFilterSheet"

    property string initialDifficulty
    property string initialSortBy

    // "Apply Filters": the working choice ("" for none).
    signal applied(string difficulty, string sortBy)

    readonly property alias selection: selection

    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: Math.min(panel.implicitHeight, (parent ? parent.height : 0) * 0.85)
    modal: true
    // Opened by the list page only, never by dragging from the window's edge.
    dragMargin: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    background: Item {}
    focus: true

    // The control that had the keyboard focus before the sheet opened gets it back afterwards.
    property Item focusBefore: null
    onClosed: {
        const item = focusBefore
        focusBefore = null
        if (item && item.enabled && item.visible) {
            item.forceActiveFocus(InputMode.focusReason)
            // It may have the focus back already, without the ring the keyboard asks for.
            if (InputMode.keyboard && item.focusReason !== undefined)
                item.focusReason = Qt.TabFocusReason
        }
    }

    TourFilterSelection {
        id: selection
    }

    onAboutToShow: {
        focusBefore = parent ? parent.Window.activeFocusItem : null
        selection.difficulty = initialDifficulty
        selection.sortBy = initialSortBy
    }

    function apply() {
        sheet.applied(selection.difficulty, selection.sortBy)
        sheet.close()
    }

    contentItem: Rectangle {
        id: panel
        objectName: "tourFilterPanel"
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        color: "white"
        radius: 24 * DesignScale.sr
        implicitHeight: header.implicitHeight + body.contentHeight + footer.implicitHeight + 1
        // Square bottom corners: the panel sits on the window's edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: "white"
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            ColumnLayout {
                id: header
                Layout.fillWidth: true
                spacing: 0
                Rectangle {
                    objectName: "dragHandle"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 12 * DesignScale.sh
                    implicitWidth: 40 * DesignScale.sw
                    implicitHeight: 4
                    radius: 2
                    color: "#E0E0E0"
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20 * DesignScale.sw
                    Layout.rightMargin: 8 * DesignScale.sw
                    Layout.topMargin: 8 * DesignScale.sh
                    Text {
                        objectName: "filtersTitle"
                        Layout.fillWidth: true
                        text: "Filters"
                        horizontalAlignment: Text.AlignLeft
                        color: "#1A1A1A"
                        font.family: Theme.fontFamily
                        font.pixelSize: 20 * DesignScale.sp
                        font.weight: Font.Bold
                    }
                    Button {
                        objectName: "clearAllButton"
                        flat: true
                        text: "Clear All"
                        onClicked: selection.clearAll()
                    }
                }
                Divider {
                    Layout.fillWidth: true
                }
            }

            FormFlickable {
                id: body
                objectName: "tourFilterBody"
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentHeight: sections.implicitHeight + 40 * DesignScale.sh

                ColumnLayout {
                    id: sections
                    x: 20 * DesignScale.sw
                    y: 20 * DesignScale.sh
                    width: body.width - 40 * DesignScale.sw
                    spacing: 12 * DesignScale.sh

                    SectionTitle { text: "Difficulty" }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 10 * DesignScale.sw
                        Repeater {
                            model: selection.difficultyOptions
                            delegate: DifficultyChip {
                                required property var modelData
                                objectName: "difficultyOption_" + modelData.value
                                label: modelData.label
                                tint: modelData.color
                                selected: selection.difficulty === modelData.value
                                onClicked: selection.toggleDifficulty(modelData.value)
                            }
                        }
                    }

                    Item { implicitHeight: 8 * DesignScale.sh }
                    SectionTitle { text: "Sort By" }
                    Repeater {
                        model: selection.sortOptions
                        delegate: SortOption {
                            required property var modelData
                            objectName: "sortOption_" + modelData.value
                            Layout.fillWidth: true
                            label: modelData.label
                            iconName: modelData.icon
                            tint: modelData.color
                            selected: selection.sortBy === modelData.value
                            onClicked: selection.selectSortBy(modelData.value)
                        }
                    }
                }
            }

            // The bottom bar, with a shadow above it.
            Rectangle {
                id: footer
                Layout.fillWidth: true
                implicitHeight: applyButton.implicitHeight + 32 * DesignScale.sh
                color: "white"
                // The upward shadow: black at 10 %, blur 10, 2 upwards.
                SoftShadow {
                    anchors.fill: parent
                    z: -1
                    blur: 10
                    offsetY: -2
                    color: Theme.shadow
                }
                Button {
                    id: applyButton
                    objectName: "applyFiltersButton"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 20 * DesignScale.sw
                    anchors.rightMargin: 20 * DesignScale.sw
                    font.weight: Font.Bold
                    text: "Apply Filters"
                    onClicked: sheet.apply()
                }
            }
        }
    }

    component SectionTitle: Text {
        color: "#1A1A1A"
        font.family: Theme.fontFamily
        font.pixelSize: 16 * DesignScale.sp
        font.weight: Font.DemiBold
    }

    // A difficulty: filled with its colour and a check mark when chosen, outlined otherwise.
    component DifficultyChip: AbstractButton {
        id: chip
        property string label
        property color tint
        property bool selected
        focusPolicy: Qt.StrongFocus
        Keys.onReturnPressed: chip.clicked()
        Keys.onEnterPressed: chip.clicked()
        implicitWidth: chipRow.implicitWidth + 32 * DesignScale.sw
        implicitHeight: chipRow.implicitHeight + 20 * DesignScale.sh
        background: Rectangle {
            radius: height / 2
            color: chip.selected ? chip.tint : "white"
            border.width: 1
            border.color: chip.selected ? chip.tint : "#E0E0E0"
            FocusRing { target: chip; shapeRadius: parent.radius }
        }
        contentItem: Item {
            implicitWidth: chipRow.implicitWidth
            implicitHeight: chipRow.implicitHeight
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6 * DesignScale.sw
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: chip.selected
                    name: "check"
                    size: 16 * DesignScale.sp
                    color: "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.label
                    color: chip.selected ? "white" : "#616161"
                    font.family: Theme.fontFamily
                    font.pixelSize: 14 * DesignScale.sp
                    font.weight: chip.selected ? Font.DemiBold : Font.Medium
                }
            }
        }
    }

    // A sort order: tinted and outlined in its colour with a check when chosen, plain otherwise.
    component SortOption: AbstractButton {
        id: option
        property string label
        property string iconName
        property color tint
        property bool selected
        focusPolicy: Qt.StrongFocus
        Keys.onReturnPressed: option.clicked()
        Keys.onEnterPressed: option.clicked()
        implicitHeight: optionRow.implicitHeight + 24 * DesignScale.sh
        background: Rectangle {
            radius: 12 * DesignScale.sr
            color: option.selected ? Qt.rgba(option.tint.r, option.tint.g, option.tint.b, 0.1) : "white"
            border.width: option.selected ? 2 : 1
            border.color: option.selected ? option.tint : "#EEEEEE"
            FocusRing { target: option; shapeRadius: parent.radius }
        }
        contentItem: Item {
            implicitHeight: optionRow.implicitHeight
            RowLayout {
                id: optionRow
                anchors.fill: parent
                anchors.leftMargin: 12 * DesignScale.sw
                anchors.rightMargin: 12 * DesignScale.sw
                spacing: 12 * DesignScale.sw
                Rectangle {
                    implicitWidth: 36 * DesignScale.sw
                    implicitHeight: implicitWidth
                    radius: implicitWidth / 2
                    color: option.selected ? Qt.rgba(option.tint.r, option.tint.g, option.tint.b, 0.2) : "#F5F5F5"
                    Icon {
                        anchors.centerIn: parent
                        name: option.iconName
                        size: 20 * DesignScale.sp
                        color: option.selected ? option.tint : "#9E9E9E"
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: option.label
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    color: "#1A1A1A"
                    font.family: Theme.fontFamily
                    font.pixelSize: 14 * DesignScale.sp
                    font.weight: option.selected ? Font.Bold : Font.Normal
                }
                Icon {
                    name: option.selected ? "check_circle" : "radio_button_unchecked"
                    size: 22 * DesignScale.sp
                    color: option.selected ? option.tint : "#BDBDBD"
                }
            }
        }
    }
}
