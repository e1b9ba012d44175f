#pragma once

// Writing a reply on the connection: the status line, the headers and the body, by hand, so
// that a fault can also cut a reply short.

#include "stub_router.h"

#include <QByteArray>

class QTcpSocket;

namespace apistub {

// "OK", "Not Found", ... ("Status" for codes without a phrase here).
QByteArray reasonPhrase(int status);

// The whole reply, keeping the connection open unless closeAfter. Nothing when the socket is
// gone or no longer connected.
void writeReply(QTcpSocket *socket, const StubReply &reply, bool closeAfter);

// The status line and part of the headers, then the connection is reset.
void writeReplyCutShort(QTcpSocket *socket, const StubReply &reply, bool closeAfter);

} // namespace apistub
