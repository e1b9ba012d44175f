/*
 * Backs the bookings tab in QML. componentComplete takes a BookingBloc from getIt, listens to its
 * stateChanged and starts the first load. onStateChanged maps each state to status, errorMessage
 * and the list model, and publishes each successful list to KnownBookings. openPrivateContent
 * parses a card's id and runs loadPrivateContent in the guarded zone, asking the repository
 * directly. The destructor cuts this object off from the holder and closes it.
 */
#include "features/bookings/presentation/pages/bookings_view_state.h"

#include "core/account/known_bookings.h"
#include "core/di/injection.h"
#include "core/format/record_id.h"
#include "core/runtime/guarded_zone.h"
#include "features/bookings/data/repositories/booking_repository.h"
#include "features/bookings/presentation/bloc/booking_bloc.h"

#include <QPointer>

BookingsViewState::BookingsViewState(QObject *parent) : QObject(parent), m_bookings(this) {}

BookingsViewState::~BookingsViewState()
{
    // m_bloc is null when componentComplete never ran or failed to get a holder.
    if (m_bloc) {
        // Disconnecting first means no state the holder emits while closing reaches onStateChanged
        // on this object.
        m_bloc->disconnect(this);
        // A closed holder's handlers emit nothing after their await, so a pending load ends
        // silently.
        m_bloc->close();
    }
}

void BookingsViewState::componentComplete()
{
    // If the holder cannot be built, the failure is reported and the tab stays Idle without a
    // holder, and refresh does nothing.
    try {
        m_bloc = getIt.get<BookingBloc>();
    } catch (...) {
        guarded_zone::reportUnhandledException(std::current_exception());
        return;
    }
    // Connected before the first event is added, so the states of that load reach onStateChanged.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &BookingsViewState::onStateChanged);
    m_bloc->add(LoadBookingsEvent{});
}

void BookingsViewState::refresh()
{
    if (m_bloc)
        m_bloc->add(LoadBookingsEvent{});
}

void BookingsViewState::onStateChanged()
{
    const BookingState &state = m_bloc->state();
    // Loading drops the shown cards, so a refresh shows only the progress indicator.
    if (std::holds_alternative<BookingLoading>(state)) {
        m_bookings.clear();
        setStatus(Loading);
    } else if (const auto *error = std::get_if<BookingError>(&state)) {
        // Nothing of an earlier list stays.
        m_bookings.clear();
        setStatus(Error, error->message);
    } else if (const auto *loaded = std::get_if<BookingsLoaded>(&state)) {
        m_bookings.reset(loaded->bookings);
        // A successful reply with no bookings is Empty, not Loaded.
        setStatus(loaded->bookings.isEmpty() ? Empty : Loaded);
        publishKnownBookings(*loaded);
    } else {
        // BookingInitial, BookingCreating and BookingCreated all land here.
        m_bookings.clear();
        setStatus(Idle);
    }
}

void BookingsViewState::publishKnownBookings(const BookingsLoaded &loaded)
{
    // Only the statuses are published, in the list's order, with complete and total unchanged.
    KnownBookings::Snapshot snapshot;
    snapshot.statuses.reserve(loaded.bookings.size());
    for (const BookingEntity &booking : loaded.bookings)
        snapshot.statuses.append(booking.status);
    snapshot.complete = loaded.complete;
    snapshot.total = loaded.total;
    KnownBookings::instance()->publish(std::move(snapshot));
}

void BookingsViewState::setStatus(Status status, const QString &errorMessage)
{
    // Two errors in a row with the same message emit statusChanged once; a different message emits
    // again.
    if (status == m_status && errorMessage == m_errorMessage)
        return;
    m_status = status;
    m_errorMessage = errorMessage;
    emit statusChanged();
}

void BookingsViewState::setLoadingPrivateContent(bool loading)
{
    if (loading == m_loadingPrivateContent)
        return;
    m_loadingPrivateContent = loading;
    emit loadingPrivateContentChanged();
}

void BookingsViewState::openPrivateContent(const QString &bookingId)
{
    // One private-content load at a time: further taps are ignored until this flag is cleared.
    if (m_loadingPrivateContent)
        return;
    const std::optional<qint64> id = record_id::parse(bookingId);
    if (!id) {
        // A text that names no id fails at once, and the loading flag is never set.
        emit privateContentFailed(kPrivateContentError);
        return;
    }
    setLoadingPrivateContent(true);
    // The task runs detached; it clears the loading flag itself when it ends.
    guarded_zone::spawn(loadPrivateContent(*id));
}

QCoro::Task<> BookingsViewState::loadPrivateContent(qint64 bookingId)
{
    // The QPointer turns null if this object is destroyed during the await, and it is checked
    // after the await.
    QPointer<BookingsViewState> self(this);
    std::optional<PrivateContentResult> result;
    try {
        // The repository singleton, not the tab's state holder.
        const std::shared_ptr<BookingRepository> repository = getIt.get<BookingRepository>();
        result = co_await repository->getPrivateContent(bookingId);
    } catch (...) {
        // Any exception, from the getIt lookup or the request, leaves no result and is reported as
        // kPrivateContentError.
        result.reset();
    }
    // The tab has gone: nothing to close, nothing to show.
    if (!self)
        co_return;
    // The flag is cleared before either signal, so a handler of that signal can start another
    // load.
    setLoadingPrivateContent(false);
    if (!result)
        emit privateContentFailed(kPrivateContentError);
    else if (result->isLeft())
        emit privateContentFailed(result->leftValue().message);
    else
        emit privateContentLoaded(QVariant::fromValue(result->rightValue()));
}
