// The App-side platform classes over a real messenger, answered by the real native halves:
// the keychain through the Secret Service on D-Bus, preferences in a real settings file, the
// machine's network interfaces, its standard folders and the URL opener's checks.
//
// The keychain cases need a Secret Service: scripts/test.sh provides one, or by hand
//   dbus-run-session -- bash -c 'export HOME=$(mktemp -d);
//       echo -n pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null; ctest -R platform'
// (--unlock with a non-empty password creates the login collection). Outside CI, without a
// session bus, they are skipped.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <QCoroTask>

#include <climits>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "core/platform/app_directories.h"
#include "core/platform/channels.h"
#include "core/platform/connectivity_checker.h"
#include "core/platform/preferences_store.h"
#include "core/platform/secure_key_store.h"
#include "core/platform/url_opener.h"
#include "engine/method_channel.h"
#include "engine/plugin_registry.h"
#include "integration/platform_test_helpers.h"
#include "plugins/app_directories_plugin.h"
#include "plugins/connectivity_plugin.h"
#include "plugins/preferences_plugin.h"
#include "plugins/secure_storage_plugin.h"
#include "plugins/url_opener_plugin.h"

namespace {

// Blocks until the asynchronous factory has built the store. The store loads its contents through
// the given messenger, so the preferences plug-in must already be registered on it; with no
// handler, the load only warns.
std::shared_ptr<PreferencesStore> loadPreferences(engine::ChannelMessenger &messenger)
{
    return QCoro::waitFor(PreferencesStore::getInstance(&messenger));
}

// Runs a bool task to completion on this thread. The preference setters and the URL opener return
// such tasks, and false means the value was not persisted or the link was refused.
bool waitBool(QCoro::Task<bool> task)
{
    return QCoro::waitFor(std::move(task));
}

// A messenger with the preferences plug-in over the given file.
struct PreferencesHost {
    // Each host has its own messenger and registrar over the given path, so two hosts built one
    // after the other over one path act like two runs of the app sharing one settings file.
    explicit PreferencesHost(const QString &file)
    {
        PreferencesPluginRegisterWithFile(&registrar, file);
    }
    // Declared before the registrar: members are built in declaration order, so the messenger
    // exists when the registrar takes its address, and it is destroyed after the registrar.
    engine::ChannelMessenger messenger;
    engine::PluginRegistrar registrar{QStringLiteral("PreferencesPlugin"), &messenger};
};

// Sets or clears the file's immutable flag (which stops even the superuser from writing it).
bool setImmutable(const QString &path, bool on)
{
    // A read-only descriptor is enough for the flag ioctls; no write access to the file is needed.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    // The current flags are read first so that only the immutable bit changes and the file's other
    // attributes stay as they were.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // Setting this bit needs privilege, so this fails for an ordinary user; the caller only
        // uses it when running as root.
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    // False for a missing file, a file system without these flags, or a refused ioctl; once the
    // file is open, the descriptor is closed on every path.
    return ok;
}

// The exact warning the store prints when its first load fails with the read error; ignoreMessage
// matches the whole text, so any change to the store's wording must be made here too.
const char *kLoadFailedLine = "Preferences could not be loaded (preferences-read-failed); starting without stored preferences.";

} // namespace

// The keychain fixture lives for the whole run and is shared by all keychain cases; every other
// case builds its own messenger and plug-in.
class TestPlatformChannels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // secure key store over the Secret Service
    void keychainStoresReadsAndDeletes_data();
    void keychainStoresReadsAndDeletes();
    void keychainMissingEntries();
    void keychainOverwriteKeepsTheNewestValue();
    void keychainCallsInFlightTogether();

    // preferences in a settings file
    void preferencesSurviveARestartWithTheirTypes_data();
    void preferencesSurviveARestartWithTheirTypes();
    void preferencesRemoveIsPersisted();
    void preferencesForeignTextReadsAsText();
    void preferencesThatCannotBeWritten_data();
    void preferencesThatCannotBeWritten();

    void connectivityReportsTheLinksThatAreUp();

    void urlOpenerAcceptsOnlyOpenableLinks_data();
    void urlOpenerAcceptsOnlyOpenableLinks();

    void urlOpenerNeverHandsOnOtherLinks();
    void appDirectoriesAreCreatedWhenMissing();

    // no native half registered at all
    void missingHandlers();

