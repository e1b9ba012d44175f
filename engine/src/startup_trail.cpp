/*
 * Writes timestamped startup stages to stderr when the trail's environment variable is set.
 */
#include "engine/startup_trail.h"

#include <QQuickWindow>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

namespace engine::startup_trail {

bool enabled()
{
    // Read once; because of the static, later changes to the variable have no effect.
    static const bool on = qEnvironmentVariableIsSet(kEnvironmentVariable);
    return on;
}

void mark(const char *stage)
{
    if (!enabled())
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "startup-trail: %lld %s\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()), stage);
    // Flushing puts each line out at once rather than leaving it in a buffer.
    std::fflush(stderr);
}

void markNextFrame(QQuickWindow *window, const char *stage)
{
    if (!enabled() || !window)
        return;
    // Both signals may come from the render thread.
    struct Watch {
        std::atomic<bool> synced{false};
        std::atomic<bool> done{false};
        QMetaObject::Connection onSync, onSwap;
    };
    auto watch = std::make_shared<Watch>();
    watch->onSync = QObject::connect(window, &QQuickWindow::afterSynchronizing, window,
                                     [watch] { watch->synced = true; }, Qt::DirectConnection);
    watch->onSwap = QObject::connect(window, &QQuickWindow::frameSwapped, window, [watch, stage] {
        // Swaps that come before the first synchronisation after the call are ignored, and
        // exchange lets only one swap mark the stage even if several race.
        if (!watch->synced || watch->done.exchange(true))
            return;
        mark(stage);
    }, Qt::DirectConnection);
}

} // namespace engine::startup_trail
