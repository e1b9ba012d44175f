# The bookings tab and the private content: the list with every status, a private page with every
# section, one whose map is plain text, one with nothing released yet, a private load that fails,
# the empty and error views of the list, and the list and a private page in the smallest and the
# widest window. Starts on the main page of the demo customer and leaves it there, on the bookings
# tab, in the default window.
to_main
click tabButton1
wait_for bookingsPage
ui wait-prop bookingsList count 6
wait_for bookingCard_5
shot 80-bookings-pending
# Newest first: 5 pending, 6 confirmed, 1 confirmed with private content, 4 cancelled, 2 completed, 3 pending.
ui scroll bookingsList 2
wait_for bookingCard_1/viewPrivateContentButton
shot 81-bookings-confirmed
ui scroll bookingsList 3
wait_for bookingCard_4
shot 82-bookings-cancelled
ui scroll bookingsList 4
wait_for bookingCard_2
shot 83-bookings-completed

# A private page with every section, top and bottom.
click bookingCard_2/viewPrivateContentButton
wait_for privateTourContentPage
shot 84-private-map-text
click backButton
wait_gone privateTourContentPage
ui scroll bookingsList 2
click bookingCard_1/viewPrivateContentButton
wait_for privateTourContentPage
shot 85-private-top
ui scroll fileRow1
wait_for fileRow1
shot 86-private-files
click backButton
wait_gone privateTourContentPage

# Nothing released yet.
stub_fault '{"method": "GET", "path": "/bookings/1/private-content", "times": 1, "action": {"type": "status", "status": 200, "body": {"success": true, "data": {"booking_number": "QF-2026-000001", "tour": {"id": 19, "title": "Dolomites Crossing"}, "private_content": {"title": "", "links": [], "files": []}}}}}'
click bookingCard_1/viewPrivateContentButton
wait_for noPrivateContent
shot 87-private-none
click backButton
wait_gone privateTourContentPage

# A private load that fails.
stub_fault '{"method": "GET", "path": "/bookings/1/private-content", "times": 1, "action": {"type": "status", "status": 500}}'
click bookingCard_1/viewPrivateContentButton
open_dialog appErrorDialog "Server Error"
shot 88-private-server-error
close_dialog appErrorDialog

# The list's empty and error views (F5 reloads it), then the list again.
stub_fault '{"method": "GET", "path": "/bookings", "times": 1, "action": {"type": "status", "status": 200, "body": {"success": true, "data": {"bookings": []}}}}'
key F5
wait_for bookingsEmpty
shot 89-bookings-empty
stub_fault '{"method": "GET", "path": "/bookings", "times": 1, "action": {"type": "status", "status": 500}}'
key F5
wait_for bookingsError
shot 90-bookings-error
click tryAgainButton
wait_for bookingCard_5
stub_clear_faults

# The smallest window, then the widest: a card with its private-content button, and a private page.
bookings_at_size() {
  window_size "$1" "$2"
  ui scroll bookingsList 2
  ui scroll bookingCard_1/viewPrivateContentButton
  wait_for bookingCard_1/viewPrivateContentButton
  shot "$3"
  click bookingCard_1/viewPrivateContentButton
  wait_for privateTourContentPage
  shot "$4"
  click backButton
  wait_gone privateTourContentPage
}
bookings_at_size 380 640 91-bookings-small 92-private-small
bookings_at_size 620 1000 93-bookings-wide 94-private-wide
window_size 430 880

# A private page whose tour has no picture: the title and the booking number keep their inset.
stub_fault '{"method": "GET", "path": "/bookings/1/private-content", "times": 1, "action": {"type": "status", "status": 200, "body": {"success": true, "data": {"booking_number": "QF-2026-000001", "tour": {"id": 19, "title": "Dolomites Crossing"}, "private_content": {"title": "Dolomites Crossing - rider pack", "map": "https://www.openstreetmap.org/?mlat=46.4983&mlon=11.3548", "links": [], "files": []}}}}}'
ui scroll bookingsList 2
click bookingCard_1/viewPrivateContentButton
wait_for privateTourContentPage
wait_for openMapButton
shot 95-private-no-picture
click backButton
wait_gone privateTourContentPage
