import QtQuick
import QtQuick.Window
import Quillfen

// A picture from the web, kept in the app's disk cache and decoded off the UI thread by Qt's image
// reader at the size it is shown (so a list of cards never holds full-size photos).
//
//   NetworkImage {
//       source: tour.imageUrl               // text: the address as the server sent it. Only http and
//                                           // https addresses are fetched; an empty, relative,
//                                           // "file:", "data:" ... address shows the placeholder
//                                           // and requests nothing.
//       fillMode: Image.PreserveAspectCrop  // how the picture fills the item (the default)
//       placeholder: Component { ... }      // shown when there is no usable address, or the fetch
//                                           // failed (an error status, a slow or cut reply, bytes
//                                           // that are not a picture); default: a light grey area
//       loadingIndicator: Component { ... } // shown while the picture is fetched and decoded;
//                                           // default: the placeholder; null: nothing
//   }
//
//   status (read only): NetworkImageSource.None, .Loading, .Ready or .Failed.
//
// The request carries no bearer token or cookie and follows a redirect within its scheme or from
// http up to https, never down to http.
// Nothing here ever blocks: a picture that does not come keeps its placeholder.
Item {
    id: root

    property string source
    property int fillMode: Image.PreserveAspectCrop
    property Component placeholder: defaultPlaceholder
    property Component loadingIndicator: placeholder
    // Whether the decoded picture stays in memory once no item shows it (to show it again at
    // once). A list whose items change pictures all the time turns it off.
    property alias cache: picture.cache

    readonly property int status: picture.status === Image.Ready ? NetworkImageSource.Ready
                                : fetch.status === NetworkImageSource.Ready ? NetworkImageSource.Loading
                                : fetch.status

    clip: true

    NetworkImageSource {
        id: fetch
        address: root.source
    }

    Loader {
        objectName: "networkImageFallback"
        anchors.fill: parent
        // Nothing is made for a picture that is not shown (a hidden spare card, say).
        active: root.status !== NetworkImageSource.Ready && root.visible
        // Nothing while the picture is shown: the two bindings may change one after the other,
        // and the placeholder would be made for nothing in between.
        sourceComponent: root.status === NetworkImageSource.Loading ? root.loadingIndicator
                       : root.status === NetworkImageSource.Ready ? null : root.placeholder
    }

    Image {
        id: picture
        objectName: "networkImagePicture"
        anchors.fill: parent
        visible: status === Image.Ready
        asynchronous: true
        cache: true
        smooth: true
        fillMode: root.fillMode
        // The decode size, in device pixels, in steps of 16 so that a small change of the item's
        // size does not decode the picture again (coarser steps would decode up to twice the
        // pixels shown).
        readonly property real pixelRatio: root.Screen.devicePixelRatio > 0 ? root.Screen.devicePixelRatio : 1
        sourceSize: Qt.size(Math.ceil(root.width * pixelRatio / 16) * 16,
                            Math.ceil(root.height * pixelRatio / 16) * 16)
        // Nothing is decoded before the item has a size (a zero size would decode it whole).
        source: fetch.status === NetworkImageSource.Ready && root.width > 0 && root.height > 0 ? fetch.file : ""
        onStatusChanged: {
            if (status === Image.Error)
                fetch.reportUndecodable()
        }
    }

    Component {
        id: defaultPlaceholder
        Rectangle { color: "#EEEEEE" }
    }
}
