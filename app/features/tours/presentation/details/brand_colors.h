#pragma once

#include <QColor>

// The theme's primary orange, as the tour presenters hand it to the screens.
QColor brandPrimary();
