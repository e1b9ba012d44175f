/*
 * Implements the `testSupport` controls. reset() returns the environment to its starting state.
 * addFault, clearFaults and renumber forward to the stub. requests() turns recorded requests into
 * maps QML can read. signIn() stores a session through the app's own data source, and preference()
 * reads a typed value from the preferences store.
 */
#include "support/quick_test_support.h"

#include "core/di/injection.h"
#include "core/network/network_image_loader.h"
#include "core/platform/preferences_store.h"
#include "features/auth/data/datasources/auth_local_data_source.h"
#include "features/auth/data/models/customer_model.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QVariantMap>

#include <nlohmann/json.hpp>

namespace {

// The body read as JSON (any JSON value, not only objects and lists), else its text.
QVariant bodyValue(const QByteArray &body)
{
    // An empty body becomes an invalid QVariant, which QML sees as undefined.
    if (body.isEmpty())
        return {};
    QJsonParseError error;
    // Wrapping in brackets lets a bare scalar parse, since QJsonDocument only takes arrays and
    // objects: "5" becomes [5], giving 5. "1,2" parses to two elements and fails the size check,
    // so it stays text.
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error == QJsonParseError::NoError && wrapped.array().size() == 1)
        return wrapped.array().first().toVariant();
    return QString::fromUtf8(body);
}

QVariantMap queryMap(const QUrlQuery &query)
{
    QVariantMap map;
    // Repeated names collect into a list: for a=1&a=2&a=3, "1" becomes ["1","2"] and then
    // ["1","2","3"].
    for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (!map.contains(name))
            map.insert(name, value);
        else if (map.value(name).typeId() == QMetaType::QStringList)
            map[name] = map.value(name).toStringList() << value;
        else
            map[name] = QStringList{map.value(name).toString(), value};
    }
    return map;
}

} // namespace

QuickTestSupport::QuickTestSupport(QuickTestEnvironment &environment, QObject *parent)
    : QObject(parent), m_environment(environment)
{
}

void QuickTestSupport::reset()
{
    stub().reset();
    m_environment.keys->entries.clear();
    m_environment.link->online = true;
    m_environment.urlChannel.reset();
    // Removes only the image loader's subfolder; the throwaway cache folder itself stays.
    QDir(m_environment.cacheFolder.filePath(QString::fromLatin1(NetworkImageLoader::kFolderName))).removeRecursively();
}

void QuickTestSupport::setOnline(bool online)
{
    m_environment.link->online = online;
}

bool QuickTestSupport::addFault(const QJSValue &rule)
{
    // A string rule is sent as it is; an object goes through QVariant to compact JSON.
    const QByteArray json = rule.isString()
        ? rule.toString().toUtf8()
        : QJsonDocument::fromVariant(rule.toVariant()).toJson(QJsonDocument::Compact);
    QString problem;
    if (stub().addFaultFromJson(json, &problem))
        return true;
    qWarning().noquote() << "testSupport.addFault: refused:" << problem;
    return false;
}

void QuickTestSupport::clearFaults()
{
    stub().clearFaults();
}

QVariantList QuickTestSupport::requests(const QString &method, const QString &path) const
{
    QVariantList list;
    for (const RecordedRequest &request : stub().requests()) {
        if (request.path != path)
            continue;
        // The path must match exactly; an empty method matches any, and the method comparison
        // ignores case.
        if (!method.isEmpty() && QString::fromLatin1(request.method).compare(method, Qt::CaseInsensitive) != 0)
            continue;
        QVariantMap headers;
        // Names are lower-cased into one map, so headers whose names differ only in case keep the
        // last value.
        for (const auto &[name, value] : request.headers)
            headers.insert(QString::fromLatin1(name).toLower(), QString::fromUtf8(value));
        list << QVariantMap{
            {QStringLiteral("method"), QString::fromLatin1(request.method)},
            {QStringLiteral("path"), request.path},
            {QStringLiteral("rawQuery"), request.rawQuery},
            {QStringLiteral("query"), queryMap(request.query)},
            {QStringLiteral("headers"), headers},
            {QStringLiteral("bodyText"), QString::fromUtf8(request.body)},
            {QStringLiteral("body"), bodyValue(request.body)},
        };
    }
    return list;
}

bool QuickTestSupport::renumber(const QString &collection, const QString &from, const QString &to)
{
    bool fromOk = false;
    bool toOk = false;
    const qint64 fromId = from.toLongLong(&fromOk);
    const qint64 toId = to.toLongLong(&toOk);
    // The stub is only called when both texts parse as 64-bit integers.
    return fromOk && toOk && stub().renumber(collection, fromId, toId);
}

bool QuickTestSupport::signIn(const QString &email)
{
    const QByteArray record = stub().customerRecord(email);
    const QString token = stub().issueToken(email);
    // Both the record and the token must be non-empty; otherwise nothing is stored.
    if (record.isEmpty() || token.isEmpty())
        return false;
    const CustomerModel customer = CustomerModel::fromJson(nlohmann::ordered_json::parse(record.toStdString()));
    // Stored through the app's own data source, so the keys and the record's form are the app's.
    // The key store in memory finishes at once: these waits never leave the loop running.
    const auto local = getIt.get<AuthLocalDataSource>();
    QCoro::waitFor(local->cacheToken(token));
    QCoro::waitFor(local->cacheUser(customer));
    return true;
}

bool QuickTestSupport::hasStoredToken() const
{
    // Looks at the in-memory store directly rather than through the app's data source.
    return m_environment.keys->entries.contains(QStringLiteral("auth_token"));
}

QVariant QuickTestSupport::preference(const QString &key) const
{
    const auto store = getIt.get<PreferencesStore>();
    // The first typed getter that returns a value wins, so the order bool, int, string decides
    // which type a value is reported as.
    if (const auto value = store->getBool(key))
        return *value;
    if (const auto value = store->getInt(key))
        return *value;
    if (const auto value = store->getString(key))
        return *value;
    return {};
}
