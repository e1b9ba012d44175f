/*
 * Tracks which kind of input was used last. One instance, parented to the application, filters the
 * events sent to every object: key presses set keyboard, while mouse, touch and tablet presses
 * clear it, and a Tab press marks tabbing until it has been delivered. The setters emit only on a
 * real change, so bindings to keyboard, focusReason and tabbing update once per switch; showRing
 * reads the keyboard flag to decide whether a focused control should draw its ring.
 */
#include "core/widgets/input_mode.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTimer>

InputMode *InputMode::instance()
{
    static InputMode *self = [] {
        auto *mode = new InputMode(QCoreApplication::instance());
        QJSEngine::setObjectOwnership(mode, QJSEngine::CppOwnership);
        return mode;
    }();
    return self;
}

InputMode::InputMode(QObject *parent) : QObject(parent)
{
    // A filter on the application object sees the events of all objects; with a null parent the
    // mode never changes.
    if (parent)
        parent->installEventFilter(this);
}

bool InputMode::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        setKeyboard(true);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            setTabbing(true);
            // Over once this press has been delivered.
            QTimer::singleShot(0, this, [this] { setTabbing(false); });
        }
        break;
    }
    case QEvent::KeyRelease:
        // Any key release ends tabbing, even if the deferred reset has not run yet.
        setTabbing(false);
        break;
    // A shortcut override comes before a key press that may be taken as a shortcut, so it also
    // counts as keyboard use.
    case QEvent::ShortcutOverride:
        setKeyboard(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setKeyboard(false);
        break;
    default:
        break;
    }
    // The filter only observes and never consumes an event.
    return QObject::eventFilter(watched, event);
}

void InputMode::setKeyboard(bool keyboard)
{
    if (m_keyboard == keyboard)
        return;
    m_keyboard = keyboard;
    emit keyboardChanged();
}

void InputMode::setTabbing(bool tabbing)
{
    if (m_tabbing == tabbing)
        return;
    m_tabbing = tabbing;
    emit tabbingChanged();
}

void InputMode::showRing(QQuickItem *item) const
{
    if (!m_keyboard || !item || !item->hasActiveFocus())
        return;
    // Only a control draws a ring from its focus reason.
    const QVariant visualFocus = item->property("visualFocus");
    // A true visualFocus means the ring already shows.
    if (!visualFocus.isValid() || visualFocus.toBool())
        return;
    // A Tab focus reason makes the control's visualFocus true, which draws its ring.
    item->setProperty("focusReason", QVariant::fromValue(Qt::TabFocusReason));
}
