import QtQuick
import QtTest
import Quillfen

// The shapes the screens paint for themselves (the cut corners over pictures, the diagonal
// gradient boxes, the outlined diamond): where each one fills and where it leaves the pixels
// below alone, left to right and right to left; and that each one, and the tour card that
// holds them, draws again after leaving the window and coming back, as a lent card does.
Item {
    id: root
    width: 480
    height: 400

    readonly property color red: Qt.rgba(1, 0, 0, 1)
    readonly property color blue: Qt.rgba(0, 0, 1, 1)
    readonly property color green: Qt.rgba(0, 1, 0, 1)
    readonly property color black: Qt.rgba(0, 0, 0, 1)

    // A blue picture with its corners cut in red, as a card lays the cuts over its photo.
    Component {
        id: cutPicture
        Item {
            id: frame
            property bool mirrored: false
            property real cutRadius: 20
            property bool cutTop: true
            property bool cutBottom: true
            LayoutMirroring.enabled: mirrored
            LayoutMirroring.childrenInherit: true
            width: 200
            height: 140
            Rectangle {
                anchors.fill: parent
                color: "blue"
            }
            CornerCuts {
                id: cuts
                anchors.fill: parent
                radius: frame.cutRadius
                topCorners: frame.cutTop
                bottomCorners: frame.cutBottom
                color: "red"
            }
        }
    }

    // A box on a green ground, from red at the top left to blue at the bottom right.
    Component {
        id: gradientBox
        Rectangle {
            id: ground
            property bool mirrored: false
            property real boxRadius: 0
            property real boxBorder: 0
            LayoutMirroring.enabled: mirrored
            LayoutMirroring.childrenInherit: true
            width: 160
            height: 100
            color: root.green
            DiagonalGradientBox {
                id: box
                anchors.fill: parent
                startColor: "red"
                endColor: "blue"
                radius: ground.boxRadius
                borderWidth: ground.boxBorder
                borderColor: "black"
            }
        }
    }

    Component {
        id: diamond
        Rectangle {
            property alias icon: icon
            property real iconSize: 48
            width: icon.width
            height: icon.height
            color: "white"
            DiamondOutlineIcon {
                id: icon
                size: parent.iconSize
                color: "black"
            }
        }
    }

    Component {
        id: tourCard
        TourCard {
            width: 200
            height: 300
            pageColor: "#204080"
            tourId: "7"
            title: "Gavia Pass Classic"
            imageUrl: ""
            featured: true
            discounted: true
            discountText: "-20%"
            durationText: "3 days"
            hasCategory: true
            categoryName: "Road"
            difficultyText: "Hard"
            difficultyColor: "#F44336"
            showsDistance: true
            distanceText: "13 km"
            showsRating: true
            ratingText: "4.3"
            bookingsText: "(12)"
            originalPriceText: "$100"
            priceText: "$80"
        }
    }

    TestCase {
        name: "PaintedShapes"
        when: windowShown

        function near(image, x, y, colour, why) {
            const p = image.pixel(x, y)
            const close = Math.abs(p.r - colour.r) < 0.06 && Math.abs(p.g - colour.g) < 0.06
                && Math.abs(p.b - colour.b) < 0.06
            verify(close, why + ": pixel (" + x + ", " + y + ") is " + p + ", not " + colour)
        }

        function shown(component, properties) {
            const item = createTemporaryObject(component, root, properties || {})
            verify(item)
            verify(waitForRendering(item))
            return item
        }

        // ---- the cut corners -------------------------------------------------------------

        function test_cornerCuts_data() {
            return [
                { tag: "all four, left to right", mirrored: false, radius: 20, top: true, bottom: true },
                { tag: "all four, right to left", mirrored: true, radius: 20, top: true, bottom: true },
                { tag: "the top two, left to right", mirrored: false, radius: 20, top: true, bottom: false },
                { tag: "the top two, right to left", mirrored: true, radius: 20, top: true, bottom: false },
                { tag: "the bottom two, right to left", mirrored: true, radius: 20, top: false, bottom: true },
                { tag: "no radius", mirrored: false, radius: 0, top: true, bottom: true },
            ]
        }

        function test_cornerCuts(data) {
            const frame = shown(cutPicture, { mirrored: data.mirrored, cutRadius: data.radius, cutTop: data.top,
                                              cutBottom: data.bottom })
            const image = grabImage(frame)
            const w = frame.width, h = frame.height
            // Points near the top left corner, and where each lands at every corner.
            const outsideTheArc = [[0, 0], [1, 1], [3, 3], [1, 3], [3, 1], [0, 6], [6, 0]]
            const insideTheArc = [[8, 8], [12, 6], [6, 12], [17, 1], [1, 17], [21, 1], [1, 21], [w / 2, 0], [0, h / 2]]
            const corners = [
                { name: "top left", cut: data.top, at: (x, y) => [x, y] },
                { name: "top right", cut: data.top, at: (x, y) => [w - 1 - x, y] },
                { name: "bottom left", cut: data.bottom, at: (x, y) => [x, h - 1 - y] },
                { name: "bottom right", cut: data.bottom, at: (x, y) => [w - 1 - x, h - 1 - y] },
            ]
            for (const corner of corners) {
                const cut = corner.cut && data.radius > 0
                for (const [x, y] of outsideTheArc) {
                    const [px, py] = corner.at(x, y)
                    near(image, px, py, cut ? root.red : root.blue, corner.name + (cut ? ", cut" : ", not cut"))
                }
                for (const [x, y] of insideTheArc) {
                    const [px, py] = corner.at(x, y)
                    near(image, px, py, root.blue, corner.name + ", the picture inside the rounding")
                }
            }
            near(image, w / 2, h / 2, root.blue, "the middle")
        }

        // ---- the gradient box ------------------------------------------------------------

        function test_gradientBox_data() {
            return [
                { tag: "square, left to right", mirrored: false, radius: 0, border: 0 },
                { tag: "square, right to left", mirrored: true, radius: 0, border: 0 },
                { tag: "rounded, right to left", mirrored: true, radius: 30, border: 0 },
                { tag: "bordered", mirrored: false, radius: 0, border: 4 },
                { tag: "rounded and bordered, right to left", mirrored: true, radius: 30, border: 4 },
            ]
        }

        function test_gradientBox(data) {
            const ground = shown(gradientBox, { mirrored: data.mirrored, boxRadius: data.radius, boxBorder: data.border })
            const image = grabImage(ground)
            const w = ground.width, h = ground.height
            // Red at the top left, blue at the bottom right, whichever way the layout runs;
            // half way along the diagonal, half of each.
            const inset = data.border + (data.radius > 0 ? 0.4 * data.radius : 2)
            const topLeft = image.pixel(inset, inset)
            verify(topLeft.r > 0.8 && topLeft.b < 0.25, "top left " + topLeft)
            const bottomRight = image.pixel(w - 1 - inset, h - 1 - inset)
            verify(bottomRight.b > 0.8 && bottomRight.r < 0.25, "bottom right " + bottomRight)
            const middle = image.pixel(w / 2, h / 2)
            verify(Math.abs(middle.r - 0.5) < 0.08 && Math.abs(middle.b - 0.5) < 0.08 && middle.g < 0.05,
                   "the middle " + middle)
            // The corners: the ground shows outside a rounding.
            // (A square border's corner is bevelled: its line turns at two pixels in.)
            const corners = [[0, 0], [w - 1, 0], [0, h - 1], [w - 1, h - 1]]
            for (const [x, y] of corners) {
                if (data.radius > 0)
                    near(image, x, y, root.green, "a rounded corner")
                else if (data.border > 0)
                    near(image, x === 0 ? 2 : x - 2, y === 0 ? 2 : y - 2, root.black, "a square bordered corner")
                else
                    verify(image.pixel(x, y).g < 0.05, "a square corner is the box's: " + image.pixel(x, y))
            }
            // The border lies inside the edge, all of its width; the gradient starts after it.
            const edges = [[w / 2, 0], [w / 2, h - 1], [0, h / 2], [w - 1, h / 2]]
            for (const [x, y] of edges) {
                const p = image.pixel(x, y)
                if (data.border > 0) {
                    near(image, x, y, root.black, "the border's outer side")
                    near(image, x + (x === 0 ? 3 : x === w - 1 ? -3 : 0), y + (y === 0 ? 3 : y === h - 1 ? -3 : 0),
                         root.black, "the border's inner side")
                } else {
                    verify(p.r + p.b > 0.9 && p.g < 0.05, "an edge without border is the box's: " + p)
                }
            }
            if (data.border > 0) {
                const p = image.pixel(data.border + 2, h / 2)
                verify(p.r + p.b > 0.9, "inside the border: " + p)
            }
        }

        // ---- the diamond -----------------------------------------------------------------

        function test_diamond_data() {
            return [
                { tag: "24", size: 24 },
                { tag: "48", size: 48 },
            ]
        }

        function test_diamond(data) {
            const ground = shown(diamond, { iconSize: data.size })
            compare(ground.icon.implicitWidth, data.size)
            compare(ground.icon.implicitHeight, data.size)
            const image = grabImage(ground)
            const k = data.size / 24
            const white = Qt.rgba(1, 1, 1, 1)
            // Points of the 24 x 24 outline: on the gem's lines, in its open facets, outside it.
            const lines = [[12, 4], [12, 12], [12, 19], [3.2, 8.6]]
            const facets = [[12, 6.5], [8, 11], [15, 11], [17.2, 6.5], [6.8, 6.5]]
            const outside = [[1, 1], [23, 1], [3, 18], [21, 18]]
            for (const [x, y] of lines)
                near(image, Math.floor(x * k), Math.floor(y * k), root.black, "a line of the gem")
            for (const [x, y] of facets)
                near(image, Math.floor(x * k), Math.floor(y * k), white, "an open facet")
            for (const [x, y] of outside)
                near(image, Math.floor(x * k), Math.floor(y * k), white, "outside the gem")
        }

        // ---- leaving the window and coming back ------------------------------------------

        function test_drawsAgainAfterLeavingTheWindow_data() {
            return [
                { tag: "cut corners", component: cutPicture, at: [1, 1], colour: "red" },
                { tag: "gradient box", component: gradientBox, at: [3, 3], colour: "red" },
                { tag: "diamond", component: diamond, at: [24, 8], colour: "black" },
                { tag: "tour card", component: tourCard, at: [2, 2], colour: "#204080" },
            ]
        }

        function test_drawsAgainAfterLeavingTheWindow(data) {
            const item = shown(data.component)
            const colour = Qt.lighter(data.colour, 1.0)
            for (let round = 0; round < 5; ++round) {
                // Off the window: its scene nodes go with the next frame.
                item.parent = null
                verify(waitForRendering(root))
                // Back: they are made anew.
                item.parent = root
                verify(waitForRendering(item))
            }
            near(grabImage(item), data.at[0], data.at[1], colour, "drawn after coming back")
        }
    }
}
