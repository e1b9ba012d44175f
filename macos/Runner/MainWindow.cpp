/*
 * Sets up the main window: the engine controller as its content, size limits, centring, a restored
 * frame and plug-in registration.
 */
#include "MainWindow.h"

#include "generated_plugins.h"
#include "engine/engine_view_controller.h"

void MainWindow::awakeFromNib()
{
    auto *controller = new engine::EngineViewController(engine::EngineProject::defaultProject());
    setContentViewController(controller);
    setTitle(QStringLiteral("Quillfen"));
    setContentSize(QSize(430, 880));
    setContentMinSize(QSize(380, 640));
    setContentMaxSize(QSize(620, 4000));
    center();
    // Placed after the limits and centring, so a restored frame is clamped to them and replaces
    // the centred position.
    setFrameAutosaveName(QStringLiteral("QuillfenMainWindow"));
    RegisterGeneratedPlugins(controller);
    shell::Window::awakeFromNib();
}
