#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <optional>

class AuthSession;
class KnownBookings;

// The three figures of the profile tab, from what the bookings tab last loaded (KnownBookings):
// "Total Bookings" is the number of all the customer's bookings, shown only when known (a whole
// list, or a page that states its total); "Completed Tours" is counted only from a list that holds
// every booking; otherwise each shows "–", never a number that may be wrong. "Reviews Given" is
// always "–", since the app holds no review data. What is known is forgotten when the session
// ends, so the next customer never sees the last one's counts.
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

    // The statuses counted as completed tours: "completed" in any letter case.
    static int countCompleted(const QStringList &statuses);

    // The process-wide figures over the app's KnownBookings, forgotten when the application's
    // session ends.
    static ProfileFigures *instance();
    static ProfileFigures *create(QQmlEngine *, QJSEngine *) { return instance(); }

    // Figures over `bookings` that forget it when `session` reports Unauthenticated (none: never).
    ProfileFigures(AuthSession *session, KnownBookings *bookings, QObject *parent = nullptr);

    QString totalBookings() const { return m_total ? QString::number(*m_total) : kUnknown; }
    QString completedTours() const { return m_completed ? QString::number(*m_completed) : kUnknown; }
    QString reviewsGiven() const { return kUnknown; }
    // Some bookings list has been loaded (its figures may still be unknown).
    bool isKnown() const { return m_known; }

signals:
    void changed();

private:
    void update();

    QPointer<AuthSession> m_session;
    QPointer<KnownBookings> m_bookings;
    bool m_known = false;
    std::optional<qint64> m_total;
    std::optional<int> m_completed;
};
