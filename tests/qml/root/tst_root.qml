import QtQuick
import QtTest
import Quillfen

Item {
    id: host
    width: 430
    height: 880

    Component {
        id: shellComponent
        Main {
            anchors.fill: parent
            home: Qt.resolvedUrl("ProbePage.qml")
        }
    }

    TestCase {
        name: "Root"
        when: windowShown

        property var shell

        function init() {
            Localization.setLanguage("en")
            shell = createTemporaryObject(shellComponent, host)
            verify(shell)
        }

        function findByName(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found)
                    return found
            }
            if (item.contentItem && item.contentItem !== item) {
                const found = findByName(item.contentItem, name)
                if (found)
                    return found
            }
            if (item.footer)
                return findByName(item.footer, name)
            return null
        }

        function test_firstScreenIsShown() {
            compare(Navigator.depth, 1)
            verify(findByName(shell, "probePage"))
        }

        function test_screensFollowTheLanguage_data() {
            return [
                { tag: "en", code: "en", mirrored: false },
                { tag: "fr", code: "fr", mirrored: false },
                { tag: "ar", code: "ar", mirrored: true },
            ]
        }
        function test_screensFollowTheLanguage(data) {
            Localization.setLanguage(data.code)
            const label = findByName(shell, "tabLabel0")
            verify(label)
            compare(label.text, Localization.text("nav.tours"))
            verify(label.text !== "nav.tours")
            compare(shell.LayoutMirroring.enabled, data.mirrored)
        }

        // The snack bar's message starts where the layout starts, also when it is Latin text.
        function test_snackBarMessageStartsAtTheLayoutStart_data() {
            return [
                { tag: "en", code: "en", align: Qt.AlignLeft },
                { tag: "ar", code: "ar", align: Qt.AlignRight },
            ]
        }
        function test_snackBarMessageStartsAtTheLayoutStart(data) {
            Localization.setLanguage(data.code)
            SnackBar.show("Profile updated")
            const message = findByName(shell, "snackBarText")
            verify(message)
            tryVerify(() => message.visible)
            compare(message.effectiveHorizontalAlignment, data.align)
        }

        function cleanup() {
            SnackBar.hide()
        }

        function test_aScreenThatFailsToBuildShowsTheErrorScreen() {
            const item = Navigator.push(Qt.resolvedUrl("BrokenPage.qml"), {})
            verify(item)
            compare(item.objectName, "errorScreen")
            compare(Navigator.depth, 2)
            Navigator.pop()
            tryCompare(Navigator, "depth", 1)
        }
    }
}
