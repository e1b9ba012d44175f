// Qt Quick tests of the app's root: the shell, the first screen in each language, the error screen.
#include "support/quick_test_setup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(qml_root, QuickTestSetup)
