/*
 * Turns Qt property values into JSON and reads dotted property paths from a QObject. toJson
 * chooses a form from the value's meta type: scalars and text as themselves, geometry and fonts as
 * small maps, and lists and maps recursively. A QObject pointer becomes its name and class, and
 * anything else becomes its text or its type name. readProperty walks a path one step at a time,
 * following QObject-valued properties. When the step after a value-type property is the last one,
 * it takes that key from the value's JSON form; on any failure it fills *error and returns null.
 */
#include "json_value.h"

#include <QColor>
#include <QFont>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaProperty>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUrl>

namespace probe {

namespace {

// Both pixelSize and pointSize are written because a font normally sets only one of them and Qt
// reports -1 for the other; weight and capitalization are written as their enum numbers.
QJsonValue fontJson(const QFont &font)
{
    return QJsonObject{{"family", font.family()},
                       {"pixelSize", font.pixelSize()},
                       {"pointSize", font.pointSizeF()},
                       {"weight", int(font.weight())},
                       {"bold", font.bold()},
                       {"italic", font.italic()},
                       {"capitalization", int(font.capitalization())}};
}

} // namespace

QJsonValue toJson(const QVariant &value)
{
    // An invalid variant and one holding a null value both give JSON null.
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
    const QMetaType type = value.metaType();
    // Checked before the switch because each pointer-to-QObject-subclass type has its own type id
    // that no case matches; the object is reduced to its objectName and class name, never
    // serialised.
    if (type.flags() & QMetaType::PointerToQObject) {
        const QObject *object = value.value<QObject *>();
        if (!object)
            return QJsonValue::Null;
        return QJsonObject{{"objectName", object->objectName()}, {"type", QString::fromLatin1(object->metaObject()->className())}};
    }
    switch (type.id()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        // Every integer width is widened to qlonglong so one case covers all of them.
        return value.toLongLong();
    case QMetaType::Double: case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QUrl:
        return value.toUrl().toString();
    case QMetaType::QColor:
        // HexArgb puts alpha first, so opaque red reads "#ffff0000".
        return value.value<QColor>().name(QColor::HexArgb);
    case QMetaType::QFont:
        return fontJson(value.value<QFont>());
    // Integer points, sizes and rectangles go through their floating-point forms, so both kinds
    // give the same keys.
    case QMetaType::QPoint: case QMetaType::QPointF: {
        const QPointF p = value.toPointF();
        return QJsonObject{{"x", p.x()}, {"y", p.y()}};
    }
    case QMetaType::QSize: case QMetaType::QSizeF: {
        const QSizeF s = value.toSizeF();
        return QJsonObject{{"width", s.width()}, {"height", s.height()}};
    }
    case QMetaType::QRect: case QMetaType::QRectF: {
        const QRectF r = value.toRectF();
        return QJsonObject{{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
    }
    // A QStringList converts through toList into string variants, and each element is passed back
    // through toJson.
    case QMetaType::QStringList: case QMetaType::QVariantList: {
        QJsonArray list;
        for (const QVariant &v : value.toList())
            list.append(toJson(v));
        return list;
    }
    case QMetaType::QVariantMap: {
        QJsonObject map;
        const QVariantMap m = value.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            map.insert(it.key(), toJson(it.value()));
        return map;
    }
    default:
        break;
    }
    // A QJSValue from QML is unwrapped to a plain variant and converted again.
    if (type == QMetaType::fromType<QJSValue>())
        return toJson(value.value<QJSValue>().toVariant());
    // Enumerations and other small values that know their number or text.
    if (type.flags() & QMetaType::IsEnumeration)
        return value.toLongLong();
    // Anything else that converts to text is given as that text; otherwise only the registered
    // type name is returned.
    if (value.canConvert<QString>())
        return value.toString();
    return QString::fromLatin1(type.name());
}

// error must point to a string because it is written on failure without a check. Example: for
// "contentItem.text", contentItem holds a QObject pointer, so object moves to it and text is read
// from it. For "font.pixelSize", font is a value type, so its JSON map is built and pixelSize is
// taken from it.
QJsonValue readProperty(QObject *object, const QString &path, QString *error)
{
    const QStringList steps = path.split(QLatin1Char('.'));
    QVariant value;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QByteArray step = steps[i].toUtf8();
        // Reached when an earlier step's QObject pointer was null; the message names the path up
        // to that step.
        if (!object) {
            *error = QStringLiteral("'%1' is not an object").arg(steps.mid(0, i).join(QLatin1Char('.')));
            return QJsonValue::Null;
        }
        // Declared Q_PROPERTYs and dynamic properties both count. Without this check, property()
        // would return an invalid variant and the path would read as null with no error.
        if (object->metaObject()->indexOfProperty(step.constData()) < 0 && !object->dynamicPropertyNames().contains(step)) {
            *error = QStringLiteral("%1 has no property '%2'").arg(QString::fromLatin1(object->metaObject()->className()),
                                                                    steps[i]);
            return QJsonValue::Null;
        }
        value = object->property(step.constData());
        if (i + 1 < steps.size() && value.metaType().flags() & QMetaType::PointerToQObject)
            object = value.value<QObject *>();
        else if (i + 1 < steps.size()) {
            // A value type: its parts are read from its JSON form.
            const QJsonValue whole = toJson(value);
            // A value type can only be entered by the final step, and only when its JSON form is a
            // map with that key; a deeper path or a missing key is reported as an error.
            if (i + 2 == steps.size() && whole.isObject() && whole.toObject().contains(steps[i + 1]))
                return whole.toObject().value(steps[i + 1]);
            *error = QStringLiteral("'%1' has no part '%2'").arg(steps.mid(0, i + 1).join(QLatin1Char('.')), steps[i + 1]);
            return QJsonValue::Null;
        }
    }
    return toJson(value);
}

} // namespace probe
