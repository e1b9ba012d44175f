#include "features/tours/presentation/bloc/tour_bloc.h"

#include "features/tours/data/datasources/tour_remote_data_source.h"
#include "features/tours/domain/usecases/get_featured_tours_usecase.h"
#include "features/tours/domain/usecases/get_tour_details_usecase.h"
#include "features/tours/domain/usecases/get_tours_usecase.h"

namespace {
constexpr int kPageSize = TourRemoteDataSourceImpl::kPageSize;
}

TourBloc::TourBloc(std::shared_ptr<GetToursUseCase> getTours, std::shared_ptr<GetTourDetailsUseCase> getTourDetails,
                   std::shared_ptr<GetFeaturedToursUseCase> getFeaturedTours)
    : Bloc(TourInitial{})
    , m_getTours(std::move(getTours))
    , m_getTourDetails(std::move(getTourDetails))
    , m_getFeaturedTours(std::move(getFeaturedTours))
{
    on<LoadToursEvent>([this](LoadToursEvent event) { return onLoadTours(std::move(event)); });
    on<LoadTourDetailsEvent>([this](LoadTourDetailsEvent event) { return onLoadTourDetails(std::move(event)); });
    on<LoadFeaturedToursEvent>([this](LoadFeaturedToursEvent event) { return onLoadFeaturedTours(std::move(event)); });
    on<RefreshToursEvent>([this](RefreshToursEvent event) { return onRefreshTours(std::move(event)); });
}

QCoro::Task<> TourBloc::onLoadTours(LoadToursEvent event)
{
    // One next page at a time: a second load-more while one runs would replace the list with its
    // page alone (the state it finds is no longer "loading more"), or fetch the same page twice.
    if (event.loadMore && stateIs<TourLoadingMore>())
        co_return;
    if (!event.loadMore) {
        m_difficulty = event.difficulty;
        m_search = event.search;
        m_sortBy = event.sortBy;
        ++m_listGeneration;
    }
    const std::uint64_t generation = m_listGeneration;

    if (event.loadMore && stateIs<ToursLoaded>())
        emitState(TourLoadingMore{std::get<ToursLoaded>(state()).tours});
    else
        emitState(TourLoading{});

    const ToursResult result = co_await m_getTours->call(m_difficulty, event.page, m_search, m_sortBy);

    // The holder lives on through a running handler, but once closed nothing is emitted; a result
    // overtaken by a newer first-page load belongs to filters the screen no longer shows.
    if (isClosed() || generation != m_listGeneration)
        co_return;

    if (result.isLeft()) {
        emitState(TourError{result.leftValue().message});
        co_return;
    }
    const QList<TourEntity> &page = result.rightValue();
    QList<TourEntity> tours;
    if (event.loadMore && stateIs<TourLoadingMore>())
        tours = std::get<TourLoadingMore>(state()).tours + page;
    else
        tours = page;
    emitState(ToursLoaded{std::move(tours), page.size() >= kPageSize, event.page});
}

QCoro::Task<> TourBloc::onLoadTourDetails(LoadTourDetailsEvent event)
{
    emitState(TourDetailsLoading{});
    const TourDetailsResult result = co_await m_getTourDetails->call(event.tourId);
    if (isClosed())
        co_return;
    if (result.isLeft())
        emitState(TourError{result.leftValue().message});
    else
        emitState(TourDetailsLoaded{result.rightValue()});
}

QCoro::Task<> TourBloc::onLoadFeaturedTours(LoadFeaturedToursEvent)
{
    // Replaces the list like a first-page load; the stored filters stay as they are.
    const std::uint64_t generation = ++m_listGeneration;
    emitState(TourLoading{});
    const ToursResult result = co_await m_getFeaturedTours->call();
    if (isClosed() || generation != m_listGeneration)
        co_return;
    if (result.isLeft()) {
        emitState(TourError{result.leftValue().message});
        co_return;
    }
    const QList<TourEntity> &page = result.rightValue();
    emitState(ToursLoaded{page, page.size() >= kPageSize, 1});
}

QCoro::Task<> TourBloc::onRefreshTours(RefreshToursEvent)
{
    add(LoadToursEvent{m_difficulty, m_search, m_sortBy, 1, false});
    co_return;
}
