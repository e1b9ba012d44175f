# The demo customer signs in and reaches the main page.
to_main
[ -z "$("$UI" popups)" ] || fail "a popup is open over the main page: $("$UI" popups | tr '\n' ' ')"
shot 14-main
