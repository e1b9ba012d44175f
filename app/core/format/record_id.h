#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// A record's id on its way through QML and back. QML numbers are doubles, exact only up to 2^53,
// and the API's ids are any 64-bit integer: a screen gets an id as its decimal text (an opaque key
// it only passes on or puts in an object name) and C++ reads the text back here.
namespace record_id {

// "9007199254740993", "-1", "0".
QString text(qint64 id);

// The id a text names: an optional '-' and decimal digits only (no blanks, no '+', no fraction or
// exponent) whose value fits a qint64. Anything else names no id.
std::optional<qint64> parse(QStringView text);

} // namespace record_id
