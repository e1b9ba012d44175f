/*
 * Reads the private-content reply top-down from PrivateTourContentModel. Missing or null "tour"
 * and "private_content" members become empty objects, so their readers still run and fill in
 * fallbacks. The "links" and "files" arrays are read element by element. Short display texts go
 * through optionalLineText, which bounds decoding; long texts use the plain reader. The file model
 * also derives the size and type labels the page shows.
 */
#include "features/bookings/data/models/private_content_model.h"

#include "core/errors/exceptions.h"
#include "core/format/display_text.h"
#include "core/format/money.h"
#include "core/json/json_read.h"

using nlohmann::ordered_json;
using namespace json_read;

namespace {

// objectOrEmpty returns this by reference, so it has to outlive every call; a namespace-scope
// constant does.
const ordered_json kEmptyObject = ordered_json::object();

// The member as an object; an empty object when it is missing or null.
const ordered_json &objectOrEmpty(const ordered_json &json, const char *key)
{
    const ordered_json *value = member(json, key);
    // A present member that is not an object fails in requireObject rather than being treated as
    // empty.
    return value ? requireObject(*value, key) : kEmptyObject;
}

// The member's elements read one by one; an empty list when it is missing or null.
template<typename T>
QList<T> listOf(const ordered_json &json, const char *key)
{
    QList<T> items;
    const ordered_json *value = optionalList(json, key);
    if (!value)
        return items;
    items.reserve(qsizetype(value->size()));
    for (const ordered_json &element : *value)
        items << T::fromJson(requireObject(element, key));
    return items;
}

// A text the page shows in a line or a few (a title, a label, a file name), read as
// display_text shortens it: a text of megabytes is decoded no further than the page shows.
// Absent or null reads as std::nullopt; a member that is no text is the usual error.
std::optional<QString> optionalLineText(const ordered_json &json, const char *key)
{
    const ordered_json *value = member(json, key);
    if (value && value->is_string()) {
        const std::string &utf8 = value->get_ref<const std::string &>();
        return display_text::shortenedFromUtf8(utf8.data(), qsizetype(utf8.size()));
    }
    // Non-text values fall through to optionalText, so null and missing give nullopt and other
    // types raise its usual error.
    return optionalText(json, key);
}

} // namespace

PrivateLinkModel PrivateLinkModel::fromJson(const ordered_json &json)
{
    const ordered_json &link = requireObject(json, "links");
    // The url uses the plain reader and is kept whole; only the label is shortened.
    return {optionalLineText(link, "label").value_or(QString()), optionalText(link, "url").value_or(QString())};
}

PrivateFileModel PrivateFileModel::fromJson(const ordered_json &json)
{
    const ordered_json &file = requireObject(json, "files");
    PrivateFileModel model;
    model.name = optionalLineText(file, "name").value_or(QString());
    model.url = optionalText(file, "url").value_or(QString());
    model.type = optionalLineText(file, "type").value_or(QString());
    model.size = optionalInt64(file, "size");
    return model;
}

QString PrivateFileModel::sizeFormatted() const
{
    if (!size)
        return QStringLiteral("Unknown size");
    const qint64 bytes = *size;
    // Worked numbers: 512 gives "512 B", 1536 gives "1.5 KB", 5767168 gives "5.5 MB"; 1023 is
    // still bytes, and a negative size also lands here.
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1024 * 1024)
        return money::toFixed(double(bytes) / 1024.0, 1) + QStringLiteral(" KB");
    return money::toFixed(double(bytes) / (1024.0 * 1024.0), 1) + QStringLiteral(" MB");
}

QString PrivateFileModel::typeLabel() const
{
    // Lower-casing first lets "PDF" and "Pdf" match; an unknown type such as "docx" becomes
    // "DOCX", and an empty type gives an empty label.
    const QString lower = type.toLower();
    if (lower == QLatin1String("pdf"))
        return QStringLiteral("PDF Document");
    if (lower == QLatin1String("gpx"))
        return QStringLiteral("GPS Track");
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg") || lower == QLatin1String("png"))
        return QStringLiteral("Image");
    if (lower == QLatin1String("zip"))
        return QStringLiteral("Archive");
    return type.toUpper();
}

PrivateContentModel PrivateContentModel::fromJson(const ordered_json &json)
{
    const ordered_json &content = requireObject(json, "private_content");
    PrivateContentModel model;
    model.title = optionalLineText(content, "title");
    model.description = optionalText(content, "description");
    model.map = optionalText(content, "map");
    model.links = listOf<PrivateLinkModel>(content, "links");
    model.files = listOf<PrivateFileModel>(content, "files");
    return model;
}

bool PrivateContentModel::hasContent() const
{
    // A text counts when present and non-empty, so a title of spaces counts as content.
    const auto present = [](const std::optional<QString> &text) { return text && !text->isEmpty(); };
    return present(title) || present(description) || present(map) || !links.isEmpty() || !files.isEmpty();
}

PrivateTourModel PrivateTourModel::fromJson(const ordered_json &json)
{
    const ordered_json &tour = requireObject(json, "tour");
    PrivateTourModel model;
    model.id = optionalInt64(tour, "id").value_or(0);
    model.title = optionalLineText(tour, "title").value_or(QString());
    model.featuredImage = optionalText(tour, "featured_image");
    return model;
}

PrivateTourContentModel PrivateTourContentModel::fromJson(const ordered_json &json)
{
    const ordered_json &data = requireObject(json, "data");
    PrivateTourContentModel model;
    model.bookingNumber = optionalLineText(data, "booking_number").value_or(QString());
    // Because of objectOrEmpty, a reply without "tour" still yields a tour with id 0 and an empty
    // title instead of an error.
    model.tour = PrivateTourModel::fromJson(objectOrEmpty(data, "tour"));
    model.privateContent = PrivateContentModel::fromJson(objectOrEmpty(data, "private_content"));
    return model;
}
