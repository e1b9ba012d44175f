/*
 * Delegate that ends the application when its last window closes and reports support for secure
 * restorable state.
 */
#pragma once

#include "shell/application.h"

class AppDelegate : public shell::ApplicationDelegate {
    Q_OBJECT
public:
    using shell::ApplicationDelegate::ApplicationDelegate;

    bool applicationShouldTerminateAfterLastWindowClosed() override { return true; }
    bool applicationSupportsSecureRestorableState() override { return true; }
};
