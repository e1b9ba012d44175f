#pragma once

#include <QHash>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>

#include "api_stub_server.h"
#include "core/errors/failures.h"
#include "core/network/dio_client.h"
#include "core/network/http_error.h"
#include "core/platform/secure_key_store.h"
#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

// A key store kept in memory, for tests that are not about the keychain. Counts its reads.
class HttpTestKeyStore : public SecureKeyStore {
public:
    HttpTestKeyStore() : SecureKeyStore(nullptr) {}

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    QHash<QString, QString> entries;
    int reads = 0;
};

// What a task ended with: its value, or what it threw.
template<typename T>
struct HttpOutcome {
    std::optional<T> value;
    std::exception_ptr error;

    // The HTTP client's error it threw, or nullptr.
    const HttpError *httpError() const
    {
        if (!error)
            return nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const HttpError &e) {
            return &e; // the exception object lives as long as `error`
        } catch (...) {
            return nullptr;
        }
    }
};

template<typename T>
QCoro::Task<HttpOutcome<T>> settleHttp(QCoro::Task<T> task)
{
    HttpOutcome<T> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

// Runs the event loop until the task has ended (QCoro::waitFor alone would not hand on an exception).
template<typename T>
HttpOutcome<T> awaitHttp(QCoro::Task<T> task)
{
    return QCoro::waitFor(settleHttp(std::move(task)));
}

// The stand-in API on loopback and the secure key store that the HTTP client reads: the real
// keychain through the real secure-storage plug-in (under a throwaway service name) when the
// Secret Service answers, else a key store in memory (see keychainProblem()).
class HttpFixture {
public:
    static constexpr const char *kKeychainService = "QuillfenHttpTests";

    HttpFixture();
    ~HttpFixture();

    ApiStubServer &stub() { return *m_stub; }
    std::shared_ptr<SecureKeyStore> keyStore() const { return m_keyStore; }
    bool usesRealKeychain() const { return m_realKeychain; }
    // Why the real keychain is not used (empty when it is).
    const QString &keychainProblem() const { return m_keychainProblem; }

    // A fresh client on the stub's plain-HTTP base URL.
    std::shared_ptr<DioClient> makeClient() const;

    // Synchronous access to the key store; nullopt deletes.
    void store(const QString &key, const std::optional<QString> &value);
    std::optional<QString> stored(const QString &key);
    // Deletes "auth_token", "user_data" and "selected_language".
    void clearSession();

private:
    std::unique_ptr<ApiStubServer> m_stub;
    engine::ChannelMessenger m_messenger;
    std::unique_ptr<engine::PluginRegistrar> m_registrar;
    std::shared_ptr<SecureKeyStore> m_keyStore;
    bool m_realKeychain = false;
    QString m_keychainProblem;
};
