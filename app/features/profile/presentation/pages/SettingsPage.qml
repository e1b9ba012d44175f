import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The customer's settings: four switches that start from their defaults at every opening and
// change nothing outside the page, two security entries and two data entries.
AccountPage {
    id: page
    objectName: "settingsPage"
    title: "Settings"

    SettingsFlags { id: flags }

    Keys.onPressed: (event) => list.handleKey(event)

    ScrollingColumn {
        id: list
        anchors.fill: parent
        padding: 8
        spacing: 12
        maxContentWidth: 720
        onContentYChanged: page.scrolled = contentY > 0

        SettingsSection {
            heading: "Notifications"
            SwitchRow {
                objectName: "pushNotifications"
                iconName: "notifications_active"
                title: "Push Notifications"
                subtitle: "Receive push notifications"
                checked: flags.pushNotifications
                onToggled: (value) => flags.pushNotifications = value
            }
            RowDivider {}
            SwitchRow {
                objectName: "emailNotifications"
                iconName: "email"
                title: "Email Notifications"
                subtitle: "Receive email updates"
                checked: flags.emailNotifications
                onToggled: (value) => flags.emailNotifications = value
            }
            RowDivider {}
            SwitchRow {
                objectName: "smsNotifications"
                iconName: "sms"
                title: "SMS Notifications"
                subtitle: "Receive SMS alerts"
                checked: flags.smsNotifications
                onToggled: (value) => flags.smsNotifications = value
            }
        }

        SettingsSection {
            heading: "Appearance"
            SwitchRow {
                objectName: "darkMode"
                iconName: "dark_mode"
                title: "Dark Mode"
                subtitle: "Enable dark theme"
                checked: flags.darkMode
                onToggled: (value) => flags.darkMode = value
            }
        }

        SettingsSection {
            heading: "Security"
            IconRow {
                objectName: "changePassword"
                iconName: "lock_outline"
                title: "Change Password"
                subtitle: "Update your password"
                onClicked: changePasswordDialog.open()
            }
            RowDivider {}
            IconRow {
                objectName: "twoFactor"
                iconName: "security"
                title: "Two-Factor Authentication"
                subtitle: "Add an extra layer of security"
            }
        }

        SettingsSection {
            heading: "Data & Privacy"
            IconRow {
                objectName: "downloadData"
                iconName: "download"
                title: "Download My Data"
                subtitle: "Request a copy of your data"
            }
            RowDivider {}
            IconRow {
                objectName: "deleteAccount"
                iconName: "delete_outline"
                title: "Delete Account"
                subtitle: "Permanently delete your account"
                destructive: true
                onClicked: deleteAccountDialog.open()
            }
        }
    }

    ChangePasswordDialog { id: changePasswordDialog }
    DeleteAccountDialog { id: deleteAccountDialog }
}
