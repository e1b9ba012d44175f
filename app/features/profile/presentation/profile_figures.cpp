/*
 * Keeps the profile figures in step with KnownBookings. The constructor runs update once, and
 * again on each KnownBookings::changed. update re-derives known, total and completed from the
 * latest snapshot and emits changed only when one of them moved. A session that turns
 * Unauthenticated makes it call forget on the bookings.
 */
#include "features/profile/presentation/profile_figures.h"

#include "core/account/known_bookings.h"
#include "features/auth/presentation/bloc/auth_session.h"

#include <QCoreApplication>

int ProfileFigures::countCompleted(const QStringList &statuses)
{
    int completed = 0;
    // Only an exact match after lower-casing counts: ["completed", "Pending", "COMPLETED", "
    // completed"] gives 2.
    for (const QString &status : statuses)
        if (status.toLower() == QLatin1String("completed"))
            ++completed;
    return completed;
}

ProfileFigures *ProfileFigures::instance()
{
    // Built once, on the first call; parented to the application object and marked CppOwnership so
    // a QML engine never deletes it.
    static ProfileFigures *self = [] {
        auto *figures = new ProfileFigures(AuthSession::instance(), KnownBookings::instance(), QCoreApplication::instance());
        QJSEngine::setObjectOwnership(figures, QJSEngine::CppOwnership);
        return figures;
    }();
    return self;
}

ProfileFigures::ProfileFigures(AuthSession *session, KnownBookings *bookings, QObject *parent)
    : QObject(parent), m_session(session), m_bookings(bookings)
{
    if (bookings)
        connect(bookings, &KnownBookings::changed, this, &ProfileFigures::update);
    update();
    if (!session)
        return;
    // The signal fires only once the session's holder exists, so reading its status here creates nothing.
    connect(session, &AuthSession::stateChanged, this, [this] {
        // Only Unauthenticated clears the bookings; any other state change leaves the figures as
        // they are.
        if (m_session && m_session->status() == AuthSession::Unauthenticated && m_bookings)
            m_bookings->forget();
    });
}

void ProfileFigures::update()
{
    const std::optional<KnownBookings::Snapshot> snapshot = m_bookings ? m_bookings->latest() : std::nullopt;
    const bool known = snapshot.has_value();
    const std::optional<qint64> total = snapshot ? snapshot->total : std::nullopt;
    const std::optional<int> completed =
        snapshot && snapshot->complete ? std::optional<int>(countCompleted(snapshot->statuses)) : std::nullopt;
    // A snapshot with total 12 and complete false gives "12" and "–"; an equal snapshot later
    // emits nothing.
    if (known == m_known && total == m_total && completed == m_completed)
        return;
    m_known = known;
    m_total = total;
    m_completed = completed;
    emit changed();
}
