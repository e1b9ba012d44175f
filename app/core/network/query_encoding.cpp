/*
 * Builds a query string from a JSON object in its own key order, percent-encoding every key and
 * value and joining the pairs with "&".
 */
#include "core/network/query_encoding.h"

#include "core/errors/exceptions.h"

#include <QUrl>

using nlohmann::ordered_json;

namespace {

QByteArray queryValue(const ordered_json &value)
{
    // Strings are encoded as their raw text, without JSON quotes.
    if (value.is_string())
        return QUrl::toPercentEncoding(QString::fromStdString(value.get_ref<const std::string &>()));
    // Numbers, booleans, objects: their JSON text (strings inside an object are JSON-quoted).
    return QUrl::toPercentEncoding(QString::fromStdString(value.dump(-1, ' ', false, ordered_json::error_handler_t::replace)));
}

} // namespace

QByteArray encodeQueryParameters(const ordered_json &queryParameters)
{
    if (queryParameters.is_null())
        return {};
    if (!queryParameters.is_object())
        throw TypeConversionError(QStringLiteral("Query parameters must be a JSON object"));
    QByteArray query;
    const auto add = [&query](const QByteArray &key, const ordered_json &value) {
        // A null value, including a null list element, adds nothing, not even the key.
        if (value.is_null())
            return;
        if (!query.isEmpty())
            query += '&';
        query += key + '=' + queryValue(value);
    };
    for (const auto &[name, value] : queryParameters.items()) {
        const QByteArray key = QUrl::toPercentEncoding(QString::fromStdString(name));
        if (value.is_array()) {
            // Example: {"tag":["a","b"]} gives "tag=a&tag=b"; an empty list adds nothing.
            for (const auto &element : value)
                add(key, element);
        } else {
            add(key, value);
        }
    }
    return query;
}
