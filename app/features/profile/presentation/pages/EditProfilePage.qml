import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The customer's data in six fields, filled once from the session when the page opens. Nothing can
// be saved yet: "Save" checks the name and says that changing the profile is not available, and the
// page keeps what was typed.
AccountPage {
    id: page
    objectName: "editProfilePage"

    // The design's sizes follow the window up to the default window's width; a wider window
    // keeps them, so that the page stays even with the rest of the app.
    readonly property real textScale: Math.min(DesignScale.sp, 1.15)
    readonly property real widthScale: Math.min(DesignScale.sw, 1.15)
    readonly property real heightScale: Math.min(DesignScale.sh, 1.15)
    title: "Edit Profile"

    function saveProfile() {
        nameField.errorText = AccountEditRules.nameError(nameField.text)
        if (nameField.errorText !== "") {
            nameField.forceActiveFocus()
            return
        }
        SnackBar.show(AccountEditRules.profileChangeUnavailable)
    }

    topBarAction: Component {
        Button {
            objectName: "saveButton"
            flat: true
            text: "Save"
            onClicked: page.saveProfile()
        }
    }

    Keys.onPressed: (event) => form.handleKey(event)

    // Filled once, from the session as it is when the page opens.
    Component.onCompleted: {
        const values = AccountEditRules.initialValues()
        nameField.text = values.name
        emailField.text = values.email
        phoneField.text = values.phone
        countryField.text = values.country
        cityField.text = values.city
        addressField.text = values.address
    }

    ScrollingColumn {
        id: form
        anchors.fill: parent
        padding: 20
        maxContentWidth: 560
        onContentYChanged: page.scrolled = contentY > 0

        // The avatar, with a camera badge that does nothing.
        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            implicitWidth: 120 * page.widthScale
            implicitHeight: implicitWidth
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.primary }
                    GradientStop { position: 1; color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.7) }
                }
                Text {
                    objectName: "editAvatar"
                    anchors.centerIn: parent
                    text: ProfileRules.editAvatarLetter(AuthSession.status, AuthSession.customerName)
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 48 * page.textScale
                    font.weight: Font.Bold
                    color: "white"
                }
            }
            Rectangle {
                objectName: "cameraBadge"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: 36 * page.widthScale
                height: width
                radius: width / 2
                color: Theme.primary
                border.width: 3
                border.color: "white"
                Icon { anchors.centerIn: parent; name: "camera_alt"; size: 18; color: "white" }
            }
        }

        ProfileField {
            id: nameField
            onAccepted: phoneField.forceActiveFocus()
            objectName: "nameField"
            label: "Full Name"
            iconName: "person_outline"
        }
        ProfileField {
            id: emailField
            objectName: "emailField"
            label: "Email"
            iconName: "email"
            enabled: false
        }
        ProfileField {
            id: phoneField
            onAccepted: countryField.forceActiveFocus()
            objectName: "phoneField"
            label: "Phone Number"
            iconName: "phone"
            inputMethodHints: Qt.ImhDialableCharactersOnly
        }
        ProfileField {
            id: countryField
            onAccepted: cityField.forceActiveFocus()
            objectName: "countryField"
            label: "Country"
            iconName: "public"
        }
        ProfileField {
            id: cityField
            onAccepted: addressField.forceActiveFocus()
            objectName: "cityField"
            label: "City"
            iconName: "location_city"
        }
        // Up to two lines.
        MultiLineField {
            id: addressField
            objectName: "addressField"
            Layout.fillWidth: true
            label: "Address"
            iconName: "home"
            lines: 2
            fillColor: "white"
            iconColor: Theme.primary
        }
    }
}
