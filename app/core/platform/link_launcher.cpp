/*
 * Opens links for QML by fetching the app's UrlOpener from the injection container and running the
 * open as a detached task through guarded_zone. launch swallows every failure. launchIfOpenable
 * asks canOpenUrl first and lets errors reach the unhandled-error report.
 */
#include "core/platform/link_launcher.h"

#include "core/di/injection.h"
#include "core/runtime/guarded_zone.h"

namespace {

// Any value other than ExternalApplication, including an out-of-range int from QML, opens with the
// platform default.
OpenMode openMode(int mode)
{
    return mode == LinkLauncher::ExternalApplication ? OpenMode::externalApplication : OpenMode::platformDefault;
}

} // namespace

QCoro::Task<> LinkLauncher::launchTask(std::shared_ptr<UrlOpener> opener, QUrl url, OpenMode mode)
{
    try {
        // A null opener does nothing, and the bool returned by openUrl is dropped.
        if (opener)
            co_await opener->openUrl(url, mode);
    } catch (...) {
        // A link that cannot be opened is ignored silently.
    }
}

QCoro::Task<> LinkLauncher::launchIfOpenableTask(std::shared_ptr<UrlOpener> opener, QUrl url, OpenMode mode)
{
    if (!opener)
        co_return;
    // An exception from canOpenUrl or openUrl leaves this task and is reported by guarded_zone's
    // runner.
    const bool openable = co_await opener->canOpenUrl(url);
    if (openable)
        co_await opener->openUrl(url, mode);
}

void LinkLauncher::launch(const QUrl &url, int mode)
{
    std::shared_ptr<UrlOpener> opener;
    try {
        opener = getIt.get<UrlOpener>();
    } catch (...) {
        // Without a registered opener, the link is dropped silently, just like the task's own
        // errors.
        return;
    }
    guarded_zone::spawn(launchTask(opener, url, openMode(mode)));
}

void LinkLauncher::launchIfOpenable(const QUrl &url, int mode)
{
    std::shared_ptr<UrlOpener> opener;
    try {
        opener = getIt.get<UrlOpener>();
    } catch (...) {
        // Unlike launch, a missing opener is reported as an unhandled error here.
        guarded_zone::reportUnhandledException(std::current_exception());
        return;
    }
    guarded_zone::spawn(launchIfOpenableTask(opener, url, openMode(mode)));
}
