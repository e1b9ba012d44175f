/*
 * Keeps the state of one process-wide snack bar for QML. show sets the text, colour and
 * visibility, bumps serial and restarts a single-shot timer whose timeout calls hide.
 */
#include "core/widgets/snack_bar.h"

#include <QCoreApplication>

SnackBar *SnackBar::instance()
{
    // Built once, parented to the application object and kept in C++ ownership, so the QML engine
    // never deletes what create hands it.
    static SnackBar *self = [] {
        auto *bar = new SnackBar(QCoreApplication::instance());
        QJSEngine::setObjectOwnership(bar, QJSEngine::CppOwnership);
        return bar;
    }();
    return self;
}

SnackBar::SnackBar(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackBar::hide);
}

void SnackBar::show(const QString &text, const QColor &background, int durationMs)
{
    m_text = text;
    m_background = background.isValid() ? background : QColor(0xFF323232u);
    m_visible = true;
    // serial grows even when the same text is shown again, so QML can tell a repeat apart.
    ++m_serial;
    // A zero or negative duration falls back to the default.
    m_timer.start(durationMs > 0 ? durationMs : kDefaultDurationMs);
    emit changed();
}

void SnackBar::hide()
{
    m_timer.stop();
    if (!m_visible)
        return;
    m_visible = false;
    emit changed();
}
