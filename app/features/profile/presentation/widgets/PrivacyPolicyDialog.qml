import QtQuick
import QtQuick.Controls
import Quillfen

// The privacy policy: one fixed English text that scrolls, and "Close".
AccountDialog {
    id: dialog
    objectName: "privacyPolicyDialog"

    title: "Privacy Policy"
    header: DialogTitleRow {
        iconName: "privacy_tip"
        iconColor: Theme.primary
        text: dialog.title
    }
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
        Paragraph {
            id: policy
            objectName: "privacyPolicyText"
            width: flick.width - 12
            text: ProfileRules.privacyPolicyText
            lineSpacing: 1.6
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "privacyCloseButton"
            flat: true
            text: "Close"
            onClicked: dialog.close()
        }
    }
}
