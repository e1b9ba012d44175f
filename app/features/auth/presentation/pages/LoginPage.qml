import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillfen

// The sign-in screen.
Page {
    id: page
    objectName: "loginPage"

    readonly property bool busy: AuthSession.busy
    property bool leaving: false
    property var verificationDialog: null

    background: Rectangle { color: Theme.scaffoldBackground }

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

    Flickable {
        anchors.fill: parent
        contentHeight: form.implicitHeight + 48
        clip: true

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
                color: "#1A1A1A"
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("auth.welcome")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: Theme.bodyMedium.font
                color: Theme.bodyMedium.color
            }
            AuthTextField {
                id: emailField
                objectName: "emailField"
                Layout.fillWidth: true
                enabled: !page.busy
                label: qsTr("auth.email")
                iconName: "email"
                inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                validator: AuthValidation.email
                input.onAccepted: passwordField.input.forceActiveFocus()
            }
            AuthTextField {
                id: passwordField
                objectName: "passwordField"
                Layout.fillWidth: true
                enabled: !page.busy
                label: qsTr("auth.password")
                iconName: "lock"
                secret: true
                validator: AuthValidation.password
                input.onAccepted: page.handleLogin()
            }
            Button {
                objectName: "forgotPasswordButton"
                Layout.alignment: Qt.AlignRight
                flat: true
                enabled: !page.busy
                text: qsTr("auth.forgot_password")
                font.family: Theme.fontFamily
                Material.foreground: Theme.primary
            }
            Button {
                objectName: "signInButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                enabled: !page.busy
                highlighted: true
                Material.accent: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
                text: page.busy ? "" : qsTr("auth.sign_in")
                onClicked: page.handleLogin()
                BusyIndicator {
                    objectName: "signInProgress"
                    anchors.centerIn: parent
                    visible: page.busy
                    running: visible
                    width: 28; height: 28
                    Material.accent: "white"
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Rectangle { Layout.fillWidth: true; height: 1; color: Theme.dividerColor }
                Text { text: "or"; font: Theme.bodyMedium.font; color: Theme.bodyMedium.color }
                Rectangle { Layout.fillWidth: true; height: 1; color: Theme.dividerColor }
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
                    font.family: Theme.fontFamily
                    font.weight: Font.DemiBold
                    Material.foreground: Theme.primary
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
        Dialog {
            id: dialog
            objectName: "emailVerificationDialog"
            property string email
            property string message
            property bool sending: resend.sending
            property bool sent: false

            modal: true
            closePolicy: Popup.NoAutoClose
            anchors.centerIn: Overlay.overlay
            width: Math.min(400, page.width - 48)
            padding: 24
            header: null
            onClosed: destroy()
            background: Rectangle { color: Theme.dialogBackground; radius: Theme.dialogRadius }

            ResendVerificationAction {
                id: resend
                onFinished: (ok) => {
                    dialog.sent = ok
                    if (!ok && dialog.visible)
                        SnackBar.show("Failed to resend. Please try again.")
                }
            }

            contentItem: ColumnLayout {
                LayoutMirroring.enabled: Localization.rtl
                LayoutMirroring.childrenInherit: true
                spacing: 12
                Icon { Layout.alignment: Qt.AlignHCenter; name: "mark_email_unread"; size: 48; color: "#FF9500" }
                Text {
                    Layout.fillWidth: true
                    text: "Email Not Verified"
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.fontFamily; font.pixelSize: 20; font.weight: Font.Bold
                    color: "#1A1A1A"
                }
                Text {
                    objectName: "verificationMessage"
                    Layout.fillWidth: true
                    text: dialog.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.fontFamily; font.pixelSize: 14
                    color: "#666666"
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: emailRow.implicitHeight + 24
                    radius: 10
                    color: Qt.rgba(0.976, 0.451, 0.086, 0.1)
                    RowLayout {
                        id: emailRow
                        anchors.fill: parent
                        anchors.margins: 12
                        Icon { name: "email"; size: 20; color: Theme.primary }
                        Text {
                            objectName: "verificationEmail"
                            Layout.fillWidth: true
                            text: dialog.email
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold
                            color: Theme.primary
                        }
                    }
                }
                Rectangle {
                    objectName: "verificationSentBox"
                    visible: dialog.sent
                    Layout.fillWidth: true
                    implicitHeight: sentRow.implicitHeight + 24
                    radius: 10
                    color: Qt.rgba(0.204, 0.78, 0.349, 0.1)
                    RowLayout {
                        id: sentRow
                        anchors.fill: parent
                        anchors.margins: 12
                        Icon { name: "check_circle"; size: 20; color: "#34C759" }
                        Text {
                            Layout.fillWidth: true
                            text: "Verification email sent! Check your inbox."
                            wrapMode: Text.Wrap
                            font.family: Theme.fontFamily; font.pixelSize: 13
                            color: "#34C759"
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "verificationOkButton"
                        flat: true
                        text: "OK"
                        font.family: Theme.fontFamily
                        Material.foreground: Theme.primary
                        onClicked: dialog.close()
                    }
                    Button {
                        objectName: "resendButton"
                        highlighted: true
                        Material.accent: Theme.primary
                        enabled: !dialog.sending
                        font.family: Theme.fontFamily
                        icon.width: 18
                        text: dialog.sending ? "Sending..." : "Resend Email"
                        onClicked: {
                            dialog.sent = false
                            resend.send(dialog.email)
                        }
                    }
                }
            }
        }
    }
}
