#pragma once

// ApiStubServer's inside, shared by the files that each do one of its jobs:
//   api_stub_server.cpp   the public interface: listening, data, accounts, tokens, faults
//   stub_dispatch.cpp     a parsed request: record it, apply a fault, route it, answer it
//   stub_http_writer.cpp  the reply on the wire
//   stub_faults.cpp       the fault rules and the replies they send
//   control_routes.cpp    the /_stub/ routes
//   stub_tls.cpp          HTTPS with the test certificate
// The API's own routes live in the route files (stub_context.h).

#include "api_stub_server.h"
#include "stub_context.h"
#include "stub_faults.h"
#include "stub_router.h"
#include "stub_store.h"

#include <QList>
#include <QPointer>

class QAbstractHttpServer;
class QHttpServerRequest;
class QSslServer;
class QTcpServer;
class QTcpSocket;

class ApiStubServer::Private
{
public:
    explicit Private(ApiStubServer *q);

    // stub_dispatch.cpp
    static QAbstractHttpServer *makeHttpServer(Private *d, QObject *parent);
    void handle(const QHttpServerRequest &request, QTcpSocket *socket);
    void dispatch(apistub::StubRequest request, QPointer<QTcpSocket> socket, bool insideApi, apistub::ReplyEffect effect);
    void finish(QTcpSocket *socket, apistub::StubReply reply, apistub::ReplyEffect effect, bool closeAfter);

    ApiStubServer *q;
    apistub::StubStore store;
    apistub::Router router;
    apistub::Router controlRouter;
    apistub::StubContext context;
    apistub::FaultEngine faults;
    std::chrono::seconds tokenLifetime = ApiStubServer::defaultTokenLifetime;
    QList<RecordedRequest> recorded;
    QList<QPointer<QTcpSocket>> heldSockets; // NeverReply: open, never answered
    QAbstractHttpServer *http = nullptr;
    QPointer<QTcpServer> plainServer;
    QPointer<QSslServer> tlsServer;
};

namespace apistub {
// The /_stub/ routes (control_routes.cpp), answered for loopback peers only.
void registerControlRoutes(Router &router, ApiStubServer &server);
} // namespace apistub
