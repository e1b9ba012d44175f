/*
 * Registers the plug-ins listed here with a registry, in the listed order. For each one it fetches
 * the registrar for the plug-in's name and passes it to that plug-in's registration function. The
 * main window runs this during awakeFromNib, after making the view controller its content and
 * before the event loop starts. So registration finishes before the app's entry point runs on the
 * loop.
 */
#include "generated_plugins.h"

#include "engine/plugin_registry.h"
#include "plugins/app_directories_plugin.h"
#include "plugins/cloud_analytics_plugin.h"
#include "plugins/cloud_core_plugin.h"
#include "plugins/cloud_crash_reporting_plugin.h"
#include "plugins/cloud_messaging_plugin.h"
#include "plugins/connectivity_plugin.h"
#include "plugins/device_info_plugin.h"
#include "plugins/file_selector_plugin.h"
#include "plugins/package_info_plugin.h"
#include "plugins/preferences_plugin.h"
#include "plugins/secure_storage_plugin.h"
#include "plugins/share_plugin.h"
#include "plugins/sqlite_plugin.h"
#include "plugins/url_opener_plugin.h"

void RegisterGeneratedPlugins(engine::PluginRegistry *registry)
{
    // Each registrar holds the messenger it was created with, through which the registration
    // function can set channel handlers; the view controller creates one per name on first
    // request.
    ConnectivityPluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("ConnectivityPlugin")));
    DeviceInfoPluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("DeviceInfoPlugin")));
    FileSelectorPluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("FileSelectorPlugin")));
    CloudCorePluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("CloudCorePlugin")));
    CloudAnalyticsPluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("CloudAnalyticsPlugin")));
    CloudCrashReportingPluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("CloudCrashReportingPlugin")));
    CloudMessagingPluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("CloudMessagingPlugin")));
    SecureStoragePluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("SecureStoragePlugin")));
    PackageInfoPluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("PackageInfoPlugin")));
    AppDirectoriesPluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("AppDirectoriesPlugin")));
    SharePluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("SharePlugin")));
    PreferencesPluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("PreferencesPlugin")));
    SqlitePluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("SqlitePlugin")));
    // The SQLite libraries ship with the SQLite plug-in; their registrar is fetched and set up nothing.
    (void)registry->registrarForPlugin(QStringLiteral("SqliteLibsPlugin"));
    UrlOpenerPluginRegisterWithRegistrar(registry->registrarForPlugin(QStringLiteral("UrlOpenerPlugin")));
}
