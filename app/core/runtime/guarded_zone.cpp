/*
 * Runs detached tasks so that any exception they throw is printed to stderr with a stack trace
 * instead of being lost. It also reports errors for callers that catch them themselves.
 */
#include "core/runtime/guarded_zone.h"

#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <typeinfo>

namespace guarded_zone {

namespace {

QString stackTrace()
{
    // At most 64 frames are captured, so deeper stacks are cut off.
    void *frames[64];
    const int count = backtrace(frames, 64);
    char **symbols = backtrace_symbols(frames, count);
    QString out;
    // Starts at 1 to skip stackTrace's own frame and renumbers from #0. A null symbols array
    // prints no frames.
    for (int i = 1; symbols && i < count; ++i)
        out += QStringLiteral("#%1 %2\n").arg(i - 1).arg(QString::fromLocal8Bit(symbols[i]));
    std::free(symbols);
    return out;
}

QCoro::Task<> run(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        reportUnhandledException(std::current_exception());
    }
}

} // namespace

void reportUnhandledError(const QString &error)
{
    std::fprintf(stderr, "Unhandled error: %s\n%s", qPrintable(error), qPrintable(stackTrace()));
    std::fflush(stderr);
}

void reportUnhandledException(std::exception_ptr error)
{
    // Rethrowing is the only way to read an exception_ptr. Non-standard exceptions print "unknown
    // error".
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        reportUnhandledError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportUnhandledError(QStringLiteral("unknown error"));
    }
}

void spawn(QCoro::Task<> task)
{
    // The caller does not wait: the task's errors are reported from inside run rather than
    // returned.
    run(std::move(task));
}

} // namespace guarded_zone
