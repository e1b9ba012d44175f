// The tour catalogue: pages of tours with difficulty, search and sort, one tour's details, and
// the catalogue's pictures (drawn on request, served under /api/v1/media/tours/).

#include "media_urls.h"
#include "stub_context.h"
#include "tour_images.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace apistub {

namespace {

// The members of a tour in the list reply, in this order; the details reply has them all.
const char *const kSummaryKeys[] = {
    "id", "title", "slug", "short_description", "price", "original_price", "duration_days",
    "duration_hours", "difficulty_level", "tour_type", "max_participants", "min_age", "distance_km",
    "elevation_gain", "is_featured", "featured_image", "average_rating", "total_bookings", "category",
};

// Order matters: the "difficulty" sort uses the index in this list, so easy comes first, and a
// tour with an unknown level gets -1 and sorts ahead of easy.
const QStringList kDifficulties = {QStringLiteral("easy"), QStringLiteral("moderate"), QStringLiteral("hard"),
                                   QStringLiteral("extreme")};
// The only accepted sort_by values; any other value, including an empty one, fails validation.
const QStringList kSortKeys = {QStringLiteral("featured"), QStringLiteral("price-low"), QStringLiteral("price-high"),
                               QStringLiteral("duration-short"), QStringLiteral("duration-long"),
                               QStringLiteral("difficulty")};

constexpr int kDefaultPerPage = 15;
constexpr int kMaxPerPage = 100;

// The tour's picture members with full addresses (see media_urls.h).
Json withAbsoluteMedia(Json value, const QString &origin)
{
    if (auto it = value.find("featured_image"); it != value.end())
        *it = absoluteMedia(*it, origin);
    if (auto it = value.find("gallery_images"); it != value.end() && it->is_array())
        for (Json &image : *it)
            image = absoluteMedia(image, origin);
    return value;
}

// Copies only the members the tour has; missing keys are left out, not set to null.
Json summaryOf(const Json &tour)
{
    Json summary = Json::object();
    for (const char *key : kSummaryKeys) {
        if (auto it = tour.find(key); it != tour.end())
            summary[key] = *it;
    }
    return summary;
}

// A number, or a numeric text as the catalogue sometimes stores it; 0 otherwise.
double numberOf(const Json &tour, const char *key)
{
    // A stored "1200.50" gives 1200.5; " abc", null or an object gives 0.
    const auto it = tour.find(key);
    if (it == tour.end())
        return 0.0;
    if (it->is_number())
        return it->get<double>();
    if (it->is_string()) {
        bool ok = false;
        const double v = QString::fromStdString(it->get<std::string>()).trimmed().toDouble(&ok);
        return ok ? v : 0.0;
    }
    return 0.0;
}

QString textOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

double hoursOf(const Json &tour)
{
    // Two days and three hours give 51 hours.
    return numberOf(tour, "duration_days") * 24.0 + numberOf(tour, "duration_hours");
}

bool matchesSearch(const Json &tour, const QString &search)
{
    // A case-insensitive substring match on the title, the short description or the category's
    // name.
    if (textOf(tour, "title").contains(search, Qt::CaseInsensitive)
        || textOf(tour, "short_description").contains(search, Qt::CaseInsensitive))
        return true;
    const auto category = tour.find("category");
    return category != tour.end() && category->is_object()
        && textOf(*category, "name").contains(search, Qt::CaseInsensitive);
}

// A positive whole number from the query; nullopt for any other text.
std::optional<int> positiveInteger(const QString &text)
{
    // "2.5", "abc", "0" and negatives all give nullopt.
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        return std::nullopt;
    return value;
}

// Checks every query parameter first and gathers all errors, so one 422 reply names each bad one.
// Only then does it filter, sort and slice.
StubReply listTours(StubContext &context, StubRequest &request)
{
    const QUrlQuery &query = request.query;
    Json errors = Json::object();

    int page = 1;
    if (query.hasQueryItem(QStringLiteral("page"))) {
        const auto value = positiveInteger(query.queryItemValue(QStringLiteral("page"), QUrl::FullyDecoded));
        if (value)
            page = *value;
        else
            errors["page"] = Json::array({"validation.min"});
    }
    int perPage = kDefaultPerPage;
    if (query.hasQueryItem(QStringLiteral("per_page"))) {
        const auto value = positiveInteger(query.queryItemValue(QStringLiteral("per_page"), QUrl::FullyDecoded));
        // 101 gives validation.max; 0 or "x" gives validation.min.
        if (value && *value <= kMaxPerPage)
            perPage = *value;
        else
            errors["per_page"] = Json::array({value ? "validation.max" : "validation.min"});
    }
    const QString difficulty = query.queryItemValue(QStringLiteral("difficulty"), QUrl::FullyDecoded);
    // A difficulty that is present but empty ("?difficulty=") fails here. When it is absent,
    // difficulty stays empty and the filter below is skipped.
    if (query.hasQueryItem(QStringLiteral("difficulty")) && !kDifficulties.contains(difficulty))
        errors["difficulty"] = Json::array({"validation.in"});
    const QString sortBy = query.queryItemValue(QStringLiteral("sort_by"), QUrl::FullyDecoded);
    if (query.hasQueryItem(QStringLiteral("sort_by")) && !kSortKeys.contains(sortBy))
        errors["sort_by"] = Json::array({"validation.in"});
    if (!errors.empty())
        return StubReply::validation(errors);

    // The search text as sent: blanks count (a blank matches titles with a blank in them).
    const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);

