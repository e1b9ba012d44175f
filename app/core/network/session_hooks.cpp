/*
 * Puts the stored session token and language into the headers of each outgoing request, and clears
 * the stored session after a 401 reply if it is still the session that request sent.
 * readRequestHeaders keeps the token it read in RequestHeaders::sentToken so the caller can hand
 * it to endSessionAfterUnauthorized later. Comparing against that token keeps a newer sign-in from
 * being wiped by an older request's failure.
 */
#include "core/network/session_hooks.h"

#include "core/network/header_value.h"
#include "core/network/http_error.h"
#include "core/platform/secure_key_store.h"

#include <cstdio>

namespace session_hooks {

namespace {

// Both hooks must use the same kTokenKey, or the 401 comparison would read a different entry from
// the one that was sent.
const QString kTokenKey = QStringLiteral("auth_token");
const QString kUserKey = QStringLiteral("user_data");
const QString kLanguageKey = QStringLiteral("selected_language");

} // namespace

QCoro::Task<RequestHeaders> readRequestHeaders(std::shared_ptr<SecureKeyStore> store, std::function<QString()> language)
{
    RequestHeaders headers;
    std::optional<QString> storedLanguage;
    try {
        headers.sentToken = co_await store->read(kTokenKey);
        storedLanguage = co_await store->read(kLanguageKey);
    } catch (...) {
        // A locked or missing keychain: the request does not go out half-dressed.
        throw HttpError(HttpErrorType::unknown, std::nullopt, kHttpErrorKeyStoreUnreadable);
    }
    // Without a stored token, the authorization value stays empty.
    if (headers.sentToken) {
        headers.authorization = "Bearer " + headers.sentToken->toUtf8();
        if (!isSafeHeaderValue(headers.authorization))
            throw HttpError(HttpErrorType::unknown, std::nullopt, QStringLiteral("The stored token cannot be sent in a header"));
    }
    // An empty stored language counts as none, so the provider is asked next.
    if (storedLanguage && !storedLanguage->isEmpty())
        headers.acceptLanguage = storedLanguage->toUtf8();
    else if (language)
        headers.acceptLanguage = language().toUtf8();
    // An empty or unsafe value from either source becomes "en", which keeps acceptLanguage
    // non-empty.
    if (headers.acceptLanguage.isEmpty() || !isSafeHeaderValue(headers.acceptLanguage))
        headers.acceptLanguage = "en";
    co_return headers;
}

QCoro::Task<bool> endSessionAfterUnauthorized(std::shared_ptr<SecureKeyStore> store, std::optional<QString> sentToken)
{
    bool ended = false;
    try {
        const std::optional<QString> storedToken = co_await store->read(kTokenKey);
        // Two nullopts compare equal. A request sent without a token still clears the customer
        // record when no token is stored, but ended stays false.
        if (storedToken == sentToken) {
            co_await store->remove(kTokenKey);
            ended = sentToken.has_value();
            // A sign-in may have stored a new session while the token was being deleted: its
            // customer record stays.
            const std::optional<QString> tokenNow = co_await store->read(kTokenKey);
            if (!tokenNow)
                co_await store->remove(kUserKey);
        }
    } catch (...) {
        // The failure is swallowed, and the function returns whatever ended held before it.
        std::fprintf(stderr, "Could not delete the stored session after a 401 reply\n");
    }
    co_return ended;
}

} // namespace session_hooks
