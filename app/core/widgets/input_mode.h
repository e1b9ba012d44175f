#pragma once

#include <QObject>
#include <QQmlEngine>

class QQuickItem;

// Whether the customer is working with the keyboard: set by a key press, cleared by a press of the
// mouse, a touch or a pen. Focus that code moves (a dialog that opens, a control that gets the
// focus back) shows its ring only while the keyboard is in use, as focus reached with Tab does.
//
//   item.forceActiveFocus(InputMode.focusReason)
class InputMode : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool keyboard READ keyboard NOTIFY keyboardChanged)
    // Qt.TabFocusReason while the keyboard is in use (the ring shows), else Qt.OtherFocusReason.
    Q_PROPERTY(Qt::FocusReason focusReason READ focusReason NOTIFY keyboardChanged)
    // True while a Tab or Shift+Tab press is delivered: the focus that moves now came by Tab (a
    // view that is not a control has no focus reason of its own to tell).
    Q_PROPERTY(bool tabbing READ tabbing NOTIFY tabbingChanged)

public:
    static InputMode *instance();
    static InputMode *create(QQmlEngine *, QJSEngine *) { return instance(); }

    bool keyboard() const { return m_keyboard; }
    Qt::FocusReason focusReason() const { return m_keyboard ? Qt::TabFocusReason : Qt::OtherFocusReason; }
    bool tabbing() const { return m_tabbing; }

    // A control that has the focus back without Tab (the screen above it closed, and the focus
    // returned to the control that opened it) shows its ring as if Tab had taken it there, while
    // the keyboard is in use; after the pointer it stays without one.
    Q_INVOKABLE void showRing(QQuickItem *item) const;

signals:
    void keyboardChanged();
    void tabbingChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit InputMode(QObject *parent);
    void setKeyboard(bool keyboard);
    void setTabbing(bool tabbing);
    bool m_keyboard = false;
    bool m_tabbing = false;
};