private:
    // Declared before its registrar, so the registrar is given the address of a messenger that is
    // already constructed.
    engine::ChannelMessenger m_keychainMessenger;
    engine::PluginRegistrar m_keychainRegistrar{QStringLiteral("SecureStoragePlugin"), &m_keychainMessenger};
    // Held by pointer because it can only be made in initTestCase, after the plug-in has been
    // registered under this run's service name.
    std::unique_ptr<SecureKeyStore> m_keychain;
    // Decides whether the keychain cases run or skip; it is set once in initTestCase.
    bool m_haveSecretService = false;
    // A fresh name each run, so no entry left by an earlier run can be read back as this run's
    // data.
    QString m_service;
};

void TestPlatformChannels::initTestCase()
{
    // A service name of our own: the tests never see or touch the application's entries.
    m_service = QStringLiteral("QuillfenTest-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    // Registered before the store is constructed, so its first call finds a handler rather than
    // failing with channel-not-found.
    SecureStoragePluginRegisterWithService(&m_keychainRegistrar, m_service);
    m_keychain = std::make_unique<SecureKeyStore>(&m_keychainMessenger);
    // CI always provides the Secret Service; a developer's plain run may have no session bus.
    m_haveSecretService = !qEnvironmentVariableIsEmpty("CI") || !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

// Wrapped in do/while(false) so that a use ending in a semicolon stays one statement. QSKIP
// returns from the calling function, so this has to expand inside the test itself, not inside a
// helper.
#define REQUIRE_SECRET_SERVICE()                                                                              \
    do {                                                                                                      \
        if (!m_haveSecretService)                                                                             \
            QSKIP("No session bus: run under dbus-run-session with gnome-keyring unlocked (see the file head)"); \
    } while (false)

void TestPlatformChannels::keychainStoresReadsAndDeletes_data()
{
    QTest::addColumn<QString>("value");
    // An ordinary token-shaped value, including a '|' character.
    QTest::newRow("token") << QStringLiteral("12|Xk9qLmZ0aGVyZS1pcy1ubyBzZWNyZXQ");
    // Present though empty is not the same as absent: the request hook sends "Bearer ".
    QTest::newRow("empty") << QString(QLatin1String(""));
    // JSON text with non-ASCII letters and a symbol, which checks that the text survives the
    // native round trip unchanged.
    QTest::newRow("customer record") << QStringLiteral(R"({"id":7,"name":"Zoë Ångström ✓","email":"z@example.org"})");
    // 8192 characters, much longer than any of the short rows above.
    QTest::newRow("long") << QString(8192, QLatin1Char('q'));
}

void TestPlatformChannels::keychainStoresReadsAndDeletes()
{
    REQUIRE_SECRET_SERVICE();
    QFETCH(QString, value);
    // The key comes from the row tag, with spaces turned into underscores, so "customer record"
    // becomes "entry_customer_record"; each row uses its own key.
    const QString key = QStringLiteral("entry_%1").arg(QTest::currentDataTag()).replace(u' ', u'_');

    const auto written = outcomeOf(m_keychain->write(key, value));
    // On failure, prints the native message, or "threw" when the error is not a platform error.
    QVERIFY2(!written.error, written.platformError() ? qPrintable(written.platformError()->message) : "threw");

    const auto read = outcomeOf(m_keychain->read(key));
    QVERIFY(read.value);
    // The outer optional says that the call succeeded and the inner one says that the entry
    // exists, so the empty row passes only if empty text comes back as present.
    QVERIFY(read.value->has_value());
    QCOMPARE(read.value->value(), value);

    QVERIFY(!outcomeOf(m_keychain->remove(key)).error);
    const auto afterDelete = outcomeOf(m_keychain->read(key));
    QVERIFY(afterDelete.value);
    // After removal, the read still succeeds but reports absence rather than an error.
    QVERIFY(!afterDelete.value->has_value());
}

void TestPlatformChannels::keychainMissingEntries()
{
    REQUIRE_SECRET_SERVICE();
    // A key that was never written reads as success with no value, the same as a removed key.
    const auto read = outcomeOf(m_keychain->read(QStringLiteral("never_written")));
    QVERIFY(read.value);
    QVERIFY(!read.value->has_value());

    const auto removed = outcomeOf(m_keychain->remove(QStringLiteral("never_written")));
    // On failure, prints the code rather than the message.
    QVERIFY2(!removed.error, removed.platformError() ? qPrintable(removed.platformError()->code) : "threw");
}

void TestPlatformChannels::keychainOverwriteKeepsTheNewestValue()
{
    REQUIRE_SECRET_SERVICE();
    const QString key = QStringLiteral("auth_token");
    QVERIFY(!outcomeOf(m_keychain->write(key, QStringLiteral("first"))).error);
    QVERIFY(!outcomeOf(m_keychain->write(key, QStringLiteral("second"))).error);
    const auto read = outcomeOf(m_keychain->read(key));
    QVERIFY(read.value);
    // value_or turns a missing entry into empty text, so a lost value fails the comparison instead
    // of dereferencing an empty optional.
    QCOMPARE(read.value->value_or(QString()), QStringLiteral("second"));

    // The same key under another service name is another entry.
    engine::ChannelMessenger otherMessenger;
    // A second messenger and registrar whose service name is this run's name plus "-other"; it
    // shares no entries with the fixture.
    engine::PluginRegistrar otherRegistrar(QStringLiteral("SecureStoragePlugin"), &otherMessenger);
    SecureStoragePluginRegisterWithService(&otherRegistrar, m_service + QStringLiteral("-other"));
    SecureKeyStore other(&otherMessenger);
    const auto elsewhere = outcomeOf(other.read(key));
    QVERIFY(elsewhere.value);
    QVERIFY(!elsewhere.value->has_value());

    // Removes the entry, so it does not stay in the keyring after the run.
    QVERIFY(!outcomeOf(m_keychain->remove(key)).error);
}

void TestPlatformChannels::keychainCallsInFlightTogether()
{
    REQUIRE_SECRET_SERVICE();
    // Started without waiting in between, as concurrent requests do; each call gets its own answer.
    auto w1 = settle(m_keychain->write(QStringLiteral("k1"), QStringLiteral("v1")));
    auto w2 = settle(m_keychain->write(QStringLiteral("k2"), QStringLiteral("v2")));
    auto r0 = settle(m_keychain->read(QStringLiteral("k0")));
    auto w3 = settle(m_keychain->write(QStringLiteral("k3"), QStringLiteral("v3")));
    // The writes are awaited out of their issue order, after which the read is checked.
    QVERIFY(!QCoro::waitFor(w1).error);
    QVERIFY(!QCoro::waitFor(w2).error);
    QVERIFY(!QCoro::waitFor(w3).error);
    const auto missing = QCoro::waitFor(r0);
    QVERIFY(missing.value);
    QVERIFY(!missing.value->has_value());

    auto r1 = settle(m_keychain->read(QStringLiteral("k1")));
    auto r2 = settle(m_keychain->read(QStringLiteral("k2")));
    auto r3 = settle(m_keychain->read(QStringLiteral("k3")));
    // Each task is paired with the value its own key was given, so answers swapped between the
    // three reads would fail.
    for (auto [task, expected] : {std::pair{&r1, "v1"}, std::pair{&r2, "v2"}, std::pair{&r3, "v3"}}) {
        const auto read = QCoro::waitFor(*task);
        QVERIFY(read.value);
        QCOMPARE(read.value->value_or(QString()), QString::fromLatin1(expected));
    }

    // Removes the three keys so that later cases and later runs start without them.
    for (const char *key : {"k1", "k2", "k3"})
        QVERIFY(!outcomeOf(m_keychain->remove(QString::fromLatin1(key))).error);
}

void TestPlatformChannels::preferencesSurviveARestartWithTheirTypes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("zero") << QVariant(0);
    QTest::newRow("negative") << QVariant(-42);
    // INT_MAX and INT_MIN check that the range limits come back exact.
    QTest::newRow("int max") << QVariant(INT_MAX);
    QTest::newRow("int min") << QVariant(INT_MIN);
    QTest::newRow("language") << QVariant(QStringLiteral("fr"));
    QTest::newRow("empty text") << QVariant(QString(QLatin1String("")));
    QTest::newRow("text with separators") << QVariant(QStringLiteral("a, b; c=d [e] \"f\" \\g"));
    QTest::newRow("text like a number") << QVariant(QStringLiteral("42"));
    // These text rows look like the file's own markings: a type prefix, a number, and the
    // @Variant( form of Qt's settings format. Each must still read back as text.
    QTest::newRow("text like a stored bool") << QVariant(QStringLiteral("bool:true"));
    QTest::newRow("text starting with @") << QVariant(QStringLiteral("@Variant(x)"));
    QTest::newRow("unicode and newline") << QVariant(QStringLiteral("مرحبا ✓\nZoë"));
}

void TestPlatformChannels::preferencesSurviveARestartWithTheirTypes()
{
    QFETCH(QVariant, value);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("prefs.ini"));
    const QString key = QStringLiteral("some_key");

    {
        // The first host and its store are destroyed at the end of this block, like an app closing
        // before the restart below.
        PreferencesHost host(file);
        auto store = loadPreferences(host.messenger);
        QVERIFY(!store->containsKey(key));
        bool persisted = false;
        // Picks the setter from the variant's type; every value that is neither bool nor int goes
        // through setString.
        if (value.typeId() == QMetaType::Bool)
            persisted = waitBool(store->setBool(key, value.toBool()));
        else if (value.typeId() == QMetaType::Int)
            persisted = waitBool(store->setInt(key, value.toInt()));
        else
            persisted = waitBool(store->setString(key, value.toString()));
        // True only when the value was written to the file, not just kept in memory.
        QVERIFY(persisted);
    }
    QVERIFY(QFile::exists(file));

    PreferencesHost restarted(file);
    auto store = loadPreferences(restarted.messenger);
    QVERIFY(store->containsKey(key));
    // Read back under its own type only.
    QCOMPARE(store->getBool(key).has_value(), value.typeId() == QMetaType::Bool);
    QCOMPARE(store->getInt(key).has_value(), value.typeId() == QMetaType::Int);
    QCOMPARE(store->getString(key).has_value(), value.typeId() == QMetaType::QString);
    if (value.typeId() == QMetaType::Bool)
        QCOMPARE(*store->getBool(key), value.toBool());
    else if (value.typeId() == QMetaType::Int)
        QCOMPARE(*store->getInt(key), value.toInt());
    else
        QCOMPARE(*store->getString(key), value.toString());
}

