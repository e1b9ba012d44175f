import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The account tab: who is signed in, the figures, the menu of account pages and "Logout". Its
// session listener turns the end of the session into the sign-in page, whatever is open above.
Page {
    id: page
    objectName: "profilePage"

    // The design's sizes follow the window up to the default window's width; a wider window
    // keeps them, so that the page stays even with the rest of the app.
    readonly property real textScale: Math.min(DesignScale.sp, 1.15)
    readonly property real widthScale: Math.min(DesignScale.sw, 1.15)
    readonly property real heightScale: Math.min(DesignScale.sh, 1.15)

    readonly property var card: ProfileRules.card(AuthSession.status, AuthSession.customerName,
                                                  AuthSession.customerEmail, AuthSession.customerEmailVerified)
    // The main page keeps this tab alive beside the others; only the shown tab takes keys.
    readonly property bool shown: visible

    background: Rectangle { color: "#FAFAFA" }

    function openPage(name) {
        Navigator.push(Navigator.page(name), {})
    }

    // Every state the session reports from now on; signing out leaves the sign-in page alone. When
    // the server ended the session, its words stay in sight over the sign-in page.
    Connections {
        target: AuthSession
        function onStateChanged() {
            if (!ProfileRules.leadsToSignIn(AuthSession.status))
                return
            const reason = AuthSession.errorMessage
            Navigator.clearAndPush(Navigator.page("LoginPage"), {})
            if (reason !== "")
                SnackBar.show(reason)
        }
    }

    Keys.onPressed: (event) => scroller.handleKey(event)

    ScrollingColumn {
        id: scroller
        anchors.fill: parent
        padding: 0
        spacing: 0

        // 1. Header
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 40 * page.heightScale
            color: "white"
            ColumnLayout {
                id: header
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                spacing: 4
                Text {
                    objectName: "profileTitle"
                    Layout.fillWidth: true
                    text: "My Profile"
                    horizontalAlignment: Text.AlignLeft
                    font.family: Theme.fontFamily
                    font.pixelSize: 28 * page.textScale
                    font.weight: Font.Bold
                    color: "#1A1A1A"
                }
                Text {
                    Layout.fillWidth: true
                    text: "Manage Your Account"
                    horizontalAlignment: Text.AlignLeft
                    font.family: Theme.fontFamily
                    font.pixelSize: 14 * page.textScale
                    color: "#757575"
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 4

            // 2. Profile card
            CardPanel {
                ItemDelegate {
                    id: profileCard
                    objectName: "profileCard"
                    focusPolicy: Qt.StrongFocus
                    Layout.fillWidth: true
                    padding: 16
                    Accessible.name: page.card.name
                    onClicked: page.openPage("EditProfilePage")
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    FocusRing { target: profileCard; gap: -2; shapeRadius: 12 }
                    contentItem: RowLayout {
                        spacing: 16
                        Rectangle {
                            Layout.preferredWidth: 70 * page.widthScale
                            Layout.preferredHeight: 70 * page.widthScale
                            radius: width / 2
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: Theme.primary }
                                GradientStop { position: 1; color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.7) }
                            }
                            Text {
                                objectName: "profileAvatar"
                                anchors.centerIn: parent
                                text: page.card.avatar
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                font.pixelSize: 28 * page.textScale
                                font.weight: Font.Bold
                                color: "white"
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                objectName: "profileName"
                                Layout.fillWidth: true
                                text: page.card.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                                font.family: Theme.fontFamily
                                font.pixelSize: 20 * page.textScale
                                font.weight: Font.Bold
                                color: "#1A1A1A"
                            }
                            Text {
                                objectName: "profileEmail"
                                Layout.fillWidth: true
                                text: page.card.subtitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                horizontalAlignment: Text.AlignLeft
                                font.family: Theme.fontFamily
                                font.pixelSize: 14 * page.textScale
                                color: "#757575"
                            }
                            RowLayout {
                                objectName: "verifiedBadge"
                                visible: page.card.verified
                                spacing: 4
                                Icon { name: "verified"; size: 16; color: "#4CAF50" }
                                Text {
                                    text: "Verified"
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 12 * page.textScale
                                    font.weight: Font.DemiBold
                                    color: "#4CAF50"
                                }
                            }
                        }
                        Icon {
                            name: profileCard.mirrored ? "chevron_left" : "chevron_right"
                            color: "#9E9E9E"
                        }
                    }
                }
            }

            // 3. Figures
            Rectangle {
                objectName: "profileFigures"
                Layout.fillWidth: true
                Layout.margins: Theme.cardMargin
                implicitHeight: figures.implicitHeight + 40
                radius: 16
                border.width: 1
                border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.25)
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.10) }
                    GradientStop { position: 1; color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.04) }
                }
                RowLayout {
                    id: figures
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 0
                    Figure { objectName: "figureBookings"; iconName: "backpack"; value: ProfileFigures.totalBookings; label: "Total\nBookings" }
                    FigureSeparator {}
                    Figure { objectName: "figureCompleted"; iconName: "check_circle"; value: ProfileFigures.completedTours; label: "Completed\nTours" }
                    FigureSeparator {}
                    Figure { objectName: "figureReviews"; iconName: "star"; value: ProfileFigures.reviewsGiven; label: "Reviews\nGiven" }
                }
            }

            // 4. Menu
            CardPanel {
                objectName: "profileMenu"
                IconRow {
                    objectName: "menuEditProfile"
                    iconName: "person_outline"
                    title: "Edit Profile"
                    onClicked: page.openPage("EditProfilePage")
                }
                RowDivider {}
                IconRow {
                    objectName: "menuSettings"
                    iconName: "settings"
                    title: "Settings"
                    onClicked: page.openPage("SettingsPage")
                }
                RowDivider {}
                IconRow {
                    objectName: "menuLanguage"
                    iconName: "language"
                    title: "Language"
                    subtitle: ProfileRules.languageName(Localization.language)
                    onClicked: languageDialog.open()
                }
                RowDivider {}
                IconRow {
                    objectName: "menuNotifications"
                    iconName: "notifications_none"
                    title: "Notifications"
                    onClicked: SnackBar.show("Notifications feature coming soon")
                }
                RowDivider {}
                IconRow {
                    objectName: "menuHelp"
                    iconName: "help_outline"
                    title: "Help & Support"
                    onClicked: page.openPage("HelpSupportPage")
                }
                RowDivider {}
                IconRow {
                    objectName: "menuPrivacy"
                    iconName: "privacy_tip"
                    title: "Privacy Policy"
                    onClicked: privacyDialog.open()
                }
                RowDivider {}
                IconRow {
                    objectName: "menuAbout"
                    iconName: "info_outline"
                    title: "About"
                    onClicked: page.openPage("AboutPage")
                }
            }

            // 5. Logout
            // A light red band under a text button in red.
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 56 * page.heightScale
                Layout.leftMargin: Theme.cardMargin
                Layout.rightMargin: Theme.cardMargin
                Layout.bottomMargin: 16
                radius: 12
                color: "#FFEBEE"
                Button {
                    objectName: "logoutButton"
                    anchors.fill: parent
                    // A sign-out under way is not asked for again.
                    enabled: !AuthSession.busy
                    flat: true
                    radius: 12
                    accentColor: "#E53935"
                    icon.name: "logout"
                    text: "Logout"
                    font.pixelSize: 16
                    onClicked: logoutDialog.open()
                }
            }
        }
    }

    component Figure: ColumnLayout {
        property string iconName
        property string value
        property string label
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 6
        Icon { Layout.alignment: Qt.AlignHCenter; name: parent.iconName; size: 28; color: Theme.primary }
        Text {
            objectName: parent.objectName + "Value"
            Layout.alignment: Qt.AlignHCenter
            text: parent.value
            font.family: Theme.fontFamily
            font.pixelSize: 24 * page.textScale
            font.weight: Font.Bold
            color: "#1A1A1A"
        }
        Text {
            Layout.fillWidth: true
            text: parent.label
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.fontFamily
            font.pixelSize: 12 * page.textScale
            color: "#757575"
        }
    }

    component FigureSeparator: Rectangle {
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.3)
    }

    LanguageDialog { id: languageDialog }
    PrivacyPolicyDialog { id: privacyDialog }
    LogoutDialog {
        id: logoutDialog
        onConfirmed: AuthSession.logout()
    }
}
