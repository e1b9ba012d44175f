/*
 * Starts the application shell, giving it factories for the app delegate and the main window.
 */
#include "AppDelegate.h"
#include "MainWindow.h"

int main(int argc, char *argv[])
{
    return shell::applicationMain(argc, argv, shell::InterfaceFile{
        [] { return std::make_unique<AppDelegate>(); },
        [] { return std::make_unique<MainWindow>(); },
    });
}
