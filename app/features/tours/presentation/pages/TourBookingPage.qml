import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillfen

// "Book Your Tour": date, participants, package, contact data and prices of one tour, and the
// booking sent from the bottom bar. Everything it shows and decides comes from TourBookingForm.
Page {
    id: page
    objectName: "tourBookingPage"

    // The loaded TourDetailEntity, from the details page's "Book Now".
    property var tour

    property bool leaving: false
    readonly property bool onTop: StackView.view !== null && StackView.status === StackView.Active && !leaving
    property var successDialog: null
    readonly property alias datePicker: datePicker
    readonly property alias progressDialog: progressDialog

    background: Rectangle { color: Theme.scaffoldBackground }
    focus: true

    TourBookingForm {
        id: bookingForm
        tour: page.tour
    }

    function goBack() {
        if (leaving || page.StackView.status !== StackView.Active)
            return
        leaving = true
        Navigator.pop()
    }

    function confirmBooking() {
        if (!onTop)
            return
        switch (bookingForm.confirm()) {
        case TourBookingForm.DateRequired:
            AppErrorDialog.show(page, bookingForm.texts.dateRequiredTitle, bookingForm.texts.dateRequiredMessage, ErrorSeverity.Warning)
            break
        case TourBookingForm.Submitted:
            progressDialog.open()
            break
        case TourBookingForm.Invalid:
            scrollToContact()
            break
        }
    }

    // Brings the contact section into view when one of its checks fails.
    function scrollToContact() {
        const y = contactSection.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(y - 16, flick.contentHeight - flick.height))
    }

    Connections {
        target: bookingForm
        function onBookingSucceeded() {
            progressDialog.close()
            if (page.leaving)
                return
            page.successDialog = successComponent.createObject(page)
            page.successDialog.open()
        }
        function onBookingFailed(message) {
            progressDialog.close()
            if (!page.leaving)
                AppErrorDialog.show(page, bookingForm.texts.failedTitle, message, ErrorSeverity.Error)
        }
    }

    // The contact fields are filled once, after the page's first frame.
    Connections {
        id: firstFrame
        target: page.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            bookingForm.loadUserData()
        }
    }

    Keys.onEscapePressed: page.goBack()
    // Keyboard scrolling of the form (the text fields keep the keys they use themselves).
    Keys.onPressed: (event) => {
        const step = flick.height * 0.9
        let y = flick.contentY
        if (event.key === Qt.Key_PageDown) y += step
        else if (event.key === Qt.Key_PageUp) y -= step
        else if (event.key === Qt.Key_Home && event.modifiers & Qt.ControlModifier) y = 0
        else if (event.key === Qt.Key_End && event.modifiers & Qt.ControlModifier) y = flick.contentHeight
        else return
        flick.contentY = Math.max(0, Math.min(y, flick.contentHeight - flick.height))
        event.accepted = true
    }

    // The item that gets the keyboard focus (Tab) scrolls into view.
    function revealFocusedItem() {
        const focused = page.Window.activeFocusItem
        let inside = focused
        while (inside && inside !== flick.contentItem)
            inside = inside.parent
        if (!inside)
            return
        const top = focused.mapToItem(flick.contentItem, 0, 0).y
        const bottom = top + focused.height
        if (top < flick.contentY)
            flick.contentY = Math.max(0, top - 16)
        else if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(flick.contentHeight - flick.height, bottom - flick.height + 16)
    }
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() { page.revealFocusedItem() }
    }

    header: ToolBar {
        Material.background: Theme.appBarBackground
        Material.foreground: Theme.appBarForeground
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                objectName: "backButton"
                onClicked: page.goBack()
                contentItem: Icon { name: Localization.rtl ? "arrow_forward" : "arrow_back"; color: Theme.appBarForeground }
            }
            Text {
                objectName: "bookingPageTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: bookingForm.texts.title
                elide: Text.ElideRight
                font: Theme.appBarTitle.font
                color: Theme.appBarTitle.color
            }
        }
    }

    Flickable {
        id: flick
        objectName: "bookingScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + column.y + 100 * DesignScale.sh
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { }

        ColumnLayout {
            id: column
            x: 16 * DesignScale.sw
            y: 16 * DesignScale.sh
            width: flick.width - 32 * DesignScale.sw
            spacing: 20 * DesignScale.sh

            // ---- the tour -----------------------------------------------------------------
            Frame {
                Layout.fillWidth: true
                RowLayout {
                    anchors.fill: parent
                    spacing: 12
                    NetworkImage {
                        objectName: "bookingTourImage"
                        Layout.preferredWidth: 80 * DesignScale.sw
                        Layout.preferredHeight: 80 * DesignScale.sw
                        source: bookingForm.tourImage
                        placeholder: Component {
                            Rectangle {
                                color: "#EEEEEE"
                                Icon { anchors.centerIn: parent; name: "terrain"; size: 32; color: "#9E9E9E" }
                            }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Text {
                            objectName: "bookingTourTitle"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                            text: bookingForm.tourTitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                            font.pixelSize: 16 * DesignScale.sp
                            font.weight: Font.Bold
                            color: "#1A1A1A"
                        }
                        RowLayout {
                            visible: bookingForm.durationText !== ""
                            spacing: 4
                            Icon { name: "access_time"; size: 16; color: "#757575" }
                            Text {
                                objectName: "bookingTourDuration"
                                text: bookingForm.durationText
                                font.family: Theme.fontFamily
                                font.pixelSize: 13 * DesignScale.sp
                                color: "#757575"
                            }
                        }
                    }
                }
            }

            // ---- the date -----------------------------------------------------------------
            BookingSection {
                Layout.fillWidth: true
                title: bookingForm.texts.selectDate
                iconName: "calendar_today"
                AbstractButton {
                    id: dateField
                    objectName: "dateField"
                    Layout.fillWidth: true
                    focusPolicy: Qt.StrongFocus
                    padding: 14
                    onClicked: datePicker.open()
                    Accessible.name: bookingForm.dateText
                    background: Rectangle {
                        radius: 12
                        color: "white"
                        border.width: dateField.visualFocus ? 2 : 1
                        border.color: dateField.visualFocus ? Theme.primary : "#E0E0E0"
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        Icon { name: "event"; size: 22; color: Theme.primary }
                        Text {
                            objectName: "dateText"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                            text: bookingForm.dateText
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                            font.pixelSize: 15 * DesignScale.sp
                            font.weight: bookingForm.hasDate ? Font.DemiBold : Font.Normal
                            color: bookingForm.hasDate ? "#1A1A1A" : "#9E9E9E"
                        }
                    }
                }
            }

            // ---- participants -------------------------------------------------------------
            BookingSection {
                Layout.fillWidth: true
                title: bookingForm.texts.participants
                iconName: "people"
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: bookingForm.texts.adults
                        font.family: Theme.fontFamily
                        font.pixelSize: 15 * DesignScale.sp
                        color: "#1A1A1A"
                    }
                    RoundButton {
                        objectName: "participantsDecrease"
                        enabled: bookingForm.canDecrease
                        flat: true
                        onClicked: bookingForm.decrease()
                        Accessible.name: "-"
                        contentItem: Icon { name: "remove"; color: parent.enabled ? Theme.primary : "#BDBDBD" }
                    }
                    Text {
                        objectName: "participantsCount"
                        Layout.minimumWidth: 32
                        horizontalAlignment: Text.AlignHCenter
                        text: bookingForm.participants
                        font.family: Theme.fontFamily
                        font.pixelSize: 18 * DesignScale.sp
                        font.weight: Font.Bold
                        color: "#1A1A1A"
                    }
                    RoundButton {
                        objectName: "participantsIncrease"
                        enabled: bookingForm.canIncrease
                        flat: true
                        onClicked: bookingForm.increase()
                        Accessible.name: "+"
                        contentItem: Icon { name: "add"; color: parent.enabled ? Theme.primary : "#BDBDBD" }
                    }
                }
                Text {
                    objectName: "maximumText"
                    visible: bookingForm.maximumText !== ""
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: bookingForm.maximumText
                    font.family: Theme.fontFamily
                    font.pixelSize: 12 * DesignScale.sp
                    color: "#757575"
                }

                // "Group Discount Pricing"
                Frame {
                    objectName: "groupPricingPanel"
                    Layout.fillWidth: true
                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 8
                        RowLayout {
                            spacing: 6
                            Icon { name: "groups"; size: 20; color: Theme.primary }
                            Text {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignLeft
                                text: bookingForm.texts.groupPricing
                                elide: Text.ElideRight
                                font.family: Theme.fontFamily
                                font.pixelSize: 14 * DesignScale.sp
                                font.weight: Font.DemiBold
                                color: "#1A1A1A"
                            }
                        }
                        Repeater {
                            model: bookingForm.tierRows
                            delegate: RowLayout {
                                required property var modelData
                                required property int index
                                objectName: "tierRow" + index
                                readonly property bool active: modelData.active
                                Layout.fillWidth: true
                                spacing: 8
                                Icon {
                                    name: parent.active ? "check_circle" : "radio_button_unchecked"
                                    size: 18
                                    color: parent.active ? "#4CAF50" : "#BDBDBD"
                                }
                                Text {
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignLeft
                                    text: modelData.label
                                    elide: Text.ElideRight
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 13 * DesignScale.sp
                                    font.weight: parent.active ? Font.DemiBold : Font.Normal
                                    color: parent.active ? "#1A1A1A" : "#9E9E9E"
                                }
                                Text {
                                    text: modelData.price
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 13 * DesignScale.sp
                                    font.weight: Font.DemiBold
                                    color: parent.active ? Theme.primary : "#9E9E9E"
                                }
                                Rectangle {
                                    visible: modelData.badge !== ""
                                    implicitWidth: badge.implicitWidth + 12
                                    implicitHeight: badge.implicitHeight + 4
                                    radius: 6
                                    color: parent.active ? "#E8F5E9" : "#F5F5F5"
                                    Text {
                                        id: badge
                                        anchors.centerIn: parent
                                        text: modelData.badge
                                        font.family: Theme.fontFamily
                                        font.pixelSize: 11 * DesignScale.sp
                                        font.weight: Font.DemiBold
                                        color: parent.parent.active ? "#2E7D32" : "#9E9E9E"
                                    }
                                }
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                            text: bookingForm.texts.groupFootnote
                            wrapMode: Text.Wrap
                            font.family: Theme.fontFamily
                            font.pixelSize: 12 * DesignScale.sp
                            font.italic: true
                            color: "#9E9E9E"
                        }
                    }
                }
            }

            // ---- package ------------------------------------------------------------------
            BookingSection {
                Layout.fillWidth: true
                title: bookingForm.texts.packageType
                iconName: "workspace_premium"
                Repeater {
                    model: bookingForm.packageOptions
                    delegate: PackageOptionRow {
                        required property var modelData
                        objectName: "packageOption_" + modelData.type
                        Layout.fillWidth: true
                        choice: modelData
                        onClicked: bookingForm.selectPackage(modelData.type)
                    }
                }
            }

            // ---- contact ------------------------------------------------------------------
            BookingSection {
                id: contactSection
                Layout.fillWidth: true
                title: bookingForm.texts.contact
                iconName: "person"
                AuthTextField {
                    id: nameField
                    objectName: "nameField"
                    Layout.fillWidth: true
                    label: bookingForm.texts.nameLabel
                    iconName: "person_outline"
                    text: bookingForm.name
                    errorText: bookingForm.nameError
                    input.onTextEdited: bookingForm.name = input.text
                    input.onAccepted: emailField.input.forceActiveFocus()
                }
                AuthTextField {
                    id: emailField
                    objectName: "emailField"
                    Layout.fillWidth: true
                    label: bookingForm.texts.emailLabel
                    iconName: "email"
                    inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    text: bookingForm.email
                    errorText: bookingForm.emailError
                    input.onTextEdited: bookingForm.email = input.text
                    input.onAccepted: phoneField.input.forceActiveFocus()
                }
                AuthTextField {
                    id: phoneField
                    objectName: "phoneField"
                    Layout.fillWidth: true
                    label: bookingForm.texts.phoneLabel
                    iconName: "phone"
                    inputHints: Qt.ImhDialableCharactersOnly
                    text: bookingForm.phone
                    errorText: bookingForm.phoneError
                    input.onTextEdited: bookingForm.phone = input.text
                    input.onAccepted: requestsField.forceActiveFocus()
                }
                TextArea {
                    id: requestsField
                    objectName: "specialRequestsField"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 3 * font.pixelSize * 1.5 + topPadding + bottomPadding
                    placeholderText: bookingForm.texts.requestsLabel
                    wrapMode: TextArea.Wrap
                    text: bookingForm.specialRequests
                    onTextChanged: if (text !== bookingForm.specialRequests) bookingForm.specialRequests = text
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 16
                    bottomPadding: 16
                    // The same box as the contact fields above it.
                    background: Rectangle {
                        radius: Theme.inputRadius
                        color: Theme.inputFill
                        border.width: requestsField.activeFocus ? Theme.inputFocusedBorderWidth : Theme.inputBorderWidth
                        border.color: requestsField.activeFocus ? Theme.inputFocusedBorder : Theme.inputBorder
                    }
                    KeyNavigation.priority: KeyNavigation.BeforeItem
                    KeyNavigation.tab: confirmButton
                }
            }

            // ---- prices -------------------------------------------------------------------
            Frame {
                objectName: "priceSummary"
                Layout.fillWidth: true
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 8
                    Repeater {
                        model: bookingForm.priceRows
                        delegate: ColumnLayout {
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            spacing: 8
                            Rectangle {
                                visible: modelData.total
                                Layout.fillWidth: true
                                implicitHeight: 1
                                color: Theme.dividerColor
                            }
                            RowLayout {
                                objectName: "priceRow" + index
                                readonly property string label: modelData.label
                                readonly property string value: modelData.value
                                Layout.fillWidth: true
                                Text {
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignLeft
                                    text: modelData.label
                                    wrapMode: Text.Wrap
                                    font.family: Theme.fontFamily
                                    font.pixelSize: (modelData.total ? 16 : 14) * DesignScale.sp
                                    font.weight: modelData.total ? Font.Bold : Font.Normal
                                    color: modelData.total ? "#1A1A1A" : "#616161"
                                }
                                Text {
                                    text: modelData.value
                                    font.family: Theme.fontFamily
                                    font.pixelSize: (modelData.total ? 22 : 14) * DesignScale.sp
                                    font.weight: modelData.total || modelData.tone !== "plain" ? Font.Bold : Font.DemiBold
                                    font.strikeout: modelData.struck
                                    color: modelData.tone === "brand" ? Theme.primary
                                         : modelData.tone === "savings" ? "#2E7D32"
                                         : modelData.struck ? "#9E9E9E" : "#1A1A1A"
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    footer: ToolBar {
        Material.background: "white"
        Material.elevation: 6
        leftPadding: 16 * DesignScale.sw
        rightPadding: 16 * DesignScale.sw
        topPadding: 10
        bottomPadding: 10
        Button {
            id: confirmButton
            objectName: "confirmButton"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            highlighted: true
            Material.accent: Theme.primary
            text: bookingForm.confirmText
            onClicked: page.confirmBooking()
            contentItem: RowLayout {
                spacing: 8
                Item { Layout.fillWidth: true }
                Icon { name: "check_circle"; size: 20; color: "white" }
                Text {
                    text: confirmButton.text
                    font: confirmButton.font
                    color: "white"
                    elide: Text.ElideRight
                }
                Item { Layout.fillWidth: true }
            }
        }
    }

    BookingDatePickerDialog {
        id: datePicker
        parent: Overlay.overlay
        onDateAccepted: (iso) => bookingForm.chooseDate(iso)
    }

    BookingProgressDialog {
        id: progressDialog
        parent: Overlay.overlay
        text: bookingForm.texts.progress
    }

    Component {
        id: successComponent
        BookingSuccessDialog {
            form: bookingForm
            onClosed: destroy()
            onViewBookings: {
                close()
                page.goBack()
            }
        }
    }
}
