/*
 * Drives the details page through one load. start() reads the id text, takes a state holder from
 * the factory, connects its stateChanged to onStateChanged and sends LoadTourDetailsEvent.
 * onStateChanged then maps each holder state onto Status and, for a loaded tour, rebuilds the
 * TourDetailsContent that every property getter reads. close() and the destructor both close the
 * holder, and after close() no holder state reaches the page. The id must be set before start(),
 * which runs only once.
 */
#include "features/tours/presentation/details/tour_details_screen.h"

#include "core/di/injection.h"
#include "core/format/record_id.h"
#include "features/tours/presentation/bloc/tour_bloc.h"
#include "features/tours/presentation/details/tour_gallery.h"

#include <cstdio>
#include <exception>

TourDetailsScreen::TourDetailsScreen(QObject *parent)
    : TourDetailsScreen([] { return getIt.get<TourBloc>(); }, parent)
{
}

TourDetailsScreen::TourDetailsScreen(BlocFactory factory, QObject *parent)
    : QObject(parent), m_factory(std::move(factory))
{
}

TourDetailsScreen::~TourDetailsScreen()
{
    if (m_bloc)
        m_bloc->close();
}

void TourDetailsScreen::setTourIdText(const QString &tourId)
{
    if (m_tourId == tourId)
        return;
    m_tourId = tourId;
    emit tourIdChanged();
}

void TourDetailsScreen::setTourId(qint64 tourId)
{
    setTourIdText(record_id::text(tourId));
}

void TourDetailsScreen::failUnexpectedly()
{
    m_status = Error;
    m_errorMessage = QStringLiteral("An unexpected error occurred.");
    emit statusChanged();
}

void TourDetailsScreen::start()
{
    if (m_started || m_closed)
        return;
    m_started = true;
    // An id text that names no id yields nothing here, so the page goes to the error view without
    // ever making a holder.
    const std::optional<qint64> tourId = record_id::parse(m_tourId);
    if (!tourId) {
        std::fprintf(stderr, "The tour details page was given no tour id it can read.\n");
        failUnexpectedly();
        return;
    }
    // A factory that throws is logged and then ends in the same error view as one that returns
    // null, because m_bloc stays empty.
    try {
        m_bloc = m_factory();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Could not create the tour state holder: %s\n", error.what());
    }
    if (!m_bloc) {
        failUnexpectedly();
        return;
    }
    // The connection is made before the event is sent so that no change it causes is missed; the
    // direct call afterwards reads the state the holder has now, without waiting for a change.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &TourDetailsScreen::onStateChanged);
    m_bloc->add(LoadTourDetailsEvent{*tourId});
    onStateChanged();
}

void TourDetailsScreen::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_bloc) {
        // Disconnecting first keeps any state emitted while the holder closes from reaching
        // onStateChanged, which also refuses work once m_closed is set.
        disconnect(m_bloc.get(), nullptr, this, nullptr);
        m_bloc->close();
    }
    // The closed property is notified through statusChanged, so this emit is what lets QML see
    // isClosed turn true.
    emit statusChanged();
}

void TourDetailsScreen::onStateChanged()
{
    if (!m_bloc || m_closed)
        return;
    const TourState &state = m_bloc->state();
    Status status = Initial;
    QString message;
    if (std::holds_alternative<TourDetailsLoading>(state)) {
        status = Loading;
    } else if (const auto *loaded = std::get_if<TourDetailsLoaded>(&state)) {
        status = Loaded;
        m_tour = QVariant::fromValue(loaded->tour);
        m_content = tourDetailsContent(loaded->tour);
    } else if (const auto *error = std::get_if<TourError>(&state)) {
        status = Error;
        message = error->message;
    }
    // Any state other than Loaded drops the previous tour and content, so stale sections never sit
    // beside a spinner or an error.
    if (status != Loaded) {
        m_tour = QVariant();
        m_content = TourDetailsContent();
    }
    // A repeat of the same non-loaded status and message emits nothing; a Loaded state always
    // emits, because its content was just rebuilt even when the status is unchanged.
    if (status == m_status && message == m_errorMessage && status != Loaded)
        return;
    m_status = status;
    m_errorMessage = message;
    emit statusChanged();
}

// Before a load the image list is empty, so the count is 0 and the counter text is empty.
QString TourDetailsScreen::counterText(int index) const
{
    return galleryCounterText(index, int(m_content.galleryImages.size()));
}
