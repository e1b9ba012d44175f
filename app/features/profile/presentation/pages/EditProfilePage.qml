import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillfen

// The customer's data in six fields, filled once from the session when the page opens. Nothing can
// be saved yet: "Save" checks the name and says that changing the profile is not available, and the
// page keeps what was typed.
AccountPage {
    id: page
    objectName: "editProfilePage"
    title: "Edit Profile"

    function saveProfile() {
        nameField.errorText = AccountEditRules.nameError(nameField.text)
        if (nameField.errorText !== "") {
            nameField.input.forceActiveFocus()
            return
        }
        SnackBar.show(AccountEditRules.profileChangeUnavailable)
    }

    topBarAction: Component {
        Button {
            objectName: "saveButton"
            flat: true
            text: "Save"
            Material.foreground: Theme.primary
            onClicked: page.saveProfile()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
    }

    Keys.onPressed: (event) => form.handleKey(event)

    Component.onCompleted: {
        const values = AccountEditRules.initialValues()
        nameField.setText(values.name)
        emailField.setText(values.email)
        phoneField.setText(values.phone)
        countryField.setText(values.country)
        cityField.setText(values.city)
        addressField.setText(values.address)
    }

    ScrollingColumn {
        id: form
        anchors.fill: parent
        padding: 20
        maxContentWidth: 560

        // The avatar, with a camera badge that does nothing.
        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            implicitWidth: 120 * DesignScale.sw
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
                    font.pixelSize: 48 * DesignScale.sp
                    font.weight: Font.Bold
                    color: "white"
                }
            }
            Rectangle {
                objectName: "cameraBadge"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: 36 * DesignScale.sw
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
            objectName: "phoneField"
            label: "Phone Number"
            iconName: "phone"
            inputHints: Qt.ImhDialableCharactersOnly
        }
        ProfileField {
            id: countryField
            objectName: "countryField"
            label: "Country"
            iconName: "public"
        }
        ProfileField {
            id: cityField
            objectName: "cityField"
            label: "City"
            iconName: "location_city"
        }
        ProfileField {
            id: addressField
            objectName: "addressField"
            label: "Address"
            iconName: "home"
            multiline: true
        }
    }
}
