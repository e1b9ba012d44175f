#pragma once

#include "core/errors/failures.h"
#include "core/result/either.h"
#include "features/tours/domain/entities/tour_entity.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

using ToursResult = Either<Failure, QList<TourEntity>>;
using TourDetailsResult = Either<Failure, TourDetailEntity>;

// The tour catalogue as the domain sees it. Never throws: every problem is a Failure.
class TourRepository {
public:
    virtual ~TourRepository() = default;

    virtual QCoro::Task<ToursResult> getTours(std::optional<QString> difficulty, int page,
                                              std::optional<QString> search, std::optional<QString> sortBy) = 0;
    virtual QCoro::Task<TourDetailsResult> getTourDetails(qint64 tourId) = 0;
};