    std::vector<const Json *> tours;
    const Json &all = context.store.data()["tours"];
    // The vector holds pointers into the store's document, so the tours must not change while this
    // handler runs.
    for (const Json &tour : all) {
        if (!difficulty.isEmpty() && textOf(tour, "difficulty_level") != difficulty)
            continue;
        if (!search.isEmpty() && !matchesSearch(tour, search))
            continue;
        tours.push_back(&tour);
    }

    // byKey turns a key function into a comparator. stable_sort keeps the stored order among equal
    // keys, so featured tours keep their catalogue order ahead of the rest.
    auto byKey = [](auto key, bool descending) {
        return [key, descending](const Json *a, const Json *b) {
            const double ka = key(*a);
            const double kb = key(*b);
            return descending ? ka > kb : ka < kb;
        };
    };
    // Without sort_by, the tours stay in stored order.
    if (sortBy == QLatin1String("featured"))
        std::stable_sort(tours.begin(), tours.end(), byKey([](const Json &t) {
            const auto it = t.find("is_featured");
            return it != t.end() && it->is_boolean() && it->get<bool>() ? 0.0 : 1.0;
        }, false));
    else if (sortBy == QLatin1String("price-low") || sortBy == QLatin1String("price-high"))
        std::stable_sort(tours.begin(), tours.end(), byKey([](const Json &t) { return numberOf(t, "price"); },
                                                           sortBy == QLatin1String("price-high")));
    else if (sortBy == QLatin1String("duration-short") || sortBy == QLatin1String("duration-long"))
        std::stable_sort(tours.begin(), tours.end(), byKey(hoursOf, sortBy == QLatin1String("duration-long")));
    else if (sortBy == QLatin1String("difficulty"))
        std::stable_sort(tours.begin(), tours.end(), byKey([](const Json &t) {
            return double(kDifficulties.indexOf(textOf(t, "difficulty_level")));
        }, false));

    const QString origin = originOf(request);
    const qsizetype total = qsizetype(tours.size());
    Json page_tours = Json::array();
    // Page 2 at 15 per page takes indexes 15 to 29. A page past the end gives an empty list with
    // status 200, not an error.
    for (qsizetype i = qsizetype(page - 1) * perPage; i < total && i < qsizetype(page) * perPage; ++i)
        page_tours.push_back(withAbsoluteMedia(summaryOf(*tours[size_t(i)]), origin));

    // Ceiling division, at least 1: 31 tours at 15 per page give 3, and no tours give 1.
    const qsizetype lastPage = std::max<qsizetype>(1, (total + perPage - 1) / perPage);
    Json pagination = Json::object();
    pagination["current_page"] = page;
    pagination["per_page"] = perPage;
    pagination["total"] = total;
    pagination["last_page"] = lastPage;
    Json data = Json::object();
    data["tours"] = std::move(page_tours);
    data["pagination"] = std::move(pagination);
    return StubReply::json(200, Json{{"success", true}, {"data", std::move(data)}});
}

StubReply tourDetails(StubContext &context, StubRequest &request)
{
    bool ok = false;
    // A non-numeric id fails toLongLong and gets the same 404 as an unknown id. Details return the
    // whole stored tour, not the summary.
    const qint64 id = request.param(QStringLiteral("id")).toLongLong(&ok);
    const Json *tour = ok ? context.store.findById("tours", id) : nullptr;
    if (!tour)
        return StubReply::message(404, QStringLiteral("Tour not found."));
    return StubReply::json(200, Json{{"success", true}, {"data", withAbsoluteMedia(*tour, originOf(request))}});
}

StubReply tourImage(StubRequest &request)
{
    static const QRegularExpression name(QStringLiteral("^(\\d{1,6})(?:-(\\d{1,2}))?\\.png$"));
    const auto match = name.match(request.param(QStringLiteral("name")));
    if (!match.hasMatch())
        return StubReply::notFound();
    // A missing second group yields 0: "12-3.png" gives 123 and "12.png" gives 120. "1-13.png" and
    // "2-3.png" both give 23 and so the same picture.
    const int seed = match.captured(1).toInt() * 10 + match.captured(2).toInt();

    // Each distinct seed is drawn once and kept for the process's life; the cache is never
    // emptied.
    static QHash<int, QByteArray> cache;
    auto it = cache.find(seed);
    if (it == cache.end())
        it = cache.insert(seed, tourImagePng(seed));
    StubReply reply;
    reply.rawBody = *it;
    reply.contentType = "image/png";
    // Lets clients cache a picture for one day, since a name always maps to the same bytes.
    reply.extraHeaders.append(qMakePair(QByteArray("Cache-Control"), QByteArray("public, max-age=86400")));
    return reply;
}

} // namespace

void registerTourRoutes(StubContext &context)
{
    // The handlers capture the context by reference, so it must outlive the router that holds
    // them.
    context.router.add("GET", QStringLiteral("/tours"),
                       [&context](StubRequest &request) { return listTours(context, request); });
    context.router.add("GET", QStringLiteral("/tours/{id}"),
                       [&context](StubRequest &request) { return tourDetails(context, request); });
    context.router.add("GET", QStringLiteral("/media/tours/{name}"),
                       [](StubRequest &request) { return tourImage(request); });
}

} // namespace apistub
