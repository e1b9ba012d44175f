/*
 * Sends the request on a detached coroutine and reports back only through signals. The sending
 * flag set in send is cleared only in run, once the request has ended.
 */
#include "features/auth/presentation/actions/resend_verification_action.h"

#include "core/di/injection.h"
#include "core/network/dio_client.h"
#include "core/runtime/guarded_zone.h"

#include <nlohmann/json.hpp>

void ResendVerificationAction::send(const QString &email)
{
    if (m_sending)
        return;
    m_sending = true;
    emit sendingChanged();
    guarded_zone::spawn(run(QPointer<ResendVerificationAction>(this), email));
}

QCoro::Task<> ResendVerificationAction::run(QPointer<ResendVerificationAction> self, QString email)
{
    bool ok = false;
    try {
        const std::shared_ptr<DioClient> client = getIt.get<DioClient>();
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        body["email"] = email.toStdString();
        const QString path = QString::fromLatin1("/auth/resend-verification-email");
        co_await client->post(path, std::move(body));
        ok = true;
    } catch (...) {
        ok = false;
    }
    // self is null when the object was destroyed during the await; returning here skips the member
    // writes and signals.
    if (!self)
        co_return;
    self->m_sending = false;
    emit self->sendingChanged();
    emit self->finished(ok);
}