void TestPlatformChannels::preferencesRemoveIsPersisted()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prefs.ini"));
    {
        PreferencesHost host(file);
        auto store = loadPreferences(host.messenger);
        QVERIFY(waitBool(store->setBool(QStringLiteral("onboarding_completed"), true)));
        QVERIFY(waitBool(store->setString(QStringLiteral("locale"), QStringLiteral("ar"))));
        QVERIFY(waitBool(store->remove(QStringLiteral("locale"))));
        QVERIFY(!store->containsKey(QStringLiteral("locale")));
        // Removing what is not there is no failure.
        QVERIFY(waitBool(store->remove(QStringLiteral("never_set"))));
    }
    // Reads the raw file to confirm that the removal reached the disk, not only the in-memory map.
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray text = raw.readAll();
    QVERIFY(text.contains("onboarding_completed"));
    // "onboarding_completed" does not contain "locale", so this check fails only if the removed
    // key is still in the file.
    QVERIFY(!text.contains("locale"));

    PreferencesHost restarted(file);
    auto store = loadPreferences(restarted.messenger);
    QCOMPARE(store->getBool(QStringLiteral("onboarding_completed")), std::optional<bool>(true));
    QVERIFY(!store->containsKey(QStringLiteral("locale")));
}

void TestPlatformChannels::preferencesForeignTextReadsAsText()
{
    // A file edited by hand or written by something else: its values come back as plain text.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prefs.ini"));
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::WriteOnly));
    // Keys written without the store: one with no prefix, two whose payload does not fit their
    // type prefix, and one well-formed string prefix.
    raw.write("[General]\nplain=hello\nflag=bool:maybe\ncount=int:lots\nlocale=string:fr\n");
    raw.close();

    PreferencesHost host(file);
    auto store = loadPreferences(host.messenger);
    QCOMPARE(store->getString(QStringLiteral("plain")), std::optional<QString>(QStringLiteral("hello")));
    // A payload that is not a valid bool is returned whole as text, prefix included.
    QCOMPARE(store->getString(QStringLiteral("flag")), std::optional<QString>(QStringLiteral("bool:maybe")));
    QVERIFY(!store->getBool(QStringLiteral("flag")).has_value());
    QVERIFY(!store->getInt(QStringLiteral("count")).has_value());
    // A well-formed string prefix is stripped, so "string:fr" reads as "fr".
    QCOMPARE(store->getString(QStringLiteral("locale")), std::optional<QString>(QStringLiteral("fr")));
}

