// Qt Quick tests of the app's controls style: plain controls on a blank page carry the theme.
#include "main.h"

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { app::ensureInitialized(engine, QUILLFEN_BUNDLE_DIR); }
};

QUICK_TEST_MAIN_WITH_SETUP(qml_style, Setup)
#include "tst_qml_style.moc"
