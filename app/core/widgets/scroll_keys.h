#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <optional>

// The keys that scroll a view (a Flickable, ListView or GridView) when the focused control leaves
// them unused: Up and Down by a line, Page Up and Page Down by a page, Home and End to the ends,
// Space and Shift+Space by a page where asked. One piece for every scrolling page:
//
//   ScrollKeys { id: scrollKeys; flickable: flick }
//   Keys.onPressed: (event) => event.accepted = scrollKeys.handle(event.key, event.modifiers)
class ScrollKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY changed)
    Q_PROPERTY(qreal lineStep MEMBER m_lineStep NOTIFY changed)
    // A page; below zero (the default), 0.9 of the view's height.
    Q_PROPERTY(qreal pageStep MEMBER m_pageStep NOTIFY changed)
    Q_PROPERTY(bool arrows MEMBER m_arrows NOTIFY changed)
    Q_PROPERTY(bool space MEMBER m_space NOTIFY changed)
    Q_PROPERTY(HomeEnd homeEnd MEMBER m_homeEnd NOTIFY changed)

public:
    // Whether Home and End go to the ends, and with which modifier.
    enum HomeEnd { Plain, WithControl, NoHomeEnd };
    Q_ENUM(HomeEnd)

    struct Options {
        qreal lineStep = 48;
        qreal pageStep = 0;
        bool arrows = true;
        bool space = false;
        HomeEnd homeEnd = Plain;
    };

    // Where `key` takes a view scrolled to `y` that can scroll from `top` to `bottom`; nothing when
    // the key does not scroll it.
    static std::optional<qreal> target(int key, Qt::KeyboardModifiers modifiers, qreal y, qreal top,
                                       qreal bottom, const Options &options);

    explicit ScrollKeys(QObject *parent = nullptr) : QObject(parent) {}

    QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);

    // Scrolls the view for `key`; false when the key is not one of its own.
    Q_INVOKABLE bool handle(int key, int modifiers);

signals:
    void changed();

private:
    QPointer<QQuickItem> m_flickable;
    qreal m_lineStep = 48;
    qreal m_pageStep = -1;
    bool m_arrows = true;
    bool m_space = false;
    HomeEnd m_homeEnd = Plain;
};