void TestPlatformChannels::preferencesThatCannotBeWritten_data()
{
    // setup picks how writing is blocked; code is the error that every later failed save must
    // report.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("loadFails");
    QTest::addColumn<bool>("heldLocale"); // the file held "locale" = "fr" when the store loaded
    QTest::addColumn<QString>("code");
    const QString writeFailed = QStringLiteral("preferences-write-failed");
    // A plain file named "settings" sits where the folder should be. The load finds no file and
    // does not fail, but no save can create the folder.
    QTest::newRow("folder is a file") << QStringLiteral("parent-is-file") << false << false << writeFailed;
    // The file's path is itself a folder, so the load fails, and later saves report that same
    // read-failed code.
    QTest::newRow("path is a folder") << QStringLiteral("path-is-folder") << true << false
                                      << QStringLiteral("preferences-read-failed");
    // The file held "locale" when the store loaded; the folder is then moved away and replaced by
    // a file.
    QTest::newRow("folder replaced by a file after loading") << QStringLiteral("folder-replaced") << false << true
                                                             << writeFailed;
    QTest::newRow("read-only file") << QStringLiteral("read-only") << false << true << writeFailed;
}

void TestPlatformChannels::preferencesThatCannotBeWritten()
{
    QFETCH(QString, setup);
    QFETCH(bool, loadFails);
    QFETCH(bool, heldLocale);
    QFETCH(QString, code);
    // Builds the exact warning expected for a failed save. It names the key and the code but never
    // the value.
    const auto notSaved = [&code](const char *key) {
        return QStringLiteral("Preference \"%1\" could not be saved (%2); it holds until the app closes.")
            .arg(QLatin1String(key), code)
            .toUtf8();
    };
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("settings"));
    const QString file = folder + QStringLiteral("/prefs.ini");
    // Creates an empty regular file at the folder's path; QFile closes it when the lambda returns.
    const auto blockFolder = [&] {
        QFile blocker(folder);
        return blocker.open(QIODevice::WriteOnly);
    };
    // A first host writes "locale" = "fr" and is destroyed at the end of the block; this also
    // creates the folder and the file that the later setups rely on.
    if (heldLocale) {
        PreferencesHost host(file);
        QVERIFY(waitBool(loadPreferences(host.messenger)->setString(QStringLiteral("locale"), QStringLiteral("fr"))));
    }
    if (setup == QLatin1String("parent-is-file"))
        QVERIFY(blockFolder());
    else if (setup == QLatin1String("path-is-folder"))
        QVERIFY(QDir().mkpath(file));
    // File permissions do not stop the superuser (as in CI): the file is made immutable for it instead.
    const bool immutable = setup == QLatin1String("read-only") && ::geteuid() == 0;
    // Clears the flag on every exit, including a failed check or a skip, since otherwise the
    // temporary folder's cleanup cannot delete the file.
    const auto release = qScopeGuard([&] {
        if (immutable)
            setImmutable(file, false);
    });
    // Reached after the guard exists, so a partial failure still runs it. For non-root runs, the
    // else branch makes the file read-only for everyone instead.
    if (immutable && !setImmutable(file, true))
        QSKIP("This file system cannot make a file immutable");
    else if (setup == QLatin1String("read-only") && !immutable)
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    const QString secret = QStringLiteral("value-that-must-not-be-printed");
    // Any warning that contains the value fails the test, so the failure messages below must not
    // print what was being saved. escape makes the value match as literal text.
    QTest::failOnWarning(QRegularExpression(QRegularExpression::escape(secret)));

    PreferencesHost host(file);
    // Must be registered before the load, since the load is what prints the warning.
    if (loadFails)
        QTest::ignoreMessage(QtWarningMsg, kLoadFailedLine);
    auto store = loadPreferences(host.messenger);
    if (heldLocale)
        QCOMPARE(store->getString(QStringLiteral("locale")), std::optional<QString>(QStringLiteral("fr")));
    if (setup == QLatin1String("folder-replaced")) {
        // Done only after loading, so the store loaded normally and only the later saves hit the
        // blocked path.
        QVERIFY(QDir(dir.path()).rename(QStringLiteral("settings"), QStringLiteral("moved")));
        QVERIFY(blockFolder());
    }

    QTest::ignoreMessage(QtWarningMsg, notSaved("locale").constData());
    // The save fails and warns with this row's code.
    QVERIFY(!waitBool(store->setString(QStringLiteral("locale"), secret)));
    // Kept in memory all the same.
    QCOMPARE(store->getString(QStringLiteral("locale")), std::optional<QString>(secret));

    // Every later change fails as well, and says why.
    QTest::ignoreMessage(QtWarningMsg, notSaved("onboarding_completed").constData());
    QVERIFY(!waitBool(store->setBool(QStringLiteral("onboarding_completed"), true)));
    QCOMPARE(store->getBool(QStringLiteral("onboarding_completed")), std::optional<bool>(true));

    // Removing a key that the file does not hold changes nothing on disk, so it cannot fail to be saved.
    const bool removeFails = loadFails || setup == QLatin1String("read-only");
    if (removeFails)
        QTest::ignoreMessage(QtWarningMsg, notSaved("locale").constData());
    QCOMPARE(waitBool(store->remove(QStringLiteral("locale"))), !removeFails);
    // Whether or not the file was changed, the key is gone from memory.
    QVERIFY(!store->containsKey(QStringLiteral("locale")));
}

