#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Date-times written in ISO 8601, as the API sends and receives them.
namespace iso_date_time {

// A calendar date "yyyy-MM-dd" (or the basic form "yyyyMMdd"), optionally followed by "T" or a
// blank and a time "HH:mm" with optional seconds and an optional fraction ("." or ","), in the
// extended or the basic form ("HHmmss"), optionally followed by "Z" or an offset ("+02:00",
// "-0500", "+02"). With "Z" or an offset the result is a UTC instant; without, local time (a date
// alone is the first moment of that local day: midnight, or the end of a jump over midnight; a
// time the local clock jumps over lands just after the jump). Nothing for any other text, or for a
// day or time that does not exist on any clock (2026-02-30, 25:00). Fractions are cut to the
// millisecond.
std::optional<QDateTime> parse(const QString &text);

// "2026-03-14T09:30:00.000", with "Z" appended for a UTC value; local values are written in
// local time.
QString format(const QDateTime &value);

} // namespace iso_date_time
