/*
 * Presents the catalogue as a flat list model: one row per tour card, built once per tour by
 * tour_card::present, plus one trailing row while more tours load. reset replaces all rows, append
 * adds a page after the cards and first drops the loading row, and setLoadingMore adds or removes
 * that row. The loading row always sits at index m_cards.size(), so card rows keep their indexes
 * while it comes and goes. countChanged is emitted after each call that changes rowCount.
 */
#include "features/tours/presentation/models/tour_list_model.h"

#include "core/format/record_id.h"

int TourListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent has no child rows.
    if (parent.isValid())
        return 0;
    return int(m_cards.size()) + (m_loadingMore ? 1 : 0);
}

QVariant TourListModel::data(const QModelIndex &index, int role) const
{
    // A row outside the cards and the loading row gives an invalid QVariant.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    // The loading row answers every role with an empty value, so that a cell on its way from
    // one kind to the other never reads an undefined one.
    static const TourCardView empty;
    // With 3 cards and loading on, rowCount is 4 and row 3 is the loading row.
    const bool loadingRow = index.row() >= m_cards.size();
    const TourCardView &card = loadingRow ? empty : m_cards.at(index.row());
    switch (role) {
    case KindRole: return loadingRow ? QStringLiteral("loadingMore") : QStringLiteral("tour");
    // The id goes out as decimal text so that large ids stay whole in QML; the loading row gets
    // empty text.
    case TourIdRole: return loadingRow ? QString() : record_id::text(card.id);
    case TitleRole: return card.title;
    case ImageUrlRole: return card.imageUrl;
    case FeaturedRole: return card.featured;
    case DiscountedRole: return card.discounted;
    case DiscountTextRole: return card.discountText;
    case DurationTextRole: return card.durationText;
    case HasCategoryRole: return card.hasCategory;
    case CategoryNameRole: return card.categoryName;
    case DifficultyTextRole: return card.difficultyText;
    case DifficultyColorRole: return card.difficultyColor;
    case ShowsDistanceRole: return card.showsDistance;
    case DistanceTextRole: return card.distanceText;
    case ShowsRatingRole: return card.showsRating;
    case RatingTextRole: return card.ratingText;
    case BookingsTextRole: return card.bookingsText;
    case OriginalPriceTextRole: return card.originalPriceText;
    case PriceTextRole: return card.priceText;
    default: return {};
    }
}

QHash<int, QByteArray> TourListModel::roleNames() const
{
    return {
        {KindRole, "kind"},
        {TourIdRole, "tourId"},
        {TitleRole, "title"},
        {ImageUrlRole, "imageUrl"},
        {FeaturedRole, "featured"},
        {DiscountedRole, "discounted"},
        {DiscountTextRole, "discountText"},
        {DurationTextRole, "durationText"},
        {HasCategoryRole, "hasCategory"},
        {CategoryNameRole, "categoryName"},
        {DifficultyTextRole, "difficultyText"},
        {DifficultyColorRole, "difficultyColor"},
        {ShowsDistanceRole, "showsDistance"},
        {DistanceTextRole, "distanceText"},
        {ShowsRatingRole, "showsRating"},
        {RatingTextRole, "ratingText"},
        {BookingsTextRole, "bookingsText"},
        {OriginalPriceTextRole, "originalPriceText"},
        {PriceTextRole, "priceText"},
    };
}

void TourListModel::reset(const QList<TourEntity> &tours)
{
    beginResetModel();
    m_cards.clear();
    m_cards.reserve(tours.size());
    for (const TourEntity &tour : tours)
        m_cards.append(tour_card::present(tour));
    // The loading row is dropped inside the reset bracket, so views rebuild once and do not see a
    // separate removal.
    m_loadingMore = false;
    endResetModel();
    emit countChanged();
}

void TourListModel::append(const QList<TourEntity> &tours)
{
    // The loading row goes first so that new rows start at m_cards.size(), straight after the old
    // cards: with 10 cards, 5 new tours become rows 10 to 14. An empty page still ends the loading
    // row.
    setLoadingMore(false);
    if (tours.isEmpty())
        return;
    const int first = int(m_cards.size());
    beginInsertRows({}, first, first + int(tours.size()) - 1);
    for (const TourEntity &tour : tours)
        m_cards.append(tour_card::present(tour));
    endInsertRows();
    emit countChanged();
}

void TourListModel::setLoadingMore(bool loadingMore)
{
    // A request for the state it is already in emits neither row changes nor countChanged.
    if (loadingMore == m_loadingMore)
        return;
    // The loading row's index is the card count both when it is added and when it is removed. The
    // flag changes between the begin and end calls, so rowCount matches what the view has been
    // told at each step.
    const int row = int(m_cards.size());
    if (loadingMore) {
        beginInsertRows({}, row, row);
        m_loadingMore = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        m_loadingMore = false;
        endRemoveRows();
    }
    emit countChanged();
}

QString TourListModel::tourIdAt(int row) const
{
    // A row outside the cards, the loading row included, gives empty text.
    return row >= 0 && row < m_cards.size() ? record_id::text(m_cards.at(row).id) : QString();
}
