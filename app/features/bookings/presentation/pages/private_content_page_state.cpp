/*
 * Holds the content QML sets and a view worked out from it by private_content::present, which
 * every read-only property reads. setContent is the only writer and emits the one changed signal
 * that all properties share. The list properties rebuild their maps from the view on each read.
 * The three actions each pass their text through a private_content target check before the link
 * launcher gets it.
 */
#include "features/bookings/presentation/pages/private_content_page_state.h"

#include "core/platform/link_launcher.h"

#include <QVariantMap>

PrivateContentPageState::PrivateContentPageState(QObject *parent) : QObject(parent) {}

void PrivateContentPageState::setContent(const QVariant &content)
{
    m_content = content;
    // A QVariant that cannot convert to a PrivateTourContentModel (null, undefined or another
    // type) leaves a default view, so hasContent is false and only the empty state shows.
    m_view = content.canConvert<PrivateTourContentModel>()
        ? private_content::present(content.value<PrivateTourContentModel>())
        : PrivateContentView{};
    // Emitted even when the same content is set again.
    emit changed();
}

QVariantList PrivateContentPageState::links() const
{
    QVariantList list;
    for (const PrivateLinkRow &link : m_view.links)
        list.append(QVariantMap{{QStringLiteral("label"), link.label}, {QStringLiteral("url"), link.url}});
    return list;
}

QVariantList PrivateContentPageState::files() const
{
    QVariantList list;
    for (const PrivateFileRow &file : m_view.files)
        list.append(QVariantMap{
            {QStringLiteral("name"), file.name},
            {QStringLiteral("detailText"), file.detailText},
            {QStringLiteral("icon"), file.icon},
            {QStringLiteral("color"), file.color},
            {QStringLiteral("url"), file.url},
        });
    return list;
}

void PrivateContentPageState::launchUrl(const QString &text)
{
    open(private_content::linkTarget(text));
}

void PrivateContentPageState::openMap()
{
    // Opens mapAddress, the whole trimmed text, not the shortened mapText that the box shows.
    open(private_content::linkTarget(m_view.mapAddress));
}

void PrivateContentPageState::downloadFile(const QString &url)
{
    open(private_content::fileTarget(url));
}

void PrivateContentPageState::open(const std::optional<QUrl> &url)
{
    // Not tied to the page: leaving it while the opener answers changes nothing.
    if (url)
        LinkLauncher::launchIfOpenable(*url, LinkLauncher::ExternalApplication);
}
