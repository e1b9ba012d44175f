/*
 * Holds one process-wide bookings snapshot and emits changed() only when a different snapshot is
 * published or an existing one is forgotten, so identical reloads stay silent.
 */
#include "core/account/known_bookings.h"

#include <QCoreApplication>

KnownBookings *KnownBookings::instance()
{
    static KnownBookings *self = new KnownBookings(QCoreApplication::instance());
    return self;
}

void KnownBookings::publish(Snapshot snapshot)
{
    if (m_latest == snapshot)
        return;
    m_latest = std::move(snapshot);
    emit changed();
}

void KnownBookings::forget()
{
    if (!m_latest)
        return;
    m_latest.reset();
    emit changed();
}