void TestPlatformChannels::connectivityReportsTheLinksThatAreUp()
{
    engine::ChannelMessenger messenger;
    engine::PluginRegistrar registrar(QStringLiteral("ConnectivityPlugin"), &messenger);
    ConnectivityPluginRegisterWithRegistrar(&registrar);
    ConnectivityChecker checker(&messenger);

    // Awaits the native side's list of active link kinds.
    const QList<LinkKind> kinds = QCoro::waitFor(checker.linkKinds());
    // Never empty: with no link up, the answer is expected to be none, which is also what a
    // missing handler gives.
    QVERIFY(!kinds.isEmpty());
    // "none" stands alone; no kind twice.
    if (kinds.contains(LinkKind::none))
        QCOMPARE(kinds, QList<LinkKind>{LinkKind::none});
    // Counted for each kind, so a kind reported twice fails.
    for (LinkKind kind : kinds)
        QCOMPARE(kinds.count(kind), 1);
}

void TestPlatformChannels::urlOpenerAcceptsOnlyOpenableLinks_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("openable");
    QTest::newRow("https") << QStringLiteral("https://quillfen.example/tours?id=3#top") << true;
    QTest::newRow("http") << QStringLiteral("http://quillfen.example") << true;
    QTest::newRow("mailto") << QStringLiteral("mailto:help@quillfen.example?subject=Hi") << true;
    QTest::newRow("tel") << QStringLiteral("tel:+15550100") << true;
    QTest::newRow("file") << QStringLiteral("file:///tmp/itinerary.pdf") << false;
    // The scheme check ignores case.
    QTest::newRow("upper-case scheme") << QStringLiteral("HTTPS://quillfen.example") << true;
    // A web scheme with no host is refused.
    QTest::newRow("http without host") << QStringLiteral("http://") << false;
    // mailto with no address is refused.
    QTest::newRow("empty mailto") << QStringLiteral("mailto:") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("data") << QStringLiteral("data:text/html,<b>x</b>") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://quillfen.example/file") << false;
    QTest::newRow("relative") << QStringLiteral("tours/3") << false;
    // A null string gives an empty QUrl.
    QTest::newRow("empty") << QString() << false;
}

