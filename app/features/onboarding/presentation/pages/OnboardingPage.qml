import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The first-run introduction: four pages, an indicator, "Skip" and the main button.
Page {
    id: page
    objectName: "onboardingPage"

    readonly property var pages: [
        { icon: "terrain", first: "#059669", second: "#0F766E", title: "onboarding.explore_title", desc: "onboarding.explore_desc", logo: true },
        { icon: "directions_bike", first: "#F59E0B", second: "#EF4444", title: "onboarding.adventures_title", desc: "onboarding.adventures_desc", logo: false },
        { icon: "bookmark_border", first: "#F97316", second: "#EA580C", title: "onboarding.booking_title", desc: "onboarding.booking_desc", logo: false },
        { icon: "groups", first: "#059669", second: "#0D9488", title: "onboarding.community_title", desc: "onboarding.community_desc", logo: false }
    ]
    readonly property int currentIndex: view.currentIndex
    readonly property bool lastPage: currentIndex + 1 === pages.length

    function nextPage() {
        if (currentIndex < pages.length - 1)
            view.currentIndex = currentIndex + 1
        else
            completeOnboarding()
    }

    // Left and Right turn the pages as a swipe does (the other way round in Arabic, where they run
    // from right to left); past the first or the last page they do nothing.
    function turnPage(key, modifiers) {
        const target = ArrowKeys.target(currentIndex, ArrowKeys.step(key, modifiers, page.mirrored), pages.length)
        if (target < 0)
            return false
        view.currentIndex = target
        return true
    }
    Keys.onPressed: (event) => event.accepted = turnPage(event.key, event.modifiers)

    function completeOnboarding() {
        completion.complete()
    }

    OnboardingCompletion {
        id: completion
        onCompleted: {
            if (page.StackView.view !== null && page.StackView.status === StackView.Active)
                Navigator.replace(Navigator.page("LoginPage"), {})
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Button {
            objectName: "skipButton"
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: 8
            Layout.topMargin: 8
            flat: true
            enabled: !completion.running
            text: qsTr("onboarding.skip")
            accentColor: Theme.bodyMedium.color
            font.pixelSize: 14 * DesignScale.sp
            font.weight: Font.Medium
            onClicked: page.completeOnboarding()
        }

        ListView {
            id: view
            objectName: "onboardingView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 400
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: page.pages
            delegate: Item {
                required property var modelData
                required property int index
                width: view.width
                height: view.height

                ColumnLayout {
                    anchors.centerIn: parent
                    width: parent.width - 64 * DesignScale.sw
                    spacing: 0

                    AppLogo {
                        visible: modelData.logo
                        Layout.alignment: Qt.AlignHCenter
                        style: AppLogoStyle.Vertical
                        showTagline: true
                    }
                    Item {
                        id: badge
                        objectName: "onboardingBadge" + index
                        visible: !modelData.logo
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 120 * DesignScale.sw
                        implicitHeight: implicitWidth
                        readonly property real radius: width / 2
                        // The page's first colour at 30 %, blur 24, falling 12.
                        SoftShadow {
                            anchors.fill: parent
                            z: -1
                            radius: badge.radius
                            blur: 24
                            offsetY: 12
                            color: Qt.rgba(Qt.color(modelData.first).r, Qt.color(modelData.first).g,
                                           Qt.color(modelData.first).b, 0.3)
                        }
                        // From the top left to the bottom right.
                        DiagonalGradientBox {
                            objectName: "onboardingBadgeFill"
                            anchors.fill: parent
                            radius: badge.radius
                            startColor: modelData.first
                            endColor: modelData.second
                        }
                        Icon {
                            anchors.centerIn: parent
                            name: modelData.icon
                            size: 56 * DesignScale.sp
                            color: "white"
                        }
                    }
                    Item { Layout.preferredHeight: 48 * DesignScale.sh }
                    Paragraph {
                        objectName: "onboardingTitle" + index
                        Layout.fillWidth: true
                        text: qsTr(modelData.title)
                        horizontalAlignment: Text.AlignHCenter
                        lineSpacing: 1.3
                        font.family: Theme.fontFamily
                        font.pixelSize: 26 * DesignScale.sp
                        font.weight: Font.Bold
                        color: Theme.onSurface
                    }
                    Item { Layout.preferredHeight: 16 * DesignScale.sh }
                    Paragraph {
                        objectName: "onboardingText" + index
                        Layout.fillWidth: true
                        text: qsTr(modelData.desc)
                        horizontalAlignment: Text.AlignHCenter
                        lineSpacing: 1.6
                        font.pixelSize: 15 * DesignScale.sp
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24 * DesignScale.sw
            Layout.rightMargin: 24 * DesignScale.sw
            Layout.topMargin: 32 * DesignScale.sh
            Layout.bottomMargin: 32 * DesignScale.sh
            spacing: 32 * DesignScale.sh

            Row {
                objectName: "pageIndicator"
                Layout.alignment: Qt.AlignHCenter
                Repeater {
                    model: page.pages.length
                    delegate: Item {
                        required property int index
                        readonly property bool current: index === page.currentIndex
                        width: mark.width + 8 * DesignScale.sw
                        height: 8 * DesignScale.sh
                        Rectangle {
                            id: mark
                            objectName: "indicatorMark" + index
                            anchors.centerIn: parent
                            width: (parent.current ? 28 : 8) * DesignScale.sw
                            height: 8 * DesignScale.sh
                            radius: 4
                            color: parent.current ? Theme.primary : Theme.outline
                            Behavior on width { NumberAnimation { duration: 300 } }
                            Behavior on color { ColorAnimation { duration: 300 } }
                        }
                    }
                }
            }

            Button {
                objectName: "nextButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 52 * DesignScale.sh
                enabled: !completion.running
                radius: 16
                elevation: 0
                font.pixelSize: 16 * DesignScale.sp
                text: page.lastPage ? qsTr("get_started") : qsTr("common.next")
                onClicked: page.nextPage()
            }
        }
    }
}
