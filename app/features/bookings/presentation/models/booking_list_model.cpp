/*
 * Serves the bookings tab's cards to QML. reset turns each BookingEntity into a BookingCardView
 * through booking_card::present and keeps them in order. rowCount and data read from that list,
 * and roleNames gives each role the name that QML delegates use. count follows rowCount, and
 * countChanged fires only when a reset changes the number of rows.
 */
#include "features/bookings/presentation/models/booking_list_model.h"

#include "core/format/record_id.h"

int BookingListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows, so any valid parent has none.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant BookingListModel::data(const QModelIndex &index, int role) const
{
    // A row outside the cards gives an empty QVariant instead of reading past the list.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_cards.size())
        return {};
    const BookingCardView &card = m_cards.at(index.row());
    switch (role) {
    // Text, not a number, so that BookingsViewState::openPrivateContent can parse it back to the
    // exact id.
    case BookingIdRole: return record_id::text(card.bookingId);
    case HasImageRole: return card.hasImage;
    case ImageUrlRole: return card.imageUrl;
    case StatusLabelRole: return card.statusLabel;
    case StatusColorRole: return card.statusColor;
    case StatusIconRole: return card.statusIcon;
    // DisplayRole falls through to the title, so a view without named roles shows the tour title.
    case Qt::DisplayRole:
    case TitleRole: return card.title;
    case ReferenceTextRole: return card.referenceText;
    case DateTextRole: return card.dateText;
    case PeopleTextRole: return card.peopleText;
    case TotalChipTextRole: return card.totalChipText;
    case ShowsPricingRole: return card.showsPricing;
    case ShowsBasePriceRole: return card.showsBasePrice;
    case BasePriceTextRole: return card.basePriceText;
    case BasePriceStruckRole: return card.basePriceStruck;
    case ShowsPackageRole: return card.showsPackage;
    case PackageTextRole: return card.packageText;
    case PeopleCountTextRole: return card.peopleCountText;
    case ShowsSavingsRole: return card.showsSavings;
    case SavingsTextRole: return card.savingsText;
    case TotalTextRole: return card.totalText;
    case HasPrivateAccessRole: return card.hasPrivateAccess;
    default: return {};
    }
}

QHash<int, QByteArray> BookingListModel::roleNames() const
{
    // QML reads a role only through the name given here, so a role left out of this table cannot
    // be reached from a delegate.
    return {
        {BookingIdRole, "bookingId"},
        {HasImageRole, "hasImage"},
        {ImageUrlRole, "imageUrl"},
        {StatusLabelRole, "statusLabel"},
        {StatusColorRole, "statusColor"},
        {StatusIconRole, "statusIcon"},
        {TitleRole, "title"},
        {ReferenceTextRole, "referenceText"},
        {DateTextRole, "dateText"},
        {PeopleTextRole, "peopleText"},
        {TotalChipTextRole, "totalChipText"},
        {ShowsPricingRole, "showsPricing"},
        {ShowsBasePriceRole, "showsBasePrice"},
        {BasePriceTextRole, "basePriceText"},
        {BasePriceStruckRole, "basePriceStruck"},
        {ShowsPackageRole, "showsPackage"},
        {PackageTextRole, "packageText"},
        {PeopleCountTextRole, "peopleCountText"},
        {ShowsSavingsRole, "showsSavings"},
        {SavingsTextRole, "savingsText"},
        {TotalTextRole, "totalText"},
        {HasPrivateAccessRole, "hasPrivateAccess"},
    };
}

void BookingListModel::reset(const QList<BookingEntity> &bookings)
{
    // The count from before the reset decides the signal. Replacing 3 bookings with 3 others emits
    // no countChanged, although the reset still makes views re-read every row.
    const int before = count();
    // Every card is replaced between begin and end, so attached views drop all rows and read the
    // new ones.
    beginResetModel();
    m_cards.clear();
    m_cards.reserve(bookings.size());
    for (const BookingEntity &booking : bookings)
        m_cards.append(booking_card::present(booking));
    endResetModel();
    if (count() != before)
        emit countChanged();
}

void BookingListModel::clear()
{
    // Clearing is a reset with no bookings, with the same signals.
    reset({});
}
