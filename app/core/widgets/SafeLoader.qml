import QtQuick
import Quillfen

// A loader for a part of a screen: a part whose construction fails shows the error screen instead.
Loader {
    id: loader
    onStatusChanged: {
        if (status === Loader.Error)
            sourceComponent = errorComponent
    }
    Component {
        id: errorComponent
        ErrorScreen {}
    }
}
