/*
 * Implements the in-memory key store and the HTTP test fixture. The fixture starts the stub API on
 * a free loopback port, registers the secure-storage plug-in on its own messenger and probes the
 * real keychain with a write, read and remove round trip. If the probe returns the written value,
 * the real keychain is used; otherwise it falls back to HttpTestKeyStore and keeps the reason.
 * store(), stored() and clearSession() wrap the asynchronous key store in awaitHttp, so tests call
 * them synchronously and any failure is rethrown.
 */
#include "support/http_fixture.h"

#include <QCoreApplication>
#include <stdexcept>

#include "plugins/secure_storage_plugin.h"

QCoro::Task<std::optional<QString>> HttpTestKeyStore::read(QString key)
{
    // Every read is counted, including reads of missing keys.
    ++reads;
    const auto it = entries.constFind(key);
    // A missing key yields nullopt rather than an empty string.
    if (it == entries.constEnd())
        co_return std::nullopt;
    co_return it.value();
}

QCoro::Task<> HttpTestKeyStore::write(QString key, QString value)
{
    entries.insert(key, value);
    co_return;
}

QCoro::Task<> HttpTestKeyStore::remove(QString key)
{
    entries.remove(key);
    co_return;
}

namespace {

const QString kProbeKey = QStringLiteral("quillfen_http_probe");

// Returns true only if the read gives back exactly the written text; a throw from any step ends
// the probe and reaches the outcome's error.
QCoro::Task<bool> probe(std::shared_ptr<SecureKeyStore> store)
{
    co_await store->write(kProbeKey, QStringLiteral("probe"));
    const std::optional<QString> value = co_await store->read(kProbeKey);
    co_await store->remove(kProbeKey);
    co_return value == QStringLiteral("probe");
}

} // namespace

HttpFixture::HttpFixture() : m_stub(std::make_unique<ApiStubServer>())
{
    // Port 0 lets the system pick any free port.
    if (!m_stub->listen(0))
        throw std::runtime_error("the stand-in API cannot listen on loopback");

    m_registrar = std::make_unique<engine::PluginRegistrar>(QStringLiteral("secure_storage"), &m_messenger);
    // One keychain service per test program: CTest runs programs in parallel against one keyring.
    SecureStoragePluginRegisterWithService(m_registrar.get(),
                                           QString::fromLatin1(kKeychainService) + QLatin1Char('-') + QCoreApplication::applicationName());
    auto real = std::make_shared<SecureKeyStore>(&m_messenger);
    // awaitHttp runs the event loop until the probe ends and captures a throw instead of
    // propagating it.
    const auto outcome = awaitHttp(probe(real));
    // A value is needed and it must be true; a false value means the keychain answered with
    // something else.
    if (outcome.value && *outcome.value) {
        m_keyStore = std::move(real);
        m_realKeychain = true;
        return;
    }
    // This default stays when the probe returned false or threw something that is not a
    // std::exception.
    m_keychainProblem = QStringLiteral("the keychain does not answer");
    if (outcome.error) {
        try {
            std::rethrow_exception(outcome.error);
        } catch (const std::exception &e) {
            m_keychainProblem = QString::fromUtf8(e.what());
        } catch (...) {
        }
    }
    m_keyStore = std::make_shared<HttpTestKeyStore>();
}

HttpFixture::~HttpFixture()
{
    try {
        // A destructor must not throw. Clearing the session keys means a later run does not find a
        // leftover session in the real keychain.
        clearSession();
    } catch (...) {
    }
}

std::shared_ptr<DioClient> HttpFixture::makeClient() const
{
    // Every client shares the fixture's key store, so keys written through store() are what the
    // client reads.
    auto client = std::make_shared<DioClient>(m_keyStore);
    client->setBaseUrl(m_stub->baseUrl());
    return client;
}

void HttpFixture::store(const QString &key, const std::optional<QString> &value)
{
    // Both branches yield Task<bool>, so the outcome has a single type for either path.
    const auto outcome = value ? awaitHttp([](auto store, QString k, QString v) -> QCoro::Task<bool> {
        co_await store->write(k, v);
        co_return true;
    }(m_keyStore, key, *value))
                               : awaitHttp([](auto store, QString k) -> QCoro::Task<bool> {
                                     co_await store->remove(k);
                                     co_return true;
                                 }(m_keyStore, key));
    if (outcome.error)
        std::rethrow_exception(outcome.error);
}

std::optional<QString> HttpFixture::stored(const QString &key)
{
    const auto outcome = awaitHttp(m_keyStore->read(key));
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    // With no error the outer value is set; the inner optional is nullopt for a missing key.
    return *outcome.value;
}

void HttpFixture::clearSession()
{
    // Each deletion goes through store(), so the first failure throws and the remaining keys are
    // left in place.
    for (const char *key : {"auth_token", "user_data", "selected_language"})
        store(QString::fromLatin1(key), std::nullopt);
}
