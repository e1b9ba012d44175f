/*
 * Unwraps the two tour reply envelopes. dataObject checks that the body is an object holding a
 * "data" object, and names the reply in its error. Each reader then hands the inner JSON to the
 * model readers, whose TypeConversionError passes straight through.
 */
#include "features/tours/data/models/tour_reply_reader.h"

#include "core/errors/exceptions.h"

using nlohmann::ordered_json;

namespace {

const ordered_json &dataObject(const ordered_json &body, const char *reply)
{
    if (!body.is_object())
        throw TypeConversionError(std::string(reply) + ": expected an object");
    const auto data = body.find("data");
    if (data == body.end() || !data->is_object())
        throw TypeConversionError(std::string(reply) + ": expected a \"data\" object");
    return *data;
}

} // namespace

QList<TourModel> readToursReply(const ordered_json &body)
{
    const ordered_json &data = dataObject(body, "Tours reply");
    const auto tours = data.find("tours");
    if (tours == data.end() || !tours->is_array())
        throw TypeConversionError("Tours reply: expected a \"tours\" list");

    QList<TourModel> result;
    // Reserve uses the JSON array's size. If any element fails fromCatalogueJson, the throw
    // discards the partly filled list, so no page of tours is returned.
    result.reserve(static_cast<qsizetype>(tours->size()));
    for (const auto &element : *tours)
        result << TourModel::fromCatalogueJson(element);
    return result;
}

TourDetailModel readTourDetailsReply(const ordered_json &body)
{
    return TourDetailModel::fromJson(dataObject(body, "Tour reply"));
}
