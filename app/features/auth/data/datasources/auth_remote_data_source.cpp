/*
 * Calls the account endpoints through DioClient. Each reply body goes to successData, which checks
 * the envelope and unwraps "data". login and registerCustomer parse that data as an AuthResponse,
 * and getCurrentUser parses it as a CustomerModel. logout awaits its post and ignores the reply.
 */
#include "features/auth/data/datasources/auth_remote_data_source.h"

#include "core/errors/exceptions.h"
#include "core/network/dio_client.h"

#include <string>

using nlohmann::ordered_json;

namespace {

std::string utf8(const QString &text)
{
    // toStdString encodes as UTF-8, which the JSON library expects.
    return text.toStdString();
}

} // namespace

AuthRemoteDataSourceImpl::AuthRemoteDataSourceImpl(std::shared_ptr<DioClient> dioClient)
    : m_dioClient(std::move(dioClient))
{
}

ordered_json AuthRemoteDataSourceImpl::successData(const ordered_json &body, const QString &fallback)
{
    if (!body.is_object())
        throw TypeConversionError(QStringLiteral("auth reply: expected an object"));
    const auto success = body.find("success");
    // Only the boolean true counts: "true" as text, 1, null or a missing "success" all mean
    // refusal.
    const bool accepted = success != body.end() && success->is_boolean() && success->get<bool>();
    if (!accepted) {
        // The server's own words when it gave some; a "message" that is not text is not shown.
        const auto message = body.find("message");
        if (message != body.end() && message->is_string())
            throw Exception(QString::fromStdString(message->get_ref<const std::string &>()));
        throw Exception(fallback);
    }
    const auto data = body.find("data");
    // This check runs only after success, so a refusal never complains about a missing "data".
    if (data == body.end() || !data->is_object())
        throw TypeConversionError(QStringLiteral("auth reply: \"data\" must be an object"));
    return *data;
}

ordered_json AuthRemoteDataSourceImpl::registerBody(const RegisterParams &params)
{
    // ordered_json keeps insertion order, so members go out in the order they are written.
    ordered_json body = ordered_json::object();
    body["name"] = utf8(params.name);
    body["email"] = utf8(params.email);
    body["password"] = utf8(params.password);
    body["password_confirmation"] = utf8(params.passwordConfirmation);
    body["phone"] = utf8(params.phone);
    body["country"] = utf8(params.country);
    body["city"] = utf8(params.city);
    body["address"] = utf8(params.address);
    // Without a gender the key is left out entirely rather than sent as null.
    if (params.gender)
        body["gender"] = utf8(*params.gender);
    return body;
}

QCoro::Task<AuthResponse> AuthRemoteDataSourceImpl::login(QString email, QString password)
{
    ordered_json body = ordered_json::object();
    body["email"] = utf8(email);
    body["password"] = utf8(password);
    const HttpResponse response = co_await m_dioClient->post(QString::fromLatin1("/auth/login"), std::move(body));
    co_return AuthResponse::fromJson(successData(response.data, QString::fromLatin1("Login failed")));
}

QCoro::Task<AuthResponse> AuthRemoteDataSourceImpl::registerCustomer(RegisterParams params)
{
    ordered_json body = registerBody(params);
    const HttpResponse response = co_await m_dioClient->post(QString::fromLatin1("/auth/register"), std::move(body));
    co_return AuthResponse::fromJson(successData(response.data, QString::fromLatin1("Registration failed")));
}

QCoro::Task<CustomerModel> AuthRemoteDataSourceImpl::getCurrentUser()
{
    const HttpResponse response = co_await m_dioClient->get(QString::fromLatin1("/auth/user"));
    co_return CustomerModel::fromJson(successData(response.data, QString::fromLatin1("Failed to get user")));
}

QCoro::Task<> AuthRemoteDataSourceImpl::logout()
{
    // No success check is made here; errors thrown by the client still propagate.
    co_await m_dioClient->post(QString::fromLatin1("/auth/logout"));
}
