import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// How to reach the company (e-mail, call, chat: each opened only once the desktop says it can) and
// eight frequent questions that open and close one by one.
AccountPage {
    id: page
    objectName: "helpSupportPage"
    title: qsTr("help.title")

    // The questions as this opening of the page built them.
    readonly property var faq: HelpFaq.entries()

    Keys.onPressed: (event) => column.handleKey(event)

    ScrollingColumn {
        id: column
        anchors.fill: parent
        padding: 8
        spacing: 12
        maxContentWidth: 720
        onContentYChanged: page.scrolled = contentY > 0

        // 1. Contact card
        Item {
            objectName: "contactCard"
            Layout.fillWidth: true
            Layout.margins: Theme.cardMargin
            implicitHeight: contact.implicitHeight + 48
            // Orange at 10 % in the top left corner to 5 % in the bottom right one.
            DiagonalGradientBox {
                objectName: "contactCardFill"
                anchors.fill: parent
                radius: 20
                borderWidth: 1
                borderColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.2)
                startColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.10)
                endColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.05)
            }
            ColumnLayout {
                id: contact
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 20
                spacing: 10
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "support_agent"
                    size: 56
                    color: Theme.primary
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("help.get_in_touch")
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: "#1A1A1A"
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("help.subtitle")
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    color: "#757575"
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    spacing: 12
                    ContactButton {
                        objectName: "emailButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        iconName: "email"
                        text: qsTr("help.email")
                        onClicked: LinkLauncher.launchIfOpenable(CompanyContact.supportEmailLink, LinkLauncher.PlatformDefault)
                    }
                    ContactButton {
                        objectName: "callButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        iconName: "phone"
                        text: qsTr("help.call")
                        onClicked: LinkLauncher.launchIfOpenable(CompanyContact.phoneLink, LinkLauncher.PlatformDefault)
                    }
                }
                ContactButton {
                    objectName: "chatButton"
                    Layout.alignment: Qt.AlignHCenter
                    iconName: "chat"
                    text: "WhatsApp"
                    onClicked: LinkLauncher.launchIfOpenable(CompanyContact.chatLink, LinkLauncher.ExternalApplication)
                }
            }
        }

        // 2. Questions
        CardPanel {
            objectName: "faqCard"
            Layout.bottomMargin: 8
            Text {
                Layout.fillWidth: true
                Layout.margins: 20
                Layout.bottomMargin: 8
                text: qsTr("help.faq_title")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font.family: Theme.fontFamily
                font.pixelSize: 18
                font.weight: Font.Bold
                color: "#1A1A1A"
            }
            Repeater {
                id: questions
                model: page.faq
                delegate: ColumnLayout {
                    id: entry
                    required property var modelData
                    required property int index
                    property bool expanded: false
                    readonly property string questionKey: modelData.questionKey
                    readonly property string answerKey: modelData.answerKey
                    objectName: "faqEntry" + index
                    Layout.fillWidth: true
                    spacing: 0
                    RowDivider { visible: entry.index > 0; startInset: 16; endInset: 16 }
                    ItemDelegate {
                        objectName: "faqQuestion" + entry.index
                        focusPolicy: Qt.StrongFocus
                        Layout.fillWidth: true
                        leftPadding: 20
                        rightPadding: 16
                        Accessible.name: question.text
                        onClicked: entry.expanded = !entry.expanded
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        FocusRing { target: parent; gap: -2; shapeRadius: 8 }
                        contentItem: RowLayout {
                            spacing: 12
                            Text {
                                id: question
                                objectName: "questionText"
                                Layout.fillWidth: true
                                text: qsTr(entry.questionKey)
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                                font.family: Theme.fontFamily
                                font.pixelSize: 15
                                font.weight: Font.Medium
                                color: "#1A1A1A"
                            }
                            Icon {
                                name: entry.expanded ? "expand_less" : "expand_more"
                                color: entry.expanded ? Theme.primary : "#757575"
                            }
                        }
                    }
                    Paragraph {
                        objectName: "answerText"
                        visible: entry.expanded
                        Layout.fillWidth: true
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        Layout.bottomMargin: 16
                        text: qsTr(entry.answerKey)
                        lineSpacing: 1.5
                        color: "#757575"
                    }
                }
            }
            Item { Layout.preferredHeight: 8 }
        }
    }

    // White, orange label and icon, a thin orange border: the contact card's buttons.
    component ContactButton: Rectangle {
        id: holder
        property alias text: button.text
        property alias iconName: button.icon.name
        signal clicked()
        implicitWidth: button.implicitWidth
        implicitHeight: button.implicitHeight
        radius: 12
        color: "white"
        Accessible.ignored: true
        Button {
            id: button
            objectName: holder.objectName + "Button"
            anchors.fill: parent
            outlined: true
            radius: 12
            borderColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.3)
            onClicked: holder.clicked()
        }
    }
}
