/*
 * Wraps DioClient's get and post and keeps only reply bodies that are JSON objects. Any other body
 * throws TypeConversionError, and DioClient's own errors pass through unchanged.
 */
#include "core/network/api_client.h"

#include "core/errors/exceptions.h"
#include "core/network/dio_client.h"

namespace {

nlohmann::ordered_json objectBody(HttpResponse response)
{
    if (!response.data.is_object())
        throw TypeConversionError(QStringLiteral("The reply body is not a JSON object"));
    return std::move(response.data);
}

} // namespace

ApiClient::ApiClient(std::shared_ptr<DioClient> dioClient) : m_dioClient(std::move(dioClient)) {}

QCoro::Task<nlohmann::ordered_json> ApiClient::get(QString path)
{
    // The local copy keeps the DioClient alive across the suspension, even if this ApiClient is
    // destroyed meanwhile.
    std::shared_ptr<DioClient> client = m_dioClient;
    co_return objectBody(co_await client->get(std::move(path)));
}

QCoro::Task<nlohmann::ordered_json> ApiClient::post(QString path, nlohmann::ordered_json data,
                                                    QList<QPair<QByteArray, QByteArray>> extraHeaders,
                                                    QDeadlineTimer deadline)
{
    std::shared_ptr<DioClient> client = m_dioClient;
    co_return objectBody(co_await client->post(std::move(path), std::move(data), std::move(extraHeaders), deadline));
}
