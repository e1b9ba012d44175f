#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

class QObject;

namespace probe {

// A property value as JSON: numbers, text, truth values, lists and maps as themselves; an object
// as its objectName and type; colours as "#aarrggbb"; points, sizes, rectangles and fonts as maps.
QJsonValue toJson(const QVariant &value);

// Reads `path` ("text", "font.pixelSize", "contentItem.text") from the object, following
// object-valued properties. Sets *error and returns null when a step does not exist.
QJsonValue readProperty(QObject *object, const QString &path, QString *error);

} // namespace probe
