#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <QCoroTask>

// Asks the server to send the verification e-mail again: POST "/auth/resend-verification-email"
// {"email": address} through the app's DioClient. Any 2xx reply counts as success (its body is not
// read); a transport error or another status counts as failure. The action can be run again
// after either outcome.
class ResendVerificationAction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool sending READ isSending NOTIFY sendingChanged)

public:
    explicit ResendVerificationAction(QObject *parent = nullptr) : QObject(parent) {}

    bool isSending() const { return m_sending; }

    // Starts a request; ignored while one is running.
    Q_INVOKABLE void send(const QString &email);

signals:
    void sendingChanged();
    // Emitted once per request, only while this object exists.
    void finished(bool ok);

private:
    static QCoro::Task<> run(QPointer<ResendVerificationAction> self, QString email);
    bool m_sending = false;
};
