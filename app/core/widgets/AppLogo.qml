import QtQuick
import Quillfen

// The company logo: the image alone, or with the name and tagline stacked or side by side.
Item {
    id: root

    property int style: AppLogoStyle.Vertical
    property real size: 0            // 0: the default size, scaled by the screen width
    property bool showTagline: true
    property color textColor: "#FF1A1A1A"
    property color taglineColor: "#FF059669"
    // Decode the picture off the UI thread (for a logo that is not shown at once, like the
    // splash's, which fades in); by default the logo is there with the screen's first frame.
    property bool asynchronous: false

    readonly property real resolvedSize: AppLogoGeometry.resolvedSize(style, size, DesignScale.sw)
    readonly property size imageBox: AppLogoGeometry.imageBox(style, resolvedSize)

    implicitWidth: loader.item ? loader.item.implicitWidth : 0
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    component LogoImage: Image {
        source: AppAssets.url("assets/images/logo.png")
        fillMode: Image.PreserveAspectFit
        asynchronous: root.asynchronous
        smooth: true
        mipmap: true
    }

    component Name: Text {
        text: "QUILLFEN"
        color: root.textColor
        font.family: Theme.fontFamily
        font.weight: Font.Bold
    }

    component Tagline: Text {
        text: "Road Cycling & E-Bike Tours"
        color: root.taglineColor
        font.family: Theme.fontFamily
        font.weight: Font.Medium
        visible: root.showTagline
    }

    Loader {
        id: loader
        anchors.centerIn: parent
        sourceComponent: root.style === AppLogoStyle.IconOnly ? iconOnly
                       : root.style === AppLogoStyle.Horizontal ? horizontal : vertical
    }

    Component {
        id: iconOnly
        LogoImage {
            objectName: "logoImage"
            width: root.imageBox.width
            height: root.imageBox.height
            sourceSize: Qt.size(width * 2, height * 2)
        }
    }

    Component {
        id: vertical
        Column {
            spacing: 0
            LogoImage {
                objectName: "logoImage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.imageBox.width
                height: root.imageBox.height
            }
            Item { width: 1; height: 12 * DesignScale.sh }
            Name {
                anchors.horizontalCenter: parent.horizontalCenter
                font.pixelSize: 20 * DesignScale.sp
                font.letterSpacing: 1.0
            }
            Item { width: 1; height: 4 * DesignScale.sh; visible: root.showTagline }
            Tagline {
                anchors.horizontalCenter: parent.horizontalCenter
                font.pixelSize: 11 * DesignScale.sp
                font.letterSpacing: 1.5
            }
        }
    }

    Component {
        id: horizontal
        Row {
            spacing: 12 * DesignScale.sw
            LogoImage {
                objectName: "logoImage"
                anchors.verticalCenter: parent.verticalCenter
                width: root.imageBox.width
                height: root.imageBox.height
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Name {
                    font.pixelSize: 16 * DesignScale.sp
                    font.letterSpacing: 0.5
                }
                Tagline {
                    font.pixelSize: 10 * DesignScale.sp
                    font.letterSpacing: 1.2
                }
            }
        }
    }
}
