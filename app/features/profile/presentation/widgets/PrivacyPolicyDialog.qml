import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillfen

// The privacy policy: one fixed English text that scrolls, and "Close".
AccountDialog {
    id: dialog
    objectName: "privacyPolicyDialog"

    heading: "Privacy Policy"
    headingIcon: "privacy_tip"
    height: Math.min(implicitHeight, (parent ? parent.height : 600) - 48)

    contentItem: Flickable {
        id: flick
        LayoutMirroring.enabled: Localization.rtl
        LayoutMirroring.childrenInherit: true
        implicitHeight: policy.implicitHeight
        contentHeight: policy.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: flick.contentHeight > flick.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
        Keys.onUpPressed: flick.contentY = Math.max(0, flick.contentY - 40)
        Keys.onDownPressed: flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height, flick.contentY + 40))
        Text {
            id: policy
            objectName: "privacyPolicyText"
            width: flick.width - 12
            text: ProfileRules.privacyPolicyText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * 1.6)
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: "#424242"
        }
    }

    footer: DialogButtons {
        Button {
            objectName: "privacyCloseButton"
            flat: true
            text: "Close"
            onClicked: dialog.close()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
    }
}
