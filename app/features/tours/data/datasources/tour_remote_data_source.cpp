/*
 * Builds the request for each tour endpoint, awaits DioClient's GET and passes the reply body to
 * the reply readers. Nothing is caught, so HTTP and reading errors reach whoever awaits the task.
 */
#include "features/tours/data/datasources/tour_remote_data_source.h"

#include "core/network/dio_client.h"
#include "features/tours/data/models/tour_reply_reader.h"

using nlohmann::ordered_json;

TourRemoteDataSourceImpl::TourRemoteDataSourceImpl(std::shared_ptr<DioClient> dioClient)
    : m_dioClient(std::move(dioClient))
{
}

ordered_json TourRemoteDataSourceImpl::toursQuery(const std::optional<QString> &difficulty, int page,
                                                  const std::optional<QString> &search,
                                                  const std::optional<QString> &sortBy)
{
    // ordered_json keeps insertion order: difficulty "easy", page 2, empty search and no sort give
    // page=2, per_page=15, difficulty=easy.
    ordered_json query = ordered_json::object();
    query["page"] = page;
    query["per_page"] = kPageSize;
    if (difficulty)
        query["difficulty"] = difficulty->toStdString();
    // Only search drops an empty value; an empty difficulty or sort_by is still sent.
    if (search && !search->isEmpty())
        query["search"] = search->toStdString();
    if (sortBy)
        query["sort_by"] = sortBy->toStdString();
    return query;
}

QCoro::Task<QList<TourModel>> TourRemoteDataSourceImpl::getTours(std::optional<QString> difficulty, int page,
                                                                 std::optional<QString> search,
                                                                 std::optional<QString> sortBy)
{
    const HttpResponse response = co_await m_dioClient->get(QStringLiteral("/tours"),
                                                            toursQuery(difficulty, page, search, sortBy));
    co_return readToursReply(response.data);
}

QCoro::Task<TourDetailModel> TourRemoteDataSourceImpl::getTourDetails(qint64 tourId)
{
    // Tour 42 is fetched from "/tours/42", with no query.
    const HttpResponse response = co_await m_dioClient->get(QStringLiteral("/tours/") + QString::number(tourId));
    co_return readTourDetailsReply(response.data);
}
