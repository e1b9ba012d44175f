#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>

// The last line of defence for errors that nothing else caught: print them and keep running.
namespace guarded_zone {

// Prints "Unhandled error: " with the error, then the current stack trace.
void reportUnhandledError(const QString &error);
void reportUnhandledException(std::exception_ptr error);

// Runs a detached task; whatever it throws is reported instead of being lost.
void spawn(QCoro::Task<> task);

} // namespace guarded_zone
