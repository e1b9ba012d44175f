#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QString>
#include <QStringList>

// The details page's gallery: the featured image first whenever the tour has one (also an empty
// address, which then shows the failure box), then every gallery image in the API's order.
// Nothing is removed: a featured image repeated in the gallery shows, and counts, twice.
QStringList galleryImages(const TourDetailEntity &tour);

// The counter over the gallery: "2/5" for the 0-based index 1 of 5 images. An index outside the
// list is taken round it, so the counter never reads "6/5" or "0/5".
QString galleryCounterText(int index, int count);
