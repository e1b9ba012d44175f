/*
 * Builds a BookingCardView from a BookingEntity so the card binds only finished texts, flags and
 * colours. statusColor and statusIcon map the status, in any case, to a palette entry and an icon
 * name. peopleText handles the singular. present fills every field, using money for the amounts
 * and date_text for the day.
 */
#include "features/bookings/presentation/widgets/booking_card_presenter.h"

#include "core/format/date_text.h"
#include "core/format/display_text.h"
#include "core/format/money.h"

namespace booking_card {

QColor statusColor(const QString &status)
{
    const QString key = status.toLower();
    if (key == QLatin1String("confirmed"))
        return kConfirmed;
    if (key == QLatin1String("pending"))
        return kPending;
    if (key == QLatin1String("cancelled"))
        return kCancelled;
    return kOtherStatus;
}

QString statusIcon(const QString &status)
{
    const QString key = status.toLower();
    if (key == QLatin1String("confirmed"))
        return QStringLiteral("check_circle");
    if (key == QLatin1String("pending"))
        return QStringLiteral("schedule");
    if (key == QLatin1String("cancelled"))
        return QStringLiteral("cancel");
    return QStringLiteral("info");
}

QString peopleText(int numberOfPeople)
{
    // Zero and negative counts also take the plural form, e.g. -1 gives "-1 people".
    return numberOfPeople == 1 ? QStringLiteral("1 person") : QStringLiteral("%1 people").arg(numberOfPeople);
}

BookingCardView present(const BookingEntity &booking, const QLocale &locale)
{
    BookingCardView view;
    view.bookingId = booking.id;
    view.hasImage = booking.tourImage.has_value();
    view.imageUrl = booking.tourImage.value_or(QString());
    // No status word of the tables is shortened.
    const QString status = display_text::shortened(booking.status);
    view.statusLabel = status.toUpper();
    view.statusColor = statusColor(status);
    view.statusIcon = statusIcon(status);
    view.title = display_text::shortened(booking.tourTitle);
    view.referenceText = QStringLiteral("Ref: ") + display_text::shortened(booking.bookingReference);
    // A date alone shows that day; a time shows its day in its own zone (a UTC value its UTC day).
    view.dateText = date_text::mediumDate(booking.bookingDate.date(), locale);
    view.peopleText = peopleText(booking.numberOfPeople);
    view.totalText = money::dollarsTwoDecimals(booking.totalAmount);
    // Built from totalText, so the chip and the panel's total row always show the same amount.
    view.totalChipText = view.totalText + QStringLiteral(" Total");

    // A zero or negative discount counts as no discount: no strike-through and no savings row,
    // though its presence alone still shows the pricing panel.
    const bool discounted = booking.discountAmount.has_value() && *booking.discountAmount > 0.0;
    // The panel shows when any of the three optional fields is sent, even when each of its own
    // rows then hides, e.g. when only a package type of "standard" arrives.
    view.showsPricing = booking.basePrice.has_value() || booking.discountAmount.has_value() || booking.packageType.has_value();
    view.showsBasePrice = booking.basePrice.has_value();
    if (view.showsBasePrice)
        view.basePriceText = money::dollarsTwoDecimals(*booking.basePrice);
    view.basePriceStruck = view.showsBasePrice && discounted;
    const QString packageType = display_text::shortened(booking.packageType.value_or(QString()));
    // The comparison ignores case, so "Standard" and "STANDARD" hide the row too; an empty but
    // present package type still shows the row with empty text.
    view.showsPackage = booking.packageType.has_value() && packageType.toLower() != QLatin1String("standard");
    if (view.showsPackage)
        view.packageText = packageType.toUpper();
    // The multiplication sign and the bare count, with no plural rule, e.g. 3 gives "×3".
    view.peopleCountText = QStringLiteral("\u00d7%1").arg(booking.numberOfPeople);
    view.showsSavings = discounted;
    if (discounted)
        view.savingsText = QStringLiteral("-") + money::dollarsTwoDecimals(*booking.discountAmount);

    view.hasPrivateAccess = booking.hasPrivateAccess;
    return view;
}

} // namespace booking_card
