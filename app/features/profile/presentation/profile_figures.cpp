#include "features/profile/presentation/profile_figures.h"

#include "features/auth/presentation/bloc/auth_session.h"

#include <QCoreApplication>

ProfileFigures::Counts ProfileFigures::count(const QStringList &statuses)
{
    Counts counts;
    counts.total = int(statuses.size());
    for (const QString &status : statuses)
        if (status.toLower() == QLatin1String("completed"))
            ++counts.completed;
    return counts;
}

ProfileFigures *ProfileFigures::instance()
{
    static ProfileFigures *self = [] {
        auto *figures = new ProfileFigures(AuthSession::instance(), QCoreApplication::instance());
        QJSEngine::setObjectOwnership(figures, QJSEngine::CppOwnership);
        return figures;
    }();
    return self;
}

ProfileFigures::ProfileFigures(AuthSession *session, QObject *parent) : QObject(parent), m_session(session)
{
    if (!session)
        return;
    // The signal fires only once the session's holder exists, so reading its status here creates nothing.
    connect(session, &AuthSession::stateChanged, this, [this] {
        if (m_session && m_session->status() == AuthSession::Unauthenticated)
            forget();
    });
}

void ProfileFigures::setBookingStatuses(const QStringList &statuses)
{
    const Counts counts = count(statuses);
    if (m_counts == counts)
        return;
    m_counts = counts;
    emit changed();
}

void ProfileFigures::forget()
{
    if (!m_counts)
        return;
    m_counts.reset();
    emit changed();
}
