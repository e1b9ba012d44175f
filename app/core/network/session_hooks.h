#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class SecureKeyStore;

// What the HTTP client adds to every request from the stored session, and what a 401 reply does
// to that session.
namespace session_hooks {

// The session headers of one request, read afresh from the key store.
struct RequestHeaders {
    std::optional<QString> sentToken; // the stored token, as it was when read
    QByteArray authorization;         // "Bearer <token>", empty without a token
    QByteArray acceptLanguage;        // never empty
};

// Request hook: the stored token, and the language: the stored "selected_language" when there is
// one, else the provider's (the app's current language), else "en". Throws HttpError (unknown,
// kHttpErrorKeyStoreUnreadable) when the key store cannot be read, and when the token holds
// bytes that would break the header; then the request does not go out.
QCoro::Task<RequestHeaders> readRequestHeaders(std::shared_ptr<SecureKeyStore> store, std::function<QString()> language);

// 401 hook: deletes the stored token when it is still the one the request sent (no token sent
// and none stored counts as the same), and the customer record with it unless a sign-in stored
// a new token meanwhile. Returns whether it ended a session: a token was sent, it was still the
// stored one, and it is deleted now. Never throws: a key store failure is reported on the console
// only (and ends nothing).
QCoro::Task<bool> endSessionAfterUnauthorized(std::shared_ptr<SecureKeyStore> store, std::optional<QString> sentToken);

} // namespace session_hooks

// Where the HTTP client announces that a 401 reply ended the stored session (the 401 hook above
// returned true), so that whoever holds the session state follows without including the network
// code's callers, and without a request of its own. Announced before the caller of that request
// hears of the failure; a 401 that found a newer session stored (or none sent) announces nothing.
class SessionEndNotice : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // `message` is what the caller of the refused request is told (the customer's words).
    void sessionEnded(const QString &message);
};
