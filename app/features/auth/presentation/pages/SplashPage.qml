import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The first screen: the brand on a green gradient; after three seconds it gives way to the
// onboarding sequence, the main page or the sign-in page.
Page {
    id: page
    objectName: "splashPage"

    // How long the brand stays on screen before the decision.
    property int waitMs: 3000
    property bool decided: false

    background: Rectangle {
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#0F766E" }
            GradientStop { position: 0.5; color: "#059669" }
            GradientStop { position: 1.0; color: "#0D9488" }
        }
    }

    ColumnLayout {
        id: brand
        objectName: "splashBrand"
        anchors.centerIn: parent
        spacing: 0
        opacity: 0
        scale: 0.8
        // Nothing of the brand is drawn while it is fully transparent; the logo is decoded off the
        // UI thread meanwhile.
        visible: opacity > 0

        AppLogo {
            Layout.alignment: Qt.AlignHCenter
            style: AppLogoStyle.Vertical
            showTagline: true
            textColor: "white"
            taglineColor: "#FBBF24"
            asynchronous: true
        }
        Item { Layout.preferredHeight: 60 * DesignScale.sh }
        BusyIndicator {
            objectName: "splashRing"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 32 * DesignScale.sw
            Layout.preferredHeight: 32 * DesignScale.sw
            running: true
            color: Qt.rgba(1, 1, 1, 0.8)
        }
        Item { Layout.preferredHeight: 16 * DesignScale.sh }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "Adventure Awaits"
            color: Qt.rgba(1, 1, 1, 0.7)
            font.family: Theme.fontFamily
            font.pixelSize: 14 * DesignScale.sp
            font.letterSpacing: 2
        }
    }

    // The fade starts once the splash's first frame is on screen: that frame is the gradient alone
    // (nothing of the brand is drawn before), and the customer sees the whole fade. A splash that
    // is never drawn starts it after a while all the same.
    property bool onScreen: false
    Connections {
        target: page.Window.window
        enabled: !page.onScreen
        function onFrameSwapped() { page.onScreen = true }
    }
    Timer {
        interval: 2000
        running: !page.onScreen
        onTriggered: page.onScreen = true
    }

    // 1.5 s clock: fade and grow over its first 60 %.
    ParallelAnimation {
        running: page.onScreen
        NumberAnimation { target: brand; property: "opacity"; from: 0; to: 1; duration: 900; easing.type: Easing.OutQuad }
        NumberAnimation { target: brand; property: "scale"; from: 0.8; to: 1; duration: 900; easing.type: Easing.OutBack }
    }

    Timer {
        id: wait
        interval: page.waitMs
        running: true
        onTriggered: page.decide()
    }

    function decide() {
        // Only a splash that is still the screen on top decides.
        if (decided || StackView.view === null || StackView.status !== StackView.Active)
            return
        decided = true
        Navigator.replace(Navigator.page(SplashRoute.target()), {})
    }
}
