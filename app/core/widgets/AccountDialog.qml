import QtQuick
import QtQuick.Controls
import Quillfen

// A modal dialog of the account: the sign-in and registration dialogs and those of the account
// pages. The theme's dialog, centred, at most `maximumWidth` wide; a tap outside or Escape closes
// it unless its closePolicy says otherwise. Its content sets the mirroring for Arabic itself; a
// title with an icon is a DialogTitleRow header, its buttons a DialogButtonBox footer.
Dialog {
    id: dialog

    property real maximumWidth: 440

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(maximumWidth, (parent ? parent.width : maximumWidth) - 48)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
}
