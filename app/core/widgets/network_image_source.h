#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <memory>

#include "core/network/network_image_loader.h"

// One picture on screen, as NetworkImage.qml uses it: given the address the server sent, it says
// whether the picture is loading, ready (with the cached file for Qt's image reader) or not to be
// had, and it cancels its download when the address changes or the item goes away.
class NetworkImageSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QUrl file READ file NOTIFY statusChanged)

public:
    enum Status {
        None,    // no http or https address: nothing is requested
        Loading, // being fetched
        Ready,   // `file` holds the picture
        Failed   // the fetch failed, or the reply was not a picture that decodes
    };
    Q_ENUM(Status)

    explicit NetworkImageSource(QObject *parent = nullptr);
    ~NetworkImageSource() override;

    QString address() const { return m_address; }
    void setAddress(const QString &address);
    Status status() const { return m_status; }
    QUrl file() const { return m_file; }

    // The image reader could not decode the file: the cached copy is dropped and the picture
    // counts as failed.
    Q_INVOKABLE void reportUndecodable();

signals:
    void addressChanged();
    void statusChanged();

private:
    void start();
    void stop();
    void setResult(Status status, const QUrl &file);

    QString m_address;
    Status m_status = None;
    QUrl m_file;
    std::shared_ptr<NetworkImageLoader> m_loader;
    NetworkImageLoader::Ticket m_ticket = 0;
};
