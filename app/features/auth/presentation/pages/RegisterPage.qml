import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillfen

// The sign-up screen, opened over the sign-in page.
Page {
    id: page
    objectName: "registerPage"

    readonly property bool busy: AuthSession.busy
    property bool termsAccepted: false
    property string selectedGender: ""
    property bool leaving: false
    property var openDialog: null
    readonly property bool onScreen: StackView.view !== null && !leaving
    readonly property var fields: [nameField, emailField, phoneField, countryField, cityField, passwordField, confirmField]

    background: Rectangle { color: Theme.scaffoldBackground }

    header: ToolBar {
        Material.background: Theme.appBarBackground
        Material.foreground: Theme.appBarForeground
        Material.elevation: 0
        ToolButton {
            objectName: "backButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            onClicked: page.goBack()
            contentItem: Icon { name: Localization.rtl ? "arrow_forward" : "arrow_back"; color: Theme.appBarForeground }
        }
        Text {
            anchors.centerIn: parent
            text: qsTr("auth.sign_up")
            font: Theme.appBarTitle.font
            color: Theme.appBarTitle.color
        }
    }

    function goBack() {
        if (!onScreen || page.StackView.status !== StackView.Active)
            return
        leaving = true
        Navigator.pop()
    }

    function handleRegister() {
        if (busy || !onScreen)
            return
        if (!termsAccepted) {
            AppErrorDialog.show(page, "Terms Required", "Please accept the Terms & Conditions to continue.",
                                ErrorSeverity.Warning)
            return
        }
        let valid = true
        for (const field of fields)
            valid = field.validate() && valid
        if (!valid)
            return
        AuthSession.registerCustomer(nameField.text.trim(), emailField.text.trim(), passwordField.text,
                                     confirmField.text, phoneField.text.trim(), countryField.text.trim(),
                                     cityField.text.trim(), addressField.text.trim(), selectedGender)
    }

    function showDialog(component) {
        openDialog = component.createObject(page, { email: emailField.text })
        openDialog.open()
    }

    function resendFromExistsDialog() {
        resend.send(emailField.text)
    }

    function react() {
        if (!onScreen)
            return
        switch (AuthReactions.registrationReaction()) {
        case AuthReactions.ShowRegistered:
            showDialog(registeredComponent)
            break
        case AuthReactions.OpenMainPage:
            leaving = true
            Navigator.clearAndPush(Navigator.page("MainPage"), {})
            break
        case AuthReactions.ShowNetworkError:
            AppErrorDialog.showNetwork(page, AuthSession.errorMessage)
            break
        case AuthReactions.ShowEmailExists:
            showDialog(existsComponent)
            break
        case AuthReactions.ShowValidationError:
            AppErrorDialog.showValidation(page, AuthSession.errorMessage, AuthSession.fieldErrors)
            break
        case AuthReactions.ShowFailure:
            AppErrorDialog.show(page, "Registration Failed", AuthSession.errorMessage, ErrorSeverity.Error)
            break
        }
    }

    Connections {
        target: AuthSession
        function onStateChanged() { page.react() }
    }

    ResendVerificationAction {
        id: resend
        onFinished: (ok) => {
            if (!page.onScreen)
                return
            if (ok)
                SnackBar.show("Verification email resent! Please check your inbox.", "#34C759")
            else
                SnackBar.show("Failed to resend. Please try again.")
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: form.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: form
            x: 24 * DesignScale.sw
            y: 16
            width: parent.width - 48 * DesignScale.sw
            spacing: 14
            enabled: !page.busy

            AppLogo {
                Layout.alignment: Qt.AlignHCenter
                style: AppLogoStyle.IconOnly
                size: 60
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("auth.create_account")
                horizontalAlignment: Text.AlignHCenter
                font: Theme.headlineMedium.font
                color: Theme.headlineMedium.color
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("auth.signup_subtitle")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: Theme.bodyMedium.font
                color: Theme.bodyMedium.color
            }
            AuthTextField {
                id: nameField; objectName: "nameField"; Layout.fillWidth: true
                label: qsTr("auth.full_name"); iconName: "person"; validator: AuthValidation.fullName
            }
            AuthTextField {
                id: emailField; objectName: "emailField"; Layout.fillWidth: true
                label: qsTr("auth.email"); iconName: "email"; validator: AuthValidation.registerEmail
                inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            }
            AuthTextField {
                id: phoneField; objectName: "phoneField"; Layout.fillWidth: true
                label: qsTr("auth.phone"); iconName: "phone"; validator: AuthValidation.phone
                inputHints: Qt.ImhDialableCharactersOnly
            }
            AuthTextField {
                id: countryField; objectName: "countryField"; Layout.fillWidth: true
                label: qsTr("auth.country"); iconName: "flag"; validator: AuthValidation.country
            }
            AuthTextField {
                id: cityField; objectName: "cityField"; Layout.fillWidth: true
                label: qsTr("auth.city"); iconName: "location_city"; validator: AuthValidation.city
            }
            AuthTextField {
                id: addressField; objectName: "addressField"; Layout.fillWidth: true
                label: qsTr("auth.address"); iconName: "home"
            }
            ComboBox {
                id: genderBox
                objectName: "genderBox"
                Layout.fillWidth: true
                font.family: Theme.fontFamily
                textRole: "label"
                valueRole: "value"
                currentIndex: -1
                displayText: currentIndex < 0 ? qsTr("auth.gender") : currentText
                // Looks like the text fields around it: filled, outlined, a person icon at the start.
                Material.elevation: 0
                leftPadding: mirrored ? 0 : 48
                rightPadding: mirrored ? 48 : 0
                implicitHeight: 56
                background: Rectangle {
                    implicitHeight: 56
                    radius: Theme.inputRadius
                    color: Theme.inputFill
                    border.width: genderBox.activeFocus ? Theme.inputFocusedBorderWidth : Theme.inputBorderWidth
                    border.color: genderBox.activeFocus ? Theme.inputFocusedBorder : Theme.inputBorder
                    Icon {
                        anchors.left: parent.left
                        anchors.leftMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        name: "person"
                        size: 20
                        color: "#666666"
                    }
                }
                contentItem: Text {
                    text: genderBox.displayText
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    color: genderBox.currentIndex < 0 ? Theme.inputHint.color : Theme.onSurface
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                }
                model: [
                    { value: "male", label: qsTr("auth.male") },
                    { value: "female", label: qsTr("auth.female") }
                ]
                onActivated: page.selectedGender = currentValue
            }
            AuthTextField {
                id: passwordField; objectName: "passwordField"; Layout.fillWidth: true
                label: qsTr("auth.password"); iconName: "lock"; secret: true
                validator: AuthValidation.registerPassword
            }
            AuthTextField {
                id: confirmField; objectName: "confirmField"; Layout.fillWidth: true
                label: qsTr("auth.confirm_password"); iconName: "lock"; secret: true
                validator: (text) => AuthValidation.confirmPassword(text, passwordField.text)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                CheckBox {
                    objectName: "termsCheckBox"
                    checked: page.termsAccepted
                    Material.accent: Theme.primary
                    onToggled: page.termsAccepted = checked
                }
                Text {
                    objectName: "termsText"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    text: qsTr("auth.i_agree") + " <b><font color=\"" + Theme.primary + "\">" + qsTr("auth.terms_conditions") + "</font></b>"
                    font: Theme.bodyMedium.font
                    color: Theme.bodyMedium.color
                    MouseArea {
                        anchors.fill: parent
                        enabled: !page.busy
                        onClicked: page.termsAccepted = !page.termsAccepted
                    }
                }
            }
            Button {
                objectName: "signUpButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                highlighted: true
                Material.accent: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
                text: page.busy ? "" : qsTr("auth.sign_up")
                onClicked: page.handleRegister()
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: page.busy
                    running: visible
                    width: 28; height: 28
                    Material.accent: "white"
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 0
                Text { text: qsTr("auth.already_have_account"); font: Theme.bodyMedium.font; color: Theme.bodyMedium.color }
                Button {
                    objectName: "signInLink"
                    flat: true
                    text: qsTr("auth.sign_in")
                    font.family: Theme.fontFamily
                    font.weight: Font.DemiBold
                    Material.foreground: Theme.primary
                    onClicked: page.goBack()
                }
            }
        }
    }

    Component {
        id: registeredComponent
        Dialog {
            id: dialog
            objectName: "verifyEmailDialog"
            property string email
            modal: true
            closePolicy: Popup.NoAutoClose
            anchors.centerIn: Overlay.overlay
            width: Math.min(400, page.width - 32)
            padding: 20
            onClosed: destroy()
            background: Rectangle { color: Theme.dialogBackground; radius: Theme.dialogRadius }
            header: RowLayout {
                LayoutMirroring.enabled: Localization.rtl
                LayoutMirroring.childrenInherit: true
                spacing: 8
                Item { width: 12 }
                Icon { name: "mark_email_read"; color: "#34C759"; Layout.topMargin: 20 }
                Text {
                    Layout.topMargin: 20
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: "Verify Your Email"
                    font.family: Theme.fontFamily; font.pixelSize: 20; font.weight: Font.Bold
                    color: "#1A1A1A"
                }
                Item { width: 12 }
            }
            contentItem: ColumnLayout {
                LayoutMirroring.enabled: Localization.rtl
                LayoutMirroring.childrenInherit: true
                spacing: 10
                Text {
                    text: "Registration successful!"
                    font.family: Theme.fontFamily; font.pixelSize: 15; font.weight: Font.DemiBold
                    color: "#34C759"
                }
                Text { text: "A verification email has been sent to:"; font: Theme.bodyMedium.font; color: Theme.bodyMedium.color }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 44
                    radius: 8
                    color: "#F5F5F5"
                    Text {
                        objectName: "registeredEmail"
                        anchors.fill: parent; anchors.margins: 12
                        verticalAlignment: Text.AlignVCenter
                        text: dialog.email
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold
                        color: "#1A1A1A"
                    }
                }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: "Please check your email and click the verification link to activate your account."
                    font: Theme.bodyMedium.font; color: Theme.bodyMedium.color
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: infoRow.implicitHeight + 24
                    radius: 8
                    color: "#E3F2FD"
                    border.color: "#2196F3"
                    RowLayout {
                        id: infoRow
                        anchors.fill: parent; anchors.margins: 12
                        Icon { name: "info"; size: 20; color: "#2196F3" }
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: "After verification, please login to continue."
                            font.family: Theme.fontFamily; font.pixelSize: 13
                            color: "#1565C0"
                        }
                    }
                }
            }
            footer: DialogButtonBox {
                LayoutMirroring.enabled: Localization.rtl
                LayoutMirroring.childrenInherit: true
                leftPadding: 20
                rightPadding: 20
                background: null
                Button {
                    objectName: "goToLoginButton"
                    highlighted: true
                    Material.accent: Theme.primary
                    font.family: Theme.fontFamily
                    text: "Go to Login"
                    onClicked: { dialog.close(); page.goBack() }
                }
            }
        }
    }

    Component {
        id: existsComponent
        Dialog {
            id: dialog
            objectName: "emailExistsDialog"
            property string email
            modal: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            anchors.centerIn: Overlay.overlay
            width: Math.min(400, page.width - 32)
            padding: 20
            onClosed: destroy()
            background: Rectangle { color: Theme.dialogBackground; radius: Theme.dialogRadius }
            header: RowLayout {
                LayoutMirroring.enabled: Localization.rtl
                LayoutMirroring.childrenInherit: true
                spacing: 8
                Item { width: 12 }
                Icon { name: "info"; color: "#FF9800"; Layout.topMargin: 20 }
                Text {
                    Layout.topMargin: 20
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    text: "Email Already Registered"
                    font.family: Theme.fontFamily; font.pixelSize: 20; font.weight: Font.Bold
                    color: "#1A1A1A"
                }
                Item { width: 12 }
            }
            contentItem: ColumnLayout {
                LayoutMirroring.enabled: Localization.rtl
                LayoutMirroring.childrenInherit: true
                spacing: 10
                Text { text: "This email is already registered."; font: Theme.bodyMedium.font; color: Theme.bodyMedium.color }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 44
                    radius: 8
                    color: "#F5F5F5"
                    Text {
                        objectName: "existingEmail"
                        anchors.fill: parent; anchors.margins: 12
                        verticalAlignment: Text.AlignVCenter
                        text: dialog.email
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold
                        color: "#1A1A1A"
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: helpColumn.implicitHeight + 24
                    radius: 8
                    color: "#E3F2FD"
                    border.color: "#2196F3"
                    ColumnLayout {
                        id: helpColumn
                        anchors.fill: parent; anchors.margins: 12
                        RowLayout {
                            Icon { name: "help_outline"; size: 20; color: "#2196F3" }
                            Text {
                                text: "What would you like to do?"
                                font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold
                                color: "#1565C0"
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: "\u2022 If you verified your email, click \"Go to Login\"\n"
                                  + "\u2022 If you didn't receive the verification email, click \"Resend Verification\""
                            font.family: Theme.fontFamily; font.pixelSize: 12
                            color: "#1565C0"
                        }
                    }
                }
            }
            footer: DialogButtonBox {
                LayoutMirroring.enabled: Localization.rtl
                LayoutMirroring.childrenInherit: true
                leftPadding: 20
                rightPadding: 20
                background: null
                alignment: Qt.AlignRight
                Button {
                    objectName: "existsCancelButton"
                    flat: true
                    text: qsTr("common.cancel")
                    font.family: Theme.fontFamily
                    onClicked: dialog.close()
                }
                Button {
                    objectName: "resendVerificationButton"
                    flat: true
                    text: "Resend Verification"
                    font.family: Theme.fontFamily
                    Material.foreground: Theme.primary
                    onClicked: { dialog.close(); page.resendFromExistsDialog() }
                }
                Button {
                    objectName: "existsGoToLoginButton"
                    highlighted: true
                    Material.accent: Theme.primary
                    font.family: Theme.fontFamily
                    text: "Go to Login"
                    onClicked: { dialog.close(); page.goBack() }
                }
            }
        }
    }
}
