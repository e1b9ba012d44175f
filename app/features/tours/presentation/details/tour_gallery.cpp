/*
 * Builds the gallery's image list and the counter text for a position in it.
 */
#include "features/tours/presentation/details/tour_gallery.h"

QStringList galleryImages(const TourDetailEntity &tour)
{
    QStringList images;
    if (tour.featuredImage)
        images << *tour.featuredImage;
    images << tour.galleryImages;
    return images;
}

QString galleryCounterText(int index, int count)
{
    if (count <= 0)
        return QString();
    // Taking the remainder twice also wraps negative indexes: -1 of 5 gives ((-1 % 5) + 5) % 5 =
    // 4, shown as "5/5", and 6 of 5 gives 1, shown as "2/5".
    const int current = ((index % count) + count) % count;
    return QString::number(current + 1) + QLatin1Char('/') + QString::number(count);
}
