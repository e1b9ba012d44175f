import QtQuick
import QtQuick.Controls
import Quillfen

// One tour in full: the collapsing photo gallery, the title and price, the key facts and every
// section the tour has, with a floating back button and the booking bar. The tours list pushes
// it with { tourId: <id> }, the id as its decimal text (TourListModel.tourIdAt).
Page {
    id: page
    objectName: "tourDetailsPage"

    property string tourId

    // Whether this page is the one on screen (the gallery turns only then).
    readonly property bool onTop: StackView.view === null || StackView.status === StackView.Active
    // The scroll view of the loaded tour, while there is one.
    readonly property Flickable scroller: body.item ? body.item.scroller : null

    background: Rectangle { color: MaterialColors.grey50 }
    focus: true

    TourDetailsScreen {
        id: details
        tourId: page.tourId
    }

    function goBack() {
        if (StackView.view === null || StackView.status === StackView.Active)
            Navigator.pop()
    }

    // Opens the booking form with the loaded tour.
    function bookNow() {
        if (details.status !== TourDetailsScreen.Loaded || !onTop)
            return
        Navigator.push(Navigator.page("TourBookingPage"), { tour: details.tour })
    }

    ScrollKeys {
        id: scrollKeys
        flickable: page.scroller
        lineStep: 48 * DesignScale.sh
        space: true
    }
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            goBack()
            event.accepted = true
            return
        }
        event.accepted = scrollKeys.handle(event.key, event.modifiers)
    }

    StackView.onActivated: forceActiveFocus()
    // A page that leaves the stack closes its state holder at once (the shell then destroys it).
    StackView.onRemoved: details.close()
    Component.onCompleted: forceActiveFocus()

    BusyIndicator {
        objectName: "detailsLoading"
        anchors.centerIn: parent
        visible: details.status === TourDetailsScreen.Loading
        running: visible
    }

    TourDetailsErrorView {
        objectName: "detailsError"
        anchors.fill: parent
        visible: details.status === TourDetailsScreen.Error
        message: details.errorMessage
        onBack: page.goBack()
    }

    Loader {
        id: body
        objectName: "detailsBody"
        anchors.fill: parent
        active: details.status === TourDetailsScreen.Loaded
        sourceComponent: tourComponent
    }

    Component {
        id: tourComponent

        Item {
            readonly property alias scroller: flick

            Flickable {
                id: flick
                objectName: "detailsScroller"
                anchors.fill: parent
                contentWidth: width
                contentHeight: gallery.expandedHeight + content.height
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { objectName: "detailsScrollBar" }

                Column {
                    id: content
                    y: gallery.expandedHeight
                    width: flick.width

                    TourDetailsHeader {
                        objectName: "detailsHeader"
                        screen: details
                    }
                    Item { width: 1; height: 8 * DesignScale.sh }
                    TourQuickFacts {
                        screen: details
                    }
                    Item { width: 1; height: 16 * DesignScale.sh }

                    Repeater {
                        model: details.sections
                        delegate: Loader {
                            required property var modelData
                            objectName: "section_" + modelData.key
                            width: content.width
                            Component.onCompleted: {
                                const file = page.sectionFiles[modelData.key]
                                let properties = { screen: details, title: modelData.title, icon: modelData.icon }
                                if (file === "TourIconListSection")
                                    properties = { entries: details[modelData.key], title: modelData.title, icon: modelData.icon }
                                setSource(Qt.resolvedUrl("../widgets/" + file + ".qml"), properties)
                            }
                        }
                    }

                    // Room for the last section to scroll clear of the booking bar.
                    Item { width: 1; height: 100 * DesignScale.sh }
                }

                TourGalleryBar {
                    id: gallery
                    objectName: "galleryBar"
                    z: 2
                    y: flick.contentY
                    width: flick.width
                    screen: details
                    scrolled: flick.contentY
                    ticking: page.onTop
                }
            }

            TourFloatingBackButton {
                anchors.left: parent.left
                anchors.leftMargin: 16 * DesignScale.sw
                anchors.top: parent.top
                anchors.topMargin: 8 * DesignScale.sh
                onClicked: page.goBack()
            }

            TourBookingBar {
                objectName: "bookingBar"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                screen: details
                onBookNow: page.bookNow()
            }
        }
    }

    // The file that draws each section.
    readonly property var sectionFiles: ({
        overview: "TourOverviewSection",
        highlights: "TourHighlightsSection",
        itinerary: "TourItinerarySection",
        included: "TourIncludedSection",
        accommodation: "TourAccommodationSection",
        whatToBring: "TourIconListSection",
        requirements: "TourIconListSection",
        equipment: "TourIconListSection",
        logistics: "TourLogisticsSection",
        pricing: "TourPricingSection",
        locations: "TourLocationsSection",
        reviews: "TourReviewsSection"
    })
}
