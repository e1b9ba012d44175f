/*
 * Implements the preferences channel over an INI settings file, storing each value as tagged text
 * so that its type survives the round trip. Each call goes through handleCall to handle. handle
 * refuses unknown methods, opens a fresh QSettings on the user's file or on the path given at
 * registration, and checks that the file can be read. It then reads all keys, clears, removes one
 * key or sets one. typedValue checks setter values against the method's type, encode turns them
 * into text and decode reads them back. Every change ends in persist.
 */
#include "plugins/preferences_plugin.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QStringList>
#include <QVariantMap>

#include <QCoroTask>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

namespace {

using engine::MethodResult;

const QString kChannel = QStringLiteral("quillfen/preferences");

const QString kBool = QStringLiteral("bool");
const QString kInt = QStringLiteral("int");
const QString kDouble = QStringLiteral("double");
const QString kString = QStringLiteral("string");
const QString kStringList = QStringLiteral("stringList");

// An empty path selects the user-scope file for organisation and application Quillfen; any other
// path is opened directly as INI. The caller owns the returned object, which lasts for one call.
std::unique_ptr<QSettings> openSettings(const QString &filePath)
{
    if (filePath.isEmpty()) {
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillfen"),
                                           QStringLiteral("Quillfen"));
    }
    return std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

MethodResult invalidArguments(const QString &what)
{
    return MethodResult::failure(QStringLiteral("invalid-arguments"), what);
}

MethodResult readFailed(const QSettings &settings)
{
    return MethodResult::failure(QStringLiteral("preferences-read-failed"),
                                 QStringLiteral("The preferences file %1 could not be read").arg(settings.fileName()));
}

// Writes the pending change to the file and tells whether that worked. A change that could not be
// written stays pending in the process and is written with the next change that can be.
MethodResult persist(QSettings &settings)
{
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        return MethodResult::failure(QStringLiteral("preferences-write-failed"),
                                     QStringLiteral("The preferences file %1 could not be written")
                                         .arg(settings.fileName()));
    }
    return MethodResult::success(true);
}

// Signed integer types always count. Unsigned 64-bit ones count only up to the qint64 maximum, so
// toLongLong keeps the value. Example: 2^63 as ULongLong is refused, while 2^63-1 is accepted.
bool isInteger(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return true;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return v.toULongLong() <= static_cast<qulonglong>(std::numeric_limits<qint64>::max());
    default:
        return false;
    }
}

// A QStringList is taken as it is. A QVariantList is taken only when every item is a string, so an
// empty one gives an empty list. Any non-string item, or any other type, gives nullopt.
std::optional<QStringList> asStringList(const QVariant &v)
{
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList list;
    for (const QVariant &item : v.toList()) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

// The value of a setter, checked against the type its method names; nullopt when it does not fit.
std::optional<QVariant> typedValue(const QString &method, const QVariant &v)
{
    if (method == QLatin1String("setBool") && v.typeId() == QMetaType::Bool)
        return v;
    if (method == QLatin1String("setString") && v.typeId() == QMetaType::QString)
        return v;
    // Every accepted integer is widened to long long, so encode stores it under the int tag
    // whatever its width.
    if (method == QLatin1String("setInt") && isInteger(v))
        return QVariant(v.toLongLong());
    // setDouble also takes an integer and stores it as a double: a value of 3 is stored as
    // double:3.
    if (method == QLatin1String("setDouble") && (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || isInteger(v)))
        return QVariant(v.toDouble());
    if (method == QLatin1String("setStringList")) {
        if (auto list = asStringList(v))
            return QVariant(*list);
    }
    return std::nullopt;
}

MethodResult handle(const QString &filePath, const QString &method, const QVariant &arguments)
{
    static const QStringList setters = {QStringLiteral("setBool"), QStringLiteral("setString"), QStringLiteral("setInt"),
                                        QStringLiteral("setDouble"), QStringLiteral("setStringList")};
    const bool isSetter = setters.contains(method);
    // Unknown methods are refused before the file is opened or checked.
    const bool known = isSetter || method == QLatin1String("getAll") || method == QLatin1String("remove")
                       || method == QLatin1String("clear");
    if (!known)
        return MethodResult::failure(QStringLiteral("not-implemented"), QStringLiteral("Unknown method %1").arg(method));

    auto settings = openSettings(filePath);
    // The settings of one file are shared in the process, with any change that could not be written
    // yet; opening them retries that write, and an error then says nothing about reading the file.
    const QFileInfo file(settings->fileName());
    // A path that exists but is not a readable regular file counts as unreadable. A missing file
    // passes and reads as empty.
    const bool unreadable = file.exists() && (!file.isFile() || !file.isReadable());
    if (unreadable || settings->status() == QSettings::FormatError)
        return readFailed(*settings);

    if (method == QLatin1String("getAll")) {
        QVariantMap all;
        const QStringList keys = settings->allKeys();
        for (const QString &key : keys)
            all.insert(key, preferences_format::decode(settings->value(key).toString()));
        return MethodResult::success(all);
    }
    if (method == QLatin1String("clear")) {
        settings->clear();
        return persist(*settings);
    }

    // Missing or non-map arguments give an empty map, so the key check below refuses them.
    const QVariantMap args = arguments.toMap();
    const QVariant keyArg = args.value(QStringLiteral("key"));
    if (keyArg.typeId() != QMetaType::QString || keyArg.toString().isEmpty())
        return invalidArguments(QStringLiteral("A non-empty text \"key\" is required"));
    const QString key = keyArg.toString();

    if (method == QLatin1String("remove")) {
        settings->remove(key);
        return persist(*settings);
    }

    const auto value = typedValue(method, args.value(QStringLiteral("value")));
    if (!value)
        return invalidArguments(QStringLiteral("\"value\" does not fit %1").arg(method));
    // Example: setInt with key count and value 42 stores the text int:42, and getAll later answers
    // 42 as an int.
    settings->setValue(key, preferences_format::encode(*value));
    return persist(*settings);
}

// The parameters are taken by value, so the task's frame holds its own copies of the path, method
// and arguments.
QCoro::Task<MethodResult> handleCall(QString filePath, QString method, QVariant arguments)
{
    co_return handle(filePath, method, arguments);
}

} // namespace

