import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The sign-in screen.
Page {
    id: page
    objectName: "loginPage"

    readonly property bool busy: AuthSession.busy
    property bool leaving: false
    property var verificationDialog: null

    function handleLogin() {
        if (busy || leaving)
            return
        const emailOk = emailField.validate()
        const passwordOk = passwordField.validate()
        if (!emailOk || !passwordOk)
            return
        AuthSession.login(emailField.text.trim(), passwordField.text)
    }

    // Whether this page is the one on top of the screen stack (or becoming it).
    readonly property bool onTop: StackView.view !== null
                                  && (StackView.status === StackView.Active || StackView.status === StackView.Activating)

    function openMainPage() {
        if (leaving || !onTop)
            return
        leaving = true
        Navigator.replace(Navigator.page("MainPage"), {})
    }

    function react() {
        if (leaving || !onTop)
            return
        switch (AuthReactions.loginReaction()) {
        case AuthReactions.OpenMainPage:
            openMainPage()
            break
        case AuthReactions.ShowEmailNotVerified:
            verificationDialog = verificationComponent.createObject(page, {
                email: AuthSession.unverifiedEmail, message: AuthSession.errorMessage })
            verificationDialog.open()
            break
        case AuthReactions.ShowNetworkError:
            AppErrorDialog.showNetwork(page, AuthSession.errorMessage)
            break
        case AuthReactions.ShowValidationError:
            AppErrorDialog.showValidation(page, AuthSession.errorMessage, AuthSession.fieldErrors)
            break
        case AuthReactions.ShowFailure:
            AppErrorDialog.show(page, "Login Failed", AuthSession.errorMessage, ErrorSeverity.Error)
            break
        }
    }

    Connections {
        target: AuthSession
        // While the registration page covers this page, that page reacts instead.
        function onStateChanged() { page.react() }
    }

    // The session check of a returning customer may have finished before this page listened.
    function openMainPageIfSignedIn() {
        if (AuthSession.status === AuthSession.Authenticated)
            openMainPage()
    }
    StackView.onActivating: openMainPageIfSignedIn()
    StackView.onActivated: openMainPageIfSignedIn()

    FormFlickable {
        anchors.fill: parent
        contentHeight: form.implicitHeight + 48

        ColumnLayout {
            id: form
            x: 24 * DesignScale.sw
            y: 24
            width: parent.width - 48 * DesignScale.sw
            spacing: 16

            Item { Layout.preferredHeight: 24 * DesignScale.sh }
            AppLogo {
                Layout.alignment: Qt.AlignHCenter
                style: AppLogoStyle.Vertical
            }
            Item { Layout.preferredHeight: 8 * DesignScale.sh }
            Text {
                objectName: "loginTitle"
                Layout.fillWidth: true
                text: qsTr("auth.sign_in")
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: 28 * DesignScale.sp
                font.weight: Font.Bold
                color: Theme.onSurface
            }
            Paragraph {
                Layout.fillWidth: true
                text: qsTr("auth.welcome")
                horizontalAlignment: Text.AlignHCenter
            }
            AuthTextField {
                id: emailField
                objectName: "emailField"
                Layout.fillWidth: true
                enabled: !page.busy
                placeholderText: qsTr("auth.email")
                leadingIcon: "email"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                validator: AuthValidation.email
                onAccepted: passwordField.forceActiveFocus()
            }
            AuthTextField {
                id: passwordField
                objectName: "passwordField"
                Layout.fillWidth: true
                enabled: !page.busy
                placeholderText: qsTr("auth.password")
                leadingIcon: "lock"
                secret: true
                validator: AuthValidation.password
                onAccepted: page.handleLogin()
            }
            Button {
                objectName: "forgotPasswordButton"
                Layout.alignment: Qt.AlignRight
                flat: true
                enabled: !page.busy
                text: qsTr("auth.forgot_password")
            }
            Button {
                objectName: "signInButton"
                Layout.fillWidth: true
                enabled: !page.busy
                busy: page.busy
                text: page.busy ? "" : qsTr("auth.sign_in")
                onClicked: page.handleLogin()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Divider { Layout.fillWidth: true }
                Text { text: "or"; font: Theme.bodyMedium.font; color: Theme.bodyMedium.color }
                Divider { Layout.fillWidth: true }
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 0
                Text {
                    text: qsTr("auth.dont_have_account")
                    font: Theme.bodyMedium.font
                    color: Theme.bodyMedium.color
                }
                Button {
                    objectName: "signUpButton"
                    flat: true
                    enabled: !page.busy
                    text: qsTr("auth.sign_up")
                    onClicked: {
                        if (page.StackView.status === StackView.Active)
                            Navigator.push(Navigator.page("RegisterPage"), {})
                    }
                }
            }
        }
    }

    Component {
        id: verificationComponent
        EmailVerificationDialog {}
    }
}
