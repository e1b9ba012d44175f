// Qt Quick tests of the shapes the screens paint for themselves, offscreen (Qt's software
// renderer) as the other screen suites run.
#include "main.h"

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { app::ensureInitialized(engine, QUILLFEN_BUNDLE_DIR); }
};

QUICK_TEST_MAIN_WITH_SETUP(qml_shapes, Setup)
#include "tst_qml_shapes.moc"
