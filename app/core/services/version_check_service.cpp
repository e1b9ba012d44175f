/*
 * Starts the update check, which finishes at once, through guarded_zone::spawn so that any error
 * it throws is reported.
 */
#include "core/services/version_check_service.h"

#include "core/runtime/guarded_zone.h"

QCoro::Task<> VersionCheckService::checkForUpdates(QObject *)
{
    co_return;
}

void VersionCheckService::start(QObject *context)
{
    guarded_zone::spawn(checkForUpdates(context));
}
