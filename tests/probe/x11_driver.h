#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

struct xcb_connection_t;

// Drives top-level windows of other processes on the X display, as a person or a window
// manager would: find by title, read the frame, ask for a new one, ask the window to close.
class X11Driver {
public:
    X11Driver();
    ~X11Driver();
    X11Driver(const X11Driver &) = delete;
    X11Driver &operator=(const X11Driver &) = delete;

    bool isConnected() const { return m_connection != nullptr; }
    QRect screenGeometry() const;

    // The top-level window with this exact title, if one is mapped.
    std::optional<quint32> findWindow(const QString &title) const;
    QString title(quint32 window) const;
    QRect geometry(quint32 window) const;
    void requestGeometry(quint32 window, const QRect &frame);
    // What the window shows now (32-bit visuals).
    QImage grab(quint32 window) const;
    // Sends WM_DELETE_WINDOW, as the close button does.
    void requestClose(quint32 window);

private:
    quint32 atom(const char *name) const;
    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    QRect m_screen;
};
