#pragma once

#include <QByteArray>

#include <nlohmann/json.hpp>

// "k=v&k2=v2" from a JSON object of query parameters, keys and values percent-encoded in full
// (blanks, "+", "&", "#", "=" ...). Text as it is; numbers as JSON writes them; booleans
// "true"/"false"; a null value leaves the key out; a list repeats the key once per element; an
// object becomes its compact JSON text. Null parameters give an empty query. Throws
// TypeConversionError when the parameters are neither null nor an object.
QByteArray encodeQueryParameters(const nlohmann::ordered_json &queryParameters);
