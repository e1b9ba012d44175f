#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QTimer>

// The window's one snack bar: a short message at the bottom of the window that outlives the page
// that asked for it. A new message replaces the one on show.
class SnackBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    // Counts the messages shown so far.
    Q_PROPERTY(int serial READ serial NOTIFY changed)

public:
    static constexpr int kDefaultDurationMs = 4000;

    static SnackBar *instance();
    static SnackBar *create(QQmlEngine *, QJSEngine *) { return instance(); }

    bool isVisible() const { return m_visible; }
    QString text() const { return m_text; }
    QColor background() const { return m_background; }
    int serial() const { return m_serial; }

    // An invalid background gives the standard dark one.
    Q_INVOKABLE void show(const QString &text, const QColor &background = QColor(), int durationMs = kDefaultDurationMs);
    Q_INVOKABLE void hide();

signals:
    void changed();

private:
    explicit SnackBar(QObject *parent);
    QTimer m_timer;
    bool m_visible = false;
    QString m_text;
    QColor m_background;
    int m_serial = 0;
};