namespace preferences_format {

// Chooses the tag by the variant's type. Int and LongLong share int, and any unlisted type,
// QString included, falls to string with the text from toString. Example: true gives bool:true.
QString encode(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return kBool + u':' + (value.toBool() ? QLatin1String("true") : QLatin1String("false"));
    case QMetaType::Int:
    case QMetaType::LongLong:
        return kInt + u':' + QString::number(value.toLongLong());
    case QMetaType::Double:
        // 17 significant digits read back as the same double.
        return kDouble + u':' + QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QStringList:
        return kStringList + u':'
               + QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(value.toStringList()))
                                       .toJson(QJsonDocument::Compact));
    default:
        return kString + u':' + value.toString();
    }
}

QVariant decode(const QString &stored)
{
    // Only the first colon splits the tag from the payload, so string:a:b reads back as a:b. Text
    // without any colon comes back unchanged as a string.
    const qsizetype colon = stored.indexOf(u':');
    if (colon < 0)
        return stored;
    const QStringView tag = QStringView(stored).left(colon);
    const QString payload = stored.mid(colon + 1);
    if (tag == kString)
        return payload;
    // When a known tag's payload does not parse, control falls through and the whole stored text
    // comes back as a string: bool:yes reads back as bool:yes.
    if (tag == kBool) {
        if (payload == QLatin1String("true"))
            return true;
        if (payload == QLatin1String("false"))
            return false;
    } else if (tag == kInt) {
        bool ok = false;
        const qint64 n = payload.toLongLong(&ok);
        if (ok) {
            // Numbers in int range come back as int and larger ones as qint64. Example:
            // int:5000000000 gives a qint64.
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                return static_cast<int>(n);
            return n;
        }
    } else if (tag == kDouble) {
        bool ok = false;
        const double d = payload.toDouble(&ok);
        if (ok)
            return d;
    } else if (tag == kStringList) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError && doc.isArray()) {
            QStringList list;
            bool allText = true;
            // Every element must be a JSON string. A single number or null makes the whole stored
            // text come back as a string.
            for (const QJsonValue &item : doc.array()) {
                allText = allText && item.isString();
                list.append(item.toString());
            }
            if (allText)
                return list;
        }
    }
    return stored;
}

} // namespace preferences_format

// Each registration captures its file path by value. Every call opens the file afresh, so no
// settings object outlives a call.
void PreferencesPluginRegisterWithFile(engine::PluginRegistrar *registrar, const QString &filePath)
{
    registrar->messenger()->setMethodHandler(kChannel, [filePath](QString method, QVariant arguments) {
        return handleCall(filePath, std::move(method), std::move(arguments));
    });
}

void PreferencesPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar)
{
    // The empty path makes openSettings use the user's own settings file.
    PreferencesPluginRegisterWithFile(registrar, QString());
}
