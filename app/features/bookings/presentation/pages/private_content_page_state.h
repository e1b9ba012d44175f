#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

#include <optional>

#include "features/bookings/presentation/pages/private_content_presenter.h"

// Behind PrivateTourContentPage.qml: the content the bookings tab fetched (a QVariant holding a
// PrivateTourContentModel), turned into what the page shows, and the page's two actions. The
// content does not change while the page is shown; the page fetches nothing.
class PrivateContentPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariant content READ content WRITE setContent NOTIFY changed)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY changed)
    Q_PROPERTY(QString tourTitle READ tourTitle NOTIFY changed)
    Q_PROPERTY(bool hasTourImage READ hasTourImage NOTIFY changed)
    Q_PROPERTY(QString tourImageUrl READ tourImageUrl NOTIFY changed)
    Q_PROPERTY(QString bookingText READ bookingText NOTIFY changed)
    Q_PROPERTY(bool showsTitle READ showsTitle NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool showsDescription READ showsDescription NOTIFY changed)
    // Rich text that loads nothing and opens nothing.
    Q_PROPERTY(QString descriptionHtml READ descriptionHtml NOTIFY changed)
    Q_PROPERTY(bool showsMap READ showsMap NOTIFY changed)
    Q_PROPERTY(bool mapIsLink READ mapIsLink NOTIFY changed)
    Q_PROPERTY(QString mapText READ mapText NOTIFY changed)
    // [{label, url}] in the server's order.
    Q_PROPERTY(QVariantList links READ links NOTIFY changed)
    // [{name, detailText, icon, color, url}] in the server's order.
    Q_PROPERTY(QVariantList files READ files NOTIFY changed)

public:
    explicit PrivateContentPageState(QObject *parent = nullptr);

    QVariant content() const { return m_content; }
    void setContent(const QVariant &content);

    bool hasContent() const { return m_view.hasContent; }
    QString tourTitle() const { return m_view.tourTitle; }
    bool hasTourImage() const { return m_view.hasTourImage; }
    QString tourImageUrl() const { return m_view.tourImageUrl; }
    QString bookingText() const { return m_view.bookingText; }
    bool showsTitle() const { return m_view.showsTitle; }
    QString title() const { return m_view.title; }
    bool showsDescription() const { return m_view.showsDescription; }
    QString descriptionHtml() const { return m_view.descriptionHtml; }
    bool showsMap() const { return m_view.showsMap; }
    bool mapIsLink() const { return m_view.mapIsLink; }
    QString mapText() const { return m_view.mapText; }
    QVariantList links() const;
    QVariantList files() const;
    const PrivateContentView &view() const { return m_view; }

    // The link rows: opens the address in the desktop's handler when it is a web, mail or phone
    // address and the URL opener says it can open it; otherwise nothing happens and nothing is
    // shown.
    Q_INVOKABLE void launchUrl(const QString &text);
    // The map button: the same for the whole map text (the box shows it shortened).
    Q_INVOKABLE void openMap();
    // A file row: the same for the file's address, which must be a web address.
    Q_INVOKABLE void downloadFile(const QString &url);

signals:
    void changed();

private:
    static void open(const std::optional<QUrl> &url);

    QVariant m_content;
    PrivateContentView m_view;
};
