# Booking a tour, from the details of the first tour: the form as it opens, the calendar, the field
# messages and "Date Required", the form at its prices (5 participants, "Premium"), "Booking
# Confirmed!", and "Booking Failed" over the form with everything typed kept; the form again in the
# smallest window (380 x 640) and the widest (620 x 880). Starts on the main page of the demo
# customer and leaves it there.
to_main

# The window at another size (within its limits), once the screens have taken it.
booking_window_size() {
  local window
  window=$("$UI" find tourBookingPage | sed -n 's/.*"window": *"\([0-9]*\)".*/\1/p' | head -n 1)
  [ -n "$window" ] || fail "no window id for the booking page"
  xdotool windowsize "$window" "$1" "$2" || fail "could not resize the window to $1 x $2"
  ui wait-prop appShell width "$1"
  ui wait-prop appShell height "$2"
  wait_for tourBookingPage
}

# Opens the calendar and accepts DAY (yyyy-MM-dd), showing its month first.
choose_day() {
  click dateField
  open_dialog bookingDatePicker
  if ! "$UI" find "bookingDatePicker/calendarDay_$1" | grep -q '"found": *true'; then
    click datePickerNext
  fi
  click "bookingDatePicker/calendarDay_$1"
  ui wait-prop "bookingDatePicker/calendarDay_$1" chosen true
  click datePickerOk
  wait_gone bookingDatePicker
}

# Back to the top of the form.
form_top() {
  ui scroll tourSummary
  wait_for tourSummary
}

click tabButton0
wait_for toursGrid 30
ui wait-prop toursGrid count 15
click tourCard_1
wait_for tourDetailsPage 30
click bookNowButton
wait_for tourBookingPage
ui wait-prop nameField text 'Alex Rider'
ui wait-prop bookingTourImage status 2 30
shot 70-booking-form

click dateField
open_dialog bookingDatePicker
shot 71-booking-calendar
close_dialog bookingDatePicker

# The contact fields emptied: their messages; filled again, with no date yet: "Date Required".
for field in nameField emailField phoneField; do
  click "$field"
  key ctrl+a BackSpace
done
click confirmButton
ui wait-prop nameField errorText 'Please enter your name'
ui scroll nameField
wait_for nameField
shot 72-booking-field-messages
fill nameField 'Alex Rider'
fill emailField demo@quillfen.test
fill phoneField '+44 20 7946 0958'
click confirmButton
open_dialog appErrorDialog "Date Required"
shot 73-booking-date-required
close_dialog appErrorDialog

# A date two days ahead, 5 participants, "Premium": the prices.
DAY=$(date -d '+2 days' +%F)
choose_day "$DAY"
for _ in 1 2 3 4; do click participantsIncrease; done
ui wait-prop participantsCount text '"5"'
click packageOption_premium
ui wait-prop packageOption_premium chosen true
ui scroll priceSummary
wait_for priceSummary
shot 74-booking-prices

# Confirmed.
click confirmButton
wait_for bookingSuccessDialog 30
shot 75-booking-confirmed
close_dialog bookingSuccessDialog

# The server refuses the next one: "Booking Failed" over the form, which keeps what was typed.
fill specialRequestsField 'Two e-bikes, please'
stub_fault '{"method": "POST", "path": "/bookings", "times": 1, "action": {"type": "status", "status": 500}}'
click confirmButton
open_dialog appErrorDialog "Booking Failed"
shot 76-booking-failed
close_dialog appErrorDialog
stub_clear_faults

# The smallest and the widest window.
form_top
booking_window_size 380 640
shot 77-booking-smallest
ui scroll priceSummary
wait_for priceSummary
shot 78-booking-prices-smallest
booking_window_size 620 880
form_top
shot 79-booking-widest
# The three packages: the VIP one with its diamond outline.
ui scroll packageOption_vip
wait_for packageOption_vip
shot 79-booking-packages-widest
booking_window_size 430 880

click backButton
wait_for tourDetailsPage
click floatingBackButton
wait_for mainPage
