import QtQuick
import QtQuick.Controls
import Quillfen

// One page of the gallery: the picture covering the page; a grey box with a spinner while it
// loads, and with a terrain icon when it cannot be shown.
Item {
    id: page
    property string source

    Image {
        id: picture
        anchors.fill: parent
        source: page.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
    }
    Rectangle {
        anchors.fill: parent
        visible: picture.status !== Image.Ready
        color: MaterialColors.grey300
        BusyIndicator {
            anchors.centerIn: parent
            visible: picture.status === Image.Loading
            running: visible
        }
        Icon {
            objectName: "imageFailure"
            anchors.centerIn: parent
            visible: picture.status === Image.Error || picture.status === Image.Null
            name: "terrain"
            size: 64
            color: MaterialColors.grey600
        }
    }
}
