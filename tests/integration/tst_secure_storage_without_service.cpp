// The secure key store on a machine with no Secret Service: every call ends in a platform error,
// promptly, and no secret ever lands in a plain file instead.
//
// A process of its own: the session bus that the keychain library reaches is fixed at its first
// call, and here that first call must already see no service.

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include "core/platform/channels.h"
#include "core/platform/secure_key_store.h"
#include "engine/method_channel.h"
#include "engine/plugin_registry.h"
#include "integration/platform_test_helpers.h"
#include "plugins/secure_storage_plugin.h"

class TestSecureStorageWithoutService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCallFails_data();
    void everyCallFails();
    void nothingIsWrittenInPlain();

private:
    void noBus(const QString &how);

    QTemporaryDir m_home;
    const QString m_secret = QStringLiteral("secret-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    engine::ChannelMessenger m_messenger;
    engine::PluginRegistrar m_registrar{QStringLiteral("SecureStoragePlugin"), &m_messenger};
};

void TestSecureStorageWithoutService::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Wherever a fallback could write (settings folders, the home folder), it would be in here.
    qputenv("HOME", m_home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toLocal8Bit());
    // No X display either: the bus library would otherwise try to launch a bus for it.
    qunsetenv("DISPLAY");
    noBus(QStringLiteral("bogus address"));
    SecureStoragePluginRegisterWithService(&m_registrar, QStringLiteral("QuillfenTest-nobus"));
}

void TestSecureStorageWithoutService::noBus(const QString &how)
{
    if (how == QLatin1String("bogus address")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                QByteArrayLiteral("unix:path=") + m_home.filePath(QStringLiteral("no-such-bus")).toLocal8Bit());
    } else {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", m_home.path().toLocal8Bit());
    }
}

void TestSecureStorageWithoutService::everyCallFails_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("bogus bus address") << QStringLiteral("bogus address");
    QTest::newRow("no bus address") << QStringLiteral("unset");
}

void TestSecureStorageWithoutService::everyCallFails()
{
    QFETCH(QString, how);
    noBus(how);
    SecureKeyStore store(&m_messenger);

    const auto read = outcomeOf(store.read(QStringLiteral("auth_token")));
    QVERIFY2(read.platformError(), "a read without a keychain must throw, not answer \"nothing stored\"");
    QVERIFY2(read.platformError()->code.startsWith(QLatin1String("keychain-error-")), qPrintable(read.platformError()->code));

    const auto written = outcomeOf(store.write(QStringLiteral("auth_token"), m_secret));
    QVERIFY(written.platformError());
    QVERIFY(written.platformError()->code.startsWith(QLatin1String("keychain-error-")));
    QVERIFY(!written.platformError()->message.contains(m_secret));

    const auto removed = outcomeOf(store.remove(QStringLiteral("auth_token")));
    QVERIFY(removed.platformError());
    QVERIFY(removed.platformError()->code.startsWith(QLatin1String("keychain-error-")));
}

void TestSecureStorageWithoutService::nothingIsWrittenInPlain()
{
    SecureKeyStore store(&m_messenger);
    QVERIFY(outcomeOf(store.write(QStringLiteral("user_data"), m_secret)).platformError());

    QDirIterator it(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains(m_secret.toUtf8()), qPrintable(file.fileName()));
    }
}

QTEST_MAIN(TestSecureStorageWithoutService)
#include "tst_secure_storage_without_service.moc"
