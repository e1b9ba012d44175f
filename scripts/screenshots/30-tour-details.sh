# The tour details page: the top of a rich tour, its itinerary, the icon lists, the group price
# table and the reviews; then a tour without any picture, and a tour that fails to load. Each is
# opened from the tours tab by a search. Bringing a section into view leaves it under the pinned
# bar or the booking bar, which the probe does not know of: a few arrow keys (one line each) then
# move it clear of them.

# Opens the tour card ID after a search for TEXT, and waits for its title.
open_tour() {
  fill toursPage/searchField "$1"
  click "tourCard_$2"
  wait_for detailsTitle 30
}

leave_tour() {
  key Escape
  wait_gone tourDetailsPage
}

to_main
click tabButton0
wait_for toursPage

open_tour 'Dolomites' 19
# The carousel's first picture, drawn (it turns only after 5 seconds).
ui wait-prop carousel/galleryPage status 2 30
shot 30-details-top
ui scroll section_itinerary
key Up Up
wait_for section_itinerary/sectionTitle
shot 31-details-itinerary
ui scroll section_pricing
key Down Down Down
wait_for priceTable
shot 33-details-price-table
key End
wait_for section_reviews
shot 34-details-reviews
leave_tour

open_tour 'Gavia' 1
ui scroll section_whatToBring
key Down Down Down Down
wait_for section_whatToBring/sectionTitle
shot 32-details-icon-lists
leave_tour

# The booking bar with a full price of four figures beside the price, at 430 and at the
# narrowest window: both prices whole, "Book Now" beside them.
open_tour 'Three Passes' 15
wait_for bookingBar/bookNowButton
shot 37-details-booking-bar
window_size 380 640
wait_for bookingBar/bookNowButton
shot 38-details-booking-bar-narrowest
window_size 430 880
leave_tour

open_tour 'Chiavenna Short' 26
wait_for noImageBlock
shot 35-details-no-images
leave_tour

# The server fails on that tour: the error view with its way back.
stub_fault '{"method": "GET", "path": "/tours/19", "times": -1, "action": {"type": "status", "status": 500}}'
fill toursPage/searchField 'Dolomites'
click tourCard_19
wait_for detailsError/errorBackButton 30
shot 36-details-error
stub_clear_faults
click detailsError/errorBackButton
wait_gone tourDetailsPage

click toursPage/clearSearchButton
wait_gone toursPage/clearSearchButton
