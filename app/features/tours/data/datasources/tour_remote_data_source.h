#pragma once

#include "features/tours/data/models/tour_model.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

class DioClient;

// The tour endpoints of the company API. Throws whatever goes wrong: the HTTP client's errors,
// and TypeConversionError for a reply of the wrong shape or a tour that cannot be read.
class TourRemoteDataSource {
public:
    virtual ~TourRemoteDataSource() = default;

    // GET "/tours": one page of tours, in reply order.
    virtual QCoro::Task<QList<TourModel>> getTours(std::optional<QString> difficulty, int page,
                                                   std::optional<QString> search, std::optional<QString> sortBy) = 0;

    // GET "/tours/{id}": one tour with everything the details page shows.
    virtual QCoro::Task<TourDetailModel> getTourDetails(qint64 tourId) = 0;
};

class TourRemoteDataSourceImpl : public TourRemoteDataSource {
public:
    // Tours per page; a page this full means there may be more.
    static constexpr int kPageSize = 15;

    explicit TourRemoteDataSourceImpl(std::shared_ptr<DioClient> dioClient);

    QCoro::Task<QList<TourModel>> getTours(std::optional<QString> difficulty, int page,
                                           std::optional<QString> search, std::optional<QString> sortBy) override;
    QCoro::Task<TourDetailModel> getTourDetails(qint64 tourId) override;

    // The query of a list request, in this order: "page", "per_page", then "difficulty",
    // "search" (only when not empty; sent as typed) and "sort_by" when given.
    static nlohmann::ordered_json toursQuery(const std::optional<QString> &difficulty, int page,
                                             const std::optional<QString> &search, const std::optional<QString> &sortBy);

private:
    std::shared_ptr<DioClient> m_dioClient;
};
