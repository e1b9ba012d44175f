/*
 * Drives the tours tab from its TourBloc. componentComplete fetches a bloc and starts the first
 * load, the search and filter methods post page-1 LoadToursEvents, and scrolling posts the next
 * page. onStateChanged maps each bloc state to a Status and to rows of the TourListModel, whose
 * loading row is reported through setStatus.
 */
#include "features/tours/presentation/pages/tours_view_state.h"

#include "core/di/injection.h"
#include "core/runtime/guarded_zone.h"
#include "features/tours/presentation/bloc/tour_bloc.h"
#include "features/tours/presentation/filters/tour_filter_options.h"

namespace {

// Empty text means no filter, so it travels in the event as an absent value rather than an empty
// one.
std::optional<QString> present(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

ToursViewState::ToursViewState(QObject *parent) : QObject(parent), m_tours(this) {}

ToursViewState::~ToursViewState()
{
    // Disconnecting first keeps any state emitted while the bloc closes from reaching
    // onStateChanged on an object being destroyed.
    if (m_bloc) {
        m_bloc->disconnect(this);
        m_bloc->close();
    }
}

void ToursViewState::componentComplete()
{
    try {
        m_bloc = getIt.get<TourBloc>();
    } catch (...) {
        guarded_zone::reportUnhandledException(std::current_exception());
        return;
    }
    // Connected before the first event so that the states this load produces are seen.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &ToursViewState::onStateChanged);
    m_bloc->add(LoadToursEvent{});
}

QString ToursViewState::sortChipLabel() const
{
    return m_sortBy.isEmpty() ? QString() : tour_filters::sortByLabel(m_sortBy);
}

void ToursViewState::search(const QString &text)
{
    if (text != m_searchText) {
        m_searchText = text;
        emit filtersChanged();
    }
    // The load runs even when the text is unchanged, while filtersChanged fires only on a real
    // change.
    loadFirstPage();
}

void ToursViewState::scrolled(qreal offset, qreal maxExtent)
{
    // With maxExtent 2000, the next page is asked for once offset reaches 1800.
    if (!m_bloc || offset < kLoadMoreThreshold * maxExtent)
        return;
    // Only a ToursLoaded state with more pages qualifies; during TourLoadingMore the lookup fails,
    // so further scrolling cannot request the same page twice.
    const auto *loaded = std::get_if<ToursLoaded>(&m_bloc->state());
    if (!loaded || !loaded->hasMore)
        return;
    m_bloc->add(LoadToursEvent{present(m_difficulty), present(m_searchText), present(m_sortBy), loaded->currentPage + 1, true});
}

void ToursViewState::applyFilters(const QString &difficulty, const QString &sortBy)
{
    m_difficulty = difficulty;
    m_sortBy = sortBy;
    emit filtersChanged();
    loadFirstPage();
}

void ToursViewState::clearDifficulty()
{
    applyFilters(QString(), m_sortBy);
}

void ToursViewState::clearSortBy()
{
    applyFilters(m_difficulty, QString());
}

void ToursViewState::clearFilters()
{
    applyFilters(QString(), QString());
}

void ToursViewState::refresh()
{
    if (m_bloc)
        m_bloc->add(RefreshToursEvent{});
}

void ToursViewState::loadFirstPage()
{
    if (m_bloc)
        m_bloc->add(LoadToursEvent{present(m_difficulty), present(m_searchText), present(m_sortBy), 1, false});
}

void ToursViewState::onStateChanged()
{
    const TourState &state = m_bloc->state();
    const bool wasLoadingMore = m_lastWasLoadingMore;
    m_lastWasLoadingMore = std::holds_alternative<TourLoadingMore>(state);
    // The loading row is dropped before setStatus runs, so setStatus compares against the new
    // loadingMore value.
    if (!m_lastWasLoadingMore)
        m_tours.setLoadingMore(false);

    if (std::holds_alternative<TourLoading>(state)) {
        setStatus(Loading);
    } else if (const auto *error = std::get_if<TourError>(&state)) {
        setStatus(Error, error->message);
    } else if (const auto *more = std::get_if<TourLoadingMore>(&state)) {
        // The tours shown stay; one more row shows that the next page is on its way.
        if (m_tours.tourCount() != more->tours.size())
            m_tours.reset(more->tours);
        m_tours.setLoadingMore(true);
        setStatus(more->tours.isEmpty() ? Empty : Loaded);
    } else if (const auto *loaded = std::get_if<ToursLoaded>(&state)) {
        const int shown = m_tours.tourCount();
        // After a next page the bloc holds the old tours plus the new ones. With 20 shown and 40
        // loaded, only rows 20 to 39 are appended; a shorter list, or any state not preceded by
        // TourLoadingMore, replaces all rows.
        if (wasLoadingMore && loaded->tours.size() >= shown)
            m_tours.append(loaded->tours.mid(shown));
        else
            m_tours.reset(loaded->tours);
        setStatus(loaded->tours.isEmpty() ? Empty : Loaded);
    } else {
        setStatus(Idle);
    }
}

void ToursViewState::setStatus(Status status, const QString &errorMessage)
{
    // loadingMore is part of the comparison because its property also notifies through
    // statusChanged.
    if (status == m_status && errorMessage == m_errorMessage && m_loadingMoreShown == loadingMore())
        return;
    m_status = status;
    m_errorMessage = errorMessage;
    m_loadingMoreShown = loadingMore();
    emit statusChanged();
}
