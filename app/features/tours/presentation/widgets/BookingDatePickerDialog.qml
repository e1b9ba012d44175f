import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The booking form's calendar: today to 365 days ahead, opening on tomorrow, in the brand colours.
// "OK" hands the chosen day ("yyyy-MM-dd") to dateAccepted(); "Cancel", Escape or a tap outside
// change nothing. The days take the keyboard when it opens, the focused day ringed: arrow keys
// choose the day beside it, Page Up/Down show the month before or after, Enter chooses it and
// accepts. Tab goes on to the month arrows, then to the buttons.
Dialog {
    id: dialog
    objectName: "bookingDatePicker"

    signal dateAccepted(string iso)

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, (parent ? parent.width : 360) - 24)
    padding: 0
    topPadding: 0

    onAboutToShow: picker.open()

    BookingDatePicker { id: picker }

    header: Rectangle {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        implicitHeight: headerColumn.implicitHeight + 32
        color: Theme.primary
        radius: dialog.radius
        // Square lower corners under the rounded upper ones.
        Rectangle { anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom; height: parent.radius; color: parent.color }
        ColumnLayout {
            id: headerColumn
            anchors.fill: parent
            anchors.margins: 16
            spacing: 4
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: picker.helpText
                font.family: Theme.fontFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.8)
            }
            Text {
                objectName: "datePickerChosen"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: picker.pendingText
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: 28
                color: "white"
            }
        }
    }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 4

        // Anywhere in the calendar (the days or a month arrow).
        Keys.onPressed: (event) => {
            switch (event.key) {
            case Qt.Key_PageUp: picker.previousMonth(); break
            case Qt.Key_PageDown: picker.nextMonth(); break
            default: return
            }
            event.accepted = true
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            Text {
                objectName: "datePickerMonth"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: picker.title
                font.family: Theme.fontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: "#1A1A1A"
            }
            ToolButton {
                objectName: "datePickerPrevious"
                enabled: picker.canGoPrevious
                icon.name: Localization.rtl ? "chevron_right" : "chevron_left"
                onClicked: picker.previousMonth()
            }
            ToolButton {
                objectName: "datePickerNext"
                enabled: picker.canGoNext
                icon.name: Localization.rtl ? "chevron_left" : "chevron_right"
                onClicked: picker.nextMonth()
            }
        }

        DayOfWeekRow {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            locale: grid.locale
            delegate: Text {
                required property string shortName
                text: shortName
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: "#757575"
            }
        }

        MonthGrid {
            id: grid
            objectName: "datePickerGrid"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.preferredHeight: 6 * 40
            locale: Qt.locale(picker.localeName)
            year: picker.year
            month: picker.month - 1
            // The days are one stop of the Tab chain, with the focus when the calendar opens.
            focus: true
            focusPolicy: Qt.StrongFocus
            Accessible.name: picker.pendingText
            Keys.onPressed: (event) => {
                const step = ArrowKeys.step(event.key, event.modifiers, Localization.rtl)
                if (step !== 0)
                    picker.moveBy(step)
                else if (event.key === Qt.Key_Up)
                    picker.moveBy(-7)
                else if (event.key === Qt.Key_Down)
                    picker.moveBy(7)
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    picker.pickFocused()
                    dialog.accept()
                } else
                    return
                event.accepted = true
            }
            delegate: Item {
                id: day
                required property var model
                readonly property int dayYear: model.year
                readonly property int dayMonth: model.month + 1
                readonly property bool inMonth: model.month === grid.month
                readonly property bool selectable: inMonth && picker.isSelectable(dayYear, dayMonth, model.day)
                readonly property bool chosen: inMonth && picker.pendingIso !== "" && picker.isPending(dayYear, dayMonth, model.day)
                readonly property bool today: inMonth && picker.isToday(dayYear, dayMonth, model.day)
                readonly property bool focusedDay: inMonth && picker.focusIso !== "" && picker.isFocused(dayYear, dayMonth, model.day)
                objectName: inMonth ? "calendarDay_" + dayYear + "-" + (dayMonth < 10 ? "0" : "") + dayMonth + "-"
                                      + (model.day < 10 ? "0" : "") + model.day : ""
                implicitHeight: 40
                Rectangle {
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height) - 4
                    height: width
                    radius: width / 2
                    visible: day.chosen || day.today
                    color: day.chosen ? Theme.primary : "transparent"
                    border.width: day.today && !day.chosen ? 1 : 0
                    border.color: Theme.primary
                }
                // The ring of the days' focus, around the focused day.
                Item {
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height) - 4
                    height: width
                    Loader {
                        anchors.fill: parent
                        active: day.focusedDay
                        sourceComponent: FocusRing { target: grid; shapeRadius: parent ? parent.width / 2 : 0; gap: 1 }
                    }
                }
                Text {
                    anchors.centerIn: parent
                    visible: day.inMonth
                    text: day.model.day
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    color: day.chosen ? "white" : !day.selectable ? "#BDBDBD" : day.today ? Theme.primary : "#1A1A1A"
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: day.selectable
                    onClicked: picker.pick(day.dayYear, day.dayMonth, day.model.day)
                }
            }
        }
    }

    footer: DialogButtonBox {
        // The days have the keyboard when the dialog opens; Tab reaches the buttons.
        focus: false
        Button {
            objectName: "datePickerCancel"
            flat: true
            text: qsTr("common.cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "datePickerOk"
            flat: true
            text: "OK"
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    onAccepted: dateAccepted(picker.pendingIso)
}
