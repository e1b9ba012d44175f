#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// A date as the API writes it: a calendar day alone ("2026-03-14"), or a date with a time, which
// is an instant in UTC (written with "Z" or an offset) or a time on the local clock (written
// without). A calendar day stays that day in every time zone, also on a day the local clock
// jumped over.
class IsoDateTime {
public:
    IsoDateTime() = default; // neither a day nor an instant

    static IsoDateTime day(const QDate &day);
    static IsoDateTime instant(const QDateTime &instant);

    bool isNull() const { return !m_day.isValid() && !m_instant.isValid(); }
    bool isDay() const { return m_day.isValid(); }
    // The calendar day: the day itself, or the instant's day in its own zone (a UTC value's UTC day).
    QDate date() const { return isDay() ? m_day : m_instant.date(); }
    // The instant; invalid for a calendar day.
    QDateTime dateTime() const { return m_instant; }

    // Two days are equal when they are the same day, two instants when they are the same moment;
    // a day never equals an instant.
    bool operator==(const IsoDateTime &) const = default;

private:
    QDate m_day;
    QDateTime m_instant;
};

// Date-times in ISO 8601, as the API sends and receives them.
namespace iso_date_time {

// A calendar date "yyyy-MM-dd" (or the basic form "yyyyMMdd"; the year of four to seven digits,
// optionally signed), optionally followed by "T" (or "t") or a blank and a time "HH:mm" with
// optional seconds and an optional fraction ("." or ","), in the extended or the basic form
// ("HHmmss"), optionally followed by "Z" (or "z") or an offset ("+02:00", "-0500", "+02").
// A leap second (second 60) reads as second 59 of its minute, its fraction kept.
// - A date alone is that calendar day.
// - With "Z" or an offset the result is a UTC instant (nothing when its UTC year would need more
//   than seven digits, which could not be written back).
// - Without, a time on the local clock; a time the clock jumps over is read with the offset the
//   day started with, so it lands just after the jump on the same day; on a day the local clock
//   skipped entirely (a move across the date line) the result is that calendar day.
// Nothing for any other text, or for a day or time that does not exist on any clock (2026-02-30,
// 25:00). Fractions are cut to the millisecond.
std::optional<IsoDateTime> parse(const QString &text);

// What parse() reads back: "2026-03-14T09:30:00.000Z" for a UTC instant and
// "2026-03-14T09:30:00.000" for a local one (in local time), each the same value again;
// "2026-03-14T00:00:00.000" for a calendar day, which reads back as a time on that same day (or
// the day itself, where the local clock has no such time). A UTC year beyond four digits is written whole ("1000000-01-01T...Z"); years
// before year 1 with a minus sign ("-0001").
QString format(const IsoDateTime &value);

} // namespace iso_date_time
