#pragma once

// A local stand-in for the company REST API, for tests and demos. It serves the API under
// "/api/v1" on 127.0.0.1 (plain HTTP, and optionally HTTPS with a certificate that nothing
// trusts), keeps its accounts in one JSON data file, records every request it receives and can
// be told to misbehave (fault rules). Everything runs on the caller's event loop.
//
// Control routes for out-of-process use (answered only for loopback peers), at the server root:
//   POST   /_stub/verify-email   {"email": "..."}
//   POST   /_stub/faults         {"method", "path", "times", "action": {"type", ...}}
//   DELETE /_stub/faults
//   POST   /_stub/reset
//   POST   /_stub/token-lifetime {"seconds": N}
//   POST   /_stub/booking-list-shape {"shape": "bookings" | "paged" | "data", "per_page"?: N}

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <memory>
#include <optional>
#include <variant>

namespace apistub {
// How GET /bookings wraps the list: {"data": {"bookings": [...]}} (Bookings), {"data": {"bookings":
// {"data": [...], "current_page", ...}}} (Paged), or {"data": {"data": [...], "current_page", ...}}
// (Data): each shape the app accepts.
enum class BookingListShape { Bookings, Paged, Data };
} // namespace apistub

// One request as the server received it.
struct RecordedRequest
{
    QByteArray method;                          // "GET", "POST", ...
    QString path;                               // relative to /api/v1 ("/auth/login"); the full path otherwise
    QString rawQuery;                           // as sent, without the '?'
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(QByteArrayView name) const; // case-insensitive; empty when absent
    bool hasHeader(QByteArrayView name) const;
};

// A way to misbehave for the requests that match method and path.
struct FaultRule
{
    struct Delay { int ms = 0; };                 // wait, then answer normally
    struct Status                                 // answer this instead (the request is not processed)
    {
        Status(int code = 500, std::optional<QByteArray> body = std::nullopt,
               QByteArray contentType = "application/json",
               QList<QPair<QByteArray, QByteArray>> headers = {})
            : code(code), body(std::move(body)), contentType(std::move(contentType)), headers(std::move(headers))
        {
        }
        int code;
        std::optional<QByteArray> body;           // nullopt: {"message": <reason phrase>}
        QByteArray contentType;
        QList<QPair<QByteArray, QByteArray>> headers; // further headers ("Location" of a redirect, ...)
    };
    struct MalformedJson {};                      // 200 with a body that is not valid JSON (not processed)
    struct WrongTypes {};                         // processed; every scalar under "data" has the wrong JSON type
    struct CloseMidReply {};                      // processed; the status line and part of the headers, then the connection is reset
    struct NeverReply {};                         // not processed; the connection stays open, no answer ever
    using Action = std::variant<Delay, Status, MalformedJson, WrongTypes, CloseMidReply, NeverReply>;

    QString method;        // "" = any method
    QString path;          // relative to /api/v1: exact ("/tours/7") or a glob ("/auth/*", "*"); '*' also spans '/'
    int times = -1;        // how many requests it applies to; -1 = all
    Action action = Status{};
};

class ApiStubServer : public QObject
{
    Q_OBJECT

public:
    explicit ApiStubServer(QObject *parent = nullptr);
    ~ApiStubServer() override;

    // Plain HTTP on 127.0.0.1; port 0 picks a free port. False when it cannot listen (or already does).
    bool listen(quint16 port = 0);
    QUrl baseUrl() const;              // http://127.0.0.1:PORT/api/v1 (empty before listen)
    quint16 port() const;

    // HTTPS on 127.0.0.1 with the stub's self-signed test certificate (not trusted by anything).
    bool listenTls(quint16 port = 0);
    QUrl tlsBaseUrl() const;           // https://127.0.0.1:PORT/api/v1
    static QSslCertificate tlsCertificate();

    // Keeps the data in this file (loaded now, rewritten atomically after each change). Without
    // a data file the data lives in memory only.
    void setDataFile(const QString &path);
    QString dataFile() const;

    // Back to the start: seed data, no tokens, no faults, no recorded requests, default token lifetime.
    void reset();

    bool markEmailVerified(const QString &email); // false when there is no such account

    void addFault(const FaultRule &rule);
    // The same rule written as the body of POST /_stub/faults; false (and why, in `problem`)
    // when it is not a valid rule.
    bool addFaultFromJson(const QByteArray &rule, QString *problem = nullptr);
    void clearFaults();

    QList<RecordedRequest> requests() const;
    // Those of one method and path, in arrival order.
    QList<RecordedRequest> requests(QByteArrayView method, const QString &path) const;
    void clearRequests();

    // Connections on which a never_reply fault holds a request that the client has not closed
    // yet (a client that gives up such a request must close its connection).
    int heldConnections() const;

    // A valid bearer token for an existing account (empty when there is none); a token revoked
    // here answers 401 from then on.
    QString issueToken(const QString &email);
    // The account as the API shows it (its public members, as JSON), empty when there is none.
    QByteArray customerRecord(const QString &email) const;
    // The stored bookings (all customers, in the order they were made) as a JSON list, each as
    // kept in the data file: its "request" member is the body as it was sent.
    QByteArray storedBookings() const;
    void revokeToken(const QString &token);
    // Gives the record `from` of a collection ("tours", "bookings", ...) the id `to`, for data the
    // seed has no example of (ids past 2^53, say). Records that refer to it keep the old id.
    // False when there is no record `from` or already one `to`.
    bool renumber(const QString &collection, qint64 from, qint64 to);

    // How long a token stays valid after it was issued (default 24 h). It applies at every check,
    // to tokens issued before the change too.
    void setTokenLifetime(std::chrono::seconds lifetime);
    std::chrono::seconds tokenLifetime() const;

    // Whether a control request ("/_stub/...") from this peer is answered.
    static bool isControlPeerAllowed(const QHostAddress &peer);

    static constexpr std::chrono::seconds defaultTokenLifetime{24 * 60 * 60};

    // How GET /bookings wraps the list (Bookings after a reset). With `perPage` above 0, the Paged
    // and Data shapes list only the first page of that many bookings, with the customer's total
    // and the number of pages (0: one page with every booking).
    using BookingListShape = apistub::BookingListShape;
    void setBookingListShape(BookingListShape shape, qint64 perPage = 0);
    BookingListShape bookingListShape() const;
    qint64 bookingPageSize() const;

private:
    class Private;
    friend class Private;
    std::unique_ptr<Private> d;
};
