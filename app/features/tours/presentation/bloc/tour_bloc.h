#pragma once

#include "core/bloc/bloc.h"
#include "features/tours/presentation/bloc/tour_event.h"
#include "features/tours/presentation/bloc/tour_state.h"

#include <cstdint>
#include <memory>
#include <optional>

class GetToursUseCase;
class GetTourDetailsUseCase;
class GetFeaturedToursUseCase;

// The tour catalogue's state holder: paged loading with a difficulty, a search text and a sort
// key, refresh, and one tour's details. Each screen owns its own instance (create it with
// std::make_shared so a running load keeps it alive).
//
// Loads are not serialised, but the list always matches the latest first-page load: a
// first-page result that a newer first-page load superseded is dropped, and so is a load-more
// result from before the newest first-page load.
class TourBloc : public Bloc<TourEvent, TourState> {
public:
    TourBloc(std::shared_ptr<GetToursUseCase> getTours, std::shared_ptr<GetTourDetailsUseCase> getTourDetails,
             std::shared_ptr<GetFeaturedToursUseCase> getFeaturedTours);

    // Filters of the latest first-page load.
    const std::optional<QString> &difficulty() const { return m_difficulty; }
    const std::optional<QString> &search() const { return m_search; }
    const std::optional<QString> &sortBy() const { return m_sortBy; }

private:
    QCoro::Task<> onLoadTours(LoadToursEvent event);
    QCoro::Task<> onLoadTourDetails(LoadTourDetailsEvent event);
    QCoro::Task<> onLoadFeaturedTours(LoadFeaturedToursEvent event);
    QCoro::Task<> onRefreshTours(RefreshToursEvent event);

    std::shared_ptr<GetToursUseCase> m_getTours;
    std::shared_ptr<GetTourDetailsUseCase> m_getTourDetails;
    std::shared_ptr<GetFeaturedToursUseCase> m_getFeaturedTours;

    std::optional<QString> m_difficulty;
    std::optional<QString> m_search;
    std::optional<QString> m_sortBy;

    // Counts first-page loads; a list result is used only when no newer one has started.
    std::uint64_t m_listGeneration = 0;
};
