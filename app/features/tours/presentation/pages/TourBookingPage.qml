import QtQuick
import QtQuick.Controls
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
    readonly property alias successDialog: successDialog
    readonly property alias datePicker: datePicker
    readonly property alias progressDialog: progressDialog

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
        // Not while a booking's wait shows (also while it fades out, before its outcome opens),
        // nor while "Booking Confirmed!" is open.
        if (!onTop || progressDialog.visible || successDialog.opened)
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

    // What to show once the progress dialog has closed: a dialog opened while it is still closing
    // would lose the keyboard focus to the form when its closing ends.
    property var afterProgress: null
    function whenProgressClosed(action) {
        if (!progressDialog.visible) {
            action()
            return
        }
        afterProgress = action
        progressDialog.close()
    }

    Connections {
        target: bookingForm
        function onBookingSucceeded() {
            page.whenProgressClosed(() => {
                if (page.leaving)
                    return
                successDialog.open()
            })
        }
        function onBookingFailed(message) {
            page.whenProgressClosed(() => {
                if (!page.leaving)
                    AppErrorDialog.show(page, bookingForm.texts.failedTitle, message, ErrorSeverity.Error)
            })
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

    // A page that leaves the stack goes at once: its form closes its BookingBloc.
    StackView.onRemoved: destroy()
    StackView.onActivated: forceActiveFocus()

    Keys.onEscapePressed: page.goBack()
    // From the page itself (nothing focused in it yet), Tab starts at the top bar's back arrow and
    // Shift+Tab at the bottom bar, in reading order; between controls the focus chain decides.
    Keys.onTabPressed: (event) => {
        event.accepted = page.Window.activeFocusItem === page
        if (event.accepted)
            backButton.forceActiveFocus(Qt.TabFocusReason)
    }
    Keys.onBacktabPressed: (event) => {
        event.accepted = page.Window.activeFocusItem === page
        if (event.accepted)
            confirmButton.forceActiveFocus(Qt.BacktabFocusReason)
    }
    // Keyboard scrolling of the form (the text fields keep the keys they use themselves).
    ScrollKeys {
        id: scrollKeys
        flickable: flick
        arrows: false
        homeEnd: ScrollKeys.WithControl
    }
    Keys.onPressed: (event) => event.accepted = scrollKeys.handle(event.key, event.modifiers)

    header: ToolBar {
        title: bookingForm.texts.title
        scrolled: !flick.atYBeginning
        ToolButton {
            id: backButton
            objectName: "backButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            icon.name: Localization.rtl ? "arrow_forward" : "arrow_back"
            onClicked: page.goBack()
        }
    }

    FormFlickable {
        id: flick
        objectName: "bookingScroll"
        anchors.fill: parent
        contentWidth: width
        // Room under the last section, so that it scrolls clear of the bottom bar.
        contentHeight: column.implicitHeight + column.y + 100 * DesignScale.sh

        ColumnLayout {
            id: column
            x: 16 * DesignScale.sw
            y: 16 * DesignScale.sh
            width: flick.width - 32 * DesignScale.sw
            spacing: 20 * DesignScale.sh

            // ---- the tour -----------------------------------------------------------------
            Frame {
                objectName: "tourSummary"
                Layout.fillWidth: true
                // The card's surface lines up with the fields (its margin is inside its bounds).
                Layout.leftMargin: -Theme.cardMargin
                Layout.rightMargin: -Theme.cardMargin
                Item {
                    anchors.fill: parent
                    implicitWidth: summaryRow.implicitWidth + 24
                    implicitHeight: summaryRow.implicitHeight + 24
                    RowLayout {
                        id: summaryRow
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 12
                        NetworkImage {
                            objectName: "bookingTourImage"
                            Layout.preferredWidth: 80 * DesignScale.sw
                            Layout.preferredHeight: 80 * DesignScale.sw
                            Layout.alignment: Qt.AlignTop
                            source: bookingForm.tourImage
                            placeholder: Component {
                                Rectangle {
                                    radius: 8
                                    color: "#EEEEEE"
                                    Icon { anchors.centerIn: parent; name: "terrain"; size: 32 * DesignScale.sp; color: "#9E9E9E" }
                                }
                            }
                            // The picture's corners are rounded like its fallback's.
                            CornerCuts {
                                objectName: "bookingTourImageCorners"
                                anchors.fill: parent
                                z: 1
                                radius: 8
                                color: Theme.surface
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            spacing: 6
                            Paragraph {
                                objectName: "bookingTourTitle"
                                Layout.fillWidth: true
                                text: bookingForm.tourTitle
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.family: Theme.fontFamily
                                font.pixelSize: 16 * DesignScale.sp
                                font.weight: Font.Bold
                                color: Theme.onSurface
                            }
                            RowLayout {
                                visible: bookingForm.durationText !== ""
                                spacing: 4
                                Icon { name: "access_time"; size: 16 * DesignScale.sp; color: Theme.bodyMedium.color }
                                Text {
                                    objectName: "bookingTourDuration"
                                    text: bookingForm.durationText
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 14 * DesignScale.sp
                                    color: Theme.bodyMedium.color
                                }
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
                    Keys.onReturnPressed: datePicker.open()
                    Keys.onEnterPressed: datePicker.open()
                    Accessible.name: bookingForm.dateText
                    background: Rectangle {
                        implicitHeight: 56
                        radius: Theme.inputRadius
                        color: Theme.inputFill
                        border.width: Theme.inputBorderWidth
                        border.color: Theme.inputBorder
                        FocusRing { target: dateField; shapeRadius: Theme.inputRadius }
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        Icon { name: "event"; size: 22 * DesignScale.sp; color: Theme.primary }
                        Text {
                            objectName: "dateText"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                            text: bookingForm.dateText
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                            font.pixelSize: 15 * DesignScale.sp
                            font.weight: bookingForm.hasDate ? Font.DemiBold : Font.Normal
                            color: bookingForm.hasDate ? Theme.onSurface : Theme.inputHint.color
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
                        font.pixelSize: 16 * DesignScale.sp
                        color: Theme.onSurface
                    }
                    ToolButton {
                        objectName: "participantsDecrease"
                        enabled: bookingForm.canDecrease
                        icon.name: "remove_circle_outline"
                        icon.width: 24 * DesignScale.sp
                        icon.height: 24 * DesignScale.sp
                        icon.color: enabled ? Theme.primary : Theme.disabledContent
                        Accessible.name: "-"
                        onClicked: bookingForm.decrease()
                    }
                    Text {
                        objectName: "participantsCount"
                        Layout.minimumWidth: 32
                        horizontalAlignment: Text.AlignHCenter
                        text: bookingForm.participants
                        font.family: Theme.fontFamily
                        font.pixelSize: 18 * DesignScale.sp
                        font.weight: Font.Bold
                        color: Theme.onSurface
                    }
                    ToolButton {
                        objectName: "participantsIncrease"
                        enabled: bookingForm.canIncrease
                        icon.name: "add_circle_outline"
                        icon.width: 24 * DesignScale.sp
                        icon.height: 24 * DesignScale.sp
                        icon.color: enabled ? Theme.primary : Theme.disabledContent
                        Accessible.name: "+"
                        onClicked: bookingForm.increase()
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
                    color: Theme.bodySmall.color
                }
                GroupPricingPanel {
                    objectName: "groupPricingPanel"
                    Layout.fillWidth: true
                    Layout.leftMargin: -Theme.cardMargin
                    Layout.rightMargin: -Theme.cardMargin
                    title: bookingForm.texts.groupPricing
                    footnote: bookingForm.texts.groupFootnote
                    rows: bookingForm.tierRows
                }
            }

            // ---- package ------------------------------------------------------------------
            BookingSection {
                Layout.fillWidth: true
                title: bookingForm.texts.packageType
                iconName: "workspace_premium"
                // One row per package for the page's life (a row keeps the keyboard focus when
                // it is chosen); what each shows follows the choice.
                Repeater {
                    model: bookingForm.packageTypes
                    delegate: PackageOptionRow {
                        required property string modelData
                        required property int index
                        objectName: "packageOption_" + modelData
                        Layout.fillWidth: true
                        choice: bookingForm.packageOptions[index]
                        onClicked: bookingForm.selectPackage(modelData)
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
                    placeholderText: bookingForm.texts.nameLabel
                    leadingIcon: "person_outline"
                    text: bookingForm.name
                    errorText: bookingForm.nameError
                    onTextEdited: bookingForm.name = text
                    onAccepted: emailField.forceActiveFocus()
                }
                AuthTextField {
                    id: emailField
                    objectName: "emailField"
                    Layout.fillWidth: true
                    placeholderText: bookingForm.texts.emailLabel
                    leadingIcon: "email"
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    text: bookingForm.email
                    errorText: bookingForm.emailError
                    onTextEdited: bookingForm.email = text
                    onAccepted: phoneField.forceActiveFocus()
                }
                AuthTextField {
                    id: phoneField
                    objectName: "phoneField"
                    Layout.fillWidth: true
                    placeholderText: bookingForm.texts.phoneLabel
                    leadingIcon: "phone"
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    text: bookingForm.phone
                    errorText: bookingForm.phoneError
                    onTextEdited: bookingForm.phone = text
                    onAccepted: requestsField.forceActiveFocus()
                }
                MultiLineField {
                    id: requestsField
                    objectName: "specialRequestsField"
                    Layout.fillWidth: true
                    iconName: "note_alt"
                    label: bookingForm.texts.requestsLabel
                    text: bookingForm.specialRequests
                    onTextChanged: if (text !== bookingForm.specialRequests) bookingForm.specialRequests = text
                }
            }

            // ---- prices -------------------------------------------------------------------
            PriceSummaryCard {
                objectName: "priceSummary"
                Layout.fillWidth: true
                Layout.leftMargin: -Theme.cardMargin
                Layout.rightMargin: -Theme.cardMargin
                rows: bookingForm.priceRows
            }
        }
    }

    // The bottom bar: one full-width button over a soft shadow.
    footer: Item {
        implicitHeight: confirmButton.implicitHeight + 24
        SoftShadow { anchors.fill: parent; blur: 10; offsetY: -2; color: Theme.shadow }
        Rectangle { anchors.fill: parent; color: Theme.surface }
        Button {
            id: confirmButton
            objectName: "confirmButton"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16 * DesignScale.sw
            anchors.rightMargin: 16 * DesignScale.sw
            icon.name: "check_circle"
            text: bookingForm.confirmText
            onClicked: page.confirmBooking()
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
        onClosed: {
            const action = page.afterProgress
            page.afterProgress = null
            if (action)
                action()
        }
    }

    // "View My Bookings" leaves the page once the dialog has gone: the focus that the dialog
    // gives back when it closes then lands on the details page's "Book Now", not on this page.
    BookingSuccessDialog {
        id: successDialog
        property bool leavePage: false
        parent: Overlay.overlay
        form: bookingForm
        onViewBookings: {
            leavePage = true
            close()
        }
        onClosed: {
            if (leavePage)
                page.goBack()
        }
    }
}
