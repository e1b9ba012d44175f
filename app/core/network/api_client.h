#pragma once

#include <QCoroTask>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>

class DioClient;

// A thin layer over DioClient that hands back the reply's body as a JSON object.
// A body that is not an object (a list, a text, nothing) throws TypeConversionError;
// failed requests throw DioClient's HttpError.
class ApiClient {
public:
    explicit ApiClient(std::shared_ptr<DioClient> dioClient);

    QCoro::Task<nlohmann::ordered_json> get(QString path);
    // extraHeaders: sent with the request (and with Qt's automatic re-sends of it). deadline: the
    // request ends by then (DioClient::post).
    QCoro::Task<nlohmann::ordered_json> post(QString path, nlohmann::ordered_json data,
                                             QList<QPair<QByteArray, QByteArray>> extraHeaders = {},
                                             QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

private:
    std::shared_ptr<DioClient> m_dioClient;
};
