/*
 * Keeps the calendar as QDate values: the bounds from today to a year on, the chosen day, the
 * focused day and the first day of the shown month. Choosing always goes through pick(), which
 * checks the bounds and shows the chosen month; month steps move only the shown month and place
 * the focus in it. Each change that alters these emits changed() so QML rereads every property.
 */
#include "features/tours/presentation/booking/booking_date_picker.h"

#include "core/format/date_text.h"

#include <QLocale>

#include <algorithm>

namespace {
QDate firstOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}
} // namespace

BookingDatePicker::BookingDatePicker(QObject *parent) : QObject(parent)
{
    open();
}

void BookingDatePicker::open()
{
    openOn(QDate::currentDate());
}

void BookingDatePicker::openOn(const QDate &today)
{
    m_today = today;
    m_first = today;
    m_last = today.addDays(365);
    // Tomorrow is chosen, so opened on a month's last day, the chosen day and the shown month are
    // already in the next month.
    m_pending = today.addDays(1);
    m_focus = m_pending;
    m_shown = firstOfMonth(m_pending);
    emit changed();
}

QString BookingDatePicker::title() const
{
    return date_text::monthYear(m_shown.year(), m_shown.month());
}

QString BookingDatePicker::pendingText() const
{
    return date_text::shortDayDate(m_pending);
}

bool BookingDatePicker::canGoPrevious() const
{
    return m_shown > firstOfMonth(m_first);
}

bool BookingDatePicker::canGoNext() const
{
    return m_shown < firstOfMonth(m_last);
}

QString BookingDatePicker::localeName() const
{
    return QLocale::system().name();
}

bool BookingDatePicker::isSelectable(int year, int month, int day) const
{
    const QDate date(year, month, day);
    return date.isValid() && date >= m_first && date <= m_last;
}

bool BookingDatePicker::isPending(int year, int month, int day) const
{
    return QDate(year, month, day) == m_pending;
}

bool BookingDatePicker::isToday(int year, int month, int day) const
{
    return QDate(year, month, day) == m_today;
}

bool BookingDatePicker::isFocused(int year, int month, int day) const
{
    return QDate(year, month, day) == m_focus;
}

void BookingDatePicker::pick(int year, int month, int day)
{
    // An invalid day such as February 30 fails isValid() inside isSelectable(), so nothing changes
    // and nothing is emitted.
    if (!isSelectable(year, month, day))
        return;
    m_pending = QDate(year, month, day);
    m_focus = m_pending;
    m_shown = firstOfMonth(m_pending);
    emit changed();
}

void BookingDatePicker::pickFocused()
{
    pick(m_focus.year(), m_focus.month(), m_focus.day());
}

void BookingDatePicker::focusInShownMonth()
{
    // The focus keeps its day number where it can: the 31st carried into a 30-day month becomes
    // the 30th, into a common-year February the 28th.
    const int day = std::min(m_focus.day(), m_shown.daysInMonth());
    // In the first and last months the bounds cut into the month, so an earlier focus in today's
    // month moves up to today.
    m_focus = std::clamp(QDate(m_shown.year(), m_shown.month(), day), m_first, m_last);
}

void BookingDatePicker::moveBy(int days)
{
    // Clamping first means a key press past a bound lands on the bound instead of being dropped by
    // pick().
    const QDate next = std::clamp(m_focus.addDays(days), m_first, m_last);
    pick(next.year(), next.month(), next.day());
}

void BookingDatePicker::previousMonth()
{
    if (!canGoPrevious())
        return;
    m_shown = m_shown.addMonths(-1);
    focusInShownMonth();
    emit changed();
}

void BookingDatePicker::nextMonth()
{
    if (!canGoNext())
        return;
    m_shown = m_shown.addMonths(1);
    focusInShownMonth();
    emit changed();
}
