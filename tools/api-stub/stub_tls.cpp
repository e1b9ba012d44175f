// HTTPS on loopback with the stand-in's self-signed test certificate, which nothing trusts: for
// tests of the client's certificate checks.

#include "stub_server_private.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

namespace {

// Returns an empty array when the resource cannot be opened; callers notice this through the null
// key or certificate built from it.
QByteArray readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QSslCertificate ApiStubServer::tlsCertificate()
{
    // Reads the resource on each call; the certificate is null when the resource is missing or
    // unparsable.
    return QSslCertificate(readResource(QStringLiteral(":/api-stub/certs/stub-cert.pem")), QSsl::Pem);
}

bool ApiStubServer::listenTls(quint16 port)
{
    // One TLS listener at a time; the QPointer turns null once that server is destroyed, which
    // allows another call.
    if (d->tlsServer)
        return false;
    if (!QSslSocket::supportsSsl()) {
        qWarning().noquote() << "api-stub: no TLS support available";
        return false;
    }
    const QSslKey key(readResource(QStringLiteral(":/api-stub/certs/stub-key.pem")), QSsl::Rsa, QSsl::Pem,
                      QSsl::PrivateKey);
    const QSslCertificate certificate = tlsCertificate();
    if (key.isNull() || certificate.isNull()) {
        qWarning().noquote() << "api-stub: the test certificate cannot be loaded";
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    // Clients are not asked for a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    // Parented to the HTTP server so it is destroyed with it. It is bound only after listen()
    // succeeds and deleted on failure.
    auto *server = new QSslServer(d->http);
    server->setSslConfiguration(configuration);
    if (!server->listen(QHostAddress::LocalHost, port)) {
        qWarning().noquote() << "api-stub: cannot listen:" << server->errorString();
        delete server;
        return false;
    }
    d->http->bind(server);
    d->tlsServer = server;
    return true;
}

QUrl ApiStubServer::tlsBaseUrl() const
{
    if (!d->tlsServer)
        return {};
    return QUrl(QStringLiteral("https://127.0.0.1:%1/api/v1").arg(d->tlsServer->serverPort()));
}
