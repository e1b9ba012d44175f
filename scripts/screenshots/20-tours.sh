# The tours tab of the signed-in demo customer: the first page with its pictures, the filter sheet
# with choices, a search with no result under a filter ("Clear Filters"), and a list that failed to
# load ("Try Again"); the first page and the sheet also in the smallest window (380 x 640) and the
# widest (620 x 880).

# Resizes the program's window (the host keeps it within its limits) and waits for the new layout.
resize_window() {
  local window
  window=$("$UI" find mainPage | sed -n 's/.*"window": *"\([0-9]*\)".*/\1/p' | head -n 1)
  [ -n "$window" ] || fail "no window id for the main page"
  xdotool windowsize "$window" "$1" "$2" || fail "could not resize the window to $1 x $2"
  ui wait-prop appShell width "$1"
  ui wait-prop appShell height "$2"
  wait_for toursPage
}

# The first page, with the pictures of the cards on screen.
first_page_shown() {
  wait_for toursGrid 30
  ui wait-prop toursGrid count 15
  ui wait-prop tourCard_1/tourCardPicture status 2 30
  ui wait-prop tourCard_2/tourCardPicture status 2 30
}

sheet_with_choices() {
  click filterButton
  wait_for tourFilterSheet
  ui wait-prop tourFilterSheet opened true
  click difficultyOption_hard
  click sortOption_price-low
  ui wait-prop difficultyOption_hard selected true
  ui wait-prop sortOption_price-low selected true
}

close_sheet() {
  key Escape
  wait_gone tourFilterSheet
}

to_main
click tabButton0
first_page_shown
shot 20-tours

sheet_with_choices
shot 21-tours-filter-sheet
click applyFiltersButton
wait_gone tourFilterSheet
wait_for filterDot

fill toursPage/searchField 'no such tour'
wait_for toursEmpty 30
wait_for clearFiltersButton
shot 22-tours-empty

click clearFiltersButton
click clearSearchButton
first_page_shown
stub_fault '{"method": "GET", "path": "/tours", "times": -1, "action": {"type": "status", "status": 500}}'
key F5
wait_for toursError 30
wait_for tryAgainButton
shot 23-tours-error
stub_clear_faults
click tryAgainButton
first_page_shown

resize_window 380 640
first_page_shown
shot 24-tours-smallest
sheet_with_choices
shot 25-tours-filter-sheet-smallest
close_sheet

resize_window 620 880
first_page_shown
shot 26-tours-widest
sheet_with_choices
shot 27-tours-filter-sheet-widest
close_sheet

resize_window 430 880

# A typed search: the hint gone, the clear button shown, the results from the first.
fill toursPage/searchField 'Pass'
wait_for clearSearchButton
wait_for toursGrid 30
ui wait-prop tourCard_1/tourCardPicture status 2 30
shot 28-tours-search
click clearSearchButton
first_page_shown
