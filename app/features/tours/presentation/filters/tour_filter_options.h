#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The choices of the catalogue's filters: the difficulty values and sort keys that the API takes,
// with the labels, icons and colours the filter sheet shows, and the labels of the active-filter
// chips on the list page.
namespace tour_filters {

struct Option {
    QString value;   // sent to the API as "difficulty" or "sort_by"
    QString label;   // as the filter sheet shows it
    QString icon;    // a Material icon name (sort options only)
    QColor color;
};

// "easy", "moderate", "hard", "extreme", in this order.
const QList<Option> &difficultyOptions();
// "featured", "price-low", "price-high", "duration-short", "duration-long", "difficulty".
const QList<Option> &sortOptions();

// The label of the sort chip on the list page ("Duration: Long" for "duration-long"); a key it
// does not know is shown as it is.
QString sortByLabel(const QString &sortKey);

} // namespace tour_filters