void TestPlatformChannels::urlOpenerAcceptsOnlyOpenableLinks()
{
    QFETCH(QString, url);
    QFETCH(bool, openable);
    engine::ChannelMessenger messenger;
    engine::PluginRegistrar registrar(QStringLiteral("UrlOpenerPlugin"), &messenger);
    UrlOpenerPluginRegisterWithRegistrar(&registrar);
    UrlOpener opener(&messenger);

    // canOpenUrl must agree with the row for each link.
    QCOMPARE(waitBool(opener.canOpenUrl(QUrl(url))), openable);
    // Refused links never reach the desktop (openable ones are not opened here: that would start a browser).
    if (!openable) {
        QVERIFY(!waitBool(opener.openUrl(QUrl(url))));
        // The default mode and the external-application mode both refuse.
        QVERIFY(!waitBool(opener.openUrl(QUrl(url), OpenMode::externalApplication)));
    }
}

void TestPlatformChannels::urlOpenerNeverHandsOnOtherLinks()
{
    // Even a desktop side that would open anything is never asked for a link of another kind.
    engine::ChannelMessenger messenger;
    QStringList asked;
    messenger.setMethodHandler(channels::kUrlOpener, [&asked](QString, QVariant arguments) -> QCoro::Task<engine::MethodResult> {
        asked << arguments.toMap().value(QStringLiteral("url")).toString();
        co_return engine::MethodResult::success(true);
    });
    UrlOpener opener(&messenger);
    for (const char *refused : {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share", "https://"}) {
        QVERIFY2(!waitBool(opener.canOpenUrl(QUrl(QString::fromLatin1(refused)))), refused);
        QVERIFY2(!waitBool(opener.openUrl(QUrl(QString::fromLatin1(refused)))), refused);
    }
    // None of the refused links reached the handler, neither through canOpenUrl nor through
    // openUrl.
    QVERIFY(asked.isEmpty());
    QVERIFY(waitBool(opener.openUrl(QUrl(QStringLiteral("https://quillfen.example/map")))));
    // A valid link does reach the handler, exactly once and unchanged.
    QCOMPARE(asked, QStringList{QStringLiteral("https://quillfen.example/map")});
}

void TestPlatformChannels::appDirectoriesAreCreatedWhenMissing()
{
    QTemporaryDir dir;
    const QString dataHome = dir.filePath(QStringLiteral("data"));
    const QString cacheHome = dir.filePath(QStringLiteral("cache"));
    // The old values are saved so that the scope guard can put them back even when a check fails
    // partway through.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
    qputenv("XDG_CACHE_HOME", cacheHome.toLocal8Bit());
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_DATA_HOME", oldData);
        qputenv("XDG_CACHE_HOME", oldCache);
    });

    engine::ChannelMessenger messenger;
    engine::PluginRegistrar registrar(QStringLiteral("AppDirectoriesPlugin"), &messenger);
    AppDirectoriesPluginRegisterWithRegistrar(&registrar);
    AppDirectories directories(&messenger);

    // The temporary folder is not redirected, so it is only checked to be an absolute folder that
    // exists.
    const auto support = outcomeOf(directories.applicationSupportDirectory());
    const auto cache = outcomeOf(directories.applicationCacheDirectory());
    const auto temporary = outcomeOf(directories.temporaryDirectory());
    QVERIFY(support.value && cache.value && temporary.value);

    // The trailing '/' means the path must lie inside dataHome, not merely share its prefix, as a
    // sibling "data2" would.
    QVERIFY2(support.value->startsWith(dataHome + u'/'), qPrintable(*support.value));
    QVERIFY2(cache.value->startsWith(cacheHome + u'/'), qPrintable(*cache.value));
    for (const QString &path : {*support.value, *cache.value, *temporary.value}) {
        // The data and cache folders did not exist in the fresh temporary folder, so passing this
        // shows that the calls created them.
        QVERIFY2(QFileInfo(path).isDir(), qPrintable(path));
        QVERIFY(QFileInfo(path).isAbsolute());
    }
}

