/*
 * Converts review entities into display cards, deriving each avatar letter and clamping the star
 * count.
 */
#include "features/tours/presentation/details/review_cards.h"

#include <algorithm>

QString avatarLetter(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("?");
    // A surrogate pair is taken whole, so a name that starts with an emoji yields the full
    // character rather than half of it.
    const int length = name.size() > 1 && name.at(0).isHighSurrogate() && name.at(1).isLowSurrogate() ? 2 : 1;
    return name.left(length).toUpper();
}

QList<ReviewCard> reviewCards(const QList<ReviewEntity> &reviews)
{
    QList<ReviewCard> cards;
    for (const ReviewEntity &review : reviews)
        cards << ReviewCard{avatarLetter(review.customerName), review.customerName, std::clamp(review.rating, 0, 5),
                            review.reviewDate, review.comment};
    return cards;
}
