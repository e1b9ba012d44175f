// quillfen-api-stub: runs the stand-in API until SIGTERM or SIGINT.
// The first line on standard output is the API base URL.

#include "api_stub_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Index 1 is written by the signal handler and index 0 is watched by the notifier. Both stay -1
// until socketpair succeeds.
int signalPipe[2] = {-1, -1};

// Only write() is called here, because it may run from a signal handler, and Qt may not. The
// byte's value is never read for meaning.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quillfen"));
    QCoreApplication::setApplicationName(QStringLiteral("quillfen-api-stub"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the Quillfen REST API."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (0 = any free port)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption tlsPortOption(
        QStringLiteral("tls-port"),
        QStringLiteral("Also serve HTTPS with the untrusted test certificate on this port (0 = any)."),
        QStringLiteral("N"));
    const QCommandLineOption dataOption(QStringLiteral("data"),
                                        QStringLiteral("Data file (accounts survive restarts)."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption resetOption(QStringLiteral("reset"),
                                         QStringLiteral("Start from the seed data."));
    parser.addOption(portOption);
    parser.addOption(tlsPortOption);
    parser.addOption(dataOption);
    parser.addOption(resetOption);
    parser.process(app);

    bool portOk = false;
    // The default "0" lets the system pick a free port. Non-numeric or negative text fails toUInt,
    // and the range check catches values above 65535.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "quillfen-api-stub: --port must be a number from 0 to 65535\n");
        return 2;
    }

    QString dataFile = parser.value(dataOption);
    if (dataFile.isEmpty())
        dataFile = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            + QStringLiteral("/api-stub-data.json");

    ApiStubServer server;
    server.setDataFile(dataFile);
    // --reset is applied after the data file is set and before listening.
    if (parser.isSet(resetOption))
        server.reset();
    if (!server.listen(quint16(port))) {
        std::fprintf(stderr, "quillfen-api-stub: cannot listen on port %u\n", port);
        return 1;
    }
    if (parser.isSet(tlsPortOption)) {
        const uint tlsPort = parser.value(tlsPortOption).toUInt(&portOk);
        // A bad or busy TLS port ends the run with 1 even though the plain port is already
        // listening.
        if (!portOk || tlsPort > 65535 || !server.listenTls(quint16(tlsPort))) {
            std::fprintf(stderr, "quillfen-api-stub: cannot serve HTTPS on port %s\n",
                         qPrintable(parser.value(tlsPortOption)));
            return 1;
        }
    }

    // The plain URL is always the first line, and the TLS URL follows only when requested. fflush
    // pushes the lines out at once when stdout is a pipe, and the data-file notice goes to stderr
    // so stdout holds only URLs.
    std::printf("%s\n", server.baseUrl().toString().toUtf8().constData());
    if (parser.isSet(tlsPortOption))
        std::printf("%s\n", server.tlsBaseUrl().toString().toUtf8().constData());
    std::fflush(stdout);
    std::fprintf(stderr, "quillfen-api-stub: data file %s\n",
                 qPrintable(QDir::toNativeSeparators(dataFile)));

    // Signals reach the event loop through a socket pair.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        std::perror("quillfen-api-stub: socketpair");
        return 1;
    }
    // Fires on the event loop whenever the handler has written to the other end of the pair.
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        // Reading the byte drains the socket so the notifier does not fire again for the same
        // signal.
        [[maybe_unused]] const auto got = ::read(signalPipe[0], &byte, 1);
        QCoreApplication::quit();
    });
    // The handlers are installed only after the notifier exists, so a signal that arrives earlier
    // keeps its default effect. SA_RESTART restarts system calls that the signal interrupts.
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);

    // Returns once quit() runs from the notifier, which exits the loop with code 0.
    return app.exec();
}
