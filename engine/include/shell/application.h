#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

#include "engine/engine_export.h"

namespace engine { class EngineViewController; }

// A small desktop shell: the application main loop, its delegate hooks and the main
// window, in the shape the host program expects of a desktop application framework.
namespace shell {

class ENGINE_EXPORT ApplicationDelegate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool applicationShouldTerminateAfterLastWindowClosed() { return false; }
    virtual bool applicationSupportsSecureRestorableState() { return false; }
};

class ENGINE_EXPORT Window : public QQuickWindow {
    Q_OBJECT
public:
    explicit Window(QWindow *parent = nullptr);
    ~Window() override;

    // Called once the window has been created from the interface description.
    virtual void awakeFromNib() {}

    void setContentViewController(engine::EngineViewController *controller);
    engine::EngineViewController *contentViewController() const { return m_controller; }

    void setContentSize(QSize size);
    void setContentMinSize(QSize size);
    void setContentMaxSize(QSize size);
    // Centres the window on the screen's available area.
    void center();
    // From now on the window's frame is saved under this name and restored at the next start.
    void setFrameAutosaveName(const QString &name);
    const QString &frameAutosaveName() const { return m_autosaveName; }

protected:
    bool event(QEvent *e) override;

private:
    void saveFrame();
    bool restoreFrame();

    engine::EngineViewController *m_controller = nullptr;
    QString m_autosaveName;
    bool m_restoring = false;
};

// The interface description: which delegate and which main window the application creates.
struct InterfaceFile {
    std::function<std::unique_ptr<ApplicationDelegate>()> createDelegate;
    std::function<std::unique_ptr<Window>()> createMainWindow;
};

// Runs the application main loop and returns its exit code.
ENGINE_EXPORT int applicationMain(int argc, char **argv, const InterfaceFile &interfaceFile);

} // namespace shell
