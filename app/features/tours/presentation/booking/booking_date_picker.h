#pragma once

#include <QDate>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// The booking form's calendar: from today to 365 days ahead, opening on tomorrow every time
// (whatever was chosen before), one month shown at a time. Months and days are named in the
// operating system's locale. Months here are 1 to 12 (MonthGrid's are 0 to 11: QML adds one).
//
// The keyboard works on the focused day, which is the chosen day until another month is shown:
// then it is the same day of that month (or the nearest one that can be chosen), and the arrow
// keys go on from there.
class BookingDatePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int year READ year NOTIFY changed)
    Q_PROPERTY(int month READ month NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)             // "March 2026"
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY changed) // "Sat, Mar 14"
    Q_PROPERTY(QString pendingIso READ pendingIso NOTIFY changed)   // "2026-03-14"
    Q_PROPERTY(QString focusIso READ focusIso NOTIFY changed)       // the focused day, "2026-04-14"
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY changed)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY changed)
    Q_PROPERTY(QString localeName READ localeName CONSTANT)
    Q_PROPERTY(QString helpText READ helpText CONSTANT)             // "Select date"

public:
    explicit BookingDatePicker(QObject *parent = nullptr);

    int year() const { return m_shown.year(); }
    int month() const { return m_shown.month(); }
    QString title() const;
    QString pendingText() const;
    QString pendingIso() const { return m_pending.toString(Qt::ISODate); }
    QString focusIso() const { return m_focus.toString(Qt::ISODate); }
    bool canGoPrevious() const;
    bool canGoNext() const;
    QString localeName() const;
    static QString helpText() { return QStringLiteral("Select date"); }

    QDate firstDate() const { return m_first; }
    QDate lastDate() const { return m_last; }
    QDate pending() const { return m_pending; }
    QDate focused() const { return m_focus; }

    // Starts afresh: today's bounds, tomorrow chosen and its month shown.
    Q_INVOKABLE void open();
    // For tests: the same as open() on another day.
    void openOn(const QDate &today);

    Q_INVOKABLE bool isSelectable(int year, int month, int day) const;
    Q_INVOKABLE bool isPending(int year, int month, int day) const;
    Q_INVOKABLE bool isToday(int year, int month, int day) const;
    Q_INVOKABLE bool isFocused(int year, int month, int day) const;
    // Chooses a day (ignored outside the bounds) and shows its month; it is the focused day too.
    Q_INVOKABLE void pick(int year, int month, int day);
    // Chooses the day a number of days from the focused one (keys), staying within the bounds.
    Q_INVOKABLE void moveBy(int days);
    // Chooses the focused day.
    Q_INVOKABLE void pickFocused();
    Q_INVOKABLE void previousMonth();
    Q_INVOKABLE void nextMonth();

signals:
    void changed();

private:
    QDate m_today;
    QDate m_first;
    QDate m_last;
    void focusInShownMonth();

    QDate m_pending;
    QDate m_focus;
    QDate m_shown; // the first day of the month shown
};
