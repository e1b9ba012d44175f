#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

#include "core/theme/material_colors.h"
#include "features/bookings/data/models/private_content_model.h"

// What the private content page shows, worked out from the content: which sections appear, the
// map's form, each file's badge and line, the description made safe for rich text. The page only
// lays it out. Every text it shows in a line or a few (the tour's title, the booking number, the
// private title, the map text, link labels, file names and types) comes shortened by
// display_text; the addresses that are opened stay whole.

struct PrivateLinkRow {
    QString label; // shortened
    QString url; // as sent; opened only when it passes private_content::linkTarget
    bool operator==(const PrivateLinkRow &) const = default;
};

struct PrivateFileRow {
    QString name;       // shortened
    QString detailText; // "PDF Document • 2.0 KB"; the type's label shortened
    QString icon;       // a Material icon name
    QColor color;
    QString url;        // as sent; opened only when it passes private_content::fileTarget
    bool operator==(const PrivateFileRow &) const = default;
};

struct PrivateContentView {
    // False: only "No Private Content" shows, not even the tour card.
    bool hasContent = false;

    // The tour card.
    QString tourTitle;
    bool hasTourImage = false;
    QString tourImageUrl;
    QString bookingText; // "Booking: QF-2026-000001"

    bool showsTitle = false;
    QString title;
    bool showsDescription = false;
    QString descriptionHtml; // cleaned: loads nothing, opens nothing
    bool showsMap = false;
    bool mapIsLink = false;  // "Open in Maps / GPS App" and the link text; else the monospace box
    QString mapText;         // trimmed, then shortened: what the box shows
    QString mapAddress;      // trimmed, whole: what the button opens
    QList<PrivateLinkRow> links;
    QList<PrivateFileRow> files;

    bool operator==(const PrivateContentView &) const = default;
};

namespace private_content {

inline const QColor kPdf = QColor::fromRgba(material_colors::red);
inline const QColor kGpx = QColor::fromRgba(material_colors::green);
inline const QColor kImage = QColor::fromRgba(material_colors::blue);
inline const QColor kArchive = QColor::fromRgba(material_colors::orange);
inline const QColor kOtherFile = QColor::fromRgba(material_colors::grey);

PrivateContentView present(const PrivateTourContentModel &content);

struct MapForm {
    bool isLink = false; // starts with exactly "http://" or "https://" (lower case)
    QString text;        // trimmed
    bool operator==(const MapForm &) const = default;
};
MapForm mapForm(const QString &map);

struct FileTypeStyle {
    QColor color;
    QString icon;
    bool operator==(const FileTypeStyle &) const = default;
};
// By the type in lower case: pdf red "picture_as_pdf", gpx green "route", jpg/jpeg/png blue
// "image", zip orange "folder_zip", anything else grey "insert_drive_file".
FileTypeStyle fileTypeStyle(const QString &type);

// The address a link row or the map button opens: an http or https address with a host, or a
// mailto or tel address. Nothing for any other text (file:, javascript:, data:, relative, empty,
// not a URI): pressing it does nothing.
std::optional<QUrl> linkTarget(const QString &text);
// The address a file row opens: an http or https address with a host only.
std::optional<QUrl> fileTarget(const QString &text);

} // namespace private_content
