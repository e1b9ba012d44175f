#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

#include "features/tours/domain/entities/tour_entity.h"
#include "features/tours/presentation/widgets/tour_card_presenter.h"

// The tours of the list page, one row per card, with the card's texts and colours as roles. While
// the next page loads, one more row (kind "loadingMore") follows the last card.
//   - append() adds the rows of a new page after the ones shown (the view keeps its position);
//   - reset() replaces everything (a new first page).
class TourListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The list page's tours come from ToursViewState.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int tourCount READ tourCount NOTIFY countChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1, // "tour" or "loadingMore"
        TourIdRole, // the id's decimal text ("" on the loading row)
        TitleRole,
        ImageUrlRole,
        FeaturedRole,
        DiscountedRole,
        DiscountTextRole,
        DurationTextRole,
        HasCategoryRole,
        CategoryNameRole,
        DifficultyTextRole,
        DifficultyColorRole,
        ShowsDistanceRole,
        DistanceTextRole,
        ShowsRatingRole,
        RatingTextRole,
        BookingsTextRole,
        OriginalPriceTextRole,
        PriceTextRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    int tourCount() const { return int(m_cards.size()); }
    bool loadingMore() const { return m_loadingMore; }
    const QList<TourCardView> &cards() const { return m_cards; }

    void reset(const QList<TourEntity> &tours);
    void append(const QList<TourEntity> &tours);
    void setLoadingMore(bool loadingMore);

    // The tour id of a row as its decimal text (record_id.h), the key QML passes on to the details
    // page; "" for the loading row or a row out of range.
    Q_INVOKABLE QString tourIdAt(int row) const;

signals:
    void countChanged();

private:
    QList<TourCardView> m_cards;
    bool m_loadingMore = false;
};
