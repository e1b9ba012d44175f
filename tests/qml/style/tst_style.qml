import QtQuick
import QtQuick.Controls
import QtTest
import Quillfen

// Plain controls on a blank page carry the theme's values: nothing is set on them here.
Item {
    id: host
    width: 400
    height: 700

    Page {
        id: page
        anchors.fill: parent
    }

    // Takes the keyboard focus away from the controls.
    Item { id: focusSink }

    Component { id: buttonComponent; Button { text: "Sign in" } }
    Component { id: fieldComponent; TextField { width: 300; placeholderText: "Email" } }
    Component { id: comboComponent; ComboBox { width: 300; placeholderText: "Gender"; model: ["A", "B"]; currentIndex: -1 } }
    Component { id: multiLineComponent; MultiLineField { width: 300; label: "Address"; iconName: "home" } }
    Component { id: paragraphComponent; Paragraph { width: 120; font.pixelSize: 20 } }
    Component {
        id: dialogComponent
        Dialog {
            title: "Dialog title"
            anchors.centerIn: parent
            width: 320
            Label { objectName: "dialogText"; text: "Some words" }
            footer: DialogButtonBox {
                Button { objectName: "dialogCancel"; flat: true; text: "Cancel" }
                Button { objectName: "dialogOk"; text: "OK"; onClicked: close() }
            }
        }
    }
    Component {
        id: threeButtonDialog
        Dialog {
            anchors.centerIn: parent
            width: 320
            footer: DialogButtonBox {
                Button { objectName: "first"; flat: true; text: "Cancel" }
                Button { objectName: "second"; flat: true; text: "Resend Verification" }
                Button { objectName: "third"; text: "Go to Login" }
            }
        }
    }
    Component {
        id: barComponent
        ToolBar { width: 400; title: "Sign up" }
    }
    Component { id: frameComponent; Frame { width: 200; height: 120 } }
    Component {
        id: tabBarComponent
        TabBar {
            width: 400
            position: TabBar.Footer
            TabButton { text: "Tours"; icon.name: "explore" }
            TabButton { text: "Bookings"; icon.name: "bookmark" }
        }
    }

    TestCase {
        name: "Style"
        when: windowShown

        function findByName(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (const part of ["background", "contentItem", "header", "footer", "indicator"]) {
                if (item[part] && item[part] !== item && typeof item[part] === "object") {
                    const found = findByName(item[part], name)
                    if (found)
                        return found
                }
            }
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found)
                    return found
            }
            return null
        }

        function part(item, name) {
            const found = findByName(item, name)
            verify(found, name)
            return found
        }

        function make(component, properties) {
            const item = createTemporaryObject(component, page.contentItem, properties || {})
            verify(item)
            return item
        }

        // ---- Buttons ------------------------------------------------------------------------

        function test_buttonVariants_data() {
            return [
                { tag: "plain is filled", props: {}, radius: 12, padH: 24, padV: 16, size: 16,
                  fill: "#f97316", label: "#ffffff", border: 0, shadow: true },
                { tag: "flat is the text button", props: { flat: true }, padH: 16, padV: 12, size: 14,
                  fill: "transparent", label: "#f97316", border: 0, shadow: false },
                { tag: "outlined", props: { outlined: true }, radius: 12, padH: 24, padV: 16, size: 16,
                  fill: "transparent", label: "#f97316", border: 1.5, shadow: false },
            ]
        }
        function test_buttonVariants(data) {
            const button = make(buttonComponent, data.props)
            compare(button.leftPadding, data.padH)
            compare(button.rightPadding, data.padH)
            compare(button.topPadding, data.padV)
            compare(button.bottomPadding, data.padV)
            compare(button.font.family, "Poppins")
            compare(button.font.pixelSize, data.size)
            compare(button.font.weight, Font.DemiBold)
            compare(button.font.capitalization, Font.MixedCase)
            const label = part(button, "buttonLabel")
            compare(label.text, "Sign in")
            compare(label.font.capitalization, Font.MixedCase)
            verify(Qt.colorEqual(label.color, data.label), String(label.color))
            // Left to its own size, the button fits its whole label.
            compare(label.width, label.implicitWidth)
            compare(button.width, label.implicitWidth + 2 * data.padH)
            const fill = part(button, "buttonFill")
            if (data.radius !== undefined)
                compare(fill.radius, data.radius)
            verify(Qt.colorEqual(fill.color, data.fill), String(fill.color))
            compare(fill.border.width, data.border)
            if (data.border > 0)
                verify(Qt.colorEqual(fill.border.color, "#f97316"))
            compare(part(button, "buttonShadow").shown, data.shadow)
            // The filled button is as tall as the design's 56-unit buttons, give or take the font.
            if (data.padV === 16)
                verify(button.height >= 52 && button.height <= 58, "height " + button.height)
        }

        function test_busyButtonKeepsItsColourAndShowsARing() {
            const button = make(buttonComponent, { busy: true, enabled: false, text: "" })
            const ring = part(button, "buttonBusy")
            verify(ring.visible)
            verify(ring.running)
            verify(Qt.colorEqual(ring.color, "#ffffff"), String(ring.color))
            verify(!part(button, "buttonLabel").visible)
            verify(Qt.colorEqual(part(button, "buttonFill").color, "#f97316"))

            // Disabled and not busy: the theme's disabled grey.
            button.busy = false
            verify(!Qt.colorEqual(part(button, "buttonFill").color, "#f97316"))
        }

        function test_busyButtonWithALabelShowsRingAndLabel() {
            const button = make(buttonComponent, { busy: true, enabled: false, text: "Sending..." })
            verify(part(button, "buttonBusy").visible)
            verify(part(button, "buttonLabel").visible)
            button.busy = false
            button.enabled = true
            button.icon.name = "send"
            verify(!part(button, "buttonBusy").visible)
            const icon = part(button, "buttonIcon")
            verify(icon.visible)
            compare(icon.text, "send")
            // The icon takes its room beside the whole label.
            const label = part(button, "buttonLabel")
            compare(label.width, label.implicitWidth)
            compare(button.width, button.leftPadding + icon.width + button.spacing + label.implicitWidth + button.rightPadding)
        }

        function test_keyboardPressesAFocusedButton() {
            const first = make(buttonComponent, { text: "First" })
            const button = make(buttonComponent, { y: 100 })
            const clicks = createTemporaryObject(signalSpyComponent, host, { target: button, signalName: "clicked" })
            first.forceActiveFocus()
            verify(!part(first, "focusRing").visible) // not reached from the keyboard
            keyClick(Qt.Key_Tab)
            tryVerify(() => button.activeFocus)
            verify(part(button, "focusRing").visible)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            keyClick(Qt.Key_Space)
            compare(clicks.count, 3)
            button.enabled = false
            button.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(clicks.count, 3)
        }

        Component { id: signalSpyComponent; SignalSpy {} }

        // ---- Text field ---------------------------------------------------------------------

        function test_fieldIsFilledWithTheThemePadding() {
            const field = make(fieldComponent)
            const box = part(field, "fieldBox")
            verify(Qt.colorEqual(box.color, "#f5f1eb"), String(box.color))
            compare(box.radius, 12)
            compare(field.topPadding, 16)
            compare(field.leftPadding, 16)
            compare(field.rightPadding, 16)
            compare(field.bottomPadding, 16)
            compare(field.font.family, "Poppins")
            // A leading icon takes the start of the field; the text starts after it.
            field.leadingIcon = "email"
            verify(part(field, "leadingIcon").visible)
            compare(field.leftPadding, 48)
            // Text and icon share one centre line.
            const icon = part(field, "leadingIcon")
            compare(icon.y + icon.height / 2, box.height / 2)
            compare(field.topPadding, field.bottomPadding)
            compare(field.passwordCharacter, "\u2022")
        }

        function test_fieldBorders_data() {
            return [
                { tag: "at rest", focus: false, error: "", width: 1, color: "#e0e0e0" },
                { tag: "focused", focus: true, error: "", width: 2, color: "#f97316" },
                { tag: "error", focus: false, error: "Please enter your email", width: 1, color: "#ff3b30" },
                { tag: "focused with error", focus: true, error: "Please enter your email", width: 2, color: "#ff3b30" },
            ]
        }
        function test_fieldBorders(data) {
            const field = make(fieldComponent, { errorText: data.error })
            if (data.focus)
                field.forceActiveFocus()
            const box = part(field, "fieldBox")
            compare(box.border.width, data.width)
            verify(Qt.colorEqual(box.border.color, data.color), String(box.border.color))
        }

        function test_labelFloatsAboveTheTextOnFocusAndContent() {
            const field = make(fieldComponent)
            const label = part(field, "fieldLabel")
            const box = part(field, "fieldBox")
            // At rest the label stands where the text will be, at full size.
            compare(label.scale, 1)
            compare(label.y + label.height / 2, box.height / 2)
            compare(label.font.pixelSize, 14)
            verify(Qt.colorEqual(label.color, "#666666"))

            // Typing: the label floats onto the top border, smaller, and stays in view.
            field.forceActiveFocus()
            keyClick("a")
            keyClick("b")
            compare(field.text, "ab")
            tryCompare(label, "y", -label.height / 2)
            tryCompare(label, "scale", 12 / 14)
            verify(label.visible)
            verify(Qt.colorEqual(label.color, "#f97316"))
            // Above the typed text: its bottom edge is above the text's first pixel row.
            verify(label.y + label.height * (1 + label.scale) / 2 <= field.topPadding, "label over the text")
            // The border makes way for it.
            verify(part(field, "labelGap").visible)

            // Without focus but with content it stays up; emptied, it comes back down.
            focusSink.forceActiveFocus()
            verify(!field.activeFocus)
            tryCompare(label, "y", -label.height / 2)
            field.text = ""
            tryCompare(label, "y", (box.height - label.height) / 2)
            verify(!part(field, "labelGap").visible)
        }

        function test_hintShowsOnlyInTheEmptyFocusedField() {
            const field = make(fieldComponent, { hint: "name@example.com" })
            const hint = part(field, "fieldHint")
            verify(!hint.visible)
            field.forceActiveFocus()
            verify(hint.visible)
            verify(Qt.colorEqual(hint.color, "#999999"))
            field.text = "x"
            verify(!hint.visible)
        }

        function test_errorTextSitsUnderTheField() {
            const field = make(fieldComponent)
            const restHeight = field.height
            field.errorText = "Please enter your email"
            const error = part(field, "fieldError")
            const box = part(field, "fieldBox")
            verify(error.visible)
            compare(error.text, "Please enter your email")
            compare(error.font.pixelSize, 12)
            verify(Qt.colorEqual(error.color, "#ff3b30"))
            verify(error.y >= box.height)
            // The field makes room for it, and the box keeps its height.
            verify(field.height >= restHeight + error.implicitHeight)
            compare(box.height, restHeight)
            field.errorText = ""
            verify(!error.visible)
            compare(field.height, restHeight)
        }

        function test_fieldFollowsArabicDirection() {
            page.LayoutMirroring.enabled = true
            page.LayoutMirroring.childrenInherit = true
            const field = make(fieldComponent, { leadingIcon: "email" })
            const icon = part(field, "leadingIcon")
            const label = part(field, "fieldLabel")
            verify(icon.x > field.width / 2, "icon at the right")
            compare(field.rightPadding, 48)
            compare(label.x + label.width, field.width - 48)
            page.LayoutMirroring.enabled = false
        }

        // Typed text starts where the layout starts, whatever its own direction: a name or an
        // e-mail address in Latin letters sits at the right in Arabic, as the labels do.
        function test_typedTextStartsAtTheLayoutStart_data() {
            return [
                { tag: "field, English", component: fieldComponent, rtl: false, text: "jane@example.com" },
                { tag: "field, Arabic", component: fieldComponent, rtl: true, text: "jane@example.com" },
                { tag: "empty field, Arabic", component: fieldComponent, rtl: true, text: "" },
                { tag: "several lines, English", component: multiLineComponent, rtl: false, text: "12 Harbour Road" },
                { tag: "several lines, Arabic", component: multiLineComponent, rtl: true, text: "12 Harbour Road" },
                { tag: "empty, several lines, Arabic", component: multiLineComponent, rtl: true, text: "" },
            ]
        }
        function test_typedTextStartsAtTheLayoutStart(data) {
            page.LayoutMirroring.enabled = data.rtl
            page.LayoutMirroring.childrenInherit = true
            const field = make(data.component, { text: data.text })
            compare(field.effectiveHorizontalAlignment, data.rtl ? Qt.AlignRight : Qt.AlignLeft)
            // Where the text (or the cursor of an empty field) actually begins, beside the same
            // field outside the page, which is never mirrored.
            const plain = createTemporaryObject(data.component, host, { text: data.text, y: 400 })
            const start = field.positionToRectangle(0).x
            const plainStart = plain.positionToRectangle(0).x
            if (data.rtl)
                verify(start > plainStart + 50, "moved to the right: " + start + " from " + plainStart)
            else
                compare(start, plainStart)
        }

        function cleanup() {
            page.LayoutMirroring.enabled = false
        }

        function test_dropDownMatchesTheFields() {
            const field = make(fieldComponent, { leadingIcon: "person" })
            const combo = make(comboComponent, { leadingIcon: "person", y: 100 })
            compare(combo.height, field.height)
            const box = part(combo, "fieldBox")
            verify(Qt.colorEqual(box.color, "#f5f1eb"))
            const label = part(combo, "fieldLabel")
            compare(label.scale, 1)
            combo.currentIndex = 1
            tryCompare(label, "scale", 12 / 14)
            compare(part(combo, "comboText").text, "B")
        }

        // ---- Dialog -------------------------------------------------------------------------

        function test_dialogCarriesTheTheme() {
            const dialog = createTemporaryObject(dialogComponent, page)
            dialog.open()
            tryVerify(() => dialog.opened)
            const panel = part(dialog.background, "dialogPanel")
            compare(panel.radius, 20)
            verify(Qt.colorEqual(panel.color, "#ffffff"))
            const shadow = part(dialog.background, "dialogShadow")
            verify(shadow.shown)
            compare(shadow.elevation, 8)
            verify(shadow.blur >= 10, "a shadow that reads, blur " + shadow.blur)
            verify(shadow.color.a >= 0.2, "shadow strength " + shadow.color.a)
            const title = dialog.header
            compare(title.text, "Dialog title")
            compare(title.font.family, "Poppins")
            compare(title.font.pixelSize, 20)
            compare(title.font.weight, Font.DemiBold)
            verify(Qt.colorEqual(title.color, "#1a1a1a"))
            const text = part(dialog.contentItem, "dialogText")
            compare(text.font.pixelSize, 14)
            compare(text.font.family, "Poppins")
            verify(Qt.colorEqual(text.color, "#666666"), String(text.color))

            // Usable from the keyboard: the main action at the end has the focus and answers Enter.
            const ok = part(dialog.footer, "dialogOk")
            tryVerify(() => ok.activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(() => !dialog.visible)
        }

        function test_dialogButtonsThatDoNotFitStackWhole() {
            const dialog = createTemporaryObject(threeButtonDialog, page)
            dialog.open()
            tryVerify(() => dialog.opened)
            const box = dialog.footer
            const names = ["first", "second", "third"]
            const buttons = names.map(name => part(box, name))
            // Stacked at the end of the box, each with its whole label.
            tryVerify(() => buttons[1].y > buttons[0].y && buttons[2].y > buttons[1].y)
            for (const button of buttons) {
                compare(button.width, button.implicitWidth)
                const right = button.mapToItem(box, button.width, 0).x
                compare(right, box.width - box.rightPadding)
                verify(button.mapToItem(box, 0, 0).x >= box.leftPadding)
                // Inside the box, and the box inside the dialog.
                verify(button.mapToItem(box, 0, button.height).y <= box.height - box.bottomPadding)
            }
            verify(box.mapToItem(dialog.background, 0, box.height).y <= dialog.background.height)
            // With room for them, one row in the same order.
            dialog.width = 600
            const middle = (button) => button.y + button.height / 2
            tryVerify(() => middle(buttons[0]) === middle(buttons[1]) && middle(buttons[1]) === middle(buttons[2]))
            verify(buttons[0].x < buttons[1].x && buttons[1].x < buttons[2].x)
            compare(buttons[2].mapToItem(box, buttons[2].width, 0).x, box.width - box.rightPadding)
        }

        // ---- Text spacing -------------------------------------------------------------------

        function test_lineSpacingIsATimesTheFontSizeFromBaselineToBaseline() {
            const one = make(paragraphComponent, { text: "One", lineSpacing: 1.3 })
            const three = make(paragraphComponent, { text: "One two three four five six seven", lineSpacing: 1.3 })
            verify(three.lineCount >= 3)
            compare((three.implicitHeight - one.implicitHeight) / (three.lineCount - 1), 26)
            // Without a factor, the font's own spacing (larger for Poppins).
            const natural = make(paragraphComponent, { text: "One two three four five six seven" })
            verify(natural.implicitHeight > three.implicitHeight)
        }

        // ---- App bar, card, bottom bar, ring ------------------------------------------------

        function test_appBarRaisesWhenContentScrollsUnder() {
            const bar = make(barComponent)
            compare(bar.height, 56)
            const title = part(bar, "toolBarTitle")
            compare(title.font.pixelSize, 18)
            compare(title.font.weight, Font.DemiBold)
            compare(title.x + title.width / 2, bar.contentItem.width / 2)
            verify(!part(bar, "toolBarShadow").shown)
            bar.scrolled = true
            verify(part(bar, "toolBarShadow").shown)
        }

        function test_cardKeepsItsMargin() {
            const card = make(frameComponent)
            compare(card.leftInset, 8)
            compare(card.topInset, 8)
            const surface = part(card, "cardSurface")
            compare(surface.radius, 16)
            compare(surface.width, 200 - 16)
        }

        function test_bottomBarColours() {
            const bar = make(tabBarComponent)
            const tours = bar.itemAt(0)
            const bookings = bar.itemAt(1)
            compare(tours.width, bookings.width)
            // Icon and label sit together in the middle of a tall bar.
            bar.height = 80
            const icon = part(tours, "tabIcon")
            const label = part(tours, "tabLabel")
            const top = icon.mapToItem(tours, 0, 0).y
            const bottom = label.mapToItem(tours, 0, label.height).y
            verify(Math.abs(top - (tours.height - bottom)) <= 1, "top gap " + top + ", bottom gap " + (tours.height - bottom))
            verify(Qt.colorEqual(part(tours, "tabLabel").color, "#f97316"))
            verify(Qt.colorEqual(part(bookings, "tabLabel").color, "#999999"))
            mouseClick(bookings)
            compare(bar.currentIndex, 1)
            verify(Qt.colorEqual(part(bookings, "tabIcon").color, "#f97316"))
            verify(Qt.colorEqual(part(tours, "tabIcon").color, "#999999"))
        }

        Component { id: ringComponent; BusyIndicator { width: 32; height: 32 } }

        function test_ringFillsItsBox() {
            const ring = make(ringComponent)
            compare(part(ring, "busyRing").width, 32)
        }
    }
}
