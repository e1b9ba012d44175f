#pragma once

#include "core/format/iso_date_time.h"

#include <QMetaType>
#include <QString>

#include <optional>

// One reservation of one tour by the signed-in customer. Compared by value over every field.
struct BookingEntity {
    qint64 id = 0;                     // any integer, 0 and below included
    QString bookingReference;          // may be empty
    qint64 tourId = 0;                 // 0 when the reply names no tour
    QString tourTitle;                 // may be empty
    std::optional<QString> tourImage;  // the tour's featured image URL
    IsoDateTime bookingDate;           // the day of the booked tour (a calendar day, or a time)
    int numberOfPeople = 0;
    double totalAmount = 0.0;
    std::optional<double> depositAmount;
    QString status = QStringLiteral("pending");
    std::optional<QString> packageType;
    std::optional<double> basePrice;      // per person, before any group saving
    std::optional<double> discountAmount; // the group saving in dollars
    std::optional<QString> customerName;
    std::optional<QString> customerEmail;
    std::optional<QString> customerPhone;
    std::optional<QString> specialRequests;
    IsoDateTime createdAt;
    bool hasPrivateAccess = false;

    bool operator==(const BookingEntity &) const = default;
};

Q_DECLARE_METATYPE(BookingEntity)
