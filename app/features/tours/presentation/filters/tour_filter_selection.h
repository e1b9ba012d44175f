#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

// The filter sheet's working copy of the choice: one difficulty at most and one sort key at most.
// It starts from the list page's current choice and changes nothing on the page until the sheet
// applies it.
//   - A difficulty chip toggles: choosing the chosen one clears it, choosing another replaces it.
//   - A sort option only selects: choosing the chosen one keeps it ("Clear All" removes it).
class TourFilterSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Empty text: none chosen.
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QString sortBy READ sortBy WRITE setSortBy NOTIFY changed)
    // [{value, label, icon, color}] in the sheet's order.
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QVariantList sortOptions READ sortOptions CONSTANT)

public:
    using QObject::QObject;

    QString difficulty() const { return m_difficulty; }
    void setDifficulty(const QString &difficulty);
    QString sortBy() const { return m_sortBy; }
    void setSortBy(const QString &sortBy);

    Q_INVOKABLE void toggleDifficulty(const QString &value);
    Q_INVOKABLE void selectSortBy(const QString &key);
    Q_INVOKABLE void clearAll();

    static QVariantList difficultyOptions();
    static QVariantList sortOptions();

signals:
    void changed();

private:
    QString m_difficulty;
    QString m_sortBy;
};
