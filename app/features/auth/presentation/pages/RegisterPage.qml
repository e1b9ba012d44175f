import QtQuick
import QtQuick.Controls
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

    header: ToolBar {
        title: qsTr("auth.sign_up")
        scrolled: !flick.atYBeginning
        ToolButton {
            objectName: "backButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            icon.name: Localization.rtl ? "arrow_forward" : "arrow_back"
            onClicked: page.goBack()
        }
    }

    function goBack() {
        if (!onScreen || page.StackView.status !== StackView.Active)
            return
        leaving = true
        Navigator.pop()
    }

    // Escape goes back, as on every screen opened over another.
    Keys.onEscapePressed: (event) => {
        event.accepted = true
        page.goBack()
    }
    Keys.onBackPressed: (event) => {
        event.accepted = true
        page.goBack()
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

    FormFlickable {
        id: flick
        objectName: "registerForm"
        anchors.fill: parent
        contentHeight: form.implicitHeight + 48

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
                wrapMode: Text.Wrap
                font: Theme.headlineMedium.font
                color: Theme.headlineMedium.color
            }
            Paragraph {
                Layout.fillWidth: true
                text: qsTr("auth.signup_subtitle")
                horizontalAlignment: Text.AlignHCenter
            }
            AuthTextField {
                id: nameField; objectName: "nameField"; Layout.fillWidth: true
                placeholderText: qsTr("auth.full_name"); leadingIcon: "person"; validator: AuthValidation.fullName
            }
            AuthTextField {
                id: emailField; objectName: "emailField"; Layout.fillWidth: true
                placeholderText: qsTr("auth.email"); leadingIcon: "email"; validator: AuthValidation.registerEmail
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            }
            AuthTextField {
                id: phoneField; objectName: "phoneField"; Layout.fillWidth: true
                placeholderText: qsTr("auth.phone"); leadingIcon: "phone"; validator: AuthValidation.phone
                inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            AuthTextField {
                id: countryField; objectName: "countryField"; Layout.fillWidth: true
                placeholderText: qsTr("auth.country"); leadingIcon: "flag"; validator: AuthValidation.country
            }
            AuthTextField {
                id: cityField; objectName: "cityField"; Layout.fillWidth: true
                placeholderText: qsTr("auth.city"); leadingIcon: "location_city"; validator: AuthValidation.city
            }
            AuthTextField {
                id: addressField; objectName: "addressField"; Layout.fillWidth: true
                placeholderText: qsTr("auth.address"); leadingIcon: "home"
            }
            ComboBox {
                id: genderBox
                objectName: "genderBox"
                Layout.fillWidth: true
                placeholderText: qsTr("auth.gender")
                leadingIcon: "person"
                textRole: "label"
                valueRole: "value"
                currentIndex: -1
                model: [
                    { value: "male", label: qsTr("auth.male") },
                    { value: "female", label: qsTr("auth.female") }
                ]
                onActivated: page.selectedGender = currentValue
            }
            AuthTextField {
                id: passwordField; objectName: "passwordField"; Layout.fillWidth: true
                placeholderText: qsTr("auth.password"); leadingIcon: "lock"; secret: true
                validator: AuthValidation.registerPassword
            }
            AuthTextField {
                id: confirmField; objectName: "confirmField"; Layout.fillWidth: true
                placeholderText: qsTr("auth.confirm_password"); leadingIcon: "lock"; secret: true
                validator: (text) => AuthValidation.confirmPassword(text, passwordField.text)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                CheckBox {
                    objectName: "termsCheckBox"
                    checked: page.termsAccepted
                    onToggled: page.termsAccepted = checked
                }
                Text {
                    objectName: "termsText"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    horizontalAlignment: Text.AlignLeft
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
                busy: page.busy
                text: page.busy ? "" : qsTr("auth.sign_up")
                onClicked: page.handleRegister()
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 0
                Text { text: qsTr("auth.already_have_account"); font: Theme.bodyMedium.font; color: Theme.bodyMedium.color }
                Button {
                    objectName: "signInLink"
                    flat: true
                    text: qsTr("auth.sign_in")
                    onClicked: page.goBack()
                }
            }
        }
    }

    Component {
        id: registeredComponent
        RegisteredDialog {
            onGoToLogin: page.goBack()
        }
    }

    Component {
        id: existsComponent
        EmailExistsDialog {
            onResendRequested: page.resendFromExistsDialog()
            onGoToLogin: page.goBack()
        }
    }
}
