#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// The text that a decoded JSON value prints as, used wherever the tour screens show a
// raw API value: a text is itself; an integer has no decimal point (42); a real number is
// its shortest exact form and keeps ".0" when whole (42.5, 42.0); true, false and null are
// those words; a list is "[a, b]"; an object is "{key: value, other: value}" in the order
// received.
QString jsonTextForm(const nlohmann::ordered_json &value);

// The same text for a real number alone.
QString realNumberTextForm(double value);
