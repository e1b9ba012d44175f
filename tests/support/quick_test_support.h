#pragma once

#include "api_stub_server.h"
#include "engine/method_channel.h"
#include "support/http_fixture.h"
#include "support/memory_preferences.h"
#include "support/recording_url_channel.h"
#include "support/switchable_connectivity.h"

#include <QJSValue>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

// What stands behind the screens in a Qt Quick test program: the stand-in API on loopback,
// preferences and a key store in memory, a network link the test switches, a throwaway cache
// folder (the pictures) and the URL opener's channel. Owned by QuickTestSetup (quick_test_setup.h); one per test program.
struct QuickTestEnvironment {
    engine::ChannelMessenger messenger;
    MemoryPreferences preferences;
    ApiStubServer stub;
    std::shared_ptr<HttpTestKeyStore> keys = std::make_shared<HttpTestKeyStore>();
    std::shared_ptr<SwitchableConnectivity> link = std::make_shared<SwitchableConnectivity>();
    // The URL opener's channel: every link the screens hand to the desktop is recorded here.
    RecordingUrlChannel urlChannel;
    QTemporaryDir cacheFolder;
};

// The `testSupport` object of the QML tests: the controls every screen suite needs. A suite
// that needs more derives from it, adds its own Q_INVOKABLEs and passes the derived type to
// QuickTestSetupWith<...>.
class QuickTestSupport : public QObject {
    Q_OBJECT
    // The links the screens asked the desktop to open: {calls: [{method, url, mode}], setCanOpen(bool),
    // setOpens(bool), setFailing(bool), reset()} (RecordingUrlChannel).
    Q_PROPERTY(QObject *urlOpener READ urlOpener CONSTANT)
public:
    static constexpr const char *kDemoEmail = "demo@quillfen.test";

    explicit QuickTestSupport(QuickTestEnvironment &environment, QObject *parent = nullptr);

    // Seed data on the stand-in, no faults, no recorded requests, no stored session, online, no
    // cached pictures, no recorded links (and the desktop opens every one). Preferences stay as
    // they are. A suite may add to it (call this first).
    Q_INVOKABLE virtual void reset();

    // Whether the device reports a network link (the stand-in keeps answering either way).
    Q_INVOKABLE void setOnline(bool online);

    // A fault rule written as the stand-in's POST /_stub/faults body, as a JS object or as JSON
    // text: {method, path, times, action: {type: "status", status: 500}}. False, with a warning
    // on the test log, when the rule is refused.
    Q_INVOKABLE bool addFault(const QJSValue &rule);
    Q_INVOKABLE void clearFaults();

    // The requests the stand-in received for this method ("" for any) and path (relative to
    // /api/v1, e.g. "/tours"), oldest first. Each is {method, path, rawQuery, query: {name: value},
    // headers: {lower-case name: value}, bodyText, body: the body read as JSON, or its text when
    // it is not JSON, or undefined when empty}.
    Q_INVOKABLE QVariantList requests(const QString &method, const QString &path) const;

    // Gives a stand-in record another id (ApiStubServer::renumber); the ids as decimal text, so
    // that ids past 2^53 stay whole: renumber("tours", "2", "9007199254740993"). False when the
    // stand-in refuses or a text is not an integer.
    Q_INVOKABLE bool renumber(const QString &collection, const QString &from, const QString &to);

    // Signs a stand-in account in the way a finished sign-in leaves it: a real token from the
    // stand-in and the customer record, in the key store. False when there is no such account.
    // The session state holder notices at its next status check (a new shell does one).
    Q_INVOKABLE bool signIn(const QString &email);
    Q_INVOKABLE bool signInDemoCustomer() { return signIn(QString::fromLatin1(kDemoEmail)); }
    Q_INVOKABLE bool hasStoredToken() const;

    // The value the preferences store holds for the key (true/false, a number or a text), or
    // undefined.
    Q_INVOKABLE QVariant preference(const QString &key) const;

    QObject *urlOpener() const { return &m_environment.urlChannel; }

protected:
    QuickTestEnvironment &environment() const { return m_environment; }
    ApiStubServer &stub() const { return m_environment.stub; }

private:
    QuickTestEnvironment &m_environment;
};
