import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// About the company: logo, name and version, key figures, story, offers, contact, social and legal
// links. Links open without asking first; one that cannot be opened changes nothing.
AccountPage {
    id: page
    objectName: "aboutPage"
    title: qsTr("about_app.title")

    readonly property var offers: [
        { icon: "wb_sunny", title: "about_app.offer_day", text: "about_app.offer_day_desc" },
        { icon: "landscape", title: "about_app.offer_multi", text: "about_app.offer_multi_desc" },
        { icon: "electric_bike", title: "about_app.offer_ebike", text: "about_app.offer_ebike_desc" },
        { icon: "explore", title: "about_app.offer_self", text: "about_app.offer_self_desc" },
        { icon: "directions_bike", title: "about_app.offer_rental", text: "about_app.offer_rental_desc" },
        { icon: "groups", title: "about_app.offer_private", text: "about_app.offer_private_desc" }
    ]

    function open(url) {
        LinkLauncher.launch(url, LinkLauncher.ExternalApplication)
    }

    Keys.onPressed: (event) => column.handleKey(event)

    ScrollingColumn {
        id: column
        anchors.fill: parent
        padding: 12
        spacing: 12
        maxContentWidth: 720
        onContentYChanged: page.scrolled = contentY > 0

        // 1. Logo tile
        Item {
            objectName: "logoTile"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            implicitWidth: 220
            implicitHeight: 150
            SoftShadow { anchors.fill: parent; elevation: 2; radius: 20 }
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: "white"
            }
            Image {
                id: logo
                objectName: "aboutLogo"
                anchors.fill: parent
                anchors.margins: 20
                source: AppAssets.url("assets/images/logo.png")
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 360
                smooth: true
                mipmap: true
            }
            Icon {
                objectName: "logoFallback"
                anchors.centerIn: parent
                visible: logo.status === Image.Error || logo.status === Image.Null
                name: "terrain"
                size: 64
                color: Theme.primary
            }
        }

        // 2. Name, tagline, version
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: "Quillfen"
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: 28
                font.weight: Font.Bold
                color: "#1A1A1A"
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("about_app.tagline")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: 15
                font.weight: Font.Medium
                color: Theme.primary
            }
            Text {
                objectName: "versionLine"
                Layout.fillWidth: true
                text: qsTr("about_app.version").arg(AppInfo.version)
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: 13
                color: "#757575"
            }
        }

        // 3. Key figures
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.cardMargin
            spacing: 12
            KeyFigure { value: "25+"; label: qsTr("about_app.stat_years") }
            KeyFigure { value: "2010"; label: qsTr("about_app.stat_founded") }
            KeyFigure { value: "1,740 m"; label: qsTr("about_app.stat_base") }
        }

        // 4. Story
        CardPanel {
            inset: 20
            spacing: 12
            CardTitle { text: qsTr("about_app.story_title") }
            StoryParagraph { text: qsTr("about_app.story_p1") }
            StoryParagraph { text: qsTr("about_app.story_p2") }
            StoryParagraph { text: qsTr("about_app.story_p3") }
        }

        // 5. Offers
        CardPanel {
            inset: 20
            spacing: 16
            CardTitle { text: qsTr("about_app.offer_title") }
            Repeater {
                model: page.offers
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 14
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        radius: 12
                        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 26 / 255)
                        Icon { anchors.centerIn: parent; name: modelData.icon; color: Theme.primary }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            Layout.fillWidth: true
                            text: qsTr(modelData.title)
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                            font.family: Theme.fontFamily
                            font.pixelSize: 15
                            font.weight: Font.Bold
                            color: "#1A1A1A"
                        }
                        Paragraph {
                            Layout.fillWidth: true
                            text: qsTr(modelData.text)
                            lineSpacing: 1.4
                            font.family: Theme.fontFamily
                            font.pixelSize: 13
                            color: "#757575"
                        }
                    }
                }
            }
        }

        // 6. Contact
        CardPanel {
            CardTitle { text: qsTr("about_app.contact_title"); Layout.margins: 20; Layout.bottomMargin: 4 }
            IconRow {
                objectName: "contactPhone"
                iconName: "phone"
                labelAbove: true
                subtitle: qsTr("about_app.phone")
                title: CompanyContact.phoneDisplay
                onClicked: page.open(CompanyContact.phoneLink)
            }
            IconRow {
                objectName: "contactChat"
                iconName: "chat"
                labelAbove: true
                subtitle: "WhatsApp"
                title: CompanyContact.phoneDisplay
                onClicked: page.open(CompanyContact.chatLink)
            }
            IconRow {
                objectName: "contactEmail"
                iconName: "email"
                labelAbove: true
                subtitle: qsTr("about_app.email")
                title: CompanyContact.email
                onClicked: page.open(CompanyContact.emailLink)
            }
            IconRow {
                objectName: "contactAddress"
                iconName: "location_on"
                labelAbove: true
                subtitle: qsTr("about_app.address")
                title: CompanyContact.postalAddress
                onClicked: page.open(CompanyContact.mapSearchLink)
                Layout.bottomMargin: 8
            }
        }

        // 7. Social
        CardPanel {
            inset: 20
            spacing: 16
            CardTitle { text: qsTr("about_app.connect") }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                SocialButton {
                    objectName: "socialWebsite"
                    iconName: "language"
                    label: qsTr("about_app.website")
                    onClicked: page.open(CompanyContact.webSite)
                }
                SocialButton {
                    objectName: "socialFacebook"
                    iconName: "facebook"
                    label: "Facebook"
                    onClicked: page.open(CompanyContact.facebookPage)
                }
                SocialButton {
                    objectName: "socialInstagram"
                    iconName: "camera_alt"
                    label: "Instagram"
                    onClicked: page.open(CompanyContact.instagramPage)
                }
            }
        }

        // 8. Legal
        CardPanel {
            Layout.bottomMargin: 8
            IconRow {
                objectName: "legalTerms"
                iconName: "description"
                title: qsTr("about_app.terms")
                onClicked: page.open(CompanyContact.termsPage)
            }
            RowDivider {}
            IconRow {
                objectName: "legalPrivacy"
                iconName: "policy"
                title: qsTr("about_app.privacy")
                onClicked: page.open(CompanyContact.privacyPolicyPage)
            }
            RowDivider {}
            IconRow {
                objectName: "legalLicences"
                iconName: "gavel"
                title: qsTr("about_app.licenses")
                onClicked: Navigator.push(Navigator.page("LicencesPage"), {})
            }
        }
    }

    component CardTitle: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font.family: Theme.fontFamily
        font.pixelSize: 18
        font.weight: Font.Bold
        color: "#1A1A1A"
    }

    component StoryParagraph: Paragraph {
        Layout.fillWidth: true
        lineSpacing: 1.6
    }

    component KeyFigure: Item {
        property string value
        property string label
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: figureColumn.implicitHeight + 28
        SoftShadow { anchors.fill: parent; elevation: 2; radius: 16 }
        Rectangle { anchors.fill: parent; radius: 16; color: "white" }
        ColumnLayout {
            id: figureColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 8
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: parent.parent.value
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                font.family: Theme.fontFamily
                font.pixelSize: 24
                font.weight: Font.Bold
                color: Theme.primary
            }
            Text {
                Layout.fillWidth: true
                text: parent.parent.label
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: "#757575"
            }
        }
    }

    component SocialButton: AbstractButton {
        id: social
        property string iconName
        property string label
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Accessible.name: label
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        contentItem: ColumnLayout {
            spacing: 6
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56
                radius: 28
                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, social.down ? 0.22 : social.hovered ? 0.16 : 0.1)
                Icon { anchors.centerIn: parent; name: social.iconName; size: 26; color: Theme.primary }
                FocusRing { target: social; shapeRadius: 28 }
            }
            Text {
                Layout.fillWidth: true
                text: social.label
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: "#757575"
            }
        }
    }
}
