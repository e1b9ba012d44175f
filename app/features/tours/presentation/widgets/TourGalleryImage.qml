import QtQuick
import QtQuick.Controls
import Quillfen

// One page of the gallery: the picture covering the page; a grey box with a spinner while it
// loads, and with a terrain icon when it cannot be shown.
NetworkImage {
    id: page
    fillMode: Image.PreserveAspectCrop
    loadingIndicator: Component {
        Rectangle {
            color: MaterialColors.grey300
            BusyIndicator {
                anchors.centerIn: parent
                running: true
            }
        }
    }
    placeholder: Component {
        Rectangle {
            color: MaterialColors.grey300
            Icon {
                objectName: "imageFailure"
                anchors.centerIn: parent
                name: "terrain"
                size: 64
                color: MaterialColors.grey600
            }
        }
    }
}
