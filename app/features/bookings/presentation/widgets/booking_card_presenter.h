#pragma once

#include <QColor>
#include <QLocale>
#include <QString>

#include "core/theme/material_colors.h"

#include "features/bookings/domain/entities/booking_entity.h"

// Everything a booking card shows, worked out from the booking: the texts exactly as they appear,
// which optional parts appear at all, and the colours that depend on the status. The card only
// lays it out. The booking's own texts (status, title, reference, package) come shortened by
// display_text.
struct BookingCardView {
    qint64 bookingId = 0;
    bool hasImage = false;       // the picture strip at the top
    QString imageUrl;            // the tour picture's address as sent
    QString statusLabel;         // the status in capitals ("" for an empty status)
    QColor statusColor;
    QString statusIcon;          // a Material icon name
    QString title;
    QString referenceText;       // "Ref: QF-2026-000001"
    QString dateText;            // "Mar 5, 2025" in the system's locale
    QString peopleText;          // "1 person", "2 people"
    QString totalChipText;       // "$1250.50 Total"

    // The pricing panel and its rows.
    bool showsPricing = false;
    bool showsBasePrice = false;
    QString basePriceText;       // "$300.00"
    bool basePriceStruck = false;
    bool showsPackage = false;
    QString packageText;         // "PREMIUM"
    QString peopleCountText;     // "×2"
    bool showsSavings = false;
    QString savingsText;         // "-$45.00"
    QString totalText;           // "$1250.50"

    bool hasPrivateAccess = false; // "View Private Content"

    bool operator==(const BookingCardView &) const = default;
};

namespace booking_card {

inline const QColor kConfirmed = QColor::fromRgba(material_colors::green);
inline const QColor kPending = QColor::fromRgba(material_colors::orange);
inline const QColor kCancelled = QColor::fromRgba(material_colors::red);
inline const QColor kOtherStatus = QColor::fromRgba(material_colors::grey);

// `locale` writes the date ("MMM d, yyyy"); the screens pass the system's.
BookingCardView present(const BookingEntity &booking, const QLocale &locale = QLocale::system());

// By the status in lower case: confirmed green, pending orange, cancelled red, anything else grey.
QColor statusColor(const QString &status);
// By the status in lower case: "check_circle", "schedule", "cancel", else "info".
QString statusIcon(const QString &status);

// "1 person"; any other number "N people" (0 people too).
QString peopleText(int numberOfPeople);

} // namespace booking_card
