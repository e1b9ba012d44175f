import QtQuick
import Quillfen

// Text that may take several lines: it wraps, starts on the layout's start side (the right in
// Arabic, like the rest of the layout), shows its text as plain text, and puts `lineSpacing` times
// the font size between one baseline and the next (0: the font's own spacing). A design's
// "line height 1.3" is lineSpacing: 1.3; Text's own proportional lineHeight would multiply the
// font's line spacing instead, which for Poppins is already about 1.4 times its size.
Text {
    property real lineSpacing: 0

    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignLeft
    lineHeightMode: lineSpacing > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: lineSpacing > 0 ? lineSpacing * font.pixelSize : 1
    font: Theme.bodyMedium.font
    color: Theme.bodyMedium.color
}
