#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <optional>

class AuthSession;

// The three figures of the profile tab, counted from the customer's bookings as the bookings tab
// last loaded them: "Total Bookings" and "Completed Tours" show "–" until those bookings are known;
// "Reviews Given" is always "–", since the app holds no review data. The figures are forgotten when
// the session ends, so the next customer never sees the last one's counts.
class ProfileFigures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString totalBookings READ totalBookings NOTIFY changed)
    Q_PROPERTY(QString completedTours READ completedTours NOTIFY changed)
    Q_PROPERTY(QString reviewsGiven READ reviewsGiven CONSTANT)
    Q_PROPERTY(bool known READ isKnown NOTIFY changed)

public:
    static inline const QString kUnknown = QStringLiteral("\u2013");

    struct Counts {
        int total = 0;
        int completed = 0;
        bool operator==(const Counts &) const = default;
    };

    // Every status counts towards the total; "completed" in any letter case counts as completed.
    static Counts count(const QStringList &statuses);

    // The process-wide figures, forgotten when the application's session ends.
    static ProfileFigures *instance();
    static ProfileFigures *create(QQmlEngine *, QJSEngine *) { return instance(); }

    // The entry point of the bookings tab: the statuses of the bookings it last loaded, all of them.
    static void recordBookingStatuses(const QStringList &statuses) { instance()->setBookingStatuses(statuses); }

    // Figures that forget themselves when `session` reports Unauthenticated (none: never).
    explicit ProfileFigures(AuthSession *session, QObject *parent = nullptr);

    void setBookingStatuses(const QStringList &statuses);
    void forget();

    QString totalBookings() const { return m_counts ? QString::number(m_counts->total) : kUnknown; }
    QString completedTours() const { return m_counts ? QString::number(m_counts->completed) : kUnknown; }
    QString reviewsGiven() const { return kUnknown; }
    bool isKnown() const { return m_counts.has_value(); }

signals:
    void changed();

private:
    std::optional<Counts> m_counts;
    QPointer<AuthSession> m_session;
};