void TestPlatformChannels::missingHandlers()
{
    // A messenger with no handler for any channel.
    engine::ChannelMessenger bare;

    SecureKeyStore keychain(&bare);
    const auto read = outcomeOf(keychain.read(QStringLiteral("auth_token")));
    QVERIFY(read.platformError());
    // Keychain calls fail with a platform error whose code is channel-not-found.
    QCOMPARE(read.platformError()->code, QStringLiteral("channel-not-found"));
    QVERIFY(outcomeOf(keychain.write(QStringLiteral("auth_token"), QStringLiteral("t"))).platformError());
    QVERIFY(outcomeOf(keychain.remove(QStringLiteral("auth_token"))).platformError());

    ConnectivityChecker checker(&bare);
    // Connectivity reports none rather than an error.
    QCOMPARE(QCoro::waitFor(checker.linkKinds()), QList<LinkKind>{LinkKind::none});

    UrlOpener opener(&bare);
    // The opener answers false for a valid link instead of failing.
    QVERIFY(!waitBool(opener.canOpenUrl(QUrl(QStringLiteral("https://quillfen.example")))));
    QVERIFY(!waitBool(opener.openUrl(QUrl(QStringLiteral("https://quillfen.example")))));

    AppDirectories directories(&bare);
    const auto folder = outcomeOf(directories.applicationCacheDirectory());
    QVERIFY(folder.platformError());
    QCOMPARE(folder.platformError()->code, QStringLiteral("channel-not-found"));

    QTest::ignoreMessage(QtWarningMsg,
                         "Preferences could not be loaded (channel-not-found); starting without stored preferences.");
    // The load still returns a store, empty, after printing the warning above.
    auto preferences = loadPreferences(bare);
    QVERIFY(!preferences->containsKey(QStringLiteral("onboarding_completed")));
    QTest::ignoreMessage(QtWarningMsg,
                         "Preference \"onboarding_completed\" could not be saved (channel-not-found); it holds until the app closes.");
    // The save fails with the channel code, yet the value is kept in memory, as the next line
    // checks.
    QVERIFY(!waitBool(preferences->setBool(QStringLiteral("onboarding_completed"), true)));
    QCOMPARE(preferences->getBool(QStringLiteral("onboarding_completed")), std::optional<bool>(true));
}

// Generates main, which builds the application object and runs each private slot. The moc include
// is needed because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestPlatformChannels)
#include "tst_platform_channels.moc"
