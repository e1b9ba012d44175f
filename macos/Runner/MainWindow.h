/*
 * Main window that configures itself in its awakeFromNib override.
 */
#pragma once

#include "shell/application.h"

class MainWindow : public shell::Window {
    Q_OBJECT
public:
    using shell::Window::Window;

    void awakeFromNib() override;
};
