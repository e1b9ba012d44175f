/*
 * Keeps the filter sheet's working difficulty and sort key, and turns the fixed option lists into
 * maps that QML can read.
 */
#include "features/tours/presentation/filters/tour_filter_selection.h"

#include "features/tours/presentation/filters/tour_filter_options.h"

#include <QVariantMap>

namespace {

// Each option becomes a map with the keys value, label, icon and color, the names QML reads. A
// difficulty option's icon is an empty string.
QVariantList toList(const QList<tour_filters::Option> &options)
{
    QVariantList list;
    for (const tour_filters::Option &option : options) {
        list << QVariantMap{{QStringLiteral("value"), option.value},
                            {QStringLiteral("label"), option.label},
                            {QStringLiteral("icon"), option.icon},
                            {QStringLiteral("color"), option.color}};
    }
    return list;
}

} // namespace

void TourFilterSelection::setDifficulty(const QString &difficulty)
{
    // Setting the value it already holds emits nothing, so bindings do not re-run; both setters
    // share the one changed signal.
    if (difficulty == m_difficulty)
        return;
    m_difficulty = difficulty;
    emit changed();
}

void TourFilterSelection::setSortBy(const QString &sortBy)
{
    if (sortBy == m_sortBy)
        return;
    m_sortBy = sortBy;
    emit changed();
}

void TourFilterSelection::toggleDifficulty(const QString &value)
{
    // Toggling goes through setDifficulty, so it emits changed once. With "easy" chosen, toggling
    // "easy" clears it, and with "hard" chosen, toggling "easy" replaces it.
    setDifficulty(value == m_difficulty ? QString() : value);
}

void TourFilterSelection::selectSortBy(const QString &key)
{
    setSortBy(key);
}

// Clearing can emit changed twice, once for each field that was set.
void TourFilterSelection::clearAll()
{
    setDifficulty(QString());
    setSortBy(QString());
}

// A new list of maps is built on every read.
QVariantList TourFilterSelection::difficultyOptions()
{
    return toList(tour_filters::difficultyOptions());
}

QVariantList TourFilterSelection::sortOptions()
{
    return toList(tour_filters::sortOptions());
}
