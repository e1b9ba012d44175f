#pragma once

#include <QObject>
#include <QQmlEngine>

// Left and Right through a row that runs in the reading order (the tabs of the bottom bar, the
// pages of the introduction, the days of a week): Right goes on to the next item in English and
// back to the previous one in Arabic, where the row runs from right to left; Left the other way.
//
//   const step = ArrowKeys.step(event.key, event.modifiers, control.mirrored)  // -1, 0 or +1
class ArrowKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ArrowKeys(QObject *parent = nullptr) : QObject(parent) {}

    // +1 (on to the next item), -1 (back to the previous one), or 0: another key, or an arrow held
    // with Shift, Ctrl, Alt or Meta (those are left to the control).
    static int stepOf(int key, Qt::KeyboardModifiers modifiers, bool mirrored);
    // Where a step from `index` leads in a row of `count` items; -1 past either end (a row does
    // not wrap around) or for no step.
    static int targetOf(int index, int step, int count);

    Q_INVOKABLE int step(int key, int modifiers, bool mirrored) const
    {
        return stepOf(key, Qt::KeyboardModifiers(modifiers), mirrored);
    }
    Q_INVOKABLE int target(int index, int step, int count) const { return targetOf(index, step, count); }
};
