import QtQuick
import Qt5Compat.GraphicalEffects
import Quillfen

// The one soft shadow of the app (cards, dialogs, headers, bottom bars, raised buttons). Put it
// just before the surface it belongs to, filling the same area: it spreads `blur` beyond the
// surface's edges and falls by offsetX/offsetY. `elevation` takes blur, fall and darkness from the
// theme; setting blur, offsetY and color gives a shadow of exactly those values.
// The software renderer (offscreen tests) has no shader effects: there the shadow is drawn as a
// few translucent rounded rings, which look close enough and cost nothing.
Item {
    id: root

    property real elevation: 2
    // The corner radius of the surface.
    property real radius: 0
    readonly property var metrics: Theme.elevationShadow(elevation)
    property real blur: metrics.blur
    property real offsetX: 0
    property real offsetY: metrics.offsetY
    property color color: metrics.color

    readonly property bool shown: visible && blur > 0 && color.a > 0

    // With a GPU renderer the shadow is one picture shared by every surface of the same look,
    // stretched around this one (SoftShadowPatch); a surface too small for it gets the effect.
    readonly property bool software: GraphicsInfo.api === GraphicsInfo.Software
    readonly property var patch: shown && !software ? SoftShadowPatch.patch(width, height, blur, radius, color) : null
    readonly property bool patched: patch !== null && patch.fits
    readonly property real outset: patched ? patch.outset : 0

    Loader {
        x: root.offsetX - root.outset
        y: root.offsetY - root.outset
        width: root.width + 2 * root.outset
        height: root.height + 2 * root.outset
        // Nothing is made before the surface has its size, nor before the patch is known (the
        // effect would be made for nothing while it is worked out).
        active: root.shown && root.width > 0 && root.height > 0 && (root.software || root.patch !== null)
        sourceComponent: root.software ? rings : root.patched ? ninePatch : glow
    }

    Component {
        id: ninePatch
        BorderImage {
            source: root.patch.source
            border.left: root.patch.border
            border.right: root.patch.border
            border.top: root.patch.border
            border.bottom: root.patch.border
            smooth: true
        }
    }

    Component {
        id: glow
        RectangularGlow {
            glowRadius: root.blur
            spread: 0.1
            cornerRadius: root.radius + root.blur
            color: root.color
        }
    }

    Component {
        id: rings
        Item {
            Repeater {
                model: 4
                Rectangle {
                    required property int index
                    readonly property real grow: root.blur * (index + 1) / 4
                    x: -grow
                    y: -grow
                    width: parent.width + 2 * grow
                    height: parent.height + 2 * grow
                    radius: root.radius + grow
                    color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a / 4)
                }
            }
        }
    }
}
