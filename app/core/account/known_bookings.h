#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

// What the app last learned of the signed-in customer's bookings, kept where every feature can
// reach it: the bookings tab publishes each list it loads, and screens that show figures about the
// bookings (the profile tab) read it. Neither side knows the other.
class KnownBookings : public QObject {
    Q_OBJECT

public:
    struct Snapshot {
        QStringList statuses;        // of the bookings the list held, in its order
        bool complete = false;       // the list held every booking of the customer
        std::optional<qint64> total; // how many bookings the customer has in all, when known

        bool operator==(const Snapshot &) const = default;
    };

    // The application's one instance.
    static KnownBookings *instance();

    using QObject::QObject;

    // The last successful load's snapshot; none before the first one, or once forgotten.
    const std::optional<Snapshot> &latest() const { return m_latest; }

    void publish(Snapshot snapshot);
    // Nothing is known any more (the session ended).
    void forget();

signals:
    void changed();

private:
    std::optional<Snapshot> m_latest;
};
