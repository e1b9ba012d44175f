/*
 * Writes a StubReply onto a TCP socket by hand. replyHead builds the status line and headers, with
 * a Content-Length taken from the final body. writeReply sends the head and body together.
 * writeReplyCutShort sends only part of the head and then resets the connection. Both writers do
 * nothing on a missing or disconnected socket.
 */
#include "stub_http_writer.h"

#include <QTcpSocket>

#include <sys/socket.h>

namespace apistub {

namespace {

QByteArray replyHead(const StubReply &reply, qsizetype bodySize, bool closeAfter)
{
    // A code without a phrase here gets "Status", as in "HTTP/1.1 418 Status".
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(bodySize) + "\r\n";
    // Extra headers follow the fixed ones without checks here; fromJson already refuses names and
    // values that would break a line.
    for (const auto &[key, value] : reply.extraHeaders)
        head += key + ": " + value + "\r\n";
    head += closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    head += "\r\n";
    return head;
}

bool connected(const QTcpSocket *socket)
{
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

} // namespace

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 422: return "Unprocessable Content";
    case 429: return "Too Many Requests";
    case 500: return "Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

void writeReply(QTcpSocket *socket, const StubReply &reply, bool closeAfter)
{
    if (!connected(socket))
        return;
    const QByteArray body = reply.bodyBytes();
    // The head and body go out in a single write.
    socket->write(replyHead(reply, body.size(), closeAfter) + body);
    // disconnectFromHost first lets the pending bytes be written, then closes.
    if (closeAfter)
        socket->disconnectFromHost();
}

void writeReplyCutShort(QTcpSocket *socket, const StubReply &reply, bool closeAfter)
{
    if (!connected(socket))
        return;
    // Cutting the body instead is not reliably seen as an error: Qt's client at times delivers a
    // body cut short after a complete header block as a finished reply.
    const QByteArray head = replyHead(reply, reply.bodyBytes().size(), closeAfter);
    // Keeps the status line plus half of the remaining head bytes. For example, a 17-byte status
    // line with 120 more bytes sends 77 bytes, so the blank line that ends the head is never sent.
    const qsizetype statusLine = head.indexOf("\r\n") + 2;
    socket->write(head.left(statusLine + (head.size() - statusLine) / 2));
    // flush pushes the partial head out before the reset.
    socket->flush();
    // Reset rather than close: with a plain close some clients take the truncated reply for a
    // complete one.
    const qintptr descriptor = socket->socketDescriptor();
    if (descriptor != -1) {
        // SO_LINGER turned on with a zero timeout makes the close send a TCP reset instead of a
        // normal shutdown.
        const struct linger reset = {1, 0};
        ::setsockopt(int(descriptor), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    // abort closes at once and discards anything still buffered.
    socket->abort();
}

} // namespace apistub
