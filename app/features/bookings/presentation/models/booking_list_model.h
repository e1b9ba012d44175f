#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

#include "features/bookings/domain/entities/booking_entity.h"
#include "features/bookings/presentation/widgets/booking_card_presenter.h"

// The bookings of the bookings tab, one row per card, with the card's texts, colours and rules as
// roles. Each load replaces the whole list.
class BookingListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The bookings tab's list comes from BookingsViewState.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        BookingIdRole = Qt::UserRole + 1, // the id's decimal text (record_id.h)
        HasImageRole,
        ImageUrlRole,
        StatusLabelRole,
        StatusColorRole,
        StatusIconRole,
        TitleRole,
        ReferenceTextRole,
        DateTextRole,
        PeopleTextRole,
        TotalChipTextRole,
        ShowsPricingRole,
        ShowsBasePriceRole,
        BasePriceTextRole,
        BasePriceStruckRole,
        ShowsPackageRole,
        PackageTextRole,
        PeopleCountTextRole,
        ShowsSavingsRole,
        SavingsTextRole,
        TotalTextRole,
        HasPrivateAccessRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    const QList<BookingCardView> &cards() const { return m_cards; }

    // The cards of these bookings, in their order, instead of the ones shown.
    void reset(const QList<BookingEntity> &bookings);
    void clear();

signals:
    void countChanged();

private:
    QList<BookingCardView> m_cards;
};
