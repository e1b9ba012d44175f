#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

#include <memory>

#include "features/tours/presentation/bloc/tour_state.h"
#include "features/tours/presentation/models/tour_list_model.h"
#include "features/tours/presentation/pages/tour_grid_layout.h"

class TourBloc;

// The tours tab behind ToursPage.qml: it owns the tab's TourBloc (a new one from getIt when the
// tab is built, closed when the tab goes), keeps the search text and the chosen filters, and turns
// the holder's states into what the list area shows. The tours reach the grid through `tours`:
// a next page is appended to the rows shown, a new first page replaces them.
class ToursViewState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY statusChanged)
    Q_PROPERTY(TourListModel *tours READ tours CONSTANT)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY statusChanged)

    Q_PROPERTY(QString searchText READ searchText NOTIFY filtersChanged)
    // Empty text: none chosen.
    Q_PROPERTY(QString selectedDifficulty READ selectedDifficulty NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedSortBy READ selectedSortBy NOTIFY filtersChanged)
    // A difficulty or a sort key is chosen: the filter button's dot, the chips, and "Clear Filters"
    // in the empty state.
    Q_PROPERTY(bool hasActiveFilters READ hasActiveFilters NOTIFY filtersChanged)
    // The chips' labels: the difficulty as stored, the sort key by sortByLabel; empty: no chip.
    Q_PROPERTY(QString difficultyChipLabel READ difficultyChipLabel NOTIFY filtersChanged)
    Q_PROPERTY(QString sortChipLabel READ sortChipLabel NOTIFY filtersChanged)

public:
    enum Status {
        Idle,    // nothing to show (before the first load)
        Loading, // "Loading tours..."
        Error,   // errorMessage and "Try Again"
        Empty,   // "No tours found"
        Loaded   // the grid
    };
    Q_ENUM(Status)

    // The share of the scroll extent past which the next page is asked for.
    static constexpr double kLoadMoreThreshold = 0.9;

    explicit ToursViewState(QObject *parent = nullptr);
    ~ToursViewState() override;

    void classBegin() override {}
    void componentComplete() override;

    Status status() const { return m_status; }
    QString errorMessage() const { return m_errorMessage; }
    TourListModel *tours() { return &m_tours; }
    bool loadingMore() const { return m_tours.loadingMore(); }

    QString searchText() const { return m_searchText; }
    QString selectedDifficulty() const { return m_difficulty; }
    QString selectedSortBy() const { return m_sortBy; }
    bool hasActiveFilters() const { return !m_difficulty.isEmpty() || !m_sortBy.isEmpty(); }
    QString difficultyChipLabel() const { return m_difficulty; }
    QString sortChipLabel() const;

    // The search field changed (typed or cleared): page 1 with that text.
    Q_INVOKABLE void search(const QString &text);
    // The grid's scroll position changed: past 90 % of the extent, the next page, if there is one
    // and none is loading.
    Q_INVOKABLE void scrolled(qreal offset, qreal maxExtent);
    // The filter sheet's "Apply Filters" (empty texts: none).
    Q_INVOKABLE void applyFilters(const QString &difficulty, const QString &sortBy);
    // A chip's close button.
    Q_INVOKABLE void clearDifficulty();
    Q_INVOKABLE void clearSortBy();
    // "Clear Filters": both filters go, the search text stays.
    Q_INVOKABLE void clearFilters();
    // "Try Again", pull-to-refresh and F5: page 1 again with the filters of the last first-page load.
    Q_INVOKABLE void refresh();

    Q_INVOKABLE TourGridLayout gridLayout(qreal availableWidth) const { return TourGridLayout::forWidth(availableWidth); }

    // For tests: the holder this tab uses (null before the tab is built).
    std::shared_ptr<TourBloc> bloc() const { return m_bloc; }

signals:
    void statusChanged();
    void filtersChanged();

private:
    void loadFirstPage();
    void onStateChanged();
    void setStatus(Status status, const QString &errorMessage = {});

    TourListModel m_tours;
    std::shared_ptr<TourBloc> m_bloc;
    bool m_lastWasLoadingMore = false;
    bool m_loadingMoreShown = false;
    Status m_status = Idle;
    QString m_errorMessage;
    QString m_searchText;
    QString m_difficulty;
    QString m_sortBy;
};
