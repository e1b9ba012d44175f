#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The private content that the company releases for a booked tour, read from the "data" object
// of GET /bookings/{id}/private-content. Every class compares by value over all its fields.
// The readers treat a missing member and a null one alike (the fallbacks below); a member of
// another JSON type throws TypeConversionError and nothing is built.
// The texts the page shows in a line or a few (the booking number, the tour's and the content's
// titles, link labels, file names and types) are read shortened as display_text::shortened
// writes them, so a text of megabytes costs a few kilobytes; the description, the map and the
// addresses are kept whole.

struct PrivateLinkModel {
    QString label; // "" when missing
    QString url;   // "" when missing

    static PrivateLinkModel fromJson(const nlohmann::ordered_json &json);
    bool operator==(const PrivateLinkModel &) const = default;
};

struct PrivateFileModel {
    QString name;             // "" when missing
    QString url;              // "" when missing
    QString type;             // a file-type word such as "pdf" or "gpx"; "" when missing
    std::optional<qint64> size; // bytes; a JSON integer

    static PrivateFileModel fromJson(const nlohmann::ordered_json &json);

    // "Unknown size", "512 B", "1.5 KB", "5.5 MB" (one decimal from 1024 bytes on).
    QString sizeFormatted() const;
    // "PDF Document", "GPS Track", "Image" (jpg, jpeg, png), "Archive" (zip), else the type in
    // capitals; the type is compared without regard to case.
    QString typeLabel() const;

    bool operator==(const PrivateFileModel &) const = default;
};

struct PrivateContentModel {
    std::optional<QString> title;
    std::optional<QString> description; // an HTML fragment as the server wrote it
    std::optional<QString> map;         // a web link or any other text (coordinates, a place)
    QList<PrivateLinkModel> links;      // in the reply's order
    QList<PrivateFileModel> files;      // in the reply's order

    static PrivateContentModel fromJson(const nlohmann::ordered_json &json);

    // Whether any part is there: a non-empty title, description or map (blanks count), a link or a file.
    bool hasContent() const;

    bool operator==(const PrivateContentModel &) const = default;
};

struct PrivateTourModel {
    qint64 id = 0;
    QString title;
    std::optional<QString> featuredImage;

    static PrivateTourModel fromJson(const nlohmann::ordered_json &json);
    bool operator==(const PrivateTourModel &) const = default;
};

struct PrivateTourContentModel {
    QString bookingNumber;
    PrivateTourModel tour;
    PrivateContentModel privateContent;

    static PrivateTourContentModel fromJson(const nlohmann::ordered_json &json);
    bool operator==(const PrivateTourContentModel &) const = default;
};

Q_DECLARE_METATYPE(PrivateTourContentModel)
