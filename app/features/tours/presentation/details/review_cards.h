#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QList>
#include <QString>

// One review box of the "Customer Reviews" section.
struct ReviewCard {
    QString avatarLetter; // the name's first character in upper case; "?" for an empty name
    QString name;
    int filledStars = 0;  // of five: the rating, kept between 0 and 5
    std::optional<QString> date; // as the API sent it
    QString comment;

    bool operator==(const ReviewCard &) const = default;
};

// The review boxes, in the API's order, without limit.
QList<ReviewCard> reviewCards(const QList<ReviewEntity> &reviews);

// The avatar letter for a reviewer's name: the first character (a whole character, also when it
// lies outside the basic plane) in upper case.
QString avatarLetter(const QString &name);
