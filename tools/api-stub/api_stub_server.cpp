// ApiStubServer's public interface: listening, the data file, accounts and tokens, fault rules
// and the recorded requests. How a request is handled is in stub_dispatch.cpp (see
// stub_server_private.h for the other parts).

#include "api_stub_server.h"

#include "stub_server_private.h"

#include <QAbstractHttpServer>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstring>

#include <algorithm>

using namespace apistub;

namespace {

// The filter installed before ours, kept so that it still runs.
QLoggingCategory::CategoryFilter previousCategoryFilter = nullptr;

// Qt HTTP Server writes each request with its headers, bearer tokens included, to its debug
// categories. Whatever the logging rules say, they keep their warnings and nothing below.
void withoutHttpServerDebug(QLoggingCategory *category)
{
    // The earlier filter runs first, then debug and info are switched off for every category whose
    // name starts with the 13 characters "qt.httpserver". This undoes any rule that enabled them.
    if (previousCategoryFilter)
        previousCategoryFilter(category);
    if (std::strncmp(category->categoryName(), "qt.httpserver", 13) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

void silenceHttpServerDebug()
{
    // The static initializer runs once per process, so creating several servers installs the
    // filter once and never chains it to itself.
    static const bool installed = [] {
        previousCategoryFilter = QLoggingCategory::installFilter(withoutHttpServerDebug);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

// An absent header and a header with an empty value both give an empty array here; hasHeader tells
// them apart.
QByteArray RecordedRequest::header(QByteArrayView name) const
{
    const QByteArray *value = findHeader(headers, name);
    return value ? *value : QByteArray();
}

bool RecordedRequest::hasHeader(QByteArrayView name) const
{
    return findHeader(headers, name) != nullptr;
}

// The context reads tokenLifetime through this lambda at each call, so a later setTokenLifetime
// reaches tokens already issued.
ApiStubServer::Private::Private(ApiStubServer *q)
    : q(q)
    , context(router, store, [this] { return tokenLifetime; })
{
    http = makeHttpServer(this, q);
    registerApiRoutes(context);
    registerControlRoutes(controlRouter, *q);
}

ApiStubServer::ApiStubServer(QObject *parent) : QObject(parent), d(std::make_unique<Private>(this))
{
    silenceHttpServerDebug();
}

// Deleting the HTTP server first closes connections while the store, router and context its
// callbacks use still exist. Those are destroyed afterwards with d.
ApiStubServer::~ApiStubServer()
{
    // Close every connection before the state the callbacks use goes away.
    delete d->http;
    d->http = nullptr;
}

bool ApiStubServer::listen(quint16 port)
{
    // Only one plain listener per server; a second call fails.
    if (d->plainServer)
        return false;
    // Parented to the HTTP server so it is destroyed with it; on a failed listen it is deleted
    // here instead.
    auto *server = new QTcpServer(d->http);
    if (!server->listen(QHostAddress::LocalHost, port)) {
        qWarning().noquote() << "api-stub: cannot listen:" << server->errorString();
        delete server;
        return false;
    }
    d->http->bind(server);
    d->plainServer = server;
    return true;
}

quint16 ApiStubServer::port() const
{
    return d->plainServer ? d->plainServer->serverPort() : 0;
}

QUrl ApiStubServer::baseUrl() const
{
    if (!d->plainServer)
        return {};
    // The address matches the LocalHost interface that listen binds.
    return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(d->plainServer->serverPort()));
}

void ApiStubServer::setDataFile(const QString &path)
{
    d->store.setDataFile(path);
}

QString ApiStubServer::dataFile() const
{
    return d->store.dataFile();
}

// Also returns the booking list to the Bookings shape with page size 0 (one page with every
// booking).
void ApiStubServer::reset()
{
    d->store.resetToSeed();
    d->faults.clear();
    d->recorded.clear();
    d->tokenLifetime = defaultTokenLifetime;
    d->context.bookingListShape = BookingListShape::Bookings;
    d->context.bookingPageSize = 0;
}

void ApiStubServer::setBookingListShape(BookingListShape shape, qint64 perPage)
{
    d->context.bookingListShape = shape;
    // Negative page sizes clamp to 0, so -5 behaves like 0.
    d->context.bookingPageSize = std::max<qint64>(perPage, 0);
}

qint64 ApiStubServer::bookingPageSize() const
{
    return d->context.bookingPageSize;
}

ApiStubServer::BookingListShape ApiStubServer::bookingListShape() const
{
    return d->context.bookingListShape;
}

bool ApiStubServer::markEmailVerified(const QString &email)
{
    // Both the verified flag and the status change, and the data file is rewritten.
    Json *customer = d->store.findCustomerByEmail(email);
    if (!customer)
        return false;
    (*customer)["email_verified"] = true;
    (*customer)["status"] = "active";
    d->store.save();
    return true;
}

void ApiStubServer::addFault(const FaultRule &rule)
{
    d->faults.add(rule);
}

bool ApiStubServer::addFaultFromJson(const QByteArray &rule, QString *problem)
{
    QString why;
    // Parsed without exceptions, so invalid JSON gives a discarded value. That case gets its own
    // problem text; a well-formed but invalid rule passes on FaultEngine's reason.
    const Json json = Json::parse(rule.constData(), rule.constData() + rule.size(), nullptr, false);
    const auto parsed = json.is_discarded() ? std::nullopt : FaultEngine::fromJson(json, &why);
    if (!parsed) {
        if (problem)
            *problem = json.is_discarded() ? QStringLiteral("the rule is not valid JSON") : why;
        return false;
    }
    addFault(*parsed);
    return true;
}

void ApiStubServer::clearFaults()
{
    d->faults.clear();
}

QList<RecordedRequest> ApiStubServer::requests() const
{
    return d->recorded;
}

QList<RecordedRequest> ApiStubServer::requests(QByteArrayView method, const QString &path) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest &request : d->recorded) {
        // Exact comparison of method and path. The recorded list keeps arrival order, so the
        // result does too.
        if (request.method == method && request.path == path)
            matching << request;
    }
    return matching;
}

void ApiStubServer::clearRequests()
{
    d->recorded.clear();
}

int ApiStubServer::heldConnections() const
{
    int open = 0;
    for (const QPointer<QTcpSocket> &socket : d->heldSockets) {
        // A deleted socket reads as null through QPointer. Only sockets still connected are
        // counted.
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            ++open;
    }
    return open;
}

QString ApiStubServer::issueToken(const QString &email)
{
    const Json *customer = d->store.findCustomerByEmail(email);
    if (!customer)
        return {};
    return d->store.issueToken((*customer)["id"].get<qint64>());
}

QByteArray ApiStubServer::customerRecord(const QString &email) const
{
    const Json *customer = d->store.findCustomerByEmail(email);
    if (!customer)
        return {};
    return QByteArray::fromStdString(StubStore::publicCustomer(*customer).dump());
}

QByteArray ApiStubServer::storedBookings() const
{
    const auto bookings = d->store.data().find("bookings");
    if (bookings == d->store.data().end() || !bookings->is_array())
        return QByteArrayLiteral("[]");
    return QByteArray::fromStdString(bookings->dump());
}

bool ApiStubServer::renumber(const QString &collection, qint64 from, qint64 to)
{
    const std::string name = collection.toStdString();
    Json *record = d->store.findById(name.c_str(), from);
    // Renaming to the same id succeeds and still saves. A target id held by another record
    // refuses.
    if (!record || (from != to && d->store.findById(name.c_str(), to)))
        return false;
    (*record)["id"] = to;
    d->store.save();
    return true;
}

void ApiStubServer::revokeToken(const QString &token)
{
    d->store.revokeToken(token);
}

void ApiStubServer::setTokenLifetime(std::chrono::seconds lifetime)
{
    d->tokenLifetime = lifetime;
}

std::chrono::seconds ApiStubServer::tokenLifetime() const
{
    return d->tokenLifetime;
}

bool ApiStubServer::isControlPeerAllowed(const QHostAddress &peer)
{
    bool mapped = false;
    const quint32 v4 = peer.toIPv4Address(&mapped);
    if (mapped)
        return QHostAddress(v4).isLoopback();
    return peer.isLoopback();
}
