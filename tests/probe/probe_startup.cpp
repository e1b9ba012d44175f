// Starts the UI probe inside the program it is preloaded into, when QUILLFEN_UI_PROBE names the
// socket to listen on. Without that variable the library does nothing.
#include "probe_server.h"

#include <QByteArrayList>
#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr char kSocketVariable[] = "QUILLFEN_UI_PROBE";

// Programs this one starts (a browser for a link, say) get neither the probe nor its socket.
void keepFromChildren()
{
    qunsetenv(kSocketVariable);
    QByteArrayList kept;
    for (const QByteArray &entry : qgetenv("LD_PRELOAD").split(':')) {
        if (!entry.isEmpty() && !entry.endsWith("libquillfen-ui-probe.so"))
            kept.append(entry);
    }
    if (kept.isEmpty())
        qunsetenv("LD_PRELOAD");
    else
        qputenv("LD_PRELOAD", kept.join(':'));
}

void startProbe()
{
    const QString socket = qEnvironmentVariable(kSocketVariable);
    if (socket.isEmpty())
        return;
    keepFromChildren();
    auto *server = new probe::ProbeServer(QCoreApplication::instance());
    if (!server->listen(socket)) {
        std::fprintf(stderr, "UI probe: cannot listen on %s: %s\n", qPrintable(socket), qPrintable(server->errorString()));
        delete server;
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
