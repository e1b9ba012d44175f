/*
 * Formats dates with fixed Qt patterns through the given locale. Day and month names follow the
 * locale, while the field order is set by the pattern in every locale.
 */
#include "core/format/date_text.h"

namespace date_text {

QString longDate(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
}

QString mediumDate(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, QStringLiteral("MMM d, yyyy"));
}

QString shortDayDate(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, QStringLiteral("ddd, MMM d"));
}

QString monthYear(int year, int month, const QLocale &locale)
{
    // The month is the locale's standalone (nominative) name, and the year is formatted from that
    // month's first day.
    return locale.standaloneMonthName(month, QLocale::LongFormat) + QLatin1Char(' ')
        + locale.toString(QDate(year, month, 1), QStringLiteral("yyyy"));
}

} // namespace date_text
