import QtQuick
import QtQuick.Layouts
import Quillfen

// The blog tab's placeholder: a header and "Blog Coming Soon". English in every language; nothing
// reacts to a tap.
Rectangle {
    id: page
    objectName: "blogPage"

    // The design's sizes follow the window up to the default window's width; a wider window
    // keeps them, so that the page stays even with the rest of the app.
    readonly property real textScale: Math.min(DesignScale.sp, 1.15)
    readonly property real widthScale: Math.min(DesignScale.sw, 1.15)
    readonly property real heightScale: Math.min(DesignScale.sh, 1.15)
    color: "#FAFAFA"

    readonly property color orange: Theme.primary

    // A faint shadow below the header.
    SoftShadow {
        anchors.fill: header
        z: 1
        blur: 8
        offsetY: 2
        color: Qt.rgba(0, 0, 0, 0.06)
    }
    Rectangle {
        id: header
        objectName: "blogHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: headerColumn.implicitHeight + 40 * page.heightScale
        color: "white"
        z: 1
        ColumnLayout {
            id: headerColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            spacing: 4
            Text {
                objectName: "blogTitle"
                Layout.fillWidth: true
                text: "Travel Blog"
                horizontalAlignment: Text.AlignLeft
                font.family: Theme.fontFamily
                font.pixelSize: 28 * page.textScale
                font.weight: Font.Bold
                font.letterSpacing: -0.5
                color: "#1A1A1A"
            }
            Text {
                Layout.fillWidth: true
                text: "Stories & Inspiration"
                horizontalAlignment: Text.AlignLeft
                font.family: Theme.fontFamily
                font.pixelSize: 14 * page.textScale
                color: "#757575"
            }
        }
    }

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        clip: true

        ColumnLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            spacing: 16

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 120 * page.widthScale
                Layout.preferredHeight: Layout.preferredWidth
                radius: width / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Qt.rgba(page.orange.r, page.orange.g, page.orange.b, 0.10) }
                    GradientStop { position: 1; color: Qt.rgba(page.orange.r, page.orange.g, page.orange.b, 0.05) }
                }
                Icon { anchors.centerIn: parent; name: "article"; size: 60 * page.widthScale; color: page.orange }
            }
            Text {
                objectName: "blogHeading"
                Layout.fillWidth: true
                text: "Blog Coming Soon"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: 22 * page.textScale
                font.weight: Font.Bold
                color: "#1A1A1A"
            }
            Paragraph {
                Layout.fillWidth: true
                text: "Exciting travel stories and tips\nare on their way!"
                horizontalAlignment: Text.AlignHCenter
                lineSpacing: 1.5
                font.family: Theme.fontFamily
                font.pixelSize: 15 * page.textScale
                color: "#757575"
            }
            Rectangle {
                objectName: "blogPill"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                implicitWidth: pill.implicitWidth + 32
                implicitHeight: pill.implicitHeight + 20
                radius: height / 2
                color: Qt.rgba(page.orange.r, page.orange.g, page.orange.b, 0.10)
                RowLayout {
                    id: pill
                    anchors.centerIn: parent
                    spacing: 8
                    Icon { name: "notifications_none"; size: 18; color: page.orange }
                    Text {
                        text: "Get notified when we launch"
                        font.family: Theme.fontFamily
                        font.pixelSize: 13 * page.textScale
                        font.weight: Font.Medium
                        color: page.orange
                    }
                }
            }
        }
    }
}
