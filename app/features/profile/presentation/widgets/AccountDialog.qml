import QtQuick
import QtQuick.Controls
import Quillfen

// A modal dialog of the account pages: the theme's dialog, centred, at most 440 wide; a tap
// outside or Escape closes it. Its content sets the mirroring for Arabic itself; a title with an
// icon is a DialogTitleRow header.
Dialog {
    id: dialog

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, (parent ? parent.width : 440) - 48)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
}
