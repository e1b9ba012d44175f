import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Quillfen

// The tours tab: the header with the filter button, the search bar, the active-filter chips and
// the list area (loading, error, empty, or the grid of tour cards). What it shows comes from
// ToursViewState, which owns the tab's TourBloc; this file lays it out and passes the customer's
// actions on.
//
// Keyboard: the arrow keys move between cards, Enter or Space opens one, Page Up/Down, Home and
// End scroll; F5 reloads like a pull from the top.
Page {
    id: page
    objectName: "toursPage"

    readonly property color pageColor: "#FAFAFA"
    readonly property alias filterSheet: filterSheet

    background: Rectangle { color: page.pageColor }

    ToursViewState {
        id: tab
    }
    // For tests and the main page.
    readonly property alias viewState: tab

    // Any id opens its tour (0 and below too: the server answers for them); a row without a tour
    // (the loading row) has none. The id is the model's decimal text, passed on as it is: a
    // JavaScript number would round ids past 2^53.
    function openTour(tourId) {
        if (typeof tourId === "string" && tourId !== "")
            Navigator.push(Navigator.page("TourDetailsPage"), { tourId: tourId })
    }

    // Opens the filter sheet on the current choice; "Apply Filters" reloads page 1 with the new one.
    function showFilters() {
        if (filterSheet.visible)
            return
        filterSheet.initialDifficulty = tab.selectedDifficulty
        filterSheet.initialSortBy = tab.selectedSortBy
        filterSheet.open()
    }

    // The clear button and a chip's close button go away when pressed: the search field takes the
    // keyboard instead.
    function clearSearch() {
        searchField.text = ""
        tab.search("")
        searchField.forceActiveFocus(InputMode.focusReason)
    }

    function removeFilter(clear) {
        clear()
        searchField.forceActiveFocus(InputMode.focusReason)
    }

    Shortcut {
        sequence: StandardKey.Refresh
        enabled: page.visible && !filterSheet.visible
        onActivated: tab.refresh()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // ---- header ---------------------------------------------------------------------------
        Rectangle {
            id: header
            objectName: "toursHeader"
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 24 * DesignScale.sh
            color: "white"
            z: 1
            SoftShadow {
                anchors.fill: parent
                z: -1
                elevation: 2
            }
            RowLayout {
                id: headerRow
                anchors.fill: parent
                anchors.leftMargin: 20 * DesignScale.sw
                anchors.rightMargin: 20 * DesignScale.sw
                spacing: 12 * DesignScale.sw
                AppLogo {
                    style: AppLogoStyle.IconOnly
                    size: 40
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text {
                        objectName: "toursTitle"
                        Layout.fillWidth: true
                        text: "Discover"
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        color: "#1A1A1A"
                        font.family: Theme.fontFamily
                        font.pixelSize: 22 * DesignScale.sp
                        font.weight: Font.Bold
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Amazing Adventures"
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        color: Theme.secondary
                        font.family: Theme.fontFamily
                        font.pixelSize: 13 * DesignScale.sp
                        font.weight: Font.Medium
                    }
                }
                AbstractButton {
                    id: filterButton
                    objectName: "filterButton"
                    focusPolicy: Qt.StrongFocus
                    implicitWidth: filterContent.implicitWidth + 24 * DesignScale.sw
                    implicitHeight: 44 * DesignScale.sw
                    Accessible.name: "Filters"
                    Keys.onReturnPressed: page.showFilters()
                    Keys.onEnterPressed: page.showFilters()
                    onClicked: page.showFilters()
                    background: Rectangle {
                        radius: 14 * DesignScale.sr
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: "#FB923C" }
                            GradientStop { position: 1; color: Theme.primary }
                        }
                        FocusRing { target: filterButton; shapeRadius: 14 * DesignScale.sr }
                    }
                    contentItem: Item {
                        Row {
                            id: filterContent
                            anchors.centerIn: parent
                            spacing: 4 * DesignScale.sw
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "tune"
                                size: 22 * DesignScale.sp
                                color: "white"
                            }
                            Rectangle {
                                objectName: "filterDot"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: tab.hasActiveFilters
                                width: 8 * DesignScale.sw
                                height: width
                                radius: width / 2
                                color: "white"
                            }
                        }
                    }
                }
            }
        }

        // ---- search bar -------------------------------------------------------------------------
        // A rounded white box: the search icon, the one-line field with its hint (gone while
        // there is text) and, while there is text, the clear button.
        Item {
            id: searchBar
            objectName: "searchBar"
            Layout.fillWidth: true
            Layout.leftMargin: 20 * DesignScale.sw
            Layout.rightMargin: 20 * DesignScale.sw
            Layout.topMargin: 16 * DesignScale.sh
            implicitHeight: Math.max(48, 52 * DesignScale.sh)

            SoftShadow {
                anchors.fill: parent
                elevation: 1
                radius: searchBox.radius
            }
            Rectangle {
                id: searchBox
                objectName: "searchBox"
                anchors.fill: parent
                radius: 16 * DesignScale.sr
                color: "white"
                border.width: searchField.activeFocus ? 2 : 1
                border.color: searchField.activeFocus ? Theme.primary : "#EEEEEE"
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16 * DesignScale.sw
                anchors.rightMargin: 4 * DesignScale.sw
                spacing: 10 * DesignScale.sw
                Icon {
                    objectName: "searchIcon"
                    name: "search"
                    size: 22 * DesignScale.sp
                    color: "#9E9E9E"
                }
                T.TextField {
                    id: searchField
                    objectName: "searchField"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.rightMargin: text !== "" ? 0 : 12 * DesignScale.sw
                    padding: 0
                    background: null
                    verticalAlignment: TextInput.AlignVCenter
                    horizontalAlignment: TextInput.AlignLeft
                    placeholderText: "Search tours..."
                    color: "#1A1A1A"
                    selectionColor: Theme.primaryContainer
                    selectedTextColor: "white"
                    selectByMouse: true
                    font.family: Theme.fontFamily
                    font.pixelSize: 15 * DesignScale.sp
                    Text {
                        objectName: "searchHint"
                        anchors.fill: parent
                        visible: searchField.length === 0 && searchField.preeditText === ""
                        text: searchField.placeholderText
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        color: Theme.inputHint.color
                        font: searchField.font
                    }
                    // Every change the customer makes loads page 1 with the new text.
                    onTextEdited: tab.search(text)
                    Keys.onEscapePressed: (event) => {
                        if (text !== "") {
                            page.clearSearch()
                            event.accepted = true
                        } else {
                            event.accepted = false
                        }
                    }
                    Keys.onDownPressed: grid.forceActiveFocus()
                }
                Loader {
                    active: searchField.text !== ""
                    visible: active
                    sourceComponent: clearSearchComponent
                }
            }
        }
        Component {
            id: clearSearchComponent
            ToolButton {
                objectName: "clearSearchButton"
                focusPolicy: Qt.TabFocus
                Accessible.name: "Clear search"
                icon.name: "clear"
                icon.width: 20
                icon.height: 20
                icon.color: "#9E9E9E"
                onClicked: page.clearSearch()
            }
        }

        // ---- active filters ---------------------------------------------------------------------
        Flow {
            objectName: "activeFilters"
            Layout.fillWidth: true
            Layout.leftMargin: 20 * DesignScale.sw
            Layout.rightMargin: 20 * DesignScale.sw
            Layout.topMargin: 12 * DesignScale.sh
            visible: tab.hasActiveFilters
            spacing: 8 * DesignScale.sw
            FilterChip {
                objectName: "difficultyFilterChip"
                visible: tab.difficultyChipLabel !== ""
                label: tab.difficultyChipLabel
                onCloseClicked: page.removeFilter(tab.clearDifficulty)
            }
            FilterChip {
                objectName: "sortFilterChip"
                visible: tab.sortChipLabel !== ""
                label: tab.sortChipLabel
                onCloseClicked: page.removeFilter(tab.clearSortBy)
            }
        }

        // ---- list area --------------------------------------------------------------------------
        Item {
            id: listArea
            objectName: "toursListArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8 * DesignScale.sh
            clip: true

            // Loading.
            ColumnLayout {
                objectName: "toursLoading"
                anchors.centerIn: parent
                visible: tab.status === ToursViewState.Loading
                spacing: 16 * DesignScale.sh
                BusyIndicator {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 40
                    implicitHeight: 40
                    running: parent.visible
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Loading tours..."
                    color: "#757575"
                    font.family: Theme.fontFamily
                    font.pixelSize: 14 * DesignScale.sp
                }
            }

            // Error.
            ColumnLayout {
                objectName: "toursError"
                anchors.centerIn: parent
                width: parent.width - 48 * DesignScale.sw
                visible: tab.status === ToursViewState.Error
                spacing: 12 * DesignScale.sh
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 88 * DesignScale.sw
                    implicitHeight: implicitWidth
                    radius: implicitWidth / 2
                    color: "#FFEBEE"
                    Icon {
                        anchors.centerIn: parent
                        name: "error_outline"
                        size: 44 * DesignScale.sp
                        color: "#E53935"
                    }
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Oops! Something went wrong"
                    color: "#1A1A1A"
                    font.family: Theme.fontFamily
                    font.pixelSize: 18 * DesignScale.sp
                    font.weight: Font.Bold
                }
                Paragraph {
                    objectName: "toursErrorMessage"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: tab.errorMessage
                    font.pixelSize: 14 * DesignScale.sp
                }
                Button {
                    objectName: "tryAgainButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8 * DesignScale.sh
                    text: "Try Again"
                    icon.name: "refresh"
                    onClicked: tab.refresh()
                }
            }

            // Nothing found.
            ColumnLayout {
                objectName: "toursEmpty"
                anchors.centerIn: parent
                width: parent.width - 48 * DesignScale.sw
                visible: tab.status === ToursViewState.Empty
                spacing: 12 * DesignScale.sh
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 88 * DesignScale.sw
                    implicitHeight: implicitWidth
                    radius: implicitWidth / 2
                    color: "#EEEEEE"
                    Icon {
                        anchors.centerIn: parent
                        name: "search_off"
                        size: 44 * DesignScale.sp
                        color: "#9E9E9E"
                    }
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "No tours found"
                    color: "#1A1A1A"
                    font.family: Theme.fontFamily
                    font.pixelSize: 18 * DesignScale.sp
                    font.weight: Font.Bold
                }
                Paragraph {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Try adjusting your filters or search terms"
                    font.pixelSize: 14 * DesignScale.sp
                }
                Button {
                    objectName: "clearFiltersButton"
                    Layout.alignment: Qt.AlignHCenter
                    visible: tab.hasActiveFilters
                    flat: true
                    text: "Clear Filters"
                    icon.name: "clear_all"
                    onClicked: tab.clearFilters()
                }
            }

            // The tours.
            GridView {
                id: grid
                objectName: "toursGrid"
                // Columns, padding and the cell's shape follow the width of the list area; the gap
                // is 14 both ways (logical pixels). Each cell holds half a gap on each side: the
                // grid is inset by the padding less half a gap, and so are its header and footer.
                readonly property var layout: tab.gridLayout(listArea.width)
                readonly property real gap: layout.spacing
                readonly property real inset: layout.padding - gap / 2
                readonly property real cardWidth: (listArea.width - 2 * layout.padding - (layout.columns - 1) * gap) / layout.columns
                readonly property real cardHeight: cardWidth / layout.aspectRatio

                anchors.fill: parent
                anchors.leftMargin: inset
                anchors.rightMargin: inset
                visible: tab.status === ToursViewState.Loaded
                model: tab.tours
                focus: true
                activeFocusOnTab: true
                keyNavigationEnabled: true
                boundsBehavior: Flickable.DragOverBounds
                pixelAligned: true
                // One row is made ready beyond each edge of the view.
                cacheBuffer: Math.max(0, cellHeight)
                // The grid of this Qt destroys the cells it lets go all the same; the cards, the
                // heavy part of a cell, are lent to the cells instead (below).
                reuseItems: true
                // A hair less than the exact share, so that rounding never drops a column.
                cellWidth: Math.floor((cardWidth + gap) * 100) / 100
                cellHeight: cardHeight + gap
                header: Item { width: 1; height: grid.inset }
                footer: Item { width: 1; height: grid.inset }
                // At the window's edge rather than inside the padding.
                ScrollBar.vertical: ScrollBar {
                    parent: listArea
                    x: grid.effectiveLayoutDirection === Qt.RightToLeft ? 0 : listArea.width - width
                    height: listArea.height
                    policy: ScrollBar.AsNeeded
                }

                // How far it is scrolled, and how far it can be: past 90 %, the next page.
                readonly property real scrollOffset: contentY - originY
                readonly property real scrollExtent: Math.max(0, contentHeight - height)
                // (Worked out here: a binding on contentY may not have caught up yet.)
                onContentYChanged: {
                    if (visible)
                        tab.scrolled(contentY - originY, Math.max(0, contentHeight - height))
                }

                // Pull from the top, let go: the list reloads at once.
                readonly property real pullThreshold: 72
                onDragEnded: {
                    if (verticalOvershoot < -pullThreshold)
                        tab.refresh()
                }

                // A new list starts at its first card; reached from the keyboard, the grid shows its
                // current card.
                onCountChanged: {
                    if (count > 0 && (currentIndex < 0 || currentIndex >= count))
                        currentIndex = 0
                }
                onActiveFocusChanged: {
                    if (!activeFocus || count === 0 || !InputMode.tabbing)
                        return
                    if (currentIndex < 0 || currentIndex >= count)
                        currentIndex = 0
                    positionViewAtIndex(currentIndex, GridView.Contain)
                }

                // A cell is light: the grid makes and destroys cells as they scroll in and out, and
                // the card, by far the heaviest part, is lent to it from the page's spare cards.
                delegate: Item {
                    id: cell
                    required property int index
                    required property string kind
                    required property var model
                    width: grid.cellWidth
                    height: grid.cellHeight

                    property Item card: null
                    // A tour cell in the grid holds a card; anything else gives its card back.
                    function holdCard() {
                        const wanted = kind === "tour" && parent !== null
                        if (wanted && !card) {
                            card = page.lendCard(cell)
                        } else if (!wanted && card) {
                            page.takeCardBack(card)
                            card = null
                        }
                    }
                    // The grid takes a cell out of the view (parent null) before destroying it.
                    Component.onCompleted: holdCard()
                    onKindChanged: holdCard()
                    onParentChanged: holdCard()

                    Loader {
                        anchors.fill: parent
                        active: cell.kind !== "tour"
                        sourceComponent: Item {
                            objectName: "loadingMoreCell"
                            BusyIndicator {
                                anchors.centerIn: parent
                                width: 32
                                height: 32
                                running: true
                            }
                        }
                    }
                }

                // A new first page (a search, a filter, a reload) starts at the top with its first
                // card current, wherever the last list was left.
                Connections {
                    target: tab.tours
                    function onModelReset() {
                        grid.currentIndex = 0
                        grid.positionViewAtBeginning()
                    }
                }

                // Page Up/Down scroll; the arrows move between cards, Home and End go to the ends.
                ScrollKeys {
                    id: gridScrollKeys
                    flickable: grid
                    pageStep: Math.max(0, grid.height - grid.cellHeight / 2)
                    arrows: false
                    homeEnd: ScrollKeys.NoHomeEnd
                }
                Keys.onPressed: (event) => {
                    if (gridScrollKeys.handle(event.key, event.modifiers)) {
                        // scrolled
                    } else if (event.key === Qt.Key_Home) {
                        positionViewAtBeginning()
                        currentIndex = 0
                    } else if (event.key === Qt.Key_End) {
                        positionViewAtEnd()
                        currentIndex = count - 1
                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                        page.openTour(tab.tours.tourIdAt(currentIndex))
                    } else {
                        return
                    }
                    event.accepted = true
                }
            }

            // The pull-to-refresh indicator, while the grid is pulled down past its top.
            Rectangle {
                objectName: "pullIndicator"
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.min(-grid.verticalOvershoot, grid.pullThreshold) - height / 2
                visible: grid.visible && grid.dragging && grid.verticalOvershoot < 0
                width: 40
                height: 40
                radius: 20
                color: "white"
                border.color: "#EEEEEE"
                Icon {
                    anchors.centerIn: parent
                    name: "refresh"
                    size: 24
                    rotation: Math.min(1, -grid.verticalOvershoot / grid.pullThreshold) * 270
                    color: Theme.primary
                }
            }
        }
    }

    // An active filter: its label and a close button (only the button reacts).
    component FilterChip: Rectangle {
        id: chip
        property string label
        signal closeClicked()
        width: chipRow.implicitWidth + 20 * DesignScale.sw
        height: chipRow.implicitHeight + 10 * DesignScale.sh
        radius: height / 2
        color: Qt.rgba(249 / 255, 115 / 255, 22 / 255, 0.1)
        border.width: 1
        border.color: Qt.rgba(249 / 255, 115 / 255, 22 / 255, 0.3)
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 6 * DesignScale.sw
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "filter_list"
                size: 16 * DesignScale.sp
                color: Theme.primary
            }
            Text {
                objectName: chip.objectName + "Label"
                anchors.verticalCenter: parent.verticalCenter
                text: chip.label
                textFormat: Text.PlainText
                color: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: 13 * DesignScale.sp
                font.weight: Font.Medium
            }
            ToolButton {
                objectName: chip.objectName + "Close"
                anchors.verticalCenter: parent.verticalCenter
                focusPolicy: Qt.TabFocus
                padding: 2
                implicitWidth: icon.width + 4
                implicitHeight: icon.height + 4
                Accessible.name: "Remove filter " + chip.label
                icon.name: "close"
                icon.width: 16 * DesignScale.sp
                icon.height: 16 * DesignScale.sp
                icon.color: Theme.primary
                onClicked: chip.closeClicked()
            }
        }
    }

    // ---- the cards of the grid -------------------------------------------------------------
    // A card is lent to a grid cell while the cell is in the grid and taken back when it leaves.
    // A spare card waits here, hidden, for the next cell; once its last cell is destroyed it shows
    // nothing and holds no picture.
    Item {
        id: spareShelf
        visible: false
    }
    property var spareCards: []
    readonly property int maxSpareCards: 2

    function lendCard(cell) {
        const card = spareCards.length > 0 ? spareCards.pop() : cardComponent.createObject(spareShelf)
        card.parent = cell
        card.cell = cell
        card.lent = true
        return card
    }

    function takeCardBack(card) {
        card.lent = false
        card.parent = spareShelf
        if (spareCards.length < maxSpareCards)
            spareCards.push(card)
        else
            card.destroy()
    }

    Component {
        id: cardComponent
        TourCard {
            // The grid cell the card was lent to last, and whether it is still there.
            property var cell: null
            property bool lent: false
            readonly property var tour: cell ? cell.model : null

            x: grid.gap / 2
            y: grid.gap / 2
            width: grid.cardWidth
            height: grid.cardHeight
            objectName: lent && tour ? "tourCard_" + tour.tourId : ""
            tourId: tour ? tour.tourId : ""
            title: tour ? tour.title : ""
            imageUrl: tour ? tour.imageUrl : ""
            featured: tour ? tour.featured : false
            discounted: tour ? tour.discounted : false
            discountText: tour ? tour.discountText : ""
            durationText: tour ? tour.durationText : ""
            hasCategory: tour ? tour.hasCategory : false
            categoryName: tour ? tour.categoryName : ""
            difficultyText: tour ? tour.difficultyText : ""
            difficultyColor: tour ? tour.difficultyColor : "transparent"
            showsDistance: tour ? tour.showsDistance : false
            distanceText: tour ? tour.distanceText : ""
            showsRating: tour ? tour.showsRating : false
            ratingText: tour ? tour.ratingText : ""
            bookingsText: tour ? tour.bookingsText : ""
            originalPriceText: tour ? tour.originalPriceText : ""
            priceText: tour ? tour.priceText : ""
            pageColor: page.pageColor
            // The ring shows while the keyboard is in use, not after a click.
            focused: lent && cell !== null && grid.activeFocus && InputMode.keyboard && grid.currentIndex === cell.index
            onTapped: {
                if (!lent || !cell)
                    return
                grid.currentIndex = cell.index
                page.openTour(tourId)
            }
        }
    }

    // Shown over the whole window; each opening starts from the list's current choice.
    TourFilterBottomSheet {
        id: filterSheet
        parent: Overlay.overlay
        onApplied: (difficulty, sortBy) => tab.applyFilters(difficulty, sortBy)
    }
}
