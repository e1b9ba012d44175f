#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace probe {

// A snapshot of what the program's Qt Quick windows hold: every item and every popup, in paint
// order, with the items of each popup tied back to the popup. Built anew for every question, so it
// never keeps a pointer across a turn of the event loop.
class Scene {
public:
    Scene();

    // The object called `path`: an objectName, or "ancestor/name" for a name inside an object
    // called ancestor. Among several, the first visible one that is not covered by a modal popup,
    // topmost first; else the topmost of the rest. nullptr if none.
    QObject *find(const QString &path) const;
    int count(const QString &path) const;

    // Where the object is and whether a person could click it now (see the protocol in probe.h).
    QJsonObject describe(QObject *object) const;
    // Whether nothing around the object is moving on its own: no screen-stack transition, the
    // enclosing popup fully opened, no enclosing view being flicked.
    bool settled(QObject *object) const;

    QJsonObject stack(const QString &name) const;
    QJsonArray openPopups() const;
    QJsonArray visibleNames() const;
    QJsonArray windows() const;
    QQuickWindow *mainWindow() const;

    // Moves every view that encloses the object (innermost first) by its own content position so
    // that the object lies inside it. Returns false if no view encloses it.
    bool scrollIntoView(QObject *object) const;

private:
    void walk(QObject *object);
    QQuickItem *itemOf(QObject *object) const;
    QObject *next(QObject *object) const; // parent, through a popup's item to the popup
    bool hasAncestorNamed(QObject *object, const QString &name) const;
    bool visible(QObject *object) const;
    bool blocked(QObject *object) const;
    QObject *popupContaining(QObject *object) const;
    QRectF visibleRect(QQuickItem *item) const;

    QList<QObject *> m_objects; // walk order: parents before children, later siblings paint above
    QSet<QObject *> m_seen;
    QList<QObject *> m_popups;
    QHash<const QQuickItem *, QObject *> m_popupOfItem;
    QList<QQuickWindow *> m_windows;
};

} // namespace probe
