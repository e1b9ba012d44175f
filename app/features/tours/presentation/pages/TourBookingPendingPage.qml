import QtQuick
import QtQuick.Controls
import Quillfen

// Where "Book Now" leads while the app has no booking form: the form's top bar over an empty
// page, with the same way back (the arrow or Escape). It takes the tour the form would be given.
AccountPage {
    objectName: "tourBookingPage"
    title: "Book Your Tour"
    focus: true

    property var tour

    StackView.onActivated: forceActiveFocus()
}
