#pragma once

#include "features/tours/data/models/tour_model.h"

#include <QList>

#include <nlohmann/json.hpp>

// The envelopes of the tour replies. Both throw TypeConversionError for any other shape, and
// let the record readers' errors through: one unreadable tour fails the whole page.

// {"data": {"tours": [tour, ...], ...}}: the tours in reply order, read by
// TourModel::fromCatalogueJson (texts shortened as the cards show them); other members are
// ignored.
QList<TourModel> readToursReply(const nlohmann::ordered_json &body);

// {"data": {tour detail}}.
TourDetailModel readTourDetailsReply(const nlohmann::ordered_json &body);
