#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Dates as the screens write them: by pattern, with the month and day names of the operating
// system's locale (not the interface language chosen in the app).
namespace date_text {

// "Saturday, March 14, 2026" (the pattern "EEEE, MMMM d, yyyy").
QString longDate(const QDate &date, const QLocale &locale = QLocale::system());
// "Mar 14, 2026" (the pattern "MMM d, yyyy").
QString mediumDate(const QDate &date, const QLocale &locale = QLocale::system());
// "Sat, Mar 14" (the pattern "EEE, MMM d"), the date picker's header.
QString shortDayDate(const QDate &date, const QLocale &locale = QLocale::system());
// "March 2026": a month of the date picker.
QString monthYear(int year, int month, const QLocale &locale = QLocale::system());

} // namespace date_text
