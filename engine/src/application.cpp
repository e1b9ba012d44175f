/*
 * Provides the desktop shell: a window that keeps its size within its limits and remembers its
 * frame across starts, and the routine that runs the application. applicationMain builds the
 * application object and asks the interface description for a delegate and a main window. It lets
 * the window set itself up in awakeFromNib, shows it and runs the event loop. Frames are stored
 * with QSettings under a key made from the window's autosave name, and a save is skipped while a
 * restore is under way or the window is hidden.
 */
#include "shell/application.h"

#include "engine/engine_view_controller.h"
#include "engine/startup_trail.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace shell {

namespace {
// Settings key for a frame; the name "Main" gives "WindowFrames/Main".
QString frameKey(const QString &name) { return QStringLiteral("WindowFrames/") + name; }
}

Window::Window(QWindow *parent) : QQuickWindow(parent) {}

Window::~Window() = default;

void Window::setContentViewController(engine::EngineViewController *controller)
{
    m_controller = controller;
    if (controller) {
        controller->setParent(this);
        controller->attachToWindow(this);
    }
}

void Window::setContentSize(QSize size) { resize(size.boundedTo(maximumSize()).expandedTo(minimumSize())); }
// expandedTo takes the larger value per side, so a 300x500 window with minimum 380x640 becomes
// 380x640.
void Window::setContentMinSize(QSize size) { setMinimumSize(size); if (width() < size.width() || height() < size.height()) resize(this->size().expandedTo(size)); }
void Window::setContentMaxSize(QSize size) { setMaximumSize(size); if (width() > size.width() || height() > size.height()) resize(this->size().boundedTo(size)); }

void Window::center()
{
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    // Before the window is shown the frame can still have width 0, and then the client size is
    // used. A 1440x900 area at the origin and a 430x880 frame put the window at 505, 10.
    const QSize frame = frameGeometry().size().isValid() && frameGeometry().width() > 0 ? frameGeometry().size() : size();
    setPosition(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

void Window::setFrameAutosaveName(const QString &name)
{
    m_autosaveName = name;
    if (!name.isEmpty())
        restoreFrame();
}

bool Window::restoreFrame()
{
    QSettings settings;
    const QRect saved = settings.value(frameKey(m_autosaveName)).toRect();
    if (!saved.isValid())
        return false;
    const QSize size = saved.size().boundedTo(maximumSize()).expandedTo(minimumSize());
    QPoint pos = saved.topLeft();
    // A frame saved on a screen that is gone comes back centred instead of off-screen.
    bool visible = false;
    for (QScreen *s : QGuiApplication::screens())
        visible = visible || s->availableGeometry().intersects(QRect(pos, size));
    m_restoring = true;
    resize(size);
    if (visible)
        setPosition(pos);
    else
        center();
    m_restoring = false;
    return true;
}

void Window::saveFrame()
{
    // Hidden windows don't save, so sizes set during setup before show() leave the stored frame
    // alone.
    if (m_autosaveName.isEmpty() || m_restoring || !isVisible())
        return;
    QSettings settings;
    settings.setValue(frameKey(m_autosaveName), QRect(position(), size()));
}

bool Window::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::Resize: {
        // Some window systems do not enforce the size hints; keep the limits ourselves.
        const QSize bounded = size().boundedTo(maximumSize()).expandedTo(minimumSize());
        if (bounded != size()) {
            // The new size is outside the limits: the event is still passed on, then resize()
            // brings a second Resize event at the bounded size, and only that event saves the
            // frame.
            const bool handled = QQuickWindow::event(e);
            resize(bounded);
            return handled;
        }
        saveFrame();
        break;
    }
    case QEvent::Move:
        saveFrame();
        break;
    case QEvent::Close:
        saveFrame();
        break;
    default:
        break;
    }
    return QQuickWindow::event(e);
}

int applicationMain(int argc, char **argv, const InterfaceFile &interfaceFile)
{
    engine::startup_trail::mark("main");
    QGuiApplication app(argc, argv);
    engine::startup_trail::mark("application object");
    // The names are set before any window exists, since restoreFrame and saveFrame open QSettings
    // with its default constructor, which depends on them.
    QCoreApplication::setOrganizationName(QStringLiteral("Quillfen"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillfen"));

    std::unique_ptr<ApplicationDelegate> delegate = interfaceFile.createDelegate();
    QGuiApplication::setQuitOnLastWindowClosed(delegate->applicationShouldTerminateAfterLastWindowClosed());

    std::unique_ptr<Window> window = interfaceFile.createMainWindow();
    engine::startup_trail::mark("main window created");
    window->awakeFromNib();
    engine::startup_trail::mark("main window set up");
    window->show();
    engine::startup_trail::mark("main window shown");

    const int code = QGuiApplication::exec();
    // The window, and with it the controller it parents, is destroyed before the delegate and
    // while the application object still exists.
    window.reset();
    delegate.reset();
    return code;
}

} // namespace shell
