/*
 * Turns a PrivateTourContentModel into the flat PrivateContentView the page binds to, and decides
 * which addresses may be opened. present runs each shown text through display_text::shortened and
 * cleans the description with safe_rich_text. It splits the map into link or box form with mapForm
 * and styles each file with fileTypeStyle. linkTarget and fileTarget share parsed and
 * UrlOpener::isAllowed; fileTarget then also keeps only http and https.
 */
#include "features/bookings/presentation/pages/private_content_presenter.h"

#include "core/format/display_text.h"
#include "core/format/safe_rich_text.h"
#include "core/platform/url_opener.h"

namespace private_content {

namespace {

bool nonEmpty(const std::optional<QString> &text)
{
    // A present but empty string counts as absent, so its section is hidden.
    return text.has_value() && !text->isEmpty();
}

std::optional<QUrl> parsed(const QString &text)
{
    const QUrl url(text, QUrl::TolerantMode);
    // Empty text, and text that QUrl cannot parse even in tolerant mode, give nothing to open.
    if (text.isEmpty() || !url.isValid())
        return std::nullopt;
    return url;
}

} // namespace

MapForm mapForm(const QString &map)
{
    MapForm form;
    form.text = map.trimmed();
    form.isLink = form.text.startsWith(QLatin1String("http://")) || form.text.startsWith(QLatin1String("https://"));
    return form;
}

FileTypeStyle fileTypeStyle(const QString &type)
{
    // Lower-casing makes "PDF" and "Jpeg" match; the type is compared whole, so "tar.zip" falls to
    // the grey default.
    const QString key = type.toLower();
    if (key == QLatin1String("pdf"))
        return {kPdf, QStringLiteral("picture_as_pdf")};
    if (key == QLatin1String("gpx"))
        return {kGpx, QStringLiteral("route")};
    if (key == QLatin1String("jpg") || key == QLatin1String("jpeg") || key == QLatin1String("png"))
        return {kImage, QStringLiteral("image")};
    if (key == QLatin1String("zip"))
        return {kArchive, QStringLiteral("folder_zip")};
    return {kOtherFile, QStringLiteral("insert_drive_file")};
}

std::optional<QUrl> linkTarget(const QString &text)
{
    const std::optional<QUrl> url = parsed(text);
    if (!url || !UrlOpener::isAllowed(*url))
        return std::nullopt;
    return url;
}

std::optional<QUrl> fileTarget(const QString &text)
{
    const std::optional<QUrl> url = parsed(text);
    if (!url || !UrlOpener::isAllowed(*url))
        return std::nullopt;
    // Passing isAllowed is not enough for a file row: only the http and https schemes go on, in
    // any case.
    const QString scheme = url->scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

PrivateContentView present(const PrivateTourContentModel &content)
{
    const PrivateContentModel &parts = content.privateContent;
    PrivateContentView view;
    // hasContent comes from the model, not from the sections below, so the tour card fields are
    // filled even when the page shows only the empty state.
    view.hasContent = parts.hasContent();
    view.tourTitle = display_text::shortened(content.tour.title);
    view.hasTourImage = content.tour.featuredImage.has_value();
    view.tourImageUrl = content.tour.featuredImage.value_or(QString());
    // The prefix is added even for an empty booking number, giving "Booking: ".
    view.bookingText = QStringLiteral("Booking: ") + display_text::shortened(content.bookingNumber);

    view.showsTitle = nonEmpty(parts.title);
    view.title = display_text::shortened(parts.title.value_or(QString()));
    view.showsDescription = nonEmpty(parts.description);
    // Cleaned only when shown, so descriptionHtml stays empty for an absent or empty description.
    if (view.showsDescription)
        view.descriptionHtml = safe_rich_text::clean(*parts.description);
    view.showsMap = nonEmpty(parts.map);
    if (view.showsMap) {
        const MapForm form = mapForm(*parts.map);
        view.mapIsLink = form.isLink;
        view.mapText = display_text::shortened(form.text);
        // Kept unshortened so that openMap opens the whole address.
        view.mapAddress = form.text;
    }
    // Rows keep the server's order, and none is dropped here, even one with an empty or unopenable
    // url; that is checked only when the row is pressed.
    for (const PrivateLinkModel &link : parts.links)
        view.links.append({display_text::shortened(link.label), link.url});
    for (const PrivateFileModel &file : parts.files) {
        const FileTypeStyle style = fileTypeStyle(file.type);
        view.files.append({display_text::shortened(file.name),
                           display_text::shortened(file.typeLabel()) + QStringLiteral(" \u2022 ") + file.sizeFormatted(),
                           style.icon, style.color, file.url});
    }
    return view;
}

} // namespace private_content
